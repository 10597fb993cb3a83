// Start-up: the first start and a returning one, the services the flows start, and the
// save file they load and write at once.
#include <filesystem>

#include "content/ColorsDB.h"
#include "content/LevelCreator.h"
#include "flow/GameFlowManager.h"
#include "flow/LevelFlowManager.h"
#include "flow/PlayerData.h"
#include "flow/SavedDataManager.h"
#include "platform/services/Ads.h"
#include "platform/services/Attribution.h"
#include "platform/services/ServiceSettings.h"
#include "tests/flow/FlowHarness.h"

using platform::services::ServiceSettings;

class StartUpTest : public FlowHarness {};

TEST_F(StartUpTest, FirstStartShowsTheFullSplashAndPlaysMissionOneOfBasic) {
    ASSERT_FALSE(std::filesystem::exists(SavedDataManager::SaveDestination()));
    Boot();

    EXPECT_EQ(game().currentWorld(), LevelCreator::WORLD_CAMPAIGN_REGULAR);
    EXPECT_EQ(level().currentCampaignMissionID(), 1);
    EXPECT_EQ(level().currentCampaignLevelIndex(), 0);
    EXPECT_TRUE(std::filesystem::exists(SavedDataManager::SaveDestination()));

    // Loaded and saved at once, before anything is shown; then the splash and the level
    // itself, with no main menu and no map.
    const int saved = IndexOf("SaveFile gameFlowManager start");
    ASSERT_GE(saved, 0);
    EXPECT_LT(IndexOf("Activate"), saved);
    EXPECT_GT(IndexOf("OpenSplashScreen false"), saved);
    EXPECT_GT(IndexOf("CreateLevel false"), IndexOf("OpenSplashScreen false"));
    EXPECT_FALSE(Asked("OpenMainMenu"));
    EXPECT_FALSE(Asked("ShowCampaign true true false"));
    // Mission 1 never completed: the first-level guide, with the timer held meanwhile.
    EXPECT_TRUE(Asked("OpenGuidePopup firstLevel 0"));
    EXPECT_TRUE(Asked("PauseTimer"));

    // Blue at start-up, then the first level takes purple.
    EXPECT_EQ(game().fillColor(), ColorsDB::FILL_PURPLE);
    EXPECT_EQ(game().SelectedColor(), ColorsDB::COLOR_TYPE_FILL);
}

TEST_F(StartUpTest, ReturningStartShowsTheCoverAndTheMainMenuAfterOnePointTwoSeconds) {
    BootReturning();
    EXPECT_TRUE(Asked("OpenSplashScreen true"));
    EXPECT_TRUE(Asked("PrepareForMainMenu false false"));
    EXPECT_EQ(game().currentWorld(), LevelCreator::WORLD_NONE);
    EXPECT_EQ(level().currentCampaignMissionID(), -1);

    const int before = Count("OpenMainMenu");
    Wait(1150);
    EXPECT_EQ(Count("OpenMainMenu"), before);
    Wait(100);
    EXPECT_EQ(Count("OpenMainMenu"), before + 1);
}

TEST_F(StartUpTest, VendorServicesStartWithTheIdentifiersFromTheSettings) {
    WriteSettings({{"ads_game_id_android", "7654321"}, {"attribution_dev_key", "KeyFromTheSettingsFile0"}});
    Boot();
    EXPECT_TRUE(platform::services::Ads::isInitialized());
    EXPECT_EQ(platform::services::Ads::gameId(), "7654321");
    EXPECT_TRUE(platform::services::Attribution::started());
    EXPECT_EQ(platform::services::Attribution::developerKey(), "KeyFromTheSettingsFile0");
}
