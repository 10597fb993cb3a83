#include "flow/RemoteConfigManager.h"

#include <string>

#include "platform/Log.h"
#include "platform/services/RemoteSettings.h"

using platform::services::ConfigOrigin;
using platform::services::RemoteSettings;
using platform::services::RemoteSettingsResponse;

void RemoteConfigManager::start() {
    p_subscription = RemoteSettings::Subscribe([this](const RemoteSettingsResponse& r) { ApplyRemoteSettings(r); });
    RemoteSettings::FetchConfigs(userAttributes, appAttributes);
}

void RemoteConfigManager::onDestroy() {
    // The service outlives the scene; it must not call a manager that is gone.
    if (p_subscription) RemoteSettings::Unsubscribe(p_subscription);
    p_subscription = 0;
}

void RemoteConfigManager::ApplyRemoteSettings(const RemoteSettingsResponse& response) {
    switch (response.origin) {
    case ConfigOrigin::Remote:
        break;
    case ConfigOrigin::Cached:
        platform::Log::info("No settings loaded this session; using cached values from a previous session.");
        return;
    case ConfigOrigin::Default:
        platform::Log::info("No settings loaded this session; using default values.");
        return;
    }
    const RemoteSettingsResponse& r = response;
    // Every tuning value counts something (starts between advertisements, stars, missions),
    // so a negative one is a mistake in the settings: keep the default and say which key it
    // was, as for a value of the wrong type. A frequency of 0 acts as 1 (every start is due).
    const auto atLeast = [&r](const std::string& key, int defaultValue, int minimum) {
        const int value = r.GetInt(key, defaultValue);
        if (value >= minimum) return value;
        platform::Log::warning("settings: " + key + " must be at least " + std::to_string(minimum) + ", got " +
                               std::to_string(value) + "; using " + std::to_string(defaultValue));
        return defaultValue;
    };
    constexpr int FREQUENCY_MIN = 0, COST_MIN = 0, MISSION_MIN = 0;
    ads_campaign_mission_frequency =
        atLeast("ads_campaign_mission_frequency", ADS_CAMPAIGN_MISSION_FREQUENCY_DEFAULT, FREQUENCY_MIN);
    ads_campaign_regular_min_mission =
        atLeast("ads_campaign_regular_min_mission", ADS_CAMPAIGN_REGULAR_MIN_MISSION_DEFAULT, MISSION_MIN);
    ads_endless_mission_frequency =
        atLeast("ads_endless_mission_frequency", ADS_ENDLESS_MISSION_FREEQUENCY_DEFAULT, FREQUENCY_MIN);
    ads_my_level_frequency = atLeast("ads_my_level_frequency", ADS_MY_LEVEL_FREQUENCY_DEFAULT, FREQUENCY_MIN);
    feature_cost_editor = atLeast("feature_cost_editor", FEATURE_COST_EDITOR_DEFAULT, COST_MIN);
    feature_cost_endless = atLeast("feature_cost_endless", FEATURE_COST_ENDLESS_DEFAULT, COST_MIN);
    feature_cost_mixed = atLeast("feature_cost_mixed", FEATURE_COST_MIXED_DEFAULT, COST_MIN);
    feature_cost_one_touch = atLeast("feature_cost_one_touch", FEATURE_COST_ONE_TOUCH_DEFAULT, COST_MIN);
    feature_cost_runway = atLeast("feature_cost_runway", FEATURE_COST_RUNWAY_DEFAULT, COST_MIN);
    feature_cost_reverse = atLeast("feature_cost_reverse", FEATURE_COST_REVERSE_DEFAULT, COST_MIN);
    game_review_app_store_link = r.GetString("game_review_app_store_link", "");
    game_review_google_play_link = r.GetString("game_review_google_play_link", "");
    game_review_campaign_regular_mission_id =
        atLeast("game_review_campaign_regular_mission_id", GAME_REVIEW_CAMPAIGN_REGULAR_MISSION_ID_DEFAULT, MISSION_MIN);
}
