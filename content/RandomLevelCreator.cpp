/*
 * Builds a random level by stamping patterns of relative cells on a blank grid, then turns the
 * grid into one underscore-separated string. GetRandomLevelRawData drives it: GenerateLevelContent
 * makes a grid, the filled share is measured, a share out of range leads to another try, and the
 * last grid goes to GenerateRawData. The pattern table p_fillOptions is filled on first use, and
 * indices into a tile type's list are what pass from choosing patterns to stamping them.
 * Randomness goes through Draw, so the order of the draws decides the grid.
 */
#include "content/RandomLevelCreator.h"

#include <array>
#include <charconv>

#include "content/ColorsDB.h"
#include "content/LevelCreator.h"
#include "content/TileTypes.h"
#include "platform/Log.h"
#include "platform/Random.h"

#include <cstdio>
#include <cstdlib>

namespace {

// The shortest text that reads back as the same float (not every standard library has
// float to_chars).
std::string FloatText(float value) {
    std::array<char, 32> buffer{};
    // Nine significant digits tell any two floats apart, so the loop has an exact text by then at
    // the latest. 0.05f already stops at precision 1 with "0.05"; a NaN equals nothing and runs
    // through all nine.
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buffer.data(), buffer.size(), "%.*g", precision, static_cast<double>(value));
        if (std::strtof(buffer.data(), nullptr) == value) break;
    }
    return std::string(buffer.data());
}

} // namespace

int RandomLevelCreator::Draw(int minInclusive, int maxInclusive) const {
    // A set source gets both bounds as they are. Only the shared generator needs the extra one:
    // Draw(1, 3) becomes Range(1, 4) and can still give 3.
    if (p_draw) return p_draw(minInclusive, maxInclusive);
    // Inclusive bounds: the shared generator's upper bound is exclusive.
    return platform::Random::Range(minInclusive, maxInclusive + 1);
}

void RandomLevelCreator::AddRelativeRowColumnList(const std::string& tileType, const std::vector<int>& flat) {
    Pattern pattern;
    // Reads the flat list as row and column pairs: {0, 0, 1, -1} becomes (0, 0) and (1, -1).
    // Testing i + 1 leaves out an unpaired last number and copes with an empty list.
    for (size_t i = 0; i + 1 < flat.size(); i += 2) pattern.push_back({flat[i], flat[i + 1]});
    p_fillOptions[tileType].push_back(std::move(pattern));
}

