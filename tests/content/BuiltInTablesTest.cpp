// The shipped level tables, loaded the way the game loads them.
#include <algorithm>

#include "content/ColorsDB.h"
#include "platform/Log.h"
#include "tests/content/ContentFixture.h"

using namespace content_test;
using platform::LogLevel;

namespace {

// The short names differ from the constants: JUNGLE is the mixed world and GEMS the reverse one.
const std::string& BASIC = LevelCreator::WORLD_CAMPAIGN_REGULAR;
const std::string& ONE_TOUCH = LevelCreator::WORLD_CAMPAIGN_ONE_TOUCH;
const std::string& JUNGLE = LevelCreator::WORLD_CAMPAIGN_MIXED;
const std::string& GEMS = LevelCreator::WORLD_CAMPAIGN_REVERSE;
const std::string& RUNWAY = LevelCreator::WORLD_CAMPAIGN_RUNWAY;

// Runs of equal group and size in table order: "Hs 4x4 3".
std::vector<std::string> Runs(const std::vector<LevelDataPtr>& levels) {
    std::vector<std::string> runs;
    std::string last;
    int count = 0;
    for (const auto& l : levels) {
        const std::string key = GroupOf(*l) + " " + std::to_string(l->rows()) + "x" + std::to_string(l->columns());
        // A run is written out only when the key changes; the test on count skips the first level,
        // which has no run before it. Three Hs 4x4 followed by one Hs 5x5 give "Hs 4x4 3" and "Hs
        // 5x5 1", and a group that returns later starts a new run.
        if (key != last && count) {
            runs.push_back(last + " " + std::to_string(count));
            count = 0;
        }
        last = key;
        ++count;
    }
    // The last run has no change after it and is added here. An empty table gives an empty list.
    if (count) runs.push_back(last + " " + std::to_string(count));
    return runs;
}

int Gems(const LevelData& level) {
    int gems = 0;
    // Counts the cells whose code is exactly the gem type; ordinary filled cells are not included.
    for (const auto& row : level.colorsPerTile()) gems += static_cast<int>(std::count(row.begin(), row.end(), ColorsDB::COLOR_TYPE_FILL_GEM));
    return gems;
}

class BuiltInTablesTest : public CatalogueTest {
protected:
    void SetUp() override {
        CatalogueTest::SetUp();
        // The capture lives only as long as this function, so the errors of the load are copied to
        // the member for the tests to read.
        platform::LogCapture log;
        catalogue->Initiate();
        loadErrors = log.messages(LogLevel::Error);
    }
    std::vector<std::string> loadErrors;
};

} // namespace

TEST_F(BuiltInTablesTest, EveryLevelReadsCleanlyAndFitsItsBoard) {
    // Start-up reports any string with missing or extra codes or a size its mirror type forbids.
    EXPECT_EQ(loadErrors, std::vector<std::string>{});
    int total = 0;
    for (const auto& [w, count] : std::vector<std::pair<std::string, int>>{
             {BASIC, 245}, {ONE_TOUCH, 46}, {JUNGLE, 245}, {GEMS, 75}, {RUNWAY, 61}}) {
        SCOPED_TRACE(w);
        const auto& table = catalogue->unsortedLevelsData(w);
        EXPECT_EQ(static_cast<int>(table.size()), count);
        total += static_cast<int>(table.size());
        for (const auto& l : table) {
            EXPECT_EQ(l->mirrorsType(), MirrorTypeOf(l->category()));
            const auto bounds = LevelConstraints::ForLevel(l->mirrorsType(), l->tileType());
            // Bounds are dereferenced next, so a mirror and tile type without limits has to stop
            // the test here.
            ASSERT_TRUE(bounds);
            EXPECT_TRUE(bounds->Allows(l->rows(), l->columns())) << l->rows() << "x" << l->columns();
            EXPECT_GT(l->totalColoredTiles(), 0);
            // Gem cells belong to this world alone: each of its levels needs between 1 and 42, and
            // a single one elsewhere is an error.
            if (w == GEMS) {
                EXPECT_GE(Gems(*l), 1);
                EXPECT_LE(Gems(*l), 42);
            } else {
                EXPECT_EQ(Gems(*l), 0);
            }
        }
    }
    // 245 + 46 + 245 + 75 + 61 = 672.
    EXPECT_EQ(total, 672);
}

