/*
 * Computes where each tile of a field goes, which cut shape it gets, and which tiles touch. A
 * FieldSpec is first turned into start offsets, steps and direction signs; these are then combined
 * with a row and column to place one tile, with extra rules for triangles and hexagons.
 * LayoutField runs this over the whole grid and adds the outlines and inner centres, and the
 * neighbour and connectivity checks work on those outlines. The placement code is templated so
 * that float and double follow the same rules. Apart from a cache of inner circles, nothing is
 * kept between calls.
 */
#include "board/FieldGeometry.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "content/LevelData.h"
#include "content/TileTypes.h"

using platform::Vec2;

namespace FieldGeometry {

namespace {
bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }
} // namespace

// The four side tests compare whole names, and a corner passes two of them: "topLeft" counts as
// both a top and a left axis.
bool IsTopAxis(const std::string& axis) {
    return axis == AXIS_TOP || axis == AXIS_TOP_LEFT || axis == AXIS_TOP_RIGHT;
}
bool IsBottomAxis(const std::string& axis) {
    return axis == AXIS_BOTTOM || axis == AXIS_BOTTOM_LEFT || axis == AXIS_BOTTOM_RIGHT;
}
bool IsRightSideAxis(const std::string& axis) {
    return axis == AXIS_RIGHT || axis == AXIS_BOTTOM_RIGHT || axis == AXIS_TOP_RIGHT;
}
bool IsLeftSideAxis(const std::string& axis) {
    return axis == AXIS_LEFT || axis == AXIS_BOTTOM_LEFT || axis == AXIS_TOP_LEFT;
}

std::string MirrorTypeForAxis(const std::string& axis) {
    if (axis == AXIS_TOP || axis == AXIS_BOTTOM) return LevelData::MIRRORS_TYPE_1_HORIZONTAL;
    if (axis == AXIS_LEFT || axis == AXIS_RIGHT) return LevelData::MIRRORS_TYPE_1_VERTICAL;
    // The four corners end up here, and so does any unrecognised axis.
    return LevelData::MIRRORS_TYPE_2;
}

