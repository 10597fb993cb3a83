/*
 * Fills the tables of puzzle worlds with randomly drawn levels that keep a set of rules.
 * DesignWorld goes group by group and size by size: it sets a target number of coloured cells for
 * each place, gathers a pool through MakeCandidate, then picks the cheapest candidate that differs
 * enough from the levels already taken. MakeCandidate draws a vector shape, samples it onto the
 * tiles, pushes it against the mirror and asks CheckLevel for a verdict. Board geometry comes from
 * MakeContext through a cache, and rejection counts gather in one shared table until the world is
 * done.
 */
#include "tools/levelgen/Designer.h"
#include "tools/levelgen/OneTouch.h"
#include "tools/levelgen/Rules.h"
#include "tools/levelgen/Sheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>

namespace levelgen {

// ------------------------------------------------------------------ what the tables hold

namespace {

// A size is rows, columns and the number of levels to make. The optional telling is a ready level
// for the first place of the group: rows, columns, then the cells, so 4_4_w_b_b_w... is a 4x4
// board with 6 coloured cells. It has to fit the group's tile and mirror and the first size
// listed, because it uses up one of that size's levels.
GroupSpec G(const std::string& op, const std::string& title, const std::string& mirror, const std::string& tile,
            std::vector<SizeClass> sizes, std::string telling = "") {
    return {op, title, mirror, tile, std::move(sizes), std::move(telling)};
}

std::vector<WorldSpec> BuildWorlds() {
    std::vector<WorldSpec> w;
    WorldSpec basic{"basic", "Basic", "campaignRegular", "CampaignRegularLevelsData", "CreateCampaignRegularLevels", "", {}};
    basic.groups = {
        G("AddHorizontalSquareLevel", "horizontal squares", MIRROR_H, SQUARE,
          {{4, 4, 3}, {5, 5, 4}, {6, 6, 7}, {7, 7, 9}, {8, 8, 8}}, "4_4_w_b_b_w_w_b_b_w_w_b_b_w_w_w_w_w"),
        G("AddVerticalSquareLevel", "vertical squares", MIRROR_V, SQUARE, {{8, 2, 2}, {11, 3, 7}, {15, 4, 7}, {19, 5, 11}},
          "8_2_w_b_w_b_w_w_b_b_w_w_b_b_w_w_b_w"),
        G("AddPlusSquareLevel", "two-mirror squares", MIRROR_PLUS, SQUARE, {{6, 3, 5}, {8, 4, 7}, {9, 5, 6}, {11, 6, 10}},
          "6_3_w_b_w_b_b_w_w_w_w_w_b_b_b_b_w_w_w_w"),
        G("AddHorizontalTriangleLevel", "horizontal triangles", MIRROR_H, TRIANGLE, {{4, 9, 5}, {5, 11, 6}, {6, 13, 13}}),
        G("AddVerticalTriangleLevel", "vertical triangles", MIRROR_V, TRIANGLE, {{7, 4, 4}, {9, 5, 9}, {11, 6, 7}, {13, 7, 9}}),
        G("AddPlusTriangleLevel", "two-mirror triangles", MIRROR_PLUS, TRIANGLE,
          {{4, 5, 4}, {5, 6, 6}, {6, 7, 7}, {7, 7, 4}, {8, 8, 9}}, "4_5_w_w_b_b_w_w_b_b_w_w_b_b_w_w_w_b_w_w_w_w"),
        G("AddHorizontalHexagonLevel", "horizontal hexagons", MIRROR_H, HEXAGON,
          {{4, 4, 2}, {5, 5, 4}, {6, 6, 6}, {7, 7, 7}, {9, 9, 12}}, "4_4_b_b_b_w_b_b_w_w_b_w_w_w_w_w"),
        G("AddVerticalHexagonLevel", "vertical hexagons", MIRROR_V, HEXAGON, {{10, 3, 4}, {14, 4, 10}, {18, 5, 10}}),
        G("AddPlusHexagonLevel", "two-mirror hexagons", MIRROR_PLUS, HEXAGON, {{7, 4, 6}, {9, 5, 8}, {11, 6, 7}}),
    };
    // Shares of the board to colour in the first and the last level of a group; DesignWorld
    // interpolates by place. In a group of 31 levels the 16th aims at 0.3 + 0.25 * 15 / 30 = 0.425
    // of its cells, before caps and lifts.
    basic.fillFrom = 0.3;
    basic.fillTo = 0.55;
    w.push_back(basic);

    WorldSpec ot{"onetouch", "One Touch", "campaignOneTouch", "CampaignOneTouchLevelsData", "CreateCampaignOneTouchLevels", "", {}};
    ot.groups = {
        G("AddHorizontalSquareLevel", "horizontal squares", MIRROR_H, SQUARE, {{6, 6, 7}}),
        G("AddVerticalSquareLevel", "vertical squares", MIRROR_V, SQUARE, {{12, 4, 6}}),
        G("AddPlusSquareLevel", "two-mirror squares", MIRROR_PLUS, SQUARE, {{6, 4, 6}},
          "6_4_b_b_b_w_b_b_w_w_b_w_w_w_w_w_w_w_w_w_w_w_w_w_w_w"),
        G("AddHorizontalTriangleLevel", "horizontal triangles", MIRROR_H, TRIANGLE, {{4, 11, 5}}),
        G("AddVerticalTriangleLevel", "vertical triangles", MIRROR_V, TRIANGLE, {{8, 5, 4}}),
        G("AddPlusTriangleLevel", "two-mirror triangles", MIRROR_PLUS, TRIANGLE, {{5, 7, 5}}),
        G("AddHorizontalHexagonLevel", "horizontal hexagons", MIRROR_H, HEXAGON, {{6, 6, 5}}),
        G("AddVerticalHexagonLevel", "vertical hexagons", MIRROR_V, HEXAGON, {{14, 4, 5}}),
        G("AddPlusHexagonLevel", "two-mirror hexagons", MIRROR_PLUS, HEXAGON, {{7, 4, 3}}),
    };
    ot.fillFrom = 0.28;
    ot.fillTo = 0.5;
    // Makes CheckLevel demand a one-stroke solution, and shifts the motif weights and the targets
    // in MakeCandidate and DesignWorld.
    ot.oneTouch = true;
    w.push_back(ot);

    // Takes a copy of Basic's groups, tellings included, so a changed size or count there changes
    // this world too. The world key is part of the random seed, so the drawn levels still come
    // from different streams.
    WorldSpec jungle{"jungle", "Jungle", "campaignMixed", "CampaignMixedLevelsData", "CreateCampaignMixedLevels", "basic", basic.groups};
    w.push_back(jungle);

    WorldSpec gems{"gems", "Gems", "campaignReverse", "CampaignReverseLevelsData", "CreateCampaignReverseLevels", "", {}};
    gems.groups = {
        G("AddHorizontalSquareLevel", "horizontal squares", MIRROR_H, SQUARE, {{5, 5, 3}, {6, 6, 5}, {7, 7, 7}, {8, 8, 4}},
          "5_5_w_w_w_w_w_w_b_b_b_w_w_b_g_b_w_w_b_b_b_w_w_w_w_w_w"),
        G("AddVerticalSquareLevel", "vertical squares", MIRROR_V, SQUARE, {{15, 4, 6}}),
        G("AddPlusSquareLevel", "two-mirror squares", MIRROR_PLUS, SQUARE, {{8, 4, 4}, {9, 5, 5}},
          "8_4_g_g_g_g_g_g_g_b_g_g_b_b_g_b_b_b_b_b_b_w_b_b_w_w_b_w_w_w_w_w_w_w"),
        G("AddHorizontalTriangleLevel", "horizontal triangles", MIRROR_H, TRIANGLE, {{6, 11, 5}, {7, 13, 4}}),
        G("AddVerticalTriangleLevel", "vertical triangles", MIRROR_V, TRIANGLE, {{13, 7, 5}}),
        G("AddPlusTriangleLevel", "two-mirror triangles", MIRROR_PLUS, TRIANGLE, {{7, 8, 7}}),
        G("AddHorizontalHexagonLevel", "horizontal hexagons", MIRROR_H, HEXAGON, {{7, 7, 4}, {9, 9, 5}}),
        G("AddVerticalHexagonLevel", "vertical hexagons", MIRROR_V, HEXAGON, {{13, 4, 3}, {17, 5, 4}}),
        G("AddPlusHexagonLevel", "two-mirror hexagons", MIRROR_PLUS, HEXAGON, {{9, 5, 4}}),
    };
    gems.fillFrom = 0.32;
    gems.fillTo = 0.58;
    // Without this flag CheckLevel turns down any level holding a 'g' cell; with it, a level needs
    // between 1 and 42 of them.
    gems.gems = true;
    w.push_back(gems);

    WorldSpec runway{"runway", "Runway", "campaignRunway", "CampaignRunwayLevelsData", "CreateCampaignRunwayLevels", "", {}};
    runway.groups = {
        G("AddVerticalSquareLevel", "vertical squares", MIRROR_V, SQUARE,
          {{13, 2, 1}, {13, 3, 2}, {16, 3, 2}, {19, 4, 4}, {26, 5, 13}},
          "13_2_w_b_w_b_b_w_b_w_w_w_w_b_b_w_w_w_b_w_w_b_w_w_w_b_b_b"),
        G("AddVerticalTriangleLevel", "vertical triangles", MIRROR_V, TRIANGLE,
          {{14, 5, 2}, {21, 5, 1}, {16, 6, 3}, {20, 6, 6}, {20, 7, 7}}),
        G("AddVerticalHexagonLevel", "vertical hexagons", MIRROR_V, HEXAGON, {{17, 4, 1}, {22, 4, 3}, {22, 5, 6}, {24, 5, 10}}),
    };
    runway.fillFrom = 0.3;
    runway.fillTo = 0.45;
    // Every group here uses the vertical mirror because CheckLevel accepts no other for a runway
    // world. The flag also switches the drawing from motifs to tracks.
    runway.runway = true;
    w.push_back(runway);
    return w;
}

// Xors in one byte, then multiplies, wrapping modulo 2^64. The result goes into the seed of each
// group's generator, so touching the constants or the hashed text redraws the levels. Reading
// bytes as unsigned char keeps values above 127 from being sign-extended before the xor.
uint64_t Hash(const std::string& s, uint64_t h = 1469598103934665603ull) {
    for (unsigned char ch : s) h = (h ^ ch) * 1099511628211ull;
    return h;
}

} // namespace

const std::vector<WorldSpec>& Worlds() {
    // Built on the first call and kept for the whole run, so references to a world or its groups
    // stay valid.
    static const std::vector<WorldSpec> w = BuildWorlds();
    return w;
}

// ------------------------------------------------------------------ field context

FieldCtx MakeContext(const std::string& tileType, const std::string& mirrorType, int rows, int columns, bool runway) {
    FieldCtx f;
    f.tileType = tileType;
    f.mirrorType = mirrorType;
    f.rows = rows;
    f.columns = columns;
    f.runway = runway;
    // The last of the field's axes tells on which side of this board the mirror lies; the three
    // mirror flags below are read from it. "topLeft" sets two of them, for boards with two
    // mirrors.
    std::string axis = FieldGeometry::FieldAxes(mirrorType, runway).back();
    Field field = BuildField(tileType, rows, columns, axis);
    // Bounding box of the whole field. It becomes the origin of the new coordinates: x runs right
    // from the left edge and y runs down from the top edge, so shapes are drawn in 0..w by 0..h
    // whatever position BuildField used.
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (const auto& row : field.tiles)
        for (const Tile& t : row)
            for (Vec v : t.shape) {
                minX = std::min(minX, v.x);
                maxX = std::max(maxX, v.x);
                minY = std::min(minY, v.y);
                maxY = std::max(maxY, v.y);
            }
    f.w = maxX - minX;
    f.h = maxY - minY;
    f.mirrorTop = axis == "top" || axis == "topLeft";
    f.mirrorLeft = axis == "left" || axis == "topLeft";
    f.mirrorRight = axis == "right";
    for (const auto& row : field.tiles) {
        f.cells.emplace_back();
        f.samples.emplace_back();
        for (const Tile& t : row) {
            Polygon p;
            for (Vec v : t.shape) p.push_back({v.x - minX, maxY - v.y});
            f.centres.push_back({t.pivot.x - minX, maxY - t.pivot.y});
            for (Vec v : p) {
                bool known = false;
                // Neighbouring tiles share corners, and rounding can make them differ slightly, so
                // points closer than 1e-6 count as one. The search is linear over all corners
                // found so far, which is acceptable because a context is built once per board.
                for (Vec q : f.corners) known = known || Length(q - v) < 1e-6;
                if (!known) f.corners.push_back(v);
            }
            std::reverse(p.begin(), p.end()); // flipping y turns the winding; keep it counter-clockwise
            double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
            for (Vec v : p) {
                x0 = std::min(x0, v.x);
                x1 = std::max(x1, v.x);
                y0 = std::min(y0, v.y);
                y1 = std::max(y1, v.y);
            }
            std::vector<Vec> s;
            // Sample points sit at the middles of a 9 by 9 grid over the cell's bounding box, and
            // those outside the polygon are dropped. A square cell keeps all 81, a triangle or
            // hexagon fewer, which is why Raster compares against a share of the points and not a
            // fixed number.
            const int n = 9;
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < n; ++j) {
                    Vec q{x0 + (x1 - x0) * (i + 0.5) / n, y0 + (y1 - y0) * (j + 0.5) / n};
                    if (Inside(p, q)) s.push_back(q);
                }
            f.cells.back().push_back(std::move(p));
            f.samples.back().push_back(std::move(s));
        }
    }
    // Neighbours are taken from the original field. Flipping y moves no cell to another row or
    // column index, so the lists match cells and samples. touch also joins cells that meet at a
    // corner, edge needs a shared side.
    f.touch = TouchNeighbours(field);
    f.edge = EdgeNeighbours(field);
    return f;
}

