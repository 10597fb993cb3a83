#pragma once
// Pointer, keyboard and text input. Front ends queue raw events; the engine takes
// one snapshot per frame so that a press and its release never fall in the same frame.
#include <deque>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace platform {

// Tab/BackTab (Shift+Tab), Up/Down and Space move and press the keyboard focus in menus
// (a game controller's d-pad, A and B arrive as arrows, Enter and Escape).
enum class Key { Escape, Backspace, Enter, Left, Right, Delete, Home, End, F11, Tab, BackTab, Up, Down, Space };

class Input {
public:
    // --- what the game reads (this frame's snapshot) ---
    static bool getMouseButtonDown(); // pressed this frame
    static bool getMouseButtonUp();   // released this frame
    static bool getMouseButton();     // held
    // Screen pixels, origin at the lower-left corner.
    static Vec2 mousePosition();
    // Every pointer position this frame's snapshot took, in order (the last one is
    // mousePosition()); a frame with a press starts at the press. Empty when nothing came.
    // Front ends may deliver several moves a frame: a stroke's corners are among them.
    static const std::vector<Vec2>& mousePath();
    static bool getKeyDown(Key key);
    // Held: from its press until the front end reports it released (queueKeyUp).
    static bool getKey(Key key);
    // Text typed this frame (UTF-8).
    static const std::string& inputString();
    // Wheel or trackpad scrolling this frame, in screen pixels the content under the
    // pointer should move (+ = up, as when a finger drags it up).
    static float scrollDelta();

    // --- what front ends and automation feed ---
    static void queuePress(Vec2 screen);
    static void queueMove(Vec2 screen);
    static void queueRelease();
    static void queueRelease(Vec2 screen);
    static void queueKey(Key key);
    static void queueKeyUp(Key key);
    static void queueText(const std::string& utf8);
    static void queueScroll(float pixels);

    // Called once per frame by the engine.
    static void takeSnapshot();
    static void reset();
};

} // namespace platform
