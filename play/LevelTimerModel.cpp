/*
 * Runs a countdown on the platform clock. StartCountdown fixes the start and end times, and a
 * repeated AdvanceCountdown call measures now against them, passes the outcome to its callback and
 * raises CountdownOver at the end. Pausing only notes a time; the next advance after unpausing
 * moves both ends.
 */
#include "play/LevelTimerModel.h"

#include <algorithm>
#include <cmath>

#include "platform/Clock.h"
#include "platform/Log.h"

namespace {
std::int64_t Now() { return platform::Clock::current().nowMs(); }
} // namespace

std::int64_t LevelTimerModel::currentLevelTime() const { return Now() - timerStartTime; }

void LevelTimerModel::CheckThresholds(int timerSeconds, int hardMeeleSeconds_, int veryHardMeeleSeconds_) {
    // The limit comes in seconds but the thresholds in milliseconds; widening first keeps the
    // product from overflowing int.
    const std::int64_t total = static_cast<std::int64_t>(timerSeconds) * 1000;
    if (total < hardMeeleSeconds_ || total < veryHardMeeleSeconds_) platform::Log::error("timer values are incorrect");
}

void LevelTimerModel::StartCountdown(int timerSeconds, int hardMeeleSeconds_, int veryHardMeeleSeconds_) {
    timerPaused = false;
    timerPausedStartTime = 0;
    timerActive = true;
    hardMeeleSeconds = hardMeeleSeconds_;
    veryHardMeeleSeconds = veryHardMeeleSeconds_;
    const std::int64_t now = Now();
    timerStartTime = now;
    timerEndTime = now + static_cast<std::int64_t>(timerSeconds) * 1000;
    secondsLeft = timerSeconds;
}

void LevelTimerModel::StopCountdown() {
    timerActive = false;
    timerPausedStartTime = 0;
}

void LevelTimerModel::PauseTimer() {
    timerPaused = true;
    timerPausedStartTime = Now();
}

void LevelTimerModel::UnpauseTimer() { timerPaused = false; }

void LevelTimerModel::AdvanceCountdown(const std::function<void(const Step&)>& show) {
    if (!timerActive || timerPaused) return;
    const std::int64_t now = Now();
    if (timerPausedStartTime > 0) {
        // Shifting both ends by the pause keeps the span unchanged: after a 5 s pause a 60 s run
        // ends 5 s later.
        const std::int64_t paused = now - timerPausedStartTime;
        timerStartTime += paused;
        timerEndTime += paused;
        timerPausedStartTime = 0;
    }
    Step step;
    // A frame that lands after the end would show a negative time; the count stops at 0:00.
    const int seconds = std::max(0, static_cast<int>(std::ceil(static_cast<double>(timerEndTime - now) / 1000.0)));
    if (seconds != secondsLeft) {
        const std::int64_t total = timerEndTime - timerStartTime;
        const std::int64_t shown = static_cast<std::int64_t>(secondsLeft) * 1000;
        const std::int64_t next = static_cast<std::int64_t>(seconds) * 1000;
        const std::int64_t hardMark = total - hardMeeleSeconds;
        const std::int64_t veryHardMark = total - veryHardMeeleSeconds;
        // With 60 s and a threshold of 20000, the mark is 40000, so the star goes on the step from
        // 41 to 40. Testing the range between both values catches it even when a slow frame skips
        // seconds.
        step.hardStarLost = hardMark < shown && hardMark >= next;
        step.veryHardStarLost = veryHardMark < shown && veryHardMark >= next;
        step.secondsChanged = true;
        secondsLeft = seconds;
    }
    if (now < timerEndTime) {
        const double elapsed = static_cast<double>(now - timerStartTime);
        const double span = static_cast<double>(timerEndTime - timerStartTime);
        step.fractionLeft = static_cast<float>(1.0 - elapsed / span);
    } else {
        step.fractionLeft = 0;
        step.over = true;
        // Stopping before the callbacks lets a listener start a new run that nothing here then
        // cancels.
        StopCountdown();
    }
    if (show) show(step);
    if (step.over) CountdownOver.emit();
}
