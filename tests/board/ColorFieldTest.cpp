/*
 * Builds color fields in a small engine driven by a hand-moved clock and checks their tiles,
 * corners, timing, colors and touch handling. A test makes a field through the fixture or through
 * ColorFieldsCreator, moves time on with frame(), then reads the state of single tiles. Expected
 * positions come from FieldGeometry::LayoutField, the pure layout, so the scene nodes are compared
 * with plain geometry. Fields made through the fixture are removed in TearDown, while a list
 * returned by the creator has to be removed by the test that asked for it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardContext.h"
#include "board/ColorField.h"
#include "board/ColorFieldsCreator.h"
#include "board/FieldGeometry.h"
#include "board/Tile.h"
#include "tests/support/WorldChoice.h"
#include "content/ColorsDB.h"
#include "content/LevelCreator.h"
#include "content/LevelData.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Physics.h"

using namespace platform;

namespace {

// Builds level data from a raw string of the form rows_columns followed by one letter per cell, in
// row order. A cell is b when row plus column divides by 3 and w otherwise, so a square 4 by 4
// level starts 4_4_b_w_w_b for its size and first row.
LevelData Level(const std::string& mirrorType, const std::string& tileType, int rows, int columns) {
    std::string raw = std::to_string(rows) + "_" + std::to_string(columns);
    // The column count is asked for row by row, because hexagon rows differ in length. A fixed
    // count would write letters for cells that a short row does not have.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < LevelCreator::GetMaxColumnsInRow(tileType, r, columns); ++c) raw += (r + c) % 3 ? "_w" : "_b";
    LevelData level;
    level.SetData("", mirrorType, tileType, false, raw);
    return level;
}

// Holds the clock, the holder node and the fields of one test. Both callbacks of the board context
// are answered here, so no real board is needed.
class ColorFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The manual clock goes in before the engine is reset and the first frame runs, so time
        // moves only by what frame() adds and the delay checks give the same result on every run.
        clock = std::make_shared<ManualClock>();
        Clock::install(clock);
        Engine::reset();
        world = LevelCreator::WORLD_CAMPAIGN_REGULAR;
        holder = Node::create("ColorFieldsHolder");
        BoardContext ctx;
        ctx.gemColor = [] { return std::string("red"); };
        // Captures the fixture and not the node, so the callback returns whatever holder points to
        // at the time of the call.
        ctx.colorFieldsHolder = [this] { return holder; };
        BoardContext::install(ctx);
        frame(0);
    }
    void TearDown() override {
        // Fields go first, while the board context and the engine they were built with are still
        // in place. Some tests have already called RemoveMe on a field by then, so a second call
        // has to be harmless.
        for (auto& f : fields) f->RemoveMe();
        fields.clear();
        BoardContext::reset();
        Engine::reset();
    }
    // Time moves before the frame runs, so the frame already sees the new time. frame(0) runs one
    // without any time passing.
    void frame(int ms) {
        clock->advance(ms);
        Engine::instance().frame();
    }
    // The field's ID is its index in the fields list: 0 for the first of a test, 1 for the next.
    // The returned reference stays good when more fields are added, since the list holds pointers
    // and only those move. With the default step of 0 there is no growing delay between tiles.
    ColorField& Field(const std::string& type, int rows, int columns, const std::string& axis, float step = 0) {
        fields.push_back(std::make_unique<ColorField>());
        fields.back()->Init(static_cast<int>(fields.size()) - 1, type, rows, columns, axis, ColorsDB::BLANK_BLUE, true,
                            step);
        return *fields.back();
    }
    // The same corner worked out from the pure layout.
    static Vec2 ExpectedCorner(const std::string& type, int rows, int columns, const std::string& axis,
                               int row, int column, bool lowerLeft, Vec2 origin) {
        for (const auto& cell : FieldGeometry::LayoutField({type, rows, columns, axis})) {
            if (cell.row != row || cell.column != column) continue;
            // The start values lie far outside any layout and the wrong way round, so the first
            // outline point replaces all four.
            float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
            for (Vec2 p : cell.outline) {
                x0 = std::min(x0, p.x);
                y0 = std::min(y0, p.y);
                x1 = std::max(x1, p.x);
                y1 = std::max(y1, p.y);
            }
            return lowerLeft ? Vec2{x0 + origin.x, y0 + origin.y} : Vec2{x1 + origin.x, y1 + origin.y};
        }
        // Reached only when the layout has no such cell, which means the test's own table is
        // wrong. The test is marked as failed and goes on with a zero corner.
        ADD_FAILURE() << "no such cell";
        return {};
    }
    std::shared_ptr<ManualClock> clock;
    WorldChoice world;
    Node* holder = nullptr;
    std::vector<std::unique_ptr<ColorField>> fields;
};

} // namespace

TEST_F(ColorFieldTest, TilesHangUnderTheHolderAtTheirLayoutPositions) {
    // Three different, nonzero offsets, so a mixed-up axis or a forgotten holder position shows in
    // the position checks below.
    holder->setPosition({2, -1, 5});
    ColorField& f = Field("hexagon", 4, 4, ColorField::AXIS_BOTTOM);
    EXPECT_EQ(f.rows(), 4);
    EXPECT_EQ(f.columns(), 4);
    EXPECT_EQ(f.mirrorType(), "1horizontal");
    ASSERT_EQ(f.tiles.size(), 4u);
    // Hexagon rows alternate in length: with 4 columns, even rows have 3 tiles and odd rows 4.
    // Four rows give 3 + 4 + 3 + 4 = 14 children under the holder.
    EXPECT_EQ(f.tiles[0].size(), 3u);
    EXPECT_EQ(f.tiles[1].size(), 4u);
    EXPECT_EQ(holder->childCount(), 14);
    for (const auto& cell : FieldGeometry::LayoutField({"hexagon", 4, 4, "bottom"})) {
        Tile* t = f.GetTileInRowColumn(cell.row, cell.column);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->node()->parent(), holder);
        EXPECT_NEAR(t->node()->position().x, 2 + cell.info.finalXPos, 1e-5f);
        EXPECT_NEAR(t->node()->position().y, -1 + cell.info.finalYPos, 1e-5f);
        EXPECT_NEAR(t->node()->position().z, 5, 1e-5f);
        EXPECT_EQ(t->tileType(), cell.info.finalTileType);
        EXPECT_EQ(t->flipHorizontally(), cell.info.flipHorizontally);
        EXPECT_EQ(t->flipVertically(), cell.info.flipVertically);
        EXPECT_EQ(t->colorFieldID(), 0);
    }
    // Column 3 exists in row 1 but not in the short row 0. A missing cell, a row past the end and
    // a negative row all give null.
    EXPECT_EQ(f.GetTileInRowColumn(0, 3), nullptr);
    EXPECT_EQ(f.GetTileInRowColumn(4, 0), nullptr);
    EXPECT_EQ(f.GetTileInRowColumn(-1, 0), nullptr);
    EXPECT_TRUE(f.areColliderTiles());
}

TEST_F(ColorFieldTest, SpawnDelayGrowsPerCreatedTileOfTheField) {
    ColorField& f = Field("square", 3, 4, ColorField::AXIS_TOP, 0.05f);
    // Tile n in row order is due after n steps. The first is due at 0 and shows without a frame;
    // the last is number 11, so 11 * 0.05 = 0.55 s.
    Tile* first = f.GetTileInRowColumn(0, 0);
    Tile* last = f.GetTileInRowColumn(2, 3);
    EXPECT_TRUE(first->isFillShown());
    EXPECT_FALSE(last->isFillShown());
    for (int i = 0; i < 27; ++i) frame(20); // 0.54 s
    EXPECT_FALSE(last->isFillShown());
    frame(20); // 0.56 s: the twelfth tile is due at 0.55
    EXPECT_TRUE(last->isFillShown());
    // A second field starts counting from 0 again.
    ColorField& g = Field("square", 3, 4, ColorField::AXIS_BOTTOM, 0.05f);
    EXPECT_TRUE(g.GetTileInRowColumn(0, 0)->isFillShown());
    EXPECT_FALSE(g.GetTileInRowColumn(0, 1)->isFillShown());
}

TEST_F(ColorFieldTest, FirstAndLastTiles) {
    // The last tile depends on the length of the last row. With 4 rows that is row 3, a full one,
    // so column 3; with 5 rows it is row 4, a short one, so column 2.
    ColorField& even = Field("hexagon", 4, 4, ColorField::AXIS_BOTTOM);
    EXPECT_EQ(even.GetFirstTile(), even.GetTileInRowColumn(0, 0));
    EXPECT_EQ(even.GetLastTile(), even.GetTileInRowColumn(3, 3));
    ColorField& odd = Field("hexagon", 5, 4, ColorField::AXIS_BOTTOM);
    EXPECT_EQ(odd.GetLastTile(), odd.GetTileInRowColumn(4, 2));
    ColorField& sq = Field("square", 2, 2, ColorField::AXIS_LEFT);
    EXPECT_EQ(sq.GetLastTile(), sq.GetTileInRowColumn(1, 1));
}

// For a single mirror the corner comes from the frame of one edge tile and moves with the holder.
// For the diagonal axes the expected corner is plain (0, 0), even though the holder is moved here.
TEST_F(ColorFieldTest, CornerPositionPerAxis) {
    holder->setPosition({0.5f, 0.25f, 0});
    const Vec2 o{0.5f, 0.25f};
    struct Case {
        std::string type;
        int rows, columns;
        std::string axis;
        int row, column; // the tile whose frame gives the corner, or -1 for the origin
        // True takes the smallest x and y of the tile's outline, false the largest. Not used when
        // row is -1.
        bool lowerLeft;
    };
    const std::vector<Case> cases = {
        {"square", 4, 5, "top", 3, 0, true},
        {"square", 4, 5, "bottom", 3, 4, false},
        {"triangle", 7, 4, "right", 0, 3, true},
        {"triangle", 7, 4, "left", 6, 3, false},
        {"hexagon", 7, 4, "topRight", 6, 2, true},  // short last row: column − 2
        {"hexagon", 8, 4, "bottomLeft", 7, 3, false},
        {"hexagon", 11, 3, "right", 0, 1, true},    // row 0 is short
        {"square", 6, 3, "bottomRight", -1, -1, true},
        {"square", 6, 3, "topLeft", -1, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type + " " + c.axis);
        ColorField& f = Field(c.type, c.rows, c.columns, c.axis);
        Vec3 got = f.GetCornerPosition();
        Vec2 want = c.row < 0 ? Vec2{0, 0}
                              : ExpectedCorner(c.type, c.rows, c.columns, c.axis, c.row, c.column, c.lowerLeft, o);
        EXPECT_NEAR(got.x, want.x, 1e-4f);
        EXPECT_NEAR(got.y, want.y, 1e-4f);
    }
}

TEST_F(ColorFieldTest, ColorTileAnimatesOutsideRunwayAndLogsBadIndices) {
    ColorField& f = Field("square", 4, 4, ColorField::AXIS_BOTTOM);
    f.ColorTile(1, 2, ColorsDB::FILL_BLUE, true, false, true);
    Tile* t = f.GetTileInRowColumn(1, 2);
    // Right after the call the tile has the new color at alpha 0 and its fill animation is
    // running, so the color is set at once but not yet visible.
    EXPECT_EQ(t->color(), ColorsDB::FILL_BLUE.withAlpha(0));
    EXPECT_TRUE(t->fillAnimationActive());
    EXPECT_TRUE(t->sr_gem->node()->activeSelf());
    // The red sprite follows from the gemColor callback in SetUp, which answers "red".
    EXPECT_EQ(t->sr_gem->sprite, t->gem_red);

    LogCapture log;
    // The field has rows and columns 0 to 3. The first call has a bad row, the second a good row
    // and a bad column, so each reaches its own message; both must return without touching a tile.
    f.ColorTile(5, 1, ColorsDB::FILL_BLUE, true, false, false);
    f.ColorTile(1, 7, ColorsDB::FILL_BLUE, true, false, false);
    EXPECT_TRUE(log.contains(LogLevel::Error, "Row 5does not exist"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "Column 7does not exist"));

    world = LevelCreator::WORLD_CAMPAIGN_RUNWAY;
    ColorField& r = Field("square", 8, 4, ColorField::AXIS_LEFT);
    // Checked before coloring as well, so the check after it shows that ColorTile itself started
    // no animation in the runway world.
    EXPECT_FALSE(r.GetTileInRowColumn(0, 0)->fillAnimationActive());
    r.ColorTile(0, 0, ColorsDB::FILL_BLUE, true, false, false);
    EXPECT_FALSE(r.GetTileInRowColumn(0, 0)->fillAnimationActive());
}

TEST_F(ColorFieldTest, VictoryRippleSpinsFilledTilesInOrder) {
    ColorField& f = Field("square", 2, 3, ColorField::AXIS_BOTTOM);
    // Fill cells 0, 2 and 4 in row-major order: delays 0, 0.04 and 0.08 s.
    f.ColorTile(0, 0, ColorsDB::FILL_BLUE, false, false, false);
    f.ColorTile(0, 2, ColorsDB::FILL_BLUE, false, false, false);
    f.ColorTile(1, 1, ColorsDB::FILL_BLUE, false, false, false);
    // The delay follows the cell's place in the field, 0.02 s per cell, and not its place among
    // the filled ones. Otherwise cell 2 would be due at 0.02 s and already spin at the 30 ms
    // check.
    f.ActivateVictoryAnimation();
    EXPECT_TRUE(f.GetTileInRowColumn(0, 0)->isRotating());
    EXPECT_FALSE(f.GetTileInRowColumn(0, 2)->isRotating());
    frame(30);
    EXPECT_FALSE(f.GetTileInRowColumn(0, 2)->isRotating());
    // Now at 41 ms, just past the 40 ms of cell 2; the next frame brings 81 ms, just past the 80
    // ms of cell 4.
    frame(11);
    EXPECT_TRUE(f.GetTileInRowColumn(0, 2)->isRotating());
    EXPECT_FALSE(f.GetTileInRowColumn(1, 1)->isRotating());
    frame(40);
    EXPECT_TRUE(f.GetTileInRowColumn(1, 1)->isRotating());
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            if ((r * 3 + c) % 2 == 1) {
                // Cells 1, 3 and 5 were never filled, so they stay still although the ripple has
                // passed cells 1 and 3.
                EXPECT_FALSE(f.GetTileInRowColumn(r, c)->isRotating()) << r << "," << c;
            }
}

TEST_F(ColorFieldTest, RemoveMeDestroysEveryTile) {
    ColorField& f = Field("triangle", 4, 9, ColorField::AXIS_TOP);
    EXPECT_EQ(holder->childCount(), 36);
    f.RemoveMe();
    // No frame runs between RemoveMe and this check, so the tiles must leave the holder at once.
    // Afterwards the lookups give null and the corner falls back to zero.
    EXPECT_EQ(holder->childCount(), 0);
    EXPECT_EQ(f.GetTileInRowColumn(0, 0), nullptr);
    EXPECT_EQ(f.GetFirstTile(), nullptr);
    EXPECT_EQ(f.GetCornerPosition(), Vec3(0, 0, 0));
    EXPECT_FALSE(f.areColliderTiles());
    frame(20);
}

// ---- the field sets of a level --------------------------------------------------------------

TEST_F(ColorFieldTest, FieldSetsPerMirrorTypeAndWorld) {
    struct Case {
        std::string world;
        // Passed on as the last argument of GetLevelColorFields. In the one case that sets it, all
        // four fields can be touched.
        bool all;
        std::string mirrorType, tileType;
        int rows, columns;
        std::vector<std::string> axes;
        // One entry per axis, in the same order. The loop below reads both lists with one index,
        // so they must be equally long.
        std::vector<bool> interactable;
    };
    // The order of the axes matters, as it sets the field IDs. The runway world starts with left
    // where the regular one starts with right, and with two mirrors the regular world opens three
    // fields but the editor only the first.
    const std::vector<Case> cases = {
        {"campaignRegular", false, "1horizontal", "square", 4, 4, {"bottom", "top"}, {true, false}},
        {"campaignRegular", false, "1vertical", "hexagon", 10, 3, {"right", "left"}, {true, false}},
        {"campaignRunway", false, "1vertical", "square", 8, 4, {"left", "right"}, {true, false}},
        {"editor", false, "2", "square", 6, 3, {"bottomRight", "bottomLeft", "topRight", "topLeft"},
         {true, false, false, false}},
        {"campaignRegular", false, "2", "triangle", 4, 5, {"bottomRight", "bottomLeft", "topRight", "topLeft"},
         {true, true, true, false}},
        {"campaignMixed", true, "2", "hexagon", 7, 4, {"bottomRight", "bottomLeft", "topRight", "topLeft"},
         {true, true, true, true}},
    };
    ColorFieldsCreator creator;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.world + " " + c.mirrorType + " " + c.tileType);
        world = c.world;
        auto list = creator.GetLevelColorFields(Level(c.mirrorType, c.tileType, c.rows, c.columns), ColorsDB::BLANK_PINK,
                                                c.all);
        ASSERT_TRUE(list.has_value());
        ASSERT_EQ(list->size(), c.axes.size());
        for (size_t i = 0; i < c.axes.size(); ++i) {
            ColorField& f = *(*list)[i];
            EXPECT_EQ(f.fieldID(), static_cast<int>(i));
            EXPECT_EQ(f.mirrorAxis(), c.axes[i]);
            EXPECT_EQ(f.mirrorType(), c.mirrorType);
            EXPECT_EQ(f.rows(), c.rows);
            EXPECT_EQ(f.columns(), c.columns);
            EXPECT_EQ(f.tileType, c.tileType);
            Tile* t = f.GetFirstTile();
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->interactable(), c.interactable[i]) << "field " << i;
            EXPECT_EQ(t->colorFieldID(), static_cast<int>(i));
            EXPECT_EQ(t->color(), ColorsDB::BLANK_PINK.withAlpha(0));
        }
        // These fields are not in the fixture's list, so TearDown would not remove them, and their
        // tiles would stay under the holder for the next case.
        for (auto& f : *list) f->RemoveMe();
    }
    // An unknown mirror type gives no list at all, not an empty one.
    EXPECT_FALSE(creator.GetLevelColorFields(Level("3", "square", 4, 4), ColorsDB::BLANK_PINK, false).has_value());
}

TEST_F(ColorFieldTest, SpawnStepIsSharedByTheFieldsOfALevel) {
    // With a step of 46.4 ms, tile (0, 1) is still hidden at 40 ms and shown at 50 ms, which the
    // two frames below check in both fields.
    EXPECT_NEAR(ColorFieldsCreator::GetTileSpawnDelayTimeAddon(Level("1horizontal", "square", 4, 4)), 0.0464f, 1e-6f);
    ColorFieldsCreator creator;
    auto list = creator.GetOneMirrorUpDownColorFields(Level("1horizontal", "square", 4, 4), ColorsDB::BLANK_BLUE, false);
    ASSERT_EQ(list.size(), 2u);
    // Tile (0, 1) of both fields shows after one step; both fields fill in together.
    frame(40);
    for (auto& f : list) EXPECT_FALSE(f->GetTileInRowColumn(0, 1)->isFillShown());
    frame(10);
    for (auto& f : list) EXPECT_TRUE(f->GetTileInRowColumn(0, 1)->isFillShown());
    for (auto& f : list) f->RemoveMe();
}

TEST_F(ColorFieldTest, LevelLookupGoesThroughTheCatalogue) {
    // Without a catalogue the lookup fails cleanly.
    ColorFieldsCreator creator;
    LogCapture log;
    // With a catalogue present level 1 could be found, so the checks apply only when there is
    // none.
    if (!LevelCreator::instance()) {
        EXPECT_FALSE(creator.GetLevelColorFields(1, ColorsDB::BLANK_BLUE, false).has_value());
        EXPECT_TRUE(log.contains(LogLevel::Error, "level catalogue missing"));
    }
}

// ---- touches ------------------------------------------------------------------------------

namespace {
// Writes down the row and column of each tile the probe enters, in order and with repeats, so a
// tile reported twice makes the list differ from the expected path. Colliders without a node or a
// tile are passed over.
struct ProbeLog : Component {
    std::vector<std::pair<int, int>> entered;
    void onTriggerEnter(Collider2D& other) override {
        if (const Tile* t = other.node() ? other.node()->getComponent<Tile>() : nullptr)
            entered.emplace_back(t->row(), t->column());
    }
};
} // namespace

// A drag from one tile centre to another reports every tile on the way once, in order,
// for every shape (flipped halves included) and whether the field lies above or below.
TEST_F(ColorFieldTest, PointerProbeEntersTheTilesItCrosses) {
    struct Case {
        std::string type;
        int rows, columns;
        std::string axis;
        std::vector<std::pair<int, int>> path;
    };
    const std::vector<Case> cases = {
        {"square", 4, 4, "bottom", {{0, 0}, {0, 1}, {0, 2}, {0, 3}}},
        {"square", 4, 4, "top", {{0, 0}, {1, 0}, {2, 0}}},
        {"triangle", 4, 9, "bottom", {{0, 0}, {0, 1}, {0, 2}, {0, 3}}},
        {"triangle", 7, 4, "right", {{2, 3}, {2, 2}, {2, 1}, {2, 0}}},
        {"hexagon", 4, 4, "bottom", {{1, 0}, {1, 1}, {1, 2}, {1, 3}}},
        {"hexagon", 10, 3, "left", {{0, 0}, {1, 1}, {2, 1}, {3, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type + " " + c.axis);
        ColorField& f = Field(c.type, c.rows, c.columns, c.axis);
        std::vector<Vec2> ordered;
        // The outer loop runs over the path, so the centres come out in drag order and not in
        // layout order. A path cell that the layout lacks leaves the list short, and the size
        // check stops the test before the list is indexed.
        for (auto [r, col] : c.path)
            for (const auto& cell : FieldGeometry::LayoutField({c.type, c.rows, c.columns, c.axis}))
                if (cell.row == r && cell.column == col) ordered.push_back(cell.centre);
        ASSERT_EQ(ordered.size(), c.path.size());
        Node* probeNode = Node::create("Probe");
        auto* probe = probeNode->addComponent<Collider2D>();
        probe->shape = Collider2D::Shape::Circle;
        // Much smaller than a tile, so the probe does not brush neighbours beside the path.
        probe->radius = 0.02f;
        probe->isProbe = true;
        auto* log = probeNode->addComponent<ProbeLog>();
        probeNode->setPosition({ordered[0].x, ordered[0].y, -2});
        // Called after the probe is placed and before the first step, so the jump to the start is
        // not taken as a drag across the tiles in between. The first step then reports only the
        // start tile.
        probe->breakSweep();
        Collider2D::Step();
        for (size_t i = 1; i < ordered.size(); ++i) {
            probeNode->setPosition({ordered[i].x, ordered[i].y, -2});
            Collider2D::Step();
        }
        EXPECT_EQ(log->entered, c.path);
        probeNode->destroy();
        // The next case builds its field under the same holder, so tiles left here could be
        // entered by its probe.
        f.RemoveMe();
        frame(20);
    }
}
