#pragma once
// The stars counter on the main menu and the campaign map; earned stars fly into it one
// by one, each adding a star and announcing any world it unlocks.
#include <string>
#include <vector>

#include "interface/ScreenBase.h"
#include "platform/Math.h"
#include "platform/Signal.h"

namespace platform {
class RectTransform;
class Text;
}

class MyStars : public ScreenBase {
public:
    platform::Text* StarsText = nullptr;
    // The counter's star icon: where flying stars land.
    platform::RectTransform* star = nullptr;
    // Parent of the flying stars.
    platform::RectTransform* StarsAnimationHolder = nullptr;

    // Subscribes to the mover's star-arrival event (once, at start-up).
    void Initialize();
    void Activate() override;
    void Deactivate() override;
    void onDestroy() override;
    // From a screen position.
    void CreateStarAnimation(int stars, platform::Vec2 origin);
    // Adds one star; true when it unlocked a world.
    bool NewStarEarnedHandler();
    // The world that adding starsAdded stars would unlock, or "".
    std::string CheckForFeatureUnlockedPopup(int starsAdded);
    // A flying star arrived.
    void StarMovementCompleted(platform::RectTransform* element);

private:
    // To the mover's arrival event; ends with this counter.
    platform::Connection p_starMovement;
    // Stars in flight, so arrivals of other moved elements are not counted.
    std::vector<platform::RectTransform*> p_flyingStars;
    // Saves asked for by several arriving stars collapse into one.
    bool p_saveScheduled = false;
};