namespace {

const FieldCtx& Context(const std::string& tileType, const std::string& mirrorType, int rows, int columns, bool runway) {
    // Building a context is costly and CheckLevel asks for one per candidate, so each is made
    // once. The map holds pointers, so the returned reference stays good while later boards are
    // added. Whatever changes the geometry has to be part of the key, or two boards would share
    // one context.
    static std::map<std::string, std::unique_ptr<FieldCtx>> cache;
    std::string key = tileType + mirrorType + std::to_string(rows) + "x" + std::to_string(columns) + (runway ? "r" : "");
    auto& slot = cache[key];
    if (!slot) slot = std::make_unique<FieldCtx>(MakeContext(tileType, mirrorType, rows, columns, runway));
    return *slot;
}

Level Raster(const FieldCtx& f, const Shape& s, double threshold) {
    Level l = Level::Blank(f.tileType, f.mirrorType, f.rows, f.columns);
    for (int r = 0; r < f.rows; ++r)
        for (size_t c = 0; c < f.samples[r].size(); ++c) {
            // A cell is coloured when at least the threshold share of its sample points lies in
            // the shape. For a square with 81 points and a threshold of 0.5 that means 40.5, so 41
            // points are needed.
            const auto& pts = f.samples[r][c];
            int in = 0;
            for (Vec p : pts) in += s.Contains(p);
            if (in >= threshold * pts.size()) l.cells[r][c] = 'b';
        }
    return l;
}

// Bumps (a cell stuck onto a solid part by one edge) and dents (an empty cell walled in
// on all sides but one): the marks of a drawing that does not sit on the tiles.
int Roughness(const FieldCtx& f, const Level& l) {
    // Counts the coloured cells that share a side with this one. A bump has one such neighbour,
    // which itself must have at least three, so the end of a thin line does not count: its
    // neighbour has two. A dent needs three or more sides on the board, which leaves out the
    // corners of a square board; a hole closed on all sides counts as well.
    auto filledAround = [&](int r, int c) {
        int n = 0;
        for (auto [r2, c2] : f.edge[r][c]) n += l.IsFilled(r2, c2);
        return n;
    };
    int rough = 0;
    for (int r = 0; r < l.rows; ++r)
        for (int c = 0; c < l.RowLength(r); ++c) {
            int deg = static_cast<int>(f.edge[r][c].size()), fn = filledAround(r, c);
            if (l.IsFilled(r, c)) {
                if (fn == 1)
                    for (auto [r2, c2] : f.edge[r][c])
                        if (l.IsFilled(r2, c2) && filledAround(r2, c2) >= 3) ++rough;
            } else if (deg >= 3 && fn >= deg - 1) {
                ++rough;
            }
        }
    return rough;
}

// The most of a big horizontal hexagon board a level aims to colour.
constexpr double HEX_PICTURE_SHARE = 0.42;

// Each comparison adds 1 when true: 16 cells allow 1 piece, 36 allow 2, 64 allow 3 and 100 allow
// 4.
int MaxPieces(int cells) { return 1 + (cells >= 30) + (cells >= 60) + (cells >= 100); }

// Gems: a coherent part of the shape carries gems.
bool AssignGems(Rng& r, const FieldCtx& f, Level& l) {
    // The level must have at least one coloured cell, since the disc style picks one by remainder.
    // Cells are changed in place even when the result is false, so the caller has to drop a level
    // that fails.
    int n = l.Colored();
    std::vector<std::pair<int, int>> filled;
    for (int row = 0; row < l.rows; ++row)
        for (int c = 0; c < l.RowLength(row); ++c)
            if (l.IsFilled(row, c)) filled.push_back({row, c});
    auto centre = [&](int row, int c) { return Centroid(f.cells[row][c]); };
    std::vector<char> gem(filled.size(), 0);
    int style = r.Int(0, 3);
    if (style == 0) { // the core: cells whose neighbours are all in the shape
        for (size_t i = 0; i < filled.size(); ++i) {
            auto [row, c] = filled[i];
            bool core = true;
            for (auto [r2, c2] : f.edge[row][c]) core = core && l.IsFilled(r2, c2);
            // Number of sides of the tile. A cell at the edge of the board has fewer neighbours
            // than this and so never belongs to the core, even when all the neighbours it has are
            // coloured.
            int need = f.tileType == "square" ? 4 : f.tileType == "triangle" ? 3 : 6;
            gem[i] = core && static_cast<int>(f.edge[row][c].size()) == need;
        }
    } else if (style == 1) { // a band of the shape, parallel to the mirror
        double d0 = r.Range(0, 0.5), d1 = d0 + r.Range(0.2, 0.45);
        for (size_t i = 0; i < filled.size(); ++i) {
            Vec p = centre(filled[i].first, filled[i].second);
            // Distance from the mirror as a share of the board, 0 at the mirror and 1 at the far
            // side. With two mirrors the top one decides.
            double t = f.mirrorTop ? p.y / f.h : f.mirrorRight ? 1 - p.x / f.w : p.x / f.w;
            gem[i] = t >= d0 && t <= d1;
        }
    } else if (style == 2) { // a disc inside the shape
        auto [row, c] = filled[r.Next() % filled.size()];
        Vec o = centre(row, c);
        // The radius grows with the square root of the area, so the disc covers a similar part of
        // small and large shapes: 16 coloured cells give a radius between 1.0 and 1.8.
        double R = std::sqrt(static_cast<double>(n)) * r.Range(0.25, 0.45);
        for (size_t i = 0; i < filled.size(); ++i) gem[i] = Length(centre(filled[i].first, filled[i].second) - o) <= R;
    } else { // the part of the shape beyond a diagonal
        double a = r.Range(0, 2 * 3.14159265358979), k = r.Range(-0.3, 0.3);
        Vec d{std::cos(a), std::sin(a)};
        double lo = 1e9, hi = -1e9;
        for (auto [row, c] : filled) {
            double t = Dot(centre(row, c), d);
            lo = std::min(lo, t);
            hi = std::max(hi, t);
        }
        // The cells are projected onto a random direction; the cut lies at the middle of their
        // extent, moved by up to 30 percent of it either way.
        double cut = (lo + hi) / 2 + k * (hi - lo);
        for (size_t i = 0; i < filled.size(); ++i) gem[i] = Dot(centre(filled[i].first, filled[i].second), d) > cut;
    }
    int g = 0;
    for (size_t i = 0; i < filled.size(); ++i)
        if (gem[i]) {
            l.cells[filled[i].first][filled[i].second] = 'g';
            ++g;
        }
    // Bounds on the share of gems. With 9 coloured cells, n / 4 is 2 in whole numbers, so 2 to 6
    // gems pass; with 20 cells, 3 to 14 do. The 42 is the same limit CheckLevel applies.
    return g >= 1 && g <= 42 && g <= n * 0.7 && g >= std::min(3, n / 4);
}

// Slides the drawing against the mirror(s) until it touches.
void SlideToMirror(const FieldCtx& f, Shape& s, Level& l, double threshold) {
    auto touchH = [&] { return TouchesHorizontalMirror(l); };
    auto touchV = [&] { return TouchesVerticalMirror(l); };
    for (int round = 0; round < 3; ++round) {
        bool needV = (f.mirrorLeft || f.mirrorRight) && !touchV();
        bool needH = f.mirrorTop && !touchH();
        if (!needV && !needH) return;
        // The shape moves, not the cells, so the level has to be sampled again after each step
        // with the same threshold. Sideways steps come first, then upward ones. The loop ends when
        // both mirrors are reached, after 40 steps, or when the drawing has left the board; the
        // outer rounds check again. Touching is not guaranteed here, CheckLevel still tests it.
        Vec step = f.LatticeStep();
        for (int i = 0; i < 40 && l.Colored() > 0; ++i) {
            if ((f.mirrorLeft || f.mirrorRight) && !touchV()) s.offset.x += f.mirrorRight ? step.x : -step.x;
            else if (f.mirrorTop && !touchH()) s.offset.y -= step.y;
            else break;
            l = Raster(f, s, threshold);
        }
    }
}

// Identifies an exact repeat. Tile and mirror are included because the same cells on another kind
// of board are another level.
std::string Key(const Level& l) { return l.tileType + "|" + l.mirrorType + "|" + l.Raw(); }

int Distance(const Level& a, const Level& b) {
    // Counts the cells that are coloured in one level and not in the other. Both must have the
    // same rows and row lengths, so DesignWorld compares levels of one size.
    int d = 0;
    for (int r = 0; r < a.rows; ++r)
        for (int c = 0; c < a.RowLength(r); ++c) d += a.IsFilled(r, c) != b.IsFilled(r, c);
    return d;
}
// Squares mirror-flipped along the mirror look like the same level.
Level FlipAlongMirror(const Level& l) {
    Level f = l;
    // Boards with other tiles or two mirrors come back unchanged. Otherwise a horizontal mirror
    // reverses each row from left to right and a vertical one reverses the order of the rows, so
    // the side facing the mirror stays where it was.
    if (l.tileType != SQUARE || l.mirrorType == MIRROR_PLUS) return f;
    if (l.mirrorType == MIRROR_H)
        for (auto& row : f.cells) std::reverse(row.begin(), row.end());
    else
        std::reverse(f.cells.begin(), f.cells.end());
    return f;
}

// family names the motif or track drawn and feeds both the variety cost and the statistics.
// rejected is empty for a candidate that passed.
struct Candidate {
    Level level;
    std::string family;
    std::string rejected;
};

// Why candidates were turned down, per world and size (printed with LEVELGEN_STATS=1).
std::map<std::string, std::map<std::string, int>>& Rejections() {
    static std::map<std::string, std::map<std::string, int>> r;
    return r;
}

bool MakeCandidate(Rng& r, const WorldSpec& w, const FieldCtx& f, Candidate& out) {
    Shape s;
    if (w.runway) {
        out.family = DrawTrack(r, f, s);
    } else {
        const auto& motifs = Motifs();
        // Weighted choice of a motif. Weight 0 removes a motif from this board; the others share
        // the total. The weights are worked out anew for each candidate because they depend on the
        // board and the world.
        std::vector<double> weights;
        double total = 0;
        for (const auto& m : motifs) {
            double wt = m.weight(f);
            if (w.oneTouch && (m.name == "stripes" || m.name == "rings" || m.name == "blocks")) wt *= 0.4;
            if (w.oneTouch && (m.name == "letter" || m.name == "meander" || m.name == "spiral" || m.name == "zigzag"))
                wt *= 1.6;
            // One Touch keeps its own figures there: they ramp along the missions.
            const bool hexPictures = HexPictureBoard(f) && !w.oneTouch;
            if (w.oneTouch && m.name == "emblem") wt = 0;
            if (hexPictures && (m.name == "diagonal" || m.name == "stripes" || m.name == "zigzag" ||
                                m.name == "chevron" || m.name == "bar" || m.name == "lollipop"))
                wt = 0;
            // Solid pictures read as blobs on these boards; outlines, letters and emblems do not.
            if (hexPictures && (m.name == "mirrorPicture" || m.name == "picture" || m.name == "figures"))
                wt *= f.rows >= 8 && m.name != "figures" ? 0.0 : 0.25;
            if (hexPictures && (m.name == "letters" || m.name == "spiral")) wt *= 2;
            weights.push_back(wt);
            total += wt;
        }
        // Walks along the weights until x falls inside one. With weights 1, 0, 2 and x = 1.4, the
        // first leaves 0.4, the second is skipped because 0.4 >= 0, and the third is taken.
        // Stopping at the last index keeps a rounding error from running past the end.
        double x = r.Uniform() * total;
        size_t i = 0;
        while (i + 1 < motifs.size() && x >= weights[i]) x -= weights[i++];
        motifs[i].draw(r, f, s);
        out.family = motifs[i].name;
    }
    static const std::vector<double> thresholds{0.42, 0.5, 0.58};
    // A lower threshold fills more border cells, so the same shape can give a leaner or fuller
    // level. The slide must use the same value, or its resampling would change the drawing's
    // thickness.
    double thr = r.Pick(thresholds);
    Level l = Raster(f, s, thr);
    SlideToMirror(f, s, l, thr);
    std::string& stat = out.rejected;
    // Gems are placed after the slide, because resampling would write plain 'b' cells over them.
    // An empty drawing skips this step and fails in CheckLevel instead.
    if (w.gems && l.Colored() > 0 && !AssignGems(r, f, l)) {
        stat = "gems";
        return false;
    }
    out.level = std::move(l);
    stat = CheckLevel(w, out.level, false);
    return stat.empty();
}

} // namespace

