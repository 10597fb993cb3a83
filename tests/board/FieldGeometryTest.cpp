/*
 * Checks how board fields are laid out as tiles: position, direction, flips, cut shapes, touch
 * handling, spawn delay and allowed sizes. A field is described by shape, row count, column count
 * and axis; from that the position and direction modifiers are computed once, and each cell's tile
 * info is then derived from the field plus those modifiers. The early tests compare single cells
 * with fixed numbers, while the later ones lay out whole fields and check their geometry through
 * outlines, areas and bounding boxes. The mirrors lie on the lines x = 0 and y = 0, so a field and
 * its mirror image differ only in the sign of their coordinates. The tests share only constants
 * and small helpers, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "board/ColorFieldsCreator.h"
#include "board/FieldGeometry.h"
#include "content/LevelData.h"
#include "content/TileTypes.h"

using namespace FieldGeometry;
using platform::Vec2;

namespace {

// Absolute tolerance for float positions and lengths. The expected values are written with two or
// three decimals or as short products, so exact comparison would fail on rounding.
constexpr float EPS = 1e-4f;

// The shapes a field can be asked for. Halves and quarters are left out because they come out of
// the layout as a cell's final type and have no size limits of their own.
const std::vector<std::string> kLevelShapes = {TileTypes::TYPE_SQUARE, TileTypes::TYPE_TRIANGLE,
                                               TileTypes::TYPE_HEXAGON};
const std::vector<std::string> kMirrorTypes = {LevelData::MIRRORS_TYPE_1_HORIZONTAL, LevelData::MIRRORS_TYPE_1_VERTICAL,
                                               LevelData::MIRRORS_TYPE_2};

// Recomputes the modifiers on each call, which keeps single-cell checks to one line. Sizes come
// before the axis and the cell's row and column after it, so swapped integers would compile
// unnoticed.
TileCreationInfo Info(const std::string& type, int rows, int columns, const std::string& axis, int row, int column) {
    FieldSpec f{type, rows, columns, axis};
    return GetTileCreationInfo(f, GetPositionsAndDirectionModifiers(f), row, column);
}

// Signed area by the shoelace sum: positive for counter-clockwise corners, negative for clockwise
// ones. The unit square (0,0), (1,0), (1,1), (0,1) gives terms 0, 1, 1, 0, so 2 / 2 = 1. The
// modulo joins the last corner to the first; an empty outline never enters the loop and yields 0.
float Area(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        Vec2 u = p[i], v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a / 2;
}

// Bounding box that starts inside out, so the first point added sets all four sides. With no
// points it stays inverted, x0 above x1, and its width means nothing.
struct Box {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    void add(Vec2 p) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
};

} // namespace

// ---- positions --------------------------------------------------------------------------

TEST(FieldGeometry, TilePositionsPerAxis) {
    struct Case {
        std::string type;
        int rows, columns;
        std::string axis;
        int row, column;
        float x, y;
    };
    // Along the mirror a field is centred: four square columns start at -(4 - 1) / 2 = -1.5. Away
    // from it the first square tile sits at 0.58 and each further one adds 1, so row 3 is at 3.58.
    // For 6x3 beside two mirrors the offsets grow to 0.58 + 0.06 * (3 - 2) = 0.64 across and 0.58
    // + 0.022 * (6 - 4) = 0.624 up. The axis then only decides the signs.
    const std::vector<Case> cases = {
        {"square", 4, 4, AXIS_BOTTOM, 0, 0, -1.5f, 0.58f},
        {"square", 4, 4, AXIS_BOTTOM, 3, 3, 1.5f, 3.58f},
        {"square", 4, 4, AXIS_TOP, 0, 0, -1.5f, -0.58f},
        {"square", 4, 4, AXIS_TOP, 3, 3, 1.5f, -3.58f},
        {"square", 8, 2, AXIS_RIGHT, 0, 0, -0.58f, -3.5f},
        {"square", 8, 2, AXIS_RIGHT, 0, 1, -1.58f, -3.5f},
        {"square", 8, 2, AXIS_LEFT, 0, 0, 0.58f, -3.5f},
        {"square", 8, 2, AXIS_LEFT, 0, 1, 1.58f, -3.5f},
        {"square", 6, 3, AXIS_TOP_RIGHT, 0, 0, -0.64f, -0.624f},
        {"square", 6, 3, AXIS_BOTTOM_LEFT, 0, 0, 0.64f, 0.624f},
        {"square", 6, 3, AXIS_BOTTOM_RIGHT, 1, 2, -2.64f, 1.624f},
        {"square", 6, 3, AXIS_TOP_LEFT, 1, 2, 2.64f, -1.624f},
        // Triangles: half-tile steps; beside a vertical mirror a quarter tile toward it.
        {"triangle", 4, 9, AXIS_BOTTOM, 0, 0, -2.0f, 0.58f * 0.867f * 0.95f},
        {"triangle", 4, 9, AXIS_BOTTOM, 1, 8, 2.0f, 0.867f * 0.95f * 1.58f},
        {"triangle", 7, 4, AXIS_LEFT, 0, 0, 0.1f, -3 * 0.867f * 0.95f},
        {"triangle", 7, 4, AXIS_RIGHT, 0, 3, -1.6f, -3 * 0.867f * 0.95f},
        {"triangle", 4, 5, AXIS_TOP_RIGHT, 0, 0, -(0.58f + 0.06f * 3) * 0.5f + 0.25f, -0.58f * 0.867f * 0.95f},
        // Hexagons: even rows centred, odd rows half a tile over.
        {"hexagon", 4, 4, AXIS_BOTTOM, 0, 0, -1.0f, 0.07f},
        {"hexagon", 4, 4, AXIS_BOTTOM, 1, 0, -1.5f, 0.07f + 1.154f * 0.76f},
        {"hexagon", 4, 4, AXIS_TOP, 1, 3, 1.5f, -(0.07f + 1.154f * 0.76f)},
        {"hexagon", 10, 3, AXIS_LEFT, 1, 0, 0.09f, -4.5f * 1.154f * 0.76f + 1.154f * 0.76f},
        {"hexagon", 10, 3, AXIS_RIGHT, 1, 0, -0.09f, -3.5f * 1.154f * 0.76f},
        {"hexagon", 7, 4, AXIS_TOP_RIGHT, 1, 0, -0.65f + 0.5f, -(1.154f * 0.76f + 0.136f)},
    };
    for (const Case& c : cases) {
        // Names the failing case, since the expectations below are the same two lines for the
        // whole table.
        SCOPED_TRACE(c.type + " " + std::to_string(c.rows) + "x" + std::to_string(c.columns) + " " + c.axis + " (" +
                     std::to_string(c.row) + "," + std::to_string(c.column) + ")");
        TileCreationInfo info = Info(c.type, c.rows, c.columns, c.axis, c.row, c.column);
        EXPECT_NEAR(info.finalXPos, c.x, EPS);
        EXPECT_NEAR(info.finalYPos, c.y, EPS);
    }
}

TEST(FieldGeometry, DirectionsAndMirrorTypePerAxis) {
    struct Case {
        std::string axis;
        std::string mirrorType;
        int rowDir, colDir;
    };
    // Right-side axes place their field at negative x and top axes at negative y. Row 0 and column
    // 0 stay next to the mirror, so the index has to run outwards with a step of -1 there.
    const std::vector<Case> cases = {
        {AXIS_BOTTOM, "1horizontal", 1, 1},  {AXIS_TOP, "1horizontal", -1, 1},    {AXIS_RIGHT, "1vertical", 1, -1},
        {AXIS_LEFT, "1vertical", 1, 1},      {AXIS_BOTTOM_RIGHT, "2", 1, -1},     {AXIS_BOTTOM_LEFT, "2", 1, 1},
        {AXIS_TOP_RIGHT, "2", -1, -1},       {AXIS_TOP_LEFT, "2", -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.axis);
        EXPECT_EQ(MirrorTypeForAxis(c.axis), c.mirrorType);
        // The directions must depend on the axis alone, so each shape is tried with the same size.
        for (const std::string& type : kLevelShapes) {
            PositionsAndDirectionModifiers m = GetPositionsAndDirectionModifiers({type, 8, 6, c.axis});
            EXPECT_EQ(m.rowDirectionModifier, c.rowDir);
            EXPECT_EQ(m.columnDirectionModifier, c.colDir);
        }
    }
    // An axis name that matches no known side is treated as belonging to the two-mirror type.
    EXPECT_EQ(MirrorTypeForAxis("diagonal"), "2");
}

TEST(FieldGeometry, BaseOffsetsGrowSlowlyWithTheBoard) {
    // Away from the mirror the gap widens by 0.06 per column over 2 and 0.022 per row over 4.
    EXPECT_NEAR(GetBaseXPos({"square", 8, 2, AXIS_LEFT}, 1), 0.58f, EPS);
    // Five columns are three more than two: 0.58 + 3 * 0.06 = 0.76.
    EXPECT_NEAR(GetBaseXPos({"square", 8, 5, AXIS_LEFT}, 1), 0.76f, EPS);
    // The second argument scales the whole offset for triangles, whose columns are half a tile
    // apart: (0.58 + 0.18) * 0.5 = 0.38.
    EXPECT_NEAR(GetBaseXPos({"triangle", 8, 5, AXIS_LEFT}, 0.5f), 0.38f, EPS);
    // Hexagons start from 0.53 instead of 0.58, so five columns give 0.53 + 0.18 = 0.71.
    EXPECT_NEAR(GetBaseXPos({"hexagon", 8, 5, AXIS_LEFT}, 1), 0.71f, EPS);
    EXPECT_NEAR(GetBaseXPos({"hexagon", 8, 2, AXIS_BOTTOM_LEFT}, 1), 0.53f, EPS);
    // Along the mirror there is no gap to widen: the row of five is centred and starts at -(5 - 1)
    // / 2 = -2.
    EXPECT_NEAR(GetBaseXPos({"square", 8, 5, AXIS_BOTTOM}, 1), -2.0f, EPS);
    EXPECT_NEAR(GetBaseYPos({"square", 4, 5, AXIS_BOTTOM}, 1), 0.58f, EPS);
    // Nine rows are five more than four: 0.58 + 5 * 0.022 = 0.69.
    EXPECT_NEAR(GetBaseYPos({"square", 9, 5, AXIS_BOTTOM}, 1), 0.69f, EPS);
    // For hexagons the vertical start is 0.07, because row 0 is cut along its middle and its
    // centre line lies near the mirror: 0.07 + 0.11 = 0.18.
    EXPECT_NEAR(GetBaseYPos({"hexagon", 9, 5, AXIS_TOP_LEFT}, 0.877f), 0.18f, EPS);
    EXPECT_NEAR(GetBaseYPos({"square", 9, 5, AXIS_LEFT}, 1), -4.0f, EPS);
    // Cut shapes are not field shapes, so asking for their base offset gives 0.
    EXPECT_EQ(GetBaseXPos({"triangleHalf", 8, 5, AXIS_LEFT}, 1), 0);
}

// ---- cut shapes, flips and sizes ------------------------------------------------------------

TEST(FieldGeometry, TriangleHalvesAndFlips) {
    // Both ends of a triangle row are halves so that the field gets straight sides. The unflipped
    // half has its vertical side on the left, which suits column 0; column 8 closes the right side
    // and has to be flipped.
    for (int column : {0, 8}) {
        TileCreationInfo info = Info("triangle", 4, 9, AXIS_BOTTOM, 0, column);
        EXPECT_EQ(info.finalTileType, "triangleHalf");
        EXPECT_FLOAT_EQ(info.width, 0.5f);
        EXPECT_EQ(info.flipHorizontally, column == 8);
    }
    EXPECT_EQ(Info("triangle", 4, 9, AXIS_BOTTOM, 0, 4).finalTileType, "triangle");
    EXPECT_FLOAT_EQ(Info("triangle", 4, 9, AXIS_BOTTOM, 0, 4).height, 0.867f);
    // Point direction alternates like a chessboard: above the mirror a cell is flipped when row +
    // column is even, so (0,0) is and (0,1) and (1,0) are not. Below the mirror the rule is
    // inverted, which keeps the two fields mirror images.
    EXPECT_TRUE(Info("triangle", 4, 9, AXIS_BOTTOM, 0, 0).flipVertically);
    EXPECT_FALSE(Info("triangle", 4, 9, AXIS_BOTTOM, 0, 1).flipVertically);
    EXPECT_FALSE(Info("triangle", 4, 9, AXIS_TOP, 0, 0).flipVertically);
    EXPECT_TRUE(Info("triangle", 4, 9, AXIS_TOP, 0, 1).flipVertically);
    EXPECT_FALSE(Info("triangle", 4, 9, AXIS_BOTTOM, 1, 0).flipVertically);
    // Right-side axes flip the half at column 0 instead.
    EXPECT_TRUE(Info("triangle", 7, 4, AXIS_RIGHT, 0, 0).flipHorizontally);
    // Columns run leftwards on a right-side axis, so column 3 is the far left edge, where the half
    // already faces the correct way.
    EXPECT_FALSE(Info("triangle", 7, 4, AXIS_RIGHT, 0, 3).flipHorizontally);
    EXPECT_FALSE(Info("triangle", 7, 4, AXIS_LEFT, 0, 0).flipHorizontally);
    EXPECT_TRUE(Info("triangle", 7, 4, AXIS_LEFT, 0, 3).flipHorizontally);
    // A one-column field has a single half, flipped for right-side axes only.
    EXPECT_TRUE(Info("triangle", 7, 1, AXIS_TOP_RIGHT, 0, 0).flipHorizontally);
    EXPECT_FALSE(Info("triangle", 7, 1, AXIS_TOP_LEFT, 0, 0).flipHorizontally);
}

TEST(FieldGeometry, HexagonFieldOfFourByFourBesideAHorizontalMirror) {
    // Expected tiles of one row in column order. The vertical flip is a single value because it is
    // shared by the whole row.
    struct Expected {
        std::vector<std::string> types;
        std::vector<bool> flipH;
        bool flipV;
    };
    const std::string H5 = "hexagonHalf5", H4 = "hexagonHalf4", Q = "hexagonQuarter", F = "hexagon";
    // Even rows hold one tile fewer than the column count and odd rows the full count, with cut
    // tiles at both ends. Row 0 is cut flat towards the mirror; row 3 closes the far side, so its
    // ends are cut both ways and become quarters.
    const std::vector<Expected> rows = {
        {{H5, H5, H5}, {false, false, false}, false},
        {{H4, F, F, H4}, {false, false, false, true}, false},
        {{F, F, F}, {false, false, false}, false},
        {{Q, H5, H5, Q}, {false, false, false, true}, true},
    };
    FieldSpec field{"hexagon", 4, 4, AXIS_BOTTOM};
    PositionsAndDirectionModifiers m = GetPositionsAndDirectionModifiers(field);
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE("row " + std::to_string(r));
        std::vector<TileCreationInfo> created;
        for (int c = 0; c < 4; ++c) {
            TileCreationInfo info = GetTileCreationInfo(field, m, r, c);
            // Cells without a tile are dropped here, so the index into created counts tiles and
            // not columns. The two agree because the missing cell of an even row is its last one.
            if (info.createTile) created.push_back(info);
        }
        // Must abort on a mismatch, since the loop below indexes the expected lists by the created
        // count.
        ASSERT_EQ(created.size(), rows[r].types.size());
        for (size_t c = 0; c < created.size(); ++c) {
            EXPECT_EQ(created[c].finalTileType, rows[r].types[c]) << "column " << c;
            EXPECT_EQ(created[c].flipHorizontally, rows[r].flipH[c]) << "column " << c;
            EXPECT_EQ(created[c].flipVertically, rows[r].flipV) << "column " << c;
        }
    }
    // Half the full height of 1.154. The quarters in row 3 are halved in both directions.
    EXPECT_NEAR(GetTileCreationInfo(field, m, 0, 0).height, 0.577f, EPS);
    EXPECT_NEAR(GetTileCreationInfo(field, m, 1, 0).width, 0.5f, EPS);
    EXPECT_NEAR(GetTileCreationInfo(field, m, 3, 0).width, 0.5f, EPS);
    EXPECT_NEAR(GetTileCreationInfo(field, m, 3, 0).height, 0.577f, EPS);
}

TEST(FieldGeometry, HexagonCutsPerSide) {
    // Beside a vertical mirror: row 0 is the upper half, the last (odd) row the lower
    // half, odd rows start with a half hexagon cut by the mirror line.
    EXPECT_EQ(Info("hexagon", 10, 3, AXIS_LEFT, 0, 0).finalTileType, "hexagonHalf5");
    EXPECT_FALSE(Info("hexagon", 10, 3, AXIS_LEFT, 0, 0).flipVertically);
    EXPECT_EQ(Info("hexagon", 10, 3, AXIS_LEFT, 9, 1).finalTileType, "hexagonHalf5");
    EXPECT_TRUE(Info("hexagon", 10, 3, AXIS_LEFT, 9, 1).flipVertically);
    EXPECT_EQ(Info("hexagon", 10, 3, AXIS_LEFT, 9, 0).finalTileType, "hexagonQuarter");
    // An unflipped quarter has its vertical cut on the left. The left axis puts the field to the
    // right of the mirror, so column 0 fits as it is and the outer column 2 is flipped; on the
    // right axis the two swap.
    EXPECT_FALSE(Info("hexagon", 10, 3, AXIS_LEFT, 9, 0).flipHorizontally);
    EXPECT_TRUE(Info("hexagon", 10, 3, AXIS_LEFT, 9, 2).flipHorizontally);
    EXPECT_TRUE(Info("hexagon", 10, 3, AXIS_RIGHT, 9, 0).flipHorizontally);
    EXPECT_FALSE(Info("hexagon", 10, 3, AXIS_RIGHT, 9, 2).flipHorizontally);
    EXPECT_TRUE(Info("hexagon", 10, 3, AXIS_RIGHT, 3, 0).flipHorizontally);
    EXPECT_EQ(Info("hexagon", 10, 3, AXIS_RIGHT, 3, 0).finalTileType, "hexagonHalf4");
    // An odd row count ends on an even, shorter row of plain halves.
    EXPECT_EQ(Info("hexagon", 11, 3, AXIS_LEFT, 10, 0).finalTileType, "hexagonHalf5");
    // An even row of a three-column field has two tiles, so column 2 exists as an index but
    // creates nothing.
    EXPECT_FALSE(Info("hexagon", 11, 3, AXIS_LEFT, 10, 2).createTile);
    // Four quadrants: row 0 flips only below the horizontal mirror.
    EXPECT_TRUE(Info("hexagon", 7, 4, AXIS_TOP_RIGHT, 0, 1).flipVertically);
    EXPECT_FALSE(Info("hexagon", 7, 4, AXIS_BOTTOM_RIGHT, 0, 1).flipVertically);
    // The last odd row is cut on the side away from the mirror, opposite to row 0. It is therefore
    // flipped above the horizontal mirror and left alone below it.
    EXPECT_TRUE(Info("hexagon", 8, 4, AXIS_BOTTOM_RIGHT, 7, 1).flipVertically);
    EXPECT_FALSE(Info("hexagon", 8, 4, AXIS_TOP_LEFT, 7, 1).flipVertically);
}

// With a single row, row 0 is the first and the last row at once. It must follow the first-row
// rule, giving unflipped-type halves and, as an even row, 5 - 1 = 4 tiles.
TEST(FieldGeometry, OneRowHexagonFieldIsAllUpperHalves) {
    FieldSpec field{"hexagon", 1, 5, AXIS_BOTTOM};
    std::vector<CellLayout> cells = LayoutField(field);
    ASSERT_EQ(cells.size(), 4u);
    for (const CellLayout& c : cells) EXPECT_EQ(c.info.finalTileType, "hexagonHalf5");
    EXPECT_FALSE(Info("hexagon", 1, 5, AXIS_BOTTOM, 0, 4).createTile);
}

TEST(FieldGeometry, TemplateNames) {
    const std::map<std::string, std::string> names = {
        {"square", "TileSquare"},         {"triangle", "TileTriangle"},         {"triangleHalf", "TileTriangleHalf"},
        {"hexagon", "TileHexagon"},       {"hexagonHalf4", "TileHexagonHalf4"}, {"hexagonHalf5", "TileHexagonHalf5"},
        {"hexagonQuarter", "TileHexagonQuarter"}, {"circle", ""},               {"", ""}};
    for (const auto& [type, name] : names) EXPECT_EQ(GetResourceNameByType(type), name) << type;
}

// ---- whole fields ---------------------------------------------------------------------------

// Every field of every shape and mirror side, at the smallest and a large allowed size,
// covers a rectangle exactly (cut shapes close its edges, nothing overlaps), keeps to its
// own side of the mirrors, and is the mirror image of its neighbour field cell by cell.
TEST(FieldGeometry, FieldsTileARectangleAndMirrorEachOther) {
    for (const std::string& mirrorType : kMirrorTypes)
        for (const std::string& type : kLevelShapes) {
            auto limits = ColorFieldsCreator::GetLevelConstraints(mirrorType, type);
            ASSERT_TRUE(limits.has_value());
            // Adding one to both minimums changes their parity, which matters because the last
            // hexagon row is built differently for odd and even row counts. The result still lies
            // within the limits.
            for (auto [rows, columns] : {std::pair{limits->rowsMin, limits->columnsMin},
                                         std::pair{limits->rowsMax, limits->columnsMax},
                                         std::pair{limits->rowsMin + 1, limits->columnsMin + 1}}) {
                const std::vector<std::string> axes = FieldAxes(mirrorType, false);
                std::vector<std::vector<CellLayout>> fields;
                for (const std::string& axis : axes) {
                    SCOPED_TRACE(type + " " + std::to_string(rows) + "x" + std::to_string(columns) + " " + axis);
                    std::vector<CellLayout> cells = LayoutField({type, rows, columns, axis});
                    Box box;
                    float area = 0;
                    for (const CellLayout& c : cells) {
                        // The sign check also protects the sum below: an outline wound the other
                        // way would subtract its area and could hide an overlap.
                        EXPECT_GT(Area(c.outline), 0) << "counter-clockwise";
                        area += Area(c.outline);
                        for (Vec2 p : c.outline) box.add(p);
                    }
                    // A gap makes the summed area smaller than the bounding box and an overlap
                    // makes it larger. The tolerance is 0.2 percent of the area, so it scales with
                    // the board size.
                    EXPECT_NEAR(area, (box.x1 - box.x0) * (box.y1 - box.y0), 2e-3f * area);
                    // Each field stays clear of the mirrors it lies beside.
                    if (mirrorType != LevelData::MIRRORS_TYPE_1_VERTICAL) {
                        // Distance from the mirror line to the nearer edge of the field. For
                        // squares with four rows it is 0.58 minus half a tile, 0.08.
                        EXPECT_GT(std::min(std::fabs(box.y0), std::fabs(box.y1)), 0.03f);
                    }
                    if (mirrorType != LevelData::MIRRORS_TYPE_1_HORIZONTAL) {
                        EXPECT_GT(std::min(std::fabs(box.x0), std::fabs(box.x1)), 0.03f);
                    }
                    // The distance checks above would also accept a field lying across the mirror,
                    // since they use absolute values. A field may span x = 0 only when the sole
                    // mirror is horizontal, and y = 0 only when it is vertical.
                    EXPECT_FALSE(box.x0 < 0 && box.x1 > 0 && mirrorType != LevelData::MIRRORS_TYPE_1_HORIZONTAL);
                    EXPECT_FALSE(box.y0 < 0 && box.y1 > 0 && mirrorType != LevelData::MIRRORS_TYPE_1_VERTICAL);
                    fields.push_back(std::move(cells));
                }
                // Field 0 against each other field: same cells, mirrored across the mirror(s) between them.
                for (size_t f = 1; f < fields.size(); ++f) {
                    // Aborts on a differing cell count because both lists are read with the same
                    // index below, which also relies on the layout listing cells in the same order
                    // for each axis.
                    ASSERT_EQ(fields[f].size(), fields[0].size());
                    // The index stands for the field's place in the axis list. With two mirrors,
                    // field 1 lies across the vertical one, field 2 across the horizontal one and
                    // field 3 across both, so both its coordinates change sign. With one mirror
                    // only field 1 exists. Reordering the axes would break this mapping.
                    const bool acrossVertical = (f == 1 && mirrorType != LevelData::MIRRORS_TYPE_1_HORIZONTAL) || f == 3;
                    const bool acrossHorizontal = (f == 1 && mirrorType == LevelData::MIRRORS_TYPE_1_HORIZONTAL) || f >= 2;
                    for (size_t i = 0; i < fields[0].size(); ++i) {
                        const CellLayout& a = fields[0][i];
                        const CellLayout& b = fields[f][i];
                        ASSERT_EQ(a.row, b.row);
                        ASSERT_EQ(a.column, b.column);
                        EXPECT_EQ(a.info.finalTileType, b.info.finalTileType);
                        EXPECT_NEAR(b.centre.x, acrossVertical ? -a.centre.x : a.centre.x, EPS);
                        EXPECT_NEAR(b.centre.y, acrossHorizontal ? -a.centre.y : a.centre.y, EPS);
                    }
                }
            }
        }
}

// The level tool designs on the placement in double precision: the same tiles, cut shapes
// and flips as the board's, at the board's positions.
TEST(FieldGeometry, PrecisePlacementIsTheBoardsOwn) {
    const std::vector<std::string> axes = {AXIS_BOTTOM,       AXIS_TOP,         AXIS_LEFT,     AXIS_RIGHT,
                                           AXIS_BOTTOM_RIGHT, AXIS_BOTTOM_LEFT, AXIS_TOP_RIGHT, AXIS_TOP_LEFT};
    for (const std::string& type : kLevelShapes)
        for (const std::string& axis : axes)
            for (auto [rows, columns] : {std::pair{2, 3}, std::pair{5, 4}, std::pair{9, 26}}) {
                SCOPED_TRACE(type + " " + std::to_string(rows) + "x" + std::to_string(columns) + " " + axis);
                const FieldSpec field{type, rows, columns, axis};
                const PositionsAndDirectionModifiers m = GetPositionsAndDirectionModifiers(field);
                const BasicPositionsAndDirectionModifiers<double> d = GetPrecisePositionsAndDirectionModifiers(field);
                for (int r = 0; r < rows; ++r)
                    for (int c = 0; c < columns; ++c) {
                        const TileCreationInfo a = GetTileCreationInfo(field, m, r, c);
                        // The same call as above; passing the double modifiers is what selects the
                        // double result.
                        const BasicTileCreationInfo<double> b = GetTileCreationInfo(field, d, r, c);
                        ASSERT_EQ(a.createTile, b.createTile);
                        EXPECT_EQ(a.finalTileType, b.finalTileType);
                        EXPECT_EQ(a.flipHorizontally, b.flipHorizontally);
                        EXPECT_EQ(a.flipVertically, b.flipVertically);
                        // Positions get a looser tolerance than sizes, as their magnitude, and
                        // with it the float rounding error, grows with the board while a tile
                        // stays about one unit wide.
                        EXPECT_NEAR(a.finalXPos, b.finalXPos, 1e-5);
                        EXPECT_NEAR(a.finalYPos, b.finalYPos, 1e-5);
                        EXPECT_NEAR(a.width, b.width, 1e-6);
                        EXPECT_NEAR(a.height, b.height, 1e-6);
                    }
            }
}

TEST(FieldGeometry, NeighboursShareAnEdge) {
    // Finds the cell by row and column, then counts the others that touch it along an edge.
    // Comparing addresses keeps the cell from counting itself. The requested cell must exist in
    // the layout, because the pointer to it is dereferenced without a check.
    auto neighbourCount = [](const std::vector<CellLayout>& cells, int row, int column) {
        const CellLayout* me = nullptr;
        for (const CellLayout& c : cells)
            if (c.row == row && c.column == column) me = &c;
        int n = 0;
        for (const CellLayout& c : cells)
            if (&c != me && AreNeighbours(*me, c)) ++n;
        return n;
    };
    auto squares = LayoutField({"square", 6, 6, AXIS_BOTTOM});
    EXPECT_EQ(neighbourCount(squares, 2, 2), 4); // diagonal cells only meet at a corner
    EXPECT_EQ(neighbourCount(squares, 0, 0), 2);
    auto triangles = LayoutField({"triangle", 6, 11, AXIS_BOTTOM});
    EXPECT_EQ(neighbourCount(triangles, 2, 5), 3);
    EXPECT_EQ(neighbourCount(triangles, 2, 0), 2); // a half: its row neighbour and one across rows
    auto hexagons = LayoutField({"hexagon", 7, 6, AXIS_BOTTOM});
    EXPECT_EQ(neighbourCount(hexagons, 2, 2), 6);
    // Its cut side has no neighbour, which leaves the next tile in its row and one tile each in
    // the rows before and after.
    EXPECT_EQ(neighbourCount(hexagons, 1, 0), 3); // the half at the field's edge
    // Connected groups: diagonal squares are not joined; triangles across a row edge are.
    auto in = [](std::vector<std::pair<int, int>> set) {
        // The set is captured by value: the returned predicate outlives the parameter, so a
        // reference would dangle.
        return [set](int r, int c) { return std::find(set.begin(), set.end(), std::pair{r, c}) != set.end(); };
    };
    // The two diagonal cells are joined through (0,1). Without it, in the next check, they touch
    // only at a corner.
    EXPECT_TRUE(IsEdgeConnected({"square", 6, 6, AXIS_BOTTOM}, in({{0, 0}, {0, 1}, {1, 1}})));
    EXPECT_FALSE(IsEdgeConnected({"square", 6, 6, AXIS_BOTTOM}, in({{0, 0}, {1, 1}})));
    // An empty selection counts as connected.
    EXPECT_TRUE(IsEdgeConnected({"square", 6, 6, AXIS_BOTTOM}, in({})));
    EXPECT_TRUE(IsEdgeConnected({"triangle", 6, 11, AXIS_BOTTOM}, in({{0, 2}, {1, 2}})));  // flat top under a flat base
    EXPECT_FALSE(IsEdgeConnected({"triangle", 6, 11, AXIS_BOTTOM}, in({{0, 1}, {1, 1}}))); // apex to apex
    // Even rows sit half a tile over, so tile 2 of row 2 touches tiles 2 and 3 of row 1.
    EXPECT_TRUE(IsEdgeConnected({"hexagon", 7, 6, AXIS_LEFT}, in({{2, 2}, {1, 2}, {1, 3}})));
    // With six columns, index 7 is row 1, column 1, the diagonal neighbour: a common corner has
    // length 0.
    EXPECT_EQ(SharedEdgeLength(squares[0].outline, squares[7].outline), 0);
    EXPECT_NEAR(SharedEdgeLength(squares[0].outline, squares[1].outline), 1.0f, EPS);
}

TEST(FieldGeometry, CutShapesKeepTheirCutOnTheAnchorLines) {
    // Unflipped: Half5 is the upper half, Half4 the right half, the quarter the upper-right
    // quarter, the triangle half has its vertical side on the left, all around the full
    // shape's centre.
    auto box = [](const std::string& type) {
        Box b;
        for (Vec2 p : ShapeOutline(type)) b.add(p);
        return b;
    };
    // The cut runs through the origin, so a cut tile placed at the full shape's centre lines up
    // with its neighbours without any extra shift.
    EXPECT_NEAR(box("hexagonHalf5").y0, 0, EPS);
    EXPECT_NEAR(box("hexagonHalf5").x0, -0.5f, EPS);
    EXPECT_NEAR(box("hexagonHalf4").x0, 0, EPS);
    EXPECT_NEAR(box("hexagonHalf4").y0, -HEXAGON_HEIGHT / 2, EPS);
    EXPECT_NEAR(box("hexagonQuarter").x0, 0, EPS);
    EXPECT_NEAR(box("hexagonQuarter").y0, 0, EPS);
    EXPECT_NEAR(box("triangleHalf").x0, 0, EPS);
    EXPECT_NEAR(box("triangleHalf").x1, 0.5f, EPS);
    // An unknown shape has no corners, which callers see as an empty outline.
    EXPECT_TRUE(ShapeOutline("circle").empty());
    for (const char* type : {"square", "triangle", "triangleHalf", "hexagon", "hexagonHalf4", "hexagonHalf5",
                             "hexagonQuarter"}) {
        EXPECT_GT(ShapeInnerRadius(type), 0.15f) << type;
    }
    // Half the side length, the distance from the centre of a unit square to its edges.
    EXPECT_NEAR(ShapeInnerRadius("square"), 0.5f, 1e-3f);
}

// ---- field sets -------------------------------------------------------------------------------

TEST(FieldGeometry, FieldAxesAndTouchesPerMirrorType) {
    // The order matters as well as the content, since fields are addressed by their index in this
    // list, for example when deciding which one accepts touches.
    EXPECT_EQ(FieldAxes("1horizontal", false), (std::vector<std::string>{"bottom", "top"}));
    EXPECT_EQ(FieldAxes("1vertical", false), (std::vector<std::string>{"right", "left"}));
    // For a single vertical mirror the flag puts the left field first instead of the right one.
    EXPECT_EQ(FieldAxes("1vertical", true), (std::vector<std::string>{"left", "right"}));
    EXPECT_EQ(FieldAxes("2", true), (std::vector<std::string>{"bottomRight", "bottomLeft", "topRight", "topLeft"}));
    EXPECT_TRUE(FieldAxes("3", false).empty());

    struct Case {
        std::string mirrorType;
        bool all, editor;
        std::vector<bool> touches;
    };
    // Each row lists the expected answer per field index, so the list's length also sets how many
    // fields are asked about. Without the all flag, two mirrors leave out just the last field and
    // one mirror leaves only the first.
    const std::vector<Case> cases = {
        {"2", false, true, {true, false, false, false}},   // editor: field 0 alone
        {"2", false, false, {true, true, true, false}},    // Basic
        {"2", true, false, {true, true, true, true}},      // Jungle
        {"1horizontal", false, false, {true, false}},
        {"1horizontal", true, false, {true, true}},
        {"1vertical", false, true, {true, false}},
    };
    for (const Case& c : cases)
        for (size_t i = 0; i < c.touches.size(); ++i)
            EXPECT_EQ(FieldAcceptsTouches(c.mirrorType, static_cast<int>(i), c.all, c.editor), c.touches[i])
                << c.mirrorType << " all=" << c.all << " editor=" << c.editor << " field " << i;
}

// The step shrinks linearly with the tile count, 0.05 - 0.045 * rows * columns / 200, and stops at
// 0.005. A 4x4 board gives 0.05 - 0.0036 = 0.0464 and 10x20 lands exactly on the floor. For 30x8
// the formula would give -0.004, so the floor applies.
TEST(FieldGeometry, SpawnDelayStep) {
    EXPECT_NEAR(GetTileSpawnDelayTimeAddon(4, 4), 0.0464f, 1e-6f);
    EXPECT_NEAR(GetTileSpawnDelayTimeAddon(10, 10), 0.0275f, 1e-6f);
    EXPECT_FLOAT_EQ(GetTileSpawnDelayTimeAddon(10, 20), 0.005f);
    EXPECT_FLOAT_EQ(GetTileSpawnDelayTimeAddon(30, 8), 0.005f);
    EXPECT_FLOAT_EQ(GetTileSpawnDelayTimeAddon(1, 1), 0.05f - 0.045f / 200);
}

TEST(FieldGeometry, AllowedBoardSizes) {
    using LC = ColorFieldsCreator::LevelConstraints;
    struct Case {
        std::string mirrorType, tileType;
        LC limits;
    };
    // Each entry reads minimum and maximum rows, then minimum and maximum columns. Beside a
    // vertical mirror, square fields thus have 8 to 30 rows but only 2 to 8 columns, as the width
    // is shared by two fields.
    const std::vector<Case> cases = {
        {"1horizontal", "square", LC(4, 12, 4, 12)},  {"1horizontal", "triangle", LC(4, 9, 9, 19)},
        {"1horizontal", "hexagon", LC(4, 14, 4, 14)}, {"1vertical", "square", LC(8, 30, 2, 8)},
        {"1vertical", "triangle", LC(7, 21, 4, 11)},  {"1vertical", "hexagon", LC(10, 27, 3, 7)},
        {"2", "square", LC(6, 18, 3, 10)},            {"2", "triangle", LC(4, 12, 5, 12)},
        {"2", "hexagon", LC(7, 16, 4, 8)},
    };
    for (const Case& c : cases) {
        auto got = ColorFieldsCreator::GetLevelConstraints(c.mirrorType, c.tileType);
        // Stops the test before the optional is dereferenced below.
        ASSERT_TRUE(got.has_value()) << c.mirrorType << " " << c.tileType;
        EXPECT_EQ(*got, c.limits) << c.mirrorType << " " << c.tileType;
    }
    // A cut shape or an unknown mirror type yields no value at all rather than some default range,
    // so callers have to test the result first.
    EXPECT_FALSE(ColorFieldsCreator::GetLevelConstraints("2", "triangleHalf").has_value());
    EXPECT_FALSE(ColorFieldsCreator::GetLevelConstraints("plus", "square").has_value());
}
