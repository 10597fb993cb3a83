// The player's progress: mission results, the first mission still to play, saved levels,
// and the export and import the save file goes through.
#include <gtest/gtest.h>

#include "content/LevelCreator.h"
#include "content/LevelData.h"
#include "flow/PlayerData.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"

using platform::LogCapture;
using platform::LogLevel;
using Status = PlayerData::CampaignMissionStatus;

namespace {

// Runs PlayerData through calls and compares what it hands back. Results go in with
// CampaignMissionCompleted and come out as a list of Status entries per world, or as two maps,
// difficulties and best values, that SetCampaignMissionsStatus joins again. Saved levels are
// addressed by list index and travel as maps of strings. Each test gets its own initialised
// PlayerData, and LogCapture shows which calls were refused. The catalogue fixture at the end adds
// a LevelCreator, because the questions there depend on which mission is the last one.
const std::string REGULAR = "campaignRegular";
// Runway is scored in points, where more is better. In campaignRegular the value is a time, where
// less is better, so the two worlds need opposite comparisons and opposite fillers.
const std::string RUNWAY = "campaignRunway";

// GoogleTest builds a new fixture object for every test, so no progress leaks from one test into
// the next.
class PlayerDataTest : public ::testing::Test {
protected:
    void SetUp() override { data.Init(); }
    PlayerData data;
};

// The worlds are present from the start, each with an empty mission map, so an export names all
// five even before anything is played.
TEST_F(PlayerDataTest, AFreshPlayerHasFiveEmptyWorlds) {
    EXPECT_EQ(data.stars(), 0);
    EXPECT_EQ(data.gameReviewStatus(), PlayerData::GAME_REVIEW_STATUS_NONE);
    EXPECT_EQ(data.firstDayTime(), 0);
    const PlayerData::DifficultyMap exported = data.highestDifficultyCompletedPerMission();
    ASSERT_EQ(exported.size(), 5u);
    std::size_t i = 0;
    for (const auto& [world, missions] : exported) {
        // The running index checks the order as well as the names: the export must follow
        // campaignWorlds().
        EXPECT_EQ(world, LevelCreator::campaignWorlds()[i++]);
        EXPECT_TRUE(missions.empty());
    }
    EXPECT_EQ(data.goalBestValuePerMission().size(), 5u);
}

// A mission's entry sits at index missionID - 1, so recording mission 3 first has to create
// entries 1 and 2. Those fillers have difficulty 0 and a value that a real result can beat: a huge
// time in Regular, 0 points in Runway.
TEST_F(PlayerDataTest, RecordingALaterMissionFillsTheGapBefore) {
    EXPECT_TRUE(data.CampaignMissionCompleted(REGULAR, 3, 2, 45000));
    // A Status reads mission ID, highest difficulty, best value.
    EXPECT_EQ(data.campaignMissionsStatus(REGULAR),
              (std::vector<Status>{{1, 0, 999999999}, {2, 0, 999999999}, {3, 2, 45000}}));

    data.CampaignMissionCompleted(RUNWAY, 2, 1, 14);
    EXPECT_EQ(data.campaignMissionsStatus(RUNWAY), (std::vector<Status>{{1, 0, 0}, {2, 1, 14}}));
}

// Difficulty and value are kept as separate bests, and the returned flag follows the value alone.
// In the last case Runway goes from 2 to 3 with 10 points again: the kept difficulty rises to 3,
// yet the call returns false because 10 does not beat 10. Then 12 points at difficulty 1 return
// true, and the difficulty stays 3.
TEST_F(PlayerDataTest, OnlyAStrictlyBetterResultIsAnImprovement) {
    struct Step {
        std::string world;
        std::int32_t difficulty;
        std::int64_t value;
        bool improved;
        // What the mission's entry must hold after this step, which can combine two different
        // runs.
        std::int32_t keptDifficulty;
        std::int64_t keptValue;
    };
    const std::vector<std::vector<Step>> cases = {
        {{REGULAR, 2, 30000, true, 2, 30000}, {REGULAR, 2, 30000, false, 2, 30000}},
        {{REGULAR, 2, 30000, true, 2, 30000}, {REGULAR, 1, 25000, true, 2, 25000}},
        {{REGULAR, 3, 20000, true, 3, 20000}, {REGULAR, 1, 40000, false, 3, 20000}},
        {{REGULAR, 0, 70000, true, 0, 70000}}, // a grade-0 run still sets the best time
        {{RUNWAY, 0, 0, false, 0, 0}},         // 0 points do not beat the filler's 0
        {{RUNWAY, 2, 10, true, 2, 10}, {RUNWAY, 3, 10, false, 3, 10}, {RUNWAY, 1, 12, true, 3, 12}},
    };
    for (std::size_t c = 0; c < cases.size(); ++c) {
        // The steps of one case build on each other, so every case starts from its own PlayerData
        // instead of the fixture's.
        PlayerData p;
        p.Init();
        for (const Step& s : cases[c]) {
            EXPECT_EQ(p.CampaignMissionCompleted(s.world, 1, s.difficulty, s.value), s.improved) << "case " << c;
            const Status& e = p.campaignMissionsStatus(s.world).at(0);
            EXPECT_EQ(e.highestDifficultyCompleted, s.keptDifficulty) << "case " << c;
            EXPECT_EQ(e.goalBestValue, s.keptValue) << "case " << c;
        }
    }
}

// Completing mission 2 leaves two entries, the filler for 1 and the real one. IDs 0 and 3
// therefore lie just outside the list at either end, and a lookup there answers false or 0 instead
// of failing.
TEST_F(PlayerDataTest, CompletionLookupsOutsideTheListAreFalse) {
    data.CampaignMissionCompleted(REGULAR, 2, 3, 1000);
    EXPECT_FALSE(data.DidCompleteCampaignMission(REGULAR, 0));
    EXPECT_FALSE(data.DidCompleteCampaignMission(REGULAR, 1)); // filler
    EXPECT_TRUE(data.DidCompleteCampaignMission(REGULAR, 2));
    EXPECT_FALSE(data.DidCompleteCampaignMission(REGULAR, 3));
    EXPECT_EQ(data.GetHighestDifficultyCompletedInCamapginMission(REGULAR, 2), 3);
    EXPECT_EQ(data.GetHighestDifficultyCompletedInCamapginMission(REGULAR, 9), 0);
    EXPECT_EQ(data.GetHighestDifficultyCompletedInCamapginMission(REGULAR, -1), 0);
}

// One call has a world outside the campaign, the other a mission ID below 1. Each logs one error
// and returns false, and the Regular list stays empty: not even a filler is added.
TEST_F(PlayerDataTest, BadWorldsAndMissionIDsAreLoggedAndChangeNothing) {
    LogCapture log;
    EXPECT_FALSE(data.CampaignMissionCompleted("endless", 1, 3, 10));
    EXPECT_FALSE(data.CampaignMissionCompleted(REGULAR, 0, 3, 10));
    EXPECT_EQ(log.count(LogLevel::Error), 2);
    EXPECT_TRUE(data.campaignMissionsStatus(REGULAR).empty());
}

// Every kind of progress is set first, so that a field the reset forgets shows up here.
TEST_F(PlayerDataTest, ResetKeepsOnlyTheFirstDay) {
    data.setFirstDayTime(1766361600);
    data.setStars(12);
    data.setGameReviewStatus(PlayerData::GAME_REVIEW_STATUS_ACCEPTED);
    data.CampaignMissionCompleted(REGULAR, 1, 3, 1000);
    data.AddSaveLevelData("a", "square", "2", 4, 4, "4_4_b", 0, 0);
    data.ResetData();
    EXPECT_EQ(data.stars(), 0);
    // The literal pins the stored text itself, which a comparison with the constant would not.
    EXPECT_EQ(data.gameReviewStatus(), "none");
    EXPECT_EQ(data.firstDayTime(), 1766361600);
    EXPECT_TRUE(data.campaignMissionsStatus(REGULAR).empty());
    EXPECT_TRUE(data.savedLevelsData().empty());
    // A reset leaves the five empty worlds in place, as Init does, so recording and exporting can
    // go on without another Init.
    EXPECT_EQ(data.highestDifficultyCompletedPerMission().size(), 5u);
}

// The data holds the awkward entries on purpose: fillers for Regular missions 2 and 3 and for
// Runway mission 1, and a Mixed run at difficulty 0. The fillers have to be exported too, since a
// gap between missions makes the import log an error, and none is allowed here.
TEST_F(PlayerDataTest, CampaignProgressSurvivesExportAndImport) {
    data.CampaignMissionCompleted(REGULAR, 1, 3, 21000);
    data.CampaignMissionCompleted(REGULAR, 4, 1, 60123);
    data.CampaignMissionCompleted(RUNWAY, 2, 2, 19);
    data.CampaignMissionCompleted("campaignMixed", 1, 0, 88000);

    PlayerData copy;
    copy.Init();
    LogCapture log;
    EXPECT_TRUE(copy.SetCampaignMissionsStatus(data.highestDifficultyCompletedPerMission(), data.goalBestValuePerMission()));
    EXPECT_EQ(log.count(LogLevel::Error), 0);
    for (const std::string& world : LevelCreator::campaignWorlds())
        EXPECT_EQ(copy.campaignMissionsStatus(world), data.campaignMissionsStatus(world)) << world;
    EXPECT_EQ(copy.highestDifficultyCompletedPerMission(), data.highestDifficultyCompletedPerMission());
}

// A false return means that something was dropped, not that nothing was loaded. Within a world the
// entries are taken in order up to the first one that does not fit, and a bad world does not stop
// the others.
TEST_F(PlayerDataTest, ImportOfInconsistentProgressLogsAndKeepsWhatItCan) {
    struct Case {
        const char* name;
        PlayerData::DifficultyMap difficulties;
        PlayerData::BestValueMap best;
        std::vector<Status> regular;
    };
    // The map keys count missions from 0, so {0, 3} with {0, 100} becomes Status {1, 3, 100}. In
    // the gap case key 1 is absent, so key 2 is dropped although both maps have it.
    const std::vector<Case> cases = {
        {"counts differ", {{REGULAR, {{0, 3}, {1, 2}}}}, {{REGULAR, {{0, 100}}}}, {{1, 3, 100}}},
        {"gap in the missions", {{REGULAR, {{0, 3}, {2, 2}}}}, {{REGULAR, {{0, 100}, {2, 300}}}}, {{1, 3, 100}}},
        {"world missing from the best values", {{REGULAR, {{0, 3}}}}, {}, {}},
        {"not a campaign world", {{"endless", {{0, 1}}}, {REGULAR, {{0, 2}}}},
         {{"endless", {{0, 1}}}, {REGULAR, {{0, 5}}}}, {{1, 2, 5}}},
    };
    for (const Case& c : cases) {
        PlayerData p;
        p.Init();
        p.CampaignMissionCompleted("campaignOneTouch", 1, 1, 1); // replaced by the import
        LogCapture log;
        EXPECT_FALSE(p.SetCampaignMissionsStatus(c.difficulties, c.best)) << c.name;
        EXPECT_TRUE(log.contains(LogLevel::Error, "campaign missions status loading data error")) << c.name;
        EXPECT_EQ(p.campaignMissionsStatus(REGULAR), c.regular) << c.name;
        EXPECT_TRUE(p.campaignMissionsStatus("campaignOneTouch").empty()) << c.name;
        // Worlds that the import does not name come back empty instead of vanishing, and "endless"
        // does not become a sixth.
        EXPECT_EQ(p.highestDifficultyCompletedPerMission().size(), 5u) << c.name;
    }
}

// ---- saved levels ------------------------------------------------------------------------

TEST_F(PlayerDataTest, SavedLevelsKeepTheirBestResults) {
    data.AddSaveLevelData("Castle", "square", "1horizontal", 4, 4, "4_4_b", 0, 0);
    data.UpdateSavedLevelCompletionData(0, 2, 41000);
    // A higher difficulty in a slower time: the difficulty rises to 3 while 41000 stays, so the
    // two bests come from different runs.
    data.UpdateSavedLevelCompletionData(0, 3, 50000);
    EXPECT_EQ(data.savedLevelsData()[0].highestDifficultyCompleted(), 3);
    EXPECT_EQ(data.savedLevelsData()[0].goalBestValue(), 41000);

    // The last two arguments are the difficulty and best value to start with. A best value of 0
    // here means no result yet: if it counted as a time, 90000 could never replace it.
    data.AddSaveLevelData("Slow", "square", "1horizontal", 4, 4, "4_4_b", 0, 0);
    data.UpdateSavedLevelCompletionData(1, 0, 90000); // grade 0 still records the time
    EXPECT_EQ(data.savedLevelsData()[1].highestDifficultyCompleted(), 0);
    EXPECT_EQ(data.savedLevelsData()[1].goalBestValue(), 90000);

    data.UpdateSavedLevelRawData(1, "4_4_w");
    EXPECT_EQ(data.savedLevelsData()[1].rawData(), "4_4_w");
}

// Levels are known only by position, so an index held across a deletion may point at another
// level: "three" moves from 2 to 1.
TEST_F(PlayerDataTest, DeletingMovesLaterLevelsDown) {
    for (const char* name : {"one", "two", "three"}) data.AddSaveLevelData(name, "square", "2", 4, 4, "4_4_b", 0, 0);
    data.DeleteSavedLevelData(1);
    ASSERT_EQ(data.savedLevelsData().size(), 2u);
    EXPECT_EQ(data.savedLevelsData()[1].name(), "three");
}

// With one level stored only index 0 is valid, so 1 is the nearest miss above and -1 the one
// below. Deleting logs no index, while the two updates add theirs to the message.
TEST_F(PlayerDataTest, IndicesOutsideTheListAreLoggedAndIgnored) {
    data.AddSaveLevelData("one", "square", "2", 4, 4, "4_4_b", 1, 100);
    LogCapture log;
    data.DeleteSavedLevelData(1);
    data.DeleteSavedLevelData(-1);
    data.UpdateSavedLevelRawData(5, "x");
    data.UpdateSavedLevelCompletionData(1, 3, 1);
    EXPECT_EQ(log.messages(LogLevel::Error),
              (std::vector<std::string>{"invalid index", "invalid index", "invalid index 5", "invalid index 1"}));
    ASSERT_EQ(data.savedLevelsData().size(), 1u);
    EXPECT_EQ(data.savedLevelsData()[0].GetStringFormat(), data.savedLevelsDataForExport()[0]);
    EXPECT_EQ(data.savedLevelsData()[0].highestDifficultyCompleted(), 1);
}

// Numbers are written as decimal strings, and the exported maps must be accepted by
// SetSavedLevelsData unchanged.
TEST_F(PlayerDataTest, SavedLevelsExportInTheFileForm) {
    data.AddSaveLevelData("Hex", "hexagon", "2", 7, 4, "7_4_b_b", 0, 0);
    const auto exported = data.savedLevelsDataForExport();
    ASSERT_EQ(exported.size(), 1u);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"name", "Hex"},       {"tileType", "hexagon"},          {"mirrorType", "2"}, {"rows", "7"},
        {"columns", "4"},      {"rawData", "7_4_b_b"},           {"highestDifficultyCompleted", "0"},
        {"goalBestValue", "0"}};
    // Copying the map into a vector of pairs makes the order of the keys part of the comparison.
    EXPECT_EQ((std::vector<std::pair<std::string, std::string>>(exported[0].begin(), exported[0].end())), expected);

    PlayerData copy;
    copy.Init();
    EXPECT_TRUE(copy.SetSavedLevelsData(exported));
    EXPECT_EQ(copy.savedLevelsDataForExport(), exported);
}

