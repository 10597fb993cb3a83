// The game flow between worlds, the map, levels and menus: entering worlds, handing out
// stars after a mission, leaving levels, the confirmation, guide and review answers,
// focus loss and the theme cycle.
#include <functional>

#include "content/ColorsDB.h"
#include "content/LevelCreator.h"
#include "flow/GameFlowManager.h"
#include "flow/LevelFlowManager.h"
#include "flow/PlayerData.h"
#include "flow/RateUsManager.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "play/LevelGameplayManager.h"
#include "tests/flow/FlowHarness.h"

namespace {
const std::string& REGULAR = LevelCreator::WORLD_CAMPAIGN_REGULAR;
const std::string& RUNWAY = LevelCreator::WORLD_CAMPAIGN_RUNWAY;
} // namespace

class GameFlowTest : public FlowHarness {
protected:
    // A first start leaves mission 1 of Basic running; most tests go on from a campaign
    // whose first missions are done.
    void BootIntoRegular(int missionsDone) {
        // The open guide is answered first, then the missions are recorded straight into the
        // player data, which adds no stars. Trace and events are cleared last, so tests see only
        // what they cause themselves.
        Boot();
        game().GuideOKClicked(true);
        SetWorld(REGULAR);
        CompleteMissions(REGULAR, missionsDone);
        ClearTrace();
        ClearEvents();
    }
};

TEST_F(GameFlowTest, AWorldOpensOnItsFirstMissionUntilThatIsCompletedThenOnTheMap) {
    Boot();
    ClearTrace();
    // No Runway mission is done yet, so entering skips the map and starts mission 1 as if it had
    // been chosen there.
    game().EnterRunway();
    EXPECT_EQ(game().currentWorld(), RUNWAY);
    EXPECT_EQ(level().currentCampaignMissionID(), 1);
    EXPECT_TRUE(Asked("PrepareForLevel true false false false"));
    EXPECT_FALSE(Asked("ShowCampaign true true false"));

    CompleteMissions(RUNWAY, 1);
    // Going back resets the world to none, so the next EnterRunway is a fresh entry that finds
    // mission 1 completed.
    game().CampaignBackClicked();
    EXPECT_EQ(game().currentWorld(), LevelCreator::WORLD_NONE);
    ClearTrace();
    game().EnterRunway();
    EXPECT_TRUE(Asked("PrepareForCampaignMap false"));
    EXPECT_TRUE(Asked("ShowCampaign true true false"));
    EXPECT_FALSE(Asked("CreateLevel false"));
}

TEST_F(GameFlowTest, ContinueHandsTheStarsOutOneByOneSavesAndStartsTheNextMissionAtOnce) {
    BootIntoRegular(3);
    // Finishing exactly at the limit of difficulty 3 still earns it, which makes three stars.
    FinishMission(4, TimeLimit(4, 3));
    ASSERT_TRUE(game().starsEarnedData().has_value());
    // The stars wait here between the end of the level and Continue; the player's own total does
    // not move until then.
    EXPECT_EQ(game().starsEarnedData()->stars, 3);
    EXPECT_EQ(player().stars(), 0) << "stars are added on Continue, not on completion";

    ClearTrace();
    game().LevelCompletePopupContinueClicked();
    EXPECT_EQ(player().stars(), 3);
    // Emptied by Continue, so the same stars cannot be handed out twice.
    EXPECT_FALSE(game().starsEarnedData().has_value());
    // Three stars are added one by one, but the file is written once.
    EXPECT_EQ(SaveLabels(), std::vector<std::string>{"campaignLevelCompletedSub"});
    // Straight into mission 5, as a continuation from the finished level.
    EXPECT_EQ(level().currentCampaignMissionID(), 5);
    EXPECT_EQ(level().currentCampaignLevelIndex(), 0);
    EXPECT_TRUE(Asked("PrepareForLevel false true false false"));
    EXPECT_FALSE(Asked("ShowCampaign false true false"));
}

