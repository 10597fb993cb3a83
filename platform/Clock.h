#pragma once
// Wall-clock time in Unix milliseconds. Front ends install the real clock; tests
// and the headless automation install a manual one and move it by hand.
#include <cstdint>
#include <memory>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t nowMs() const = 0;

    // The clock the whole game reads. Defaults to the real clock.
    static Clock& current();
    static void install(std::shared_ptr<Clock> clock);
};

class RealClock : public Clock {
public:
    std::int64_t nowMs() const override;
};

class ManualClock : public Clock {
public:
    explicit ManualClock(std::int64_t startMs = 1767225600000) : p_now(startMs) {}
    std::int64_t nowMs() const override { return p_now; }
    void advance(std::int64_t ms) { p_now += ms; }
    void set(std::int64_t ms) { p_now = ms; }

private:
    std::int64_t p_now;
};

} // namespace platform
