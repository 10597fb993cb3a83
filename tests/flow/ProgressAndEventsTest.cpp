// Progress across restarts, play going on when the save file cannot be written, and the
// analytics events with their parameters.
#include <filesystem>

#include "content/LevelCreator.h"
#include "flow/AnalyticsManager.h"
#include "flow/GameFlowManager.h"
#include "flow/LevelFlowManager.h"
#include "flow/MyLevelsFlowManager.h"
#include "flow/PlayerData.h"
#include "flow/SavedDataManager.h"
#include "tests/flow/FlowHarness.h"

using platform::services::AnalyticsParams;
using platform::services::AnalyticsValue;

namespace {
const std::string& REGULAR = LevelCreator::WORLD_CAMPAIGN_REGULAR;
const std::string& ONE_TOUCH = LevelCreator::WORLD_CAMPAIGN_ONE_TOUCH;

// Builds the three parameters in the order the events send them; level events use it too, with
// another name for the ID. The types matter as much as the numbers: a variant holding a 32-bit 5
// is not equal to one holding a 64-bit 5, so only the last value is 64 bits wide.
AnalyticsParams missionParams(const char* id, int value, int difficulty, const char* valueName, std::int64_t v) {
    return {{id, AnalyticsValue{std::int32_t{value}}},
            {"difficulty", AnalyticsValue{std::int32_t{difficulty}}},
            {valueName, AnalyticsValue{v}}};
}
} // namespace

// Nothing is booted here. Each test calls Boot itself, because one of them has to block the save
// file before the game starts.
class ProgressAndEventsTest : public FlowHarness {};

TEST_F(ProgressAndEventsTest, ProgressSurvivesARestartWithTheSameDataFolder) {
    Boot(); // first start: mission 1 of Basic
    const int levels = LevelsIn(1);
    const int t3 = TimeLimit(1, 3);
    FinishMission(1, t3);
    // The stars are added on this click and not when the level is completed, so the total can be
    // checked only after it.
    game().LevelCompletePopupContinueClicked();
    ASSERT_EQ(player().stars(), 3);

    ClearTrace();
    // The trace is cleared first, so the splash screen found below belongs to the second start.
    Reboot();
    EXPECT_TRUE(Asked("OpenSplashScreen true")) << "a returning start";
    EXPECT_EQ(player().stars(), 3);
    EXPECT_EQ(player().GetHighestDifficultyCompletedInCamapginMission(REGULAR, 1), 3);
    EXPECT_EQ(player().campaignMissionsStatus(REGULAR)[0].goalBestValue, t3);
    // Grade, best time and stars came back from the file, and the next open mission follows from
    // them: with mission 1 done it is 2.
    EXPECT_EQ(player().GetFirstIncompleteCampaignMissionID(REGULAR), 2);
    ASSERT_GE(levels, 1);

    // Mission 1 done: Basic now opens on its map.
    Wait(1300);
    ClearTrace();
    game().EnterCampaignRegular();
    EXPECT_TRUE(Asked("ShowCampaign true true false"));
}

TEST_F(ProgressAndEventsTest, PlayGoesOnWhenTheSaveFileCannotBeWritten) {
    // Something holds the name the save is written under first.
    std::filesystem::create_directories(dataDir / "save.dat.tmp");
    Boot();
    // Starting the game already saves once, so the failure shows before anything has been played.
    EXPECT_EQ(SavedDataManager::instance()->lastSaveStatus(), SavedDataManager::SaveStatus::Failed);
    EXPECT_EQ(level().currentCampaignMissionID(), 1) << "the first mission still starts";

    FinishMission(1, TimeLimit(1, 3));
    EXPECT_TRUE(AskedStartingWith("ShowLevelCompletedPopup 3"));
    // The stars and the step to mission 2 come from the state in memory and do not wait for a
    // successful save.
    game().LevelCompletePopupContinueClicked();
    EXPECT_EQ(player().stars(), 3);
    EXPECT_EQ(level().currentCampaignMissionID(), 2);

    // Once the folder is writable again the next save point keeps everything.
    std::filesystem::remove(dataDir / "save.dat.tmp");
    // The sound switch merely serves as the next occasion to save. The file then holds the three
    // stars earned while saving was failing, so a save writes the whole progress and not just the
    // latest change.
    game().SoundEnableDisableClicked();
    EXPECT_EQ(SavedDataManager::instance()->lastSaveStatus(), SavedDataManager::SaveStatus::Saved);
    EXPECT_EQ(OnDisk().stars, 3);
}