// The older form has "bestTime" where the current one has "goalBestValue". The import moves the
// value across and logs it as information, still returning true, and the next export uses the
// current key.
TEST_F(PlayerDataTest, AnOldLevelWithBestTimeIsMigrated) {
    LogCapture log;
    EXPECT_TRUE(data.SetSavedLevelsData({{{"name", "Old one"},
                                          {"tileType", "triangle"},
                                          {"mirrorType", "1vertical"},
                                          {"rows", "7"},
                                          {"columns", "4"},
                                          {"rawData", "7_4_b"},
                                          {"highestDifficultyCompleted", "1"},
                                          {"bestTime", "41000"}}}));
    EXPECT_TRUE(log.contains(LogLevel::Info, "MIGRATED"));
    ASSERT_EQ(data.savedLevelsData().size(), 1u);
    EXPECT_EQ(data.savedLevelsData()[0].goalBestValue(), 41000);
    EXPECT_EQ(*data.savedLevelsDataForExport()[0].find("goalBestValue"), "41000");
}

// One bad entry costs only itself: the good level between the bad ones is loaded, and the false
// return tells the caller that some were left out.
TEST_F(PlayerDataTest, ALevelThatCannotBeRebuiltIsLeftOut) {
    const PlayerData::LevelStringMap good = {{"name", "ok"},        {"tileType", "square"}, {"mirrorType", "2"},
                                             {"rows", "4"},         {"columns", "4"},       {"rawData", "4_4_b"},
                                             {"highestDifficultyCompleted", "0"}, {"goalBestValue", "0"}};
    PlayerData::LevelStringMap badNumber = good;
    // The text begins with a valid number, so a parser that stops at the first other character
    // would take it as 4. The whole string has to be a number.
    badNumber.set("rows", "4 rows");
    PlayerData::LevelStringMap tooBig = good;
    // All digits, but beyond the 2147483647 that a 32-bit int can hold.
    tooBig.set("columns", "99999999999");
    const PlayerData::LevelStringMap missing{{"name", "no size"}};
    LogCapture log;
    EXPECT_FALSE(data.SetSavedLevelsData({badNumber, good, tooBig, missing}));
    ASSERT_EQ(data.savedLevelsData().size(), 1u);
    EXPECT_EQ(data.savedLevelsData()[0].name(), "ok");
    // The logged index is the position in the input: the good level was at 1 there but ends up at
    // 0 in the list.
    EXPECT_EQ(log.messages(LogLevel::Error),
              (std::vector<std::string>{"invalid saved level data at index 0", "invalid saved level data at index 2",
                                        "invalid saved level data at index 3"}));
}

