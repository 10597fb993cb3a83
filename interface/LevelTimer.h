#pragma once
// The countdown bar of timed play in the bottom bar: the time left as text and as a
// shrinking bar, the star groups at their thresholds, emptied as the time passes them.
// The countdown itself is play's LevelTimerModel, which this screen runs each frame.
#include "interface/ScreenBase.h"
#include "platform/Render.h"
#include "play/LevelTimerModel.h"

namespace platform {
class Image;
class RectTransform;
class Slider;
class Text;
}

class LevelTimer : public ScreenBase, public LevelTimerModel {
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

    // What the star marks were last placed for: a new screen size places them again.
    int marksTimerSeconds = 0;
    int marksScreenWidth = 0, marksScreenHeight = 0;

    using ScreenBase::Activate;
    void Activate(int timerSeconds, int hardMeeleSeconds, int veryHardMeeleSeconds);
    void Deactivate() override;
    void DeactivateTimer(bool removeTimerVisuals);

    void ActivateTimer(int timerSeconds, int hardMeeleSeconds, int veryHardMeeleSeconds);
    void PositionDifficultyStars(int timerSeconds);
    void TimerUpdateHandler();
    void ShowTimeLeft(int seconds);

    void update() override;
};