namespace {

// Gives the x of column 0 before the direction sign is applied. With a horizontal mirror the
// columns are centred on x = 0: four columns with a step of 1 start at -1.5 and end at 1.5.
// Otherwise it is a positive distance from the vertical mirror.
template <class Real>
Real BaseXPos(const FieldSpec& field, Real xJump) {
    if (field.mirrorType() == LevelData::MIRRORS_TYPE_1_HORIZONTAL)
        return static_cast<Real>(1 - field.columns) * xJump * Real(0.5);
    if (field.tileType == TileTypes::TYPE_SQUARE || field.tileType == TileTypes::TYPE_TRIANGLE) {
        if (field.columns <= 2) return Real(0.58) * xJump;
        // The gap to the mirror grows with the field: five columns give 3 * 0.06 + 0.58 = 0.76
        // steps. At two columns the formula meets the fixed 0.58 above.
        return (static_cast<Real>(field.columns - 2) * Real(0.06) + Real(0.58)) * xJump;
    }
    if (field.tileType == TileTypes::TYPE_HEXAGON) {
        // Hexagon offsets are plain board units and are not multiplied by the step.
        if (field.columns <= 2) return Real(0.53);
        return static_cast<Real>(field.columns - 2) * Real(0.06) + Real(0.53);
    }
    return 0;
}

// The same idea for rows: centred on y = 0 beside a vertical mirror, so three rows with a step of
// 1 start at -1, and otherwise a positive distance from the horizontal mirror.
template <class Real>
Real BaseYPos(const FieldSpec& field, Real yJump) {
    if (field.mirrorType() == LevelData::MIRRORS_TYPE_1_VERTICAL)
        return static_cast<Real>(1 - field.rows) * yJump * Real(0.5);
    if (field.tileType == TileTypes::TYPE_SQUARE || field.tileType == TileTypes::TYPE_TRIANGLE) {
        if (field.rows <= 4) return Real(0.58) * yJump;
        // Six rows give 2 * 0.022 + 0.58 = 0.624 steps.
        return (static_cast<Real>(field.rows - 4) * Real(0.022) + Real(0.58)) * yJump;
    }
    if (field.tileType == TileTypes::TYPE_HEXAGON) {
        // Much smaller than the offset of a square because row 0 of a hexagon field is a half tile
        // whose straight cut runs through its anchor, so this value is itself the gap to the
        // mirror.
        if (field.rows <= 4) return Real(0.07);
        return static_cast<Real>(field.rows - 4) * Real(0.022) + Real(0.07);
    }
    return 0;
}

// Collects all that the tiles of one field have in common. Offsets stay unsigned by direction
// here; the two direction modifiers, 1 unless set below, are multiplied in later by CreationInfo.
template <class Real>
BasicPositionsAndDirectionModifiers<Real> Modifiers(const FieldSpec& field) {
    BasicPositionsAndDirectionModifiers<Real> m;
    m.tileWidth = 1;
    if (field.tileType == TileTypes::TYPE_TRIANGLE)
        m.tileHeight = 1 * Real(0.867);
    else if (field.tileType == TileTypes::TYPE_HEXAGON)
        m.tileHeight = 1 * Real(1.154);
    else
        m.tileHeight = 1;
    m.xJump = m.tileWidth;
    m.yJump = m.tileHeight;
    if (field.tileType == TileTypes::TYPE_TRIANGLE) {
        // Upward and downward triangles interlock, so columns advance by half a tile width.
        m.xJump = m.tileWidth * Real(0.5);
        m.yJump = m.tileHeight * Real(0.95);
    } else if (field.tileType == TileTypes::TYPE_HEXAGON) {
        // Hexagon rows overlap in height: the step is 1.154 * 0.76, about 0.877, while a tile is
        // taller than that.
        m.yJump = m.tileHeight * Real(0.76);
    }
    // The offsets are partly measured in steps, so the steps must be final by now.
    m.baseXPos = BaseXPos(field, m.xJump);
    m.baseYPos = BaseYPos(field, m.yJump);

    const std::string mirrorType = field.mirrorType();
    if (mirrorType == LevelData::MIRRORS_TYPE_1_HORIZONTAL) {
        // A mirror on top means the field lies below it, so rows count downward.
        if (Contains(field.mirrorAxis, "top")) m.rowDirectionModifier = -1;
        // Makes room for the half-tile shift of odd rows. With four columns the start moves from
        // -1.5 to -1: even rows hold tiles at -1, 0 and 1, odd rows anchors from -1.5 to 1.5, and
        // both span the same width.
        if (field.tileType == TileTypes::TYPE_HEXAGON) m.baseXPos += m.tileWidth * Real(0.5);
    } else if (mirrorType == LevelData::MIRRORS_TYPE_1_VERTICAL) {
        if (Contains(field.mirrorAxis, "right")) m.columnDirectionModifier = -1;
    } else {
        // "bottomLeft" needs no case: its field lies right of and above the mirrors, where both
        // signs stay 1.
        if (field.mirrorAxis == AXIS_TOP_LEFT) {
            m.rowDirectionModifier = -1;
        } else if (field.mirrorAxis == AXIS_TOP_RIGHT) {
            m.rowDirectionModifier = -1;
            m.columnDirectionModifier = -1;
        } else if (field.mirrorAxis == AXIS_BOTTOM_RIGHT) {
            m.columnDirectionModifier = -1;
        }
    }
    return m;
}

} // namespace

float GetBaseXPos(const FieldSpec& field, float xJump) { return BaseXPos(field, xJump); }
float GetBaseYPos(const FieldSpec& field, float yJump) { return BaseYPos(field, yJump); }
PositionsAndDirectionModifiers GetPositionsAndDirectionModifiers(const FieldSpec& field) {
    return Modifiers<float>(field);
}
// Has its own name because C++ cannot overload on the return type alone; GetTileCreationInfo can
// share one name, as its modifiers argument differs.
BasicPositionsAndDirectionModifiers<double> GetPrecisePositionsAndDirectionModifiers(const FieldSpec& field) {
    return Modifiers<double>(field);
}

// The unflipped half triangle has its straight cut on the left. Where columns count leftward from
// a mirror on the right, column 0 must turn its cut to the right and the last column keeps it on
// the left; in the other fields it is the reverse.
bool GetTriangleHalfFlipHorizontally(const FieldSpec& field, int column) {
    return IsRightSideAxis(field.mirrorAxis) ? column == 0 : column > 0;
}

