/*
 * Passes a component's delayed calls to the engine's scheduler under its own pointer, so
 * cancelInvoke() needs no handle for each call.
 */
#include "platform/Component.h"

#include "platform/Engine.h"
#include "platform/Node.h"

namespace platform {

Component::~Component() {
    // Both calls identify the component by its address, so they must run before that memory is
    // freed.
    Engine::instance().scheduler().cancelAll(this);
    Engine::instance().unregisterComponent(this);
}

// p_node starts out null, so it is tested before the node is asked.
bool Component::isActiveAndEnabled() const { return enabled && !p_destroyed && p_node && p_node->activeInHierarchy(); }

void Component::invoke(float seconds, std::function<void()> fn) {
    Engine::instance().scheduler().invoke(this, seconds, std::move(fn));
}

void Component::invokeRepeating(float delay, float period, std::function<void()> fn) {
    Engine::instance().scheduler().invokeRepeating(this, delay, period, std::move(fn));
}

void Component::cancelInvoke() { Engine::instance().scheduler().cancelAll(this); }

bool Component::isInvoking() const { return Engine::instance().scheduler().hasPending(this); }

} // namespace platform