// ------------------------------------------------------------------ rules

std::string CheckLevel(const WorldSpec& w, const Level& l, bool telling) {
    // Returns the first reason for rejection, or an empty string for a level that passes. With
    // telling set, only the rules the world itself demands are tested; a hand-given level may
    // break the rules of looks below. The texts are also keys in the rejection counts.
    const int cells = l.CellCount(), n = l.Colored();
    const int g = l.Count('g');
    if (w.gems) {
        if (g < 1 || g > 42) return "gems out of range";
    } else if (g > 0) {
        return "gems outside the Gems world";
    }
    if (w.runway && l.mirrorType != MIRROR_V) return "runway level without a vertical mirror";
    if (w.oneTouch && !OneTouchSolvable(l)) return "not solvable in one stroke";
    if (telling) return "";
    if (n < 0.2 * cells || n > 0.7 * cells) return "fill share out of range";
    if (!TouchesMirror(l)) return "does not touch the mirror";
    const FieldCtx& f = Context(l.tileType, l.mirrorType, l.rows, l.columns, w.runway);
    auto pieces = PieceSizes(l, f.touch);
    // Tracks may fall into two more pieces than other drawings: a 13x2 board of 26 cells allows 3
    // instead of 1.
    int maxPieces = MaxPieces(cells) + (w.runway ? 2 : 0);
    if (static_cast<int>(pieces.size()) > maxPieces) return "too many pieces";
    // A single band right across the field is a block, not a picture.
    if (pieces.size() == 1) {
        // rowsUniform means each row is all coloured or all empty; columnsUniform compares each
        // row with the first. The column test decides for squares alone, where a column is a
        // straight strip. The check against RowLength(0) is for boards whose rows differ in
        // length.
        bool rowsUniform = true, columnsUniform = true;
        for (int r = 0; r < l.rows; ++r)
            for (int c = 0; c < l.RowLength(r); ++c) {
                rowsUniform = rowsUniform && l.IsFilled(r, c) == l.IsFilled(r, 0);
                if (r > 0 && c < l.RowLength(0)) columnsUniform = columnsUniform && l.IsFilled(r, c) == l.IsFilled(0, c);
            }
        if (rowsUniform || (columnsUniform && l.tileType == SQUARE)) return "plain band";
    }
    int minPiece = cells < 30 ? 2 : 3;
    for (int p : pieces)
        if (p < minPiece) return "stray cells";
    // Pieces that hang together only at corners read as noise on triangles.
    auto edgePieces = PieceSizes(l, f.edge);
    // Here cells must share a side to hang together, so a piece that passed above can split into
    // several. One part of one or two cells is tolerated, two from 60 cells on.
    int tinyEdge = 0;
    for (int p : edgePieces) tinyEdge += p <= 2;
    if (tinyEdge > (cells >= 60 ? 2 : 1)) return "ragged";
    // Tracks bend, and every bend leaves a corner.
    if (Roughness(f, l) > (w.runway ? 2 + cells / 30 : 1 + cells / 50)) return "rough outline";
    if (w.runway) {
        // The track runs the whole way: its ends are near the first and last rows.
        auto rowHas = [&](int r) {
            for (int c = 0; c < l.RowLength(r); ++c)
                if (l.IsFilled(r, c)) return true;
            return false;
        };
        // The first or second row and the last or second to last must hold a coloured cell, so a
        // runway board needs at least two rows.
        if (!(rowHas(0) || rowHas(1)) || !(rowHas(l.rows - 1) || rowHas(l.rows - 2))) return "track too short";
    }
    return "";
}

