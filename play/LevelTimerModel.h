#pragma once
// The countdown of timed play: one run per campaign mission (or per Endless and My Levels
// level), the two star thresholds, the whole seconds left, pauses left out of the elapsed
// time. It keeps no pictures: the bottom bar (interface/LevelTimer) runs it each frame and
// draws what it says.
#include <cstdint>
#include <functional>

#include "platform/Signal.h"

class LevelTimerModel {
public:
    // Raised once when the time is used up (no arguments).
    platform::Signal<> CountdownOver;

    bool timerActive = false;
    std::int64_t timerStartTime = 0;
    std::int64_t timerEndTime = 0;
    bool timerPaused = false;
    // When the current pause began; 0 = no pause pending.
    std::int64_t timerPausedStartTime = 0;
    int hardMeeleSeconds = 0;     // milliseconds
    int veryHardMeeleSeconds = 0; // milliseconds
    int secondsLeft = 0;

    virtual ~LevelTimerModel() = default;

    // Milliseconds since the run started, pauses excluded.
    std::int64_t currentLevelTime() const;
    // Logs an error when a threshold lies beyond the whole time.
    static void CheckThresholds(int timerSeconds, int hardMeeleSeconds, int veryHardMeeleSeconds);

    void StartCountdown(int timerSeconds, int hardMeeleSeconds, int veryHardMeeleSeconds);
    void StopCountdown();
    void PauseTimer();
    void UnpauseTimer();

    // What one step of a running countdown changed.
    struct Step {
        bool secondsChanged = false;
        // The time left fell past a threshold: that star group is lost.
        bool hardStarLost = false;
        bool veryHardStarLost = false;
        // 1 = the whole time left, 0 = none.
        float fractionLeft = 1;
        bool over = false;
    };
    // Advances a running, unpaused countdown to now: `show` hears the step, then
    // CountdownOver is raised if the time is up.
    void AdvanceCountdown(const std::function<void(const Step&)>& show);
};
