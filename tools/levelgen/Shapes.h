#pragma once
// Vector shapes that levels are drawn with: filled polygons, discs, ellipses and thick
// strokes, added or cut out in order. A cell is coloured when the shape covers enough of
// its tile, so one drawing works for squares, triangles and hexagons alike.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/levelgen/LevelGeometry.h"

namespace levelgen {

// Deterministic generator (splitmix64): the same seed gives the same levels everywhere.
class Rng {
public:
    explicit Rng(uint64_t seed) : p_state(seed) {}
    uint64_t Next() {
        uint64_t z = (p_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
    int Int(int lo, int hiInclusive) { return lo + static_cast<int>(Next() % static_cast<uint64_t>(hiInclusive - lo + 1)); }
    bool Chance(double p) { return Uniform() < p; }
    template <class T>
    const T& Pick(const std::vector<T>& v) { return v[Next() % v.size()]; }

private:
    uint64_t p_state;
};

struct Prim {
    enum Kind { Poly, Disc, Ellipse, Capsule } kind = Poly;
    bool cut = false;
    std::vector<Vec> points; // Poly: any simple polygon (even-odd rule)
    Vec a, b;                // Disc/Ellipse centre a; Capsule from a to b
    double r = 0, rx = 0, ry = 0;

    bool Contains(Vec p) const {
        switch (kind) {
        case Disc: return Length(p - a) <= r;
        case Ellipse: {
            double dx = (p.x - a.x) / rx, dy = (p.y - a.y) / ry;
            return dx * dx + dy * dy <= 1;
        }
        case Capsule: return SegmentDistance(p, a, b) <= r;
        case Poly: {
            bool in = false;
            for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                const Vec& pi = points[i];
                const Vec& pj = points[j];
                if ((pi.y > p.y) != (pj.y > p.y) && p.x < (pj.x - pi.x) * (p.y - pi.y) / (pj.y - pi.y) + pi.x)
                    in = !in;
            }
            return in;
        }
        }
        return false;
    }
};

struct Shape {
    std::vector<Prim> prims;
    Vec offset; // moves the whole drawing (used to slide it against the mirror)
    bool Contains(Vec p) const {
        p = p - offset;
        bool in = false;
        for (const Prim& q : prims)
            if (q.cut ? in : !in)
                if (q.Contains(p)) in = !q.cut;
        return in;
    }
};

// A drawing surface: local coordinates (u, v) in board units mapped rigidly onto the
// field's design frame (X right, Y down, in board units).
struct Canvas {
    double lu = 1, lv = 1;       // extent of the local coordinates
    Vec origin, du{1, 0}, dv{0, 1}; // X,Y = origin + u*du + v*dv
    Shape* shape = nullptr;
    bool cutting = false;
    // Corners and centres of the field's tiles: outlines snap to tile corners and stroke
    // ends to tile centres, so edges run along the tiles instead of nicking them.
    const std::vector<Vec>* corners = nullptr;
    const std::vector<Vec>* centres = nullptr;
    bool snap = true;

    Vec Map(double u, double v) const { return origin + du * u + dv * v; }
    Vec Map(Vec p) const { return Map(p.x, p.y); }
    // Canvas direction of a design-frame direction.
    Vec Local(Vec d) const { return {Dot(d, du), Dot(d, dv)}; }

    static Vec Nearest(const std::vector<Vec>* set, Vec p, double within) {
        if (!set) return p;
        Vec best = p;
        double bd = within * within;
        for (Vec q : *set) {
            double d = Dot(q - p, q - p);
            if (d < bd) {
                bd = d;
                best = q;
            }
        }
        return best;
    }
    Vec SnapCorner(Vec p) const { return snap ? Nearest(corners, p, 0.7) : p; }
    Vec SnapCentre(Vec p) const { return snap ? Nearest(centres, p, 0.7) : p; }

    void Push(Prim p) {
        p.cut = cutting;
        shape->prims.push_back(std::move(p));
    }
    void Rect(double u0, double v0, double u1, double v1) {
        Poly({{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}});
    }
    void Poly(const std::vector<Vec>& pts) {
        std::vector<Vec> d;
        for (Vec q : pts) d.push_back(Map(q));
        DesignPoly(d);
    }
    // A polygon given in the design frame itself (shapes that must sit square to the tiles).
    void DesignPoly(const std::vector<Vec>& pts) {
        Prim p;
        p.kind = Prim::Poly;
        for (Vec q : pts) p.points.push_back(SnapCorner(q));
        Push(std::move(p));
    }
    void Disc(double u, double v, double r) {
        Prim p;
        p.kind = Prim::Disc;
        p.a = SnapCentre(Map(u, v));
        p.r = r;
        Push(std::move(p));
    }
    void Ellipse(double u, double v, double ru, double rv) {
        // Canvases only rotate by quarter turns, so the axes stay aligned.
        Prim p;
        p.kind = Prim::Ellipse;
        p.a = SnapCentre(Map(u, v));
        bool swap = std::abs(du.x) < 0.5;
        p.rx = swap ? rv : ru;
        p.ry = swap ? ru : rv;
        Push(std::move(p));
    }
    void Line(double u0, double v0, double u1, double v1, double halfWidth) {
        Prim p;
        p.kind = Prim::Capsule;
        p.a = SnapCentre(Map(u0, v0));
        p.b = SnapCentre(Map(u1, v1));
        p.r = halfWidth;
        Push(std::move(p));
    }
    void Path(const std::vector<Vec>& pts, double halfWidth) {
        for (size_t i = 0; i + 1 < pts.size(); ++i) Line(pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y, halfWidth);
    }
    void Ring(double u, double v, double r0, double r1) {
        bool was = cutting;
        Disc(u, v, r1);
        cutting = !was;
        Disc(u, v, r0);
        cutting = was;
    }
    // A small bitmap ('#' = filled) stretched over a rectangle, rows from the top.
    void Bitmap(const std::vector<std::string>& rows, double u0, double v0, double cellU, double cellV) {
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < rows[r].size(); ++c)
                if (rows[r][c] == '#')
                    Rect(u0 + c * cellU, v0 + r * cellV, u0 + (c + 1) * cellU, v0 + (r + 1) * cellV);
    }
    Canvas Sub(double u0, double v0, double u1, double v1) const {
        Canvas c = *this;
        c.origin = Map(u0, v0);
        c.lu = u1 - u0;
        c.lv = v1 - v0;
        return c;
    }
};

} // namespace levelgen
