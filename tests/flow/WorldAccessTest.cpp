// World costs and availability, and the tuning values: defaults, a fresh answer from the
// settings service, and answers from its cache or from nothing, which change nothing.
#include "content/LevelCreator.h"
#include "flow/FeaturesAccessManager.h"
#include "flow/PlayerData.h"
#include "flow/RemoteConfigManager.h"
#include "platform/Log.h"
#include "platform/services/RemoteSettings.h"
#include "tests/flow/FlowHarness.h"

using platform::LogCapture;
using platform::LogLevel;
using F = FeaturesAccessManager;

namespace {
const std::string& RUNWAY = LevelCreator::WORLD_CAMPAIGN_RUNWAY;
const std::string& REVERSE = LevelCreator::WORLD_CAMPAIGN_REVERSE;
const std::string& ONE_TOUCH = LevelCreator::WORLD_CAMPAIGN_ONE_TOUCH;
} // namespace

class WorldAccessTest : public FlowHarness {};

TEST_F(WorldAccessTest, DefaultCostsOpenWorldsAsTheStarsReachThem) {
    Boot();
    // Gives the settings request time to be answered, so that the costs read below are the settled
    // ones.
    Wait(20);
    player().setStars(10);
    EXPECT_TRUE(F::IsWorldAvailable(RUNWAY));
    EXPECT_FALSE(F::IsWorldAvailable(REVERSE));
    // The addition counts on top of the stars already held: 10 + 10 reaches the cost of 20, while
    // 10 + 9 stops at 19.
    EXPECT_TRUE(F::WillWorldUnlockWithStarsAddition(REVERSE, 10));
    EXPECT_FALSE(F::WillWorldUnlockWithStarsAddition(REVERSE, 9));

    player().setStars(19);
    EXPECT_TRUE(F::WillWorldUnlockWithStarsAddition(REVERSE, 1));
    player().setStars(20);
    EXPECT_TRUE(F::IsWorldAvailable(REVERSE));
    // The question is whether this addition carries the total over the cost. At 20 stars the world
    // is open already, so 21 unlocks nothing new.
    EXPECT_FALSE(F::WillWorldUnlockWithStarsAddition(REVERSE, 1)) << "already open";

    // My Levels carries the editor's cost; the editor itself and Basic cost nothing and
    // are never announced.
    EXPECT_EQ(F::StarsRequiredForWorld(LevelCreator::WORLD_CUSTOM), 100);
    EXPECT_EQ(F::StarsRequiredForWorld(LevelCreator::WORLD_EDITOR), 0);
    EXPECT_EQ(F::StarsRequiredForWorld(LevelCreator::WORLD_CAMPAIGN_REGULAR), 0);
    EXPECT_EQ(F::StarsRequiredForWorld(LevelCreator::WORLD_NONE), 0);
    EXPECT_EQ(F::StarsRequiredForWorld(LevelCreator::WORLD_ENDLESS), 200);
    // With no settings answer these two worlds carry a cost of 9999. The next test brings One
    // Touch down to 30 and opens it.
    EXPECT_EQ(F::StarsRequiredForWorld(ONE_TOUCH), 9999);
    EXPECT_EQ(F::StarsRequiredForWorld(LevelCreator::WORLD_CAMPAIGN_MIXED), 9999);
    player().setStars(0);
    // A cost of 0 is met with 0 stars, so going from 0 to 5 crosses no line.
    EXPECT_FALSE(F::WillWorldUnlockWithStarsAddition(LevelCreator::WORLD_EDITOR, 5));
}

