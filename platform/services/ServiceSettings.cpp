/*
 * Fills one process-wide settings object from JSON text and from environment variables. Both
 * sources write the same fields, so the one applied later wins, and a field that gets no valid
 * value keeps what it had.
 */
#include "platform/services/ServiceSettings.h"

#include <charconv>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/services/RemoteSettings.h"

namespace platform::services {

ServiceSettings& ServiceSettings::current() {
    static ServiceSettings s;
    return s;
}

void ServiceSettings::loadFrom(const std::string& jsonText) {
    // Depth is measured on the raw text, so deeply nested input is turned away before the parser
    // builds a tree from it.
    if (JsonNestingDepth(jsonText, RemoteSettings::MAX_NESTING) > RemoteSettings::MAX_NESTING) {
        Log::warning("settings: the file nests deeper than " + std::to_string(RemoteSettings::MAX_NESTING) +
                     " levels; keeping the default service keys");
        return;
    }
    // With exceptions off, malformed text yields a discarded value, which is not an object, so the
    // check below leaves the fields untouched.
    nlohmann::json j = nlohmann::json::parse(jsonText, nullptr, false);
    if (!j.is_object()) return;
    auto readString = [&](const char* key, std::string& out) {
        auto it = j.find(key);
        if (it == j.end()) return;
        if (it->is_string() && !it->get<std::string>().empty()) out = it->get<std::string>();
        else Log::warning(std::string("settings: ") + key + " must be a non-empty string; keeping the default");
    };
    // The range 0 to 600000 is checked as long long, so the cast cannot overflow. 1500 is
    // accepted; 1500.0 is a float to the JSON library and is refused.
    auto readInt = [&](const char* key, int& out) {
        auto it = j.find(key);
        if (it == j.end()) return;
        if (it->is_number_integer() && it->get<long long>() >= 0 && it->get<long long>() <= 600000)
            out = static_cast<int>(it->get<long long>());
        else Log::warning(std::string("settings: ") + key + " must be a whole number of milliseconds; keeping the default");
    };
    readString("ads_game_id_android", adsGameIdAndroid);
    readString("ads_game_id_apple", adsGameIdApple);
    readString("attribution_dev_key", attributionDevKey);
    readInt("ad_load_delay_ms", adLoadDelayMs);
    readInt("ad_duration_ms", adDurationMs);
}

void ServiceSettings::applyEnvironment() {
    // A variable set to an empty string counts as unset and cannot blank an identifier.
    if (const char* v = std::getenv("GLINT_ADS_GAME_ID"); v && *v) adsGameIdAndroid = v;
    if (const char* v = std::getenv("GLINT_ADS_APPLE_GAME_ID"); v && *v) adsGameIdApple = v;
    if (const char* v = std::getenv("GLINT_ATTRIBUTION_KEY"); v && *v) attributionDevKey = v;
    if (const char* v = std::getenv("GLINT_AD_LOAD_DELAY_MS"); v && *v) {
        int ms = 0;
        auto r = std::from_chars(v, v + std::char_traits<char>::length(v), ms);
        if (r.ec == std::errc{} && ms >= 0) adLoadDelayMs = ms;
    }
}

} // namespace platform::services
