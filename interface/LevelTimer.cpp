/*
 * Shows a level's countdown as a slider, a minutes and seconds text and two groups of stars that
 * empty as time runs out. Activate checks the thresholds, starts the countdown and places the
 * marks; update then moves the marks if the screen size changed and advances the countdown, whose
 * steps drive the visuals. The marks' last timer length and screen size are kept so that they can
 * be placed again without a restart.
 */
#include "interface/LevelTimer.h"

#include <algorithm>
#include <vector>

#include "content/Worlds.h"
#include "flow/Utils.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Ui.h"

namespace {

void SetShown(platform::Component* element, bool shown) {
    if (element && element->node()) element->node()->setActive(shown);
}

// Swaps the sprite of every Image found under the group, so a picture there that is not a star
// would change too.
void SetStarImages(platform::RectTransform* group, const platform::SpritePtr& sprite) {
    if (!group || !group->node()) return;
    std::vector<platform::Image*> images;
    group->node()->getComponentsInChildren<platform::Image>(images);
    for (platform::Image* image : images) image->sprite = sprite;
}

void MoveToScreenX(platform::RectTransform* element, float x) {
    if (!element) return;
    element->setPosition({x, element->position().y});
}

} // namespace

void LevelTimer::Activate(int timerSeconds, int hardMeeleSeconds_, int veryHardMeeleSeconds_) {
    CheckThresholds(timerSeconds, hardMeeleSeconds_, veryHardMeeleSeconds_);
    ScreenBase::Activate();
    if (timerSeconds <= 0)
        DeactivateTimer(true);
    else
        ActivateTimer(timerSeconds, hardMeeleSeconds_, veryHardMeeleSeconds_);
    // This has to follow ActivateTimer, which shows the stars and separators while placing them;
    // hidden any earlier, they would come back.
    if (Worlds::current().bareTimerBar) {
        SetShown(HardStars, false);
        SetShown(VeryHardStars, false);
        SetShown(HardSeparator, false);
        SetShown(VeryHardSeparator, false);
        SetShown(ClockImage, false);
    } else {
        SetShown(ClockImage, true);
    }
}

void LevelTimer::Deactivate() {
    ScreenBase::Deactivate();
    DeactivateTimer(true);
}

// With false, only the counting stops and the slider and text stay on screen as they were.
void LevelTimer::DeactivateTimer(bool removeTimerVisuals) {
    StopCountdown();
    if (!removeTimerVisuals) return;
    SetShown(TimeSlider, false);
    SetShown(TimeLeftText, false);
}

void LevelTimer::ActivateTimer(int timerSeconds, int hardMeeleSeconds_, int veryHardMeeleSeconds_) {
    StartCountdown(timerSeconds, hardMeeleSeconds_, veryHardMeeleSeconds_);
    // Placement reads the threshold members, not this method's arguments, so they must be set
    // before this call.
    PositionDifficultyStars(timerSeconds);
    // An earlier run may have left EmptyStar in either group.
    SetStarImages(HardStars, FullStar);
    SetStarImages(VeryHardStars, FullStar);
    if (TimeSlider) TimeSlider->setValue(1);
    SetShown(TimeSlider, true);
    SetShown(TimeLeftText, true);
    ShowTimeLeft(timerSeconds);
}

// Bare-bar worlds are left out because PositionDifficultyStars ends by showing the marks that
// Activate hid.
void LevelTimer::update() {
    // A resized window or a turned phone moves the bar; its marks follow at once.
    if (timerActive && !Worlds::current().bareTimerBar &&
        (platform::Screen::width() != marksScreenWidth || platform::Screen::height() != marksScreenHeight))
        PositionDifficultyStars(marksTimerSeconds);
    TimerUpdateHandler();
}

void LevelTimer::PositionDifficultyStars(int timerSeconds) {
    marksTimerSeconds = timerSeconds;
    marksScreenWidth = platform::Screen::width();
    marksScreenHeight = platform::Screen::height();
    // Leaving here also keeps the divisions by total below from dividing by zero.
    if (timerSeconds == 0) {
        SetShown(HardStars, false);
        SetShown(VeryHardStars, false);
        SetShown(HardSeparator, false);
        SetShown(VeryHardSeparator, false);
        return;
    }
    // The bar's span on screen: its left inset and its right offset from the screen edge,
    // read straight from where the layout put it.
    float left = 0;
    // Without a slider rectangle, the marks spread over the full screen width.
    float width = static_cast<float>(platform::Screen::width());
    if (TimeSlider && TimeSlider->node())
        if (auto* bar = TimeSlider->node()->getComponent<platform::RectTransform>()) {
            const platform::Rect r = bar->screenRect();
            left = r.x;
            width = r.w;
        }
    // The thresholds are compared in milliseconds, so the timer's seconds are scaled to match. For
    // a 100 second timer, a hard threshold of 40000 and a bar starting at 50 and 800 wide, hardX
    // is 50 + 800 * (1 - 0.4) = 530. A smaller threshold lies further right: 20000 gives 690.
    const float total = static_cast<float>(timerSeconds) * 1000.0f;
    const float hardX = left + width * (1 - static_cast<float>(hardMeeleSeconds) / total);
    const float veryHardX = left + width * (1 - static_cast<float>(veryHardMeeleSeconds) / total);
    MoveToScreenX(HardSeparator, hardX);
    MoveToScreenX(HardStars, hardX);
    MoveToScreenX(VeryHardSeparator, veryHardX);
    MoveToScreenX(VeryHardStars, veryHardX);
    SetShown(HardStars, true);
    SetShown(VeryHardStars, true);
    SetShown(HardSeparator, true);
    SetShown(VeryHardSeparator, true);
}

void LevelTimer::TimerUpdateHandler() {
    // The text is rebuilt only when the whole second changes, while the slider moves on each step,
    // so it glides between seconds.
    AdvanceCountdown([this](const Step& step) {
        if (step.hardStarLost) SetStarImages(HardStars, EmptyStar);
        if (step.veryHardStarLost) SetStarImages(VeryHardStars, EmptyStar);
        if (step.secondsChanged) ShowTimeLeft(secondsLeft);
        if (TimeSlider) TimeSlider->setValue(step.fractionLeft);
    });
}

// 125 seconds gives 2 minutes and a rest of 5, shown as "2:05"; the added zero keeps the seconds
// at two digits.
void LevelTimer::ShowTimeLeft(int seconds) {
    const int minutes = seconds / 60;
    const int rest = seconds - 60 * minutes;
    if (TimeLeftText) TimeLeftText->text = std::to_string(minutes) + ":" + (rest <= 9 ? "0" : "") + std::to_string(rest);
}
