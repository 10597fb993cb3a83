/*
 * Turns clock readings into game time and drives components through it. Components enter two lists
 * when they register: one is walked for updates and events, the other holds those not yet started.
 * Removal only nulls a slot, so index loops already running stay valid, and the gaps are closed
 * later in creation order. Destroyed nodes wait in a graveyard until the end of the frame. Time
 * and screen values are file-level state shared by the static accessors, and frame() must run for
 * time to advance.
 */
#include "platform/Engine.h"

#include <algorithm>

#include "platform/Clock.h"
#include "platform/Component.h"
#include "platform/Input.h"
#include "platform/Node.h"

namespace platform {
namespace {
Engine* g_engine = nullptr;
double g_time = 0;
float g_delta = 0;
std::int64_t g_frames = 0;
int g_screenW = 1080, g_screenH = 1920;
Rect g_safe{0, 0, 1080, 1920};
bool g_safeSet = false;
// Longest frame the simulation accepts; a stall longer than this is not caught up.
constexpr double kMaxDelta = 1.0 / 3.0;
} // namespace

double Time::time() { return g_time; }
float Time::deltaTime() { return g_delta; }
std::int64_t Time::frameCount() { return g_frames; }

int Screen::width() { return g_screenW; }
int Screen::height() { return g_screenH; }
// Until an area is set, the result follows the current screen size; afterwards the set area stays,
// even if the size changes.
Rect Screen::safeArea() { return g_safeSet ? g_safe : Rect{0, 0, float(g_screenW), float(g_screenH)}; }
void Screen::set(int width, int height) {
    g_screenW = std::max(1, width);
    g_screenH = std::max(1, height);
}
void Screen::setSafeArea(Rect area) {
    g_safe = area;
    g_safeSet = true;
}

Engine::Engine() : p_root(std::make_unique<Node>("SceneRoot")) {}

Engine& Engine::instance() {
    if (!g_engine) g_engine = new Engine(); // lives for the whole process
    return *g_engine;
}

void Engine::reset() {
    Engine& e = instance();
    while (e.p_root->childCount() > 0) e.p_root->child(e.p_root->childCount() - 1)->destroy();
    e.p_root = std::make_unique<Node>("SceneRoot");
    e.flushDestroyed();
    e.p_scheduler.clear();
    e.p_haveLast = false;
    e.p_fixedAccumulator = 0;
    e.p_focus = true;
    e.p_contactStep = nullptr;
    g_time = 0;
    g_delta = 0;
    g_frames = 0;
    Input::reset();
}

void Engine::registerComponent(Component* c) {
    // reset() does not rewind the counter, so ids stay unique across restarts of the scene.
    c->p_id = p_nextId++;
    c->p_slot = p_components.size();
    p_components.push_back(c);
    c->p_unstartedSlot = p_unstarted.size();
    p_unstarted.push_back(c);
}

void Engine::unregisterComponent(Component* c) {
    // Each component knows its slot, so freeing a board of thousands stays linear.
    if (c->p_slot < p_components.size() && p_components[c->p_slot] == c) p_components[c->p_slot] = nullptr;
    // After a start, p_unstartedSlot keeps its old value and compaction may have given that slot
    // to another component, hence the identity check.
    if (c->p_unstartedSlot < p_unstarted.size() && p_unstarted[c->p_unstartedSlot] == c)
        p_unstarted[c->p_unstartedSlot] = nullptr;
}

void Engine::bury(std::unique_ptr<Node> node) {
    if (node) p_graveyard.push_back(std::move(node));
}

void Engine::flushDestroyed() {
    while (!p_graveyard.empty()) {
        // Freeing a node may bury more nodes, so the batch is moved out first and the loop repeats
        // until nothing new arrives.
        auto dead = std::move(p_graveyard);
        dead.clear();
    }
    size_t out = 0;
    for (size_t i = 0; i < p_components.size(); ++i) {
        Component* c = p_components[i];
        if (!c) continue;
        // The stored slot must follow the move: with [A, null, B], B goes from slot 2 to 1 and the
        // list shrinks to 2.
        c->p_slot = out;
        p_components[out++] = c;
    }
    p_components.resize(out);
}

void Engine::runPendingStarts() {
    // Index loop: components created by a start step are started in the same pass, and a
    // component destroyed by one leaves a null in its slot.
    for (size_t i = 0; i < p_unstarted.size(); ++i) {
        Component* c = p_unstarted[i];
        if (!c || c->p_started || !c->isActiveAndEnabled()) continue;
        // Set before the call, so a nested pass cannot start the component twice. Inactive
        // components stay listed and are tried again later.
        c->p_started = true;
        c->start();
    }
    size_t out = 0;
    for (size_t i = 0; i < p_unstarted.size(); ++i) {
        Component* c = p_unstarted[i];
        if (!c || c->p_started) continue;
        c->p_unstartedSlot = out;
        p_unstarted[out++] = c;
    }
    p_unstarted.resize(out);
}

void Engine::setApplicationFocus(bool hasFocus) {
    if (p_focus == hasFocus) return;
    p_focus = hasFocus;
    for (size_t i = 0; i < p_components.size(); ++i)
        if (Component* c = p_components[i]; c && !c->p_destroyed) c->onApplicationFocus(hasFocus);
}

void Engine::applicationEnding() {
    for (size_t i = 0; i < p_components.size(); ++i)
        if (Component* c = p_components[i]; c && !c->p_destroyed) c->onApplicationEnding();
}

void Engine::frame() {
    std::int64_t now = Clock::current().nowMs();
    if (!p_haveLast) {
        p_haveLast = true;
        p_lastMs = now;
    }
    // The first frame gets 0, as does a clock that steps back. A 2 s stall counts as a third of a
    // second.
    double dt = std::clamp((now - p_lastMs) / 1000.0, 0.0, kMaxDelta);
    p_lastMs = now;
    g_delta = static_cast<float>(dt);
    g_time += dt;
    ++g_frames;

    Input::takeSnapshot();
    runPendingStarts();

    p_fixedAccumulator += dt;
    // With 0.05 s accumulated, two steps run and about 0.01 s carries over. The small tolerance
    // keeps rounding from delaying a step that is due.
    while (p_fixedAccumulator >= Time::fixedDeltaTime - 1e-9) {
        p_fixedAccumulator -= Time::fixedDeltaTime;
        for (size_t i = 0; i < p_components.size(); ++i) {
            Component* c = p_components[i];
            if (c && c->p_started && c->isActiveAndEnabled()) c->fixedUpdate();
        }
        if (p_contactStep) p_contactStep();
    }

    // Starts what the fixed steps created, so those components get their first update in this same
    // frame.
    runPendingStarts();
    for (size_t i = 0; i < p_components.size(); ++i) {
        Component* c = p_components[i];
        if (c && c->p_started && c->isActiveAndEnabled()) c->update();
    }

    p_scheduler.runDue(g_time);
    flushDestroyed();
}

} // namespace platform
