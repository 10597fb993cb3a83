// Trigger contacts. Only probes move in a way that matters (the pointer object), so each
// contact step sweeps every probe along the path it took since the last step against the
// static shapes and reports the shapes it enters, in the order it enters them.
#include "platform/Physics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Engine.h"
#include "platform/Node.h"

namespace platform {

// Registration stays cheap for boards of hundreds of tiles: a removed collider leaves a
// hole that is closed up in one pass before the list is next read or grown, and it is
// looked for from where the previous removal was, since a board goes tile by tile.
struct PhysicsWorld {
    static std::vector<Collider2D*>& colliders() {
        static std::vector<Collider2D*> list;
        return list;
    }
    // Probes that have been stepped: the only colliders whose overlap lists name others.
    static std::vector<Collider2D*>& stepped() {
        static std::vector<Collider2D*> list;
        return list;
    }
    static size_t& holes() {
        static size_t n = 0;
        return n;
    }
    static size_t& hint() {
        static size_t i = 0;
        return i;
    }
    // The registered colliders in creation order, without holes.
    static std::vector<Collider2D*>& registered() {
        auto& l = colliders();
        if (holes() > 0) {
            l.erase(std::remove(l.begin(), l.end(), nullptr), l.end());
            holes() = 0;
            hint() = l.size();
        }
        return l;
    }
    static void add(Collider2D* c) { registered().push_back(c); }
    static void remove(Collider2D* c) {
        auto& l = colliders();
        const size_t n = l.size();
        const size_t from = std::min(hint(), n);
        // Outwards from the hint, one step each way at a time.
        for (size_t d = 0; d <= n; ++d) {
            const size_t up = from + d;
            if (up < n && l[up] == c) {
                forget(up);
                break;
            }
            if (d > 0 && d <= from && l[from - d] == c) {
                forget(from - d);
                break;
            }
            if (up >= n && d >= from) break;
        }
        auto& probes = stepped();
        probes.erase(std::remove(probes.begin(), probes.end(), c), probes.end());
        for (Collider2D* other : probes) {
            auto& o = other->p_overlapping;
            o.erase(std::remove(o.begin(), o.end(), c), o.end());
        }
    }
    static void forget(size_t slot) {
        colliders()[slot] = nullptr;
        ++holes();
        hint() = slot + 1;
    }
    static void step();
};

namespace {

struct WorldShape {
    bool circle = true;
    Vec2 center;
    float radius = 0;
    std::vector<Vec2> points; // counter-clockwise, world space
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool valid = false;
};

float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

void buildShape(const Collider2D& col, WorldShape& s) {
    s.valid = false;
    Node* n = col.node();
    if (!n) return;
    Affine m = n->worldMatrix();
    if (col.shape == Collider2D::Shape::Circle) {
        s.circle = true;
        s.center = m.apply(col.offset);
        float sx = std::sqrt(m.a * m.a + m.b * m.b), sy = std::sqrt(m.c * m.c + m.d * m.d);
        s.radius = std::fabs(col.radius) * std::max(sx, sy);
        s.x0 = s.center.x - s.radius;
        s.x1 = s.center.x + s.radius;
        s.y0 = s.center.y - s.radius;
        s.y1 = s.center.y + s.radius;
        s.valid = true;
        return;
    }
    s.circle = false;
    s.points.clear();
    if (col.points.empty()) return;
    for (Vec2 p : col.points) s.points.push_back(m.apply(p + col.offset));
    // A mirrored node (negative scale) turns the outline clockwise; keep it counter-clockwise.
    float area = 0;
    for (size_t i = 0, k = s.points.size(); i < k; ++i) area += cross(s.points[i], s.points[(i + 1) % k]);
    if (area < 0) std::reverse(s.points.begin(), s.points.end());
    s.x0 = s.x1 = s.points[0].x;
    s.y0 = s.y1 = s.points[0].y;
    for (Vec2 p : s.points) {
        s.x0 = std::min(s.x0, p.x);
        s.x1 = std::max(s.x1, p.x);
        s.y0 = std::min(s.y0, p.y);
        s.y1 = std::max(s.y1, p.y);
    }
    s.valid = true;
}

void translate(WorldShape& s, Vec2 d) {
    s.center = s.center + d;
    for (Vec2& p : s.points) p = p + d;
    s.x0 += d.x;
    s.x1 += d.x;
    s.y0 += d.y;
    s.y1 += d.y;
}

constexpr float kNever = std::numeric_limits<float>::infinity();

// First t in [0, 1] at which a point moving p + t*d comes within r of the origin.
float sweepPointCircle(Vec2 p, Vec2 d, float r) {
    float c = dot(p, p) - r * r;
    if (c <= 0) return 0;
    float a = dot(d, d);
    if (a == 0) return kNever;
    float b = 2 * dot(p, d);
    float disc = b * b - 4 * a * c;
    if (disc < 0) return kNever;
    float t = (-b - std::sqrt(disc)) / (2 * a);
    return t >= 0 && t <= 1 ? t : kNever;
}

bool insideConvex(Vec2 p, const std::vector<Vec2>& poly) {
    for (size_t i = 0, k = poly.size(); i < k; ++i)
        if (cross(poly[(i + 1) % k] - poly[i], p - poly[i]) < 0) return false;
    return true;
}

float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 e = b - a;
    float len2 = dot(e, e);
    float s = len2 > 0 ? std::clamp(dot(p - a, e) / len2, 0.0f, 1.0f) : 0.0f;
    return (p - (a + e * s)).length();
}

// A circle (c, r) moving by d against a static convex polygon.
float sweepCirclePolygon(Vec2 c, float r, Vec2 d, const std::vector<Vec2>& poly) {
    size_t k = poly.size();
    if (insideConvex(c, poly)) return 0;
    float nearest = kNever;
    for (size_t i = 0; i < k; ++i) nearest = std::min(nearest, distanceToSegment(c, poly[i], poly[(i + 1) % k]));
    if (nearest <= r) return 0;
    float best = kNever;
    for (size_t i = 0; i < k; ++i) {
        Vec2 a = poly[i], e = poly[(i + 1) % k] - a;
        float len = e.length();
        if (len == 0) continue;
        Vec2 n{e.y / len, -e.x / len}; // outward for a counter-clockwise outline
        float dist = dot(c - a, n), vn = dot(d, n);
        if (vn >= 0 || dist < r) continue;
        float t = (dist - r) / -vn;
        if (t < 0 || t > 1) continue;
        Vec2 q = c + d * t - n * r;
        float s = dot(q - a, e) / (len * len);
        if (s >= 0 && s <= 1) best = std::min(best, t);
    }
    for (Vec2 v : poly) best = std::min(best, sweepPointCircle(c - v, d, r));
    return best;
}

// Convex polygon a moving by d against convex polygon b: separating axes over time.
float sweepPolygonPolygon(const std::vector<Vec2>& a, Vec2 d, const std::vector<Vec2>& b) {
    float first = 0, last = 1;
    for (const std::vector<Vec2>* src : {&a, &b}) {
        const auto& poly = *src;
        for (size_t i = 0, k = poly.size(); i < k; ++i) {
            Vec2 e = poly[(i + 1) % k] - poly[i];
            float len = e.length();
            if (len == 0) continue;
            Vec2 n{e.y / len, -e.x / len};
            float aMin = kNever, aMax = -kNever, bMin = kNever, bMax = -kNever;
            for (Vec2 p : a) {
                float v = dot(p, n);
                aMin = std::min(aMin, v);
                aMax = std::max(aMax, v);
            }
            for (Vec2 p : b) {
                float v = dot(p, n);
                bMin = std::min(bMin, v);
                bMax = std::max(bMax, v);
            }
            float v = dot(d, n);
            if (v == 0) {
                if (aMax < bMin || aMin > bMax) return kNever;
                continue;
            }
            float t0 = (bMin - aMax) / v, t1 = (bMax - aMin) / v;
            if (t0 > t1) std::swap(t0, t1);
            first = std::max(first, t0);
            last = std::min(last, t1);
            if (first > last) return kNever;
        }
    }
    return first;
}

// First contact parameter of shape `a` moving by d against static `b`, or kNever.
float sweep(const WorldShape& a, Vec2 d, const WorldShape& b) {
    if (a.circle && b.circle) return sweepPointCircle(a.center - b.center, d, a.radius + b.radius);
    if (a.circle) return sweepCirclePolygon(a.center, a.radius, d, b.points);
    if (b.circle) return sweepCirclePolygon(b.center, b.radius, d * -1, a.points);
    return sweepPolygonPolygon(a.points, d, b.points);
}

bool live(const Collider2D* c) { return c && !c->destroyed() && c->isActiveAndEnabled(); }

bool contains(const std::vector<Collider2D*>& v, const Collider2D* c) {
    return std::find(v.begin(), v.end(), c) != v.end();
}

void notify(Node* n, Collider2D& other) {
    if (!n) return;
    std::vector<Component*> comps;
    comps.reserve(n->components().size());
    for (const auto& c : n->components()) comps.push_back(c.get());
    for (Component* c : comps)
        if (!c->destroyed()) c->onTriggerEnter(other);
}

} // namespace

