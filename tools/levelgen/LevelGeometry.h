#pragma once
// Level strings and the tile geometry the authoring tool designs on, for the tool and the
// level tests.
//
// Where the tiles go, which cut shape each gets, how it is flipped and which tiles share
// an edge all come from the board's own board/FieldGeometry (its placement taken in double
// precision, so float rounding never tips the designer's choices); this header only adds
// what designing needs on top: the area a drawing must cover and which tiles touch at all.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "board/FieldGeometry.h"

namespace levelgen {

inline const std::string SQUARE = "square";
inline const std::string TRIANGLE = "triangle";
inline const std::string HEXAGON = "hexagon";
inline const std::string MIRROR_H = "1horizontal";
inline const std::string MIRROR_V = "1vertical";
inline const std::string MIRROR_PLUS = "2";

// ---------------------------------------------------------------- level strings

struct Level {
    std::string tileType;
    std::string mirrorType;
    int rows = 0;
    int columns = 0;
    std::vector<std::vector<char>> cells; // 'b', 'g' or 'w'; row r has RowLength(r) cells

    int RowLength(int row) const { return RowLengthFor(tileType, row, columns); }
    static int RowLengthFor(const std::string& tileType, int row, int columns) {
        return tileType == HEXAGON && row % 2 == 0 ? columns - 1 : columns;
    }
    bool IsFilled(int r, int c) const { return cells[r][c] != 'w'; }
    int CellCount() const {
        int n = 0;
        for (int r = 0; r < rows; ++r) n += RowLength(r);
        return n;
    }
    int Count(char code) const {
        int n = 0;
        for (const auto& row : cells)
            for (char ch : row) n += ch == code;
        return n;
    }
    int Colored() const { return CellCount() - Count('w'); }

    static Level Blank(const std::string& tileType, const std::string& mirrorType, int rows, int columns) {
        Level l;
        l.tileType = tileType;
        l.mirrorType = mirrorType;
        l.rows = rows;
        l.columns = columns;
        for (int r = 0; r < rows; ++r) l.cells.emplace_back(RowLengthFor(tileType, r, columns), 'w');
        return l;
    }

    std::string Raw() const {
        std::string s = std::to_string(rows) + "_" + std::to_string(columns);
        for (const auto& row : cells)
            for (char ch : row) {
                s += '_';
                s += ch;
            }
        return s;
    }
};

// Strict reader: the exact number of codes for the size, only "b", "g" and "w".
inline bool ParseRaw(const std::string& tileType, const std::string& mirrorType, const std::string& raw,
                     Level& out, std::string* error = nullptr) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        size_t p = raw.find('_', start);
        fields.push_back(raw.substr(start, p == std::string::npos ? std::string::npos : p - start));
        if (p == std::string::npos) break;
        start = p + 1;
    }
    if (fields.size() < 2) return fail("no size");
    auto number = [](const std::string& s, int& v) {
        if (s.empty() || s.size() > 4) return false;
        for (char ch : s)
            if (ch < '0' || ch > '9') return false;
        v = std::atoi(s.c_str());
        return v > 0;
    };
    int rows = 0, columns = 0;
    if (!number(fields[0], rows) || !number(fields[1], columns)) return fail("bad size");
    Level l = Level::Blank(tileType, mirrorType, rows, columns);
    if (fields.size() - 2 != static_cast<size_t>(l.CellCount()))
        return fail("expected " + std::to_string(l.CellCount()) + " codes, found " +
                    std::to_string(fields.size() - 2));
    size_t i = 2;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < l.RowLength(r); ++c) {
            const std::string& f = fields[i++];
            if (f != "b" && f != "g" && f != "w") return fail("bad code '" + f + "'");
            l.cells[r][c] = f[0];
        }
    out = std::move(l);
    return true;
}

// ---------------------------------------------------------------- geometry

// Neighbours of every cell of one field, as lists indexed [row][column].
using Neighbours = std::vector<std::vector<std::vector<std::pair<int, int>>>>;

struct Vec {
    double x = 0, y = 0;
};
inline Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
inline Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
inline Vec operator*(Vec a, double s) { return {a.x * s, a.y * s}; }
inline double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
inline double Cross(Vec a, Vec b) { return a.x * b.y - a.y * b.x; }
inline double Length(Vec a) { return std::sqrt(Dot(a, a)); }

