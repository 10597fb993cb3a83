/*
 * Draws the figures that levels are designed from, by putting strokes, polygons, ellipses and
 * bitmaps on a Canvas laid over a Shape. Motifs() hands out one table, built on first use, whose
 * entries pair a weight for a field with a draw function; DrawTrack is a second entry point that
 * draws a track or a long figure and returns its family name. The draw functions pick from static
 * tables of pictures, letters, pixel art and corner figures, and use Kit to keep lines on the
 * directions of the tile lattice. Random numbers are taken in code order, so adding, dropping or
 * moving a draw changes what the same seed produces.
 */
#include "tools/levelgen/Motifs.h"

#include "tools/levelgen/Glyphs.h"

#include <cmath>

namespace levelgen {
namespace {

constexpr double PI = 3.14159265358979323846;

// ------------------------------------------------------------------ pictures
// A picture is drawn in its own frame: q runs along its axis of symmetry from its top
// (0) to its bottom (1), p across it from -1 to 1. Placed with the axis on the mirror,
// the field shows one half and the mirror shows the other.
struct Pic {
    // Borrowed, not owned: a Pic lives within one draw call and the canvas must outlast it.
    // Changes made through it, such as Cut, are seen by whoever shares the canvas.
    Canvas* c;
    double u0, len, half; // axis along canvas u from u0, length len; half width along v
    double vc = 0;        // axis position along v (0 = on the mirror)
    // Turns picture coordinates into canvas ones. With u0 = 2, len = 6, half = 3 and vc = 0, the
    // point q = 0.5, p = -1 becomes u = 5, v = -3, which lies behind the mirror.
    Vec M(double q, double p) const { return {u0 + q * len, vc + p * half}; }
    // Taken by value so the points can be mapped in place; before mapping, x holds q and y holds
    // p.
    void Poly(std::vector<Vec> qp) const {
        for (Vec& x : qp) x = M(x.x, x.y);
        c->Poly(qp);
    }
    void Rect(double q0, double p0, double q1, double p1) const { Poly({{q0, p0}, {q1, p0}, {q1, p1}, {q0, p1}}); }
    // The two radii scale separately, rq with the length and rp with the half width. The heart's
    // lobes (0.3 by 0.5) at aspect 0.9 and half 3 have len 5.4, so they come out 1.62 by 1.5,
    // nearly round.
    void Ell(double q, double p, double rq, double rp) const { c->Ellipse(u0 + q * len, vc + p * half, rq * len, rp * half); }
    // Unlike the end points, hw is not scaled: it is a half width in canvas units, whatever the
    // size of the picture.
    void Line(double q0, double p0, double q1, double p1, double hw) const {
        Vec a = M(q0, p0), b = M(q1, p1);
        c->Line(a.x, a.y, b.x, b.y, hw);
    }
    // The flag stays on the canvas until it is switched back, so a picture that cuts must end with
    // Cut(false), or the next picture would erase instead of paint.
    void Cut(bool on) const { c->cutting = on; }
};

using PicFn = std::function<void(const Pic&, Rng&)>;
// One drawing with the facts needed to place it. The aspect becomes a length as half * 2 * aspect:
// half 3 with aspect 1.2 gives a picture 7.2 long.
struct Picture {
    std::string name;
    double aspect; // length along the axis / full width
    bool sideways; // still reads well lying on its side (beside a horizontal mirror)
    // Receives the random source for optional details; only the house's door and the diamond's
    // hole use it.
    PicFn draw;
};

// Builds a star outline of 2 * points corners that alternate between the full radius and the inner
// share of it. The minus before the cosine puts the first tip at the top when turn is 0: with q0 =
// 0.55 and rq = 0.55 it lands on q = 0, and the two lowest tips of a five-pointed star land near q
// = 0.995.
std::vector<Vec> StarPoints(int points, double inner, double q0, double p0, double rq, double rp, double turn) {
    std::vector<Vec> v;
    for (int i = 0; i < points * 2; ++i) {
        double a = turn + PI * i / points;
        double r = i % 2 == 0 ? 1.0 : inner;
        v.push_back({q0 - std::cos(a) * r * rq, p0 + std::sin(a) * r * rp});
    }
    return v;
}

// Solid parts come before the parts cut out of them, since a cut removes only what is already
// drawn. The table is never changed after it is built, so the pointers that PicturesFor returns
// into it stay valid.
const std::vector<Picture>& Pictures() {
    static const std::vector<Picture> list = {
        {"heart", 0.9, true, [](const Pic& P, Rng&) {
             P.Ell(0.3, -0.5, 0.3, 0.5);
             P.Ell(0.3, 0.5, 0.3, 0.5);
             P.Poly({{0.3, -0.99}, {0.3, 0.99}, {1.0, 0}});
             // The lobes only meet at a single point on the axis, at q = 0.3, so this bar closes
             // the thin wedge between them and ends the cleft at q = 0.2.
             P.Rect(0.2, -0.5, 0.4, 0.5);
         }},
        {"tree", 1.2, false, [](const Pic& P, Rng&) {
             // Each tier starts above the base of the one before (0.18 against 0.35, 0.38 against
             // 0.6), and the trunk starts inside the last tier, so the pieces join into one
             // figure.
             P.Poly({{0, 0}, {0.35, 0.6}, {0.35, -0.6}});
             P.Poly({{0.18, 0}, {0.6, 0.82}, {0.6, -0.82}});
             P.Poly({{0.38, 0}, {0.83, 1}, {0.83, -1}});
             P.Rect(0.8, -0.25, 1.0, 0.25);
         }},
        {"house", 1.0, false, [](const Pic& P, Rng& r) {
             P.Poly({{0, 0}, {0.45, 1}, {0.45, -1}});
             P.Rect(0.44, -0.78, 1.0, 0.78);
             if (r.Chance(0.5)) {
                 P.Cut(true);
                 // The door is cut slightly past the bottom edge, to 1.01, so that no sliver of
                 // wall is left under it.
                 P.Rect(0.66, -0.24, 1.01, 0.24);
                 P.Cut(false);
             }
         }},
        {"rocket", 1.5, true, [](const Pic& P, Rng&) {
             P.Poly({{0, 0}, {0.3, 0.45}, {0.3, -0.45}});
             P.Rect(0.29, -0.45, 0.82, 0.45);
             // The fins start at p = 0.4, inside the body that reaches 0.45, which keeps them
             // attached.
             P.Poly({{0.5, 0.4}, {0.95, 1}, {0.95, 0.4}});
             P.Poly({{0.5, -0.4}, {0.95, -1}, {0.95, -0.4}});
             P.Rect(0.8, -0.22, 1.0, 0.22);
         }},
        {"bell", 1.0, false, [](const Pic& P, Rng&) {
             P.Ell(0.3, 0, 0.3, 0.6);
             P.Poly({{0.3, -0.6}, {0.3, 0.6}, {0.82, 1}, {0.82, -1}});
             P.Ell(0.9, 0, 0.1, 0.3);
         }},
        {"trophy", 1.1, false, [](const Pic& P, Rng&) {
             P.Poly({{0, -1}, {0, 1}, {0.25, 0.95}, {0.5, 0.45}, {0.5, -0.45}, {0.25, -0.95}});
             P.Rect(0.45, -0.2, 0.82, 0.2);
             P.Rect(0.8, -0.7, 1.0, 0.7);
         }},
        {"crown", 0.7, false, [](const Pic& P, Rng&) {
             // One concave outline: three tips at q = 0, for p of -1, 0 and 1, with valleys at
             // 0.45 between them and a flat base at q = 1.
             P.Poly({{1, -1}, {0, -1}, {0.45, -0.5}, {0, 0}, {0.45, 0.5}, {0, 1}, {1, 1}});
         }},
        {"diamond", 1.2, true, [](const Pic& P, Rng& r) {
             P.Poly({{0, 0}, {0.5, 1}, {1, 0}, {0.5, -1}});
             if (r.Chance(0.4)) {
                 P.Cut(true);
                 // The hole is the outer outline shrunk to 0.4 about its centre at q = 0.5, so the
                 // rim is even on all four sides.
                 P.Poly({{0.3, 0}, {0.5, 0.4}, {0.7, 0}, {0.5, -0.4}});
                 P.Cut(false);
             }
         }},
        {"star", 1.0, true, [](const Pic& P, Rng&) {
             P.Poly(StarPoints(5, 0.48, 0.55, 0, 0.55, 1.05, 0));
         }},
        {"arrow", 1.1, true, [](const Pic& P, Rng&) {
             P.Poly({{0, 0}, {0.5, 1}, {0.5, -1}});
             P.Rect(0.45, -0.42, 1.0, 0.42);
         }},
        {"mushroom", 0.9, false, [](const Pic& P, Rng&) {
             std::vector<Vec> cap;
             // Samples half an ellipse from (0.55, -1) over the top at (0, 0) to (0.55, 1);
             // closing the polygon gives the flat underside of the cap.
             for (int i = 0; i <= 12; ++i) {
                 double a = PI * i / 12;
                 cap.push_back({0.55 - std::sin(a) * 0.55, -std::cos(a)});
             }
             P.Poly(cap);
             P.Rect(0.5, -0.35, 1.0, 0.35);
         }},
        {"fish", 1.4, true, [](const Pic& P, Rng&) {
             P.Ell(0.38, 0, 0.38, 0.72);
             P.Poly({{0.62, 0}, {1, 0.8}, {1, -0.8}});
         }},
        {"butterfly", 0.9, false, [](const Pic& P, Rng&) {
             P.Ell(0.3, 0.52, 0.28, 0.48);
             P.Ell(0.3, -0.52, 0.28, 0.48);
             P.Ell(0.72, 0.42, 0.22, 0.38);
             P.Ell(0.72, -0.42, 0.22, 0.38);
             // The wings stop at 0.04 from the axis on either side, so the body, 0.12 to each
             // side, is what holds the two halves together.
             P.Rect(0.1, -0.12, 0.95, 0.12);
         }},
        {"hourglass", 1.1, true, [](const Pic& P, Rng&) {
             P.Poly({{0, -1}, {0, 1}, {0.5, 0.18}, {1, 1}, {1, -1}, {0.5, -0.18}});
         }},
        {"leaf", 1.5, true, [](const Pic& P, Rng&) {
             std::vector<Vec> v;
             // Goes down one side with 11 points and back up the other with 9, leaving out both
             // ends on the way back so that the tips are not doubled.
             for (int i = 0; i <= 10; ++i) v.push_back({0.85 * i / 10.0, std::sin(PI * i / 10.0)});
             for (int i = 9; i >= 1; --i) v.push_back({0.85 * i / 10.0, -std::sin(PI * i / 10.0)});
             P.Poly(v);
             P.Rect(0.8, -0.15, 1.0, 0.15);
         }},
        {"spade", 1.0, false, [](const Pic& P, Rng&) {
             P.Ell(0.6, -0.5, 0.25, 0.5);
             P.Ell(0.6, 0.5, 0.25, 0.5);
             P.Poly({{0.65, -0.99}, {0.65, 0.99}, {0, 0}});
             P.Poly({{0.7, 0}, {1, 0.45}, {1, -0.45}});
         }},
        {"vase", 1.2, false, [](const Pic& P, Rng&) {
             P.Ell(0.62, 0, 0.38, 1);
             P.Rect(0.08, -0.35, 0.4, 0.35);
             P.Rect(0, -0.6, 0.12, 0.6);
         }},
        {"ghost", 1.1, false, [](const Pic& P, Rng&) {
             P.Ell(0.4, 0, 0.4, 1);
             P.Rect(0.4, -1, 1, 1);
             P.Cut(true);
             // Two notches in the hem, begun just past the lower edge at 1.01 so the cuts open
             // fully, then the eyes.
             P.Poly({{1.01, -0.5}, {0.82, -0.25}, {1.01, 0}});
             P.Poly({{1.01, 0.5}, {0.82, 0.25}, {1.01, 0}});
             P.Ell(0.38, 0.45, 0.1, 0.2);
             P.Ell(0.38, -0.45, 0.1, 0.2);
             P.Cut(false);
         }},
        {"cat", 0.9, false, [](const Pic& P, Rng&) {
             P.Ell(0.6, 0, 0.4, 0.92);
             P.Poly({{0.0, 0.95}, {0.45, 0.95}, {0.35, 0.25}});
             P.Poly({{0.0, -0.95}, {0.45, -0.95}, {0.35, -0.25}});
         }},
        {"apple", 1.0, false, [](const Pic& P, Rng&) {
             P.Ell(0.6, 0, 0.4, 0.95);
             P.Rect(0.0, -0.12, 0.3, 0.12);
         }},
        {"umbrella", 1.0, false, [](const Pic& P, Rng&) {
             std::vector<Vec> cap;
             for (int i = 0; i <= 12; ++i) {
                 double a = PI * i / 12;
                 cap.push_back({0.5 - std::sin(a) * 0.5, -std::cos(a)});
             }
             P.Poly(cap);
             P.Rect(0.45, -0.13, 1.0, 0.13);
         }},
        {"plane", 1.3, true, [](const Pic& P, Rng&) {
             P.Rect(0, -0.16, 1, 0.16);
             P.Poly({{0.25, 0}, {0.55, 1}, {0.68, 1}, {0.6, 0}});
             P.Poly({{0.25, 0}, {0.55, -1}, {0.68, -1}, {0.6, 0}});
             P.Poly({{0.82, 0}, {1, 0.45}, {1, -0.45}});
         }},
        {"flame", 1.4, false, [](const Pic& P, Rng&) {
             P.Ell(0.66, 0, 0.34, 0.85);
             P.Poly({{0, 0}, {0.62, 0.84}, {0.62, -0.84}});
         }},
        {"snowman", 1.6, false, [](const Pic& P, Rng&) {
             P.Ell(0.22, 0, 0.22, 0.58);
             P.Ell(0.67, 0, 0.33, 0.95);
         }},
        {"gem", 0.9, true, [](const Pic& P, Rng&) {
             P.Poly({{0, -0.6}, {0, 0.6}, {0.3, 1}, {1, 0}, {0.3, -1}});
         }},
        {"moon", 1.0, true, [](const Pic& P, Rng&) {
             P.Ell(0.5, 0, 0.5, 1);
             P.Cut(true);
             // The cutting ellipse spans q from 0.24 to 1.2 and leaves a crescent that is 0.24 of
             // the length thick on the axis and thins out towards its horns.
             P.Ell(0.72, 0, 0.48, 0.92);
             P.Cut(false);
         }},
        {"castle", 1.0, false, [](const Pic& P, Rng&) {
             P.Rect(0.25, -0.75, 1, 0.75);
             P.Rect(0, -0.75, 0.26, -0.4);
             P.Rect(0, -0.17, 0.26, 0.17);
             P.Rect(0, 0.4, 0.26, 0.75);
             P.Cut(true);
             // Centred on the bottom edge, so only its upper half bites into the wall: a gate 0.3
             // high that spans p from -0.3 to 0.3.
             P.Ell(1.0, 0, 0.3, 0.3);
             P.Cut(false);
         }},
        {"cactus", 1.3, false, [](const Pic& P, Rng&) {
             P.Rect(0, -0.26, 1, 0.26);
             P.Line(0.6, 0.2, 0.6, 0.8, 0.0001);
             // The two arms sit at different heights, so the halves of this picture differ. With
             // the axis on the mirror, the field holds the half with positive p, and the mirror
             // repeats that one.
             P.Rect(0.48, 0.2, 0.66, 0.8);
             P.Rect(0.2, 0.64, 0.66, 0.9);
             P.Rect(0.62, -0.8, 0.8, -0.2);
             P.Rect(0.35, -0.9, 0.8, -0.64);
         }},
        {"cross", 1.2, false, [](const Pic& P, Rng&) {
             P.Rect(0, -0.3, 1, 0.3);
             P.Rect(0.18, -1, 0.45, 1);
         }},
        {"bowtie", 0.8, true, [](const Pic& P, Rng&) {
             P.Poly({{0, 1}, {1, 1}, {0.5, 0.12}});
             P.Poly({{0, -1}, {1, -1}, {0.5, -0.12}});
             P.Rect(0.35, -0.3, 0.65, 0.3);
         }},
        {"key", 1.6, true, [](const Pic& P, Rng&) {
             P.Ell(0.2, 0, 0.2, 0.9);
             P.Cut(true);
             P.Ell(0.2, 0, 0.08, 0.36);
             P.Cut(false);
             P.Rect(0.35, -0.22, 1, 0.22);
             // The teeth are on the positive p side, the side that falls in the field when the
             // axis lies on the mirror, so they still show there.
             P.Rect(0.72, -0.22, 0.8, 0.7);
             P.Rect(0.88, -0.22, 0.97, 0.7);
         }},
        {"drop", 1.2, true, [](const Pic& P, Rng&) {
             P.Ell(0.64, 0, 0.36, 0.9);
             P.Poly({{0, 0}, {0.6, 0.9}, {0.6, -0.9}});
         }},
    };
    return list;
}

// ------------------------------------------------------------------ letters
// Strokes in a unit box, x right and y down, as shown on screen.
const std::vector<std::pair<char, std::vector<std::vector<Vec>>>>& Letters() {
    // Samples an elliptic arc as n + 1 points, with angles in degrees. As y points down, growing
    // angles turn clockwise on screen, and a0 above a1 runs the other way: the bowl of the U goes
    // from 180 to 0, through (0, 0.6), (0.5, 1) and (1, 0.6).
    auto arc = [](double cx, double cy, double rx, double ry, double a0, double a1, int n) {
        std::vector<Vec> v;
        for (int i = 0; i <= n; ++i) {
            double a = (a0 + (a1 - a0) * i / n) * PI / 180;
            v.push_back({cx + std::cos(a) * rx, cy + std::sin(a) * ry});
        }
        return v;
    };
    // Each entry is a character and its strokes, every stroke being one unbroken polyline. Arcs
    // leave out the angles where the letter is open: the C runs from 50 to 310 degrees, so its gap
    // faces right.
    static const std::vector<std::pair<char, std::vector<std::vector<Vec>>>> list = {
        {'A', {{{0, 1}, {0.5, 0}, {1, 1}}, {{0.25, 0.6}, {0.75, 0.6}}}},
        {'C', {arc(0.55, 0.5, 0.5, 0.5, 50, 310, 10)}},
        {'E', {{{1, 0}, {0, 0}, {0, 1}, {1, 1}}, {{0, 0.5}, {0.8, 0.5}}}},
        {'F', {{{1, 0}, {0, 0}, {0, 1}}, {{0, 0.5}, {0.8, 0.5}}}},
        {'G', {arc(0.55, 0.5, 0.5, 0.5, 40, 320, 10), {{1, 0.55}, {1, 1}}, {{0.6, 0.58}, {1, 0.58}}}},
        {'H', {{{0, 0}, {0, 1}}, {{1, 0}, {1, 1}}, {{0, 0.5}, {1, 0.5}}}},
        {'J', {{{1, 0}, {1, 0.7}}, arc(0.55, 0.68, 0.45, 0.32, 0, 180, 8)}},
        {'K', {{{0, 0}, {0, 1}}, {{1, 0}, {0.05, 0.6}}, {{0.35, 0.42}, {1, 1}}}},
        {'L', {{{0, 0}, {0, 1}, {1, 1}}}},
        {'M', {{{0, 1}, {0, 0}, {0.5, 0.6}, {1, 0}, {1, 1}}}},
        {'N', {{{0, 1}, {0, 0}, {1, 1}, {1, 0}}}},
        {'O', {arc(0.5, 0.5, 0.5, 0.5, 0, 360, 16)}},
        {'P', {{{0, 1}, {0, 0}, {0.6, 0}}, arc(0.55, 0.27, 0.45, 0.27, -90, 90, 8), {{0.6, 0.54}, {0, 0.54}}}},
        {'S', {{{1, 0.05}, {0.2, 0.0}, {0, 0.25}, {0.2, 0.48}, {0.8, 0.52}, {1, 0.75}, {0.8, 1}, {0, 0.95}}}},
        {'T', {{{0, 0}, {1, 0}}, {{0.5, 0}, {0.5, 1}}}},
        {'U', {{{0, 0}, {0, 0.6}}, arc(0.5, 0.6, 0.5, 0.4, 180, 0, 10), {{1, 0.6}, {1, 0}}}},
        {'V', {{{0, 0}, {0.5, 1}, {1, 0}}}},
        {'W', {{{0, 0}, {0.25, 1}, {0.5, 0.35}, {0.75, 1}, {1, 0}}}},
        {'X', {{{0, 0}, {1, 1}}, {{1, 0}, {0, 1}}}},
        {'Y', {{{0, 0}, {0.5, 0.5}, {1, 0}}, {{0.5, 0.5}, {0.5, 1}}}},
        {'Z', {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}}},
        {'2', {arc(0.5, 0.3, 0.5, 0.3, 180, 360, 8), {{1, 0.3}, {0, 1}, {1, 1}}}},
        {'3', {arc(0.45, 0.27, 0.5, 0.27, 200, 450, 8), arc(0.45, 0.73, 0.55, 0.27, 270, 520, 8)}},
        {'4', {{{0.8, 1}, {0.8, 0}, {0, 0.7}, {1, 0.7}}}},
        {'5', {{{1, 0}, {0.05, 0}, {0, 0.45}, {0.6, 0.42}}, arc(0.5, 0.7, 0.5, 0.3, -80, 160, 8)}},
        {'7', {{{0, 0}, {1, 0}, {0.35, 1}}}},
    };
    return list;
}

void DrawLetter(Canvas& c, const std::vector<std::vector<Vec>>& strokes, double x0, double y0, double bw, double bh,
                double hw) {
    // Scales the unit box to bw by bh, but hw stays in canvas units and thickens the strokes
    // outside that box. That is why the letters motif takes 2 * hw off the height before it calls
    // this.
    for (const auto& s : strokes) {
        std::vector<Vec> pts;
        for (Vec p : s) pts.push_back({x0 + p.x * bw, y0 + p.y * bh});
        c.Path(pts, hw);
    }
}

// Cell-exact pictures for square tiles: drawn one cell per pixel.
const std::vector<std::vector<std::string>>& PixelArt() {
    // Each string is one row, and the rows of a picture must be equally long, because the pixelArt
    // motif measures the width on the first row alone.
    static const std::vector<std::vector<std::string>> list = {
        {".##.##.", "#######", "#######", ".#####.", "..###..", "...#..."},
        {"..#..", ".###.", "#####", "##.##", "##.##"},
        {"..#..", ".###.", "#####", ".###.", "#####", "..#.."},
        {"..#..", ".###.", "#####", "..#..", "..#.."},
        {"######", "######", ".####.", "..##..", ".####."},
        {"..####..", ".######.", "##.##.##", "########", ".#.##.#.", "#......#"},
        {".####.", "######", "##..##", "##..##", "######", ".####."},
        {"...##", "...##", "...#.", "####.", "###.."},
        {"#...#", "##.##", "#####", "#.#.#", "#...#"},
        {".###.", "#####", "#####", "..#..", ".###."},
        {"##..##", "######", ".####.", ".####.", "######", "##..##"},
        {"..##..", ".####.", "######", "..##..", "..##..", "..##.."},
        {"#....#", "##..##", "######", "######", "##..##", "#....#"},
        {"###...", "####..", "#####.", "######", "..####", "...###"},
        {".#####.", "##...##", "##...##", ".#####.", "...#...", ".#####."},
        {"#######", ".#####.", "..###..", "..###..", ".#####.", "#######"},
    };
    return list;
}


// ------------------------------------------------------------------ lattice kit
// Shapes that sit square to the tiles: for squares the straight directions are 0, 45 and
// 90 degrees and round things are discs and diamonds; triangles and hexagons line up at
// 0, 60 and 120 degrees, and their round things are flat-topped hexagons.

double Small(const FieldCtx& f) { return std::min(f.w, f.h); }
// Extent of the field measured along the mirror: its width when the mirror lies along the top,
// otherwise its height. AwayLen is the other extent.
double AlongLen(const FieldCtx& f) { return f.mirrorTop ? f.w : f.h; }
double AwayLen(const FieldCtx& f) { return f.mirrorTop ? f.h : f.w; }
// Long and narrow beside a single mirror: 12 along by 5 away counts (2.4 times), 10 by 5 does not.
// A field with two mirrors never counts.
bool Tall(const FieldCtx& f) { return !f.Plus() && AlongLen(f) > 2.2 * AwayLen(f); }

// Stroke half width: about one tile wide.
double Stroke(Rng& r, const FieldCtx& f) {
    // On squares and hexagons this gives a full width of 1.0 to 1.3, and up to about 1.5 on fields
    // whose shorter side is over 7; triangles get a tenth less.
    double base = f.tileType == "triangle" ? 0.45 : 0.5;
    return base * r.Range(1.0, 1.3) * (Small(f) > 7 ? 1.15 : 1.0);
}

// Drawing helpers that know the tile lattice of the field. The canvas is held by reference, so a
// motif may switch cutting or snap on its own canvas between calls and the helpers follow; both
// the canvas and the field context must outlive the Kit.
struct Kit {
    Canvas& c;
    const FieldCtx& f;

