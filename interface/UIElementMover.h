#pragma once
// Flies interface elements to a screen point with growing speed (the earned stars).
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Signal.h"

namespace platform {
class RectTransform;
}

struct MovingInfo {
    int infoID = 0;
    std::string status;
    platform::RectTransform* rectTrans = nullptr;
    platform::Vec2 destination; // screen pixels
    float speed = 2;
    float acceleration = 3;
};

class UIElementMover : public platform::Component {
public:
    static inline const std::string STATUS_DELAYED = "delayed";
    static inline const std::string STATUS_START = "start";
    static inline const std::string STATUS_MOVING = "moving";
    static inline const std::string STATUS_OFF = "off";

    std::vector<MovingInfo> movingData;
    int movingInfoIDCounter = 0;
    // Raised with the arrived star.
    platform::Signal<platform::RectTransform*> StarMovementCompleted;

    void MoveUIElement(platform::RectTransform* element, platform::Vec2 destination, float delay);

    void fixedUpdate() override;
};
