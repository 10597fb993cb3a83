#pragma once
// The pointer probe: its trigger collider reports every tile the finger enters.
#include "platform/Component.h"

namespace platform {
class Collider2D;
}

class MouseCollider : public platform::Component {
public:
    // The trigger collider on the same object, looked up in the creation step.
    platform::Collider2D* _collider = nullptr;

    void awake() override;
    void onTriggerEnter(platform::Collider2D& other) override;
};
