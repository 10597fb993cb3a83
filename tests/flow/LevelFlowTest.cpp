// One level from its start to its end: the bars, grading against the mission's limits,
// stars over the recorded grade, the best-result mark, the series of levels of a mission,
// retries, failures and the tutorials.
#include <optional>

#include "content/LevelCreator.h"
#include "flow/GameFlowManager.h"
#include "flow/LevelFlowManager.h"
#include "flow/PlayerData.h"
#include "interface/InterfaceManager.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "interface/LevelTimer.h"
#include "tests/flow/FlowHarness.h"

using platform::LogCapture;
using platform::LogLevel;

namespace {
const std::string& REGULAR = LevelCreator::WORLD_CAMPAIGN_REGULAR;
const std::string& ONE_TOUCH = LevelCreator::WORLD_CAMPAIGN_ONE_TOUCH;
const std::string& RUNWAY = LevelCreator::WORLD_CAMPAIGN_RUNWAY;
const std::string& REVERSE = LevelCreator::WORLD_CAMPAIGN_REVERSE;
const std::string& MIXED = LevelCreator::WORLD_CAMPAIGN_MIXED;
} // namespace

class LevelFlowTest : public FlowHarness {
protected:
    // The harness has to be set up before Boot can run. The trace and the events are cleared last,
    // so a test sees only the calls and events it causes itself, not those of the boot or of
    // dismissing the guide.
    void SetUp() override {
        FlowHarness::SetUp();
        Boot();
        game().GuideOKClicked(true);
        SetWorld(REGULAR);
        ClearTrace();
        ClearEvents();
    }

    // The grade the last mission-completion event reported.
    std::optional<int> LastMissionGrade(const std::string& event) {
        // The grade is read by position, as the second parameter of the newest event with that
        // name, and must be stored as a 32-bit integer or std::get throws. With no such event the
        // result is nullopt, which equals no grade, so a comparison fails cleanly instead of
        // reading an empty list.
        const auto events = Events(event);
        if (events.empty()) return std::nullopt;
        return std::get<std::int32_t>(events.back().second[1].second);
    }

    // The level timer as the layout provides it (a plain one while the scene has none).
    LevelTimer& Timer() {
        // Both objects are created only when absent and the timer is hung on the manager, so
        // repeated calls return the same timer and a value set through it stays in place.
        InterfaceManager* im = InterfaceManager::instance();
        if (!im) im = platform::Node::create("InterfaceManager")->addComponent<InterfaceManager>();
        if (!im->levelTimer) im->levelTimer = platform::Node::create("LevelTimer")->addComponent<LevelTimer>();
        return *im->levelTimer;
    }
};

TEST_F(LevelFlowTest, TheFirstLevelShowsTheBarsWithTheMissionsLimitsAndLaterOnesKeepThem) {
    // The test goes on to select level index 1, so it needs a mission with at least two levels;
    // the assertion stops it when none was found.
    const int m = MissionWithLevels(2, 2);
    ASSERT_GT(m, 0);
    CompleteMissions(REGULAR, m);
    const int total = LevelsIn(m);
    const int t1 = TimeLimit(m, 1);
    level().LevelSelected(m, 0);
    EXPECT_EQ(level().currentLevelID(), catalogue().GetCampaignLevelIDByIndex(m, 0));
    // The loosest limit is in milliseconds and reaches the bars as whole seconds rounded up: 60000
    // gives 60, 60001 gives 61. The two tighter limits are passed on unrounded.
    EXPECT_TRUE(Asked("ShowRegularTopAndBottomBars 0 " + std::to_string(total) + " " +
                      std::to_string((t1 + 999) / 1000) + " " + std::to_string(TimeLimit(m, 2)) + " " +
                      std::to_string(TimeLimit(m, 3))));

    ClearTrace();
    level().LevelSelected(m, 1);
    // The bars are not set up a second time within a mission, as that would hand them fresh
    // limits. Only the progress number moves on, and the timer is resumed before the level is
    // created.
    EXPECT_FALSE(AskedStartingWith("ShowRegularTopAndBottomBars"));
    EXPECT_LT(IndexOf("UnpauseTimer"), IndexOf("CreateLevel false"));
    EXPECT_TRUE(Asked("UpdateTopBarLevelProgress 1 " + std::to_string(total)));

    SetWorld(RUNWAY);
    CompleteMissions(RUNWAY, 1);
    ClearTrace();
    level().LevelSelected(2, 0);
    // Runway bars take four point values, indexes 0 to 3, where the timed bars take three limits.
    EXPECT_TRUE(Asked("ShowRunwayTopAndBottomBars 0 " + std::to_string(LevelsIn(2)) + " " +
                      std::to_string(RunwayPoints(2, 0)) + " " + std::to_string(RunwayPoints(2, 1)) + " " +
                      std::to_string(RunwayPoints(2, 2)) + " " + std::to_string(RunwayPoints(2, 3))));
    // The second flag says whether this level is also the last of its mission, so it is true here
    // only when mission 2 has a single level.
    EXPECT_TRUE(Asked("RunwayNewLevelStarted true " + std::string(LevelsIn(2) == 1 ? "true" : "false")));
}