void RandomLevelCreator::SetFillOptions() {
    // Clearing first keeps a second call from appending every pattern again. A pattern's position
    // in its list is the index that gets drawn, so reordering or inserting rows changes the level
    // a given run of draws produces.
    p_fillOptions.clear();
    const std::string& s = TileTypes::TYPE_SQUARE;
    AddRelativeRowColumnList(s, {0, 0, 0, 1, 0, -1, -1, -1, -1, 0, -1, 1, 1, -1, 1, 0, 1, 1});
    AddRelativeRowColumnList(s, {0, 0, 0, 1, 1, 0, 1, 1});
    AddRelativeRowColumnList(s, {0, -1, 0, 0, 0, 1, 0, 2, 1, -1, 1, 0, 1, 1, 1, 2});
    AddRelativeRowColumnList(s, {-1, 0, 0, 0, 1, 0, 2, 0, -1, 1, 0, 1, 1, 1, 2, 1});
    AddRelativeRowColumnList(s, {-2, 0, -1, 0, 0, 0, 1, 0, 2, 0, -2, 1, -1, 1, 0, 1, 1, 1, 2, 1});
    AddRelativeRowColumnList(s, {0, 0, -1, 0, 1, 0, 0, -1, 0, 1});
    // A ring of eight: the anchor (0, 0) is not in the list, so its cell is neither tested nor
    // filled.
    AddRelativeRowColumnList(s, {-1, -1, -1, 0, -1, 1, 0, -1, 0, 1, 1, -1, 1, 0, 1, 1});

    const std::string& t = TileTypes::TYPE_TRIANGLE;
    AddRelativeRowColumnList(t, {0, 0, 1, -1, 1, 0, 1, 1});
    AddRelativeRowColumnList(t, {0, -1, 0, 0, 0, 1, 1, 0});
    AddRelativeRowColumnList(t, {0, -2, 0, -1, 0, 0, 0, 1, 0, 2, -1, -1, -1, 0, -1, 1, -2, 0});
    AddRelativeRowColumnList(t, {0, -3, 0, -2, 0, -1, 0, 0, 0, 1, 1, -2, 1, -1, 1, 0, 2, -1});
    AddRelativeRowColumnList(t, {1, -3, 1, -2, 1, -1, 1, 0, 1, 1, 1, 2, 1, 3, 0, -2, 0, -1, 0, 0, 0, 1, 0, 2,
                                 -1, -1, -1, 0, -1, 1, -2, 0});
    AddRelativeRowColumnList(t, {0, -3, 0, -2, 0, -1, 0, 0, 0, 1, 0, 2, 0, 3, 1, -2, 1, -1, 1, 0, 1, 1, 1, 2,
                                 2, -1, 2, 0, 2, 1, 3, 0});
    AddRelativeRowColumnList(t, {0, -1, 0, 0, 0, 1});
    AddRelativeRowColumnList(t, {0, -2, 0, -1, 0, 0, 0, 1, 0, 2});
    AddRelativeRowColumnList(t, {0, -3, 0, -2, 0, -1, 0, 0, 0, 1, 0, 2, 0, 3});
    AddRelativeRowColumnList(t, {-1, 1, -1, 2, 0, 0, 0, 1, 1, -1, 1, 0});
    AddRelativeRowColumnList(t, {-2, 2, -2, 3, -1, 1, -1, 2, 0, 0, 0, 1, 1, -1, 1, 0, 2, -2, 2, -1});
    AddRelativeRowColumnList(t, {-1, -2, -1, -1, 0, -1, 0, 0});
    AddRelativeRowColumnList(t, {-1, -2, -1, -1, 0, -1, 0, 0, 1, 0, 1, 1});
    AddRelativeRowColumnList(t, {-2, -3, -2, -2, -1, -2, -1, -1, 0, -1, 0, 0, 1, 0, 1, 1, 2, 1, 2, 2});

    const std::string& h = TileTypes::TYPE_HEXAGON;
    AddRelativeRowColumnList(h, {0, 0, 0, 1, 1, 0});
    AddRelativeRowColumnList(h, {0, 0, 0, 1, -1, 0});
    AddRelativeRowColumnList(h, {0, -1, 0, 0, 0, 1, 1, -1, 1, 0, 2, 0});
    AddRelativeRowColumnList(h, {0, -1, 0, 0, 0, 1, -1, -1, -1, 0, -2, 0});
    AddRelativeRowColumnList(h, {0, -1, 0, 0, 0, 1, 0, 2, 1, -1, 1, 0, 1, 1, 2, 0, 2, 1, 3, 0});
    AddRelativeRowColumnList(h, {0, -1, 0, 0, 0, 1, 0, 2, -1, -1, -1, 0, -1, 1, -2, 0, -2, 1, -3, 0});
    AddRelativeRowColumnList(h, {-1, -1, -1, 0, 0, -1, 0, 1, 1, -1, 1, 0});
    AddRelativeRowColumnList(h, {-2, -1, -2, 0, -1, -2, -1, 0, 0, -2, 0, 1, 1, -2, 1, 0, 2, -1, 2, 0});
    AddRelativeRowColumnList(h, {-2, -1, -2, 0, -2, 1, -1, -2, -1, 1, 0, -2, 0, 2, 1, -2, 1, 1, 2, -1, 2, 0, 2, 1});
    AddRelativeRowColumnList(h, {-1, -1, 0, 0, 1, 0, 2, 1, 3, 1});
    AddRelativeRowColumnList(h, {-1, 0, 0, 0, 1, -1, 2, -1, 3, -2});
    AddRelativeRowColumnList(h, {0, -2, 0, -1, 0, 0, 0, 1, 0, 2});
    AddRelativeRowColumnList(h, {0, -3, 0, -2, 0, -1, 0, 0, 0, 1, 0, 2, 0, 3});
    AddRelativeRowColumnList(h, {-2, 0, -1, 0, 0, 0, 1, 0, 2, 0});
    AddRelativeRowColumnList(h, {-3, 0, -2, 0, -1, 0, 0, 0, 1, 0, 2, 0, 3, 0});
}

