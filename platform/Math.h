/*
 * Supplies plain value types for points, cell addresses, colours, boxes and 2D transforms, with
 * arithmetic that returns new values instead of changing its operands. Affine builds on them: trs
 * makes a matrix from position, rotation and scale, the product chains transforms, and inverse
 * leads back the other way. Equality, where offered, compares floats exactly, so rounding can make
 * two computed values differ.
 */
#pragma once
// Small value types shared by the scene, rendering and the interface canvas.
#include <algorithm>
#include <cmath>

namespace platform {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
};

// A cell address on a board (row, column); immutable once made.
class RowColumn {
public:
    constexpr RowColumn(int row, int column) : p_row(row), p_column(column) {}
    constexpr int row() const { return p_row; }
    constexpr int column() const { return p_column; }

private:
    int p_row;
    int p_column;
};

// Colour with channels on the 0..1 scale.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    // 0xRRGGBB
    static constexpr Color hex(unsigned rgb, float alpha = 1) {
        // hex(0xFF8000) gives r = 255/255 = 1, g = 128/255, about 0.502, and b = 0; bits above the
        // low 24 are dropped.
        return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
    }
};

// Axis-aligned rectangle; (x, y) is the lower-left corner in y-up spaces.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    // All four edges count as inside, so a point on the shared edge of two touching rectangles is
    // in both. A negative width or height contains nothing.
    constexpr bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    constexpr Vec2 center() const { return {x + w / 2, y + h / 2}; }
    constexpr float xMax() const { return x + w; }
    constexpr float yMax() const { return y + h; }
    constexpr bool operator==(const Rect&) const = default;
};

// Bounds of a renderer in world space (centre and half extents), as the engine reports them.
struct Bounds {
    Vec3 center;
    Vec3 extents;
    constexpr Vec3 size() const { return {extents.x * 2, extents.y * 2, extents.z * 2}; }
    constexpr Vec3 min() const { return center - extents; }
    constexpr Vec3 max() const { return center + extents; }
};

// 2D affine transform: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out the translation, since a direction or offset does not depend on where the origin
    // is.
    constexpr Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // The axis-aligned box around a rectangle under this transform.
    constexpr Rect boundsOf(Rect r) const {
        // Rotation can make any corner the outermost one, so all four are mapped. The unit square
        // turned by 45 degrees spans about -0.707 to 0.707 in x and 0 to 1.414 in y.
        const Vec2 c0 = apply({r.x, r.y}), c1 = apply({r.xMax(), r.y}), c2 = apply({r.x, r.yMax()}),
                   c3 = apply({r.xMax(), r.yMax()});
        const float x0 = std::min({c0.x, c1.x, c2.x, c3.x}), x1 = std::max({c0.x, c1.x, c2.x, c3.x});
        const float y0 = std::min({c0.y, c1.y, c2.y, c3.y}), y1 = std::max({c0.y, c1.y, c2.y, c3.y});
        return {x0, y0, x1 - x0, y1 - y0};
    }
    constexpr Affine operator*(const Affine& o) const { // this after o
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Affine inverse() const {
        float det = a * d - b * c;
        // A transform flattened by a zero scale has no inverse; the identity comes back instead of
        // a division by zero.
        if (std::fabs(det) < 1e-12f) return {};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The old shift is passed through the inverted linear part and negated: with scale 2 and
        // tx = 6, ia is 0.5 and the new tx is -3, so 10 maps back to 2.
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    static Affine trs(Vec2 t, float degrees, Vec2 s) {
        float r = degrees * 3.14159265358979f / 180.0f;
        float cs = std::cos(r), sn = std::sin(r);
        // Scales first, then rotates, then translates. With 90 degrees and s = (2, 1), the point
        // (1, 0) goes to about (0, 2) before t is added.
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
};

// t is not clamped, so values outside 0..1 extrapolate: lerp(10, 20, 1.5) is 25.
constexpr float lerp(float a, float b, float t) { return a + (b - a) * t; }
constexpr Color lerp(const Color& a, const Color& b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

} // namespace platform