    bool Sq() const { return f.Square(); }
    // Straight directions of the lattice in canvas coordinates (one of each pair).
    std::vector<Vec> Dirs() const {
        // One direction for each line of the lattice, not its opposite as well. They are fixed in
        // design coordinates and then turned into the canvas frame, so on a canvas that runs along
        // a vertical mirror the same list holds differently oriented vectors.
        std::vector<double> deg = Sq() ? std::vector<double>{0, 45, 90, 135} : std::vector<double>{0, 60, 120};
        std::vector<Vec> v;
        for (double d : deg) v.push_back(c.Local({std::cos(d * PI / 180), std::sin(d * PI / 180)}));
        return v;
    }
    // Slanted directions leaving the mirror (v > 0), in mirror-image pairs.
    std::vector<Vec> Arms() const {
        std::vector<Vec> v;
        for (Vec d : Dirs()) {
            // Drops directions parallel or square to the mirror, which leaves 45 and 135 degrees
            // on squares and 60 and 120 on the other lattices. Callers rely on this: they read
            // arms[0] and arms[1] without checking the size and divide by the y of an arm.
            if (std::abs(d.x) < 1e-6 || std::abs(d.y) < 1e-6) continue;
            if (d.y < 0) d = d * -1;
            v.push_back(d);
        }
        return v; // two directions, each the other's mirror image
    }
    // Returns the lattice lines that run parallel to the mirror, or straight away from it. Squares
    // have one of each. The other lattices have just the 0 degree line, so one of the two requests
    // comes back empty, and callers must check before they take the first entry.
    std::vector<Vec> StraightDirs(bool wantAlong) const {
        std::vector<Vec> v;
        for (Vec d : Dirs()) {
            bool along = std::abs(d.y) < 1e-6, away = std::abs(d.x) < 1e-6;
            if (wantAlong ? along : away) v.push_back(d);
        }
        return v;
    }
    Vec Design(double u, double v) const { return c.Map(u, v); }
    void Hexagon(double u, double v, double R) const {
        // The corners are set in design coordinates, at multiples of 60 degrees, so the sides
        // follow the lattice lines however the canvas is turned.
        Vec o = Design(u, v);
        std::vector<Vec> p;
        for (int k = 0; k < 6; ++k) p.push_back({o.x + R * std::cos(k * PI / 3), o.y + R * std::sin(k * PI / 3)});
        c.DesignPoly(p);
    }
    void Diamond(double u, double v, double R) const {
        Vec o = Design(u, v);
        c.DesignPoly({{o.x + R, o.y}, {o.x, o.y + R}, {o.x - R, o.y}, {o.x, o.y - R}});
    }
    void Triangle(double u, double v, double R, bool up) const {
        Vec o = Design(u, v);
        // Equilateral about its centre: the apex is R away and the opposite side R / 2, with 0.866
        // standing for the sine of 60 degrees. The y axis points down, so with up set the apex has
        // the smaller y.
        double s = up ? 1 : -1;
        c.DesignPoly({{o.x, o.y - s * R}, {o.x + R * 0.866, o.y + s * R * 0.5}, {o.x - R * 0.866, o.y + s * R * 0.5}});
    }
    // A solid round figure.
    void Blob(double u, double v, double R, Rng& r) const {
        if (Sq()) {
            // The diamond is widened by 1.2 to fill about as much as the disc: 2.88 R squared
            // against 3.14, where an equal R would give only 2. This choice uses up a random
            // number on squares but none on other tiles.
            if (r.Chance(0.5)) c.Disc(u, v, R);
            else Diamond(u, v, R * 1.2);
        } else {
            Hexagon(u, v, R);
        }
    }
    void RingShape(double u, double v, double R, double t, Rng& r) const {
        // Remembers the cutting state and inverts it for the inside, so the ring also works while
        // the canvas is cutting, and the state is put back at the end. On squares the two Blob
        // calls choose separately, so a disc may get a diamond-shaped hole.
        bool was = c.cutting;
        Blob(u, v, R, r);
        c.cutting = !was;
        Blob(u, v, R - t, r);
        c.cutting = was;
    }
    // A band through (u, v) along d reaching the field's edges.
    void Band(double u, double v, Vec d, double hw) const {
        // Longer than the diagonal of the canvas, so from a point inside the field both ends lie
        // beyond the edges. This counts on d having length 1.
        double L = c.lu + c.lv + 4;
        c.Line(u - d.x * L, v - d.y * L, u + d.x * L, v + d.y * L, hw);
    }
};

// ------------------------------------------------------------------ corner figures

using CornerFn = std::function<void(const Kit&, Rng&, double R)>;
// Figures drawn around (0, 0), which is the crossing of the mirrors on a two-mirror field. The
// emblem motif looks some of them up by name, so renaming or removing one here means changing its
// list too: a name that is not found leaves an empty function, and calling that throws.
const std::vector<std::pair<std::string, CornerFn>>& CornerFigures() {
    static const std::vector<std::pair<std::string, CornerFn>> list = {
        {"blob", [](const Kit& k, Rng& r, double R) {
             k.Blob(0, 0, R, r);
             if (r.Chance(0.6)) {
                 k.c.cutting = true;
                 k.Blob(0, 0, R * r.Range(0.35, 0.55), r);
                 k.c.cutting = false;
             }
         }},
        {"target", [](const Kit& k, Rng& r, double R) {
             // The ring goes first, because its cut would wipe out a centre drawn earlier. With R
             // = 4 the ring is 1.12 thick, its hole has radius 2.88 and the centre 1.28, which
             // leaves a gap of 1.6.
             double t = std::max(1.0, R * 0.28);
             k.RingShape(0, 0, R, t, r);
             k.Blob(0, 0, std::max(0.8, R * 0.32), r);
         }},
        {"rings", [](const Kit& k, Rng& r, double R) {
             double t = std::max(1.0, R * 0.22);
             k.RingShape(0, 0, R, t, r);
             // The second ring fits inside the hole of the first. With R = 5 and t = 1.1 the hole
             // ends at 3.9 and this ring starts at 3.05, leaving 0.85 between them.
             k.RingShape(0, 0, R * 0.5 + t * 0.5, t, r);
         }},
        {"square", [](const Kit& k, Rng& r, double R) {
             // A square frame does not follow the lattice of triangles or hexagons, so those get a
             // solid triangle, pointing either way.
             if (!k.Sq()) {
                 k.Triangle(0, 0, R * 1.3, r.Chance(0.5));
                 return;
             }
             double a = R * r.Range(0.75, 0.95), b = R * r.Range(0.75, 0.95), t = r.Range(1.0, 1.6);
             k.c.Rect(-a, -b, a, b);
             k.c.cutting = true;
             k.c.Rect(-a + t, -b + t, a - t, b - t);
             k.c.cutting = false;
         }},
        {"plus", [](const Kit& k, Rng& r, double R) {
             double t = r.Range(0.7, 1.1);
             // On squares only the two upright lines are used, which gives four arms; elsewhere
             // all three lattice lines are drawn and the figure has six.
             for (Vec d : k.Dirs())
                 if (k.Sq() ? (std::abs(d.x) < 1e-6 || std::abs(d.y) < 1e-6) : true) k.c.Line(-d.x * R, -d.y * R, d.x * R, d.y * R, t);
         }},
        {"x", [](const Kit& k, Rng& r, double R) {
             double t = r.Range(0.55, 0.8);
             // Takes the slanted lines alone, so it stays a four-armed cross on each kind of tile.
             for (Vec d : k.Arms()) k.c.Line(-d.x * R, -d.y * R, d.x * R, d.y * R, t);
         }},
        {"star", [](const Kit& k, Rng& r, double R) {
             if (k.Sq()) {
                 std::vector<Vec> v;
                 double inner = r.Range(0.38, 0.5);
                 for (int i = 0; i < 8; ++i) {
                     // Even corners lie on the axes at 1.15 R and odd ones on the diagonals at the
                     // inner radius, which makes a star with four tips.
                     double a = PI * i / 4, rr = i % 2 == 0 ? R * 1.15 : R * inner;
                     v.push_back({std::cos(a) * rr, std::sin(a) * rr});
                 }
                 k.c.Poly(v);
             } else {
                 // Two opposite triangles over each other form a six-pointed star whose sides run
                 // along the lattice.
                 k.Triangle(0, 0, R * 1.15, true);
                 k.Triangle(0, 0, R * 1.15, false);
             }
         }},
        {"flower", [](const Kit& k, Rng& r, double R) {
             // Petal centres sit at R - pr, so a petal of radius pr ends at R. On their inner side
             // petals reach to 0.4 R or closer, inside the centre blob of 0.45 R, so the flower
             // holds together.
             double pr = R * r.Range(0.3, 0.36);
             k.Blob(0, 0, R * 0.45, r);
             int n = k.Sq() ? 8 : 6;
             for (int i = 0; i < n; ++i) {
                 double a = 2 * PI * i / n;
                 Vec d = k.c.Local({std::cos(a), std::sin(a)});
                 k.Blob(d.x * (R - pr), d.y * (R - pr), pr, r);
             }
         }},
        {"snowflake", [](const Kit& k, Rng& r, double R) {
             double t = r.Range(0.45, 0.6);
             // Uses every lattice line, with a thinner stroke than the plus: eight arms on squares
             // and six on the other tiles.
             for (Vec d : k.Dirs()) k.c.Line(-d.x * R, -d.y * R, d.x * R, d.y * R, t);
         }},
        {"windmill", [](const Kit& k, Rng& r, double R) {
             double t = r.Range(0.9, 1.4);
             // Four slim blades, each the one before turned by 90 degrees. The figure has turning
             // symmetry but is not its own mirror image.
             k.c.Poly({{0, 0}, {R, 0}, {R, t}});
             k.c.Poly({{0, 0}, {0, R}, {-t, R}});
             k.c.Poly({{0, 0}, {-R, 0}, {-R, -t}});
             k.c.Poly({{0, 0}, {0, -R}, {t, -R}});
             k.Blob(0, 0, t * 0.9, r);
         }},
    };
    return list;
}

// ------------------------------------------------------------------ letters on squares

const std::vector<std::string>& Words() {
    // Only two- and three-letter words are listed, so when PixelWord wants a single glyph it falls
    // back to a random letter.
    static const std::vector<std::string> w = {"GO", "UP", "HI", "OK", "ON", "NO", "SO", "TO", "YES", "FUN", "SUN",
                                               "TOP", "JET", "FLY", "SKY", "ZAP", "HEX", "WOW", "JOY", "FIT"};
    return w;
}

// Writes glyphs cell for cell; returns false when nothing fits.
bool PixelWord(Rng& r, const FieldCtx& f, Canvas& c) {
    int W = static_cast<int>(std::lround(f.w)), H = static_cast<int>(std::lround(f.h));
    // The large font is considered only where one 5 by 7 glyph fits, and the small one is still
    // taken in about three cases out of ten.
    bool big = W >= 5 && H >= 7 && r.Chance(0.7);
    const auto& font = big ? Font5x7() : Font3x5();
    int gw = big ? 5 : 3, gh = big ? 7 : 5;
    if (W < gw || H < gh) return false;
    bool stack = H > W;
    // Counts glyphs with one empty cell between them: n glyphs need n * gw + n - 1 cells. A width
    // of 11 with glyphs 3 wide gives 12 / 4 = 3, and three of them take exactly 11.
    int fit = stack ? (H + 1) / (gh + 1) : (W + 1) / (gw + 1);
    if (fit < 1) return false;
    int n = std::min(fit, r.Int(1, 3));
    std::string word;
    std::vector<std::string> cands;
    for (const auto& wd : Words())
        if (static_cast<int>(wd.size()) == n) {
            bool ok = true;
            // A word stays a candidate only if the chosen font has each of its characters, which
            // keeps the font.at call below from throwing.
            for (char ch : wd) ok = ok && font.count(ch);
            if (ok) cands.push_back(wd);
        }
    if (!cands.empty() && r.Chance(0.7)) {
        word = r.Pick(cands);
    } else {
        std::vector<char> letters;
        // Letters are gathered from the font itself, so the fallback cannot ask for a glyph that
        // is not there.
        for (const auto& [ch, g] : font)
            if (ch >= 'A' && ch <= 'Z' && ch != 'I') letters.push_back(ch);
        for (int i = 0; i < n; ++i) word += r.Pick(letters);
    }
    int spanW = stack ? gw : n * gw + (n - 1), spanH = stack ? n * gh + (n - 1) : gh;
    // The count was limited by fit, so neither span exceeds the field and both upper bounds are at
    // least 0.
    int x0 = r.Int(0, W - spanW), y0 = r.Int(0, H - spanH);
    for (int i = 0; i < n; ++i) {
        const Glyph& g = font.at(word[i]);
        int gx = x0 + (stack ? 0 : i * (gw + 1)), gy = y0 + (stack ? i * (gh + 1) : 0);
        c.Bitmap(g, gx, gy, 1, 1);
    }
    return true;
}

// ------------------------------------------------------------------ families

void PlacePictures(Rng& r, Canvas& c, const std::vector<const Picture*>& pics) {
    // Lines up one to three pictures along u with their axes on the mirror. The list must not be
    // empty, as the pick takes a remainder by its size.
    double lu = c.lu, lv = c.lv;
    const Picture* first = pics[r.Next() % pics.size()];
    double half = lv * r.Range(0.62, 0.97);
    // The length follows from the half width and the first picture's aspect, with a little
    // stretch, but never takes more than 96 percent of the mirror's length.
    double len = std::min(lu * 0.96, half * 2 * first->aspect * r.Range(0.85, 1.15));
    // Each picture is reckoned with 12 percent of its length as spacing. With lu = 20 and len =
    // 6.4 that is 20 / 7.17, so two fit; the gap is then 2.4 and they start at 2.4 and 11.2.
    int k = std::min(3, std::max(1, static_cast<int>(lu / (len * 1.12))));
    double gap = (lu - k * len) / (k + 1);
    // A lone picture is not centred: it lands anywhere from 15 to 85 percent of the way through
    // the free space.
    if (k == 1) gap = r.Range(0.15, 0.85) * (lu - len);
    for (int i = 0; i < k; ++i) {
        // Later pictures may differ from the first but keep its length and half width, so they are
        // stretched to the first one's proportions.
        const Picture* p = (i == 0 || r.Chance(0.6)) ? first : pics[r.Next() % pics.size()];
        Pic P{&c, k == 1 ? gap : gap + i * (len + gap), len, half};
        p->draw(P, r);
    }
}

// Beside a horizontal mirror the pictures lie on their side, so only those that still read that
// way are kept. The result points into the static table and is never empty, because some entries
// are marked sideways.
std::vector<const Picture*> PicturesFor(const FieldCtx& f, bool alongTop) {
    std::vector<const Picture*> v;
    for (const auto& p : Pictures())
        if (!alongTop || p.sideways) v.push_back(&p);
    return v;
}

// Turns a canvas so u runs along the vertical mirror of a two-mirror field.
Canvas AlongVertical(Canvas c) {
    // Works on a copy, so the caller's canvas keeps its frame unless the result is assigned back.
    // It expects a canvas whose u runs across the screen; swapping the two lengths would be wrong
    // for one already turned.
    c.du = {0, 1};
    c.dv = {1, 0};
    std::swap(c.lu, c.lv);
    return c;
}

// The weight functions also guard what the draw functions take for granted: square tiles, a
// minimum size, one mirror or two. A motif should therefore not be drawn on a field where its
// weight is 0.
std::vector<Motif> BuildMotifs() {
    std::vector<Motif> m;
    // Captures the weight by value, because the returned function lives on in the table after this
    // one has returned.
    auto plusOnly = [](double w) { return [w](const FieldCtx& f) { return f.Plus() ? w : 0.0; }; };

    // Half pictures on the mirror: the mirror completes them.
    m.push_back({"mirrorPicture", [](const FieldCtx& f) { return f.Plus() ? 1.5 : 3.0; },
                 [](Rng& r, const FieldCtx& f, Shape& s) {
                     Canvas c = f.MirrorCanvas(s);
                     if (f.Plus() && r.Chance(0.5)) c = AlongVertical(c);
                     // Tested after the possible turn above, since that decides whether u still
                     // runs across the screen.
                     bool alongTop = std::abs(c.du.x) > 0.5; // pictures lie on their side
                     PlacePictures(r, c, PicturesFor(f, alongTop));
                 }});

    // Figures centred on the mirror (diamonds, hexagons, discs, rings, triangles).
    m.push_back({"figures", [](const FieldCtx& f) { return f.Plus() ? 0.5 : 2.0; },
                 [](Rng& r, const FieldCtx& f, Shape& s) {
                     Canvas c = f.MirrorCanvas(s);
                     if (f.Plus() && r.Chance(0.5)) c = AlongVertical(c);
                     Kit k{c, f};
                     // Capped at 0.45 of the mirror's length so that a whole figure fits along it.
                     // With R = 3 and lu = 15 the count below is 15 / 6.9, so two figures, centred
                     // at 3.75 and 11.25.
                     double R = std::min(c.lv * r.Range(0.55, 0.95), c.lu * 0.45);
                     int n = std::min(3, std::max(1, static_cast<int>(c.lu / (2.3 * R))));
                     if (!Tall(f) && r.Chance(0.5)) n = 1;
                     int kind = r.Int(0, 3);
                     for (int i = 0; i < n; ++i) {
                         double u = n == 1 ? r.Range(R, std::max(R, c.lu - R)) : c.lu * (i + 0.5) / n;
                         // Only every second figure can shrink, which gives rows of alternating
                         // sizes.
                         double RR = R * (i % 2 == 1 && r.Chance(0.5) ? 0.7 : 1.0);
                         // The kinds are a solid blob, a ring, a triangle and a pierced blob.
                         // Squares have no triangle, so there kind 2 falls through to the pierced
                         // blob as well. A triangle is moved RR / 2 off the mirror: where v runs
                         // down the screen, one that points down then has its flat side exactly on
                         // the mirror line.
                         if (kind == 0) k.Blob(u, 0, RR, r);
                         else if (kind == 1) k.RingShape(u, 0, RR, std::max(1.0, RR * 0.35), r);
                         else if (kind == 2 && !k.Sq()) k.Triangle(u, RR * 0.5, RR, r.Chance(0.5));
                         else {
                             k.Blob(u, 0, RR, r);
                             c.cutting = true;
                             k.Blob(u, 0, RR * 0.45, r);
                             c.cutting = false;
                         }
                     }
                 }});

    m.push_back({"pixelArt", [](const FieldCtx& f) { return f.Square() && Small(f) >= 4.5 ? 3.0 : 0.0; },
                 [](Rng& r, const FieldCtx& f, Shape& s) {
                     Canvas c = f.ScreenCanvas(s);
                     std::vector<const std::vector<std::string>*> fit;
                     // The 0.01 allows for rounding in the field's measures, so a picture as wide
                     // as the field still counts as fitting.
                     for (const auto& a : PixelArt())
                         if (static_cast<double>(a[0].size()) <= f.w + 0.01 && static_cast<double>(a.size()) <= f.h + 0.01)
                             fit.push_back(&a);
                     if (fit.empty()) return;
                     // A copy, because the flips below must not alter the shared table.
                     std::vector<std::string> a = *fit[r.Next() % fit.size()];
                     if (r.Chance(0.5))
                         for (auto& row : a) row = std::string(row.rbegin(), row.rend());
                     if (r.Chance(0.3)) a = std::vector<std::string>(a.rbegin(), a.rend());
                     // The size check above keeps both ranges from going negative.
                     int x0 = r.Int(0, static_cast<int>(std::lround(f.w)) - static_cast<int>(a[0].size()));
                     int y0 = r.Int(0, static_cast<int>(std::lround(f.h)) - static_cast<int>(a.size()));
                     c.Bitmap(a, x0, y0, 1, 1);
                 }});

    // Squares write cell-exact glyphs and need 3 cells on the shorter side; other tiles get
    // stroked letters and need 6.
    m.push_back({"letters", [](const FieldCtx& f) { return f.Square() ? (Small(f) >= 3 ? 2.0 : 0.0) : (Small(f) >= 6 ? 1.0 : 0.0); },
                 [](Rng& r, const FieldCtx& f, Shape& s) {
                     Canvas c = f.ScreenCanvas(s);
                     if (f.Square()) {
                         // The result is not used: when no glyph fits, the shape is left as it
                         // was. That happens on a 4 by 4 field, as even the small font is five
                         // rows high.
                         PixelWord(r, f, c);
                         return;
                     }
                     // Letter strokes have angles that the lattice lacks, so snap is off here, as
                     // it is for waves and S-bends.
                     c.snap = false;
                     const auto& letters = Letters();
                     const auto& L = letters[r.Next() % letters.size()];
                     double hw = Stroke(r, f);
                     // Leaves room for the thickness of the strokes. With h = 10, w = 8, a factor
                     // of 0.8 and hw = 0.5 the box is 8 - 1 = 7 high, and its width is 0.7 to 0.85
                     // of that.
                     double bh = std::min(f.h, f.w * 1.3) * r.Range(0.75, 0.9) - 2 * hw;
                     double bw = std::min(f.w - 2 * hw, bh * r.Range(0.7, 0.85));
                     DrawLetter(c, L.second, (f.w - bw) * r.Range(0.3, 0.7), (f.h - bh) * r.Range(0.3, 0.7), bw, bh, hw);
                 }});

    // Upright pictures standing in the field.
    m.push_back({"picture", [](const FieldCtx& f) { return Small(f) < (f.Square() ? 7 : 6) ? 0.0 : Tall(f) ? 0.4 : 1.0; },
                 [](Rng& r, const FieldCtx& f, Shape& s) {
                     Canvas c = f.ScreenCanvas(s);
                     const auto& pics = Pictures();
                     const Picture& p = pics[r.Next() % pics.size()];
                     // The tighter of two limits wins, 48 percent of the width or 95 percent of
                     // the height. With w = 8, h = 10 and aspect 1.2 these are 3.84 and 3.96, so
                     // half is at most 3.84 and the length at most 9.2.
                     double half = std::min(f.w * 0.48, f.h * 0.95 / (2 * p.aspect)) * r.Range(0.8, 1.0);
                     double len = half * 2 * p.aspect;
                     // The axis of a picture follows u, so u has to run down the screen for the
                     // picture to stand upright.
                     Canvas vc = AlongVertical(c);
                     Pic P{&vc, r.Range(0, std::max(0.0, f.h - len)), len, half};
                     // Moves the axis off the mirror and far enough into the field that both
                     // halves of the picture lie inside it.
                     P.vc = r.Range(half, std::max(half, f.w - half));
                     p.draw(P, r);
                 }});

    // A bar along the mirror with teeth, a tower or steps.
    m.push_back({"bar", [](const FieldCtx& f) { return f.Plus() ? 0.0 : f.Square() ? 1.5 : (f.mirrorTop ? 1.0 : 0.0); },
                 [](Rng& r, const FieldCtx& f, Shape& s) {
                     Canvas c = f.MirrorCanvas(s);
                     Kit k{c, f};
                     double t = std::max(0.9, c.lv * r.Range(0.18, 0.32));
                     double a = c.lu * r.Range(0, 0.25), b = c.lu * r.Range(0.75, 1.0);
                     c.Rect(a, 0, b, t);
                     int kind = r.Int(0, k.Sq() ? 2 : 1); // steps need square tiles
                     auto arms = k.Arms();
                     // Teeth and towers leave the bar at right angles on squares and along a
                     // slanted lattice line elsewhere. Both choices have a positive y, which the
                     // divisions below need.
                     Vec up = k.Sq() ? Vec{0, 1} : arms[r.Next() % arms.size()];
                     if (kind == 0) { // teeth
                         int n = r.Int(2, 4);
                         // A quarter of the period as half width makes teeth and gaps equal. A bar
                         // 12 long with 3 teeth has period 4 and teeth 2 wide, centred 2, 6 and 10
                         // from its start; short bars keep teeth at least 1 wide.
                         double period = (b - a) / n, tl = c.lv * r.Range(0.5, 0.85), hw = std::max(0.5, period * 0.25);
                         for (int i = 0; i < n; ++i) {
                             double u = a + period * (i + 0.5);
                             c.Line(u, 0, u + up.x / up.y * tl, tl, hw);
                         }
                     } else if (kind == 1) { // tower
                         double u = r.Range(a, b), tl = c.lv * r.Range(0.6, 0.9);
                         c.Line(u, 0, u + up.x / up.y * tl, tl, std::max(0.9, (b - a) * 0.15));
                     } else if (k.Sq()) { // steps
                         int n = r.Int(2, 4);
                         double step = (b - a) / n;
                         // Each block reaches to the end b, so the steps overlap and leave no
                         // seams. With lv = 5, t = 1 and n = 3 the heights are 4, 2.5 and 1. There
                         // are at least two steps, so n - 1 is never 0.
                         for (int i = 0; i < n; ++i) c.Rect(a + i * step, 0, b, t + (c.lv * 0.8 - t) * (n - 1 - i) / (n - 1.0));
                     }
                 }});

    m.push_back({"stripes", [](const FieldCtx& f) { return f.Plus() ? 0.6 : 1.0; },
                 [](Rng& r, const FieldCtx& f, Shape& s) {
                     Canvas c = f.MirrorCanvas(s);
                     Kit k{c, f};
                     auto dirs = k.Dirs();
                     Vec d = dirs[r.Next() % dirs.size()];
                     if (!k.Sq() && !f.mirrorTop && std::abs(d.y) < 1e-6) d = dirs[0];
                     double hw = std::max(0.5, Stroke(r, f) * r.Range(0.9, 1.5));
                     // Measured from the middle of one stripe to the middle of the next, so the
                     // gap between them is 0.8 to 1.4 times a stripe's width.
                     double period = hw * 2 * r.Range(1.8, 2.4);
                     Vec n{-d.y, d.x};
                     double L = c.lu + c.lv;
                     double off = r.Range(0, period);
                     int count = 0;
                     // Moves along the normal n from one side of the field's centre to the other;
                     // L is at least as long as the diagonal, so the corners are reached too.
                     for (double t = -L + off; t < L; t += period) {
                         // Leaving a stripe out keeps the others in step, because t still advances
                         // by a full period. The first one is always drawn.
                         if (count > 0 && r.Chance(0.15)) continue;
                         k.Band(n.x * t + c.lu / 2, n.y * t + c.lv / 2, d, hw);
                         ++count;
                     }
                     // Keep it to a few stripes: cut away one side.
                     if (c.lu * c.lv > 40 && r.Chance(0.5)) {
                         c.cutting = true;
                         c.Rect(c.lu * r.Range(0.55, 0.8), -1, c.lu + 1, c.lv + 1);
                         c.cutting = false;
                     }
                 }});

    m.push_back({"diagonal", [](const FieldCtx&) { return 1.2; }, [](Rng& r, const FieldCtx& f, Shape& s) {
                     Canvas c = f.MirrorCanvas(s);
                     Kit k{c, f};
                     auto arms = k.Arms();
                     Vec d = arms[r.Next() % arms.size()];
                     double hw = Stroke(r, f) * r.Range(1.1, 1.8);
                     int bands = r.Chance(0.35) ? 2 : 1;
                     double u0 = c.lu * r.Range(0.2, 0.8);
                     for (int i = 0; i < bands; ++i) k.Band(u0 + i * hw * r.Range(4.0, 5.5), 0, d, hw);
                 }});

    m.push_back({"chevron", [](const FieldCtx&) { return 1.2; }, [](Rng& r, const FieldCtx& f, Shape& s) {
                     Canvas c = f.MirrorCanvas(s);
                     Kit k{c, f};
                     auto arms = k.Arms();
                     double hw = Stroke(r, f);
                     bool apexAtMirror = r.Chance(0.5);
                     double depth = c.lv * r.Range(0.55, 0.9);
                     Vec a = arms[0], b = arms[1];
                     // How far a leg moves sideways by the time it reaches the depth: as far as
                     // the depth on squares, 0.577 of it on 60 degree lines.
                     double spread = depth * std::abs(a.x / a.y);
                     // Tall fields repeat the chevron, at 2.2 spreads for each one and four at
                     // most; other fields get one or sometimes two.
                     int n = Tall(f) ? std::max(1, static_cast<int>(c.lu / (spread * 2.2))) : (r.Chance(0.3) ? 2 : 1);
                     n = std::min(n, 4);
                     double step = c.lu / n;
                     bool nested = !Tall(f) && n == 1 && r.Chance(0.4);
                     for (int i = 0; i < (nested ? 2 : n); ++i) {
                         double uc = nested ? c.lu / 2 : step * (i + 0.5);
                         if (n == 1 && !nested) uc += r.Range(-0.2, 0.2) * c.lu;
                         // Nested chevrons are shifted away from the mirror by 4.2 hw: with hw =
                         // 0.5 the second starts at 2.1.
                         double v0 = nested ? i * hw * 4.2 : 0;
                         // With the apex on the mirror, the reflection turns the V into an X; with
                         // the open end there, both halves close into a diamond.
                         if (apexAtMirror)
                             c.Path({{uc + a.x / a.y * depth, depth + v0}, {uc, v0}, {uc + b.x / b.y * depth, depth + v0}}, hw);
                         else
                             c.Path({{uc - a.x / a.y * depth, v0}, {uc, depth + v0}, {uc - b.x / b.y * depth, v0}}, hw);
                     }
                 }});

    m.push_back({"zigzag", [](const FieldCtx&) { return 1.0; }, [](Rng& r, const FieldCtx& f, Shape& s) {
                     Canvas c = f.MirrorCanvas(s);
                     Kit k{c, f};
                     auto arms = k.Arms();
                     double hw = Stroke(r, f);
                     double amp = c.lv * r.Range(0.45, 0.85);
                     // Starts half a unit before the field, so the stroke runs in over the edge
                     // and has no visible end there.
                     std::vector<Vec> pts{{-0.5, 0}};
                     bool upward = true;
                     double u = -0.5, v = 0;
                     while (u < c.lu + 1) {
                         Vec d = arms[upward ? 0 : 1];
                         // Both legs must advance along the mirror. The arms are mirror images, so
                         // one of them has a negative u and is flipped.
                         if (d.x < 0) d = {-d.x, d.y};
                         double dv = upward ? amp - v : v;
                         // Each leg crosses the full amplitude and moves u by amp times the slope
                         // of the line: an amplitude of 3 advances 3 on squares and 1.73 on 60
                         // degree lines. Arms are never parallel or square to the mirror, so u
                         // grows on each pass and the loop ends.
                         u += d.x / d.y * dv;
                         v = upward ? amp : 0;
                         pts.push_back({u, v});
                         upward = !upward;
                     }
                     c.Path(pts, hw);
                 }});

    m.push_back({"frame", [](const FieldCtx& f) { return f.Square() && Small(f) >= 4.5 ? 1.2 : 0.0; },
                 [](Rng& r, const FieldCtx& f, Shape& s) {
                     Canvas c = f.MirrorCanvas(s);
                     if (f.Plus() && r.Chance(0.5)) c = AlongVertical(c);
                     double t = r.Chance(0.6) ? 1.0 : 2.0;
                     // The floors keep the frame's edges on whole cells, so a frame one cell thick
                     // colours whole tiles.
                     double a = std::floor(c.lu * r.Range(0, 0.3)), b = std::min(c.lu, a + std::floor(std::min(c.lu * 0.9, c.lv * 2.2)));
                     double d = std::floor(c.lv * r.Range(0.65, 0.95));
                     c.Rect(a, 0, b, d);
                     c.cutting = true;
                     // Starting the cut at -1 opens the side on the mirror, and the reflection
                     // joins both halves into one larger frame; starting it at t keeps a wall
                     // along the mirror.
                     c.Rect(a + t, r.Chance(0.5) ? -1 : t, b - t, d - t);
                     c.cutting = false;
                     // A solid core goes in only if one empty cell remains all round. With t = 1,
                     // a frame 6 long and 5 deep gets a core of 2 by 1.
                     if (r.Chance(0.4) && b - a > 2 * t + 2 && d > 2 * t + 2) c.Rect(a + t + 1, t + 1, b - t - 1, d - t - 1);
                 }});

    m.push_back({"fishbone", [](const FieldCtx& f) { return f.Plus() ? 0.0 : 1.0; },
                 [](Rng& r, const FieldCtx& f, Shape& s) {
                     Canvas c = f.MirrorCanvas(s);
                     Kit k{c, f};
                     double hw = Stroke(r, f) * 0.9;
                     auto arms = k.Arms();
                     auto away = k.StraightDirs(false);
                     // Where no lattice line leaves the mirror at right angles, as on hexagons
                     // beside a horizontal one, the ribs have to slant.
                     Vec rib = (!away.empty() && r.Chance(0.5)) ? away[0] : arms[r.Next() % arms.size()];
                     if (rib.y < 0) rib = rib * -1;
                     // A spine along the mirror needs a lattice line in that direction. Triangles
                     // and hexagons beside a vertical mirror have none, so they go to the tree
                     // below.
                     bool spineAlong = k.Sq() || f.mirrorTop;
                     if (spineAlong && (Tall(f) || r.Chance(0.5))) {
                         double v0 = r.Chance(0.5) ? 0 : std::floor(c.lv * r.Range(0.3, 0.5));
                         c.Line(0.5, v0, c.lu - 0.5, v0, hw);
                         double period = hw * 2 * r.Range(2.0, 2.8);
                         for (double u = r.Range(0.8, period); u < c.lu - 0.5; u += period) {
                             // Measured from the spine, so a rib ends at 70 to 95 percent of the
                             // depth wherever the spine lies, and each rib gets its own length.
                             double len = c.lv * r.Range(0.7, 0.95) - v0;
                             c.Line(u, v0, u + rib.x / rib.y * len, v0 + len, hw);
                         }
                     } else { // a tree: trunk leaving the mirror, branches
                         auto trunkDirs = k.StraightDirs(false);
                         double uc = c.lu * r.Range(0.3, 0.7);
                         double len = c.lv - 0.5;
                         // A trunk is drawn only along a lattice line; with none leaving the
                         // mirror straight, the shape is left as it was.
                         if (!trunkDirs.empty()) c.Line(uc, 0, uc, len, hw);
                         else return;
                         Vec a = arms[0], b = arms[1];
                         for (double v = c.lv * 0.25; v < c.lv - 1; v += hw * 2 * r.Range(2.0, 2.6)) {
                             // Branches are limited to 3 units and to about a third of the
                             // mirror's length, so they stay short beside the trunk.
                             double bl = std::min(c.lu * 0.35, 3.0);
                             c.Line(uc, v, uc + a.x * bl, v + a.y * bl, hw);
                             c.Line(uc, v, uc + b.x * bl, v + b.y * bl, hw);
                         }
                     }
                 }});

    m.push_back({"meander", [](const FieldCtx& f) { return Small(f) >= 5 ? 1.0 : 0.0; },
                 [](Rng& r, const FieldCtx& f, Shape& s) {
                     Canvas c = f.MirrorCanvas(s);
                     Kit k{c, f};
                     double hw = k.Sq() ? 0.5 : Stroke(r, f) * 0.9;
                     // On squares a leg one cell wide every two cells leaves exactly one empty
                     // cell between legs.
                     double pitch = k.Sq() ? 2.0 : hw * 2 * r.Range(1.8, 2.1);
                     // Legs parallel to the mirror stacked away from it, or legs leaving it.
                     bool along = r.Chance(0.5);
                     // Off the square lattice the legs have to follow the horizontal lattice line,
                     // so the mirror's side decides and the random choice above is dropped.
                     if (!k.Sq()) along = f.mirrorTop;
                     if (f.Plus() && !k.Sq()) along = true;
                     double stack = along ? c.lv : c.lu, legLen = along ? c.lu : c.lv;
                     double a0 = along ? std::floor(legLen * r.Range(0, 0.15)) + 0.5 : 0.5;
                     double a1 = std::floor(legLen * r.Range(0.72, 0.97)) - 0.5;
                     // At least two legs, so there is a bend, and at most five. With 7 cells to
                     // stack in, squares get 6.5 / 2 = 3 and one more, at 0.5, 2.5, 4.5 and 6.5,
                     // which fills all seven.
                     int legs = std::max(2, std::min(5, static_cast<int>((stack - hw) / pitch) + 1));
                     std::vector<Vec> pts;
                     for (int i = 0; i < legs; ++i) {
                         double x = 0.5 + i * pitch;
                         // Every second leg runs backwards, so the end of one lies next to the
                         // start of the next and the path needs no other connecting pieces.
                         double from = i % 2 == 0 ? a0 : a1, to = i % 2 == 0 ? a1 : a0;
                         pts.push_back(along ? Vec{from, x} : Vec{x, from});
                         pts.push_back(along ? Vec{to, x} : Vec{x, to});
                     }
                     c.Path(pts, hw);
                 }});

    // Square spirals on squares, hexagonal ones on triangles and hexagons.
    m.push_back({"spiral", [](const FieldCtx& f) { return Small(f) >= 6.5 ? 1.0 : 0.0; },
                 [](Rng& r, const FieldCtx& f, Shape& s) {
                     Canvas c = f.ScreenCanvas(s);
                     Kit k{c, f};
                     double hw = k.Sq() ? 0.5 : Stroke(r, f) * 0.9;
                     double gap = k.Sq() ? 2.0 : hw * 2 * 1.9;
                     int sides = k.Sq() ? 4 : 6;
                     double turnDir = r.Chance(0.5) ? 1 : -1;
                     // Squares start in the middle of a cell, which keeps each arm of the spiral
                     // on one row or column of cells.
                     Vec p{std::floor(f.w / 2) + (k.Sq() ? 0.5 : 0), std::floor(f.h / 2) + (k.Sq() ? 0.5 : 0)};
                     std::vector<Vec> pts{p};
                     for (int i = 0; i < 40; ++i) {
                         double a = turnDir * 2 * PI * i / sides;
                         // The sides must grow for the windings to stay apart. Squares lengthen
                         // after every two sides, giving 2, 2, 4, 4, 6, 6, so one empty cell
                         // remains between turns. The six-sided spiral has five sides of one gap
                         // and then lengthens after each six.
                         double len = k.Sq() ? gap * ((i + 2) / 2) : gap * (1 + (i + 1) / 6);
                         p = p + Vec{std::cos(a), std::sin(a)} * len;
                         pts.push_back(p);
                         // Ends once a corner is outside the field; the limit of 40 sides only
                         // bounds the loop.
                         if (p.x < -1 || p.y < -1 || p.x > f.w + 1 || p.y > f.h + 1) break;
                     }
                     c.Path(pts, hw);
                 }});

    m.push_back({"lollipop", [](const FieldCtx& f) { return f.Plus() ? 0.0 : 0.8; },
                 [](Rng& r, const FieldCtx& f, Shape& s) {
                     Canvas c = f.MirrorCanvas(s);
                     Kit k{c, f};
                     double R = std::min(c.lv, c.lu) * r.Range(0.25, 0.36);
                     double uc = r.Range(R + 0.5, std::max(R + 0.5, c.lu - R - 0.5));
                     // Puts the head close to the far side, with 0.2 to 0.8 left beyond it.
                     double vc = c.lv - R - r.Range(0.2, 0.8);
                     k.Blob(uc, vc, R, r);
                     auto away = k.StraightDirs(false);
                     Vec d = !away.empty() ? away[0] : k.Arms()[0];
                     if (d.y < 0) d = d * -1;
                     // Follows the lattice line from the middle of the head back to the mirror.
                     // For a 60 degree line and vc = 4 the foot lies 2.31 to the side.
                     c.Line(uc, vc, uc - d.x / d.y * vc, 0, Stroke(r, f) * 0.85);
                     // Cut last, so the end of the stick inside the head goes too and the hole is
                     // left clear.
                     if (r.Chance(0.4) && R > 1.8) {
                         c.cutting = true;
                         k.Blob(uc, vc, R * 0.45, r);
                         c.cutting = false;
                     }
                 }});

    // Two blocks stacked on the mirror: steps, a T, an L.
    m.push_back({"blocks", [](const FieldCtx& f) { return f.Square() ? 1.0 : 0.0; },
                 [](Rng& r, const FieldCtx& f, Shape& s) {
                     Canvas c = f.MirrorCanvas(s);
                     if (f.Plus() && r.Chance(0.5)) c = AlongVertical(c);
                     int lu = static_cast<int>(std::lround(c.lu)), lv = static_cast<int>(std::lround(c.lv));
                     // Whole numbers throughout, so the blocks cover complete cells. The inner max
                     // calls keep the ranges valid on narrow fields: with lu = 2, two thirds round
                     // down to 1 and the bound is raised to 2.
                     int a = r.Int(2, std::max(2, lu * 2 / 3)), d = r.Int(1, std::max(1, lv / 2));
                     int u0 = r.Int(0, std::max(0, lu - a));
                     c.Rect(u0, 0, u0 + a, d);
                     int a2 = r.Int(1, std::max(1, a - 1)), d2 = r.Int(1, std::max(1, lv - d));
                     int kind = r.Int(0, 2);
                     // The upper block is flush with the start of the lower one, flush with its
                     // end, or centred on it. With a = 5 and a2 = 2 the centred one starts one
                     // cell in.
                     int u1 = kind == 0 ? u0 : kind == 1 ? u0 + a - a2 : u0 + (a - a2) / 2;
                     c.Rect(u1, d, u1 + a2, d + d2);
                 }});

    m.push_back({"staircase", [](const FieldCtx& f) { return f.Square() ? 1.0 : 0.0; },
                 [](Rng& r, const FieldCtx& f, Shape& s) {
                     Canvas c = f.MirrorCanvas(s);
                     if (f.Plus() && r.Chance(0.5)) c = AlongVertical(c);
                     double w = r.Chance(0.5) ? 1 : 2;
                     int steps = r.Int(2, 4);
                     double su = std::max(1.0, std::floor((c.lu - 1) / steps * r.Range(0.6, 1.0)));
                     double sv = std::max(1.0, std::floor(c.lv / steps * r.Range(0.7, 1.0)));
                     double u0 = std::floor(r.Range(0, std::max(0.0, c.lu - steps * su - w)));
                     for (int i = 0; i < steps; ++i) {
                         // Each step is a strip along the mirror and one leading away from it,
                         // sharing a corner of w by w. With w = 1, su = 2 and sv = 1 the first
                         // covers 0 to 3 along, and the next begins at 2, one row further, so the
                         // steps stay joined.
                         c.Rect(u0 + i * su, i * sv, u0 + (i + 1) * su + w, i * sv + w);
                         c.Rect(u0 + (i + 1) * su, i * sv, u0 + (i + 1) * su + w, (i + 1) * sv + w);
                     }
                 }});

    m.push_back({"arrow", [](const FieldCtx& f) { return f.Plus() ? 0.5 : 1.2; },
                 [](Rng& r, const FieldCtx& f, Shape& s) {
                     Canvas c = f.MirrorCanvas(s);
                     Kit k{c, f};
                     auto arms = k.Arms();
                     double hw = Stroke(r, f);
                     // Along the mirror, pointing one way or the other; the mirror doubles the head.
                     double len = c.lu * r.Range(0.6, 0.95), u0 = (c.lu - len) * r.Range(0, 1);
                     bool right = r.Chance(0.5);
                     double tip = right ? u0 + len : u0;
                     Vec a = arms[0];
                     double head = std::min(c.lv * 0.85, len * 0.5);
                     double back = std::abs(a.x / a.y) * head;
                     double sgn = right ? -1 : 1;
                     // Only one barb is drawn, running back from the tip along a lattice line; the
                     // reflection supplies the other.
                     c.Line(tip, 0, tip + sgn * back, head, hw);
                     c.Line(tip, 0, tip + sgn * len, 0, hw * r.Range(1.0, 1.6));
                     // Leans the opposite way from the first barb, so the figure becomes an arrow
                     // with a head at both ends.
                     if (r.Chance(0.4)) c.Line(tip + sgn * len, 0, tip + sgn * (len - back), head, hw);
                 }});

    m.push_back({"wave", [](const FieldCtx& f) { return !f.Plus() && Tall(f) && AwayLen(f) >= 3.5 ? 1.2 : 0.0; },
                 [](Rng& r, const FieldCtx& f, Shape& s) {
                     Canvas c = f.MirrorCanvas(s);
                     c.snap = false;
                     double hw = Stroke(r, f) * r.Range(1.0, 1.3);
                     double amp = (c.lv - 2 * hw) * r.Range(0.32, 0.48);
                     // The lowest point of the wave's centre line is 0.6 hw from the mirror,
                     // closer than half the stroke, so each trough touches it.
                     double mid = amp + hw * 0.6;
                     // Aims for 1.5 to 2.5 waves along the board but keeps a wave at least 4 long.
                     double lambda = std::max(4.0, c.lu / r.Range(1.5, 2.5));
                     double ph = r.Range(0, 2 * PI);
                     std::vector<Vec> pts;
                     for (double u = -1; u <= c.lu + 1; u += 0.25) pts.push_back({u, mid + amp * std::sin(2 * PI * u / lambda + ph)});
                     c.Path(pts, hw);
                 }});

    // --- two mirrors: figures centred on the crossing.
    m.push_back({"cornerFigure", plusOnly(4.0), [](Rng& r, const FieldCtx& f, Shape& s) {
                     Canvas c = f.ScreenCanvas(s);
                     Kit k{c, f};
                     const auto& list = CornerFigures();
                     double R = Small(f) * r.Range(0.75, 1.0);
                     // On elongated fields the radius may exceed the shorter side, and the figure
                     // then runs off that edge. For 10 by 5 it is 4.5 to 6.5, capped at 5.5.
                     if (f.w > f.h * 1.5 || f.h > f.w * 1.5) R = std::min(std::max(f.w, f.h) * 0.55, Small(f) * r.Range(0.9, 1.3));
                     list[r.Next() % list.size()].second(k, r, R);
                 }});
    m.push_back({"cross", plusOnly(1.5), [](Rng& r, const FieldCtx& f, Shape& s) {
                     Canvas c = f.ScreenCanvas(s);
                     Kit k{c, f};
                     double t = Stroke(r, f) * r.Range(1.0, 1.6);
                     double a = f.w * r.Range(0.5, 1.0), b = f.h * r.Range(0.5, 1.0);
                     c.Line(0, 0, a, 0, t);
                     if (k.Sq()) c.Line(0, 0, 0, b, t);
                     else {
                         // Triangles and hexagons have no vertical lattice line, so the second arm
                         // follows a slanted one.
                         Vec d = k.Arms()[0];
                         if (d.x < 0) d = d * -1;
                         c.Line(0, 0, d.x * b, d.y * b, t);
                     }
                     // Sometimes adds a bar at the end of the first arm, leading away from the
                     // horizontal mirror.
                     if (r.Chance(0.5)) c.Line(a, 0, a, b * r.Range(0.4, 0.7), t);
                 }});
    m.push_back({"cornerRings", plusOnly(1.5), [](Rng& r, const FieldCtx& f, Shape& s) {
                     Canvas c = f.ScreenCanvas(s);
                     Kit k{c, f};
                     double t = std::max(1.0, Stroke(r, f) * 2);
                     double R = std::max(f.w, f.h) * r.Range(0.55, 0.8);
                     k.RingShape(0, 0, R, t, r);
                     // The next ring begins 1.5 t inside the hole of the first. It is drawn as a
                     // ring only if its radius exceeds its thickness; otherwise a solid centre
                     // takes its place.
                     if (R - 2.5 * t > t) k.RingShape(0, 0, R - 2.5 * t, t, r);
                     else k.Blob(0, 0, R - 2.5 * t + t, r);
                 }});
    // --- horizontal hexagon boards: an emblem halved by the mirror (rings, targets,
    // hexagrams, flowers, snowflakes, crosses), one or a pair; the mirror completes each.
    m.push_back({"emblem", [](const FieldCtx& f) { return HexPictureBoard(f) ? 5.0 : 0.0; },
                 [](Rng& r, const FieldCtx& f, Shape& s) {
                     Canvas c = f.MirrorCanvas(s);
                     static const std::vector<std::string> symmetric{"target", "rings", "star", "flower", "snowflake",
                                                                     "plus", "x"};
                     const std::string& name = r.Pick(symmetric);
                     // Stays empty unless a name matches, so each name in the list above has to
                     // exist in CornerFigures.
                     CornerFn draw;
                     for (const auto& [n, fn] : CornerFigures())
                         if (n == name) draw = fn;
                     // A mirror longer than about 1.95 times the depth always gets a pair; shorter
                     // ones get it in three cases out of ten.
                     const bool pair = c.lu > 2.6 * c.lv * 0.75 || r.Chance(0.3);
                     const int n = pair ? 2 : 1;
                     // Limited by the depth and by half of each emblem's share of the mirror: two
                     // on a length of 16 can have a radius of 4 at most, so they do not run into
                     // each other.
                     double R = std::min(c.lv * r.Range(0.7, 0.98), c.lu / (2.0 * n) * r.Range(0.85, 1.0));
                     for (int i = 0; i < n; ++i) {
                         double u = n == 1 ? r.Range(R, std::max(R, c.lu - R)) : c.lu * (i + 0.5) / n;
                         // Corner figures draw around (0, 0), so each emblem gets a canvas that
                         // starts at its own place on the mirror.
                         Canvas sub = c.Sub(u, 0, u + 1, 1);
                         Kit k{sub, f};
                         draw(k, r, R);
                     }
                 }});
    return m;
}

} // namespace

