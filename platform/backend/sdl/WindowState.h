#pragma once
// The window's size, position and full-screen state, kept in the data folder between starts
// as one line "glintpuzzle-window 1 X Y W H FULLSCREEN".
#include <optional>
#include <string>

namespace platform::sdl {

struct WindowState {
    int x = 0, y = 0, w = 0, h = 0;
    bool fullscreen = false;
};

// Nothing when the file is missing, damaged, or holds a size under 160 or over 16384.
std::optional<WindowState> readWindowState(const std::string& path);
// Written beside and renamed over, so a crash leaves the old state or the new one.
bool writeWindowState(const std::string& path, const WindowState& state);

struct Area {
    int x = 0, y = 0, w = 0, h = 0;
};
// The size to open at within `usable` (a display's area without panels): shrunk, keeping
// its shape, to leave room for a title bar of `titleBar` points.
void fitInto(const Area& usable, int titleBar, int& w, int& h);
// Whether a window at (x, y) has its top edge, where the title bar is, on `area`.
bool titleBarOn(const Area& area, int x, int y, int w);

} // namespace platform::sdl