namespace {

template <class Real>
void TriangleInfo(const FieldSpec& field, const BasicPositionsAndDirectionModifiers<Real>& m, int row, int column,
                  BasicTileCreationInfo<Real>& info) {
    // The first and last columns are cut in half so that the zigzag of triangles ends in a
    // straight edge.
    if (column == 0 || column == field.columns - 1) {
        info.finalTileType = TileTypes::TYPE_TRIANGLE_HALF;
        info.width *= Real(0.5);
        info.flipHorizontally = GetTriangleHalfFlipHorizontally(field, column);
    }
    // Neighbours alternate between pointing up and down. The tile at row 0, column 0 points down
    // in a bottom field and up in a top field, so the two are mirror images.
    const bool odd = (row + column) % 2 == 1;
    info.flipVertically = IsTopAxis(field.mirrorAxis) ? odd : !odd;
    const std::string mirrorType = field.mirrorType();
    if (mirrorType == LevelData::MIRRORS_TYPE_2 || mirrorType == LevelData::MIRRORS_TYPE_1_VERTICAL)
        info.finalXPos += static_cast<Real>(m.columnDirectionModifier) * m.xJump * Real(-0.5);
}

// Cuts the hexagons along the border of the field so that it becomes a rectangle: half tiles in
// the first and last rows, side halves at the ends of odd rows, and quarters where an odd last row
// meets the sides.
template <class Real>
void HexagonInfo(const FieldSpec& field, const BasicPositionsAndDirectionModifiers<Real>& m, int row, int column,
                 BasicTileCreationInfo<Real>& info) {
    const Real halfW = m.tileWidth * Real(0.5);
    const int lastRow = field.rows - 1;
    const int lastColumn = field.columns - 1;
    const bool right = IsRightSideAxis(field.mirrorAxis);
    const bool left = IsLeftSideAxis(field.mirrorAxis);
    const bool horizontal = field.mirrorType() == LevelData::MIRRORS_TYPE_1_HORIZONTAL;
    const bool vertical = field.mirrorType() == LevelData::MIRRORS_TYPE_1_VERTICAL;
    const bool oddRow = row % 2 == 1;
    // Odd rows sit half a tile over; beside a vertical mirror that pushes them onto it.
    const Real oddShift = right ? halfW : -halfW;

    // Tested before the last row, so a field with a single row follows the rule for row 0.
    if (row == 0) {
        info.finalTileType = TileTypes::TYPE_HEXAGON_HALF5;
        info.flipVertically = IsTopAxis(field.mirrorAxis);
    } else if (row == lastRow) {
        if (oddRow) {
            info.finalXPos += oddShift;
            if (column == 0 || column == lastColumn) {
                info.finalTileType = TileTypes::TYPE_HEXAGON_QUARTER;
                // The unflipped quarter has its upright cut on the left. It is flipped where that
                // cut must face right: at the far end in left and horizontal fields, or beside a
                // mirror on the right.
                info.flipHorizontally = (column == lastColumn && (horizontal || left)) || (column == 0 && right);
            } else {
                info.finalTileType = TileTypes::TYPE_HEXAGON_HALF5;
            }
        } else {
            info.finalTileType = TileTypes::TYPE_HEXAGON_HALF5;
        }
        // The cut must face outward, away from row 0. Beside a vertical mirror rows count upward,
        // as in a bottom field, so both need the lower half of the tile.
        info.flipVertically = vertical || IsBottomAxis(field.mirrorAxis);
    } else if (oddRow) {
        // With a left mirror and two columns, column 0 moves from 0.53 to 0.03, which puts its
        // straight cut next to the mirror.
        info.finalXPos += oddShift;
        if (column == 0) {
            info.finalTileType = TileTypes::TYPE_HEXAGON_HALF4;
            info.flipHorizontally = right;
        } else if (column == lastColumn) {
            info.finalTileType = TileTypes::TYPE_HEXAGON_HALF4;
            info.flipHorizontally = horizontal || left;
        }
    }

    // The nominal size must match the cut shape, because PlacementScale divides this width by the
    // width of the outline.
    if (info.finalTileType == TileTypes::TYPE_HEXAGON_HALF4) {
        info.width *= Real(0.5);
    } else if (info.finalTileType == TileTypes::TYPE_HEXAGON_HALF5) {
        info.height *= Real(0.5);
    } else if (info.finalTileType == TileTypes::TYPE_HEXAGON_QUARTER) {
        info.width *= Real(0.5);
        info.height *= Real(0.5);
    }
    // Even rows hold one tile fewer than odd ones: with four columns, three whole tiles against
    // two halves and two whole tiles, which have the same total width.
    if (!oddRow && column == lastColumn) info.createTile = false;
}

template <class Real>
BasicTileCreationInfo<Real> CreationInfo(const FieldSpec& field, const BasicPositionsAndDirectionModifiers<Real>& m,
                                         int row, int column) {
    BasicTileCreationInfo<Real> info;
    info.finalTileType = field.tileType;
    info.width = m.tileWidth;
    info.height = m.tileHeight;
    // The sign is applied to offset and step together, so a field on the other side of the mirror
    // is an exact reflection. A two-column square field has its columns at 0.58 and 1.58 for
    // "left", and at -0.58 and -1.58 for "right".
    info.finalXPos = (static_cast<Real>(column) * m.xJump + m.baseXPos) * static_cast<Real>(m.columnDirectionModifier);
    info.finalYPos = (static_cast<Real>(row) * m.yJump + m.baseYPos) * static_cast<Real>(m.rowDirectionModifier);
    if (field.tileType == TileTypes::TYPE_TRIANGLE)
        TriangleInfo(field, m, row, column, info);
    else if (field.tileType == TileTypes::TYPE_HEXAGON)
        HexagonInfo(field, m, row, column, info);
    return info;
}

} // namespace