// Shared test for the boards on which the emblem motif has any weight: hexagons beside a
// horizontal mirror, with at least six rows.
bool HexPictureBoard(const FieldCtx& f) { return f.tileType == "hexagon" && f.mirrorType == "1horizontal" && f.rows >= 6; }

// Built on the first call and then shared, so references to its entries remain valid for the rest
// of the run.
const std::vector<Motif>& Motifs() {
    static const std::vector<Motif> list = BuildMotifs();
    return list;
}

namespace {

// The long Runway boards (26x5 squares, 22x5 and 24x5 hexagons): a winding track alone
// made every one of them look alike, so they take figures strung along the mirror too.
bool LongRunwayBoard(const FieldCtx& f) { return f.tileType != "triangle" && f.rows >= 22 && f.columns >= 5; }

// A figure along the whole length of a long Runway board; returns its family name.
std::string DrawLongRunwayFigure(Rng& r, const FieldCtx& f, Canvas& c) {
    // Each case draws one kind of figure and names it, so the caller can tell these boards apart
    // by family. Lines that run along the mirror overshoot both ends by half a unit and so show no
    // end on the board.
    Kit k{c, f};
    const double L = c.lu, W = c.lv; // u along the mirror, v away from it
    const double hw = 0.5;
    switch (r.Int(0, 5)) {
    case 0: { // a ladder: a rail along the far side, rungs to the mirror
        double rail = W - r.Range(0.8, 1.6);
        c.Line(-0.5, rail, L + 0.5, rail, hw);
        double pitch = r.Range(2.6, 3.6);
        for (double u = r.Range(0.5, pitch); u < L; u += pitch) c.Line(u, 0, u, rail, hw);
        return "ladder";
    }
    case 1: { // a string of beads: discs or rings on the mirror, joined by a thread
        c.Line(-0.5, 0, L + 0.5, 0, hw);
        int n = r.Int(3, 4);
        // Capped at 0.42 of one bead's share of the length, so neighbours stay apart. With L = 26
        // and four beads the share is 6.5 and the radius at most 2.73, which leaves about 1
        // between them.
        double R = std::min(W * r.Range(0.75, 0.95), L / n * 0.42);
        bool rings = r.Chance(0.5);
        for (int i = 0; i < n; ++i) {
            double u = L * (i + 0.5) / n;
            if (rings) k.RingShape(u, 0, R, 1.1, r);
            else k.Blob(u, 0, R * 0.8, r);
        }
        return rings ? "rings" : "beads";
    }
    case 2: { // runway arrows: chevrons on a centre line, all pointing the same way
        c.Line(-0.5, 0, L + 0.5, 0, hw);
        double back = W * r.Range(0.8, 1.1), pitch = r.Range(4.5, 6.0);
        bool down = r.Chance(0.5);
        for (double u = r.Range(1.0, 2.0); u < L - 1; u += pitch) {
            // The mirror end of the stroke is the tip. Swapping which end gets the offset turns
            // all the arrows around together, and the reflection adds the second half of each
            // head.
            double tip = down ? u + back : u;
            c.Line(tip, 0, down ? u : u + back, W - 1, hw * 1.2);
        }
        return "arrows";
    }
    case 3: { // a castle wall: a band on the mirror with battlements
        double t = r.Range(1.0, 1.8);
        c.Rect(-0.5, 0, L + 0.5, t);
        // Teeth rise from the band to just short of the far side, and the gap is drawn separately
        // from the tooth, so walls differ in rhythm.
        double tooth = r.Range(1.6, 2.4), gap = r.Range(1.4, 2.2), top = W - r.Range(0.3, 1.0);
        for (double u = r.Range(0.0, gap); u < L; u += tooth + gap) c.Rect(u, t, u + tooth, top);
        return "wall";
    }
    case 4: { // a totem: hexagons, diamonds or triangles stacked on the mirror
        c.Line(-0.5, 0, L + 0.5, 0, hw);
        int n = r.Int(3, 5);
        double R = std::min(W * r.Range(0.8, 1.0), L / n * 0.45);
        for (int i = 0; i < n; ++i) {
            double u = L * (i + 0.5) / n;
            // Square tiles get diamonds and hexagon tiles get hexagons; triangle boards are
            // already ruled out by LongRunwayBoard.
            if (k.Sq()) k.Diamond(u, 0, R);
            else k.Hexagon(u, 0, R);
        }
        return "totem";
    }
    default: { // a snake: a wave along the board with a head at one end
        // The centre line then runs from 0.8 off the mirror to at most W - 1.2, so the body stays
        // inside the board.
        double amp = (W - 2) * r.Range(0.35, 0.5), mid = amp + 0.8;
        double lambda = L / r.Range(2.0, 3.0), ph = r.Range(0, 2 * PI);
        std::vector<Vec> pts;
        // Starts at 1.5 rather than before the edge, because the head is drawn on the first point
        // and has to be on the board.
        for (double u = 1.5; u <= L + 1; u += 0.25) pts.push_back({u, mid + amp * std::sin(2 * PI * u / lambda + ph)});
        c.snap = false;
        c.Path(pts, hw * 1.3);
        k.Blob(pts.front().x, pts.front().y, 1.6, r);
        // The canvas belongs to the caller, so snap is switched back on before returning.
        c.snap = true;
        return "snake";
    }
    }
}

} // namespace

