#pragma once
// Level strings and real tile geometry for the authoring tool and the level tests.
//
// Header-only so the level tests check the shipped tables with exactly the geometry the
// tool designs with. Tile layout follows the colour field rules of the game: a tile is
// 1 unit wide, field (row, column) of every field is the mirror image of the answer
// field's, and the cut shapes ("triangleHalf", "hexagonHalf4/5", "hexagonQuarter") are
// the unflipped pieces of the full shape around its pivot (right half, upper half,
// upper-right quarter). Whether a level plays in one stroke is judged on the game's own
// layout instead (OneTouch.h).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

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

// Two tiles share an edge: antiparallel edges on (nearly) one line with a real overlap.
// The small spacing between rows of triangles and hexagons is within the tolerance.
inline bool ShareEdge(const Polygon& a, const Polygon& b, double gap = 0.08, double minOverlap = 0.12) {
    for (size_t i = 0; i < a.size(); ++i) {
        Vec p1 = a[i], p2 = a[(i + 1) % a.size()];
        Vec d = p2 - p1;
        double len = Length(d);
        d = d * (1.0 / len);
        for (size_t j = 0; j < b.size(); ++j) {
            Vec q1 = b[j], q2 = b[(j + 1) % b.size()];
            Vec e = q2 - q1;
            double elen = Length(e);
            e = e * (1.0 / elen);
            if (Dot(d, e) > -0.995) continue;
            if (std::abs(Cross(d, q1 - p1)) > gap) continue;
            double t1 = Dot(q1 - p1, d), t2 = Dot(q2 - p1, d);
            double lo = std::max(0.0, std::min(t1, t2)), hi = std::min(len, std::max(t1, t2));
            if (hi - lo >= minOverlap) return true;
        }
    }
    return false;
}

enum class TriangleConvention { PointUp, PointDown }; // orientation of an unflipped triangle

struct Tile {
    int row = 0, column = 0;
    std::string type;
    bool flipH = false, flipV = false;
    Vec pivot;
    Polygon shape;
};

struct Field {
    std::string axis;
    int rows = 0, columns = 0;
    std::vector<std::vector<Tile>> tiles; // tiles[row][column], short even rows for hexagons
};

inline bool AxisTop(const std::string& a) { return a == "top" || a == "topLeft" || a == "topRight"; }
inline bool AxisBottom(const std::string& a) { return a == "bottom" || a == "bottomLeft" || a == "bottomRight"; }
inline bool AxisRightSide(const std::string& a) { return a == "right" || a == "bottomRight" || a == "topRight"; }
inline bool AxisLeftSide(const std::string& a) { return a == "left" || a == "bottomLeft" || a == "topLeft"; }
inline std::string AxisMirrorType(const std::string& a) {
    if (a == "top" || a == "bottom") return MIRROR_H;
    if (a == "left" || a == "right") return MIRROR_V;
    return MIRROR_PLUS;
}

// Axes of a level's fields in field-index order; the last field shows the answer.
inline std::vector<std::string> FieldAxes(const std::string& mirrorType, bool runway) {
    if (mirrorType == MIRROR_H) return {"bottom", "top"};
    if (mirrorType == MIRROR_V) return runway ? std::vector<std::string>{"left", "right"}
                                              : std::vector<std::string>{"right", "left"};
    return {"bottomRight", "bottomLeft", "topRight", "topLeft"};
}

inline Polygon LocalShape(const std::string& type, TriangleConvention conv) {
    const double th = 0.867, hh = 1.154;
    double ty = conv == TriangleConvention::PointUp ? 1 : -1;
    if (type == SQUARE) return {{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}};
    if (type == TRIANGLE) return {{-0.5, -th / 2 * ty}, {0.5, -th / 2 * ty}, {0, th / 2 * ty}};
    if (type == "triangleHalf") return {{0, -th / 2 * ty}, {0.5, -th / 2 * ty}, {0, th / 2 * ty}};
    if (type == HEXAGON)
        return {{0, hh / 2}, {-0.5, hh / 4}, {-0.5, -hh / 4}, {0, -hh / 2}, {0.5, -hh / 4}, {0.5, hh / 4}};
    if (type == "hexagonHalf5") return {{-0.5, 0}, {0.5, 0}, {0.5, hh / 4}, {0, hh / 2}, {-0.5, hh / 4}};
    if (type == "hexagonHalf4") return {{0, -hh / 2}, {0.5, -hh / 4}, {0.5, hh / 4}, {0, hh / 2}};
    if (type == "hexagonQuarter") return {{0, 0}, {0.5, 0}, {0.5, hh / 4}, {0, hh / 2}};
    return {};
}

