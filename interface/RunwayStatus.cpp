/*
 * Shows the player's points as a sliding bar with three groups of stars that fill at their
 * thresholds. Activate must come first: it stores the total and thresholds, places the marks and
 * empties everything. SetPlayerPoints then switches the stars at once but merely sets
 * sliderUpdateActive for the bar, which SliderUpdateHandler eases towards the new score from
 * update. PlaceMarks works in screen positions, so update runs it again whenever the screen size
 * differs from the one last used.
 */
#include "interface/RunwayStatus.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "interface/AudioSourcesManager.h"
#include "interface/InterfaceManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Ui.h"

namespace {

// Changes x alone, so each mark keeps the height its layout gave it, and shows the element as
// well.
void moveToScreenX(platform::RectTransform* element, float x) {
    if (!element) return;
    element->setPosition({x, element->position().y});
    element->node()->setActive(true);
}

} // namespace

void RunwayStatus::update() {
    // A resized window or a turned phone moves the bar; its marks follow at once.
    if (node() && node()->activeInHierarchy() &&
        (platform::Screen::width() != marksScreenWidth || platform::Screen::height() != marksScreenHeight))
        PlaceMarks();
    SliderUpdateHandler();
}

void RunwayStatus::PlaceMarks() {
    // Recorded here so that update places the marks once per size change, not on every frame.
    marksScreenWidth = platform::Screen::width();
    marksScreenHeight = platform::Screen::height();
    // The bar's span on screen, straight from where the layout put it.
    float left = 0;
    // Without a slider to measure, the marks spread over the full screen width.
    float width = static_cast<float>(platform::Screen::width());
    if (PointsSlider && PointsSlider->node())
        if (auto* bar = PointsSlider->node()->getComponent<platform::RectTransform>()) {
            const platform::Rect r = bar->screenRect();
            left = r.x;
            width = r.w;
        }
    // On a bar starting at 100 and 400 wide, 170 of 200 points land at 100 + 400 * 0.85 = 440. A
    // total of 0 puts every mark at the left end instead of dividing by zero.
    auto at = [&](int points) {
        return pointsTotal > 0 ? left + width * static_cast<float>(points) / static_cast<float>(pointsTotal) : left;
    };
    moveToScreenX(NormalSeparator, at(pointsNormal));
    moveToScreenX(NormalStars, at(pointsNormal));
    moveToScreenX(HardSeparator, at(pointsHard));
    moveToScreenX(HardStars, at(pointsHard));
    moveToScreenX(VeryHardSeparator, at(pointsVeryHard));
    moveToScreenX(VeryHardStars, at(pointsVeryHard));

    // The thresholds lie close together (85 and 95 per cent): the star groups above the marks
    // are kept a gap apart and inside the bar, the highest one first, so they never read as
    // one row of stars nor touch the screen's edge. The separators stay on the thresholds.
    auto* ui = InterfaceManager::instance();
    const float gap = 18.0f * (ui ? ui->screenSizeRatio() : 1.0f);
    float limit = left + width;
    // Works from right to left, because each group's final left edge sets the limit for the next.
    // With a limit of 500, a group ending at 520 moves left by 20; one ending at 480 stays.
    for (platform::RectTransform* group : {VeryHardStars, HardStars, NormalStars}) {
        if (!group) continue;
        const platform::Rect r = group->screenRect();
        if (r.xMax() > limit) group->setPosition({group->position().x - (r.xMax() - limit), group->position().y});
        // Read again after the move, since r still holds the old place.
        limit = group->screenRect().x - gap;
    }
}

void RunwayStatus::Activate(int total, int normalPoints, int hardPoints, int veryHardPoints) {
    // Wrong values are logged but still used; nothing here corrects their order.
    if (total < veryHardPoints || hardPoints < normalPoints || veryHardPoints < hardPoints)
        platform::Log::error("points values are incorrect");
    pointsTotal = total;
    pointsNormal = normalPoints;
    pointsHard = hardPoints;
    pointsVeryHard = veryHardPoints;

    PlaceMarks();

    // Emptied directly, because SetPlayerPoints touches just the groups whose threshold is
    // crossed. They must agree with the score of 0 set below.
    SetStarsGroup(NormalStars, false);
    SetStarsGroup(HardStars, false);
    SetStarsGroup(VeryHardStars, false);
    playerPoints = 0;
    // Set outright, so a new level does not start with the bar sliding back from the last score.
    if (PointsSlider) PointsSlider->setValue(0);
    sliderUpdateActive = false;
    normalStarSoundPlayed = hardStarSoundPlayed = veryHardStarSoundPlayed = false;
    ScreenBase::Activate();
}

// Compares the old and new scores, so a group changes when its threshold is crossed, not on every
// call. With thresholds 50, 85 and 95, going from 40 to 90 fills the first two groups, and
// dropping to 80 empties the second again.
void RunwayStatus::SetPlayerPoints(int value) {
    const int previous = playerPoints;
    const int points = std::max(0, value);
    struct Threshold {
        int points;
        platform::RectTransform* group;
        bool* soundPlayed;
    };
    const Threshold thresholds[] = {{pointsNormal, NormalStars, &normalStarSoundPlayed},
                                    {pointsHard, HardStars, &hardStarSoundPlayed},
                                    {pointsVeryHard, VeryHardStars, &veryHardStarSoundPlayed}};
    if (value > previous) {
        for (const Threshold& t : thresholds) {
            if (points < t.points || previous >= t.points) continue;
            SetStarsGroup(t.group, true);
            if (auto* im = InterfaceManager::instance()) im->BounceUIElement(t.group, 0);
            // The sound plays once per threshold until the next Activate, though a group regained
            // after a loss still fills and bounces again.
            if (!*t.soundPlayed) {
                if (auto* audio = AudioSourcesManager::instance()) audio->PlaySound(AudioSourcesManager::SOUND_STAR);
                *t.soundPlayed = true;
            }
        }
    } else {
        for (const Threshold& t : thresholds)
            if (points < t.points && previous >= t.points) SetStarsGroup(t.group, false);
    }
    // Stored after the loops, in its clamped form, as the starting point for the next comparison.
    playerPoints = points;
    sliderUpdateActive = true;
}

void RunwayStatus::Deactivate() {
    ScreenBase::Deactivate();
    sliderUpdateActive = false;
}

void RunwayStatus::SetStarsGroup(platform::RectTransform* group, bool full) {
    if (!group || !group->node()) return;
    std::vector<platform::Image*> images;
    group->node()->getComponentsInChildren<platform::Image>(images);
    // Every image below the group gets the star sprite, so a group must hold no other pictures.
    for (platform::Image* image : images) image->sprite = full ? FullStar : EmptyStar;
}

void RunwayStatus::SliderUpdateHandler() {
    if (!sliderUpdateActive || !PointsSlider) return;
    // The bar cannot show more than full, so a score above the total still comes to rest.
    const float target =
        pointsTotal > 0 ? std::clamp(static_cast<float>(playerPoints) / static_cast<float>(pointsTotal), 0.0f, 1.0f) : 0;
    const float value = PointsSlider->value();
    // Each update closes a tenth of the gap: towards 0.5 from 0, the bar reads 0.05, then 0.095.
    // The snap ends an approach that would otherwise drag on.
    if (std::abs(value - target) <= 0.001f) {
        PointsSlider->setValue(target);
        sliderUpdateActive = false;
    } else {
        PointsSlider->setValue(value + (target - value) * 0.1f);
    }
}