TEST_F(WorldAccessTest, AFreshAnswerReplacesEveryValueAndAMissingKeyKeepsItsDefault) {
    // Written before Boot so that the start-up request finds them. The numbers all differ, so a
    // getter reading the wrong key would show up, and feature_cost_reverse is left out to test the
    // missing key.
    WriteSettings({{"feature_cost_one_touch", 30},
                   {"ads_campaign_mission_frequency", 2},
                   {"ads_campaign_regular_min_mission", 3},
                   {"ads_endless_mission_frequency", 5},
                   {"ads_my_level_frequency", 7},
                   {"feature_cost_editor", 40},
                   {"feature_cost_endless", 50},
                   {"feature_cost_mixed", 60},
                   {"feature_cost_runway", 11},
                   {"game_review_app_store_link", "https://apps.example/glint"},
                   {"game_review_google_play_link", "https://play.example/glint"},
                   {"game_review_campaign_regular_mission_id", 8}});
    Boot();
    Wait(20);
    const RemoteConfigManager& c = config();
    EXPECT_EQ(c.featureCostOneTouch(), 30);
    EXPECT_EQ(c.adsCampaignMissionFrequency(), 2);
    EXPECT_EQ(c.adsCampaignRegularMinMission(), 3);
    EXPECT_EQ(c.adsEndlessMissionFrequency(), 5);
    EXPECT_EQ(c.adsMyLevelFrequency(), 7);
    EXPECT_EQ(c.featureCostEditor(), 40);
    EXPECT_EQ(c.featureCostEndless(), 50);
    EXPECT_EQ(c.featureCostMixed(), 60);
    EXPECT_EQ(c.featureCostRunway(), 11);
    // The answer has no entry for this one, so the default stays even though the values around it
    // were replaced.
    EXPECT_EQ(c.featureCostReverse(), RemoteConfigManager::FEATURE_COST_REVERSE_DEFAULT);
    EXPECT_EQ(c.gameReviewAppStoreLink(), "https://apps.example/glint");
    EXPECT_EQ(c.gameReviewGooglePlayLink(), "https://play.example/glint");
    EXPECT_EQ(c.gameReviewCampaignRegularMissionID(), 8);

    // Exactly the new cost: reaching it is enough, it need not be exceeded.
    player().setStars(30);
    EXPECT_TRUE(F::IsWorldAvailable(ONE_TOUCH));
}

TEST_F(WorldAccessTest, CachedAndDefaultAnswersLeaveTheDefaultsAndSaySo) {
    {
        // Lives in its own block, so this capture ends before the later runs and the one further
        // down starts empty.
        LogCapture log;
        Boot();
        Wait(20);
        EXPECT_TRUE(log.contains(LogLevel::Info, "No settings loaded this session; using default values."));
    }
    // A run with the service answering leaves its copy in the cache ...
    WriteSettings({{"feature_cost_one_touch", 30}});
    Reboot();
    Wait(20);
    // An assertion, because the rest means nothing unless this run really took the value 30 that
    // the next one must not use.
    ASSERT_EQ(config().featureCostOneTouch(), 30);
    // ... which a later run without the service does not use.
    settingsFile.clear();
    LogCapture log;
    Reboot();
    Wait(20);
    EXPECT_TRUE(log.contains(LogLevel::Info,
                             "No settings loaded this session; using cached values from a previous session."));
    // The cached 30 is reported in the log but not applied, so the cost is back at its default.
    EXPECT_EQ(config().featureCostOneTouch(), RemoteConfigManager::FEATURE_COST_ONE_TOUCH_DEFAULT);
}

TEST_F(WorldAccessTest, ValuesArrivingLaterInTheRunTakeEffectAtOnce) {
    Boot();
    Wait(20);
    // Below the default cost of 20, so the world starts closed. The stars stay at 15 from here on,
    // and the change in the answer can come only from the new cost.
    player().setStars(15);
    EXPECT_FALSE(F::IsWorldAvailable(REVERSE));
    platform::services::RemoteSettingsResponse late;
    // Marks the answer as fresh. The test above shows that a cached one leaves the defaults in
    // place.
    late.origin = platform::services::ConfigOrigin::Remote;
    late.values = {{"feature_cost_reverse", 15}};
    // Handed over directly, with no reboot: the next availability check must already use the cost
    // of 15.
    config().ApplyRemoteSettings(late);
    EXPECT_TRUE(F::IsWorldAvailable(REVERSE));
}