TEST_F(LevelFlowTest, TimesAndPointsAreGradedInclusiveOfEachLimit) {
    const int m = 5;
    const int t1 = TimeLimit(m, 1), t2 = TimeLimit(m, 2), t3 = TimeLimit(m, 3);
    // The limits must differ strictly, or the table below would expect two grades for one time:
    // with t3 equal to t2 the same result would have to be both 3 and 2.
    ASSERT_LT(t3, t2);
    ASSERT_LT(t2, t1);
    // Less time is better, so each limit is tried exactly and one millisecond above it: t3 still
    // earns 3, t3 + 1 drops to 2, and t1 + 1 earns nothing.
    const std::pair<std::int64_t, int> timed[] = {{t3, 3}, {t3 + 1, 2}, {t2, 2}, {t2 + 1, 1}, {t1, 1}, {t1 + 1, 0}};
    for (const auto& [result, grade] : timed) {
        // The same mission is finished again and again with falling grades. The event is expected
        // to carry the grade of the run just played, not the best one on record, which stays at 3
        // after the first run.
        FinishMission(m, result);
        EXPECT_EQ(LastMissionGrade("completed_campaign_regular_mission"), grade) << result << " ms";
    }

    SetWorld(RUNWAY);
    const int p1 = RunwayPoints(m, 1), p2 = RunwayPoints(m, 2), p3 = RunwayPoints(m, 3);
    ASSERT_LT(p1, p2);
    // Points run the other way from times: more is better, so the step beyond a limit is one point
    // below it. Exactly p3 earns 3, p3 - 1 earns 2, and p1 - 1 earns 0.
    const std::pair<std::int64_t, int> points[] = {{p3, 3}, {p3 - 1, 2}, {p2, 2}, {p1, 1}, {p1 - 1, 0}};
    for (const auto& [result, grade] : points) {
        FinishMission(m, result);
        EXPECT_EQ(LastMissionGrade("completed_campaign_runway_mission"), grade) << result << " points";
    }
}

TEST_F(LevelFlowTest, StarsAreTheNewGradeAboveTheRecordedOne) {
    const int m = 5;
    // Grade 1 is put on record directly, without play, so the run that follows with grade 3 is
    // worth 3 - 1 = 2 stars.
    player().CampaignMissionCompleted(REGULAR, m, 1, TimeLimit(m, 1));
    FinishMission(m, TimeLimit(m, 3));
    ASSERT_TRUE(game().starsEarnedData().has_value());
    EXPECT_EQ(game().starsEarnedData()->stars, 2);
    EXPECT_EQ(game().starsEarnedData()->campaignMissionID, m);
    EXPECT_EQ(player().GetHighestDifficultyCompletedInCamapginMission(REGULAR, m), 3);

    // The stars of the first run are handed over before the second one, so the check below
    // concerns the second run alone.
    game().StarsGiven();
    FinishMission(m, TimeLimit(m, 2));
    EXPECT_FALSE(game().starsEarnedData().has_value()) << "grade 2 after grade 3 earns nothing";
    EXPECT_EQ(player().GetHighestDifficultyCompletedInCamapginMission(REGULAR, m), 3);
}