TEST_F(BuiltInTablesTest, GroupsAndSizesInTableOrder) {
    // The whole sequence of runs is compared, so moving a level to another place in its table
    // fails even when the totals stay the same.
    for (const ShippedWorld& w : ShippedWorlds()) EXPECT_EQ(Runs(catalogue->unsortedLevelsData(w.name)), w.runs) << w.name;

    // Jungle plays the very same levels as Basic.
    const auto& basicLevels = catalogue->unsortedLevelsData(BASIC);
    const auto& jungleLevels = catalogue->unsortedLevelsData(JUNGLE);
    ASSERT_EQ(basicLevels.size(), jungleLevels.size());
    for (size_t i = 0; i < basicLevels.size(); ++i)
        EXPECT_EQ(basicLevels[i]->colorsPerTile(), jungleLevels[i]->colorsPerTile()) << i;
}

TEST_F(BuiltInTablesTest, TellingRowsOpenTheirGroups) {
    struct Row {
        std::string world, group, raw;
    };
    // A raw string is rows, columns, then the cell codes row by row. The square 4_4 has 16 codes,
    // but the Hh 4_4 has 14, because its rows alternate between 3 and 4 cells.
    const std::vector<Row> rows = {
        {BASIC, "Hs", "4_4_w_b_b_w_w_b_b_w_w_b_b_w_w_w_w_w"},
        {BASIC, "Vs", "8_2_w_b_w_b_w_w_b_b_w_w_b_b_w_w_b_w"},
        {BASIC, "Ps", "6_3_w_b_w_b_b_w_w_w_w_w_b_b_b_b_w_w_w_w"},
        {BASIC, "Hh", "4_4_b_b_b_w_b_b_w_w_b_w_w_w_w_w"},
        {BASIC, "Pt", "4_5_w_w_b_b_w_w_b_b_w_w_b_b_w_w_w_b_w_w_w_w"},
        {JUNGLE, "Hs", "4_4_w_b_b_w_w_b_b_w_w_b_b_w_w_w_w_w"},
        {ONE_TOUCH, "Ps", "6_4_b_b_b_w_b_b_w_w_b_w_w_w_w_w_w_w_w_w_w_w_w_w_w_w"},
        {GEMS, "Hs", "5_5_w_w_w_w_w_w_b_b_b_w_w_b_g_b_w_w_b_b_b_w_w_w_w_w_w"},
        {GEMS, "Ps", "8_4_g_g_g_g_g_g_g_b_g_g_b_b_g_b_b_b_b_b_b_w_b_b_w_w_b_w_w_w_w_w_w_w"},
        {RUNWAY, "Vs", "13_2_w_b_w_b_b_w_b_w_w_w_w_b_b_w_w_w_b_w_w_b_w_w_w_b_b_b"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.world + " " + r.group);
        const auto& table = catalogue->unsortedLevelsData(r.world);
        // Searches the unsorted table, so this is the group's first entry as written, not the
        // first one played.
        const auto first = std::find_if(table.begin(), table.end(), [&](const LevelDataPtr& l) { return GroupOf(*l) == r.group; });
        ASSERT_NE(first, table.end());
        EXPECT_EQ((*first)->ToRawString(), r.raw);
    }
    // The first horizontal square of every world but Runway is its level 1.
    for (const std::string& w : {BASIC, ONE_TOUCH, JUNGLE, GEMS}) {
        const auto& table = catalogue->unsortedLevelsData(w);
        const auto first = std::find_if(table.begin(), table.end(), [](const LevelDataPtr& l) { return GroupOf(*l) == "Hs"; });
        ASSERT_NE(first, table.end()) << w;
        // The id comes from the playing order, so this ties a table position to the level a player
        // meets first.
        EXPECT_EQ((*first)->levelID(), 1) << w;
    }
}

