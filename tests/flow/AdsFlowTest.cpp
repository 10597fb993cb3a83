// Interstitial pacing and the road through an advertisement: due starts, the loading cover,
// the outcome, the 5-second time-out and the late arrival it swallows.
#include "content/LevelCreator.h"
#include "flow/AdsManager.h"
#include "flow/GameFlowManager.h"
#include "flow/LevelFlowManager.h"
#include "flow/MyLevelsFlowManager.h"
#include "flow/PlayerData.h"
#include "platform/Log.h"
#include "platform/services/Ads.h"
#include "platform/services/ServiceSettings.h"
#include "tests/flow/FlowHarness.h"

using platform::services::Ads;
using platform::services::ServiceSettings;

namespace {
// A reference to the catalogue's own constant, so the tests use the same world name that the flows
// compare against.
const std::string& REGULAR = LevelCreator::WORLD_CAMPAIGN_REGULAR;
// Asked and Count compare whole strings, so this must match the traced request exactly; a
// different wording would leave Count at 0 for ever.
const std::string LOAD_MISSION_AD = "LoadAd StartLevelInterstitial";
} // namespace

class AdsFlowTest : public FlowHarness {
protected:
    // The first start leaves mission 1 running with its guide open, so the guide is answered
    // before the world is set. The trace is cleared last, which keeps the requests made while
    // booting out of the counts.
    void SetUp() override {
        FlowHarness::SetUp();
        Boot();
        game().GuideOKClicked(true);
        SetWorld(REGULAR);
        ClearTrace();
    }

    // Campaign interstitials are on once Basic mission 10 is done; the next click is due.
    void NextMissionStartIsDue() {
        CompleteMissions(REGULAR, 10);
        // Three starts count as done already, so the next click is the fourth, the one that shows
        // an advertisement.
        ads().startCamapignLevelAdCounter = 3;
        ClearTrace();
    }

    // Tells whether the wait is over: while an advertisement is pending the current mission is
    // still another one. The level index must be 0 as well, because a mission is entered at its
    // first level.
    bool MissionEntered(int missionID) const {
        return LevelFlowManager::instance()->currentCampaignMissionID() == missionID &&
               LevelFlowManager::instance()->currentCampaignLevelIndex() == 0;
    }
};

TEST_F(AdsFlowTest, CampaignInterstitialsWaitForBasicMissionTenThenShowEveryFourthStart) {
    CompleteMissions(REGULAR, 9);
    // Eight starts would include two due ones, the fourth and the eighth, if they were counted; a
    // count of 0 therefore shows that the threshold holds them back.
    for (int i = 0; i < 8; ++i) game().CampaignMissionClicked(2, false);
    EXPECT_EQ(Count(LOAD_MISSION_AD), 0);
    EXPECT_EQ(ads().startCamapignLevelAdCounter, 0) << "starts before the threshold are not counted";

    CompleteMissions(REGULAR, 10);
    std::vector<int> due;
    // The counter stood at 0 when the threshold was reached, so the due starts fall on 4, 8 and
    // 12. The trace is cleared on every pass, which ties each request to its own click. No
    // advertisement is watched here; only the pacing is tested.
    for (int start = 1; start <= 12; ++start) {
        ClearTrace();
        game().CampaignMissionClicked(2, false);
        if (Asked(LOAD_MISSION_AD)) due.push_back(start);
    }
    EXPECT_EQ(due, (std::vector<int>{4, 8, 12}));
}

TEST_F(AdsFlowTest, EndlessShowsOneEverySixthStartAndTheRunCarriesOnAfterIt) {
    game().EnterEndless();
    // EnterEndless was the first start, so the loop begins at 2. Start n plays level n - 1: the
    // sixth start is due and leads to level 5 once the advertisement has been watched.
    for (int start = 2; start <= 12; ++start) {
        ClearTrace();
        game().LevelCompletePopupContinueClicked();
        const bool due = Asked("LoadAd StartRandomLevelInterstitial");
        EXPECT_EQ(due, start % 6 == 0) << start;
        if (due) {
            // The finished level is gone; the next one waits for the advertisement.
            EXPECT_NE(level().currentLevelID(), start - 1) << "the level waits for the advertisement";
            WatchAd();
        }
        // Checked on due and ordinary starts alike: the advertisement delays the level but neither
        // skips nor repeats one.
        EXPECT_EQ(level().currentLevelID(), start - 1);
    }
}

TEST_F(AdsFlowTest, AMyLevelsRunShowsOneOnEveryFourthContinuation) {
    // Six levels have the indices 0 to 5, enough for the first level and five continuations
    // without reaching the end of the run.
    for (int i = 0; i < 6; ++i) AddSavedLevel("level " + std::to_string(i));
    myLevels().PlayAllMyLevels();
    ClearTrace();
    // The trace is not cleared inside the loop, so the Count of 1 after it covers all five
    // continuations. Continuation 4 is due, and its level check only holds after WatchAd, since
    // the level waits for the advertisement.
    for (int next = 1; next <= 5; ++next) {
        game().LevelCompletePopupContinueClicked();
        if (next == 4) {
            EXPECT_TRUE(Asked("LoadAd StartMyLevelInterstitial"));
            WatchAd();
        }
        EXPECT_EQ(level().currentLevelID(), next);
    }
    EXPECT_EQ(Count("LoadAd StartMyLevelInterstitial"), 1);
}