void PhysicsWorld::step() {
    auto& all = registered();
    std::vector<Collider2D*> probes;
    for (Collider2D* c : all)
        if (c->isProbe) probes.push_back(c);
    for (Collider2D* p : probes)
        if (std::find(stepped().begin(), stepped().end(), p) == stepped().end()) stepped().push_back(p);

    struct Candidate {
        Collider2D* collider;
        WorldShape shape;
    };
    struct Entry {
        size_t leg;
        float t;
        Collider2D* collider;
    };
    WorldShape probeShape, legStart, legEnd;
    std::vector<Candidate> candidates;
    std::vector<Entry> entries;
    std::vector<Vec2> path;
    for (Collider2D* probe : probes) {
        if (probe->destroyed()) continue;
        if (!live(probe)) {
            // A switched-off probe overlaps nothing; it starts afresh when it comes back.
            probe->p_overlapping.clear();
            probe->p_havePrevious = false;
            probe->p_path.clear();
            continue;
        }
        // The path: from where the last step left the probe, through every recorded point,
        // to where it stands now (a fresh start begins at its first point instead).
        const Vec2 now = probe->node()->position().xy();
        const bool swept = probe->p_havePrevious && !probe->p_breakSweep;
        path.clear();
        if (swept) path.push_back(probe->p_previous);
        for (Vec2 p : probe->p_path)
            if (path.empty() || !(path.back() == p)) path.push_back(p);
        if (path.empty() || !(path.back() == now)) path.push_back(now);
        probe->p_path.clear();
        probe->p_previous = now;
        probe->p_havePrevious = true;
        probe->p_breakSweep = false; // a call from a callback below applies to the next step

        buildShape(*probe, probeShape);
        if (!probeShape.valid) continue;
        // The probe's shape where it stands now, moved to a point of the path.
        auto place = [&](WorldShape& shape, Vec2 p) {
            shape = probeShape;
            translate(shape, p - now);
        };
        float px0 = kNever, px1 = -kNever, py0 = kNever, py1 = -kNever;
        for (Vec2 p : path) {
            px0 = std::min(px0, p.x);
            px1 = std::max(px1, p.x);
            py0 = std::min(py0, p.y);
            py1 = std::max(py1, p.y);
        }
        // Bounds of the probe's shape around its own position.
        const float ex0 = probeShape.x0 - now.x, ex1 = probeShape.x1 - now.x;
        const float ey0 = probeShape.y0 - now.y, ey1 = probeShape.y1 - now.y;

        candidates.clear();
        for (Collider2D* c : all) {
            // A callback for an earlier probe may have removed colliders (holes).
            if (!c || c == probe || c->isProbe || c->node() == probe->node() || !live(c)) continue;
            Candidate cand{c, {}};
            buildShape(*c, cand.shape);
            const WorldShape& s = cand.shape;
            if (!s.valid || s.x0 > px1 + ex1 || s.x1 < px0 + ex0 || s.y0 > py1 + ey1 || s.y1 < py0 + ey0) continue;
            candidates.push_back(std::move(cand));
        }

        // Walk the path leg by leg. Along a straight leg the probe overlaps a convex shape
        // over one stretch at most, so a shape is entered on a leg where that stretch starts
        // after the leg's start, or at its start if the probe was not already on it. Cutting
        // a leg in two at any point therefore changes nothing: the entries depend only on
        // the path, not on how its samples fell between contact steps.
        entries.clear();
        std::vector<Collider2D*> on = std::move(probe->p_overlapping);
        std::vector<Collider2D*> next;
        {
            // Where the path starts (shapes may also have moved under a still probe).
            place(legStart, path.front());
            for (const Candidate& cand : candidates) {
                if (sweep(legStart, {}, cand.shape) != 0) continue;
                if (!contains(on, cand.collider)) entries.push_back({0, -1, cand.collider});
                next.push_back(cand.collider);
            }
            on.swap(next);
        }
        for (size_t leg = 0; leg + 1 < path.size(); ++leg) {
            const Vec2 a = path[leg], b = path[leg + 1], d = b - a;
            const float lx0 = std::min(a.x, b.x) + ex0, lx1 = std::max(a.x, b.x) + ex1;
            const float ly0 = std::min(a.y, b.y) + ey0, ly1 = std::max(a.y, b.y) + ey1;
            next.clear();
            place(legStart, a);
            place(legEnd, b);
            for (const Candidate& cand : candidates) {
                const WorldShape& s = cand.shape;
                if (s.x0 > lx1 || s.x1 < lx0 || s.y0 > ly1 || s.y1 < ly0) continue;
                const float t = sweep(legStart, d, s);
                if (t > 1) continue;
                if (t > 0 || !contains(on, cand.collider)) entries.push_back({leg, t, cand.collider});
                if (sweep(legEnd, {}, s) == 0) next.push_back(cand.collider);
            }
            on.swap(next);
        }
        probe->p_overlapping = on;
        std::stable_sort(entries.begin(), entries.end(), [](const Entry& x, const Entry& y) {
            return x.leg != y.leg ? x.leg < y.leg : x.t < y.t;
        });

        for (const Entry& e : entries) {
            Collider2D* c = e.collider;
            if (probe->destroyed()) break;
            if (c->destroyed()) continue;
            notify(probe->node(), *c);
            if (probe->destroyed() || c->destroyed()) continue;
            notify(c->node(), *probe);
        }
    }
}