TEST_F(GameFlowTest, AStarThatReachesAWorldsCostSendsThePlayerToTheMapWithTheNewFeatureFlag) {
    BootIntoRegular(3);
    // From 8, the stars lead to 9, 10 and 11. The second one reaches the cost, yet the third must
    // still be added, hence the 11 below.
    player().setStars(8);
    FinishMission(4, TimeLimit(4, 3)); // three stars: the second reaches Runway's 10
    game().LevelCompletePopupContinueClicked();

    EXPECT_EQ(player().stars(), 11);
    EXPECT_EQ(game().pendingWorldUnlockCeremoney(), RUNWAY);
    EXPECT_TRUE(Asked("PrepareForCampaignMap true"));
    EXPECT_TRUE(Asked("ShowCampaign false true true"));
    const auto unlocked = Events("feature_unlocked");
    // Exactly one event although a star follows the one that unlocked the world: only the star
    // that reaches the cost reports it.
    ASSERT_EQ(unlocked.size(), 1u);
    // Reads the value of the event's first parameter; std::get throws if the parameter is not a
    // string.
    EXPECT_EQ(std::get<std::string>(unlocked[0].second[0].second), RUNWAY);
    // An unlock takes the place of the usual step into the next mission: the player goes to the
    // map instead.
    EXPECT_NE(level().currentCampaignMissionID(), 5);
}

TEST_F(GameFlowTest, TheWorldsLastMissionLeadsBackToTheMap) {
    Boot();
    SetWorld(REGULAR);
    // Missions are numbered from 1, so the number of missions serves as the ID of the last one.
    const int last = static_cast<int>(catalogue().currentCampaignMissionsData().size());
    CompleteMissions(REGULAR, last - 1);
    ClearTrace();
    // The limit of difficulty 1 earns a single star, which is the total checked at the end.
    FinishMission(last, TimeLimit(last, 1));
    game().LevelCompletePopupContinueClicked();
    // There is no mission after the last one, so Continue falls back to the map; the last flag of
    // ShowCampaign stays false because no world was unlocked.
    EXPECT_TRUE(Asked("PrepareForCampaignMap true"));
    EXPECT_TRUE(Asked("ShowCampaign false true false"));
    EXPECT_EQ(player().stars(), 1);
}

TEST_F(GameFlowTest, EndlessCountsItsLevelsAndStartsAgainFromTheMenu) {
    Boot();
    game().EnterEndless();
    EXPECT_EQ(game().currentWorld(), LevelCreator::WORLD_ENDLESS);
    EXPECT_EQ(level().currentLevelID(), 0);
    for (int expected = 1; expected <= 2; ++expected) {
        // Endless has no missions: each Continue simply raises the level number by one, here to 1
        // and then 2.
        level().LevelCompleted(5000);
        game().LevelCompletePopupContinueClicked();
        EXPECT_EQ(level().currentLevelID(), expected);
    }
    ClearTrace();
    // Unlike a campaign level, quitting Endless leads to the main menu and sets the world back to
    // none.
    game().LevelQuitConfirmed();
    EXPECT_EQ(game().currentWorld(), LevelCreator::WORLD_NONE);
    EXPECT_TRUE(Asked("PrepareForMainMenu false true"));
    EXPECT_TRUE(Asked("OpenMainMenu"));
    // The last run had reached level 2, so starting at 0 shows that entering resets the count.
    game().EnterEndless();
    EXPECT_EQ(level().currentLevelID(), 0);
    EXPECT_EQ(game().endlessLevelIndex, 0);
}

