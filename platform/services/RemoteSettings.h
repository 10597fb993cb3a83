#pragma once
// The remote-settings stand-in. The "service" is the settings file given with --settings
// (a JSON object). A fetch answers on the main thread (next frame) with where the values
// came from:
//   Fresh   - the file was read in this run; its copy is cached in the data folder;
//   Cached  - no file this run, but the cache of an earlier run exists (its values are
//             readable; the game decides whether to use them);
//   Default - neither: every read returns the caller's default.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/Signal.h"

namespace platform::services {

enum class ConfigOrigin { Default, Cached, Remote };

class RemoteSettingsResponse {
public:
    ConfigOrigin origin = ConfigOrigin::Default;
    bool HasKey(const std::string& key) const;
    // A value of the wrong type, or an integer out of range, reads as the default and logs
    // a warning naming the key.
    int GetInt(const std::string& key, int defaultValue) const;
    std::string GetString(const std::string& key, const std::string& defaultValue) const;
    nlohmann::json values = nlohmann::json::object();
};

// How deep `text` nests objects and arrays, read without recursion (strings skipped);
// stops counting once it passes `stopAbove`.
int JsonNestingDepth(std::string_view text, int stopAbove);

class RemoteSettings {
public:
    // The tuning values are one flat object; anything nested deeper than this, or a file
    // larger than this, is refused with a warning and the defaults (or the cache) stay.
    static constexpr int MAX_NESTING = 16;
    static constexpr std::size_t MAX_FILE_BYTES = 1024 * 1024;
    using FetchCompleted = std::function<void(const RemoteSettingsResponse&)>;
    // The file the service answers from ("" = none), set by the command line.
    static void setSourceFile(const std::string& path);
    static const std::string& sourceFile();
    static std::string cachePath(); // settings-cache.json in the data folder
    // Subscribers are called in subscription order when a fetch completes, for as long
    // as they keep the connection.
    static Connection Subscribe(FetchCompleted fn);
    static void ClearSubscribers();
    // Attributes are accepted for the interface's sake; the stand-in sends none anywhere.
    static void FetchConfigs(const std::map<std::string, std::string>& userAttributes,
                             const std::map<std::string, std::string>& appAttributes);
    // The answer a fetch would give now (no delivery).
    static RemoteSettingsResponse Resolve();
};

} // namespace platform::services
