/*
 * Answers a settings fetch from a local JSON file, with the copy cached by an earlier run as the
 * fallback. FetchConfigs() schedules the work; when it runs, Resolve() picks the source and the
 * result is emitted to the subscribers. Both files go through readJsonObject(), which limits size
 * and nesting before parsing. The source path must be set, and subscribers connected, before the
 * delivery runs if they are to count for it.
 */
#include "platform/services/RemoteSettings.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <span>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <vector>

#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/FileIO.h"
#include "platform/Log.h"

namespace platform::services {
int JsonNestingDepth(std::string_view text, int stopAbove);
namespace {
std::string g_source;
Signal<const RemoteSettingsResponse&>& fetchCompleted() {
    static Signal<const RemoteSettingsResponse&> s;
    return s;
}
int g_deliveryOwner; // owner tag for the delayed delivery

// Reads a settings object. The cache in the data folder must be a regular file (a pipe
// there would hold the start forever); the --settings file may be anything the user
// chose to pass, a pipe included.
bool readJsonObject(const std::string& path, bool regularOnly, nlohmann::json& out, std::string& why) {
    std::string text;
    if (regularOnly) {
        std::vector<std::uint8_t> bytes;
        const fileio::IoResult read = fileio::ReadWholeFile(path, bytes, RemoteSettings::MAX_FILE_BYTES);
        if (!read.ok) {
            why = read.error;
            return false;
        }
        text.assign(bytes.begin(), bytes.end());
    } else {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            why = "cannot read " + path;
            return false;
        }
        std::vector<char> buffer(65536);
        // The last block is usually short, which makes read() fail, so gcount() decides whether
        // there is still a tail to append: 70000 bytes arrive as 65536 and then 4464.
        while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0) {
            text.append(buffer.data(), static_cast<std::size_t>(in.gcount()));
            // Tested after each block, so an endless pipe is cut off just past the limit instead
            // of filling memory.
            if (text.size() > RemoteSettings::MAX_FILE_BYTES) {
                why = path + " is larger than " + std::to_string(RemoteSettings::MAX_FILE_BYTES) + " bytes";
                return false;
            }
        }
    }
    // Copying or printing a parsed value recurses once per level: refuse depth before parsing.
    if (JsonNestingDepth(text, RemoteSettings::MAX_NESTING) > RemoteSettings::MAX_NESTING) {
        why = path + " nests deeper than " + std::to_string(RemoteSettings::MAX_NESTING) + " levels";
        return false;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // check turns into a reason.
    out = nlohmann::json::parse(text, nullptr, false);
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
    // A missing key returns quietly above; this is for a value that is there but unusable, such as
    // 3.0, which is parsed as a floating-point number, or 3000000000, which is too large for an
    // int.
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

Connection RemoteSettings::Subscribe(FetchCompleted fn) { return fetchCompleted().connect(std::move(fn)); }
void RemoteSettings::ClearSubscribers() { fetchCompleted().disconnectAll(); }

// A bad source file is not final: it is logged and the cache is tried. If that gives nothing
// either, the response keeps origin Default and an empty object, so each getter returns its
// caller's default.
RemoteSettingsResponse RemoteSettings::Resolve() {
    RemoteSettingsResponse r;
    std::string why;
    if (!g_source.empty()) {
        nlohmann::json j;
        if (readJsonObject(g_source, false, j, why)) {
            r.origin = ConfigOrigin::Remote;
            r.values = j;
            // Keep the last good copy, written whole: a full disk leaves the old one.
            const std::string text = j.dump();
            const fileio::IoResult written = fileio::WriteFileAtomically(
                cachePath(), std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
            if (!written.ok) Log::warning("settings: cannot cache the settings: " + written.error);
            return r;
        }
        Log::warning("settings: " + why);
    }
    nlohmann::json cached;
    std::error_code ec; // a data path the system cannot use means no cache, never a crash
    // symlink_status does not follow links, so a link whose target is gone still counts as present
    // and gets a warning, while a plain missing cache passes quietly.
    if (std::filesystem::symlink_status(cachePath(), ec).type() != std::filesystem::file_type::not_found && !ec) {
        if (readJsonObject(cachePath(), true, cached, why)) {
            r.origin = ConfigOrigin::Cached;
            r.values = cached;
        } else {
            Log::warning("settings: the cached copy is ignored: " + why);
        }
    }
    return r;
}

// Counts brackets outside strings, so {"a":[1,"]"]} gives 2. It does not check that the text is
// valid JSON; the parser does that later.
int JsonNestingDepth(std::string_view text, int stopAbove) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            deepest = std::max(deepest, ++depth);
            // Gives stopAbove + 1 at the first bracket past the limit: with 16, the 17th level
            // returns 17.
            if (deepest > stopAbove) return deepest;
        } else if ((c == '}' || c == ']') && depth > 0) {
            // Stray closing brackets at depth 0 are skipped, or they would push the count below
            // zero and hide later nesting.
            --depth;
        }
    }
    return deepest;
}

void RemoteSettings::FetchConfigs(const std::map<std::string, std::string>&, const std::map<std::string, std::string>&) {
    // Answer on the main thread at the next frame, as a network service would, later.
    Engine::instance().scheduler().invoke(&g_deliveryOwner, 0.0f, [] {
        // Resolved at delivery, not at the call, so a path set in between is used. Each
        // FetchConfigs() call makes its own delivery.
        const RemoteSettingsResponse r = Resolve();
        fetchCompleted().emit(r);
    });
}

} // namespace platform::services