// ---- the first mission still to play -----------------------------------------------------

class PlayerDataCatalogueTest : public PlayerDataTest {
protected:
    // The base SetUp has to be called explicitly, or data would be left without Init.
    void SetUp() override {
        PlayerDataTest::SetUp();
        platform::Engine::reset();
        Worlds::Enter(REGULAR);
        creator = platform::Node::create("LevelCreator")->addComponent<LevelCreator>();
        // A small Basic catalogue of every category and tile type; the other worlds stay empty.
        creator->Initiate([](LevelCreator& c) {
            // Builds a raw level: rows, columns, then one code per cell with every fifth filled. A
            // 4 by 10 square level starts "4_10_b_w_w_w_w_b" and has 8 filled cells out of 40. The
            // count comes from CellCount because hexagon levels have fewer cells than rows times
            // columns.
            auto raw = [](const std::string& tileType, int rows, int columns) {
                std::string s = std::to_string(rows) + "_" + std::to_string(columns);
                for (int i = 0; i < LevelData::CellCount(tileType, rows, columns); ++i) s += i % 5 == 0 ? "_b" : "_w";
                return s;
            };
            // Twenty rounds of three tile types in three categories add 180 levels, 60 to each
            // category.
            for (int i = 0; i < 20; ++i)
                for (const char* tile : {"square", "triangle", "hexagon"}) {
                    c.AddSpecificLevelData(REGULAR, LevelCreator::CATEGORY_1_MIRROR_HORIZONTAL, "1horizontal", tile,
                                           raw(tile, 4, 10));
                    c.AddSpecificLevelData(REGULAR, LevelCreator::CATEGORY_1_MIRROR_VERTICAL, "1vertical", tile,
                                           raw(tile, 10, 4));
                    c.AddSpecificLevelData(REGULAR, LevelCreator::CATEGORY_2_MIRRORS, "2", tile, raw(tile, 7, 5));
                }
        });
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the pointer is checked
        // before it is used and no test runs without a last mission.
        ASSERT_NE(creator->lastMissionData(), nullptr);
        last = creator->lastMissionData()->missionID();
        // The tests treat missions 4 and 5 as ordinary ones with more to follow, so the last has
        // to come later.
        ASSERT_GT(last, 5);
    }
    // The engine and the current world are reached through static calls, so they are put back for
    // the tests that run next.
    void TearDown() override {
        platform::Engine::reset();
        Worlds::Enter(Worlds::NONE);
    }
    LevelCreator* creator = nullptr;
    int last = 0;
};

