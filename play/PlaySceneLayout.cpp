/*
 * Builds the nodes a level is played in, with their pictures made as lists of coloured polygons.
 * The small shape helpers feed the sprite functions, and Build hangs those sprites on renderers
 * below a background holder and a board holder. It then writes pointers to the finished nodes into
 * whichever managers it was given. World objects come first and interface rectangles second, so a
 * call without an interface parent still yields a complete scene half. Sizes and visibility set
 * here are only starting values: the mirrors, Runway pieces, borders and frame begin inactive.
 */
#include "play/PlaySceneLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/Node.h"
#include "platform/Physics.h"
#include "platform/Ui.h"
#include "play/LevelColorsAndBackgroundsDisplayer.h"
#include "play/LevelScaleAndBordersManager.h"
#include "play/MouseCollider.h"

using platform::Color;
using platform::Node;
using platform::Polygon;
using platform::Sprite;
using platform::SpritePtr;
using platform::SpriteRenderer;
using platform::Vec2;

namespace PlaySceneLayout {

namespace {

constexpr float PI = 3.14159265358979f;

// The background sprites share one nominal size so that the covers, which take the upper
// layer's scale, match every layer.
constexpr float BG_W = 6;
constexpr float BG_H = 8;

// The empty third list is hardEdges. Its entries are edge numbers, edge k running from point k to
// the next point.
Polygon Quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color color) { return {{a, b, c, d}, color, {}}; }
// Corners run counterclockwise from the bottom left when x0 < x1 and y0 < y1, so edge 0 is the
// bottom, 1 the right, 2 the top and 3 the left. Callers that set hardEdges depend on this order.
Polygon Box(float x0, float y0, float x1, float y1, Color color) {
    return Quad({x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, color);
}
Polygon Tri(Vec2 a, Vec2 b, Vec2 c, Color color) { return {{a, b, c}, color, {}}; }

// Places points at equal angle steps, 9 degrees apart for the default 40 segments. The first point
// is not repeated at the end because the outline closes by itself. The result is convex, as
// ClipToBackground requires.
Polygon Ellipse(Vec2 centre, float rx, float ry, Color color, int segments = 40) {
    Polygon p;
    p.color = color;
    for (int i = 0; i < segments; ++i) {
        const float a = 2 * PI * static_cast<float>(i) / static_cast<float>(segments);
        p.points.push_back({centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)});
    }
    return p;
}

// Keeps a sprite's bounds at exactly the nominal background rectangle, whatever its shapes
// reach, by two invisible corner specks.
void Frame(std::vector<Polygon>& polys) {
    // Alpha 0 keeps the specks unseen while they still count towards the bounds. Two opposite
    // corners are enough to fix a rectangle, but the specks can only widen the bounds, so the real
    // shapes must stay inside the rectangle themselves.
    const Color none(1, 1, 1, 0);
    polys.push_back(Tri({-BG_W / 2, -BG_H / 2}, {-BG_W / 2 + 0.001f, -BG_H / 2}, {-BG_W / 2, -BG_H / 2 + 0.001f}, none));
    polys.push_back(Tri({BG_W / 2, BG_H / 2}, {BG_W / 2 - 0.001f, BG_H / 2}, {BG_W / 2, BG_H / 2 - 0.001f}, none));
}

// Clips a convex polygon to the background rectangle (Sutherland–Hodgman on four edges).
Polygon ClipToBackground(Polygon p) {
    // One pass trims p against one edge and replaces its points, so each pass works on the result
    // of the one before. A point inside is kept, and a side that crosses the edge adds the
    // crossing point. The modulo joins the last point to the first.
    auto clip = [&](auto inside, auto cut) {
        std::vector<Vec2> out;
        const size_t n = p.points.size();
        for (size_t i = 0; i < n; ++i) {
            Vec2 a = p.points[i], b = p.points[(i + 1) % n];
            const bool ia = inside(a), ib = inside(b);
            if (ia) out.push_back(a);
            if (ia != ib) out.push_back(cut(a, b));
        }
        p.points = std::move(out);
    };
    const float x0 = -BG_W / 2, x1 = BG_W / 2, y0 = -BG_H / 2, y1 = BG_H / 2;
    // Finds where side a-b meets the line: a.x = 2, b.x = 4 and x = 3 give t = 0.5, the middle of
    // the side. It is called only when one end is inside and the other outside, so the two
    // coordinates differ and the division is never by zero.
    auto atX = [](Vec2 a, Vec2 b, float x) { float t = (x - a.x) / (b.x - a.x); return Vec2{x, a.y + (b.y - a.y) * t}; };
    auto atY = [](Vec2 a, Vec2 b, float y) { float t = (y - a.y) / (b.y - a.y); return Vec2{a.x + (b.x - a.x) * t, y}; };
    clip([&](Vec2 v) { return v.x >= x0; }, [&](Vec2 a, Vec2 b) { return atX(a, b, x0); });
    // Once fewer than three points are left there is no area to trim, so the remaining passes are
    // skipped. The caller may therefore get back a polygon too small to draw.
    if (p.points.size() >= 3) clip([&](Vec2 v) { return v.x <= x1; }, [&](Vec2 a, Vec2 b) { return atX(a, b, x1); });
    if (p.points.size() >= 3) clip([&](Vec2 v) { return v.y >= y0; }, [&](Vec2 a, Vec2 b) { return atY(a, b, y0); });
    if (p.points.size() >= 3) clip([&](Vec2 v) { return v.y <= y1; }, [&](Vec2 a, Vec2 b) { return atY(a, b, y1); });
    return p;
}

// Drops a shape that has nothing left inside the rectangle, which lets the sprite functions
// generate shapes freely beyond the edges.
void AddClipped(std::vector<Polygon>& polys, Polygon p) {
    p = ClipToBackground(std::move(p));
    if (p.points.size() >= 3) polys.push_back(std::move(p));
}

Color White(float alpha) { return Color(1, 1, 1, alpha); }

// ---- background -----------------------------------------------------------------------

// A calm vertical fall from a slightly lighter top to a darker bottom, neutral enough for
// every palette; the bands meet on hard edges so no seam shows.
SpritePtr BaseSprite() {
    std::vector<Polygon> polys;
    const int bands = 16;
    const Color top(0.16f, 0.165f, 0.2f), bottom(0.075f, 0.078f, 0.095f);
    for (int i = 0; i < bands; ++i) {
        // Each of the 16 bands is 0.5 high and takes the colour at its own middle, so the lowest
        // uses 1/32 of the way from bottom to top and the highest 31/32.
        const float t0 = static_cast<float>(i) / bands, t1 = static_cast<float>(i + 1) / bands;
        Polygon p = Box(-BG_W / 2, -BG_H / 2 + BG_H * t0, BG_W / 2, -BG_H / 2 + BG_H * t1,
                        platform::lerp(bottom, top, (t0 + t1) / 2));
        // The bottom and top edges are the ones shared with neighbouring bands.
        p.hardEdges = {0, 2};
        polys.push_back(p);
    }
    // The bands already reach all four sides of the nominal rectangle, so no Frame call is needed.
    return Sprite::make("LevelBackgroundBase", std::move(polys));
}

// The lower layer: a soft light falling from above the board.
SpritePtr BlankLayerSprite() {
    std::vector<Polygon> polys;
    for (int i = 0; i < 6; ++i) {
        // The ellipses shrink from full size to 0.3 around one centre, so their faint alphas add
        // up towards the middle and form a soft glow. The centre is at y = 3.36, and the largest
        // one spans 0 to 6.72 before clipping cuts it at 4.
        const float k = 1.0f - static_cast<float>(i) * 0.14f;
        AddClipped(polys, Ellipse({0, BG_H * 0.42f}, BG_W * 0.75f * k, BG_H * 0.42f * k, White(0.022f)));
    }
    // The same stacking in black darkens the bottom. The centre lies below the rectangle at y =
    // -4.96, and the largest ellipse rises to -3.2.
    for (int i = 0; i < 4; ++i) {
        const float k = 1.0f - static_cast<float>(i) * 0.2f;
        AddClipped(polys, Ellipse({0, -BG_H * 0.62f}, BG_W * 0.9f * k, BG_H * 0.22f * k, Color(0, 0, 0, 0.05f)));
    }
    Frame(polys);
    return Sprite::make("LevelBackgroundBlankLayer", std::move(polys));
}

// Theme 0: rolling dunes, three bands deepening towards the bottom.
SpritePtr DunesSprite() {
    std::vector<Polygon> polys;
    const int strips = 48;
    for (int layer = 0; layer < 3; ++layer) {
        // The layers start at y = -1.44, -2.4 and -3.36. They are not clipped, so the waves must
        // stay above the bottom edge at -4: the lowest layer dips at most 0.2 + 0.12 below its
        // base, to -3.68. Larger amplitudes would turn strips upside down.
        const float base = -BG_H * 0.18f - static_cast<float>(layer) * BG_H * 0.12f;
        const float amp = 0.32f - 0.06f * static_cast<float>(layer);
        const float phase = 1.3f * static_cast<float>(layer);
        for (int i = 0; i < strips; ++i) {
            const float xa = -BG_W / 2 + BG_W * static_cast<float>(i) / strips;
            const float xb = -BG_W / 2 + BG_W * static_cast<float>(i + 1) / strips;
            // The height depends on x alone, and one strip's xb is the next strip's xa, so
            // neighbouring tops meet without a step.
            auto h = [&](float x) { return base + amp * std::sin(x * 1.1f + phase) + 0.12f * std::sin(x * 2.7f + phase); };
            Polygon p = Quad({xa, -BG_H / 2}, {xb, -BG_H / 2}, {xb, h(xb)}, {xa, h(xa)}, White(0.035f));
            // These are the upright sides, where a strip touches its neighbours. The strips all
            // reach down to the bottom edge, so the lower layers overlap the upper ones and the
            // tint builds up.
            p.hardEdges = {1, 3};
            polys.push_back(p);
        }
    }
    Frame(polys);
    return Sprite::make("BackgroundDunes", std::move(polys));
}

// Theme 1: rays fanning out from above the top edge.
SpritePtr RaysSprite() {
    std::vector<Polygon> polys;
    const Vec2 origin{0, BG_H * 0.62f};
    const int rays = 13;
    for (int i = 0; i < rays; ++i) {
        // Ray 6 of 0 to 12 points straight down, and the others step 0.16 radians to either side,
        // up to 0.96. Each ray is 0.07 wide, which leaves a gap of 0.09. At 12.8 units long, the
        // rays all end outside the rectangle.
        const float a = -PI / 2 + (static_cast<float>(i) - (rays - 1) / 2.0f) * 0.16f;
        const float half = 0.035f;
        const float len = BG_H * 1.6f;
        Vec2 b{origin.x + len * std::cos(a - half), origin.y + len * std::sin(a - half)};
        Vec2 c{origin.x + len * std::cos(a + half), origin.y + len * std::sin(a + half)};
        AddClipped(polys, Tri(origin, b, c, White(i % 2 ? 0.03f : 0.045f)));
    }
    Frame(polys);
    return Sprite::make("BackgroundRays", std::move(polys));
}

// Theme 2: broad diagonal stripes.
SpritePtr StripesSprite() {
    std::vector<Polygon> polys;
    // A stripe leans right by slant, 4.8 units, over the full height. One that shows in the top
    // left corner therefore starts near x = -7.8 at the bottom, which is why the loop begins far
    // outside the left edge.
    const float pitch = 0.9f, width = 0.36f, slant = BG_H * 0.6f;
    for (float x = -BG_W - slant; x < BG_W + slant; x += pitch)
        AddClipped(polys, Quad({x, -BG_H / 2}, {x + width, -BG_H / 2}, {x + width + slant, BG_H / 2},
                               {x + slant, BG_H / 2}, White(0.03f)));
    Frame(polys);
    return Sprite::make("BackgroundStripes", std::move(polys));
}

// Theme 3: two ranges of peaks along the bottom.
SpritePtr PeaksSprite() {
    std::vector<Polygon> polys;
    // The outer peaks stand beyond the half width of 3, so clipping leaves only their inner slopes
    // and the range seems to run on past both sides.
    const float far[] = {-3.4f, -2.2f, -1.1f, 0.2f, 1.3f, 2.5f, 3.6f};
    const float farH[] = {1.3f, 2.0f, 1.4f, 2.3f, 1.6f, 2.1f, 1.2f};
    for (int i = 0; i < 7; ++i)
        AddClipped(polys, Tri({far[i] - 1.2f, -BG_H / 2}, {far[i] + 1.2f, -BG_H / 2}, {far[i], -BG_H / 2 + farH[i]},
                              White(0.028f)));
    const float nearX[] = {-2.8f, -1.2f, 0.9f, 2.6f};
    const float nearH[] = {1.0f, 1.4f, 1.1f, 1.3f};
    for (int i = 0; i < 4; ++i)
        AddClipped(polys, Tri({nearX[i] - 1.3f, -BG_H / 2}, {nearX[i] + 1.3f, -BG_H / 2},
                              {nearX[i], -BG_H / 2 + nearH[i]}, Color(0, 0, 0, 0.08f)));
    Frame(polys);
    return Sprite::make("BackgroundPeaks", std::move(polys));
}

// Theme 4: a low-polygon facet field, lighter towards the top.
SpritePtr FacetsSprite() {
    std::vector<Polygon> polys;
    const int cols = 6, rows = 8;
    const float cw = BG_W / cols, ch = BG_H / rows;
    // Turns two indices into a scattered fraction between 0 and 1. The same indices give the same
    // value, so facets that share a corner agree on where it is and the picture does not change
    // between runs.
    auto jitter = [](int i, int j) {
        const float a = std::sin(static_cast<float>(i * 12.9898 + j * 78.233)) * 43758.5453f;
        return a - std::floor(a);
    };
    auto at = [&](int i, int j) {
        float x = -BG_W / 2 + cw * static_cast<float>(i);
        float y = -BG_H / 2 + ch * static_cast<float>(j);
        // Corners on the border do not leave it, so the field fills the rectangle exactly. Inner
        // corners move at most a quarter of a cell each way, which keeps neighbours at least half
        // a cell apart and stops facets from folding over.
        if (i > 0 && i < cols) x += (jitter(i, j) - 0.5f) * cw * 0.5f;
        if (j > 0 && j < rows) y += (jitter(j, i) - 0.5f) * ch * 0.5f;
        return Vec2{x, y};
    };
    for (int i = 0; i < cols; ++i)
        for (int j = 0; j < rows; ++j) {
            // The bottom row has lift 0, so its facets all get alpha 0.012. The top row has lift
            // 0.875 and varies between 0.012 and about 0.038. The index offsets give the two
            // triangles of a cell different shades.
            const float lift = static_cast<float>(j) / rows;
            const float a1 = 0.012f + 0.03f * jitter(i + 7, j + 3) * lift;
            const float a2 = 0.012f + 0.03f * jitter(i + 3, j + 9) * lift;
            Polygon t1 = Tri(at(i, j), at(i + 1, j), at(i + 1, j + 1), White(a1));
            Polygon t2 = Tri(at(i, j), at(i + 1, j + 1), at(i, j + 1), White(a2));
            t1.hardEdges = {0, 1, 2};
            t2.hardEdges = {0, 1, 2};
            polys.push_back(t1);
            polys.push_back(t2);
        }
    Frame(polys);
    return Sprite::make("BackgroundFacets", std::move(polys));
}

// The parent must not be null here. Callers that need the node as well reach it through the
// returned renderer.
SpriteRenderer* AddRenderer(Node* parent, const std::string& name, SpritePtr sprite, int layer, int order) {
    Node* n = parent->createChild(name);
    auto* sr = n->addComponent<SpriteRenderer>();
    sr->sprite = std::move(sprite);
    sr->sortingLayer = layer;
    sr->sortingOrder = order;
    return sr;
}

// ---- mirrors ------------------------------------------------------------------------------

// A bar of light along x (horizontal) or y: a bright core in layered glow. Far longer than
// any level; the mask trims it to the level's extent.
SpritePtr MirrorSprite(bool horizontal) {
    constexpr float length = 60;
    struct Band {
        float half;
        Color color;
    };
    // The bands are centred on the same line, so their alphas add up from a faint glow 0.6 wide to
    // a nearly solid core 0.06 wide.
    const Band bands[] = {{0.3f, Color(0.8f, 0.92f, 1, 0.05f)},
                          {0.16f, Color(0.85f, 0.95f, 1, 0.12f)},
                          {0.075f, Color(0.9f, 0.97f, 1, 0.35f)},
                          {0.03f, Color(1, 1, 1, 0.95f)}};
    std::vector<Polygon> polys;
    for (const Band& b : bands) {
        if (horizontal)
            polys.push_back(Box(-length / 2, -b.half, length / 2, b.half, b.color));
        else
            polys.push_back(Box(-b.half, -length / 2, b.half, length / 2, b.color));
    }
    return Sprite::make(horizontal ? "HorizontalMirror" : "VerticalMirror", std::move(polys));
}

// Light and mask are separate children of the mirror node. They move and switch on or off
// together, yet the mask can be rescaled without stretching the light.
void BuildMirror(Node* holder, bool horizontal, Node*& mirror, platform::SpriteMask*& mask) {
    mirror = holder->createChild(horizontal ? "HorizontalMirror" : "VerticalMirror");
    auto* bar = AddRenderer(mirror, "Light", MirrorSprite(horizontal), MIRROR_SORTING_LAYER, 0);
    bar->maskInteraction = platform::MaskInteraction::VisibleInsideMask;
    Node* maskNode = mirror->createChild(horizontal ? "HorizontalMirrorMask" : "VerticalMirrorMask");
    mask = maskNode->addComponent<platform::SpriteMask>();
    // With a unit square as its picture, the mask's local scale is also its size: a scale of 12
    // shows 12 units of the bar, which is 60 long.
    mask->sprite = Sprite::rect("MirrorMask", 1, 1);
    // Starts about as long as a level, so even the first level's mirror reaches its edges.
    maskNode->setLocalScale(horizontal ? platform::Vec3{12, 1, 1} : platform::Vec3{1, 12, 1});
}

// ---- Runway ---------------------------------------------------------------------------------

// Chevrons pointing the way the board travels (down), fading ahead of the leading line.
SpritePtr PathArrowsSprite() {
    std::vector<Polygon> polys;
    for (int i = 0; i < 4; ++i) {
        // The tips lie at -0.45, -0.77, -1.09 and -1.41, and the alpha falls from 0.55 to 0.19
        // with them. The ends of the arms sit 0.14 above the tip, which makes the chevron point
        // down. Its two arms are mirrored quads that meet at x = 0.
        const float y = -0.45f - 0.32f * static_cast<float>(i);
        const float a = 0.55f - 0.12f * static_cast<float>(i);
        const float w = 0.22f, t = 0.07f, drop = 0.14f;
        polys.push_back(Quad({-w, y + drop}, {-w + t, y + drop + t * 0.4f}, {0, y + t}, {0, y}, White(a)));
        polys.push_back(Quad({0, y}, {0, y + t}, {w - t, y + drop + t * 0.4f}, {w, y + drop}, White(a)));
    }
    return Sprite::make("RunwayPathArrows", std::move(polys));
}

// The three finish patterns share this width and base height, so swapping one for another leaves
// the line in the same place. They run from x = -24 to about 24.
constexpr float FINISH_HALF_WIDTH = 24;
constexpr float FINISH_Y = 0.42f;

SpritePtr FinishSquaresSprite() {
    std::vector<Polygon> polys;
    const float cell = 0.16f;
    int i = 0;
    for (float x = -FINISH_HALF_WIDTH; x < FINISH_HALF_WIDTH; x += cell, ++i)
        for (int r = 0; r < 2; ++r) {
            // The parity comes from the integer counter, not from x, because x gathers rounding
            // error over about 300 steps.
            const bool light = (i + r) % 2 == 0;
            const float y0 = FINISH_Y + cell * static_cast<float>(r);
            polys.push_back(Box(x, y0, x + cell, y0 + cell, light ? White(0.8f) : Color(0.05f, 0.05f, 0.07f, 0.55f)));
        }
    return Sprite::make("RunwayFinishLineSquares", std::move(polys));
}

SpritePtr FinishTrianglesSprite() {
    std::vector<Polygon> polys;
    const float w = 0.22f, h = 0.19f;
    int i = 0;
    // Each step is half a triangle's width, so upward and downward triangles interlock along the
    // row.
    for (float x = -FINISH_HALF_WIDTH; x < FINISH_HALF_WIDTH; x += w / 2, ++i) {
        const bool up = i % 2 == 0;
        for (int r = 0; r < 2; ++r) {
            const float y0 = FINISH_Y + h * static_cast<float>(r);
            // The second row is flipped against the first. In column 0, row 0 points up and row 1
            // points down, so their tips meet; in column 1 their bases meet. The light colour
            // follows the direction.
            const bool pointUp = up != (r == 1);
            const Color c = pointUp ? White(0.8f) : Color(0.05f, 0.05f, 0.07f, 0.55f);
            if (pointUp)
                polys.push_back(Tri({x, y0}, {x + w, y0}, {x + w / 2, y0 + h}, c));
            else
                polys.push_back(Tri({x, y0 + h}, {x + w / 2, y0}, {x + w, y0 + h}, c));
        }
    }
    return Sprite::make("RunwayFinishLineTriangles", std::move(polys));
}

SpritePtr FinishHexagonsSprite() {
    std::vector<Polygon> polys;
    const float r = 0.12f;
    // For hexagons standing on a point, the width is the square root of 3 times the radius, about
    // 0.208 here. Rows lie 1.5 radii apart and the second is shifted by half a width, so the two
    // interlock.
    const float w = r * std::sqrt(3.0f);
    int i = 0;
    for (float x = -FINISH_HALF_WIDTH; x < FINISH_HALF_WIDTH; x += w, ++i)
        for (int row = 0; row < 2; ++row) {
            const float cx = x + (row == 1 ? w / 2 : 0);
            const float cy = FINISH_Y + r + static_cast<float>(row) * r * 1.5f;
            Polygon hex;
            hex.color = (i + row) % 2 == 0 ? White(0.8f) : Color(0.05f, 0.05f, 0.07f, 0.55f);
            for (int k = 0; k < 6; ++k) {
                // Starting at 30 degrees puts a corner at 90 degrees, the top. The factor 0.94
                // below shrinks each hexagon within its cell and leaves a thin gap around it.
                const float a = PI / 6 + PI / 3 * static_cast<float>(k);
                hex.points.push_back({cx + r * 0.94f * std::cos(a), cy + r * 0.94f * std::sin(a)});
            }
            polys.push_back(hex);
        }
    return Sprite::make("RunwayFinishLineHexagons", std::move(polys));
}

// ---- interface ------------------------------------------------------------------------------

platform::RectTransform* AddRect(Node* parent, const std::string& name, Vec2 anchor, Vec2 size) {
    Node* n = parent->createChild(name);
    auto* rt = n->addComponent<platform::RectTransform>();
    // With both anchors on one point, sizeDelta is the actual size and does not follow the
    // parent's.
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = size;
    return rt;
}

// Where the anchors differ on an axis, the image stretches with its parent and sizeDelta is added
// to that span, so a negative value shortens it. Where they coincide, sizeDelta is the size
// itself.
platform::Image* AddImage(Node* parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                          Vec2 anchored, Vec2 sizeDelta, Color color) {
    Node* n = parent->createChild(name);
    auto* rt = n->addComponent<platform::RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->anchoredPosition = anchored;
    rt->sizeDelta = sizeDelta;
    auto* image = n->addComponent<platform::Image>();
    image->color = color;
    // These images are decoration and must not catch presses meant for what lies beneath them.
    image->raycastTarget = false;
    return image;
}

// A quarter ring filling a square, its centre at the square corner (cx, cy) in {0, 1}.
SpritePtr CornerSprite(int cx, int cy, float radius, float thickness) {
    std::vector<Polygon> polys;
    const int segments = 10;
    const Vec2 c{static_cast<float>(cx) * radius, static_cast<float>(cy) * radius};
    // Picks the quarter turn that opens into the square. For the top left corner the centre is (1,
    // 0), the square's bottom right, and the arc runs from 90 to 180 degrees.
    const float start = cx == 1 && cy == 0 ? PI / 2 : cx == 0 && cy == 0 ? 0 : cx == 0 ? -PI / 2 : PI;
    for (int i = 0; i < segments; ++i) {
        const float a0 = start + PI / 2 * static_cast<float>(i) / segments;
        const float a1 = start + PI / 2 * static_cast<float>(i + 1) / segments;
        const float ri = radius - thickness;
        Polygon p = Quad({c.x + ri * std::cos(a0), c.y + ri * std::sin(a0)},
                         {c.x + radius * std::cos(a0), c.y + radius * std::sin(a0)},
                         {c.x + radius * std::cos(a1), c.y + radius * std::sin(a1)},
                         {c.x + ri * std::cos(a1), c.y + ri * std::sin(a1)}, Color::white());
        p.hardEdges = {};
        polys.push_back(p);
    }
    return Sprite::make("FrameCorner", std::move(polys));
}

// The frame: a rounded ring set in from the frame rectangle so it runs a little outside
// the level (the rectangle is the level plus 394 canvas units).
void BuildFrame(platform::RectTransform* frame) {
    // The frame rectangle extends 197 units past the level on each side, so an inset of 181 puts
    // the ring's outer edge 16 units outside the level.
    constexpr float inset = 197 - 16;
    constexpr float radius = 40;
    constexpr float thickness = 7;
    const Color ring(1, 1, 1, 0.55f);
    Node* n = frame->node();
    // The straight bars stop 221 units from each end, exactly where the corner squares begin. In
    // an 800 unit frame a bar is 800 - 442 = 358 long. A different radius moves both together.
    const float edge = inset + radius;
    // Edges: top, bottom, left, right.
    AddImage(n, "Top", {0, 1}, {1, 1}, {0.5f, 1}, {0, -inset}, {-2 * edge, thickness}, ring);
    AddImage(n, "Bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, inset}, {-2 * edge, thickness}, ring);
    AddImage(n, "Left", {0, 0}, {0, 1}, {0, 0.5f}, {inset, 0}, {thickness, -2 * edge}, ring);
    AddImage(n, "Right", {1, 0}, {1, 1}, {1, 0.5f}, {-inset, 0}, {thickness, -2 * edge}, ring);
    struct Corner {
        const char* name;
        Vec2 anchor;
        int cx, cy;
    };
    // The last two numbers give the arc's centre, which is the corner of the square nearest the
    // middle of the frame.
    const Corner corners[] = {{"TopLeft", {0, 1}, 1, 0},
                              {"TopRight", {1, 1}, 0, 0},
                              {"BottomLeft", {0, 0}, 1, 1},
                              {"BottomRight", {1, 0}, 0, 1}};
    for (const Corner& c : corners) {
        const Vec2 pivot{c.anchor.x, c.anchor.y};
        // The pivot equals the anchor, so the offset has to point inwards: (181, -181) for the top
        // left. The corners keep their size when the frame is resized.
        const Vec2 offset{c.anchor.x == 0 ? inset : -inset, c.anchor.y == 0 ? inset : -inset};
        auto* img = AddImage(n, c.name, c.anchor, c.anchor, pivot, offset, {radius, radius}, ring);
        img->sprite = CornerSprite(c.cx, c.cy, radius, thickness);
    }
}

} // namespace

const ThemeArt& Themes() {
    // Made on the first call and shared from then on, so repeated builds reuse the same sprites.
    static const ThemeArt art = [] {
        ThemeArt a;
        a.blankLayer = BlankLayerSprite();
        // The position in this list is the theme number. The effect and gem colours below are
        // matched by the same index, so a new theme needs an entry in all three.
        a.fillLayers = {DunesSprite(), RaysSprite(), StripesSprite(), PeaksSprite(), FacetsSprite()};
        a.effectColors = {Color(0.88f, 0.96f, 1.0f), Color(1.0f, 0.9f, 1.0f), Color(1.0f, 0.94f, 0.84f),
                          Color(1.0f, 0.9f, 0.88f), Color(0.9f, 1.0f, 0.9f)};
        // In step with the palette cycle: blue, purple, orange, pink and green boards.
        a.gemColors = {"orange", "green", "blue", "purple", "red"};
        return a;
    }();
    return art;
}

void Build(Node* sceneParent, Node* interfaceParent, LevelScaleAndBordersManager* scaling,
           LevelColorsAndBackgroundsDisplayer* theme) {
    auto create = [&](const std::string& name) { return sceneParent ? sceneParent->createChild(name) : Node::create(name); };

    // ---- background -------------------------------------------------------------------
    Node* backgroundHolder = create("ColorFieldsBackgroundHolder");
    backgroundHolder->setLocalPosition({0, 0, 5});
    Node* root = backgroundHolder->createChild("LevelRootBackground");
    auto* rootRenderer = root->addComponent<SpriteRenderer>();
    const ThemeArt& art = Themes();
    auto* blankLayer = AddRenderer(root, "LevelBackgroundBlankLayer", art.blankLayer, BACKGROUND_SORTING_LAYER, 1);
    // The base hangs below the blank layer's node and so inherits its scale, which is why the
    // scaling loop further down leaves it out. Its order of 0 still draws it beneath its parent.
    auto* base = AddRenderer(blankLayer->node(), "LevelBackgroundBase", BaseSprite(), BACKGROUND_SORTING_LAYER, 0);
    // Each cover is ordered directly above its own layer: blank layer 1, its cover 2, fill layer
    // 3, its cover 4. This cover reuses the blank layer's picture, while the other is a plain
    // rectangle of the nominal size.
    auto* blankCover = AddRenderer(root, "BlankLayerWhiteCover", art.blankLayer, BACKGROUND_SORTING_LAYER, 2);
    auto* fillLayer = AddRenderer(root, "LevelBackgroundFillLayer", art.fillLayers.front(), BACKGROUND_SORTING_LAYER, 3);
    auto* fillCover = AddRenderer(root, "FillLayerWhiteCover", Sprite::rect("WhiteCover", BG_W, BG_H),
                                  BACKGROUND_SORTING_LAYER, 4);
    // With alpha 0 the covers are invisible until their alpha is raised.
    blankCover->color = fillCover->color = Color(1, 1, 1, 0);
    // Until the first level lays it out, the background fills the whole view.
    for (SpriteRenderer* sr : {blankLayer, fillLayer, blankCover, fillCover}) sr->node()->setLocalScale({1, 1.25f, 1});

    if (theme) {
        theme->LevelRootBackground = rootRenderer;
        theme->LevelBackgroundBlankLayer = blankLayer;
        theme->LevelBackgroundFillLayer = fillLayer;
        theme->LevelBackgroundBase = base;
        theme->BlankLayerWhiteCover = blankCover;
        theme->FillLayerWhiteCover = fillCover;
        // Repeats the single blank sprite once per fill layer, so both lists accept the same theme
        // index.
        theme->blankLayerSprites.assign(art.fillLayers.size(), art.blankLayer);
        theme->fillLayerSprites = art.fillLayers;
        theme->effectColorsByFillLayer = art.effectColors;
        theme->gemColorByFillLayer = art.gemColors;
        theme->gemRedParticleColor = Color(0.96f, 0.32f, 0.34f);
        theme->gemBlueParticleColor = Color(0.36f, 0.62f, 1.0f);
        theme->gemGreenParticleColor = Color(0.36f, 0.9f, 0.46f);
        theme->gemOrangeParticleColor = Color(1.0f, 0.66f, 0.22f);
        theme->gemPurpleParticleColor = Color(0.76f, 0.46f, 1.0f);
    }

    // ---- the board and what travels with it ------------------------------------------------
    Node* holder = create("ColorFieldsHolder");
    Node* horizontalMirror = nullptr;
    Node* verticalMirror = nullptr;
    platform::SpriteMask* horizontalMask = nullptr;
    platform::SpriteMask* verticalMask = nullptr;
    BuildMirror(holder, true, horizontalMirror, horizontalMask);
    BuildMirror(holder, false, verticalMirror, verticalMask);

    Node* arrows = holder->createChild("RunwayPathArrows");
    auto* arrowsRenderer = arrows->addComponent<SpriteRenderer>();
    arrowsRenderer->sprite = PathArrowsSprite();
    arrowsRenderer->sortingLayer = RUNWAY_SORTING_LAYER;
    Node* finishLines = holder->createChild("RunwayFinishLinesHolder");
    auto* squares = AddRenderer(finishLines, "RunwayFinishLineSquares", FinishSquaresSprite(), RUNWAY_SORTING_LAYER, 0);
    auto* triangles = AddRenderer(finishLines, "RunwayFinishLineTriangles", FinishTrianglesSprite(), RUNWAY_SORTING_LAYER, 0);
    auto* hexagons = AddRenderer(finishLines, "RunwayFinishLineHexagons", FinishHexagonsSprite(), RUNWAY_SORTING_LAYER, 0);
    // The finish line holder and its three patterns are switched off separately, so showing a
    // pattern takes two activations, the holder's and the pattern's own.
    for (Node* n : {horizontalMirror, verticalMirror, arrows, finishLines, squares->node(), triangles->node(),
                    hexagons->node()})
        n->setActive(false);

    if (scaling) {
        scaling->colorFieldsHolder = holder;
        scaling->colorFieldsBackgroundHolder = backgroundHolder;
        scaling->horizontalMirror = horizontalMirror;
        scaling->verticalMirror = verticalMirror;
        scaling->horizontalMirrorMask = horizontalMask;
        scaling->verticalMirrorMask = verticalMask;
        scaling->runwayPathArrows = arrows;
        scaling->runwayFinishLinesHolder = finishLines;
        scaling->runwayFinishLineSquares = squares->node();
        scaling->runwayFinishLineTriangles = triangles->node();
        scaling->runwayFinishLineHexagons = hexagons->node();
    }

    // ---- interface elements -------------------------------------------------------------------
    if (!interfaceParent) return;
    // Reached only with an interface parent. Without one, the manager's interface pointers below
    // are left as they were.
    Node* layoutNode = interfaceParent->createChild("LevelLayout");
    layoutNode->setAsFirstSibling();
    auto* layout = layoutNode->addComponent<platform::RectTransform>();
    layout->fillParent();

    // These small rectangles carry no image and serve only as positions. Two are tied to opposite
    // corners of the layout, the others start at its centre.
    auto* topLeft = AddRect(layoutNode, "GameAreaTopLeftCorner", {0, 1}, {4, 4});
    auto* bottomRight = AddRect(layoutNode, "GameAreaBottomRightCorner", {1, 0}, {4, 4});
    auto* center = AddRect(layoutNode, "LevelCenter", {0.5f, 0.5f}, {4, 4});
    auto* up = AddRect(layoutNode, "LevelBorder_up", {0.5f, 0.5f}, {4, 4});
    auto* down = AddRect(layoutNode, "LevelBorder_down", {0.5f, 0.5f}, {4, 4});
    auto* left = AddRect(layoutNode, "LevelBorder_left", {0.5f, 0.5f}, {4, 4});
    auto* right = AddRect(layoutNode, "LevelBorder_right", {0.5f, 0.5f}, {4, 4});
    // The 800 units are a starting size. The ring's bars are anchored to the frame's sides, so
    // they follow when it is resized.
    auto* frame = AddRect(layoutNode, "LevelFrame", {0.5f, 0.5f}, {800, 800});
    BuildFrame(frame);

    // Spans the full width as a faint band 22 units high. The bright core is its child, so it
    // moves and hides with the band.
    auto* bottomLine = AddImage(layoutNode, "RunwayBottomLine", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 22},
                                Color(1, 1, 1, 0.14f));
    AddImage(bottomLine->node(), "Core", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 5}, Color(1, 1, 1, 0.85f));

    // The casts give the list one common type, since bottomLine is an Image and the rest are
    // RectTransforms. The two game area corners and the centre stay active.
    for (platform::Component* c : {static_cast<platform::Component*>(up), static_cast<platform::Component*>(down),
                                   static_cast<platform::Component*>(left), static_cast<platform::Component*>(right),
                                   static_cast<platform::Component*>(frame), static_cast<platform::Component*>(bottomLine)})
        c->node()->setActive(false);

    if (scaling) {
        scaling->gameAreaTopLeftCorner = topLeft;
        scaling->gameAreaBottomRightCorner = bottomRight;
        scaling->levelCenter = center;
        scaling->levelBorder_up = up;
        scaling->levelBorder_down = down;
        scaling->levelBorder_left = left;
        scaling->levelBorder_right = right;
        scaling->levelFrame = frame;
        scaling->runwayBottomLine = bottomLine;
    }
}

Node* BuildMouseCollider(Node* sceneParent) {
    Node* n = sceneParent ? sceneParent->createChild("MouseCollider") : Node::create("MouseCollider");
    n->setPosition({-1000, -1000, -2});
    auto* collider = n->addComponent<platform::Collider2D>();
    collider->shape = platform::Collider2D::Shape::Circle;
    // Taken from the component's own constant so that the shape and the code using it agree on the
    // size.
    collider->radius = MouseCollider::RADIUS;
    // A trigger reports overlaps without pushing anything it touches.
    collider->isTrigger = true;
    collider->isProbe = true;
    n->addComponent<MouseCollider>();
    return n;
}

} // namespace PlaySceneLayout
