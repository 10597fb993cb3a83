#include "platform/DrawGeometry.h"

#include <algorithm>
#include <cmath>

namespace platform::draw {
namespace {
constexpr float kMinArea2 = 1e-6f;
// Sharp corners would throw the offset vertex far away; beyond this the fringe is cut short.
constexpr float kMiterLimit = 4 * FEATHER;
constexpr float kSimplify = 0.1f; // pixels

inline float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
inline float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// This is the hot loop of every frame: room is reserved once per polygon and the
// appends are inlined.
struct Writer {
    std::vector<DrawVertex>& out;
    // reserve() alone grows to the exact size asked, which would copy on every polygon.
    inline void room(size_t more) {
        const size_t need = out.size() + more;
        if (need > out.capacity()) out.reserve(std::max(need, out.capacity() * 2));
    }
    [[gnu::always_inline]] inline void tri(Vec2 a, Vec2 b, Vec2 c, Color ca, Color cb, Color cc) {
        out.push_back({a, ca});
        out.push_back({b, cb});
        out.push_back({c, cc});
    }
};

[[gnu::always_inline]] inline void fan(Writer& w, const Vec2* pts, int n, Color color) {
    for (int i = 1; i + 1 < n; ++i) w.tri(pts[0], pts[i], pts[i + 1], color, color, color);
}

// Work buffers that only ever grow, so a polygon costs no allocation or clearing.
struct Scratch {
    std::vector<Vec2> pts, normals, inner, outer;
    std::vector<unsigned char> hard;
};
Scratch& scratch() {
    thread_local Scratch s;
    return s;
}
} // namespace

float signedArea2(const Vec2* pts, int n) {
    float a = 0;
    for (int i = 0, j = n - 1; i < n; j = i++) a += cross(pts[j], pts[i]);
    return a;
}

float signedArea2(const WorkPoly& poly) {
    float a = 0;
    const int n = static_cast<int>(poly.size());
    for (int i = 0, j = n - 1; i < n; j = i++) a += cross(poly[static_cast<size_t>(j)].p, poly[static_cast<size_t>(i)].p);
    return a;
}

void clipHalfPlane(const WorkPoly& in, Vec2 a, Vec2 b, float orientation, bool cutHard, WorkPoly& out) {
    out.clear();
    const size_t n = in.size();
    if (n == 0) return;
    const Vec2 d = b - a;
    const float o = orientation < 0 ? -1.0f : 1.0f;
    auto side = [&](Vec2 p) { return o * cross(d, p - a); };
    float sa = side(in[0].p);
    for (size_t i = 0; i < n; ++i) {
        const PolyVertex& A = in[i];
        const PolyVertex& B = in[i + 1 == n ? 0 : i + 1];
        const float sb = side(B.p);
        const bool inA = sa >= 0, inB = sb >= 0;
        if (inA) {
            out.push_back(A);
            if (!inB) out.push_back({A.p + (B.p - A.p) * (sa / (sa - sb)), cutHard});
        } else if (inB) {
            out.push_back({A.p + (B.p - A.p) * (sa / (sa - sb)), A.hard});
        }
        sa = sb;
    }
    if (out.size() < 3) out.clear();
}

void clipConvex(WorkPoly& poly, const std::vector<Vec2>& clip, bool cutHard, WorkPoly& scratchPoly) {
    const int n = static_cast<int>(clip.size());
    const float o = n >= 3 ? signedArea2(clip.data(), n) : 0.0f;
    if (n < 3 || std::fabs(o) < kMinArea2) {
        poly.clear();
        return;
    }
    const float sign = o < 0 ? -1.0f : 1.0f;
    for (int i = 0; i < n && !poly.empty(); ++i) {
        const Vec2 a = clip[static_cast<size_t>(i)], b = clip[static_cast<size_t>((i + 1) % n)], d = b - a;
        // Most shapes lie wholly inside most edges of their mask: no copy for those.
        bool inside = true;
        for (const PolyVertex& v : poly)
            if (sign * cross(d, v.p - a) < 0) {
                inside = false;
                break;
            }
        if (inside) continue;
        clipHalfPlane(poly, a, b, o, cutHard, scratchPoly);
        poly.swap(scratchPoly);
    }
}

void subtractConvex(const WorkPoly& poly, const std::vector<Vec2>& clip, std::vector<WorkPoly>& pieces,
                    WorkPoly& scratchA, WorkPoly& scratchB) {
    const int n = static_cast<int>(clip.size());
    const float o = n >= 3 ? signedArea2(clip.data(), n) : 0.0f;
    if (n < 3 || std::fabs(o) < kMinArea2) {
        pieces.push_back(poly);
        return;
    }
    scratchA = poly;
    for (int i = 0; i < n && !scratchA.empty(); ++i) {
        Vec2 a = clip[static_cast<size_t>(i)], b = clip[static_cast<size_t>((i + 1) % n)];
        // Outside this edge: the reversed line keeps the other side.
        pieces.emplace_back();
        clipHalfPlane(scratchA, b, a, o, true, pieces.back());
        if (pieces.back().empty() || std::fabs(signedArea2(pieces.back())) < kMinArea2) pieces.pop_back();
        clipHalfPlane(scratchA, a, b, o, true, scratchB);
        scratchA.swap(scratchB);
    }
}

void emitConvex(const WorkPoly& poly, Color color, bool feather, std::vector<DrawVertex>& out) {
    const int count = static_cast<int>(poly.size());
    if (count < 3) return;
    Scratch& s = scratch();
    if (s.pts.size() < static_cast<size_t>(count)) {
        const size_t size = std::max<size_t>(64, static_cast<size_t>(count));
        s.pts.resize(size);
        s.normals.resize(size);
        s.inner.resize(size);
        s.outer.resize(size);
        s.hard.resize(size);
    }
    Vec2 *pts = s.pts.data(), *normals = s.normals.data(), *inner = s.inner.data(), *outer = s.outer.data();
    unsigned char* hard = s.hard.data();
    // Drop repeated points (the edge that survives keeps the flag of the later one), and
    // points that bend the outline by less than a tenth of a pixel: small round shapes
    // would otherwise spend most of their vertices on invisible corners.
    int n = 0;
    bool lastMerged = false; // the last edge already replaces two: merging again could drift
    for (const PolyVertex& v : poly) {
        if (n > 0) {
            Vec2 d = v.p - pts[n - 1];
            if (std::fabs(d.x) < 1e-4f && std::fabs(d.y) < 1e-4f) {
                hard[n - 1] = v.hard;
                continue;
            }
        }
        bool merged = false;
        if (n > 1 && !lastMerged && hard[n - 2] == hard[n - 1]) {
            // Only gentle turns: the corner of a sliver is close to its chord too.
            const Vec2 chord = v.p - pts[n - 2], e1 = pts[n - 1] - pts[n - 2], e2 = v.p - pts[n - 1];
            const float bend = cross(chord, e1), turn = dot(e1, e2);
            if (turn > 0 && turn * turn > 0.75f * dot(e1, e1) * dot(e2, e2) &&
                bend * bend < kSimplify * kSimplify * dot(chord, chord)) {
                --n;
                merged = true;
            }
        }
        lastMerged = merged;
        pts[n] = v.p;
        hard[n] = v.hard;
        ++n;
    }
    while (n > 1) {
        Vec2 d = pts[0] - pts[n - 1];
        if (std::fabs(d.x) >= 1e-4f || std::fabs(d.y) >= 1e-4f) break;
        --n;
    }
    if (n < 3) return;
    const float area = signedArea2(pts, n);
    if (std::fabs(area) < kMinArea2) return;

    int soft = 0;
    for (int i = 0; i < n; ++i) soft += !hard[i];
    Writer w{out};
    if (!feather || soft == 0) {
        w.room(static_cast<size_t>(n - 2) * 3);
        fan(w, pts, n, color);
        return;
    }

    // Outward unit normal of each edge i (pts[i] -> pts[i+1]).
    const float orient = area > 0 ? 1.0f : -1.0f;
    float perimeter = 0;
    for (int i = 0; i < n; ++i) {
        Vec2 e = pts[i + 1 == n ? 0 : i + 1] - pts[i];
        float len = std::sqrt(e.x * e.x + e.y * e.y);
        perimeter += len;
        float k = len > 0 ? orient / len : 0.0f;
        normals[i] = {e.y * k, -e.x * k};
    }
    // Each vertex moves to where its two edges, each pushed out by its own offset, meet.
    for (int i = 0, j = n - 1; i < n; j = i++) {
        const Vec2 n1 = normals[j], n2 = normals[i];
        Vec2 off;
        if (!hard[j] && !hard[i]) {
            // Both pushed out by FEATHER: along the bisector, FEATHER / cos(half the turn).
            const float den = 1 + dot(n1, n2);
            constexpr float kMinDen = 2 * FEATHER * FEATHER / (kMiterLimit * kMiterLimit);
            off = (n1 + n2) * (FEATHER / std::max(den, kMinDen));
        } else {
            const float d1 = hard[j] ? 0.0f : FEATHER;
            const float d2 = hard[i] ? 0.0f : FEATHER;
            const float det = cross(n1, n2);
            if (std::fabs(det) < 1e-3f) {
                off = (n1 + n2) * (0.5f * std::max(d1, d2));
            } else {
                const float inv = 1.0f / det;
                off = {(d1 * n2.y - d2 * n1.y) * inv, (n1.x * d2 - n2.x * d1) * inv};
                const float len2 = off.x * off.x + off.y * off.y;
                if (len2 > kMiterLimit * kMiterLimit) off = off * (kMiterLimit / std::sqrt(len2));
            }
        }
        inner[i] = pts[i] - off;
        outer[i] = pts[i] + off;
    }

    // A shape thinner than the fringe turns inside out when shrunk: draw its grown outline
    // at the alpha of the part it really covers instead.
    // A convex shape's inradius is at least area / perimeter, so only thin ones need the test.
    const bool roomy = std::fabs(area) * 0.5f > 2 * FEATHER * perimeter;
    bool innerOk = roomy || signedArea2(inner, n) * orient > 0;
    for (int i = 0; i < n && innerOk && !roomy; ++i) {
        const int b = i + 1 == n ? 0 : i + 1;
        innerOk = dot(inner[b] - inner[i], pts[b] - pts[i]) > 0;
    }
    if (!innerOk) {
        const float grown = std::fabs(signedArea2(outer, n));
        const float k = grown > 0 ? std::min(1.0f, std::fabs(area) / grown) : 1.0f;
        w.room(static_cast<size_t>(n - 2) * 3);
        fan(w, outer, n, color.withAlpha(color.a * k));
        return;
    }

    w.room(static_cast<size_t>(n - 2) * 3 + static_cast<size_t>(soft) * 6);
    fan(w, inner, n, color);
    const Color edge = color.withAlpha(0);
    for (int i = 0; i < n; ++i) {
        if (hard[i]) continue;
        const int b = i + 1 == n ? 0 : i + 1;
        w.tri(inner[i], inner[b], outer[b], color, color, edge);
        w.tri(inner[i], outer[b], outer[i], color, edge, edge);
    }
}

std::uint8_t cornersOf(const DrawVertex* v, std::size_t count) {
    std::uint8_t bits = 0;
    bool previous = false;
    for (std::size_t i = 0; i + 3 <= count; i += 3) {
        const bool corner = rectangleCorner(v + i);
        if (i == 0 && corner) bits |= DrawPiece::FIRST;
        if (corner && previous) bits |= DrawPiece::PAIR;
        previous = corner;
    }
    if (previous) bits |= DrawPiece::LAST;
    return bits;
}

} // namespace platform::draw
