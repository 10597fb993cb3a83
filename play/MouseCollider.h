#pragma once
// The pointer probe: its trigger collider reports every tile the finger enters.
#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {
class Collider2D;
class Node;
}

class MouseCollider : public platform::Component {
public:
    // Radius of the probe in world units: small enough to pass between two tiles without
    // touching either, so a stroke never colours a neighbour it only brushed.
    static constexpr float RADIUS = 0.02f;

    // The trigger collider on the same object, looked up in the creation step.
    platform::Collider2D* _collider = nullptr;

    ~MouseCollider() override;
    void awake() override;
    void onTriggerEnter(platform::Collider2D& other) override;

    // The probe the level is played with (the last one made), or null.
    static MouseCollider* probe();
    // Puts a probe object at a world position, as a point of the stroke's path.
    static void MoveProbe(platform::Node* probeObject, platform::Vec2 world);
    // Parks it out of reach; coming back from there is a jump, not a stroke.
    static void ParkProbe(platform::Node* probeObject);
};