TEST_F(AdsFlowTest, TheMissionStartsWhenTheAdvertisementEndsWhateverItsOutcome) {
    struct Case {
        const char* name;
        int mission;
        bool fromLevel;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*end)();
    };
    const Case cases[] = {
        {"watched from the map", 12, false, [] { Ads::FinishShowing(); }},
        {"skipped after a level", 13, true, [] { Ads::SkipShowing(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Run for each case, because the start before it used up the counter.
        NextMissionStartIsDue();
        game().CampaignMissionClicked(c.mission, c.fromLevel);
        EXPECT_TRUE(Asked("ShowAdLoading"));
        EXPECT_FALSE(MissionEntered(c.mission));

        // The extra 100 ms carries the clock past the moment the load is reported ready.
        Wait(ServiceSettings::current().adLoadDelayMs + 100);
        ASSERT_TRUE(Ads::isShowing());
        EXPECT_TRUE(Asked("HideBlackCover")) << "the cover goes once the advertisement runs";
        EXPECT_FALSE(MissionEntered(c.mission));

        // There is no Wait between this call and the checks, so the mission has to be entered by
        // the end of the advertisement itself and not on a later frame.
        c.end();
        EXPECT_TRUE(MissionEntered(c.mission));
        // The request remembers where the click came from across the advertisement: from the map
        // the first flag is set, after a level the second.
        EXPECT_TRUE(Asked(c.fromLevel ? "PrepareForLevel false true false false" : "PrepareForLevel true false false false"));
    }
}

TEST_F(AdsFlowTest, ALoadSlowerThanFiveSecondsEntersTheMissionAndItsLateArrivalIsNotShown) {
    // The load takes 8 seconds and the time-out comes at 5. Counted from the click, the test looks
    // at 4900 ms (still waiting), 5100 ms (mission entered) and 8100 ms (the late load has
    // arrived).
    ServiceSettings::current().adLoadDelayMs = 8000;
    NextMissionStartIsDue();
    game().CampaignMissionClicked(12, false);
    Wait(4900);
    EXPECT_FALSE(MissionEntered(12));
    // Cleared just before the time-out, so the HideBlackCover found below belongs to it.
    ClearTrace();
    Wait(200);
    EXPECT_TRUE(MissionEntered(12));
    EXPECT_TRUE(Asked("HideBlackCover"));
    // The flag stays set from the time-out until the late load arrives, which is swallowed and
    // clears it again, as the check after the next wait shows.
    EXPECT_TRUE(ads().lastAdCancelled);

    Wait(3000); // the stand-in reports it ready now
    EXPECT_FALSE(Ads::isShowing());
    EXPECT_FALSE(ads().lastAdCancelled);

    // The next due start behaves normally: the placement is ready, so it shows at once.
    ads().startCamapignLevelAdCounter = 3;
    game().CampaignMissionClicked(13, true);
    // No Wait comes before this check: the load that arrived too late for mission 12 is kept and
    // serves this start.
    EXPECT_TRUE(Ads::isShowing());
    Ads::FinishShowing();
    EXPECT_TRUE(MissionEntered(13));
}

// The wait stays up over the failed load, so nothing below takes a tap the time-out would
// then override.
TEST_F(AdsFlowTest, ALoadErrorKeepsTheWaitUpAndTheTimeOutLetsThePlayerOn) {
    Ads::setFailLoads(true);
    NextMissionStartIsDue();
    // Starts capturing before the click, so that the warning of the failed load falls inside it.
    platform::LogCapture log;
    game().CampaignMissionClicked(12, false);
    ClearTrace();
    Wait(ServiceSettings::current().adLoadDelayMs + 100);
    EXPECT_FALSE(Asked("HideBlackCover"));
    EXPECT_TRUE(ads().adUnderway());
    EXPECT_TRUE(log.contains(platform::LogLevel::Warning, "no fill for StartLevelInterstitial"));
    EXPECT_FALSE(MissionEntered(12));
    // With the wait above, this makes adLoadDelayMs + 5100 ms since the click, which is past the
    // 5-second time-out whatever the load delay is.
    Wait(5000);
    EXPECT_TRUE(MissionEntered(12));
}

TEST_F(AdsFlowTest, AFrequencyOfOneOrLessMakesEveryStartDue) {
    // The 1 and the 0 cover both halves of "one or less". The settings are written before the
    // reboot and arrive a frame later, hence the short wait.
    WriteSettings({{"ads_endless_mission_frequency", 1}, {"ads_my_level_frequency", 0}});
    Reboot();
    Wait(20);
    EXPECT_TRUE(ads().ShouldShowStartEndlessLevelAd());
    // Asked a second time because one due start alone could come from a counter that happened to
    // be full.
    EXPECT_TRUE(ads().ShouldShowStartEndlessLevelAd());
    EXPECT_TRUE(ads().ShouldShowStartMyLevelAd());
}

TEST_F(AdsFlowTest, AnOlderPlacementArrivingDuringANewerRequestIsNotShown) {
    ServiceSettings::current().adLoadDelayMs = 8000;
    NextMissionStartIsDue();
    game().CampaignMissionClicked(12, false);
    Wait(5100); // timed out: the mission runs
    ASSERT_TRUE(MissionEntered(12));
    // Made at about 5100 ms, while the first load is still on its way. The first is ready at 8000
    // ms, this one not before 13100 ms, and its own time-out falls at 10100 ms, so the next check
    // at 8100 ms sees the old placement arrive during the new request.
    ads().LoadAd(AdsManager::startRandomLevelInterstitialID);
    Wait(3000); // the mission's placement turns up now
    EXPECT_FALSE(Ads::isShowing());
    // The old arrival must not act for the newer request either: mission 12 keeps running.
    EXPECT_EQ(level().currentCampaignMissionID(), 12);
    Wait(5100); // the newer request times out by itself, as any would
    // A time-out goes on to what its own placement was waiting for, here an Endless start, and so
    // the world changes.
    EXPECT_EQ(game().currentWorld(), LevelCreator::WORLD_ENDLESS);
}
