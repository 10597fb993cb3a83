#include "platform/services/RemoteSettings.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <vector>

#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace platform::services {
namespace {
std::string g_source;
struct Sub {
    int token;
    RemoteSettings::FetchCompleted fn;
};
std::vector<Sub>& subs() {
    static std::vector<Sub> s;
    return s;
}
int g_nextToken = 0;
int g_deliveryOwner; // owner tag for the delayed delivery

bool readJsonObject(const std::string& path, nlohmann::json& out, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "cannot read " + path;
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    out = nlohmann::json::parse(ss.str(), nullptr, false);
    if (out.is_discarded() || !out.is_object()) {
        why = path + " is not a JSON object";
        return false;
    }
    return true;
}
} // namespace

bool RemoteSettingsResponse::HasKey(const std::string& key) const { return values.contains(key); }

int RemoteSettingsResponse::GetInt(const std::string& key, int defaultValue) const {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    if (it->is_number_integer()) {
        long long v = it->get<long long>();
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) return static_cast<int>(v);
    }
    Log::warning("settings: " + key + " should be a whole number, got " + it->dump() + "; using " +
                 std::to_string(defaultValue));
    return defaultValue;
}

std::string RemoteSettingsResponse::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    if (it->is_string()) return it->get<std::string>();
    Log::warning("settings: " + key + " should be a text, got " + it->dump() + "; using the default");
    return defaultValue;
}

void RemoteSettings::setSourceFile(const std::string& path) { g_source = path; }
const std::string& RemoteSettings::sourceFile() { return g_source; }
std::string RemoteSettings::cachePath() { return Application::persistentDataPath() + "/settings-cache.json"; }

int RemoteSettings::Subscribe(FetchCompleted fn) {
    subs().push_back({++g_nextToken, std::move(fn)});
    return g_nextToken;
}
void RemoteSettings::Unsubscribe(int token) {
    std::erase_if(subs(), [token](const Sub& s) { return s.token == token; });
}
void RemoteSettings::ClearSubscribers() { subs().clear(); }

RemoteSettingsResponse RemoteSettings::Resolve() {
    RemoteSettingsResponse r;
    std::string why;
    if (!g_source.empty()) {
        nlohmann::json j;
        if (readJsonObject(g_source, j, why)) {
            r.origin = ConfigOrigin::Remote;
            r.values = j;
            // Keep the last good copy; write it beside and rename so a crash never leaves half a file.
            std::string tmp = cachePath() + ".tmp";
            {
                std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
                out << j.dump();
            }
            std::error_code ec;
            std::filesystem::rename(tmp, cachePath(), ec);
            if (ec) Log::warning("settings: cannot cache the settings: " + ec.message());
            return r;
        }
        Log::warning("settings: " + why);
    }
    nlohmann::json cached;
    std::error_code ec; // a data path the system cannot use means no cache, never a crash
    if (std::filesystem::exists(cachePath(), ec) && readJsonObject(cachePath(), cached, why)) {
        r.origin = ConfigOrigin::Cached;
        r.values = cached;
    }
    return r;
}

void RemoteSettings::FetchConfigs(const std::map<std::string, std::string>&, const std::map<std::string, std::string>&) {
    // Answer on the main thread at the next frame, as a network service would, later.
    Engine::instance().scheduler().invoke(&g_deliveryOwner, 0.0f, [] {
        RemoteSettingsResponse r = Resolve();
        auto copy = subs();
        for (const auto& s : copy) s.fn(r);
    });
}

} // namespace platform::services
