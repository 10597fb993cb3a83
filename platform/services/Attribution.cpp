#include "platform/services/Attribution.h"

#include "platform/Log.h"

namespace platform::services {
namespace {
bool g_started = false;
std::string g_key;
} // namespace

void Attribution::Start(const std::string& developerKey) {
    g_started = true;
    g_key = developerKey;
    // The key is a credential: log only that attribution started, never the key.
    Log::info("attribution started");
}

bool Attribution::started() { return g_started; }
const std::string& Attribution::developerKey() { return g_key; }
void Attribution::reset() {
    g_started = false;
    g_key.clear();
}

} // namespace platform::services