inline Field BuildField(const std::string& tileType, int rows, int columns, const std::string& axis,
                        TriangleConvention conv = TriangleConvention::PointUp) {
    Field f;
    f.axis = axis;
    f.rows = rows;
    f.columns = columns;
    const std::string mirror = AxisMirrorType(axis);
    const bool tri = tileType == TRIANGLE, hex = tileType == HEXAGON;
    double tileW = 1, tileH = tri ? 0.867 : hex ? 1.154 : 1.0;
    double xJump = tileW, yJump = tileH;
    if (tri) {
        xJump = tileW * 0.5;
        yJump = tileH * 0.95;
    }
    if (hex) yJump = tileH * 0.76;
    double baseX, baseY;
    if (mirror == MIRROR_H) baseX = (1 - columns) * xJump * 0.5;
    else if (hex) baseX = columns <= 2 ? 0.53 : (columns - 2) * 0.06 + 0.53;
    else baseX = (columns <= 2 ? 0.58 : (columns - 2) * 0.06 + 0.58) * xJump;
    if (mirror == MIRROR_V) baseY = (1 - rows) * yJump * 0.5;
    else if (hex) baseY = rows <= 4 ? 0.07 : (rows - 4) * 0.022 + 0.07;
    else baseY = (rows <= 4 ? 0.58 : (rows - 4) * 0.022 + 0.58) * yJump;
    int rowDir = 1, colDir = 1;
    if (mirror == MIRROR_H) {
        if (axis.find("top") != std::string::npos) rowDir = -1;
        if (hex) baseX += tileW * 0.5;
    } else if (mirror == MIRROR_V) {
        if (axis.find("right") != std::string::npos) colDir = -1;
    } else {
        if (axis == "topLeft") rowDir = -1;
        if (axis == "topRight") rowDir = colDir = -1;
        if (axis == "bottomRight") colDir = -1;
    }
    const bool top = AxisTop(axis), bottom = AxisBottom(axis);
    const bool rightSide = AxisRightSide(axis), leftSide = AxisLeftSide(axis);
    for (int r = 0; r < rows; ++r) {
        f.tiles.emplace_back();
        for (int c = 0; c < columns; ++c) {
            Tile t;
            t.row = r;
            t.column = c;
            t.type = tileType;
            double x = (c * xJump + baseX) * colDir, y = (r * yJump + baseY) * rowDir;
            if (tri) {
                if (c == 0 || c == columns - 1) {
                    t.type = "triangleHalf";
                    t.flipH = rightSide ? c == 0 : c > 0;
                }
                t.flipV = top ? (r + c) % 2 == 1 : (r + c) % 2 == 0;
                if (mirror != MIRROR_H) x += colDir * xJump * -0.5;
            } else if (hex) {
                const double halfW = tileW * 0.5;
                const int last = rows - 1;
                if (r == 0) {
                    t.type = "hexagonHalf5";
                    t.flipV = top;
                } else if (r == last) {
                    if (r % 2 == 1) {
                        x += rightSide ? halfW : -halfW;
                        if (c == 0 || c == columns - 1) {
                            t.type = "hexagonQuarter";
                            t.flipH = c == columns - 1 ? (mirror == MIRROR_H || leftSide) : rightSide;
                        } else {
                            t.type = "hexagonHalf5";
                        }
                    } else {
                        t.type = "hexagonHalf5";
                    }
                    t.flipV = mirror == MIRROR_V || bottom;
                } else if (r % 2 == 1) {
                    x += rightSide ? halfW : -halfW;
                    if (c == 0) {
                        t.type = "hexagonHalf4";
                        t.flipH = rightSide;
                    } else if (c == columns - 1) {
                        t.type = "hexagonHalf4";
                        t.flipH = mirror == MIRROR_H || leftSide;
                    }
                }
                if (r % 2 == 0 && c == columns - 1) continue;
            }
            t.pivot = {x, y};
            for (Vec v : LocalShape(t.type, conv)) {
                if (t.flipH) v.x = -v.x;
                if (t.flipV) v.y = -v.y;
                t.shape.push_back(t.pivot + v);
            }
            if (SignedArea(t.shape) < 0) std::reverse(t.shape.begin(), t.shape.end());
            f.tiles.back().push_back(std::move(t));
        }
    }
    return f;
}

// Edge neighbours of every cell of one field, as lists indexed [row][column].
using Neighbours = std::vector<std::vector<std::vector<std::pair<int, int>>>>;
inline Neighbours EdgeNeighbours(const Field& f) {
    Neighbours n(f.rows);
    for (int r = 0; r < f.rows; ++r) n[r].resize(f.tiles[r].size());
    for (int r = 0; r < f.rows; ++r)
        for (size_t c = 0; c < f.tiles[r].size(); ++c)
            for (int r2 = std::max(0, r - 1); r2 <= std::min(f.rows - 1, r + 1); ++r2)
                for (size_t c2 = 0; c2 < f.tiles[r2].size(); ++c2) {
                    if (r2 == r && c2 == c) continue;
                    if (std::abs(static_cast<int>(c2) - static_cast<int>(c)) > 2) continue;
                    if (ShareEdge(f.tiles[r][c].shape, f.tiles[r2][c2].shape))
                        n[r][c].push_back({r2, static_cast<int>(c2)});
                }
    return n;
}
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
                    if (PolygonDistance(f.tiles[r][c].shape, f.tiles[r2][c2].shape) < 0.08)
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
