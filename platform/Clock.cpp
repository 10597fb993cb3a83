/*
 * Holds one shared clock, created as a RealClock on first use, which current() reads and install()
 * replaces.
 */
#include "platform/Clock.h"

#include <chrono>

namespace platform {
namespace {
std::shared_ptr<Clock>& slot() {
    static std::shared_ptr<Clock> clock = std::make_shared<RealClock>();
    return clock;
}
} // namespace

Clock& Clock::current() { return *slot(); }
void Clock::install(std::shared_ptr<Clock> clock) {
    // Null is ignored, so current() can dereference the slot without a test.
    if (clock) slot() = std::move(clock);
}

std::int64_t RealClock::nowMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace platform