std::string RandomLevelCreator::GetRandomLevelRawData(const std::string& category, const std::string& mirrorsType,
                                                      const std::string& tileType, int rows, int columns) {
    if (p_fillOptions.empty()) SetFillOptions();
    Grid grid;
    for (int attempt = 0; attempt < 10; ++attempt) {
        grid = GenerateLevelContent(category, mirrorsType, tileType, rows, columns);
        int filled = 0;
        for (const auto& row : grid)
            for (const auto& code : row)
                if (code == ColorsDB::EDITOR_FILL) ++filled;
        // The share is taken of the full rectangle, also for hexagons whose grid is smaller.
        const float ratio = static_cast<float>(filled) / static_cast<float>(rows * columns);
        // On a 6 by 6 board this accepts 4 to 32 filled cells: 4 / 36 is 0.11, while 3 / 36 is
        // 0.08. With zero rows or columns the ratio is 0 / 0, a NaN that fails both tests, so all
        // ten attempts run.
        if (ratio >= 0.1f && ratio <= 0.9f) break;
        platform::Log::info("random level generation failed. filled tiles ratio: " + FloatText(ratio));
    }
    return GenerateRawData(grid, tileType, rows, columns);
}

RandomLevelCreator::Grid RandomLevelCreator::GenerateLevelContent(const std::string& /*category*/,
                                                                  const std::string& /*mirrorsType*/,
                                                                  const std::string& tileType, int rows,
                                                                  int columns) {
    if (p_fillOptions.empty()) SetFillOptions();
    // The limit counts stamped patterns, not cells, and rounds down: 5 by 5 allows 4. A board of
    // fewer than 6 cells allows none and stays blank.
    const int maxFills = rows * columns / 6;
    platform::Log::info("maxFills:" + std::to_string(maxFills));

    const std::vector<int> allowed = GetAllowedFillOptions(tileType);
    Grid grid = GetResetContent(tileType, rows, columns);
    // An empty list means the tile type has no patterns. Returning the blank grid here also keeps
    // the at() below from throwing for an unknown type.
    if (allowed.empty()) return grid;
    const std::vector<Pattern>& patterns = p_fillOptions.at(tileType);

    int fills = 0;
    // Rejected tries count as attempts too, so a crowded board ends the loop after 100 even if
    // maxFills is never reached.
    for (int attempts = 0; attempts < 100 && fills < maxFills;) {
        const int anchorRow = Draw(0, rows - 1);
        const int anchorColumn = Draw(0, columns - 1);
        // Repeated indices weigh the choice: with allowed {3, 3, 7}, pattern 3 comes up two times
        // in three. Row, column and pattern are drawn in separate statements, which fixes their
        // order for a scripted source.
        const Pattern& pattern = patterns[allowed[Draw(0, static_cast<int>(allowed.size()) - 1)]];
        ++attempts;

        // Cells are collected first and written only after the whole pattern has been checked, so
        // a rejected pattern leaves no partial stamp.
        std::vector<RowColumn> cells;
        int outside = 0;
        bool overlaps = false;
        for (const RelativeRowColumn& offset : pattern) {
            const RowColumn shift =
                GetRowColumnChangesPerTileTypeAndPosition(tileType, anchorRow + offset.relativeRow, anchorRow,
                                                          anchorColumn);
            const int column = anchorColumn + offset.relativeColumn + shift.column;
            const int row = anchorRow + offset.relativeRow + shift.row;
            // The row bounds must be tested before grid[row] is read. The row's own size is
            // checked as well as columns because rows can be shorter than the nominal width.
            if (row >= 0 && column >= 0 && row < rows && column < columns &&
                static_cast<int>(grid[row].size()) > column) {
                if (grid[row][column] == ColorsDB::EDITOR_FILL) {
                    overlaps = true;
                    break;
                }
                cells.push_back({row, column});
            } else {
                ++outside;
            }
        }
        // A pattern may hang over the edge by up to half and is then stamped clipped: 2 of 4 cells
        // outside gives 0.5 and passes, 5 of 9 gives 0.56 and is dropped. A counted fill therefore
        // adds at least one cell.
        if (overlaps || static_cast<float>(outside) / static_cast<float>(pattern.size()) > 0.5f) continue;
        for (const RowColumn& cell : cells) grid[cell.row][cell.column] = ColorsDB::EDITOR_FILL;
        ++fills;
    }
    return grid;
}