TEST_F(LevelFlowTest, TheBestMarkShowsOnAMissionsFirstCompletionOnly) {
    const int m = 5;
    const int t3 = TimeLimit(m, 3);
    FinishMission(m, t3);
    EXPECT_TRUE(Asked("ShowLevelCompletedPopup 3 " + std::to_string(t3) + " 0 true 0.5"));
    EXPECT_EQ(SaveLabels(), std::vector<std::string>{"gameFlowManager levelCompleted"});
    ClearTrace();
    // This run is a full second faster than the recorded one and still gets no mark: for a
    // campaign mission the mark depends on whether it was completed before, not on a better time.
    FinishMission(m, t3 - 1000);
    EXPECT_TRUE(Asked("ShowLevelCompletedPopup 3 " + std::to_string(t3 - 1000) + " 0 false 0.5"));
    EXPECT_TRUE(Asked("DeactivateBottomBarTimer"));
}

TEST_F(LevelFlowTest, ASavedLevelKeepsItsFastestTimeAndMarksOnlyABeatenEarlierResult) {
    AddSavedLevel("mine");
    SetWorld(LevelCreator::WORLD_CUSTOM);
    const int t1 = catalogue().GetCustomLevelTimeLimit(0, 1);
    const int t3 = catalogue().GetCustomLevelTimeLimit(0, 3);
    // The reference is kept through all the runs, so every check reads the values as the latest
    // run left them.
    const SavedLevelData& saved = player().savedLevelsData()[0];

    // Grade 0: the time is kept, the level still counts as never completed.
    level().LevelSelected(0, 0);
    // Five seconds over the loosest limit is grade 0. The time becomes the best value all the
    // same, which is why the next run has an earlier time to beat but no earlier completion.
    level().LevelCompleted(t1 + 5000);
    EXPECT_EQ(saved.highestDifficultyCompleted(), 0);
    EXPECT_EQ(saved.goalBestValue(), t1 + 5000);

    // The rows build on each other and must keep their order. t1 replaces t1 + 5000 as best time
    // but gets no mark, because the recorded grade was still 0. t3 beats t1 and is marked. t3 + 1
    // is slower and only grade 2, so both the stored 3 and the stored t3 stay.
    const struct {
        std::int64_t result;
        int grade;
        int storedGrade;
        std::int64_t storedBest;
        bool mark;
    } runs[] = {
        {t1, 1, 1, t1, false},     // the first real completion: no mark
        {t3, 3, 3, t3, true},      // faster than before: marked
        {t3 + 1, 2, 3, t3, false}, // slower: nothing
    };
    for (const auto& run : runs) {
        ClearTrace();
        level().LevelSelected(0, 0);
        level().LevelCompleted(run.result);
        EXPECT_EQ(saved.highestDifficultyCompleted(), run.storedGrade);
        EXPECT_EQ(saved.goalBestValue(), run.storedBest);
        EXPECT_TRUE(Asked("ShowLevelCompletedPopup " + std::to_string(run.grade) + " " + std::to_string(run.result) +
                          " 0 " + (run.mark ? "true" : "false") + " 0.5"))
            << run.result;
        EXPECT_EQ(SaveLabels(), std::vector<std::string>{"gameFlowManager levelCompleted"});
    }
    // Saved levels are graded like timed campaign levels but must not be counted as such in the
    // analytics.
    EXPECT_TRUE(Events("completed_campaign_regular_level").empty());
}

