/*
 * Keeps delayed, repeating and condition-gated calls in one unsorted list and runs those that are
 * due. Scheduling appends an entry and raises its owner's live count; cancelling only flags the
 * entry and lowers that count. runDue picks and calls entries one at a time, then sweeps out the
 * flagged ones.
 */
#include "platform/Scheduler.h"

#include <algorithm>

#include "platform/Engine.h"

namespace platform {

Scheduler::Handle Scheduler::invoke(const void* owner, float seconds, std::function<void()> fn) {
    Handle h = p_next++;
    ++p_owned[owner];
    p_entries.push_back({h, owner, Time::time() + std::max(0.0f, seconds), -1, std::move(fn), {}});
    return h;
}

Scheduler::Handle Scheduler::invokeRepeating(const void* owner, float delay, float period, std::function<void()> fn) {
    Handle h = p_next++;
    ++p_owned[owner];
    // A negative period marks a one-shot entry, so the caller's period is raised to at least 0;
    // otherwise a negative one would run once and stop.
    p_entries.push_back({h, owner, Time::time() + std::max(0.0f, delay), std::max(0.0f, period), std::move(fn), {}});
    return h;
}

Scheduler::Handle Scheduler::waitUntil(const void* owner, std::function<bool()> condition, std::function<void()> fn) {
    Handle h = p_next++;
    ++p_owned[owner];
    p_entries.push_back({h, owner, Time::time(), -1, std::move(fn), std::move(condition)});
    return h;
}

void Scheduler::markCancelled(Entry& e) {
    // A second cancel of the same entry must not lower the count again, or hasPending could return
    // false while another entry of that owner still waits.
    if (e.cancelled) return;
    e.cancelled = true;
    auto it = p_owned.find(e.owner);
    if (it != p_owned.end() && --it->second <= 0) p_owned.erase(it);
}

void Scheduler::cancel(Handle handle) {
    for (auto& e : p_entries)
        if (e.handle == handle) markCancelled(e);
}

void Scheduler::cancelAll(const void* owner) {
    if (!p_owned.count(owner)) return;
    for (auto& e : p_entries)
        if (e.owner == owner) markCancelled(e);
}

bool Scheduler::hasPending(const void* owner) const { return p_owned.count(owner) > 0; }

int Scheduler::pendingCount() const {
    return static_cast<int>(std::count_if(p_entries.begin(), p_entries.end(), [](const Entry& e) { return !e.cancelled; }));
}

void Scheduler::clear() {
    p_entries.clear();
    p_owned.clear();
}

void Scheduler::runDue(double now) {
    p_now = now;
    // Each pass picks the earliest due entry; entries added while running are seen
    // by the next pass. A repeating call runs at most once per frame.
    std::vector<Handle> ranRepeating;
    // The cap ends a frame in which calls keep scheduling more calls that are already due; the
    // rest wait for the next runDue.
    for (int guard = 0; guard < 100000; ++guard) {
        size_t best = p_entries.size();
        for (size_t i = 0; i < p_entries.size(); ++i) {
            const Entry& e = p_entries[i];
            if (e.cancelled || e.due > now) continue;
            if (e.condition && !e.condition()) continue;
            if (e.period >= 0 && std::find(ranRepeating.begin(), ranRepeating.end(), e.handle) != ranRepeating.end()) continue;
            if (best == p_entries.size() || e.due < p_entries[best].due) best = i;
        }
        if (best == p_entries.size()) break;
        Entry& e = p_entries[best];
        // Copied because the call may schedule more, and growing the vector would invalidate e.
        // The entry is also fully updated before the call for that reason.
        std::function<void()> fn = e.fn;
        if (e.period >= 0) {
            ranRepeating.push_back(e.handle);
            e.due = e.period > 0 ? e.due + e.period : now;
            // A late call drops the periods it missed: due 1.0, period 0.5, now 3.0 gives 1.5,
            // already past, so 3.5.
            if (e.due <= now && e.period > 0) e.due = now + e.period; // never run more than once per frame
        } else {
            markCancelled(e);
        }
        if (fn) fn();
    }
    p_entries.erase(std::remove_if(p_entries.begin(), p_entries.end(), [](const Entry& e) { return e.cancelled; }),
                    p_entries.end());
}

} // namespace platform