TEST_F(BuiltInTablesTest, PlayingOrderPassesAndMissions) {
    ExpectShippedOrdering(*catalogue);
    for (const auto& l : catalogue->levelsData(RUNWAY)) EXPECT_EQ(l->mirrorsType(), LevelData::MIRRORS_TYPE_1_VERTICAL);

    // Levels too few for one more mission are left out.
    for (const std::string& w : LevelCreator::campaignWorlds()) ASSERT_FALSE(catalogue->campaignMissionsData(w).empty()) << w;
    // One Touch has 46 levels and its last mission ends at 45, so one is left over; Gems ends at
    // 73 of 75. Basic and Runway use up all of theirs.
    EXPECT_EQ(catalogue->campaignMissionsData(ONE_TOUCH).back().levelIDs().back(), 45);
    EXPECT_EQ(catalogue->campaignMissionsData(GEMS).back().levelIDs().back(), 73);
    EXPECT_EQ(catalogue->campaignMissionsData(BASIC).back().levelIDs().back(), 245);
    EXPECT_EQ(catalogue->campaignMissionsData(RUNWAY).back().levelIDs().back(), 61);
}

TEST_F(BuiltInTablesTest, FirstOfMirrorTypeLevelsOpenMissionsOneSixAndTen) {
    // GetCampaignLevelIDByIndex is given no world, so the current one has to be set first.
    // Missions count from 1, the index within a mission from 0.
    world = BASIC;
    for (int mission : {1, 6, 10}) {
        const LevelDataPtr first = catalogue->GetLevelData(BASIC, catalogue->GetCampaignLevelIDByIndex(mission, 0));
        ASSERT_NE(first, nullptr) << mission;
        EXPECT_TRUE(first->firstOfMirrorType()) << mission;
    }
}

TEST_F(BuiltInTablesTest, FirstMissionsLimitsAndPoints) {
    world = BASIC;
    for (int id : {1, 2, 3}) ASSERT_NE(catalogue->GetLevelData(BASIC, id), nullptr) << id;
    EXPECT_EQ(catalogue->GetLevelData(BASIC, 1)->totalColoredTiles(), 6);
    // The second limit is half of the first and the third a sixth: 54000, 27000, 9000 here and
    // 57000, 28500, 9500 for mission 2.
    const std::vector<int> mission1{54000, 27000, 9000};
    for (int d = 1; d <= 3; ++d) EXPECT_EQ(catalogue->GetCampaignMissionTimeLimit(BASIC, 1, d), mission1[d - 1]) << d;
    EXPECT_EQ(catalogue->GetLevelData(BASIC, 2)->totalColoredTiles(), 9);
    EXPECT_EQ(catalogue->GetLevelData(BASIC, 3)->totalColoredTiles(), 10);
    const std::vector<int> mission2{57000, 28500, 9500};
    for (int d = 1; d <= 3; ++d) EXPECT_EQ(catalogue->GetCampaignMissionTimeLimit(BASIC, 2, d), mission2[d - 1]) << d;

    world = RUNWAY;
    ASSERT_NE(catalogue->GetLevelData(RUNWAY, 1), nullptr);
    // Unlike the time limits, the points are also asked for at difficulty 0, so d indexes this
    // list directly. They do not rise steadily: 11 comes before 7.
    const std::vector<int> points{11, 7, 10, 11};
    for (int d = 0; d <= 3; ++d) EXPECT_EQ(catalogue->GetRunwayCampaignMissionPoints(1, d), points[d]) << d;
}
