#include "platform/services/Analytics.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/Log.h"

namespace platform::services {
namespace {
std::vector<std::pair<std::string, AnalyticsParams>>& sentList() {
    static std::vector<std::pair<std::string, AnalyticsParams>> s;
    return s;
}
bool g_warned = false;
} // namespace

std::string Analytics::logPath() { return Application::persistentDataPath() + "/analytics.jsonl"; }

void Analytics::CustomEvent(const std::string& name, const AnalyticsParams& params) {
    sentList().emplace_back(name, params);
    nlohmann::ordered_json p = nlohmann::ordered_json::object();
    for (const auto& [key, value] : params)
        std::visit([&p, &k = key](const auto& v) { p[k] = v; }, value);
    nlohmann::ordered_json line = {{"event", name}, {"params", p}, {"time", Clock::current().nowMs()}};
    std::ofstream out(logPath(), std::ios::app);
    if (out) out << line.dump() << '\n';
    if (!out && !g_warned) {
        g_warned = true;
        Log::warning("analytics: cannot write " + logPath());
    }
}

const std::vector<std::pair<std::string, AnalyticsParams>>& Analytics::sent() { return sentList(); }
void Analytics::clearSent() { sentList().clear(); }

} // namespace platform::services