std::string DrawTrack(Rng& r, const FieldCtx& f, Shape& s) {
    // The track runs along the long side (rows); its centre wanders across the field and
    // comes back to the mirror now and then.
    Canvas c = f.MirrorCanvas(s); // u along the mirror (the long side), v away from it
    // On long boards about seven in ten take a figure instead of a track; other boards do not use
    // up a random number for this test.
    if (LongRunwayBoard(f) && r.Chance(0.7)) return DrawLongRunwayFigure(r, f, c);
    Kit k{c, f};
    double hw = r.Range(0.5, 0.75) * (f.w > 4.5 ? 1.15 : 1.0);
    // The band in which the track's centre line may wander. The max keeps the range valid on very
    // narrow fields.
    double lo = 0.4, hi = std::max(lo, c.lv - 0.5);
    int style = r.Int(0, 3);
    std::vector<Vec> pts;
    double v = r.Range(lo, hi), u = -0.5;
    auto arms = k.Arms();
    while (u < c.lu + 1) {
        pts.push_back({u, v});
        if (style == 0 || style == 1) { // zigzag between the sides along the lattice slants
            // Heads for the outer 30 percent of the opposite side, so each bend crosses the
            // middle. With lv = 5 the band is 0.4 to 4.5, and targets lie in 3.27 to 4.5 or 0.4 to
            // 1.63.
            double target = (v < (lo + hi) / 2) ? r.Range(hi * 0.7 + lo * 0.3, hi) : r.Range(lo, lo * 0.7 + hi * 0.3);
            if (style == 1) { // with straight runs between the bends
                u += r.Range(1.0, 3.0);
                pts.push_back({u, v});
            }
            Vec a = arms[0];
            // The advance along the mirror for each unit across it: 1 on squares and 0.577 on 60
            // degree lines. The track therefore follows the lattice, except where squares take a
            // flatter slope below.
            double slope = std::abs(a.x / a.y); // u per v
            if (k.Sq() && r.Chance(0.5)) slope = r.Range(1.0, 2.0);
            u += std::abs(target - v) * slope;
            v = target;
        } else if (style == 2) { // lane changes
            // Adds a straight run in the current lane before the change, so the track alternates
            // between runs and slants from one side to the other.
            u += r.Range(2.0, 4.5);
            pts.push_back({u, v});
            double target = (v < (lo + hi) / 2) ? hi : lo;
            u += std::abs(target - v) * r.Range(0.6, 1.2);
            v = target;
        } else { // S-bends
            u += 0.5;
            v = (lo + hi) / 2 + (hi - lo) / 2 * std::sin(u / std::max(2.5, c.lu / r.Range(2.5, 4.0)) * PI);
        }
    }
    // Only the S-bends turn snap off, as the other styles are made of straight pieces; it is on
    // again before anything else is drawn.
    if (style == 3) c.snap = false;
    c.Path(pts, hw);
    c.snap = true;
    // Now and then a station: a wider spot on the track.
    if (f.w > 3.5 && r.Chance(0.4)) {
        int n = r.Int(1, 2);
        for (int i = 0; i < n; ++i) {
            // Stations sit on points of the path itself, so they widen the track and never stand
            // apart from it.
            const Vec& p = pts[r.Next() % pts.size()];
            k.Blob(p.x, p.y, hw * r.Range(1.6, 2.0), r);
        }
    }
    // Dashed tracks: gaps the player must leave empty.
    if (r.Chance(0.35)) {
        double period = r.Range(4.0, 6.5), gap = r.Range(0.8, 1.2);
        c.cutting = true;
        // Cuts across the whole depth, with a margin on both sides, and comes last so that it
        // breaks stations as well as the track. No gap starts within 2 units of either end.
        for (double g = r.Range(2.0, period); g < c.lu - 2; g += period) c.Rect(g, -1, g + gap, c.lv + 1);
        c.cutting = false;
    }
    return "track";
}

} // namespace levelgen
