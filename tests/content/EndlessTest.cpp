/*
 * Checks how random levels are generated and how an endless run makes them grow. The first tests
 * work on RandomLevelCreator alone: its pattern tables, column shifts, raw text, fill budget and
 * retries. Where the exact outcome matters, ScriptedDraws replaces the random source and the
 * resulting grid is compared with a picture. The last tests go through the catalogue fixture,
 * creating levels in index order because progress builds up from one level to the next.
 */
#include <algorithm>
#include <cmath>
#include <set>

#include "content/ColorsDB.h"
#include "content/RandomLevelCreator.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "tests/content/ContentFixture.h"

using namespace content_test;
using platform::LogLevel;
using RowColumn = RandomLevelCreator::RowColumn;

TEST(RandomLevelCreator, PatternTablesAndShift) {
    RandomLevelCreator creator;
    creator.SetFillOptions();
    // The sizes fix the highest index that may be drawn: 6 for squares, 13 for triangles and 14
    // for hexagons. The scripted tests below use these top indices.
    EXPECT_EQ(creator.fillOptions().at("square").size(), 7u);
    EXPECT_EQ(creator.fillOptions().at("triangle").size(), 14u);
    EXPECT_EQ(creator.fillOptions().at("hexagon").size(), 15u);
    using R = RandomLevelCreator::RelativeRowColumn;
    EXPECT_EQ(creator.fillOptions().at("triangle")[13].front(), (R{-2, -3}));
    EXPECT_EQ(creator.fillOptions().at("triangle")[13].back(), (R{2, 2}));
    EXPECT_EQ(creator.fillOptions().at("hexagon")[8].size(), 12u);
    EXPECT_EQ(creator.fillOptions().at("hexagon")[14].back(), (R{3, 0}));

    struct Case {
        const char* tile;
        int currentRow, anchorRow, anchorColumn, shift;
    };
    // In these cases a triangle shifts when anchor row plus column is odd: 0 + 1 and 3 + 2 shift,
    // 0 + 0 does not. A hexagon shifts on an odd row with an even anchor row, so row 1 from anchor
    // 0 moves and row 1 from anchor 1 stays. Row -1 lies above the board and is expected not to
    // move. Squares do not shift.
    for (const Case& c : std::vector<Case>{{"triangle", 5, 0, 1, 1}, {"triangle", 5, 0, 0, 0}, {"triangle", -1, 3, 2, 1},
                                           {"hexagon", 1, 0, 3, 1}, {"hexagon", 2, 0, 3, 0}, {"hexagon", -1, 0, 0, 0},
                                           {"hexagon", 1, 1, 0, 0}, {"hexagon", 3, 2, 5, 1}, {"square", 1, 0, 1, 0}}) {
        EXPECT_EQ(RandomLevelCreator::GetRowColumnChangesPerTileTypeAndPosition(c.tile, c.currentRow, c.anchorRow,
                                                                               c.anchorColumn),
                  (RowColumn{0, c.shift}))
            << c.tile << " " << c.currentRow << " " << c.anchorRow << " " << c.anchorColumn;
    }
}

TEST(RandomLevelCreator, ResetContentAndRawText) {
    const auto grid = RandomLevelCreator::GetResetContent("hexagon", 3, 3);
    ASSERT_EQ(grid.size(), 3u);
    // Row 0 of a hexagon board is a short row, so it has 2 cells for 3 columns while row 1 has all
    // 3.
    EXPECT_EQ(grid[0], (std::vector<std::string>{"w", "w"}));
    EXPECT_EQ(grid[1].size(), 3u);
    auto drawn = grid;
    drawn[1][2] = "b";
    // Cells are written row by row over rows of 2, 3 and 2, so the last cell of row 1 is the fifth
    // code after the size.
    EXPECT_EQ(RandomLevelCreator::GenerateRawData(drawn, "hexagon", 3, 3), "3_3_w_w_w_w_b_w_w");
}

