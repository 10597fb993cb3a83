#pragma once
// Rules that make a world's levels read as designed pictures rather than blocks and
// repeats. The authoring tool and the level tests both apply them to whole worlds, so a
// table the tool writes is a table the tests accept.
#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tools/levelgen/LevelGeometry.h"

namespace levelgen {

// The first levels of a group may be plain (they teach the mirror); after them a filled
// rectangle is not a design.
constexpr int PLAIN_LEVELS_PER_GROUP = 3;
// Two levels of one group on the same board may share at most this share of their cells
// (intersection over union).
constexpr double MAX_JACCARD = 0.8;
// Coloured cells along a group may drop by at most this share of the largest count so far
// (the sizes of a group grow, and a smaller picture now and then keeps the pace varied).
constexpr double MAX_CELL_DIP = 0.35;

// Share of a block's bounding box its cells must fill to count as a plain block. Triangle
// rows slant, so a solid trapezoid fills only about three quarters of its box.
constexpr double BLOCK_FILL = 0.75;

// A plain block: the coloured cells run unbroken along every row and every column (no
// notch, hole or arm) and fill most of their bounding box.
inline bool IsSolidBlock(const Level& l) {
    int top = l.rows, bottom = -1, left = l.columns, right = -1, filled = 0;
    for (int r = 0; r < l.rows; ++r)
        for (int c = 0; c < l.RowLength(r); ++c)
            if (l.IsFilled(r, c)) {
                top = std::min(top, r);
                bottom = std::max(bottom, r);
                left = std::min(left, c);
                right = std::max(right, c);
                ++filled;
            }
    if (bottom < 0) return false;
    const auto unbroken = [](const std::vector<bool>& line) {
        int runs = 0;
        for (size_t i = 0; i < line.size(); ++i) runs += line[i] && (i == 0 || !line[i - 1]);
        return runs <= 1;
    };
    int box = 0;
    for (int r = top; r <= bottom; ++r) {
        std::vector<bool> line;
        for (int c = left; c <= std::min(right, l.RowLength(r) - 1); ++c) line.push_back(l.IsFilled(r, c));
        box += static_cast<int>(line.size());
        if (!unbroken(line)) return false;
    }
    for (int c = left; c <= right; ++c) {
        std::vector<bool> line;
        for (int r = top; r <= bottom; ++r)
            if (c < l.RowLength(r)) line.push_back(l.IsFilled(r, c));
        if (!unbroken(line)) return false;
    }
    return filled > BLOCK_FILL * box;
}

// The coloured cells moved to the top-left corner, as text. Hexagon rows are offset, so a
// hexagon shape is only moved by whole row pairs; triangles alternate, so only by even
// column and row sums.
inline std::string ShapeKey(const Level& l, bool flipRows, bool flipColumns) {
    std::vector<std::pair<int, int>> cells;
    for (int r = 0; r < l.rows; ++r)
        for (int c = 0; c < l.RowLength(r); ++c)
            if (l.IsFilled(r, c)) {
                // Hexagon rows of even index are one shorter and sit half a cell in, so a
                // column mirror of row r maps c to RowLength(r) - 1 - c.
                // Hexagon rows alternate long and short, so rows are mirrored about a row of
                // the same kind (any even number minus r keeps each row's kind).
                const int row = flipRows ? (l.tileType == HEXAGON ? 2 * l.rows - r : l.rows - 1 - r) : r;
                const int column = flipColumns ? l.RowLength(r) - 1 - c : c;
                cells.push_back({row, column});
            }
    if (cells.empty()) return "";
    int top = l.rows, left = l.columns;
    for (auto [r, c] : cells) {
        top = std::min(top, r);
        left = std::min(left, c);
    }
    if (l.tileType == HEXAGON) top -= top % 2;
    if (l.tileType == TRIANGLE && (top + left) % 2 != 0) left -= 1;
    std::sort(cells.begin(), cells.end());
    std::string key = l.tileType + ":";
    for (auto [r, c] : cells) key += std::to_string(r - top) + "," + std::to_string(c - left) + ";";
    return key;
}

// The same picture at another place or seen in a mirror gives one of these keys.
inline std::vector<std::string> ShapeKeys(const Level& l) {
    return {ShapeKey(l, false, false), ShapeKey(l, true, false), ShapeKey(l, false, true), ShapeKey(l, true, true)};
}

inline double Jaccard(const Level& a, const Level& b) {
    if (a.rows != b.rows || a.columns != b.columns || a.tileType != b.tileType) return 0;
    int both = 0, either = 0;
    for (int r = 0; r < a.rows; ++r)
        for (int c = 0; c < a.RowLength(r); ++c) {
            both += a.IsFilled(r, c) && b.IsFilled(r, c);
            either += a.IsFilled(r, c) || b.IsFilled(r, c);
        }
    return either ? static_cast<double>(both) / either : 0;
}

struct RuleBreak {
    int group = 0, index = 0; // the level breaking the rule, within its group
    std::string why;
};

// The rules over one world's groups, in table order. `exempt(group, index)` names levels
// the rules do not apply to (the fixed first levels).
template <class Exempt>
std::vector<RuleBreak> CheckWorldRules(const std::vector<std::vector<Level>>& groups, Exempt exempt) {
    std::vector<RuleBreak> breaks;
    std::vector<std::pair<std::string, std::pair<int, int>>> seen; // shape key -> first level with it
    for (int g = 0; g < static_cast<int>(groups.size()); ++g) {
        int most = 0;
        for (int i = 0; i < static_cast<int>(groups[g].size()); ++i) {
            const Level& l = groups[g][i];
            const bool free = exempt(g, i);
            const auto report = [&](const std::string& why) { breaks.push_back({g, i, why}); };
            if (!free && i >= PLAIN_LEVELS_PER_GROUP && IsSolidBlock(l)) report("a plain block");
            const std::vector<std::string> keys = ShapeKeys(l);
            for (const auto& [key, where] : seen)
                if (!free && std::find(keys.begin(), keys.end(), key) != keys.end()) {
                    report("the same shape as level " + std::to_string(where.second + 1) + " of group " +
                           std::to_string(where.first + 1));
                    break;
                }
            seen.push_back({keys[0], {g, i}});
            for (int j = 0; j < i && !free; ++j) {
                const double overlap = Jaccard(l, groups[g][j]);
                if (overlap > MAX_JACCARD) {
                    report("shares " + std::to_string(static_cast<int>(overlap * 100)) + "% of its cells with level " +
                           std::to_string(j + 1));
                    break;
                }
            }
            const int cells = l.Colored();
            if (!free && cells < most * (1 - MAX_CELL_DIP))
                report(std::to_string(cells) + " coloured cells after " + std::to_string(most));
            most = std::max(most, cells);
        }
    }
    return breaks;
}

} // namespace levelgen
