/*
 * Buffers raw input events and turns them into one stable view per frame. The queue functions
 * append to a shared queue, and takeSnapshot() consumes it in order, filling the fields that the
 * getters read. It stops early when an event would hide a change already taken this frame, and
 * leaves the rest queued for later frames. Scrolling bypasses the queue and is simply summed
 * between snapshots.
 */
#include "platform/Input.h"

#include <algorithm>
#include <vector>

namespace platform {
namespace {
struct Event {
    enum Kind { Press, Move, Release, Key, KeyUp, Text } kind;
    Vec2 pos;
    platform::Key key;
    std::string text;
    Event(Kind k, Vec2 p, platform::Key ky = platform::Key::Escape, std::string t = {})
        : kind(k), pos(p), key(ky), text(std::move(t)) {}
};
struct State {
    std::deque<Event> queue;
    bool held = false, down = false, up = false;
    // Starts far off the screen, so nothing lies under the pointer before the first pointer event.
    Vec2 pos{-10000, -10000};
    std::vector<Vec2> path;
    // keys lasts one snapshot and may repeat a key; heldKeys carries over between frames and lists
    // a key once.
    std::vector<Key> keys, heldKeys;
    std::string text;
    float scroll = 0, pendingScroll = 0;
};
State& st() {
    static State s;
    return s;
}
} // namespace

bool Input::getMouseButtonDown() { return st().down; }
bool Input::getMouseButtonUp() { return st().up; }
bool Input::getMouseButton() { return st().held; }
Vec2 Input::mousePosition() { return st().pos; }
// Refers to the live state, so the contents change at the next snapshot; copy the path to keep it
// longer.
const std::vector<Vec2>& Input::mousePath() { return st().path; }
bool Input::getKeyDown(Key key) {
    for (Key k : st().keys)
        if (k == key) return true;
    return false;
}
bool Input::getKey(Key key) {
    for (Key k : st().heldKeys)
        if (k == key) return true;
    return false;
}
const std::string& Input::inputString() { return st().text; }
float Input::scrollDelta() { return st().scroll; }
void Input::queueScroll(float pixels) { st().pendingScroll += pixels; }

void Input::queuePress(Vec2 screen) { st().queue.push_back({Event::Press, screen}); }
void Input::queueMove(Vec2 screen) { st().queue.push_back({Event::Move, screen}); }
void Input::queueRelease() { st().queue.push_back({Event::Release, st().pos}); }
void Input::queueRelease(Vec2 screen) { st().queue.push_back({Event::Release, screen}); }
void Input::queueKey(Key key) { st().queue.push_back({Event::Key, {}, key}); }
void Input::queueKeyUp(Key key) { st().queue.push_back({Event::KeyUp, {}, key}); }
void Input::queueText(const std::string& utf8) { st().queue.push_back({Event::Text, {}, Key::Escape, utf8}); }

void Input::takeSnapshot() {
    State& s = st();
    // Only the edge flags are cleared here; held carries over until a release is consumed.
    s.down = s.up = false;
    s.keys.clear();
    s.text.clear();
    s.scroll = s.pendingScroll;
    s.pendingScroll = 0;
    s.path.clear();
    // Consume events until the button would change state twice in one frame.
    bool changed = false;
    bool deferRest = false;
    while (!s.queue.empty()) {
        Event& e = s.queue.front();
        // Press, release and press queued together take three frames, one button change in each,
        // so no click is lost.
        if ((e.kind == Event::Press || e.kind == Event::Release) && changed) break;
        switch (e.kind) {
        case Event::Press:
            s.pos = e.pos;
            s.path.clear(); // what came before the press is not part of its stroke
            s.path.push_back(e.pos);
            // A press while already held moves the pointer and restarts the path, but reports no
            // new press.
            if (!s.held) {
                s.held = true;
                s.down = true;
                changed = true;
            }
            break;
        case Event::Release:
            s.pos = e.pos;
            s.path.push_back(e.pos);
            if (s.held) {
                s.held = false;
                s.up = true;
                changed = true;
            }
            break;
        case Event::Move:
            // A move after this frame's press or release belongs to the next frame, so the
            // press keeps the position it was made at.
            if (changed) {
                // With press at 10, move to 20 and release at 30 queued, the first frame takes
                // only the press. The second takes the move and the release, giving the path 20,
                // 30.
                deferRest = true;
                break;
            }
            s.pos = e.pos;
            s.path.push_back(e.pos);
            break;
        case Event::Key:
            s.keys.push_back(e.key);
            // A repeated key event makes getKeyDown() true again, while the held list gains no
            // duplicate.
            if (std::find(s.heldKeys.begin(), s.heldKeys.end(), e.key) == s.heldKeys.end()) s.heldKeys.push_back(e.key);
            break;
        case Event::KeyUp:
            // A release queued with its press in one frame is seen the frame after.
            if (std::find(s.keys.begin(), s.keys.end(), e.key) != s.keys.end()) {
                deferRest = true;
                break;
            }
            s.heldKeys.erase(std::remove(s.heldKeys.begin(), s.heldKeys.end(), e.key), s.heldKeys.end());
            break;
        case Event::Text: s.text += e.text; break;
        }
        // The break inside the switch leaves only the switch, so this flag ends the loop. It must
        // be tested before the pop, or the deferred event would be lost instead of opening the
        // next snapshot.
        if (deferRest) break;
        s.queue.pop_front();
    }
}

// Also drops events still queued and the held state, so a release arriving afterwards only moves
// the pointer.
void Input::reset() { st() = State{}; }

} // namespace platform