// ------------------------------------------------------------------ design

WorldLevels DesignWorld(const WorldSpec& w, uint64_t seed, const std::set<std::string>& avoidShapes) {
    WorldLevels out;
    std::set<std::string> used;
    std::set<std::string> usedShapes; // shape keys of the world's levels (Rules.h)
    // Play order depends on the table's shape alone, so it is known before any level is drawn.
    std::vector<std::vector<int>> playIds;
    {
        // Blank boards stand in for the levels to come, in the same groups, sizes and counts, so
        // that CatalogueIds can give each place its id. The nesting must match the loops below,
        // which look ids up by group and by index within the group.
        WorldLevels skeleton;
        for (const GroupSpec& g : w.groups) {
            skeleton.emplace_back();
            for (const auto& sc : g.sizes)
                for (int k = 0; k < sc.count; ++k)
                    skeleton.back().push_back({Level::Blank(g.tileType, g.mirrorType, sc.rows, sc.columns), ""});
        }
        playIds = CatalogueIds(w, skeleton);
    }
    for (const GroupSpec& g : w.groups) {
        // Each group has its own random stream, so drawing more candidates in one does not shift
        // the numbers of the next. Groups still affect each other through usedShapes, so changing
        // one can alter later picks.
        Rng rng(seed ^ Hash(w.key + "/" + g.addOperation));
        std::vector<DesignedLevel> levels;
        std::map<std::string, int> familyUse;
        int total = 0;
        for (const auto& sc : g.sizes) total += sc.count;
        // Target counts along the group: the share of the board grows level by level, the
        // levels after a fixed first one do not fall below it, and a bigger board gets
        // more cells on average than a smaller one.
        std::vector<double> target;
        {
            // -1 means the group has no fixed first level.
            int tellingCount = -1;
            if (!g.telling.empty()) {
                Level t;
                if (ParseRaw(g.tileType, g.mirrorType, g.telling, t)) tellingCount = t.Colored();
            }
            std::vector<std::pair<int, std::pair<size_t, size_t>>> classes; // cells, [from, to)
            int i = 0;
            for (size_t ci = 0; ci < g.sizes.size(); ++ci) {
                const auto& sc = g.sizes[ci];
                int cells = Level::Blank(g.tileType, g.mirrorType, sc.rows, sc.columns).CellCount();
                size_t from = target.size();
                for (int k = 0; k < sc.count; ++k, ++i) {
                    double share = w.fillFrom + (w.fillTo - w.fillFrom) * (total > 1 ? i / (total - 1.0) : 0);
                    // The cap of 0.66 stays below the 0.7 at which CheckLevel rejects a level, so
                    // a target can be met.
                    double t = std::min(share * cells, 0.66 * cells);
                    // Outlined pictures on big hexagon boards: fuller ones are blobs.
                    if (!w.oneTouch && HexPictureBoard(Context(g.tileType, g.mirrorType, sc.rows, sc.columns, w.runway)))
                        t = std::min(t, HEX_PICTURE_SHARE * cells);
                    // In Basic's first group the 4x4 telling has 6 coloured cells. The second
                    // place would aim at 0.308 * 16 = 4.9 and is raised to 6.
                    if (tellingCount >= 0 && ci == 0) t = k == 0 ? tellingCount : std::max(t, std::min<double>(tellingCount, 0.66 * cells));
                    target.push_back(t);
                }
                classes.push_back({cells, {from, target.size()}});
            }
            auto mean = [&](std::pair<size_t, size_t> r) {
                // Divides by the number of levels of the size, so each size must ask for at least
                // one.
                double s = 0;
                for (size_t k = r.first; k < r.second; ++k) s += target[k];
                return s / static_cast<double>(r.second - r.first);
            };
            // Sizes are compared by cell count and not by their place in the table, which need not
            // rise: Runway's triangles list 21x5 before 16x6.
            std::vector<size_t> order(classes.size());
            for (size_t k = 0; k < order.size(); ++k) order[k] = k;
            std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) { return classes[x].first < classes[y].first; });
            for (size_t k = 1; k < order.size(); ++k) {
                auto lower = classes[order[k - 1]], upper = classes[order[k]];
                // The average must rise by at least 2 cells per size. Runway squares: the 13x2
                // size has the telling's 11, the 13x3 targets 11.98 and 12.26 average 12.12, so
                // both are lifted by 0.88 to 12.86 and 13.14. Going up in cell count matters,
                // since each step builds on the lifted targets of the one before.
                double lift = mean(lower.second) + 2.0 - mean(upper.second);
                if (lift > 0)
                    for (size_t x = upper.second.first; x < upper.second.second; ++x)
                        if (!(tellingCount >= 0 && x == 0)) target[x] = std::min(target[x] + lift, 0.66 * upper.first);
            }
        }
        // Place within the group, counted on across its sizes. It has to stay in step with target
        // and playIds, so the telling level advances it too.
        int index = 0;
        for (const auto& sc : g.sizes) {
            const FieldCtx& f = Context(g.tileType, g.mirrorType, sc.rows, sc.columns, w.runway);
            std::vector<DesignedLevel> chosen;
            int need = sc.count;
            if (index == 0 && !g.telling.empty()) {
                Level t;
                std::string err;
                if (!ParseRaw(g.tileType, g.mirrorType, g.telling, t, &err)) throw std::runtime_error(err);
                used.insert(Key(t));
                usedShapes.insert(ShapeKeys(t)[0]);
                levels.push_back({t, "telling"});
                ++index;
                --need;
            }
            // A pool of good candidates to choose from.
            std::vector<Candidate> pool;
            std::set<std::string> inPool;
            // The pool is larger than needed because the picks below rule out many: 7 open places
            // ask for 240 candidates. Reaching the attempt limit is no error in itself; a pool
            // that is too poor shows up later as a place without a fit.
            const int want = need == 0 ? 0 : 30 + 30 * need;
            for (int attempt = 0; attempt < 30000 && static_cast<int>(pool.size()) < want; ++attempt) {
                Candidate c;
                if (!MakeCandidate(rng, w, f, c)) {
                    Rejections()[w.key + " " + g.title + " " + std::to_string(sc.rows) + "x" + std::to_string(sc.columns)]
                                [c.family + ": " + c.rejected]++;
                    continue;
                }
                std::string k = Key(c.level);
                if (used.count(k) || inPool.count(k)) continue;
                inPool.insert(k);
                pool.push_back(std::move(c));
            }
            const int cells = f.cells.empty() ? 0 : Level::Blank(g.tileType, g.mirrorType, sc.rows, sc.columns).CellCount();
            std::vector<char> taken(pool.size(), 0);
            // The levels of a size are sorted by their counts afterwards, so a plain block is
            // kept out of any size whose levels could end up past the group's first ones.
            const bool fixedOrder = w.key == "basic" && g.addOperation == "AddHorizontalSquareLevel" && sc.rows == 4;
            const bool blocksAllowed = fixedOrder || index + need <= PLAIN_LEVELS_PER_GROUP;
            int most = 0; // coloured cells of the fullest earlier level of the group
            for (const DesignedLevel& o : levels) most = std::max(most, o.level.Colored());
            const auto breaksWorldRules = [&](const Level& l) {
                if (!blocksAllowed && IsSolidBlock(l)) return true;
                // Compared with earlier sizes and the telling only. The levels of the current size
                // are sorted afterwards, so the lower bound has to hold for each of them wherever
                // it ends up.
                if (l.Colored() < most * (1 - MAX_CELL_DIP)) return true;
                // Just the first key of a chosen level is stored, while all keys of a new one are
                // looked up, so a match on any of them rules it out.
                for (const std::string& key : ShapeKeys(l))
                    if (usedShapes.count(key) || avoidShapes.count(key)) return true;
                for (const auto* group : {&levels, &chosen})
                    for (const DesignedLevel& o : *group)
                        if (Jaccard(l, o.level) > MAX_JACCARD) return true;
                return false;
            };
            std::vector<Level> classLevels;
            for (const auto& l : levels)
                if (l.level.rows == sc.rows && l.level.columns == sc.columns) classLevels.push_back(l.level);
            for (int k = 0; k < need; ++k, ++index) {
                // Index of the place being filled; out.size() is the number of the current group,
                // because a group is appended once it is finished. For One Touch, play id 10 asks
                // for at least 9 + 4 = 13 cells, if the board has room.
                double t = target[index];
                // One Touch interleaves small boards late in play; they still get fuller as the
                // missions go on, as far as the board allows.
                if (w.oneTouch) t = std::max(t, std::min(0.66 * cells, 9.0 + 0.4 * playIds[out.size()][index]));
                int exact = -1;
                // The second and third Basic levels carry the counts the first missions' limits rest on.
                if (w.key == "basic" && g.addOperation == "AddHorizontalSquareLevel" && (index == 1 || index == 2))
                    exact = index == 1 ? 9 : 10;
                double best = 1e18;
                int pick = -1;
                for (size_t i = 0; i < pool.size(); ++i) {
                    if (taken[i]) continue;
                    const Level& l = pool[i].level;
                    if (exact >= 0 && l.Colored() != exact) continue;
                    if (breaksWorldRules(l)) continue;
                    // Starts huge so that the first level of a size passes. After that a
                    // candidate, and its flipped form, must differ from each level of the same
                    // size in at least 15 percent of the cells and no fewer than 3: 3 on a 4x4
                    // board, 9 on an 8x8.
                    int minDist = 1 << 30;
                    for (const Level& o : classLevels)
                        minDist = std::min({minDist, Distance(l, o), Distance(FlipAlongMirror(l), o)});
                    if (minDist < std::max(3, static_cast<int>(cells * 0.15))) continue;
                    // Missing the target by 8 percent costs 1. With a target of 20, two cells off
                    // cost 2 / 1.6 = 1.25, so one earlier use of the family, at 2.5, weighs as
                    // much as four cells.
                    double cost = std::abs(l.Colored() - t) / std::max(1.0, t * 0.08);
                    // Runway's long boards draw from few families; each should show up about as often.
                    cost += (w.runway ? 6.0 : 2.5) * familyUse[pool[i].family];
                    if (!levels.empty() && levels.back().family == pool[i].family) cost += 3;
                    // A strict comparison leaves a tie with the earlier candidate, so the pick
                    // depends on nothing but the pool order.
                    if (cost < best) {
                        best = cost;
                        pick = static_cast<int>(i);
                    }
                }
                if (pick < 0)
                    throw std::runtime_error("no level fits " + w.key + " " + g.title + " " + std::to_string(sc.rows) +
                                             "x" + std::to_string(sc.columns));
                // Everything that later picks are measured against is updated at once: the pool
                // mark, the family count, the levels of this size and the keys of the whole world.
                taken[pick] = 1;
                familyUse[pool[pick].family]++;
                classLevels.push_back(pool[pick].level);
                used.insert(Key(pool[pick].level));
                usedShapes.insert(ShapeKeys(pool[pick].level)[0]);
                chosen.push_back({pool[pick].level, pool[pick].family});
            }
            // Within a size the levels get fuller as they go (the fixed ones stay in place).
            if (!fixedOrder)
                std::stable_sort(chosen.begin(), chosen.end(), [](const DesignedLevel& a, const DesignedLevel& b) {
                    return a.level.Colored() < b.level.Colored();
                });
            for (auto& c : chosen) levels.push_back(std::move(c));
        }
        out.push_back(std::move(levels));
    }
    if (std::getenv("LEVELGEN_STATS"))
        for (const auto& [where, reasons] : Rejections()) {
            std::fprintf(stderr, "%s:", where.c_str());
            for (const auto& [why, n] : reasons) std::fprintf(stderr, " [%s] %d", why.c_str(), n);
            std::fprintf(stderr, "\n");
        }
    // The counts are shared by all calls, so they are emptied here even when nothing was printed;
    // otherwise the next world would report them again.
    Rejections().clear();
    return out;
}

} // namespace levelgen