// ---- Collider2D -------------------------------------------------------------------------

void Collider2D::awake() {
    PhysicsWorld::add(this);
    // Engine::reset drops the hook, so every new collider puts it back.
    Engine::instance().setContactStep(&Collider2D::Step);
}

void Collider2D::onDestroy() { PhysicsWorld::remove(this); }

// A destroyed collider left the world in onDestroy; only one freed without being
// destroyed (its node deleted outright) still has to be taken out here.
Collider2D::~Collider2D() {
    if (!destroyed()) PhysicsWorld::remove(this);
}

void Collider2D::Step() { PhysicsWorld::step(); }

void Collider2D::recordPathPoint() {
    if (!node()) return;
    // A stalled contact step must not let the path grow without end: past this many points
    // the oldest stretch is straightened out, which only a flood of samples ever meets.
    constexpr size_t kMaxPathPoints = 4096;
    if (p_path.size() >= kMaxPathPoints) p_path.erase(p_path.begin() + 1, p_path.begin() + kMaxPathPoints / 2);
    p_path.push_back(node()->position().xy());
}

const std::vector<Collider2D*>& Collider2D::all() { return PhysicsWorld::registered(); }

bool Collider2D::OverlapPoint(Vec2 world) const {
    WorldShape s;
    buildShape(*this, s);
    if (!s.valid) return false;
    if (s.circle) return dot(world - s.center, world - s.center) <= s.radius * s.radius;
    return insideConvex(world, s.points);
}

std::vector<Collider2D*> Collider2D::OverlapPointAll(Vec2 world) {
    std::vector<Collider2D*> out;
    for (Collider2D* c : PhysicsWorld::registered())
        if (!c->isProbe && live(c) && c->OverlapPoint(world)) out.push_back(c);
    return out;
}

std::vector<Vec2> Collider2D::worldPolygon() const {
    if (shape != Shape::Polygon) return {};
    WorldShape s;
    buildShape(*this, s);
    return s.points;
}

Vec2 Collider2D::worldCenter() const {
    if (!node()) return offset;
    if (shape == Shape::Circle || points.empty()) return node()->transformPoint(offset);
    std::vector<Vec2> pts = worldPolygon();
    Vec2 sum;
    for (Vec2 p : pts) sum = sum + p;
    return sum * (1.0f / float(pts.size()));
}

float Collider2D::worldRadius() const {
    if (!node()) return std::fabs(radius);
    Affine m = node()->worldMatrix();
    float sx = std::sqrt(m.a * m.a + m.b * m.b), sy = std::sqrt(m.c * m.c + m.d * m.d);
    return std::fabs(radius) * std::max(sx, sy);
}

} // namespace platform
