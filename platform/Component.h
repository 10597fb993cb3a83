#pragma once
// Behaviour attached to a node. The engine calls the lifecycle steps in this order:
//   awake()         when the component is added (its creation step)
//   start()         once, before its first fixed or per-frame step
//   fixedUpdate()   every fixed-rate step (50 per second), then trigger contacts
//   update()        every frame
//   onApplicationFocus(bool)  when the application gains or loses focus
//   onApplicationEnding()     when the platform may end the application next (window closed,
//                             SIGTERM, browser page hidden): the last chance to keep anything
//   onDestroy()     when its node is destroyed (pending delayed calls are cancelled)
// Components are visited in creation order; only enabled components on active nodes
// get start, fixed and per-frame steps.
#include <cstddef>
#include <cstdint>
#include <functional>

namespace platform {

class Node;
class Collider2D;

class Component {
public:
    virtual ~Component();
    Node* node() const { return p_node; }
    bool enabled = true;
    bool isActiveAndEnabled() const;
    bool started() const { return p_started; }
    bool destroyed() const { return p_destroyed; }
    std::uint64_t id() const { return p_id; }

    // What the draw list makes of the component, fixed by its class, so that walking the
    // scene every frame needs no type test.
    enum class DrawRole : std::uint8_t { None, Renderer, Mask, Canvas, Image, Text, RectMask, Group };
    DrawRole drawRole() const { return p_drawRole; }

    virtual void awake() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void onApplicationFocus(bool hasFocus) {}
    virtual void onApplicationEnding() {}
    virtual void onDestroy() {}
    // A trigger collider on this node started overlapping `other`.
    virtual void onTriggerEnter(Collider2D& other) {}

    // Delayed calls owned by this component (cancelled when it is destroyed).
    void invoke(float seconds, std::function<void()> fn);
    void invokeRepeating(float delay, float period, std::function<void()> fn);
    void cancelInvoke();
    bool isInvoking() const;

protected:
    explicit Component(DrawRole role = DrawRole::None) : p_drawRole(role) {}

private:
    friend class Node;
    friend class Engine;
    Node* p_node = nullptr;
    DrawRole p_drawRole;
    bool p_started = false;
    bool p_destroyed = false;
    std::uint64_t p_id = 0;
    std::size_t p_slot = 0;          // index in the engine's component list
    std::size_t p_unstartedSlot = 0; // index in its list of components not started yet
};

} // namespace platform