std::vector<int> RandomLevelCreator::GetAllowedFillOptions(const std::string& tileType) {
    if (p_fillOptions.empty()) SetFillOptions();
    const auto found = p_fillOptions.find(tileType);
    if (found == p_fillOptions.end() || found->second.empty()) {
        platform::Log::error("unsupported tile type " + tileType);
        return {};
    }
    // The count is drawn before the indices, and an unsupported type has returned by now without
    // using up a draw.
    const int count = Draw(1, 3);
    std::vector<int> allowed;
    for (int i = 0; i < count; ++i) allowed.push_back(Draw(0, static_cast<int>(found->second.size()) - 1));
    return allowed;
}

RandomLevelCreator::Grid RandomLevelCreator::GetResetContent(const std::string& tileType, int rows, int columns) {
    // A negative row count gives an empty grid instead of a huge size after conversion to
    // unsigned.
    Grid grid(std::max(0, rows));
    for (int r = 0; r < rows; ++r)
        grid[r].assign(std::max(0, LevelCreator::GetMaxColumnsInRow(tileType, r, columns)), ColorsDB::EDITOR_BLANK);
    return grid;
}

RandomLevelCreator::RowColumn RandomLevelCreator::GetRowColumnChangesPerTileTypeAndPosition(
    const std::string& tileType, int currentRow, int anchorRow, int anchorColumn) {
    // Triangles alternate up and down, and hexagon rows are offset, so a pattern keeps its
    // shape only when it is moved along with the parity of its anchor.
    RowColumn shift;
    if (tileType == TileTypes::TYPE_TRIANGLE) {
        // Moves every anchor to a cell whose row and column sum is even: (2, 3) becomes (2, 4). In
        // the last column this can push the anchor off the board, where it counts as outside.
        if ((anchorRow + anchorColumn) % 2 != 0) shift.column = 1;
    } else if (tileType == TileTypes::TYPE_HEXAGON) {
        // Pattern (0, 0), (0, 1), (1, 0) anchored at (2, 3) covers (2, 3), (2, 4), (3, 4);
        // anchored at (3, 3) it covers (3, 3), (3, 4), (4, 3). A negative odd row gives -1 here
        // and gets no shift, which changes nothing because it is outside anyway.
        if (currentRow % 2 == 1 && anchorRow % 2 == 0) shift.column = 1;
    }
    return shift;
}

std::string RandomLevelCreator::GenerateRawData(const Grid& grid, const std::string& tileType, int rows,
                                                int columns) {
    std::string raw = std::to_string(rows) + "_" + std::to_string(columns);
    for (int r = 0; r < rows && r < static_cast<int>(grid.size()); ++r) {
        // The string has no row separators, so a reader must work out the same row lengths from
        // the tile type and columns. Two rows of two, b w and w b, give "2_2_b_w_w_b".
        const int length = LevelCreator::GetMaxColumnsInRow(tileType, r, columns);
        for (int c = 0; c < length && c < static_cast<int>(grid[r].size()); ++c) raw += "_" + grid[r][c];
    }
    return raw;
}
