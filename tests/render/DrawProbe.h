#pragma once
// Reading a draw list back in tests: how much of each colour it covers and where.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Render.h"

namespace renderprobe {
using platform::Color;
using platform::DrawCommand;
using platform::DrawList;
using platform::DrawVertex;
using platform::Vec2;

inline bool sameRgb(const Color& a, const Color& b, float tol = 0.002f) {
    return std::fabs(a.r - b.r) < tol && std::fabs(a.g - b.g) < tol && std::fabs(a.b - b.b) < tol;
}

inline float triArea(Vec2 a, Vec2 b, Vec2 c) { return std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2; }

// Alpha-weighted area (alpha is linear over a triangle, so the mean of its corners is exact).
inline float coverage(const std::vector<DrawVertex>& v, const Color& rgb) {
    float sum = 0;
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        if (!sameRgb(v[i].color, rgb)) continue;
        sum += triArea(v[i].pos, v[i + 1].pos, v[i + 2].pos) * (v[i].color.a + v[i + 1].color.a + v[i + 2].color.a) / 3;
    }
    return sum;
}

inline std::vector<DrawVertex> allVertices(const DrawList& list) {
    std::vector<DrawVertex> out;
    for (const DrawCommand& c : list.commands)
        if (c.kind == DrawCommand::Triangles) out.insert(out.end(), c.vertices.begin(), c.vertices.end());
    return out;
}

inline float coverage(const DrawList& list, const Color& rgb) { return coverage(allVertices(list), rgb); }

struct Box {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    bool empty() const { return x1 < x0; }
    float w() const { return x1 - x0; }
    float h() const { return y1 - y0; }
};

// Box of the vertices of one colour (fringe included).
inline Box boxOf(const DrawList& list, const Color& rgb) {
    Box b;
    for (const DrawVertex& v : allVertices(list)) {
        if (!sameRgb(v.color, rgb)) continue;
        b.x0 = std::min(b.x0, v.pos.x);
        b.y0 = std::min(b.y0, v.pos.y);
        b.x1 = std::max(b.x1, v.pos.x);
        b.y1 = std::max(b.y1, v.pos.y);
    }
    return b;
}

// Index of the first vertex of each colour, to compare draw order.
inline int firstIndex(const DrawList& list, const Color& rgb) {
    int i = 0;
    for (const DrawVertex& v : allVertices(list)) {
        if (sameRgb(v.color, rgb)) return i;
        ++i;
    }
    return -1;
}

inline std::vector<const DrawCommand*> texts(const DrawList& list) {
    std::vector<const DrawCommand*> out;
    for (const DrawCommand& c : list.commands)
        if (c.kind == DrawCommand::Text) out.push_back(&c);
    return out;
}
} // namespace renderprobe