TEST(RandomLevelCreator, GridsAreWithinTheBoardAndLogTheirFillBudget) {
    // A fixed seed makes the twenty runs of each case repeatable.
    platform::Random::seed(7);
    RandomLevelCreator creator;
    struct Case {
        const char* mirror;
        const char* tile;
        int rows, columns;
        const char* budget;
    };
    // The budget is rows times columns divided by 6, rounded down: 16 gives 2, 25 gives 4, 171
    // gives 28 and 189 gives 31.
    for (const Case& c : std::vector<Case>{{"1horizontal", "square", 4, 4, "maxFills:2"},
                                           {"1horizontal", "square", 5, 5, "maxFills:4"},
                                           {"1horizontal", "triangle", 9, 19, "maxFills:28"},
                                           {"1vertical", "hexagon", 27, 7, "maxFills:31"}}) {
        SCOPED_TRACE(c.tile);
        for (int run = 0; run < 20; ++run) {
            // A new capture for each run, so the first line seen belongs to this call and not to
            // an earlier one.
            platform::LogCapture log;
            const std::string raw = creator.GetRandomLevelRawData("1mirrorHorizontal", c.mirror, c.tile, c.rows, c.columns);
            EXPECT_EQ(log.messages(LogLevel::Info).front(), c.budget);
            // Exactly one code per cell, and only "b" and "w".
            std::string error;
            const auto level = LevelData::TryParse("", c.mirror, c.tile, raw, error);
            ASSERT_TRUE(level) << error;
            // One underscore separates rows from columns and one precedes each cell, hence the
            // minus one.
            EXPECT_EQ(static_cast<int>(std::count(raw.begin(), raw.end(), '_')) - 1,
                      LevelData::CellCount(c.tile, c.rows, c.columns));
            EXPECT_EQ(raw.find_first_not_of("0123456789_bw"), std::string::npos);
        }
    }
}

TEST(RandomLevelCreator, GridMissingTheFillBandIsStillUsedAfterTenTries) {
    // Two by two gives a fill budget of 0, so every grid stays empty.
    RandomLevelCreator creator;
    platform::LogCapture log;
    // No seed is needed: with a budget of 0 nothing is stamped, so the draws cannot affect the
    // text.
    EXPECT_EQ(creator.GetRandomLevelRawData("1mirrorHorizontal", "1horizontal", "square", 2, 2), "2_2_w_w_w_w");
    const auto lines = log.messages(LogLevel::Info);
    // Ten tries with two lines each. Ten of the 20 lines report the failed ratio, which is 0
    // filled cells out of 4.
    EXPECT_EQ(lines.size(), 20u);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "random level generation failed. filled tiles ratio: 0"), 10);
}

