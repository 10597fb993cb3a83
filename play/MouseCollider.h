#pragma once
// The pointer probe: its trigger collider reports every tile the finger enters.
#include "platform/Component.h"

namespace platform {
class Collider2D;
}

class MouseCollider : public platform::Component {
public:
    // Radius of the probe in world units: small enough to pass between two tiles without
    // touching either, so a stroke never colours a neighbour it only brushed.
    static constexpr float RADIUS = 0.02f;

    // The trigger collider on the same object, looked up in the creation step.
    platform::Collider2D* _collider = nullptr;

    void awake() override;
    void onTriggerEnter(platform::Collider2D& other) override;
};