TEST_F(GameFlowTest, QuittingACampaignLevelReturnsToTheMapAndStopsARunwayRun) {
    BootIntoRegular(3);
    level().LevelSelected(4, 0);
    game().LevelQuitConfirmed();
    EXPECT_TRUE(Asked("PrepareForCampaignMap true"));
    EXPECT_TRUE(Asked("ShowCampaign false true false"));
    // The trace still holds everything since the boot, so no step so far, quitting the Regular
    // level included, may have asked for this.
    EXPECT_FALSE(Asked("RunwayLevelQuit"));
    EXPECT_EQ(game().currentWorld(), REGULAR) << "the world stays set on the map";

    SetWorld(RUNWAY);
    // The same quit call in the other world; the request that stops the run depends on the current
    // world.
    level().LevelSelected(1, 0);
    game().LevelQuitConfirmed();
    EXPECT_TRUE(Asked("RunwayLevelQuit"));
}

TEST_F(GameFlowTest, ResetProgressAsksFirstAndOnlyYesClearsIt) {
    BootReturning();
    player().setStars(7);
    CompleteMissions(REGULAR, 2);

    ClearTrace();
    // Only opens the question and notes its type. The Yes and No handlers are shared by all
    // confirmations and act on that type, so it has to be set before an answer.
    game().ResetProgressClicked();
    EXPECT_TRUE(Asked("CloseMainMenu"));
    EXPECT_EQ(game().confirmationType(), "resetProgress");
    game().ConfirmationNoClicked();
    EXPECT_TRUE(Asked("CloseConfirmationPopup"));
    EXPECT_TRUE(Asked("OpenMainMenu"));
    EXPECT_EQ(player().stars(), 7);

    game().ResetProgressClicked();
    // Cleared after the question is opened again, so the save and the order of requests checked
    // below come from Yes alone.
    ClearTrace();
    game().ConfirmationYesClicked();
    EXPECT_EQ(player().stars(), 0);
    EXPECT_FALSE(player().DidCompleteCampaignMission(REGULAR, 1));
    EXPECT_EQ(SaveLabels(), std::vector<std::string>{"gameFlowManager resetProgress"});
    EXPECT_LT(IndexOf("CloseConfirmationPopup"), IndexOf("OpenMainMenu"));
    // The reset also has to reach the file, or the old progress would be back after a restart.
    EXPECT_EQ(OnDisk().stars, 0);
}

