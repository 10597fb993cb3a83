#pragma once
// The custom-event analytics stand-in: every event is appended as one JSON line,
// {"event": name, "params": {...in order...}, "time": unix ms}, to analytics.jsonl in the
// persistent-data folder. Nothing is batched; a write failure is logged once and ignored,
// and leaves no partial line (a file that is not a regular one is never written).
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform::services {

using AnalyticsValue = std::variant<std::int32_t, std::int64_t, bool, std::string>;
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

class Analytics {
public:
    static void CustomEvent(const std::string& name, const AnalyticsParams& params);
    // analytics.jsonl in the data folder.
    static std::string logPath();
    // Every event sent in this run (tests).
    static const std::vector<std::pair<std::string, AnalyticsParams>>& sent();
    static void clearSent();
};

} // namespace platform::services
