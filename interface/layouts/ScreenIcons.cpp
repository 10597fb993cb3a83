/*
 * Builds the screens' vector icons from plain polygons and hands them out as sprites. Named icons
 * go through Get, which looks in a cache, then has build collect the shapes and make turn them
 * into a sprite. Glow and Rays each build one sprite on the first call and return it from then on.
 * Coordinates run from -50 to 50 on both axes, and shapes are listed in back-to-front order.
 */
#include "interface/layouts/ScreenIcons.h"

#include <cmath>
#include <map>
#include <vector>

namespace ScreenIcons {

namespace {

using platform::Color;
using platform::Polygon;
using platform::Vec2;
using Shapes = std::vector<Polygon>;

constexpr float PI = 3.14159265358979f;
const Color WHITE = Color::white();
const Color DARK{0, 0, 0, 0.32f};

Polygon rect(float x0, float y0, float x1, float y1, Color c = WHITE) {
    return {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, c, {}};
}

// Places n corners evenly on a circle, starting at rotDeg and stepping 360 / n degrees. The first
// corner is not repeated at the end.
Polygon regular(float cx, float cy, float r, int n, float rotDeg, Color c = WHITE) {
    Polygon p;
    p.color = c;
    for (int i = 0; i < n; ++i) {
        float a = (rotDeg + 360.0f * static_cast<float>(i) / static_cast<float>(n)) * PI / 180.0f;
        p.points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return p;
}

// With 36 corners, one every 10 degrees from 0, the outline touches exactly r on both axes.
Polygon circle(float cx, float cy, float r, Color c = WHITE) { return regular(cx, cy, r, 36, 0, c); }

platform::SpritePtr make(const std::string& name, Shapes shapes) {
    // Keep every icon in the same 100 x 100 box so images scale them alike.
    shapes.push_back({{{-50, -50}, {-49.9f, -50}, {-50, -49.9f}}, Color::clear(), {}});
    // Opposite corners are both needed to span the box: mirrorHorizontal's own shapes cover only
    // 96 x 88.
    shapes.push_back({{{50, 50}, {49.9f, 50}, {50, 49.9f}}, Color::clear(), {}});
    return platform::Sprite::make(name, std::move(shapes));
}

platform::SpritePtr build(const std::string& name) {
    Shapes s;
    if (name == "mirrorHorizontal") {
        s.push_back(rect(-26, 8, 26, 44));
        s.push_back(rect(-26, -44, 26, -8, DARK));
        s.push_back(rect(-48, -3, 48, 3));
    } else if (name == "mirrorVertical") {
        s.push_back(rect(-44, -26, -8, 26));
        s.push_back(rect(8, -26, 44, 26, DARK));
        s.push_back(rect(-3, -48, 3, 48));
    } else if (name == "mirrorPlus") {
        // The gap g is split around both axes, so the squares start at 3 while the bars end at 2,
        // leaving 1 unit clear.
        const float g = 6, a = 40;
        s.push_back(rect(-a, g / 2, -g / 2, a));
        s.push_back(rect(g / 2, g / 2, a, a, DARK));
        s.push_back(rect(-a, -a, -g / 2, -g / 2, DARK));
        s.push_back(rect(g / 2, -a, a, -g / 2));
        s.push_back(rect(-48, -2, 48, 2));
        s.push_back(rect(-2, -48, 2, 48));
    } else {
        return nullptr;
    }
    return make(name, std::move(s));
}

} // namespace

platform::SpritePtr Get(const std::string& name) {
    static std::map<std::string, platform::SpritePtr> cache;
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    platform::SpritePtr sprite = build(name);
    // A null result is stored too, so an unknown name is not built again.
    cache[name] = sprite;
    return sprite;
}

platform::SpritePtr Glow() {
    static platform::SpritePtr glow = [] {
        Shapes s;
        for (int i = 0; i < 6; ++i) {
            // Radii run 50, 44, 38 down to 20. The discs overlap, so the centre gets six faint
            // layers and the rim only one.
            float r = 50.0f - static_cast<float>(i) * 6.0f;
            s.push_back(circle(0, 0, r, Color{1, 1, 1, 0.08f}));
        }
        return platform::Sprite::make("glow", std::move(s));
    }();
    return glow;
}

platform::SpritePtr Rays() {
    static platform::SpritePtr rays = [] {
        Shapes s;
        for (int i = 0; i < 12; ++i) {
            // A ray starts every 30 degrees and reaches 7 degrees to either side, so it is 14 wide
            // with a gap of 16 before the next.
            float a = static_cast<float>(i) * 30.0f * PI / 180.0f, w = 7.0f * PI / 180.0f;
            s.push_back({{{0, 0},
                          {50 * std::cos(a - w), 50 * std::sin(a - w)},
                          {50 * std::cos(a + w), 50 * std::sin(a + w)}},
                         Color{1, 1, 1, 0.35f},
                         {}});
        }
        return platform::Sprite::make("rays", std::move(s));
    }();
    return rays;
}

} // namespace ScreenIcons
