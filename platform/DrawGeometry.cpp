#include "platform/DrawGeometry.h"

#include <algorithm>
#include <cmath>

namespace platform::draw {
namespace {
constexpr float kMinArea2 = 1e-6f;
// Sharp corners would throw the offset vertex far away; beyond this the fringe is cut short.
constexpr float kMiterLimit = 4 * FEATHER;

inline float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
inline float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

inline void pushTri(std::vector<DrawVertex>& out, Vec2 a, Vec2 b, Vec2 c, Color ca, Color cb, Color cc) {
    out.push_back({a, ca});
    out.push_back({b, cb});
    out.push_back({c, cc});
}

void fan(const Vec2* pts, int n, Color color, std::vector<DrawVertex>& out) {
    for (int i = 1; i + 1 < n; ++i) pushTri(out, pts[0], pts[i], pts[i + 1], color, color, color);
}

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
    for (int i = 0; i < n && !poly.empty(); ++i) {
        clipHalfPlane(poly, clip[static_cast<size_t>(i)], clip[static_cast<size_t>((i + 1) % n)], o, cutHard, scratchPoly);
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
    Scratch& s = scratch();
    auto& pts = s.pts;
    auto& hard = s.hard;
    pts.clear();
    hard.clear();
    // Drop repeated points; the edge that survives keeps the flag of the later one.
    for (const PolyVertex& v : poly) {
        if (!pts.empty()) {
            Vec2 d = v.p - pts.back();
            if (std::fabs(d.x) < 1e-4f && std::fabs(d.y) < 1e-4f) {
                hard.back() = v.hard;
                continue;
            }
        }
        pts.push_back(v.p);
        hard.push_back(v.hard);
    }
    while (pts.size() > 1) {
        Vec2 d = pts.front() - pts.back();
        if (std::fabs(d.x) >= 1e-4f || std::fabs(d.y) >= 1e-4f) break;
        pts.pop_back();
        hard.pop_back();
    }
    const int n = static_cast<int>(pts.size());
    if (n < 3) return;
    const float area = signedArea2(pts.data(), n);
    if (std::fabs(area) < kMinArea2) return;

    bool anySoft = false;
    for (unsigned char h : hard) anySoft |= !h;
    if (!feather || !anySoft) {
        fan(pts.data(), n, color, out);
        return;
    }

    // Outward unit normal of each edge i (pts[i] -> pts[i+1]).
    const float orient = area > 0 ? 1.0f : -1.0f;
    auto& normals = s.normals;
    normals.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        Vec2 e = pts[static_cast<size_t>((i + 1) % n)] - pts[static_cast<size_t>(i)];
        float len = e.length();
        normals[static_cast<size_t>(i)] = len > 0 ? Vec2{e.y / len * orient, -e.x / len * orient} : Vec2{};
    }
    // Each vertex moves to where its two edges, each pushed out by its own offset, meet.
    auto& inner = s.inner;
    auto& outer = s.outer;
    inner.resize(static_cast<size_t>(n));
    outer.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const int j = (i + n - 1) % n;
        const Vec2 n1 = normals[static_cast<size_t>(j)], n2 = normals[static_cast<size_t>(i)];
        const float d1 = hard[static_cast<size_t>(j)] ? 0.0f : FEATHER;
        const float d2 = hard[static_cast<size_t>(i)] ? 0.0f : FEATHER;
        const float det = cross(n1, n2);
        Vec2 off;
        if (std::fabs(det) < 1e-3f) {
            off = (n1 + n2) * (0.5f * std::max(d1, d2));
        } else {
            off = {(d1 * n2.y - d2 * n1.y) / det, (n1.x * d2 - n2.x * d1) / det};
            float len = off.length();
            if (len > kMiterLimit) off = off * (kMiterLimit / len);
        }
        inner[static_cast<size_t>(i)] = pts[static_cast<size_t>(i)] - off;
        outer[static_cast<size_t>(i)] = pts[static_cast<size_t>(i)] + off;
    }

    // A shape thinner than the fringe turns inside out when shrunk: draw its grown outline
    // at the alpha of the part it really covers instead.
    bool innerOk = signedArea2(inner.data(), n) * orient > 0;
    for (int i = 0; i < n && innerOk; ++i) {
        const size_t a = static_cast<size_t>(i), b = static_cast<size_t>((i + 1) % n);
        innerOk = dot(inner[b] - inner[a], pts[b] - pts[a]) > 0;
    }
    if (!innerOk) {
        const float grown = std::fabs(signedArea2(outer.data(), n));
        const float k = grown > 0 ? std::min(1.0f, std::fabs(area) / grown) : 1.0f;
        fan(outer.data(), n, color.withAlpha(color.a * k), out);
        return;
    }

    fan(inner.data(), n, color, out);
    const Color edge = color.withAlpha(0);
    for (int i = 0; i < n; ++i) {
        if (hard[static_cast<size_t>(i)]) continue;
        const size_t a = static_cast<size_t>(i), b = static_cast<size_t>((i + 1) % n);
        pushTri(out, inner[a], inner[b], outer[b], color, color, edge);
        pushTri(out, inner[a], outer[b], outer[a], color, edge, edge);
    }
}

} // namespace platform::draw