using Polygon = std::vector<Vec>; // convex, counter-clockwise

inline double SignedArea(const Polygon& p) {
    double a = 0;
    for (size_t i = 0; i < p.size(); ++i) a += Cross(p[i], p[(i + 1) % p.size()]);
    return a * 0.5;
}
inline Vec Centroid(const Polygon& p) {
    double a = 0;
    Vec c;
    for (size_t i = 0; i < p.size(); ++i) {
        Vec u = p[i], v = p[(i + 1) % p.size()];
        double k = Cross(u, v);
        a += k;
        c = c + (u + v) * k;
    }
    return c * (1.0 / (3.0 * a));
}
inline bool Inside(const Polygon& p, Vec q) {
    for (size_t i = 0; i < p.size(); ++i)
        if (Cross(p[(i + 1) % p.size()] - p[i], q - p[i]) < 0) return false;
    return true;
}

// Convex polygons overlap with positive area (separating axis test; touching is not overlap).
inline bool Overlap(const Polygon& a, const Polygon& b, double eps = 1e-6) {
    auto separated = [eps](const Polygon& p, const Polygon& q) {
        for (size_t i = 0; i < p.size(); ++i) {
            Vec e = p[(i + 1) % p.size()] - p[i];
            Vec n{e.y, -e.x}; // outward for a counter-clockwise polygon
            double len = Length(n);
            double pmax = -1e18, qmin = 1e18;
            for (Vec v : p) pmax = std::max(pmax, Dot(v, n) / len);
            for (Vec v : q) qmin = std::min(qmin, Dot(v, n) / len);
            if (qmin >= pmax - eps) return true;
        }
        return false;
    };
    return !separated(a, b) && !separated(b, a);
}

inline double SegmentDistance(Vec p, Vec a, Vec b) {
    Vec ab = b - a;
    double t = std::clamp(Dot(p - a, ab) / Dot(ab, ab), 0.0, 1.0);
    return Length(p - (a + ab * t));
}
inline double PolygonDistance(const Polygon& a, const Polygon& b) {
    double d = 1e18;
    for (size_t i = 0; i < a.size(); ++i)
        for (Vec v : b) d = std::min(d, SegmentDistance(v, a[i], a[(i + 1) % a.size()]));
    for (size_t i = 0; i < b.size(); ++i)
        for (Vec v : a) d = std::min(d, SegmentDistance(v, b[i], b[(i + 1) % b.size()]));
    return d;
}

// One tile of a field as the board lays it out (board/FieldGeometry, in double precision).
struct Tile {
    int row = 0, column = 0;
    std::string type; // the cut shape the board gives it ("triangleHalf", "hexagonQuarter" ...)
    Vec pivot;        // where the board places it
    // The tile's outline stretched to its nominal frame (width by height of the board's
    // placement, so triangles and hexagons reach a little into the next row): the area a
    // drawing must cover for the tile to be coloured. Counter-clockwise.
    Polygon shape;
    Polygon outline; // the outline the board draws, counter-clockwise
};

struct Field {
    std::string axis;
    int rows = 0, columns = 0;
    std::vector<std::vector<Tile>> tiles; // tiles[row][column], short even rows for hexagons
    Neighbours edge;                      // the board's neighbour rule: a shared edge
};