namespace {

// Hands out scripted draws in order. A draw outside the range asked for, or past the end of
// the script, fails the test, so a range drawn one short shows wherever a script uses its top.
class ScriptedDraws {
public:
    explicit ScriptedDraws(std::vector<int> script) : p_script(std::move(script)) {}
    RandomLevelCreator::DrawSource source() {
        // The function holds this object's address, so the script has to outlive every draw made
        // through it.
        return [this](int minInclusive, int maxInclusive) {
            if (p_next >= p_script.size()) {
                ADD_FAILURE() << "draw " << p_next << " in [" << minInclusive << ", " << maxInclusive
                              << "] is past the end of the script";
                // The failure is recorded without stopping, so an answer inside the range is still
                // needed for the generator to run on.
                return minInclusive;
            }
            // The position moves on before the check, which is why the message prints p_next - 1
            // as the zero-based draw number.
            const int value = p_script[p_next++];
            EXPECT_TRUE(value >= minInclusive && value <= maxInclusive)
                << "draw " << p_next - 1 << " scripted as " << value << " but asked in [" << minInclusive << ", "
                << maxInclusive << "]";
            // Kept in range so a faulty generator fails the test instead of reading past a table.
            return std::clamp(value, minInclusive, std::max(minInclusive, maxInclusive));
        };
    }
    // Zero means the generator made every scripted draw. The subtraction cannot wrap, because
    // p_next advances only while it is below the script's size.
    size_t unused() const { return p_script.size() - p_next; }

private:
    std::vector<int> p_script;
    size_t p_next = 0;
};

// Script pieces: the allowed patterns (their count, then each index), then stamp attempts
// (anchor row, anchor column, which of the allowed patterns).
std::vector<int> Allowed(std::vector<int> indices) {
    // Allowed({1, 5}) becomes the draws 2, 1, 5.
    std::vector<int> draws{static_cast<int>(indices.size())};
    for (int index : indices) draws.push_back(index);
    return draws;
}
// `pick` is a position in the allowed list, not in the pattern table: after Allowed({0, 6}), a
// pick of 1 stamps pattern 6. `times` repeats the same attempt, which is how later tests use up
// attempts on an overlapping stamp.
std::vector<int> Stamp(int row, int column, int pick, int times = 1) {
    std::vector<int> draws;
    for (int i = 0; i < times; ++i) {
        draws.push_back(row);
        draws.push_back(column);
        draws.push_back(pick);
    }
    return draws;
}
// Joins the pieces in the order given, which must be the order in which the generator draws.
std::vector<int> Script(std::initializer_list<std::vector<int>> pieces) {
    std::vector<int> draws;
    for (const auto& piece : pieces)
        for (int draw : piece) draws.push_back(draw);
    return draws;
}

// '#' filled, '.' blank; a hexagon board's even rows are one cell shorter.
RandomLevelCreator::Grid Picture(const std::vector<std::string>& rows) {
    RandomLevelCreator::Grid grid;
    for (const std::string& row : rows) {
        grid.emplace_back();
        // Row lengths are taken as written, so a 4 x 4 hexagon picture needs rows of 3, 4, 3 and 4
        // characters.
        for (char c : row) grid.back().push_back(c == '#' ? ColorsDB::EDITOR_FILL : ColorsDB::EDITOR_BLANK);
    }
    return grid;
}

} // namespace

