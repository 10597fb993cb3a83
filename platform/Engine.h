#pragma once
// The engine: owns the scene, runs the frame loop and knows the screen.
//
// One frame (Engine::frame):
//   input snapshot -> start steps still due -> fixed steps due (each: fixedUpdate, then
//   trigger contacts) -> per-frame update -> due delayed calls -> destroyed nodes freed.
// Rendering is separate: the front end asks for the draw list when it presents.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Math.h"
#include "platform/Scheduler.h"

namespace platform {

class Node;
class Component;

class Time {
public:
    // Engine seconds since the engine started (derived from Clock::current()).
    static double time();
    static float deltaTime();
    static constexpr float fixedDeltaTime = 0.02f;
    static std::int64_t frameCount();
};

class Screen {
public:
    static int width();
    static int height();
    // The part of the screen not covered by notches and system bars (pixels, y up).
    static Rect safeArea();
    static void set(int width, int height);
    static void setSafeArea(Rect area);
};

class Engine {
public:
    static Engine& instance();
    // Destroys the whole scene and starts empty (tests, restart).
    static void reset();

    Node* root() { return p_root.get(); }
    Scheduler& scheduler() { return p_scheduler; }

    // Runs one frame at the clock's current time.
    void frame();
    // Runs start steps of components that have not started (also done by frame()).
    void runPendingStarts();
    void setApplicationFocus(bool hasFocus);
    // The front end's word that the application may end now (it may also go on, as a
    // hidden browser page does).
    void applicationEnding();
    bool hasFocus() const { return p_focus; }
    void flushDestroyed();

    // Physics hook: called after each fixed step (the trigger system installs it).
    void setContactStep(std::function<void()> step) { p_contactStep = std::move(step); }

    // --- used by Node and Component ---
    void registerComponent(Component* c);
    void unregisterComponent(Component* c);
    void bury(std::unique_ptr<Node> node);
    const std::vector<Component*>& components() const { return p_components; }

private:
    Engine();
    std::unique_ptr<Node> p_root;
    std::vector<Component*> p_components;
    // Creation order, like p_components; a frame looks only here for components to start
    // (most of a scene has started long ago).
    std::vector<Component*> p_unstarted;
    std::vector<std::unique_ptr<Node>> p_graveyard;
    Scheduler p_scheduler;
    std::function<void()> p_contactStep;
    bool p_focus = true;
    bool p_haveLast = false;
    std::int64_t p_startMs = 0;
    std::int64_t p_lastMs = 0;
    double p_fixedAccumulator = 0;
    std::uint64_t p_nextId = 1;
    friend class Time;
};

} // namespace platform