TEST_F(GameFlowTest, TheReviewAnswersAreRecordedReportedAndThePlayerMovesOn) {
    const std::string link = "https://store.example/glintpuzzle";
    // Written before the boot, which is when the game fetches its settings. The mission ID 3 is
    // why each case below finishes mission 3.
    WriteSettings({{"game_review_google_play_link", link}, {"game_review_campaign_regular_mission_id", 3}});
    BootIntoRegular(2);
    Wait(20); // the settings arrive on the next frame

    // One way of answering the prompt and what it must lead to. The score and the store flag are
    // the first two values of the game_review event; the other fields cover the thank-you popup
    // and the stored status.
    struct Case {
        const char* name;
        std::function<void(GameFlowManager&)> answer;
        int score;
        bool wentToStore;
        bool thanks;
        std::string status;
    };
    const std::vector<Case> cases = {
        {"good, then yes",
         [](GameFlowManager& g) {
             // A good score is not final: it opens the store question, and the Yes or No to that
             // decides the status. The two lower scores are recorded at once, as declined.
             g.SetGameReviewScore("good");
             EXPECT_EQ(g.confirmationType(), "rateUs");
             g.ConfirmationYesClicked();
         },
         3, true, true, PlayerData::GAME_REVIEW_STATUS_ACCEPTED},
        {"good, then no",
         [](GameFlowManager& g) {
             g.SetGameReviewScore("good");
             g.ConfirmationNoClicked();
         },
         3, false, false, PlayerData::GAME_REVIEW_STATUS_DECLINED},
        {"mediocre", [](GameFlowManager& g) { g.SetGameReviewScore("mediocre"); }, 2, false, true,
         PlayerData::GAME_REVIEW_STATUS_DECLINED},
        {"bad", [](GameFlowManager& g) { g.SetGameReviewScore("bad"); }, 1, false, true,
         PlayerData::GAME_REVIEW_STATUS_DECLINED},
        {"closed", [](GameFlowManager& g) { g.GameReviewPopupClosed(); }, 0, false, false,
         PlayerData::GAME_REVIEW_STATUS_DECLINED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An answered prompt does not come back, so the status is reset to let every case see it.
        player().setGameReviewStatus(PlayerData::GAME_REVIEW_STATUS_NONE);
        SetWorld(REGULAR);
        FinishMission(3, TimeLimit(3, 1));
        ClearTrace();
        ClearEvents();
        game().LevelCompletePopupContinueClicked();
        EXPECT_TRUE(Asked("OpenGameReviewPopup"));
        // Continue has handed out the result but not moved on; the mission changes only once the
        // prompt is answered.
        EXPECT_EQ(level().currentCampaignMissionID(), 3) << "the prompt holds the player";

        c.answer(game());
        EXPECT_EQ(player().gameReviewStatus(), c.status);
        // Each answer is written to the file at once, so a restart does not bring the prompt back.
        EXPECT_EQ(OnDisk().gameReviewStatus, c.status);
        const auto reviews = Events("game_review");
        // One event for each prompt, also for "good", which takes two steps to answer.
        ASSERT_EQ(reviews.size(), 1u);
        // std::get needs the exact stored type, so a parameter sent as another integer type would
        // throw here.
        EXPECT_EQ(std::get<std::int32_t>(reviews[0].second[0].second), c.score);
        EXPECT_EQ(std::get<bool>(reviews[0].second[1].second), c.wentToStore);
        EXPECT_EQ(Asked("OpenConfirmationPopup thankYouForFeedback"), c.thanks);
        EXPECT_EQ(level().currentCampaignMissionID(), 4) << "the campaign goes on after the answer";
        EXPECT_FALSE(RateUsManager::shouldShowGameReview()) << "asked once only";
    }
    // The first case alone opens the store, and nothing opened after it replaced the link.
    EXPECT_EQ(platform::Application::lastOpenedURL(), link);

    // Only after that one mission of Basic.
    player().setGameReviewStatus(PlayerData::GAME_REVIEW_STATUS_NONE);
    level().LevelSelected(3, 0);
    // Selecting a level is enough to make its mission the current one, which is what this check
    // depends on besides the world and the status.
    EXPECT_TRUE(RateUsManager::shouldShowGameReview());
    level().LevelSelected(4, 0);
    EXPECT_FALSE(RateUsManager::shouldShowGameReview());
    // Runway has a mission 3 as well, so the world must be part of the condition.
    SetWorld(RUNWAY);
    level().LevelSelected(3, 0);
    EXPECT_FALSE(RateUsManager::shouldShowGameReview());
}

TEST_F(GameFlowTest, WithoutAStoreLinkThePromptNeverShows) {
    // The mission is set but the link is not. Both are needed, and without the link Continue goes
    // straight on to mission 4.
    WriteSettings({{"game_review_campaign_regular_mission_id", 3}});
    BootIntoRegular(2);
    Wait(20);
    FinishMission(3, TimeLimit(3, 1));
    game().LevelCompletePopupContinueClicked();
    EXPECT_FALSE(Asked("OpenGameReviewPopup"));
    EXPECT_EQ(level().currentCampaignMissionID(), 4);
}

TEST_F(GameFlowTest, FocusLossPausesARunningLevelAndOnlyThat) {
    BootIntoRegular(1);
    level().LevelSelected(2, 0); // no guide after mission 1
    // Set by hand to stand for a level in play, since the pause applies to a running level.
    LevelGameplayManager::instance()->isLevelActive = true;
    auto& engine = platform::Engine::instance();

    ClearTrace();
    engine.setApplicationFocus(false);
    engine.setApplicationFocus(true);
    // The whole trace is compared, so losing and regaining the focus may ask for these two
    // requests and nothing more.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"PauseTimer", "UnpauseTimer"}));

    // A finished level waits paused for the next one; coming back does not restart the clock.
    LevelGameplayManager::instance()->levelCompleted = true;
    ClearTrace();
    engine.setApplicationFocus(false);
    engine.setApplicationFocus(true);
    EXPECT_EQ(Trace(), std::vector<std::string>{"PauseTimer"});
    // Put back so that the Runway part below starts from a running level again.
    LevelGameplayManager::instance()->levelCompleted = false;

    // Only the world changes here, which shows that it decides between pausing the timer and
    // pausing the runway.
    SetWorld(RUNWAY);
    ClearTrace();
    engine.setApplicationFocus(false);
    engine.setApplicationFocus(true);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"PauseRunway", "UnpauseRunway"}));

    // On the main menu there is nothing to pause.
    game().CampaignBackClicked();
    ClearTrace();
    engine.setApplicationFocus(false);
    engine.setApplicationFocus(true);
    EXPECT_FALSE(Asked("PauseTimer"));
    EXPECT_FALSE(Asked("PauseRunway"));
}