// Each case replays fixed draws and compares the whole grid. Refused stamps use up draws but not
// the budget: the 4 x 4 square case has a budget of 2 and needs four attempts to place two stamps.
// In the tall case the block covers one row above its anchor and two below, so anchor row 0 fills
// rows 0 to 2 and anchor row 5 fills rows 4 to 7. In the triangle case the row anchored at column
// 3 is moved to columns 3, 4 and 5, and column 5 is cut off.
TEST(RandomLevelCreator, ScriptedDrawsStampExactGrids) {
    struct Case {
        const char* name;
        const char* mirror;
        const char* tile;
        int rows, columns; // fill budget rows * columns / 6
        std::vector<int> script;
        std::vector<std::string> picture;
    };
    const std::vector<Case> cases = {
        {"square: half outside is kept, mostly outside and overlapping are not", "1horizontal", "square", 4, 4,
         // 2x2 and plus; 2x2 in the corner (3 of 4 outside), 2x2 on the edge (2 of 4 outside),
         // plus over the edge stamp, plus in the open.
         Script({Allowed({1, 5}), Stamp(3, 3, 0), Stamp(0, 3, 0), Stamp(1, 2, 1), Stamp(2, 1, 1)}),
         {"...#", ".#.#", "###.", ".#.."}},
        {"square: tall blocks on a vertical board", "1vertical", "square", 8, 2,
         // 4x2 block from the top edge (2 of 8 outside), at the bottom right (6 of 8 outside), low.
         Script({Allowed({3}), Stamp(0, 0, 0), Stamp(7, 1, 0), Stamp(5, 0, 0)}),
         {"##", "##", "##", "..", "##", "##", "##", "##"}},
        {"triangle: an odd anchor moves its stamp one column", "2", "triangle", 4, 5,
         // Four-cell triangle at an even and an odd anchor, a three-cell row over the right edge.
         Script({Allowed({0, 6}), Stamp(0, 2, 0), Stamp(2, 1, 0), Stamp(0, 3, 1)}),
         {"..###", ".###.", "..#..", ".###."}},
        {"hexagon: odd rows of an even anchor move one column", "1horizontal", "hexagon", 4, 4,
         // The second stamp's middle cell lies past the end of a short row.
         Script({Allowed({0}), Stamp(0, 0, 0), Stamp(2, 2, 0)}),
         {"##.", ".#..", "..#", "...#"}},
        {"hexagon: odd anchors stay, rows above an even anchor move too", "2", "hexagon", 7, 4,
         Script({Allowed({0, 1}), Stamp(0, 0, 0), Stamp(2, 2, 0), Stamp(5, 0, 1), Stamp(6, 1, 1)}),
         {"##.", ".#..", "..#", "...#", "#..", "###.", ".##"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RandomLevelCreator creator;
        ScriptedDraws draws(c.script);
        creator.SetDrawSource(draws.source());
        platform::LogCapture log;
        EXPECT_EQ(creator.GenerateLevelContent("1mirrorHorizontal", c.mirror, c.tile, c.rows, c.columns),
                  Picture(c.picture));
        // Draws left over would mean that stamping stopped early; too few draws are already
        // reported by the source itself.
        EXPECT_EQ(draws.unused(), 0u) << "the fill budget should end the stamping";
    }
}

// The first draw says how many patterns are allowed and the following ones pick them. Order and
// repeats are kept, so 3, 6, 0, 6 gives 6, 0, 6. Indices 6, 13 and 14 are the last entries of
// their tables, which shows that the upper limit of the draw includes the final pattern.
TEST(RandomLevelCreator, AllowedPatternsAreOneToThreeDrawsOverTheWholeTable) {
    struct Case {
        const char* tile;
        std::vector<int> script, allowed;
    };
    for (const Case& c : std::vector<Case>{{"square", {3, 6, 0, 6}, {6, 0, 6}},
                                           {"triangle", {2, 13, 0}, {13, 0}},
                                           {"hexagon", {1, 14}, {14}},
                                           {"hexagon", {3, 0, 7, 1}, {0, 7, 1}}}) {
        SCOPED_TRACE(c.tile);
        RandomLevelCreator creator;
        ScriptedDraws draws(c.script);
        creator.SetDrawSource(draws.source());
        EXPECT_EQ(creator.GetAllowedFillOptions(c.tile), c.allowed);
        EXPECT_EQ(draws.unused(), 0u);
    }
    RandomLevelCreator creator;
    // With an empty script any draw fails the test, so an unsupported tile type has to be turned
    // down before anything is drawn.
    ScriptedDraws none({});
    creator.SetDrawSource(none.source());
    platform::LogCapture log;
    EXPECT_TRUE(creator.GetAllowedFillOptions("circle").empty());
    EXPECT_TRUE(log.contains(LogLevel::Error, "unsupported tile type circle"));
}

TEST(RandomLevelCreator, AGridFillingATenthIsKeptAndOneCellLessIsNot) {
    // 10 x 10 squares, budget 16 stamps in 100 attempts. The first grid is one 3x3 stamp
    // (9 cells) and 99 overlapping attempts; the second is two pluses (10 cells).
    RandomLevelCreator creator;
    // The first stamp lands and 99 repeats overlap it, leaving 9 of 100 cells, which is refused.
    // The second try draws its allowed patterns afresh, places two pluses of 5 cells and spends
    // its other 98 attempts on an overlap, ending at 10 of 100. Neither try reaches the budget, so
    // both run through all their attempts.
    ScriptedDraws draws(Script({Allowed({0}), Stamp(5, 5, 0, 100), Allowed({5}), Stamp(2, 2, 0), Stamp(6, 6, 0),
                                Stamp(2, 2, 0, 98)}));
    creator.SetDrawSource(draws.source());
    platform::LogCapture log;
    const auto grid = Picture({"..........", "..#.......", ".###......", "..#.......", "..........", "......#...",
                               ".....###..", "......#...", "..........", ".........."});
    EXPECT_EQ(creator.GetRandomLevelRawData("1mirrorHorizontal", "1horizontal", "square", 10, 10),
              RandomLevelCreator::GenerateRawData(grid, "square", 10, 10));
    EXPECT_EQ(draws.unused(), 0u);
    const auto lines = log.messages(LogLevel::Info);
    // The refusal is logged once, for the first grid only; the grid at exactly a tenth is
    // accepted.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "random level generation failed. filled tiles ratio: 0.09"), 1);
}

class EndlessTest : public CatalogueTest {
protected:
    void SetUp() override {
        CatalogueTest::SetUp();
        // An empty list still fills the catalogue, because Build gives each campaign world a level
        // of its own.
        Build({});
        world = LevelCreator::WORLD_ENDLESS;
        platform::Log::setPrinting(false);
    }
    void TearDown() override {
        // Printing is a global setting, so it is turned back on for the tests that follow.
        platform::Log::setPrinting(true);
        CatalogueTest::TearDown();
    }
    // One run of `count` levels; returns the records in order.
    std::vector<LevelDataPtr> Run(int count) {
        std::vector<LevelDataPtr> levels;
        for (int i = 0; i < count; ++i) {
            // The first level passes false, which starts a new run with progress at zero; later
            // ones pass true and continue it. Indices must therefore be created in order from 0.
            catalogue->CreateRandomLevel(i > 0, i);
            levels.push_back(catalogue->GetLevelData("", i));
        }
        return levels;
    }
};

// Exact comparisons are used on purpose, because rounding decides at which level the cap is
// reached. A switch to double, or a different way of computing the ratio, could move that point by
// one level.
TEST_F(EndlessTest, ProgressRatioInSinglePrecision) {
    EXPECT_FLOAT_EQ(catalogue->endlessProgressionAddon(), 0.05f);
    Run(1);
    EXPECT_EQ(catalogue->endlessProgressionRatio(), 0.0f);
    // Starting a run halves the step from its initial 0.05 to 0.025.
    EXPECT_EQ(catalogue->endlessProgressionAddon(), 0.025f);
    // Continues the run that Run(1) began, so `i` is also the number of steps taken so far.
    for (int i = 1; i <= 25; ++i) {
        catalogue->CreateRandomLevel(true, i);
        if (i == 5) { EXPECT_EQ(catalogue->endlessProgressionRatio(), 0.125f); }
        // Ten steps of 0.025 make 0.25 on paper, but the expected value is the next float above
        // it.
        if (i == 10) { EXPECT_EQ(catalogue->endlessProgressionRatio(), std::nextafter(0.25f, 1.0f)); }
        // On paper 24 steps already make 0.6, yet the float result is still below it, so the cap
        // is reached only at step 25.
        if (i == 24) { EXPECT_LT(catalogue->endlessProgressionRatio(), 0.6f); }
    }
    EXPECT_EQ(catalogue->endlessProgressionRatio(), 0.6f);
    // Another step leaves the ratio at its cap of 0.6.
    catalogue->CreateRandomLevel(true, 26);
    EXPECT_EQ(catalogue->endlessProgressionRatio(), 0.6f);
    // Passing false starts a new run and puts the ratio back to zero.
    catalogue->CreateRandomLevel(false, 0);
    EXPECT_EQ(catalogue->endlessProgressionRatio(), 0.0f);
}

// Plays 12 seeded runs of 30 levels and checks every size. Mirror and tile type are random, so the
// exact sizes apply only when a level happens to be a listed board, and the counters at the end
// prove that those branches were really reached.
TEST_F(EndlessTest, LevelsGrowFromTheSmallestBoard) {
    // Sizes by level index for the two boards whose growth is listed; others are checked
    // against their mirror type's bounds.
    const std::vector<std::pair<int, int>> horizontalSquares{{4, 4}, {5, 5}, {5, 5}, {5, 5}, {5, 5}, {5, 5}, {6, 6},
                                                             {6, 6}, {6, 6}, {6, 6}, {7, 7}, {7, 7}, {7, 7}, {7, 7},
                                                             {7, 7}, {8, 8}, {8, 8}, {8, 8}, {8, 8}, {8, 8}, {9, 9}};
    // Only the first eight vertical sizes are listed. Indices 8 to 24 are checked against the
    // bounds alone, and from 25 on the size is fixed.
    const std::vector<std::pair<int, int>> verticalSquares{{8, 2}, {9, 3}, {10, 3}, {10, 3}, {11, 3}, {11, 3}, {12, 3}, {12, 4}};
    platform::Random::seed(1234);
    std::set<std::string> seen;
    int listedHits = 0;
    bool twoMirrorsSeen = false;
    for (int run = 0; run < 12; ++run) {
        const auto levels = Run(30);
        for (int i = 0; i < 30; ++i) {
            const LevelData& level = *levels[i];
            SCOPED_TRACE("run " + std::to_string(run) + " index " + std::to_string(i) + " " + level.mirrorsType() +
                         " " + level.tileType());
            // The category stays horizontal even for vertical and two-mirror boards, so the
            // arrangement has to be read from mirrorsType.
            EXPECT_EQ(level.category(), LevelCreator::CATEGORY_1_MIRROR_HORIZONTAL);
            seen.insert(level.mirrorsType() + " " + level.tileType());
            // Two-mirror boards may not appear among the first ten levels of a run.
            if (i < 10) { EXPECT_NE(level.mirrorsType(), LevelData::MIRRORS_TYPE_2); }
            twoMirrorsSeen = twoMirrorsSeen || level.mirrorsType() == LevelData::MIRRORS_TYPE_2;

            const auto bounds = LevelConstraints::ForLevel(level.mirrorsType(), level.tileType());
            // Stops the test here, since the bounds are dereferenced right below.
            ASSERT_TRUE(bounds);
            EXPECT_TRUE(bounds->Allows(level.rows(), level.columns()));
            // A run opens on the smallest board its type allows, for example 4 x 4 for horizontal
            // squares and 8 x 2 for vertical ones.
            if (i == 0) { EXPECT_EQ(std::make_pair(level.rows(), level.columns()), std::make_pair(bounds->rowsMin, bounds->columnsMin)); }
            const std::pair<int, int> size{level.rows(), level.columns()};
            if (level.tileType() == "square" && level.mirrorsType() == "1horizontal") {
                // The list covers indices 0 to 20 and ends at 9 x 9; later levels must stay at
                // that size.
                EXPECT_EQ(size, i < 21 ? horizontalSquares[i] : std::make_pair(9, 9));
                ++listedHits;
            }
            if (level.tileType() == "square" && level.mirrorsType() == "1vertical") {
                if (i < 8) { EXPECT_EQ(size, verticalSquares[i]); }
                // Index 25 is where the progress ratio reaches its cap, so the board stops growing
                // at 22 x 6.
                if (i >= 25) { EXPECT_EQ(size, std::make_pair(22, 6)); }
                ++listedHits;
            }
        }
    }
    // Without this, the rule for the first ten levels would also pass if two-mirror boards never
    // came up.
    EXPECT_TRUE(twoMirrorsSeen);
    // Three mirror types times three tile shapes: all nine combinations have to turn up.
    EXPECT_EQ(seen.size(), 9u);
    // Makes sure the exact size checks ran often enough among the 360 levels to mean something.
    EXPECT_GT(listedHits, 40);
}
