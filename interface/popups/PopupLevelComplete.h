#pragma once
// Level complete: title by stars earned, the stars popping in, the time or points with
// the best-result mark.
#include <cstdint>
#include <string>

#include "interface/ScreenBase.h"

namespace platform {
class Button;
class Image;
class Text;
}
class Star;

class PopupLevelComplete : public ScreenBase {
public:
    static inline const std::string TYPE_TIMED_MISSION = "time";
    static inline const std::string TYPE_RUNWAY_MISSION = "runway";

    platform::Text* TitleText = nullptr;
    platform::Text* CompletionTimeValueText = nullptr;
    platform::Text* CompletionTimeUnitText = nullptr;
    platform::Text* PointsEarnedText = nullptr;
    platform::Text* BestTimeText = nullptr;
    // Shown with a time.
    platform::Image* Clock = nullptr;
    // Shown with points.
    platform::Image* PointsPanel = nullptr;
    platform::Button* ContinueButton = nullptr;
    platform::Button* QuitButton = nullptr;
    Star* Star1 = nullptr;
    Star* Star2 = nullptr;
    Star* Star3 = nullptr;
    platform::Image* Rays1 = nullptr;
    platform::Image* Rays2 = nullptr;
    // "time" or "runway", set on opening.
    std::string missionType;
    bool raysAnimationActive = false;

    // goalValue: the completion time in milliseconds.
    void ActivateForTimedMission(int difficultyCompleted, std::int64_t goalValue, bool showBest);
    // goalValue: the points earned.
    void ActivateForRunwayMission(int difficultyCompleted, std::int64_t goalValue, int pointsMax, bool showBest);
    using ScreenBase::Activate;
    void Activate(const std::string& missionType, int difficultyCompleted, std::int64_t goalValue, int pointsMax,
                  bool showBest);

    platform::Text* titleText() const override { return TitleText; }
    void ContinueClicked();
    void QuitClicked();

    // Wires the buttons and enters the fixed bounce delays, once.
    void start() override;
    // The rays' turn.
    void update() override;

private:
    bool p_wired = false;
};