TEST_F(LevelFlowTest, AMissionsLevelsFollowEachOtherOnOneTimerAndOnlyTheLastEndsIt) {
    const int m = MissionWithLevels(2, 2);
    ASSERT_GT(m, 0);
    // Mission m itself stays open, so the check at the end of the test can pass only through the
    // levels played here.
    CompleteMissions(REGULAR, m - 1);
    const int total = LevelsIn(m);
    level().LevelSelected(m, 0);
    // The loop stops before the last level, which behaves differently: with three levels it runs
    // for indexes 0 and 1.
    for (int i = 0; i + 1 < total; ++i) {
        ClearTrace();
        level().LevelCompleted(1000 * (i + 1));
        EXPECT_TRUE(Asked("PauseTimer"));
        EXPECT_FALSE(AskedStartingWith("ShowLevelCompletedPopup"));
        EXPECT_TRUE(SaveLabels().empty());
        // The next level comes on a delay of about a second. After 900 ms the old index must still
        // stand, and after 900 + 150 = 1050 ms the new one must be in place.
        Wait(900);
        EXPECT_EQ(level().currentCampaignLevelIndex(), i);
        Wait(150);
        EXPECT_EQ(level().currentCampaignLevelIndex(), i + 1);
        EXPECT_EQ(level().currentCampaignMissionID(), m);
        EXPECT_TRUE(Asked("PrepareForLevel false true true false"));
        EXPECT_TRUE(Asked("UnpauseTimer"));
    }
    ClearTrace();
    // The last level ends the mission: only now is there a save, and the mission counts as
    // completed.
    level().LevelCompleted(1000 * total);
    EXPECT_EQ(SaveLabels(), std::vector<std::string>{"gameFlowManager levelCompleted"});
    EXPECT_TRUE(player().DidCompleteCampaignMission(REGULAR, m));
}

TEST_F(LevelFlowTest, LeavingALevelDuringTheWaitAfterItDoesNotBringTheNextOne) {
    const int m = MissionWithLevels(2, 2);
    ASSERT_GT(m, 0);
    level().LevelSelected(m, 0);
    level().LevelCompleted(1000);
    level().RemoveLevel(false, true); // what leaving for the map or the menu does
    EXPECT_EQ(level().currentCampaignMissionID(), -1);
    ClearTrace();
    // 1500 ms is well past the 1050 ms after which the next level has started in the test above,
    // so a start left pending would show up here.
    Wait(1500);
    EXPECT_FALSE(Asked("CreateLevel false"));
    EXPECT_EQ(level().currentCampaignLevelIndex(), -1);
}

TEST_F(LevelFlowTest, OneTouchRetriesTheLevelWhileTimeIsLeftAndTheMissionOtherwise) {
    SetWorld(ONE_TOUCH);
    CompleteMissions(ONE_TOUCH, 1);
    const int m = MissionWithLevels(2, 2);
    ASSERT_GT(m, 0);

    // Starting at index 1 tells the two kinds of retry apart: a level retry stays at 1, a mission
    // retry goes back to 0.
    level().LevelSelected(m, 1);
    ClearTrace();
    level().OneTouchFailed("oneTouchWrongTile");
    // The whole trace is compared, so the order counts too: the clock stops before any popup
    // changes.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"PauseTimer", "CloseLevelOptionsPopup",
                                                 "OpenLevelFailedPopup oneTouchWrongTile"}));
    // The seconds left on the timer decide what the retry repeats. Five seconds left means the
    // same level again, with the timer running on.
    Timer().secondsLeft = 5;
    ClearTrace();
    level().MissionRetryConfirmed();
    EXPECT_TRUE(Asked("PrepareForLevel false true false false"));
    EXPECT_EQ(level().currentCampaignLevelIndex(), 1);
    EXPECT_FALSE(AskedStartingWith("ShowRegularTopAndBottomBars")) << "the running timer goes on";

    level().LevelTimeEnded();
    // With zero seconds left the same confirmation restarts the mission from its first level.
    Timer().secondsLeft = 0;
    ClearTrace();
    level().MissionRetryConfirmed();
    EXPECT_TRUE(Asked("PrepareForLevel false true false true"));
    EXPECT_EQ(level().currentCampaignLevelIndex(), 0);

    // Elsewhere a retry is always the whole mission.
    SetWorld(REGULAR);
    level().LevelSelected(m, 1);
    ClearTrace();
    level().MissionRetryConfirmed();
    EXPECT_TRUE(Asked("PrepareForLevel false true false true"));
    EXPECT_EQ(level().currentCampaignLevelIndex(), 0);
}

