#pragma once
// A bouncing arrow pointing at an interface element (current mission, new feature).
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {
class Image;
class RectTransform;
}

class PointerArrow : public platform::Component {
public:
    static inline const std::string ANIM_STATUS_IN = "in";
    static inline const std::string ANIM_STATUS_OUT = "out";

    // Optional rays turning behind the arrow.
    platform::Image* rays1 = nullptr;
    platform::Image* rays2 = nullptr;
    std::string animStatus = ANIM_STATUS_OUT;
    platform::Vec2 targetAnchoredPosition; // canvas units
    float jumpAnchoredYPos = 0;
    float fallSpeed = 0;
    bool isFlipVertical = false;
    bool textRepositioned = false;

    void Activate(platform::RectTransform* target, bool flipVertical, bool buttonEnabled);
    void Deactivate();
    void FlipText();

    void fixedUpdate() override;
};