TileCreationInfo GetTileCreationInfo(const FieldSpec& field, const PositionsAndDirectionModifiers& m, int row,
                                     int column) {
    return CreationInfo(field, m, row, column);
}
BasicTileCreationInfo<double> GetTileCreationInfo(const FieldSpec& field,
                                                  const BasicPositionsAndDirectionModifiers<double>& m, int row,
                                                  int column) {
    return CreationInfo(field, m, row, column);
}

std::string GetResourceNameByType(const std::string& tileType) {
    if (tileType == TileTypes::TYPE_SQUARE) return "TileSquare";
    if (tileType == TileTypes::TYPE_TRIANGLE) return "TileTriangle";
    if (tileType == TileTypes::TYPE_TRIANGLE_HALF) return "TileTriangleHalf";
    if (tileType == TileTypes::TYPE_HEXAGON) return "TileHexagon";
    if (tileType == TileTypes::TYPE_HEXAGON_HALF4) return "TileHexagonHalf4";
    if (tileType == TileTypes::TYPE_HEXAGON_HALF5) return "TileHexagonHalf5";
    if (tileType == TileTypes::TYPE_HEXAGON_QUARTER) return "TileHexagonQuarter";
    return "";
}

// ---- shapes ---------------------------------------------------------------------------

std::vector<Vec2> ShapeOutline(const std::string& tileType) {
    constexpr float t = TRIANGLE_HEIGHT / 2;
    constexpr float h2 = HEXAGON_HEIGHT / 2;
    constexpr float h4 = HEXAGON_HEIGHT / 4;
    if (tileType == TileTypes::TYPE_SQUARE) return {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    // The anchor lies at half the height and not at the centroid, so flipping the triangle
    // vertically keeps it within the same row band.
    if (tileType == TileTypes::TYPE_TRIANGLE) return {{-0.5f, -t}, {0.5f, -t}, {0, t}};
    if (tileType == TileTypes::TYPE_TRIANGLE_HALF) return {{0, -t}, {0.5f, -t}, {0, t}};
    if (tileType == TileTypes::TYPE_HEXAGON)
        return {{0, -h2}, {0.5f, -h4}, {0.5f, h4}, {0, h2}, {-0.5f, h4}, {-0.5f, -h4}};
    if (tileType == TileTypes::TYPE_HEXAGON_HALF5) return {{-0.5f, 0}, {0.5f, 0}, {0.5f, h4}, {0, h2}, {-0.5f, h4}};
    if (tileType == TileTypes::TYPE_HEXAGON_HALF4) return {{0, -h2}, {0.5f, -h4}, {0.5f, h4}, {0, h2}};
    if (tileType == TileTypes::TYPE_HEXAGON_QUARTER) return {{0, 0}, {0.5f, 0}, {0.5f, h4}, {0, h2}};
    return {};
}

namespace {

// Signed distance from p to the inside of a convex counter-clockwise polygon's edges
// (positive inside): the radius of the largest circle around p that stays inside.
float InsideDistance(const std::vector<Vec2>& poly, Vec2 p) {
    // Remains the result if there is no edge to measure; ComputeInner returns early for an empty
    // outline.
    float best = 1e9f;
    for (size_t i = 0; i < poly.size(); ++i) {
        Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        Vec2 e = b - a;
        float len = e.length();
        // A repeated point gives an edge without length, which would divide by zero.
        if (len <= 0) continue;
        // Inward normal of a counter-clockwise edge.
        float d = (-(e.y) * (p.x - a.x) + e.x * (p.y - a.y)) / len;
        // The nearest edge line limits the circle. A point outside the polygon gets a negative
        // value, so the search can still compare such points.
        best = std::min(best, d);
    }
    return best;
}

struct Inner {
    Vec2 centre;
    float radius = 0;
};

// Finds the largest inner circle numerically in three passes: a coarse grid over the bounding box,
// a local search that halves its step, and an average over all points that are almost as good.
Inner ComputeInner(const std::vector<Vec2>& poly) {
    if (poly.empty()) return {};
    float minX = poly[0].x, maxX = minX, minY = poly[0].y, maxY = minY;
    for (Vec2 p : poly) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // Coarse grid, then shrinking searches around the best point: the distance is concave
    // inside a convex polygon, so this converges on the true maximum.
    Inner best{{(minX + maxX) / 2, (minY + maxY) / 2}, -1e9f};
    constexpr int N = 40;
    for (int i = 0; i <= N; ++i)
        for (int j = 0; j <= N; ++j) {
            Vec2 p{minX + (maxX - minX) * static_cast<float>(i) / N, minY + (maxY - minY) * static_cast<float>(j) / N};
            float d = InsideDistance(poly, p);
            if (d > best.radius) best = {p, d};
        }
    // Starts with one cell of the coarse grid on its longer side, so the search can reach the
    // spots between grid points.
    float step = std::max(maxX - minX, maxY - minY) / N;
    while (step > 1e-5f) {
        bool moved = false;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                Vec2 p{best.centre.x + static_cast<float>(dx) * step, best.centre.y + static_cast<float>(dy) * step};
                float d = InsideDistance(poly, p);
                // The small margin keeps rounding noise from counting as progress; without it the
                // search could wander along a ridge without shrinking its step.
                if (d > best.radius + 1e-7f) {
                    best = {p, d};
                    moved = true;
                }
            }
        if (!moved) step *= 0.5f;
    }
    // Long thin shapes (the half hexagons) have a whole ridge of largest circles; take
    // its middle so the centre sits on the shape's axis of symmetry.
    Vec2 sum{};
    int count = 0;
    constexpr int M = 200;
    for (int i = 0; i <= M; ++i)
        for (int j = 0; j <= M; ++j) {
            Vec2 p{minX + (maxX - minX) * static_cast<float>(i) / M, minY + (maxY - minY) * static_cast<float>(j) / M};
            // Accepts points within 0.001 of the best radius. These form a convex region, so their
            // average lies within it too.
            if (InsideDistance(poly, p) >= best.radius - 1e-3f) {
                sum = sum + p;
                ++count;
            }
        }
    // If the grid misses that narrow region, the centre found by the search is kept.
    if (count > 0) best.centre = sum * (1.0f / static_cast<float>(count));
    // Measured again because the centre may have moved; centre and radius must describe the same
    // circle.
    best.radius = InsideDistance(poly, best.centre);
    return best;
}

// Computes each type once, as the final pass alone tests 201 * 201 points. The returned reference
// stays valid when more types are added, because std::map does not move its entries.
const Inner& InnerOf(const std::string& tileType) {
    static std::map<std::string, Inner> cache;
    auto it = cache.find(tileType);
    if (it == cache.end()) it = cache.emplace(tileType, ComputeInner(ShapeOutline(tileType))).first;
    return it->second;
}

// Flips come first because they mirror the shape about its own anchor; done after the move, they
// would mirror its place on the board.
Vec2 Place(Vec2 p, const TileCreationInfo& info, float scale) {
    if (info.flipHorizontally) p.x = -p.x;
    if (info.flipVertically) p.y = -p.y;
    return {p.x * scale + info.finalXPos, p.y * scale + info.finalYPos};
}

float ShapeWidth(const std::vector<Vec2>& poly) {
    if (poly.empty()) return 0;
    auto [lo, hi] = std::minmax_element(poly.begin(), poly.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; });
    return hi->x - lo->x;
}