// Only the last entry is looked at. An empty list gives 1; a last entry at difficulty 0 gives that
// mission again, not the fillers 1 to 3 before it; a completed one gives the next ID, but never
// one beyond the catalogue's last mission.
TEST_F(PlayerDataCatalogueTest, FirstIncompleteMissionFollowsTheLastEntry) {
    EXPECT_EQ(data.GetFirstIncompleteCampaignMissionID(REGULAR), 1);
    data.CampaignMissionCompleted(REGULAR, 4, 0, 50000); // entries 1..4, the 4th not completed
    EXPECT_EQ(data.GetFirstIncompleteCampaignMissionID(REGULAR), 4);
    data.CampaignMissionCompleted(REGULAR, 4, 2, 40000);
    EXPECT_EQ(data.GetFirstIncompleteCampaignMissionID(REGULAR), 5);
    data.CampaignMissionCompleted(REGULAR, last, 1, 40000); // the whole campaign is done
    EXPECT_EQ(data.GetFirstIncompleteCampaignMissionID(REGULAR), last);
}

// Reaching the last mission at a difficulty counts for that one and those below it. The earlier
// missions here are all fillers at 0 and do not matter.
TEST_F(PlayerDataCatalogueTest, CampaignCompletionLooksAtTheLastMission) {
    EXPECT_FALSE(data.DidCompleteCampaignInDifficulty(REGULAR, 1));
    data.CampaignMissionCompleted(REGULAR, last, 2, 40000);
    EXPECT_TRUE(data.DidCompleteCampaignInDifficulty(REGULAR, 1));
    EXPECT_TRUE(data.DidCompleteCampaignInDifficulty(REGULAR, 2));
    EXPECT_FALSE(data.DidCompleteCampaignInDifficulty(REGULAR, 3));

    LogCapture log;
    // Difficulties run from 1 to 3. One outside that range is logged but still compared: 2 reaches
    // 0, so this is true, while 2 does not reach 4.
    EXPECT_TRUE(data.DidCompleteCampaignInDifficulty(REGULAR, 0)); // still answered by the comparison
    EXPECT_FALSE(data.DidCompleteCampaignInDifficulty(REGULAR, 4));
    EXPECT_EQ(log.messages(LogLevel::Error), (std::vector<std::string>{"invalid difficulty 0", "invalid difficulty 4"}));
}

} // namespace
