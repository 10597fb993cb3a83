/*
 * Builds level catalogues and checks what is worked out from them: how levels are split into
 * missions, how both are looked up, and how time limits and points follow from the coloured tiles.
 * A table goes to Build first; lookups without a world argument then answer for whatever world is
 * set. The expected numbers depend on table order and coloured counts, so changing a table means
 * working them out again.
 */
#include <tuple>

#include "platform/Log.h"
#include "tests/content/ContentFixture.h"

using namespace content_test;
using platform::LogLevel;

namespace {
const std::string& BASIC = LevelCreator::WORLD_CAMPAIGN_REGULAR;
const std::string& ONE_TOUCH = LevelCreator::WORLD_CAMPAIGN_ONE_TOUCH;
const std::string& GEMS = LevelCreator::WORLD_CAMPAIGN_REVERSE;
const std::string& RUNWAY = LevelCreator::WORLD_CAMPAIGN_RUNWAY;
const std::string& JUNGLE = LevelCreator::WORLD_CAMPAIGN_MIXED;

std::vector<int> Sizes(const std::vector<CampaignMissionData>& missions) {
    std::vector<int> sizes;
    for (const auto& m : missions) sizes.push_back(static_cast<int>(m.levelIDs().size()));
    return sizes;
}

// Takes head by value, so the caller's list can be used again unchanged.
std::vector<int> RepeatSizes(std::vector<int> head, int value, int times) {
    head.insert(head.end(), times, value);
    return head;
}
} // namespace

TEST_F(CatalogueTest, MissionSizesGrowPerWorldAndLeftoversAreLeftOut) {
    // Mixed tables, cut to the shipped world sizes, so that every level gets placed.
    std::vector<TableLevel> table;
    // The number per group must yield at least count levels, as the insert takes exactly that
    // many.
    for (const auto& [w, per, count] : std::vector<std::tuple<std::string, int, size_t>>{
             {BASIC, 28, 245}, {ONE_TOUCH, 6, 46}, {GEMS, 9, 75}}) {
        auto levels = AllGroups(w, per);
        table.insert(table.end(), levels.begin(), levels.begin() + count);
    }
    // Three shapes of 21 would make 63 levels; the size check stops at 61, so hexagons get 19.
    for (const auto& [tile, rows, columns] : std::vector<std::tuple<std::string, int, int>>{{"square", 8, 2}, {"triangle", 7, 4}, {"hexagon", 10, 3}})
        for (int i = 0; i < 21 && table.size() < 245 + 46 + 75 + 61; ++i)
            table.push_back({RUNWAY, LevelCreator::CATEGORY_1_MIRROR_VERTICAL, tile, MakeRaw(tile, rows, columns, 3)});
    Build(table);
    for (const auto& [w, count] : std::vector<std::pair<std::string, int>>{{BASIC, 245}, {ONE_TOUCH, 46}, {GEMS, 75}, {RUNWAY, 61}})
        ASSERT_EQ(catalogue->GetTotalLevels(w), count) << w;

    // These ten missions hold 30 levels. Basic adds 43 missions of 5 and uses up its 245; One
    // Touch adds 3 and places 45 of 46.
    const std::vector<int> tenFirst{1, 2, 2, 3, 3, 3, 4, 4, 4, 4};
    EXPECT_EQ(Sizes(catalogue->campaignMissionsData(BASIC)), RepeatSizes(tenFirst, 5, 43));
    EXPECT_EQ(Sizes(catalogue->campaignMissionsData(ONE_TOUCH)), RepeatSizes(tenFirst, 5, 3));
    // 5 levels, then twelve 3s and eight 4s make 73, so two of the 75 Gems levels get no mission.
    // Runway's five 4s bring it to exactly 61.
    EXPECT_EQ(Sizes(catalogue->campaignMissionsData(GEMS)), RepeatSizes(RepeatSizes({1, 2, 2}, 3, 12), 4, 8));
    EXPECT_EQ(Sizes(catalogue->campaignMissionsData(RUNWAY)), RepeatSizes(RepeatSizes({1, 2, 2}, 3, 12), 4, 5));
    EXPECT_EQ(catalogue->campaignMissionsData(ONE_TOUCH).back().levelIDs().back(), 45);
    EXPECT_EQ(catalogue->campaignMissionsData(GEMS).back().levelIDs().back(), 73);

    // Ids run on without gaps, and the map path zigzags 100 units apart.
    const auto& basic = catalogue->campaignMissionsData(BASIC);
    int next = 1;
    for (const auto& m : basic)
        for (int id : m.levelIDs()) EXPECT_EQ(id, next++);
    const std::vector<platform::Vec2> path{{-125, 50}, {0, 150}, {125, 250}, {0, 350}, {-125, 450}};
    for (size_t i = 0; i < path.size(); ++i) {
        EXPECT_EQ(basic[i].missionID(), static_cast<int>(i) + 1);
        EXPECT_EQ(basic[i].position(), path[i]);
    }
    // The slow growth takes one more step, far beyond the 23 missions Gems has here.
    EXPECT_EQ(LevelCreator::GetMissionSize(GEMS, 998), 4);
    EXPECT_EQ(LevelCreator::GetMissionSize(GEMS, 999), 5);
    EXPECT_EQ(LevelCreator::GetMissionSize(JUNGLE, 10), 5);
}