TEST_F(GameFlowTest, TheGuidesOKResumesPlayAndTheFirstLevelGuideStartsTheHint) {
    Boot(); // mission 1 with its guide open
    LevelGameplayManager::instance()->isLevelActive = true;
    ClearTrace();
    // The argument says that this is the first-level guide, which is why ShowTutorial comes last,
    // after the popup has closed and the clock is running again.
    game().GuideOKClicked(true);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"ReleaseEnteringMissionsAndExistingScreenBlock", "CloseGuidePopup",
                                                 "UnpauseTimer", "ShowTutorial"}));

    // A guide on a menu only closes.
    game().CampaignBackClicked();
    // With no level active the clock stays untouched, so only the release of the block and the
    // closing of the popup remain.
    LevelGameplayManager::instance()->isLevelActive = false;
    ClearTrace();
    game().GuideOKClicked(false);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"ReleaseEnteringMissionsAndExistingScreenBlock", "CloseGuidePopup"}));
}

TEST_F(GameFlowTest, ThemesAdvanceOncePerLevelAndWrapAfterGreen) {
    BootIntoRegular(1);
    // Blue at start-up, purple for the first level.
    const platform::Color expected[] = {ColorsDB::FILL_ORANGE, ColorsDB::FILL_PINK, ColorsDB::FILL_GREEN,
                                        ColorsDB::FILL_BLUE, ColorsDB::FILL_PURPLE};
    // Five themes take turns, so after the two already used the next five levels run orange, pink,
    // green, blue, purple: after green the order starts again at blue.
    for (const platform::Color& fill : expected) {
        // Choosing the same level again still moves the theme on, because it is the start that
        // counts and not the level.
        level().LevelSelected(2, 0);
        EXPECT_EQ(game().fillColor(), fill);
    }
    // The loop ends on purple, so the other two colours must come from the same theme as the fill.
    EXPECT_EQ(game().blankColor(), ColorsDB::BLANK_PURPLE);
    EXPECT_EQ(game().backColor(), ColorsDB::BACK_PURPLE);
}

TEST_F(GameFlowTest, TheSoundSettingIsSavedAndKeptAcrossARestart) {
    Boot();
    ASSERT_TRUE(game().soundEnabled());
    ClearTrace();
    game().SoundEnableDisableClicked();
    EXPECT_FALSE(game().soundEnabled());
    // The click saves by itself, without waiting for another save point.
    EXPECT_EQ(SaveLabels(), std::vector<std::string>{"gameFlowManager soundEnable"});
    // The new value can only come from the file now, since the restart builds the managers again.
    Reboot();
    EXPECT_FALSE(game().soundEnabled());
}
