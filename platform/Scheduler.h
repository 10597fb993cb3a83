#pragma once
// Delayed calls, repeating calls and timed waits, all run on the engine's main thread
// in the frame phase after the per-frame step. Times are engine seconds (Time::time()).
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace platform {

class Scheduler {
public:
    using Handle = std::uint64_t;

    Handle invoke(const void* owner, float seconds, std::function<void()> fn);
    // First call after `delay`, then every `period` seconds (period <= 0 means every frame).
    Handle invokeRepeating(const void* owner, float delay, float period, std::function<void()> fn);
    // Calls `fn` once on the first frame on which `condition` holds.
    Handle waitUntil(const void* owner, std::function<bool()> condition, std::function<void()> fn);

    void cancel(Handle handle);
    void cancelAll(const void* owner);
    bool hasPending(const void* owner) const;
    int pendingCount() const;

    // Runs every call due at `now` (seconds), earliest first; calls scheduled while
    // running that are already due run in the same pass.
    void runDue(double now);
    void clear();

private:
    struct Entry {
        Handle handle;
        const void* owner;
        double due;
        double period; // < 0: one-shot
        std::function<void()> fn;
        std::function<bool()> condition;
        bool cancelled = false;
    };
    void markCancelled(Entry& e);
    std::vector<Entry> p_entries;
    // Live entries per owner, so cancelling for an owner with none (most components) is free.
    std::unordered_map<const void*, int> p_owned;
    Handle p_next = 1;
    double p_now = 0;
};

} // namespace platform
