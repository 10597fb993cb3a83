#pragma once
// Pops interface elements in: from almost nothing to 110 % and back, on the fixed step.
#include <string>
#include <vector>

#include "platform/Component.h"

namespace platform {
class RectTransform;
}

struct BouncingInfo {
    int infoID = 0;
    std::string status;
    platform::RectTransform* rectTrans = nullptr;
    // The element's horizontal scale when the bounce was requested.
    float originScale = 1;
};

class UIElementBouncer : public platform::Component {
public:
    static inline const std::string STATUS_DELAYED = "delayed";
    static inline const std::string STATUS_START = "start";
    static inline const std::string STATUS_IN = "in";
    static inline const std::string STATUS_OUT = "out";
    static inline const std::string STATUS_OFF = "off";

    std::vector<BouncingInfo> bouncingData;
    int bouncingInfoIDCounter = 0;

    void BounceUIElement(platform::RectTransform* element, float delay);
    // Drops the element's bounce, pending or running, and puts its scale back; its shown
    // state is left as it is (a delayed bounce no longer shows it later).
    void CancelBounce(platform::RectTransform* element);

    void fixedUpdate() override;
};
