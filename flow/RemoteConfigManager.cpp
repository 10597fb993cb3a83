/*
 * Keeps the tuning values usable from construction on, starting with compiled-in defaults and
 * overwriting them when a fresh remote answer arrives. start subscribes and then fetches; the
 * answer comes back through ApplyRemoteSettings. World costs go through one table that links key,
 * field and default, which both the update and the lookups by key share.
 */
#include "flow/RemoteConfigManager.h"

#include <string>

#include "platform/Log.h"
#include "platform/services/RemoteSettings.h"

using platform::services::ConfigOrigin;
using platform::services::RemoteSettings;
using platform::services::RemoteSettingsResponse;

// Subscribing comes first so that an answer cannot arrive before anyone listens. The callback
// captures this, so the subscription must end before the manager does, which onDestroy sees to.
void RemoteConfigManager::start() {
    p_subscription = RemoteSettings::Subscribe([this](const RemoteSettingsResponse& r) { ApplyRemoteSettings(r); });
    RemoteSettings::FetchConfigs(userAttributes, appAttributes);
}

void RemoteConfigManager::onDestroy() {
    // The service outlives the scene; a manager being destroyed takes no more answers.
    p_subscription.disconnect();
}

// Each row points to a member, not to a value, so one static table serves the instance's fields. A
// new world cost needs a row here and a larger array size in the header; without a row,
// featureCost returns 0 for its key and remote values do not reach its field.
const RemoteConfigManager::FeatureCostKey RemoteConfigManager::FEATURE_COSTS[] = {
    {"feature_cost_editor", &RemoteConfigManager::feature_cost_editor, FEATURE_COST_EDITOR_DEFAULT},
    {"feature_cost_endless", &RemoteConfigManager::feature_cost_endless, FEATURE_COST_ENDLESS_DEFAULT},
    {"feature_cost_mixed", &RemoteConfigManager::feature_cost_mixed, FEATURE_COST_MIXED_DEFAULT},
    {"feature_cost_one_touch", &RemoteConfigManager::feature_cost_one_touch, FEATURE_COST_ONE_TOUCH_DEFAULT},
    {"feature_cost_runway", &RemoteConfigManager::feature_cost_runway, FEATURE_COST_RUNWAY_DEFAULT},
    {"feature_cost_reverse", &RemoteConfigManager::feature_cost_reverse, FEATURE_COST_REVERSE_DEFAULT},
};

int RemoteConfigManager::featureCost(const std::string& key) const {
    for (const FeatureCostKey& cost : FEATURE_COSTS)
        if (key == cost.key) return this->*cost.field;
    return 0;
}

int RemoteConfigManager::FeatureCostDefault(const std::string& key) {
    for (const FeatureCostKey& cost : FEATURE_COSTS)
        if (key == cost.key) return cost.defaultValue;
    return 0;
}

// Only a Remote answer gets past the switch; the other two origins return before a field is
// touched.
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
    const auto count = [&r](const std::string& key, int defaultValue) {
        // A remote ads_my_level_frequency of -5 logs a warning and yields its default 4, while 0
        // is accepted as it is.
        const int value = r.GetInt(key, defaultValue);
        if (value >= 0) return value;
        platform::Log::warning("settings: " + key + " must be at least 0, got " + std::to_string(value) + "; using " +
                               std::to_string(defaultValue));
        return defaultValue;
    };
    ads_campaign_mission_frequency = count("ads_campaign_mission_frequency", ADS_CAMPAIGN_MISSION_FREQUENCY_DEFAULT);
    ads_campaign_regular_min_mission = count("ads_campaign_regular_min_mission", ADS_CAMPAIGN_REGULAR_MIN_MISSION_DEFAULT);
    ads_endless_mission_frequency = count("ads_endless_mission_frequency", ADS_ENDLESS_MISSION_FREEQUENCY_DEFAULT);
    ads_my_level_frequency = count("ads_my_level_frequency", ADS_MY_LEVEL_FREQUENCY_DEFAULT);
    // Writes through the member pointer, so costs get the same check against negative values as
    // the other numbers.
    for (const FeatureCostKey& cost : FEATURE_COSTS) this->*cost.field = count(cost.key, cost.defaultValue);
    // The links have no compiled-in default: a missing key empties them, and an empty Google Play
    // link turns the rating prompt off in RateUsManager.
    game_review_app_store_link = r.GetString("game_review_app_store_link", "");
    game_review_google_play_link = r.GetString("game_review_google_play_link", "");
    game_review_campaign_regular_mission_id =
        count("game_review_campaign_regular_mission_id", GAME_REVIEW_CAMPAIGN_REGULAR_MISSION_ID_DEFAULT);
}