float PlacementScale(const TileCreationInfo& info, const std::vector<Vec2>& shape) {
    // As a tile scales itself: its nominal width over its frame's width.
    float w = ShapeWidth(shape);
    // A half hexagon of nominal width 0.5 has an outline 0.5 wide and so gets a scale of 1. The
    // fallback covers a type without an outline.
    return w > 0 ? info.width / w : 1;
}

} // namespace

Vec2 ShapeInnerCentre(const std::string& tileType) { return InnerOf(tileType).centre; }
float ShapeInnerRadius(const std::string& tileType) { return InnerOf(tileType).radius; }

// ---- whole fields -----------------------------------------------------------------------

std::vector<Vec2> PlacedOutline(const TileCreationInfo& info) {
    std::vector<Vec2> shape = ShapeOutline(info.finalTileType);
    const float scale = PlacementScale(info, shape);
    std::vector<Vec2> out;
    out.reserve(shape.size());
    // Flipping both ways is a half turn and keeps the points counter-clockwise, so the order is
    // reversed below only when the flips differ.
    for (Vec2 p : shape) out.push_back(Place(p, info, scale));
    // A single mirror turns the winding round.
    if (info.flipHorizontally != info.flipVertically) std::reverse(out.begin(), out.end());
    return out;
}

std::vector<CellLayout> LayoutField(const FieldSpec& field) {
    std::vector<CellLayout> cells;
    const PositionsAndDirectionModifiers m = GetPositionsAndDirectionModifiers(field);
    for (int row = 0; row < field.rows; ++row)
        for (int column = 0; column < field.columns; ++column) {
            TileCreationInfo info = GetTileCreationInfo(field, m, row, column);
            // Skipped hexagon places leave no entry, so an index into the result is not row *
            // columns + column; use the row and column stored in the cell.
            if (!info.createTile) continue;
            CellLayout cell;
            cell.row = row;
            cell.column = column;
            cell.outline = PlacedOutline(info);
            const std::vector<Vec2> shape = ShapeOutline(info.finalTileType);
            cell.centre = Place(ShapeInnerCentre(info.finalTileType), info, PlacementScale(info, shape));
            // Moved last, since the outline and centre above still read from it.
            cell.info = std::move(info);
            cells.push_back(std::move(cell));
        }
    return cells;
}

