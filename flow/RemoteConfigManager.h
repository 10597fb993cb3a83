#pragma once
// The thirteen tuning values (world costs, advertisement frequencies, rating prompt),
// compiled-in defaults replaced by the remote-settings service's fresh values.
#include <map>
#include <string>

#include "platform/ManagerSingleton.h"
#include "platform/Signal.h"

namespace platform::services {
class RemoteSettingsResponse;
}

class RemoteConfigManager : public Framework::ManagerSingleton<RemoteConfigManager> {
public:
    static constexpr int ADS_CAMPAIGN_MISSION_FREQUENCY_DEFAULT = 4;
    static constexpr int ADS_CAMPAIGN_REGULAR_MIN_MISSION_DEFAULT = 10;
    static constexpr int ADS_ENDLESS_MISSION_FREEQUENCY_DEFAULT = 6;
    static constexpr int ADS_MY_LEVEL_FREQUENCY_DEFAULT = 4;
    static constexpr int FEATURE_COST_EDITOR_DEFAULT = 100;
    static constexpr int FEATURE_COST_ENDLESS_DEFAULT = 200;
    static constexpr int FEATURE_COST_MIXED_DEFAULT = 9999;
    static constexpr int FEATURE_COST_ONE_TOUCH_DEFAULT = 9999;
    static constexpr int FEATURE_COST_RUNWAY_DEFAULT = 10;
    static constexpr int FEATURE_COST_REVERSE_DEFAULT = 20;

    static constexpr int GAME_REVIEW_CAMPAIGN_REGULAR_MISSION_ID_DEFAULT = 9999;

    // Sent with the fetch; the game sends no attributes.
    std::map<std::string, std::string> userAttributes;
    std::map<std::string, std::string> appAttributes;

    int adsCampaignMissionFrequency() const { return ads_campaign_mission_frequency; }
    int adsCampaignRegularMinMission() const { return ads_campaign_regular_min_mission; }
    int adsEndlessMissionFrequency() const { return ads_endless_mission_frequency; }
    int adsMyLevelFrequency() const { return ads_my_level_frequency; }
    int featureCostEditor() const { return feature_cost_editor; }
    int featureCostEndless() const { return feature_cost_endless; }
    int featureCostMixed() const { return feature_cost_mixed; }
    int featureCostOneTouch() const { return feature_cost_one_touch; }
    int featureCostRunway() const { return feature_cost_runway; }
    int featureCostReverse() const { return feature_cost_reverse; }
    // A world's cost by its remote-settings key (the world table's `costKey`), and that key's
    // compiled-in default; 0 for a key that names no cost.
    int featureCost(const std::string& key) const;
    static int FeatureCostDefault(const std::string& key);
    const std::string& gameReviewAppStoreLink() const { return game_review_app_store_link; }
    const std::string& gameReviewGooglePlayLink() const { return game_review_google_play_link; }
    int gameReviewCampaignRegularMissionID() const { return game_review_campaign_regular_mission_id; }

    // Subscribes to the fetch-completed notification and starts the fetch.
    void start() override;
    void onDestroy() override;
    // Fresh values replace the fields (a missing key takes its default); cached and
    // default answers change nothing.
    void ApplyRemoteSettings(const platform::services::RemoteSettingsResponse& response);

private:
    // Each field is named after its remote-settings key.
    int ads_campaign_mission_frequency = ADS_CAMPAIGN_MISSION_FREQUENCY_DEFAULT;
    int ads_campaign_regular_min_mission = ADS_CAMPAIGN_REGULAR_MIN_MISSION_DEFAULT;
    int ads_endless_mission_frequency = ADS_ENDLESS_MISSION_FREEQUENCY_DEFAULT;
    int ads_my_level_frequency = ADS_MY_LEVEL_FREQUENCY_DEFAULT;
    int feature_cost_editor = FEATURE_COST_EDITOR_DEFAULT;
    int feature_cost_endless = FEATURE_COST_ENDLESS_DEFAULT;
    int feature_cost_mixed = FEATURE_COST_MIXED_DEFAULT;
    int feature_cost_one_touch = FEATURE_COST_ONE_TOUCH_DEFAULT;
    int feature_cost_runway = FEATURE_COST_RUNWAY_DEFAULT;
    int feature_cost_reverse = FEATURE_COST_REVERSE_DEFAULT;
    std::string game_review_app_store_link;
    std::string game_review_google_play_link;
    int game_review_campaign_regular_mission_id = GAME_REVIEW_CAMPAIGN_REGULAR_MISSION_ID_DEFAULT;
    // The world costs by remote-settings key.
    struct FeatureCostKey {
        const char* key;
        int RemoteConfigManager::*field;
        int defaultValue;
    };
    static const FeatureCostKey FEATURE_COSTS[6];
    // To the fetch-completed notification.
    platform::Connection p_subscription;
};
