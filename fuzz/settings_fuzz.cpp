// libFuzzer target: any bytes as the settings file (--settings). The remote-settings
// stand-in reads it and caches it, the flow applies it, and the vendor identifiers are
// read from it. Nothing may crash; a file that is not a JSON object, or nests deeper than
// the limit, is refused; what the cache gives back in a later run is exactly what was
// read; the identifiers stay usable.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "flow/RemoteConfigManager.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/services/RemoteSettings.h"
#include "platform/services/ServiceSettings.h"

using platform::services::ConfigOrigin;
using platform::services::RemoteSettings;
using platform::services::ServiceSettings;

namespace {
std::string g_dir;
RemoteConfigManager* g_config = nullptr;

const char* INT_KEYS[] = {"ads_campaign_mission_frequency", "ads_campaign_regular_min_mission",
                          "ads_endless_mission_frequency",  "ads_my_level_frequency",
                          "feature_cost_editor",            "feature_cost_endless",
                          "feature_cost_mixed",             "feature_cost_one_touch",
                          "feature_cost_runway",            "feature_cost_reverse",
                          "game_review_campaign_regular_mission_id"};
const char* STRING_KEYS[] = {"game_review_app_store_link", "game_review_google_play_link"};
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::Log::setPrinting(false);
    // Each input is written, cached (flushed and renamed) and read back, as the game does; in
    // memory (/dev/shm) that costs microseconds instead of a disk flush per input.
    std::string pattern = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    pattern += "/glint-settings-fuzz-XXXXXX";
    if (!::mkdtemp(pattern.data())) std::abort();
    g_dir = pattern;
    platform::Application::setPersistentDataPath(g_dir);
    g_config = platform::Node::create("RemoteConfigManager")->addComponent<RemoteConfigManager>();
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(g_dir, ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string file = g_dir + "/settings.json";
    std::filesystem::remove(RemoteSettings::cachePath());
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }

    // This run: the file is the service's answer.
    RemoteSettings::setSourceFile(file);
    const platform::services::RemoteSettingsResponse fresh = RemoteSettings::Resolve();
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    // An object nested deeper than the limit (or a file over the size limit) is refused too.
    const bool isObject = !parsed.is_discarded() && parsed.is_object() &&
                          platform::services::JsonNestingDepth(text, RemoteSettings::MAX_NESTING) <=
                              RemoteSettings::MAX_NESTING &&
                          text.size() <= RemoteSettings::MAX_FILE_BYTES;
    if ((fresh.origin == ConfigOrigin::Remote) != isObject) std::abort();
    g_config->ApplyRemoteSettings(fresh);
    for (const char* key : INT_KEYS) {
        const int v = fresh.GetInt(key, -12345);
        const auto it = fresh.values.find(key);
        // A key that is missing or not a whole number in range reads as the default.
        const bool usable = it != fresh.values.end() && it->is_number_integer() && it->get<long long>() == v;
        if (!usable && v != -12345) std::abort();
    }
    for (const char* key : STRING_KEYS) fresh.GetString(key, "");

    // A later run without the file: the cache gives back exactly what was read.
    RemoteSettings::setSourceFile("");
    const platform::services::RemoteSettingsResponse cached = RemoteSettings::Resolve();
    if (isObject && (cached.origin != ConfigOrigin::Cached || cached.values != fresh.values)) std::abort();
    if (!isObject && cached.origin != ConfigOrigin::Default) std::abort();
    g_config->ApplyRemoteSettings(cached);

    // The vendor identifiers: whatever the file says, they stay non-empty and the delays
    // stay within what the ads stand-in accepts.
    ServiceSettings s;
    s.loadFrom(text);
    if (s.adsGameIdAndroid.empty() || s.adsGameIdApple.empty() || s.attributionDevKey.empty()) std::abort();
    if (s.adLoadDelayMs < 0 || s.adLoadDelayMs > 600000 || s.adDurationMs < 0 || s.adDurationMs > 600000) std::abort();
    return 0;
}