// Compares every edge of one outline with every edge of the other and adds up the stretches where
// they lie on the same line and overlap. Partial overlaps count, so edges need not have the same
// end points.
float SharedEdgeLength(const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
    constexpr float eps = 1e-3f;
    float total = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        Vec2 a0 = a[i], a1 = a[(i + 1) % a.size()];
        Vec2 e = a1 - a0;
        float len = e.length();
        if (len <= eps) continue;
        Vec2 dir{e.x / len, e.y / len};
        for (size_t j = 0; j < b.size(); ++j) {
            Vec2 b0 = b[j], b1 = b[(j + 1) % b.size()];
            auto offLine = [&](Vec2 p) { return std::fabs(dir.x * (p.y - a0.y) - dir.y * (p.x - a0.x)); };
            // Both ends must lie on the line of edge a; one end alone would mean that the edges
            // merely meet or cross.
            if (offLine(b0) > eps || offLine(b1) > eps) continue;
            float t0 = dir.x * (b0.x - a0.x) + dir.y * (b0.y - a0.y);
            float t1 = dir.x * (b1.x - a0.x) + dir.y * (b1.y - a0.y);
            // Positions are measured along edge a from its start. Neighbouring outlines run along
            // a common edge in opposite directions, hence the min and max. For a length of 1 and
            // ends at 1.2 and 0.4, the overlap runs from 0.4 to 1 and adds 0.6.
            float lo = std::max(0.0f, std::min(t0, t1));
            float hi = std::min(len, std::max(t0, t1));
            // Tiles that touch at a corner overlap by almost nothing and must not count as
            // neighbours.
            if (hi - lo > eps) total += hi - lo;
        }
    }
    return total;
}

bool AreNeighbours(const CellLayout& a, const CellLayout& b) { return SharedEdgeLength(a.outline, b.outline) > 0; }

