#pragma once
// Trigger colliders. A collider marked as a probe (the pointer object) sweeps its shape
// from where it stood at the previous contact step to where it stands now; every other
// collider that the sweep touches and that it was not already overlapping reports
// "entered", once per entry, in the order the sweep reaches them. So a fast drag across
// three tiles reports three entries even if the finger skipped over them between frames.
// Contacts are evaluated after each fixed step; onTriggerEnter(other) is called on every
// component of both nodes (probe first).
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

class Collider2D : public Component {
public:
    enum class Shape { Polygon, Circle };
    Shape shape = Shape::Circle;
    std::vector<Vec2> points; // polygon, local units, convex, counter-clockwise
    float radius = 0.5f;      // circle, local units (scaled by the larger of |scale x|, |scale y|)
    Vec2 offset;              // local offset of the shape
    bool isTrigger = true;
    bool isProbe = false;

    // The next contact step treats the current position as a fresh start instead of
    // sweeping from the previous one (used when the pointer object is parked or jumps
    // to where a new press begins).
    void breakSweep() { p_breakSweep = true; }

    bool OverlapPoint(Vec2 world) const;
    std::vector<Vec2> worldPolygon() const; // polygon shapes
    Vec2 worldCenter() const;
    float worldRadius() const; // circle shapes

    void awake() override;
    void onDestroy() override;
    ~Collider2D() override;

    // Runs contact detection for every probe (installed as the engine's contact step).
    static void Step();

    // What a probe overlapped at the end of the last contact step.
    const std::vector<Collider2D*>& overlapping() const { return p_overlapping; }
    // Every registered collider, in creation order.
    static const std::vector<Collider2D*>& all();
    // The active non-probe colliders containing a world point, in creation order.
    static std::vector<Collider2D*> OverlapPointAll(Vec2 world);

private:
    friend struct PhysicsWorld;
    bool p_breakSweep = true;
    bool p_havePrevious = false;
    Vec2 p_previous;
    std::vector<Collider2D*> p_overlapping; // probes only
};

} // namespace platform
