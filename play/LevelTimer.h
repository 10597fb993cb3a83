#pragma once
// The countdown bar of timed play: one run per campaign mission (or per Endless and My
// Levels level), the star thresholds on the bar, pauses excluded from the elapsed time.
#include <cstdint>

#include "interface/ScreenBase.h"
#include "platform/Render.h"
#include "platform/Signal.h"

namespace platform {
class Image;
class RectTransform;
class Slider;
class Text;
}

class LevelTimer : public ScreenBase {
public:
    platform::Text* TimeLeftText = nullptr;
    // 1 = full time left.
    platform::Slider* TimeSlider = nullptr;
    platform::RectTransform* HardStars = nullptr;
    platform::RectTransform* VeryHardStars = nullptr;
    platform::RectTransform* HardSeparator = nullptr;
    platform::RectTransform* VeryHardSeparator = nullptr;
    platform::SpritePtr FullStar;
    platform::SpritePtr EmptyStar;
    platform::Image* ClockImage = nullptr;
    // Raised once when the time is used up.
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
    // What the star marks were last placed for: a new screen size places them again.
    int marksTimerSeconds = 0;
    int marksScreenWidth = 0, marksScreenHeight = 0;

    // Milliseconds since the run started, pauses excluded.
    std::int64_t currentLevelTime() const;

    using ScreenBase::Activate;
    void Activate(int timerSeconds, int hardMeeleSeconds, int veryHardMeeleSeconds);
    void Deactivate() override;
    void DeactivateTimer(bool removeTimerVisuals);
    void PauseTimer();
    void UnpauseTimer();

    void ActivateTimer(int timerSeconds, int hardMeeleSeconds, int veryHardMeeleSeconds);
    void PositionDifficultyStars(int timerSeconds);
    void TimerUpdateHandler();
    void ShowTimeLeft(int seconds);

    void update() override;
};