std::vector<std::vector<int>> NeighbourIndices(const std::vector<CellLayout>& cells) {
    std::vector<std::vector<int>> out(cells.size());
    for (size_t i = 0; i < cells.size(); ++i)
        for (size_t j = i + 1; j < cells.size(); ++j) {
            // Only cells whose centres are close can touch; skip the polygon test otherwise.
            if ((cells[i].centre - cells[j].centre).length() > 1.6f) continue;
            if (!AreNeighbours(cells[i], cells[j])) continue;
            // Each pair is tested once and entered on both sides, so the relation is symmetric and
            // every list comes out in ascending order.
            out[i].push_back(static_cast<int>(j));
            out[j].push_back(static_cast<int>(i));
        }
    return out;
}

// Lays the field out, marks the chosen cells, then flood-fills from the first of them and checks
// that the fill reached them all. `inSet` is asked just about tiles that are created, so skipped
// hexagon places have no influence.
bool IsEdgeConnected(const FieldSpec& field, const std::function<bool(int, int)>& inSet) {
    const std::vector<CellLayout> cells = LayoutField(field);
    const std::vector<std::vector<int>> neighbours = NeighbourIndices(cells);
    std::vector<char> member(cells.size(), 0), seen(cells.size(), 0);
    int total = 0, start = -1;
    for (size_t i = 0; i < cells.size(); ++i)
        if (inSet(cells[i].row, cells[i].column)) {
            member[i] = 1;
            ++total;
            if (start < 0) start = static_cast<int>(i);
        }
    // Must come before the fill, because `start` is still -1 when nothing was chosen.
    if (total == 0) return true;
    std::vector<int> stack{start};
    seen[static_cast<size_t>(start)] = 1;
    int reached = 0;
    while (!stack.empty()) {
        int i = stack.back();
        stack.pop_back();
        ++reached;
        for (int j : neighbours[static_cast<size_t>(i)])
            if (member[static_cast<size_t>(j)] && !seen[static_cast<size_t>(j)]) {
                // Marked when pushed, not when popped; otherwise a cell with several neighbours in
                // the set could be stacked twice and `reached` would be too high.
                seen[static_cast<size_t>(j)] = 1;
                stack.push_back(j);
            }
    }
    return reached == total;
}

// ---- field sets ---------------------------------------------------------------------------

std::vector<std::string> FieldAxes(const std::string& mirrorType, bool runwayWorld) {
    if (mirrorType == LevelData::MIRRORS_TYPE_1_HORIZONTAL) return {AXIS_BOTTOM, AXIS_TOP};
    // "right" names the side of the mirror, so field 0 normally lies left of it; in the runway
    // world field 0 lies on the right and the answer on the left.
    if (mirrorType == LevelData::MIRRORS_TYPE_1_VERTICAL)
        return runwayWorld ? std::vector<std::string>{AXIS_LEFT, AXIS_RIGHT}
                           : std::vector<std::string>{AXIS_RIGHT, AXIS_LEFT};
    // Field 0 lies above and left of the crossing mirrors, and the answer diagonally opposite,
    // below and right.
    if (mirrorType == LevelData::MIRRORS_TYPE_2)
        return {AXIS_BOTTOM_RIGHT, AXIS_BOTTOM_LEFT, AXIS_TOP_RIGHT, AXIS_TOP_LEFT};
    return {};
}

bool FieldAcceptsTouches(const std::string& mirrorType, int index, bool allFieldsInteractable, bool editorWorld) {
    if (index == 0) return true;
    // The two middle fields are open in normal play and closed in the editor world unless all
    // fields are made interactable.
    if (mirrorType == LevelData::MIRRORS_TYPE_2 && (index == 1 || index == 2))
        return allFieldsInteractable || !editorWorld;
    // What remains is the answer field, or an index beyond the known ones.
    return allFieldsInteractable;
}

float GetTileSpawnDelayTimeAddon(int rows, int columns) {
    // Larger boards get a shorter delay: 40 tiles give 0.05 - 0.009 = 0.041, and from 200 tiles on
    // the lower limit of 0.005 applies, which keeps the delay from reaching zero or going
    // negative. The count is the full grid, including hexagon places that are skipped.
    return std::max(0.005f, static_cast<float>(rows * columns) * (-0.045f) / 200.0f + 0.05f);
}

} // namespace FieldGeometry
