#pragma once
// Identifiers and keys the vendor stand-ins are started with. They are settings, never
// literals in game code: the settings file (--settings) may carry them next to the tuning
// values, and the environment may override them (GLINT_ADS_GAME_ID, GLINT_ADS_APPLE_GAME_ID,
// GLINT_ATTRIBUTION_KEY, GLINT_AD_LOAD_DELAY_MS).
#include <string>

namespace platform::services {

struct ServiceSettings {
    std::string adsGameIdAndroid = "3971250";
    std::string adsGameIdApple = "3971251";
    std::string attributionDevKey = "Gp7vR2kQx9LmW4tZs8NcYe";
    int adLoadDelayMs = 700;   // how long the stand-in ads service takes to get a card ready
    int adDurationMs = 3000;   // how long the card stays before it finishes by itself

    static ServiceSettings& current();
    // Reads the optional keys "ads_game_id_android", "ads_game_id_apple",
    // "attribution_dev_key", "ad_load_delay_ms", "ad_duration_ms" from a JSON object text,
    // then the environment. Malformed values keep the defaults (with a warning).
    void loadFrom(const std::string& jsonText);
    void applyEnvironment();
};

} // namespace platform::services