TEST_F(CatalogueTest, MissionLookupsWorkOnTheCurrentWorld) {
    // Six Basic levels fill missions of 1, 2 and 2 and leave one out; three Gems levels fill 1 and
    // 2. Ids start at 1 in each world, so index 1 of Gems mission 2 is id 3.
    auto table = Squares(BASIC, 6);
    for (auto& l : Squares(GEMS, 3)) table.push_back(l);
    Build(table);
    world = GEMS;
    EXPECT_EQ(catalogue->currentCampaignMissionsData().size(), 2u);
    EXPECT_EQ(catalogue->lastMissionData()->missionID(), 2);
    EXPECT_EQ(catalogue->GetTotalLevelsInCampaignMission(2), 2);
    EXPECT_EQ(catalogue->GetCampaignLevelIDByIndex(2, 1), 3);

    world = BASIC;
    EXPECT_EQ(catalogue->lastMissionData()->missionID(), 3);
    EXPECT_TRUE(catalogue->IsLastLevelInSeries(2, 3));
    EXPECT_FALSE(catalogue->IsLastLevelInSeries(2, 2));

    // Basic has missions 1 to 3 here, and mission 1 holds a single level, so index 1 is already
    // past its end. Each of the five bad lookups logs one error.
    platform::LogCapture log;
    EXPECT_EQ(catalogue->GetCampaignMissionDataByMissionID(4), nullptr);
    EXPECT_EQ(catalogue->GetCampaignMissionDataByMissionID(0), nullptr);
    EXPECT_EQ(catalogue->GetTotalLevelsInCampaignMission(9), 0);
    EXPECT_EQ(catalogue->GetCampaignLevelIDByIndex(1, 1), -1);
    EXPECT_EQ(catalogue->GetCampaignLevelIDByIndex(1, -1), -1);
    EXPECT_EQ(log.messages(LogLevel::Error),
              (std::vector<std::string>{"invalid missoinID", "invalid missoinID", "invalid missoinID",
                                        "Invalid level index 1 in missionID 1", "Invalid level index -1 in missionID 1"}));

    // Worlds without missions still get an answer: a level in Endless or My Levels ends its
    // series, while in the editor or with no world set it does not.
    for (const auto& [w, last] : std::vector<std::pair<std::string, bool>>{
             {LevelCreator::WORLD_EDITOR, false}, {LevelCreator::WORLD_NONE, false},
             {LevelCreator::WORLD_ENDLESS, true}, {LevelCreator::WORLD_CUSTOM, true}}) {
        world = w;
        EXPECT_EQ(catalogue->IsLastLevelInSeries(1, 1), last) << w;
        EXPECT_TRUE(catalogue->currentCampaignMissionsData().empty()) << w;
        EXPECT_EQ(catalogue->lastMissionData(), nullptr) << w;
    }
}

