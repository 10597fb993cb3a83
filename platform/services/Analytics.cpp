/*
 * Records each custom event twice: in a list in memory, which sent() exposes, and as a line of
 * JSON appended to the log file. The list is filled first, so an event appears there even when the
 * write fails.
 */
#include "platform/services/Analytics.h"

#include <nlohmann/json.hpp>

#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/FileIO.h"
#include "platform/Log.h"

namespace platform::services {
namespace {
std::vector<std::pair<std::string, AnalyticsParams>>& sentList() {
    static std::vector<std::pair<std::string, AnalyticsParams>> s;
    return s;
}
// Set at the first failed write and not cleared, so a full disk gives one warning, not one per
// event.
bool g_warned = false;
} // namespace

std::string Analytics::logPath() { return Application::persistentDataPath() + "/analytics.jsonl"; }

void Analytics::CustomEvent(const std::string& name, const AnalyticsParams& params) {
    sentList().emplace_back(name, params);
    nlohmann::ordered_json p = nlohmann::ordered_json::object();
    // A key that occurs twice keeps its first position and takes the last value.
    for (const auto& [key, value] : params)
        std::visit([&p, &k = key](const auto& v) { p[k] = v; }, value);
    nlohmann::ordered_json line = {{"event", name}, {"params", p}, {"time", Clock::current().nowMs()}};
    // One whole line or none: a full disk never leaves half a line for the next reader.
    const fileio::IoResult written = fileio::AppendLine(logPath(), line.dump());
    if (!written.ok && !g_warned) {
        g_warned = true;
        Log::warning("analytics: " + written.error);
    }
}

const std::vector<std::pair<std::string, AnalyticsParams>>& Analytics::sent() { return sentList(); }
void Analytics::clearSent() { sentList().clear(); }

} // namespace platform::services
