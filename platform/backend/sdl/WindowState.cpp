/*
 * Saves and restores the window's placement as one line of text, and works out sizes and positions
 * that suit a display.
 */
#include "platform/backend/sdl/WindowState.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace platform::sdl {

std::optional<WindowState> readWindowState(const std::string& path) {
    std::ifstream in(path);
    std::string tag;
    int version = 0, full = 0;
    WindowState s;
    // Reading stops at the first field that is absent or not a number; text after the seventh is
    // ignored.
    if (!(in >> tag >> version >> s.x >> s.y >> s.w >> s.h >> full)) return std::nullopt;
    if (tag != "glintpuzzle-window" || version != 1 || (full != 0 && full != 1)) return std::nullopt;
    if (s.w < 160 || s.h < 160 || s.w > 16384 || s.h > 16384) return std::nullopt;
    if (s.x < -100000 || s.x > 100000 || s.y < -100000 || s.y > 100000) return std::nullopt;
    s.fullscreen = full == 1;
    return s;
}

bool writeWindowState(const std::string& path, const WindowState& s) {
    const std::string temp = path + ".new";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << "glintpuzzle-window 1 " << s.x << ' ' << s.y << ' ' << s.w << ' ' << s.h << ' ' << (s.fullscreen ? 1 : 0)
            << '\n';
        // Buffered output may fail only here, so the stream is tested afterwards; a failed write
        // returns before the rename and leaves the old file.
        out.flush();
        if (!out) {
            std::remove(temp.c_str());
            return false;
        }
    }
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

void fitInto(const Area& usable, int titleBar, int& w, int& h) {
    if (usable.w <= 0 || usable.h <= titleBar) return;
    // The tighter side decides: 1000 x 800 in 1200 x 628 with a title bar of 28 gives min(1.2,
    // 0.75), so 750 x 600.
    const double room = std::min(double(usable.w) / w, double(usable.h - titleBar) / h);
    if (room < 1.0 && room > 0.0) {
        w = std::max(64, int(w * room));
        h = std::max(64, int(h * room));
    }
}

bool titleBarOn(const Area& a, int x, int y, int w) {
    // Some of the top edge must be on the area, with room to grab it.
    const int grab = std::min(w, 100);
    // With w = 800 and an area spanning 0 to 1920, x may run from -700 to 1820.
    return y >= a.y && y < a.y + a.h - 40 && x + w - grab >= a.x && x + grab <= a.x + a.w;
}

} // namespace platform::sdl