TEST_F(ProgressAndEventsTest, AOneTouchMissionSendsOneEventPerLevelThenTheMissionEvent) {
    Boot();
    SetWorld(ONE_TOUCH);
    CompleteMissions(ONE_TOUCH, 1);
    const int m = MissionWithLevels(3, 2);
    ASSERT_GT(m, 0);
    const int total = LevelsIn(m);
    ClearEvents();
    level().LevelSelected(m, 0);
    for (int i = 0; i < total; ++i) {
        level().LevelCompleted(4000 * (i + 1)); // the running mission time
        // The next level starts about a second after the previous one is completed, so 1100 ms is
        // enough to have it in place. After the last level nothing follows and there is no wait.
        if (i + 1 < total) Wait(1100);
    }
    const auto levelEvents = Events("completed_campaign_one_touch_level");
    const auto missionEvents = Events("completed_campaign_one_touch_mission");
    ASSERT_EQ(levelEvents.size(), static_cast<std::size_t>(total));
    ASSERT_EQ(missionEvents.size(), 1u);
    for (int i = 0; i < total; ++i) {
        const auto& p = levelEvents[static_cast<std::size_t>(i)].second;
        EXPECT_EQ(p[0].first, "levelid");
        EXPECT_EQ(std::get<std::int32_t>(p[0].second), catalogue().GetCampaignLevelIDByIndex(m, i));
    }
    const AnalyticsParams& lastLevel = levelEvents.back().second;
    // The time is the third parameter of a level event and the grade the second. The mission event
    // must repeat both from the last level, because the time runs on through the whole mission:
    // with three levels it is 12000.
    const std::int64_t lastTime = std::get<std::int64_t>(lastLevel[2].second);
    const int lastGrade = std::get<std::int32_t>(lastLevel[1].second);
    EXPECT_EQ(missionEvents[0].second, missionParams("missionid", m, lastGrade, "completion_time", lastTime));

    // The level event comes first, the mission event once the result is recorded.
    const auto& all = platform::services::Analytics::sent();
    // Finds the place of the nth event with a name, counting from 0, or -1 if there are not that
    // many. The counter moves only on a matching name, since && does not evaluate its right side
    // otherwise.
    auto position = [&](const std::string& name, int nth) {
        int seen = 0;
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i].first == name && seen++ == nth) return static_cast<int>(i);
        return -1;
    };
    // Index total - 1 is the level event of the last level, the one sent nearest to the mission
    // event.
    EXPECT_LT(position("completed_campaign_one_touch_level", total - 1),
              position("completed_campaign_one_touch_mission", 0));
}

TEST_F(ProgressAndEventsTest, StarsUpdateReportsTheTotalTheStarsWillMake) {
    Boot();
    SetWorld(REGULAR);
    player().setStars(15);
    // Grade 1 is on record, so finishing with grade 3 earns 3 - 1 = 2 stars, and the event must
    // announce 15 + 2 = 17 while the player still holds 15.
    player().CampaignMissionCompleted(REGULAR, 5, 1, TimeLimit(5, 1));
    ClearEvents();
    FinishMission(5, TimeLimit(5, 3));
    const auto updates = Events("stars_update");
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].second, (AnalyticsParams{{"earned", AnalyticsValue{std::int32_t{2}}},
                                                  {"total", AnalyticsValue{std::int32_t{17}}},
                                                  {"source", AnalyticsValue{REGULAR}}}));
    EXPECT_EQ(player().stars(), 15) << "reported before the stars are added";
}

TEST_F(ProgressAndEventsTest, EndlessAndMyLevelsCompletionsSendNothing) {
    Boot();
    game().EnterEndless();
    AddSavedLevel("mine");
    // Cleared once, ahead of both completions, so the loop at the end looks at the events of the
    // endless level and of the saved level together.
    ClearEvents();
    level().LevelCompleted(4000);
    game().LevelQuitConfirmed();
    myLevels().PlayAllMyLevels();
    level().LevelCompleted(4000);
    for (const auto& [name, params] : platform::services::Analytics::sent()) {
        // Searching backwards from position 0 can match only at the very start of the name, which
        // makes this a test for the prefix.
        EXPECT_NE(name.rfind("completed_", 0), 0u) << name;
        EXPECT_NE(name, "stars_update");
    }
}

TEST_F(ProgressAndEventsTest, EveryEventCarriesItsParametersInOrderWithTheirTypes) {
    Boot();
    ClearEvents();
    // The manager is called directly, without any play, so the numbers are free to choose and each
    // one can be recognised in its event.
    AnalyticsManager& a = *AnalyticsManager::instance();
    a.EnteredMainMenu(true);
    a.CompletedCampaignRegularMission(4, 2, 41000);
    a.CompletedCampaignMixedMission(5, 1, 51000);
    a.CompletedCampaignReverseLevel(17, 3, 9000);
    a.CompletedCampaignRunwayMission(3, 2, 25);
    a.CompletedCampaignRunwayLevel(12, 1, 14);
    a.FeatureUnlocked("custom");
    a.GameReview(2, false);
    // Lists are compared as a whole, so an extra, missing or misplaced event fails the test just
    // like a wrong type. Runway events name their value completion_points, while the timed worlds
    // use completion_time.
    const std::vector<std::pair<std::string, AnalyticsParams>> expected = {
        {"entered_main_menu", {{"first_time_in_session", AnalyticsValue{true}}}},
        {"completed_campaign_regular_mission", missionParams("missionid", 4, 2, "completion_time", 41000)},
        {"completed_campaign_mixed_mission", missionParams("missionid", 5, 1, "completion_time", 51000)},
        {"completed_campaign_reverse_level", missionParams("levelid", 17, 3, "completion_time", 9000)},
        {"completed_campaign_runway_mission", missionParams("missionid", 3, 2, "completion_points", 25)},
        {"completed_campaign_runway_level", missionParams("levelid", 12, 1, "completion_points", 14)},
        {"feature_unlocked", {{"feature", AnalyticsValue{std::string("custom")}}}},
        {"game_review", {{"score", AnalyticsValue{std::int32_t{2}}}, {"went_to_store", AnalyticsValue{false}}}},
    };
    EXPECT_EQ(platform::services::Analytics::sent(), expected);
}
