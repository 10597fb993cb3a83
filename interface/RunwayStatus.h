#pragma once
// The Runway points bar below the board, with its three star thresholds.
#include "interface/ScreenBase.h"
#include "platform/Render.h"

namespace platform {
class Image;
class RectTransform;
class Slider;
}

class RunwayStatus : public ScreenBase {
public:
    // 0 to 1.
    platform::Slider* PointsSlider = nullptr;
    platform::RectTransform* NormalStars = nullptr;
    platform::RectTransform* HardStars = nullptr;
    platform::RectTransform* VeryHardStars = nullptr;
    platform::RectTransform* NormalSeparator = nullptr;
    platform::RectTransform* HardSeparator = nullptr;
    platform::RectTransform* VeryHardSeparator = nullptr;
    platform::Image* SliderFill = nullptr;
    platform::SpritePtr FullStar;
    platform::SpritePtr EmptyStar;

    int pointsTotal = 0;
    int pointsNormal = 0;
    int pointsHard = 0;
    int pointsVeryHard = 0;
    // Never below 0.
    int playerPoints = 0;
    bool sliderUpdateActive = false;
    bool normalStarSoundPlayed = false;
    bool hardStarSoundPlayed = false;
    bool veryHardStarSoundPlayed = false;

    using ScreenBase::Activate;
    void Activate(int pointsTotal, int normalPoints, int hardPoints, int veryHardPoints);
    void SetPlayerPoints(int value);
    void Deactivate() override;

    // Every image of the group to FullStar or EmptyStar.
    void SetStarsGroup(platform::RectTransform* group, bool full);
    void SliderUpdateHandler();

    void update() override;

private:
    // The star marks and separators at their thresholds along the bar as it lies now.
    void PlaceMarks();
    int marksScreenWidth = 0, marksScreenHeight = 0;
};