TEST_F(LevelFlowTest, FailuresOpenThePopupWithTheirReasonButMyLevelsHaveNoTimeToLose) {
    level().LevelSelected(5, 0);
    ClearTrace();
    level().LevelTimeEnded();
    EXPECT_TRUE(Asked("OpenLevelFailedPopup timeUp"));
    ClearTrace();
    // The regular world is still set here, so the reason shown comes from the call that reports
    // the failure and not from the world.
    level().RunwayFailed();
    EXPECT_TRUE(Asked("OpenLevelFailedPopup notEnoughPoints"));

    AddSavedLevel("mine");
    SetWorld(LevelCreator::WORLD_CUSTOM);
    level().LevelSelected(0, 0);
    ClearTrace();
    level().LevelTimeEnded();
    // An empty trace is stricter than a missing popup: the timer must not even be paused.
    EXPECT_TRUE(Trace().empty());
}

TEST_F(LevelFlowTest, TheOptionsPopupPausesAndResumesTheRightClock) {
    level().LevelSelected(5, 0);
    ClearTrace();
    level().OpenLevelOptionsClicked();
    level().CloseLevelOptionsClicked();
    // Opening pauses the clock before the popup appears, and closing resumes the clock before the
    // popup goes.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"PauseTimer", "OpenLevelOptionsPopup", "UnpauseTimer",
                                                 "CloseLevelOptionsPopup"}));
    // Only the world changes and no new level is selected, so the clock to pause is picked from
    // the current world at the moment of the click.
    SetWorld(RUNWAY);
    ClearTrace();
    level().OpenLevelOptionsClicked();
    level().CloseLevelOptionsClicked();
    EXPECT_EQ(Trace(), (std::vector<std::string>{"PauseRunway", "OpenLevelOptionsPopup", "UnpauseRunway",
                                                 "CloseLevelOptionsPopup"}));
}

TEST_F(LevelFlowTest, TheFirstLevelGuideOpensOnEveryLevelOfMissionOneUntilItIsDone) {
    const int levels = catalogue().GetTotalLevelsInCampaignMission(1);
    for (int i = 0; i < levels; ++i) {
        ClearTrace();
        level().LevelSelected(1, i);
        EXPECT_TRUE(Asked("OpenGuidePopup firstLevel 0")) << i;
        EXPECT_TRUE(Asked("PauseTimer")) << i;
    }
    CompleteMissions(REGULAR, 1);
    ClearTrace();
    level().LevelSelected(1, 0);
    EXPECT_FALSE(Asked("OpenGuidePopup firstLevel 0"));
    EXPECT_FALSE(Asked("ShowTutorial"));
}