TEST_F(CatalogueTest, TimeLimitsPerWorldDifficultyAndCategory) {
    auto table = Squares(BASIC, 3, {6, 9, 10});
    table.push_back({GEMS, LevelCreator::CATEGORY_1_MIRROR_HORIZONTAL, "square", MakeRaw("square", 5, 5, 9)});
    auto oneTouch = AllGroups(ONE_TOUCH, 6);
    // With six levels per group, index 12 opens the third group.
    oneTouch[12].raw = MakeRaw("square", 6, 3, 13); // the first two-mirror square
    table.insert(table.end(), oneTouch.begin(), oneTouch.end());
    Build(table);

    world = BASIC;
    struct Case {
        std::string world;
        int mission, difficulty, limit;
    };
    // Each coloured tile is worth 3000; difficulty 2 gives half and 3 a sixth. Mission 2 has 9 +
    // 10 tiles, so 57000, 28500 and 9500. Mission 1 has one level of 6 tiles, 18000, but gets
    // three times that.
    for (const Case& c : std::vector<Case>{{BASIC, 1, 1, 54000}, {BASIC, 1, 2, 27000}, {BASIC, 1, 3, 9000},
                                           {BASIC, 2, 1, 57000}, {BASIC, 2, 2, 28500}, {BASIC, 2, 3, 9500}}) {
        EXPECT_EQ(catalogue->GetCampaignMissionTimeLimit(c.world, c.mission, c.difficulty), c.limit)
            << c.mission << " " << c.difficulty;
    }
    EXPECT_EQ(catalogue->GetLevelTimeLimit(BASIC, 1, 1), 18000);
    EXPECT_EQ(catalogue->GetLevelTimeLimit(BASIC, 1, 0), 18000); // anything but 2 and 3 counts as 1

    world = GEMS;
    // 9 tiles x 3000 x the Gems factor 1.3 = 35100.
    EXPECT_EQ(catalogue->GetLevelTimeLimit(GEMS, 1, 1), 35100);
    EXPECT_EQ(catalogue->GetCampaignMissionTimeLimit(GEMS, 1, 1), 105300);

    world = ONE_TOUCH;
    LevelDataPtr plus;
    for (const auto& l : catalogue->levelsData(ONE_TOUCH))
        if (l->category() == LevelCreator::CATEGORY_2_MIRRORS && l->totalColoredTiles() == 13) plus = l;
    ASSERT_NE(plus, nullptr);
    // 13 x 3000 x 0.5 = 19500, tripled for the two-mirror category to 58500, and a sixth of that
    // is 9750.
    EXPECT_EQ(catalogue->GetLevelTimeLimit(ONE_TOUCH, plus->levelID(), 3), 9750);

    // My Levels carry no category and Endless levels "1mirrorHorizontal": never tripled.
    saved = {{"2", "square", MakeRaw("square", 6, 3, 13)}};
    world = LevelCreator::WORLD_CUSTOM;
    EXPECT_EQ(catalogue->GetCustomLevelTimeLimit(0, 1), 39000);
    world = LevelCreator::WORLD_ENDLESS;
    catalogue->SetRandomLevel(LevelCreator::CATEGORY_1_MIRROR_HORIZONTAL, "2", "square", MakeRaw("square", 6, 3, 13));
    // One level is saved, yet index 7 works, since Endless uses the level given to SetRandomLevel:
    // 39000 / 2.
    EXPECT_EQ(catalogue->GetCustomLevelTimeLimit(7, 2), 19500);
}

TEST_F(CatalogueTest, RunwayPoints) {
    std::vector<TableLevel> table;
    for (int colored : {11, 4, 20})
        table.push_back({RUNWAY, LevelCreator::CATEGORY_1_MIRROR_VERTICAL, "square", MakeRaw("square", 13, 2, colored)});
    Build(table);
    world = RUNWAY;
    // Entry 0 is the full tile count; the others are 0.6, 0.85 and 0.95 of it, rounded up: 6.6
    // gives 7, 9.35 gives 10 and 10.45 gives 11.
    const std::vector<int> first{11, 7, 10, 11};
    for (int d = 0; d < 4; ++d) {
        EXPECT_EQ(catalogue->GetRunwayLevelTotalPoints(1, d), first[d]) << d;
        EXPECT_EQ(catalogue->GetRunwayCampaignMissionPoints(1, d), first[d]) << d;
    }
    // 4 and 20 cells: 0.6 → 3 + 12, 0.85 → 4 + 17, 0.95 → 4 + 19.
    EXPECT_EQ(catalogue->GetRunwayCampaignMissionPoints(2, 0), 24);
    EXPECT_EQ(catalogue->GetRunwayCampaignMissionPoints(2, 1), 15);
    EXPECT_EQ(catalogue->GetRunwayCampaignMissionPoints(2, 2), 21);
    EXPECT_EQ(catalogue->GetRunwayCampaignMissionPoints(2, 3), 23);
}