// The field the board builds beside `axis`.
inline Field BuildField(const std::string& tileType, int rows, int columns, const std::string& axis) {
    const FieldGeometry::FieldSpec board{tileType, rows, columns, axis};
    Field f;
    f.axis = axis;
    f.rows = rows;
    f.columns = columns;
    f.tiles.resize(rows);
    const auto m = FieldGeometry::GetPrecisePositionsAndDirectionModifiers(board);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const auto info = FieldGeometry::GetTileCreationInfo(board, m, r, c);
            if (!info.createTile) continue;
            Tile t;
            t.row = r;
            t.column = c;
            t.type = info.finalTileType;
            t.pivot = {info.finalXPos, info.finalYPos};
            const std::vector<platform::Vec2> unit = FieldGeometry::ShapeOutline(t.type);
            double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
            for (const platform::Vec2& v : unit) {
                x0 = std::min<double>(x0, v.x), x1 = std::max<double>(x1, v.x);
                y0 = std::min<double>(y0, v.y), y1 = std::max<double>(y1, v.y);
            }
            for (const platform::Vec2& u : unit) {
                Vec v{u.x / (x1 - x0) * info.width, u.y / (y1 - y0) * info.height};
                if (info.flipHorizontally) v.x = -v.x;
                if (info.flipVertically) v.y = -v.y;
                t.shape.push_back(t.pivot + v);
            }
            if (SignedArea(t.shape) < 0) std::reverse(t.shape.begin(), t.shape.end());
            f.tiles[r].push_back(std::move(t));
        }
    const std::vector<FieldGeometry::CellLayout> cells = FieldGeometry::LayoutField(board);
    f.edge.resize(rows);
    for (int r = 0; r < rows; ++r) f.edge[r].resize(f.tiles[r].size());
    const std::vector<std::vector<int>> near = FieldGeometry::NeighbourIndices(cells);
    for (size_t i = 0; i < cells.size(); ++i) {
        Tile& t = f.tiles[cells[i].row][cells[i].column];
        for (const platform::Vec2& v : cells[i].outline) t.outline.push_back({v.x, v.y});
        for (int j : near[i]) f.edge[cells[i].row][cells[i].column].push_back({cells[j].row, cells[j].column});
    }
    return f;
}

// Edge neighbours of every cell of one field, as lists indexed [row][column].
inline const Neighbours& EdgeNeighbours(const Field& f) { return f.edge; }
// Cells that touch at all (an edge or a corner): what reads as one piece on screen.
inline Neighbours TouchNeighbours(const Field& f) {
    Neighbours n(f.rows);
    for (int r = 0; r < f.rows; ++r) n[r].resize(f.tiles[r].size());
    for (int r = 0; r < f.rows; ++r)
        for (size_t c = 0; c < f.tiles[r].size(); ++c)
            for (int r2 = std::max(0, r - 1); r2 <= std::min(f.rows - 1, r + 1); ++r2)
                for (size_t c2 = 0; c2 < f.tiles[r2].size(); ++c2) {
                    if (r2 == r && c2 == c) continue;
                    if (std::abs(static_cast<int>(c2) - static_cast<int>(c)) > 2) continue;
                    if (PolygonDistance(f.tiles[r][c].outline, f.tiles[r2][c2].outline) < 0.08)
                        n[r][c].push_back({r2, static_cast<int>(c2)});
                }
    return n;
}

// Sizes of the connected pieces of the level's filled cells under the given neighbourhood.
inline std::vector<int> PieceSizes(const Level& l, const Neighbours& n) {
    std::vector<std::vector<char>> seen(l.rows);
    for (int r = 0; r < l.rows; ++r) seen[r].assign(l.RowLength(r), 0);
    std::vector<int> sizes;
    for (int r = 0; r < l.rows; ++r)
        for (int c = 0; c < l.RowLength(r); ++c) {
            if (!l.IsFilled(r, c) || seen[r][c]) continue;
            int size = 0;
            std::vector<std::pair<int, int>> stack{{r, c}};
            seen[r][c] = 1;
            while (!stack.empty()) {
                auto [a, b] = stack.back();
                stack.pop_back();
                ++size;
                for (auto [a2, b2] : n[a][b])
                    if (l.IsFilled(a2, b2) && !seen[a2][b2]) {
                        seen[a2][b2] = 1;
                        stack.push_back({a2, b2});
                    }
            }
            sizes.push_back(size);
        }
    return sizes;
}

// Cells that lie against a mirror: row 0 beside a horizontal mirror, column 0 beside a
// vertical one.
inline bool TouchesHorizontalMirror(const Level& l) {
    for (int c = 0; c < l.RowLength(0); ++c)
        if (l.IsFilled(0, c)) return true;
    return false;
}
inline bool TouchesVerticalMirror(const Level& l) {
    for (int r = 0; r < l.rows; ++r)
        if (l.IsFilled(r, 0)) return true;
    return false;
}
inline bool TouchesMirror(const Level& l) {
    if (l.mirrorType == MIRROR_H) return TouchesHorizontalMirror(l);
    if (l.mirrorType == MIRROR_V) return TouchesVerticalMirror(l);
    return TouchesHorizontalMirror(l) && TouchesVerticalMirror(l);
}

} // namespace levelgen