TEST_F(LevelFlowTest, HintBlinksDependOnWorldMissionAndLevel) {
    struct Case {
        std::string world;
        int mission;
        int index;
        int blinks;
    };
    // The blinks fall off as the player gets further: in the regular world 4 for the first level
    // of mission 2, 3 for its second and 2 at the start of mission 3.
    const std::vector<Case> cases = {
        {REGULAR, 2, 0, 4}, {REGULAR, 2, 1, 3},   {REGULAR, 3, 0, 2}, {MIXED, 3, 1, 1},
        {ONE_TOUCH, 1, 0, 3}, {ONE_TOUCH, 2, 1, 1}, {ONE_TOUCH, 3, 0, 0}, {RUNWAY, 2, 0, 4},
        {RUNWAY, 3, 0, 0},  {REVERSE, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SetWorld(c.world);
        // Mission sizes come from the catalogue, so a row that names a level its mission does not
        // have is passed over.
        if (c.index >= LevelsIn(c.mission)) continue;
        level().LevelSelected(c.mission, c.index);
        EXPECT_EQ(level().tutorialCorrectColorsNumOfBlinks(), c.blinks) << c.world << " " << c.mission << "/" << c.index;
    }
    // Mission 4 on: only the first level of a mirror type.
    SetWorld(REGULAR);
    // One level of each kind is enough. The flags skip further levels of a kind already checked,
    // and the assertion after the loops fails if the catalogue offered only one kind, so the test
    // cannot pass without having compared both.
    bool sawFirst = false, sawOther = false;
    for (const CampaignMissionData& m : catalogue().currentCampaignMissionsData()) {
        if (m.missionID() < 4) continue;
        for (int i = 0; i < static_cast<int>(m.levelIDs().size()); ++i) {
            const bool first = catalogue().GetLevelData(REGULAR, m.levelIDs()[i])->firstOfMirrorType();
            if ((first && sawFirst) || (!first && sawOther)) continue;
            level().LevelSelected(m.missionID(), i);
            EXPECT_EQ(level().tutorialCorrectColorsNumOfBlinks(), first ? 4 : 0);
            (first ? sawFirst : sawOther) = true;
        }
    }
    EXPECT_TRUE(sawFirst && sawOther);
    // Once the mission is done, no hint.
    CompleteMissions(REGULAR, 2);
    // This is the first row of the table again, which gave 4 blinks while mission 2 was open.
    level().LevelSelected(2, 0);
    EXPECT_EQ(level().tutorialCorrectColorsNumOfBlinks(), 0);
}

TEST_F(LevelFlowTest, TutorialQuestionsBeforeAnyMissionLogTheirErrors) {
    level().ResetCurrentCampaignMissionData();
    // The capture must exist before the two questions are asked, or their messages would be
    // missed. Each question answers with a harmless default, false or 0, besides logging its
    // error.
    LogCapture log;
    EXPECT_FALSE(level().shouldShowFirstLevelGuide());
    EXPECT_EQ(level().tutorialCorrectColorsNumOfBlinks(), 0);
    EXPECT_TRUE(log.contains(LogLevel::Error, "Cannot call shouldShowFirstLevelGuide before assigning a campaign world"));
    EXPECT_TRUE(
        log.contains(LogLevel::Error, "Cannot call GetTutorialCorrectColorsNumOfBlinks before assigning a campaign world"));
}

TEST_F(LevelFlowTest, CorrectAnswersAreOfferedBelowMissionTenAndAlwaysInTheEditor) {
    // Missions 9 and 10 lie on either side of the limit, which makes 9 the last one with answers.
    level().LevelSelected(9, 0);
    EXPECT_TRUE(level().canShowCorrectAnswers());
    level().LevelSelected(10, 0);
    EXPECT_FALSE(level().canShowCorrectAnswers());
    // No other level is selected after mission 10, so it is the editor world alone that turns the
    // answer around.
    SetWorld(LevelCreator::WORLD_EDITOR);
    EXPECT_TRUE(level().canShowCorrectAnswers());
}

TEST_F(LevelFlowTest, SkippingCompletesTheLevelThroughPlay) {
    level().LevelSelected(5, 0);
    ClearTrace();
    level().SkipLevelClicked();
    // The skip goes to the gameplay manager with a result of 0 instead of completing the level in
    // the flow manager directly.
    EXPECT_TRUE(Asked("LevelGameplayManager.LevelCompleted 0"));
}

TEST_F(LevelFlowTest, TheDeveloperControlRecordsTheFirstOpenMissionWithoutStarsOrSaving) {
    // With missions 1 to 3 done, mission 4 is the first open one. Its status sits at index 3,
    // because the list counts from 0 and mission IDs from 1.
    CompleteMissions(REGULAR, 3);
    level().AutoCompleteCurrentMission();
    EXPECT_EQ(player().GetHighestDifficultyCompletedInCamapginMission(REGULAR, 4), 1);
    EXPECT_EQ(player().campaignMissionsStatus(REGULAR)[3].goalBestValue, 123000);
    EXPECT_FALSE(game().starsEarnedData().has_value());
    EXPECT_TRUE(SaveLabels().empty());
    // The map is hidden and shown again around the change, and nothing else is asked of the
    // interface.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"HideCampaign", "ShowCampaign false false false"}));
}
