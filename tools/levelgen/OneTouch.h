#pragma once
// Whether a One Touch level can be played in one stroke, judged on the tiles the game
// itself lays out (board/FieldGeometry), so the tool, the level tests and the board agree on
// which tiles touch.
//
// In One Touch the player paints every field but the last (the answer): one field beside a
// single mirror, three of the four around two mirrors. A stroke started on a blank tile
// fills, and passing again over a tile it already filled does nothing, so the level can be
// done in one stroke exactly when the tiles to paint are connected by safe moves:
//  - between two tiles of one field that share an edge (the board's own neighbour rule);
//  - straight across a mirror between a tile and its image in the neighbouring player
//    field, when the tile has an edge parallel to the mirror facing it and the corridor
//    from that edge to its reflection crosses no other tile.
// Detours through the answer field or around the board are not counted, so a level passing
// this check is certainly playable in one stroke.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "board/FieldGeometry.h"
#include "tools/levelgen/LevelGeometry.h"

namespace levelgen {

struct OneTouchResult {
    bool ok = false;
    int pieces = 0; // connected groups of tiles to paint (1 when ok)
};

inline Polygon ToPolygon(const std::vector<platform::Vec2>& outline) {
    Polygon p;
    for (const platform::Vec2& v : outline) p.push_back({v.x, v.y});
    if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
    return p;
}

inline OneTouchResult CheckOneTouch(const Level& l) {
    const std::vector<std::string> axes = FieldGeometry::FieldAxes(l.mirrorType, false);
    OneTouchResult res;
    if (axes.size() < 2) return res;
    const int players = static_cast<int>(axes.size()) - 1;
    struct PlacedField {
        std::vector<FieldGeometry::CellLayout> cells;
        std::vector<Polygon> shapes;
        std::vector<std::vector<int>> neighbours;
        std::map<std::pair<int, int>, int> index; // (row, column) -> cell
    };
    std::vector<PlacedField> fields;
    for (const std::string& axis : axes) {
        PlacedField f;
        f.cells = FieldGeometry::LayoutField({l.tileType, l.rows, l.columns, axis});
        f.neighbours = FieldGeometry::NeighbourIndices(f.cells);
        for (size_t i = 0; i < f.cells.size(); ++i) {
            f.shapes.push_back(ToPolygon(f.cells[i].outline));
            f.index[{f.cells[i].row, f.cells[i].column}] = static_cast<int>(i);
        }
        fields.push_back(std::move(f));
    }
    const int cells = static_cast<int>(fields[0].cells.size());
    const auto filled = [&](const FieldGeometry::CellLayout& c) { return l.IsFilled(c.row, c.column); };
    std::vector<int> parent(static_cast<size_t>(players * cells));
    for (size_t i = 0; i < parent.size(); ++i) parent[i] = static_cast<int>(i);
    const auto find = [&](int x) {
        while (parent[x] != x) x = parent[x] = parent[parent[x]];
        return x;
    };
    const auto join = [&](int a, int b) { parent[find(a)] = find(b); };
    for (int f = 0; f < players; ++f)
        for (int i = 0; i < cells; ++i) {
            if (!filled(fields[f].cells[i])) continue;
            for (int j : fields[f].neighbours[i])
                if (filled(fields[f].cells[j])) join(f * cells + i, f * cells + j);
        }
    // Across a mirror between player fields (two mirrors only: fields 0 and 1 lie either side
    // of the vertical mirror, 0 and 2 either side of the horizontal one).
    const auto crossing = [&](int fa, int fb, bool verticalMirror, int i) {
        const FieldGeometry::CellLayout& cell = fields[fa].cells[i];
        const auto partner = fields[fb].index.find({cell.row, cell.column});
        if (partner == fields[fb].index.end()) return false;
        const Polygon& pa = fields[fa].shapes[i];
        const Polygon& pb = fields[fb].shapes[partner->second];
        const auto reflect = [&](Vec v) { return verticalMirror ? Vec{-v.x, v.y} : Vec{v.x, -v.y}; };
        for (size_t e = 0; e < pa.size(); ++e) {
            const Vec p1 = pa[e], p2 = pa[(e + 1) % pa.size()];
            const Vec d = p2 - p1;
            if (std::abs(verticalMirror ? d.x : d.y) > 1e-4 || Length(d) < 1e-3) continue;
            // The edge must face the mirror: the tile lies on its far side.
            const Vec mid = (p1 + p2) * 0.5, centre = Centroid(pa);
            if ((verticalMirror ? std::abs(mid.x) : std::abs(mid.y)) >=
                (verticalMirror ? std::abs(centre.x) : std::abs(centre.y)))
                continue;
            bool partnerEdge = false;
            for (size_t k = 0; k < pb.size() && !partnerEdge; ++k)
                partnerEdge = SegmentDistance(reflect(mid), pb[k], pb[(k + 1) % pb.size()]) < 1e-3;
            if (!partnerEdge) continue;
            // The middle half of the edge and its reflection: the finger's corridor.
            const Vec q1 = p1 + d * 0.25, q2 = p1 + d * 0.75;
            Polygon corridor{q1, q2, reflect(q2), reflect(q1)};
            if (SignedArea(corridor) < 0) std::reverse(corridor.begin(), corridor.end());
            bool clear = true;
            for (size_t f = 0; f < fields.size() && clear; ++f)
                for (size_t t = 0; t < fields[f].shapes.size() && clear; ++t) {
                    if ((f == static_cast<size_t>(fa) && t == static_cast<size_t>(i)) ||
                        (f == static_cast<size_t>(fb) && t == static_cast<size_t>(partner->second)))
                        continue;
                    clear = !Overlap(corridor, fields[f].shapes[t]);
                }
            if (clear) return true;
        }
        return false;
    };
    if (players == 3)
        for (int i = 0; i < cells; ++i) {
            if (!filled(fields[0].cells[i])) continue;
            const auto& cell = fields[0].cells[i];
            if (crossing(0, 1, true, i)) join(i, cells + fields[1].index.at({cell.row, cell.column}));
            if (crossing(0, 2, false, i)) join(i, 2 * cells + fields[2].index.at({cell.row, cell.column}));
        }
    std::vector<char> root(parent.size(), 0);
    for (int f = 0; f < players; ++f)
        for (int i = 0; i < cells; ++i)
            if (filled(fields[f].cells[i])) {
                const int x = find(f * cells + i);
                if (!root[x]) {
                    root[x] = 1;
                    ++res.pieces;
                }
            }
    res.ok = res.pieces == 1;
    return res;
}

inline bool OneTouchSolvable(const Level& l) { return CheckOneTouch(l).ok; }

} // namespace levelgen
