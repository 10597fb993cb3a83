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
    EXPECT_EQ(grid[0], (std::vector<std::string>{"w", "w"}));
    EXPECT_EQ(grid[1].size(), 3u);
    auto drawn = grid;
    drawn[1][2] = "b";
    EXPECT_EQ(RandomLevelCreator::GenerateRawData(drawn, "hexagon", 3, 3), "3_3_w_w_w_w_b_w_w");
}

TEST(RandomLevelCreator, GridsAreWithinTheBoardAndLogTheirFillBudget) {
    platform::Random::seed(7);
    RandomLevelCreator creator;
    struct Case {
        const char* tile;
        int rows, columns;
        const char* budget;
    };
    for (const Case& c : std::vector<Case>{{"square", 4, 4, "maxFills:2"}, {"square", 5, 5, "maxFills:4"},
                                           {"triangle", 9, 19, "maxFills:28"}, {"hexagon", 27, 7, "maxFills:31"}}) {
        SCOPED_TRACE(c.tile);
        for (int run = 0; run < 20; ++run) {
            platform::LogCapture log;
            const std::string raw = creator.GetRandomLevelRawData("1mirrorHorizontal", "1vertical", c.tile, c.rows, c.columns);
            EXPECT_EQ(log.messages(LogLevel::Info).front(), c.budget);
            // Exactly one code per cell, and only "b" and "w".
            std::string error;
            const auto level = LevelData::TryParse("", "1vertical", c.tile, raw, error);
            ASSERT_TRUE(level) << error;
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
    EXPECT_EQ(creator.GetRandomLevelRawData("1mirrorHorizontal", "1horizontal", "square", 2, 2), "2_2_w_w_w_w");
    const auto lines = log.messages(LogLevel::Info);
    EXPECT_EQ(lines.size(), 20u);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "random level generation failed. filled tiles ratio: 0"), 10);
}

class EndlessTest : public CatalogueTest {
protected:
    void SetUp() override {
        CatalogueTest::SetUp();
        Build({});
        world = LevelCreator::WORLD_ENDLESS;
        platform::Log::setPrinting(false);
    }
    void TearDown() override {
        platform::Log::setPrinting(true);
        CatalogueTest::TearDown();
    }
    // One run of `count` levels; returns the records in order.
    std::vector<LevelDataPtr> Run(int count) {
        std::vector<LevelDataPtr> levels;
        for (int i = 0; i < count; ++i) {
            catalogue->CreateRandomLevel(i > 0, i);
            levels.push_back(catalogue->GetLevelData("", i));
        }
        return levels;
    }
};

TEST_F(EndlessTest, ProgressRatioInSinglePrecision) {
    EXPECT_FLOAT_EQ(catalogue->endlessProgressionAddon(), 0.05f);
    Run(1);
    EXPECT_EQ(catalogue->endlessProgressionRatio(), 0.0f);
    EXPECT_EQ(catalogue->endlessProgressionAddon(), 0.025f);
    for (int i = 1; i <= 25; ++i) {
        catalogue->CreateRandomLevel(true, i);
        if (i == 5) { EXPECT_EQ(catalogue->endlessProgressionRatio(), 0.125f); }
        if (i == 10) { EXPECT_EQ(catalogue->endlessProgressionRatio(), std::nextafter(0.25f, 1.0f)); }
        if (i == 24) { EXPECT_LT(catalogue->endlessProgressionRatio(), 0.6f); }
    }
    EXPECT_EQ(catalogue->endlessProgressionRatio(), 0.6f);
    catalogue->CreateRandomLevel(true, 26);
    EXPECT_EQ(catalogue->endlessProgressionRatio(), 0.6f);
    catalogue->CreateRandomLevel(false, 0);
    EXPECT_EQ(catalogue->endlessProgressionRatio(), 0.0f);
}

TEST_F(EndlessTest, LevelsGrowFromTheSmallestBoard) {
    // Sizes by level index for the two boards whose growth is listed; others are checked
    // against their mirror type's bounds.
    const std::vector<std::pair<int, int>> horizontalSquares{{4, 4}, {5, 5}, {5, 5}, {5, 5}, {5, 5}, {5, 5}, {6, 6},
                                                             {6, 6}, {6, 6}, {6, 6}, {7, 7}, {7, 7}, {7, 7}, {7, 7},
                                                             {7, 7}, {8, 8}, {8, 8}, {8, 8}, {8, 8}, {8, 8}, {9, 9}};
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
            EXPECT_EQ(level.category(), LevelCreator::CATEGORY_1_MIRROR_HORIZONTAL);
            seen.insert(level.mirrorsType() + " " + level.tileType());
            if (i < 10) { EXPECT_NE(level.mirrorsType(), LevelData::MIRRORS_TYPE_2); }
            twoMirrorsSeen = twoMirrorsSeen || level.mirrorsType() == LevelData::MIRRORS_TYPE_2;

            const auto bounds = LevelConstraints::ForLevel(level.mirrorsType(), level.tileType());
            ASSERT_TRUE(bounds);
            EXPECT_TRUE(bounds->Allows(level.rows(), level.columns()));
            if (i == 0) { EXPECT_EQ(std::make_pair(level.rows(), level.columns()), std::make_pair(bounds->rowsMin, bounds->columnsMin)); }
            const std::pair<int, int> size{level.rows(), level.columns()};
            if (level.tileType() == "square" && level.mirrorsType() == "1horizontal") {
                EXPECT_EQ(size, i < 21 ? horizontalSquares[i] : std::make_pair(9, 9));
                ++listedHits;
            }
            if (level.tileType() == "square" && level.mirrorsType() == "1vertical") {
                if (i < 8) { EXPECT_EQ(size, verticalSquares[i]); }
                if (i >= 25) { EXPECT_EQ(size, std::make_pair(22, 6)); }
                ++listedHits;
            }
        }
    }
    EXPECT_TRUE(twoMirrorsSeen);
    EXPECT_EQ(seen.size(), 9u);
    EXPECT_GT(listedHits, 40);
}
