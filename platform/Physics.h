#pragma once
// Trigger colliders. A collider marked as a probe (the pointer object) sweeps its shape
// along the path it took since the previous contact step: through every point recorded
// with recordPathPoint(), in order, to where it stands now. Every other collider the path
// enters reports "entered", once per entry, in the order the path reaches them. So a fast
// drag across three tiles reports three entries even if the finger skipped over them
// between frames, and a drag round a corner does not cut across it, however the contact
// steps fall between the pointer's samples.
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

    // The next contact step treats the current position (or the first point recorded
    // after this call) as a fresh start instead of sweeping from the previous one (used
    // when the pointer object is parked or jumps to where a new press begins).
    void breakSweep() {
        p_breakSweep = true;
        p_path.clear();
    }
    // Notes where the probe stands now as a point of its path: the next contact step
    // passes through it on the way to the position it then has.
    void recordPathPoint();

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
    std::vector<Vec2> p_path; // recorded since the last contact step (probes only)
    std::vector<Collider2D*> p_overlapping; // probes only
};

} // namespace platform
