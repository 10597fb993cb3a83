#include "platform/backend/headless/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform::headless {
namespace {
constexpr int kSub = 256; // sub-pixel steps per pixel

struct Fixed {
    std::int64_t x, y;
};

Fixed toFixed(Vec2 p) {
    // Far-off vertices are clamped; the geometry this far away is never on screen.
    auto q = [](float v) { return static_cast<std::int64_t>(std::lround(std::clamp(v, -1e6f, 1e6f) * kSub)); };
    return {q(p.x), q(p.y)};
}

// Edge a -> b evaluated at p, twice the signed area of (a, b, p) in fixed units squared.
inline std::int64_t edge(Fixed a, Fixed b, std::int64_t px, std::int64_t py) {
    return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

// Top-left rule for a triangle whose edge functions are positive inside (in y-down
// pixels, that is clockwise on screen): a pixel centre exactly on an edge belongs to the
// triangle when the edge is a top edge (horizontal, running right) or a left edge
// (running up the screen).
inline bool ownsBoundary(Fixed a, Fixed b) {
    const std::int64_t dx = b.x - a.x, dy = b.y - a.y;
    return (dy == 0 && dx > 0) || dy < 0;
}

inline Uint32 blend(Uint32 dst, float r, float g, float b, float a) {
    const float ia = 1 - a;
    const float dr = static_cast<float>((dst >> 16) & 255), dg = static_cast<float>((dst >> 8) & 255),
                db = static_cast<float>(dst & 255), da = static_cast<float>(dst >> 24);
    auto ch = [](float v) { return static_cast<Uint32>(std::clamp(v + 0.5f, 0.0f, 255.0f)); };
    return (ch(a * 255 + da * ia) << 24) | (ch(r * 255 * a + dr * ia) << 16) | (ch(g * 255 * a + dg * ia) << 8) |
           ch(b * 255 * a + db * ia);
}

void fillOne(SDL_Surface* s, const SDL_Rect& box, const DrawVertex& v0, const DrawVertex& v1, const DrawVertex& v2) {
    Fixed p0 = toFixed(v0.pos), p1 = toFixed(v1.pos), p2 = toFixed(v2.pos);
    const DrawVertex *c0 = &v0, *c1 = &v1, *c2 = &v2;
    std::int64_t area = edge(p0, p1, p2.x, p2.y);
    if (area == 0) return;
    if (area < 0) { // make the edge functions positive inside
        std::swap(p1, p2);
        std::swap(c1, c2);
        area = -area;
    }
    const float alphaMax = std::max({c0->color.a, c1->color.a, c2->color.a});
    if (alphaMax <= 0) return;

    const std::int64_t minX = std::min({p0.x, p1.x, p2.x}), maxX = std::max({p0.x, p1.x, p2.x});
    const std::int64_t minY = std::min({p0.y, p1.y, p2.y}), maxY = std::max({p0.y, p1.y, p2.y});
    // Pixels whose centres (x + 0.5) can be inside.
    int x0 = static_cast<int>(std::max<std::int64_t>(box.x, (minX - kSub / 2 + kSub - 1) / kSub - 1));
    int x1 = static_cast<int>(std::min<std::int64_t>(box.x + box.w - 1, (maxX - kSub / 2) / kSub + 1));
    int y0 = static_cast<int>(std::max<std::int64_t>(box.y, (minY - kSub / 2 + kSub - 1) / kSub - 1));
    int y1 = static_cast<int>(std::min<std::int64_t>(box.y + box.h - 1, (maxY - kSub / 2) / kSub + 1));
    if (x0 > x1 || y0 > y1) return;

    const bool own0 = ownsBoundary(p1, p2), own1 = ownsBoundary(p2, p0), own2 = ownsBoundary(p0, p1);
    const float inv = 1.0f / static_cast<float>(area);
    const Color k0 = c0->color, k1 = c1->color, k2 = c2->color;
    const bool flat = k0 == k1 && k1 == k2;
    // Opaque flat triangles (most interiors) just store their colour.
    const bool opaque = flat && k0.a >= 1;
    auto ch = [](float v) { return static_cast<Uint32>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
    const Uint32 solid = 0xFF000000u | ch(k0.r) << 16 | ch(k0.g) << 8 | ch(k0.b);

    // Edge function steps per pixel.
    const std::int64_t a0 = -(p2.y - p1.y) * kSub, b0 = (p2.x - p1.x) * kSub;
    const std::int64_t a1 = -(p0.y - p2.y) * kSub, b1 = (p0.x - p2.x) * kSub;
    const std::int64_t a2 = -(p1.y - p0.y) * kSub, b2 = (p1.x - p0.x) * kSub;
    const std::int64_t sx = static_cast<std::int64_t>(x0) * kSub + kSub / 2, sy = static_cast<std::int64_t>(y0) * kSub + kSub / 2;
    std::int64_t r0 = edge(p1, p2, sx, sy), r1 = edge(p2, p0, sx, sy), r2 = edge(p0, p1, sx, sy);
    // A pixel is inside when every edge function reaches its threshold: above zero, or
    // zero on an edge the triangle owns.
    const std::int64_t t0 = own0 ? 0 : 1, t1 = own1 ? 0 : 1, t2 = own2 ? 0 : 1;
    const std::int64_t last = x1 - x0;
    auto reciprocal = [](std::int64_t a) { return a == 0 ? 0.0 : 1.0 / static_cast<double>(a > 0 ? a : -a); };
    const double inv0 = reciprocal(a0), inv1 = reciprocal(a1), inv2 = reciprocal(a2);

    // Flat translucent colours blend with the same factors at every pixel.
    const float fa = std::clamp(k0.a, 0.0f, 1.0f), fia = 1 - fa;
    const float fr = std::clamp(k0.r, 0.0f, 1.0f) * 255 * fa, fg = std::clamp(k0.g, 0.0f, 1.0f) * 255 * fa,
                fb = std::clamp(k0.b, 0.0f, 1.0f) * 255 * fa, fA = fa * 255;
    auto cf = [](float v) { return static_cast<Uint32>(std::clamp(v + 0.5f, 0.0f, 255.0f)); };
    // A large one looks each channel up instead: the same expression for each of the 256
    // values a channel can have, so the same pixels, without four conversions and blends
    // per pixel (see-through layers the size of the screen are blended this way).
    std::uint32_t lookA[256], lookR[256], lookG[256], lookB[256];
    const double pixels = std::min(static_cast<double>(area) / (2.0 * kSub * kSub),
                                   static_cast<double>(x1 - x0 + 1) * static_cast<double>(y1 - y0 + 1));
    const bool lookUp = flat && !opaque && fa > 0 && pixels >= 2048;
    if (lookUp)
        for (int i = 0; i < 256; ++i) {
            const float d = static_cast<float>(i);
            lookA[i] = cf(fA + d * fia) << 24;
            lookR[i] = cf(fr + d * fia) << 16;
            lookG[i] = cf(fg + d * fia) << 8;
            lookB[i] = cf(fb + d * fia);
        }

    auto* base = static_cast<std::uint8_t*>(s->pixels);
    for (int y = y0; y <= y1; ++y, r0 += b0, r1 += b1, r2 += b2) {
        // The row's run of inside pixels, solved from each edge function (linear in x)
        // instead of testing every pixel of the bounding box: long thin triangles, the
        // rays and rings of the backgrounds, cost what they cover.
        std::int64_t k0i = 0, k1i = last;
        // The quotient is estimated with a reciprocal (a division per edge and row cost
        // more than the pixels of a short run) and then set exact with the edge function.
        auto narrow = [&](std::int64_t r, std::int64_t a, std::int64_t t, double inv) {
            if (a == 0) {
                if (r < t) k1i = -1;
            } else if (a > 0) { // smallest k with r + a k >= t
                if (r >= t) return;
                const double q = static_cast<double>(t - r) * inv;
                if (q > static_cast<double>(last) + 1) {
                    k1i = -1;
                    return;
                }
                std::int64_t k = static_cast<std::int64_t>(std::ceil(q));
                while (k > 0 && r + a * (k - 1) >= t) --k;
                while (r + a * k < t) ++k;
                k0i = std::max(k0i, k);
            } else { // largest k with r + a k >= t
                if (r < t) {
                    k1i = -1;
                    return;
                }
                const double q = static_cast<double>(r - t) * inv;
                if (q >= static_cast<double>(last)) return;
                std::int64_t k = static_cast<std::int64_t>(std::floor(q));
                while (r + a * (k + 1) >= t) ++k;
                while (k >= 0 && r + a * k < t) --k;
                k1i = std::min(k1i, k);
            }
        };
        narrow(r0, a0, t0, inv0);
        narrow(r1, a1, t1, inv1);
        narrow(r2, a2, t2, inv2);
        if (k0i > k1i) continue;
        Uint32* row = reinterpret_cast<Uint32*>(base + static_cast<std::ptrdiff_t>(y) * s->pitch) + x0;
        if (opaque) {
            std::fill(row + k0i, row + k1i + 1, solid);
            continue;
        }
        if (lookUp) {
            for (std::int64_t k = k0i; k <= k1i; ++k) {
                const Uint32 dst = row[k];
                row[k] = lookA[dst >> 24] | lookR[(dst >> 16) & 255] | lookG[(dst >> 8) & 255] | lookB[dst & 255];
            }
            continue;
        }
        if (flat) {
            if (fa <= 0) continue;
            for (std::int64_t k = k0i; k <= k1i; ++k) {
                const Uint32 dst = row[k];
                const float dr = static_cast<float>((dst >> 16) & 255), dg = static_cast<float>((dst >> 8) & 255),
                            db = static_cast<float>(dst & 255), da = static_cast<float>(dst >> 24);
                row[k] = (cf(fA + da * fia) << 24) | (cf(fr + dr * fia) << 16) | (cf(fg + dg * fia) << 8) | cf(fb + db * fia);
            }
            continue;
        }
        std::int64_t w0 = r0 + a0 * k0i, w1 = r1 + a1 * k0i;
        for (std::int64_t k = k0i; k <= k1i; ++k, w0 += a0, w1 += a1) {
            const float l0 = static_cast<float>(w0) * inv, l1 = static_cast<float>(w1) * inv, l2 = 1 - l0 - l1;
            const Color c{k0.r * l0 + k1.r * l1 + k2.r * l2, k0.g * l0 + k1.g * l1 + k2.g * l2,
                          k0.b * l0 + k1.b * l1 + k2.b * l2, k0.a * l0 + k1.a * l1 + k2.a * l2};
            const float a = std::clamp(c.a, 0.0f, 1.0f);
            if (a <= 0) continue;
            row[k] = blend(row[k], std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f), a);
        }
    }
}
} // namespace

void fillTriangles(SDL_Surface* target, const DrawVertex* vertices, std::size_t count, const SDL_Rect* clip) {
    if (!target || target->format->format != SDL_PIXELFORMAT_ARGB8888) return;
    SDL_Rect box{0, 0, target->w, target->h};
    if (clip && !SDL_IntersectRect(&box, clip, &box)) return;
    const bool lock = SDL_MUSTLOCK(target);
    if (lock && SDL_LockSurface(target) != 0) return;
    // Triangles clearly outside the clip cost a few comparisons (a clipped fill of a long
    // list, the kept background filled block by block).
    const float bx0 = float(box.x) - 2, by0 = float(box.y) - 2, bx1 = float(box.x + box.w) + 2, by1 = float(box.y + box.h) + 2;
    for (std::size_t i = 0; i + 2 < count; i += 3) {
        const Vec2 a = vertices[i].pos, b = vertices[i + 1].pos, c = vertices[i + 2].pos;
        if ((a.x < bx0 && b.x < bx0 && c.x < bx0) || (a.x > bx1 && b.x > bx1 && c.x > bx1) ||
            (a.y < by0 && b.y < by0 && c.y < by0) || (a.y > by1 && b.y > by1 && c.y > by1))
            continue;
        fillOne(target, box, vertices[i], vertices[i + 1], vertices[i + 2]);
    }
    if (lock) SDL_UnlockSurface(target);
}

} // namespace platform::headless
