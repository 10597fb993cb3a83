/*
 * Builds interface widgets as node trees and draws their icons from polygons laid out in code.
 * MakeNode and MakeFill create the bare node, the panel, image and text builders put a component
 * on it, and the button and star builders combine those. Icon looks a name up in its cache and on
 * a miss has build collect polygons through the shape helpers, after which finish marks the inner
 * seams and makes the sprite. Icon coordinates are centred on the origin with y upwards, and
 * angles run counter-clockwise from the right.
 */
#include "interface/Style.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <vector>

#include "board/BoardContext.h"
#include "content/ColorsDB.h"
#include "flow/GameFlowManager.h"
#include "interface/Star.h"
#include "interface/TextFit.h"
#include "localisation/LanguageManager.h"
#include "platform/Node.h"

namespace Style {

using namespace platform;

// The blend changes the alpha along with the colour, so the alpha of c is put back and a
// translucent colour stays as translucent as it was.
Color Lighten(Color c, float t) { return lerp(c, Color::white(), t).withAlpha(c.a); }
Color Darken(Color c, float t) { return lerp(c, Color::black(), t).withAlpha(c.a); }

Theme CurrentTheme() {
    Theme t{ColorsDB::FILL_BLUE, ColorsDB::BLANK_BLUE, ColorsDB::BACK_BLUE};
    if (auto* flow = GameFlowManager::instance()) {
        // Before the first theme is applied the colours are still unset (white).
        if (!(flow->fillColor() == Color() && flow->blankColor() == Color()))
            t = {flow->fillColor(), flow->blankColor(), flow->backColor()};
    }
    return t;
}

// ---- builders ------------------------------------------------------------------------------

RectTransform* RectOf(const Component* c) { return c ? RectOf(c->node()) : nullptr; }
RectTransform* RectOf(const Node* n) { return n ? n->getComponent<RectTransform>() : nullptr; }

// One point serves as both anchors and as the pivot, so pos is the offset from that point of the
// parent to the same point of the node. With BOTTOM and {0, 0} the node sits inside the parent's
// bottom edge; with TOP and {0, -8} it hangs 8 below the top edge.
Node* MakeNode(Node* parent, const std::string& name, Vec2 size, Vec2 anchor, Vec2 pos) {
    Node* n = Node::create(name, parent);
    auto* rt = n->addComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = anchor;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return n;
}

Node* MakeFill(Node* parent, const std::string& name) {
    Node* n = Node::create(name, parent);
    n->addComponent<RectTransform>()->fillParent();
    return n;
}

Image* MakePanel(Node* parent, const std::string& name, Vec2 size, Color color, float cornerRadius) {
    Node* n = MakeNode(parent, name, size);
    auto* img = n->addComponent<Image>();
    img->color = color;
    img->sliced = cornerRadius > 0;
    img->cornerRadius = cornerRadius;
    return img;
}

Image* MakeImage(Node* parent, const std::string& name, Vec2 size, SpritePtr sprite, Color color) {
    Node* n = MakeNode(parent, name, size);
    auto* img = n->addComponent<Image>();
    img->sprite = std::move(sprite);
    img->color = color;
    img->preserveAspect = true;
    // Pictures let touches through, so an icon lying on a button does not take the tap meant for
    // the button.
    img->raycastTarget = false;
    return img;
}

Image* MakeIcon(Node* parent, const std::string& name, const std::string& icon, float size, Color color) {
    // An unknown icon name gives a null sprite here, not an error.
    return MakeImage(parent, name, {size, size}, Icon(icon), color);
}

Text* MakeText(Node* parent, const std::string& name, Vec2 size, int fontSize, Color color, TextAnchor alignment) {
    Node* n = MakeNode(parent, name, size);
    auto* t = n->addComponent<Text>();
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = alignment;
    t->multiline = false;
    t->resizeTextMaxSize = fontSize;
    // The range for best fit, which matters once a caller turns bestFit on as MakeButton does.
    // Size 60 may shrink to 20, while size 30 stops at 12 because a third of it would be 10.
    t->resizeTextMinSize = std::max(12, fontSize / 3);
    t->bold = fontSize >= FONT_BODY;
    return t;
}

namespace {

// The label may be a translation key or plain text: a key the language manager knows is
// translated, and anything else is shown as it stands, also when there is no manager yet.
std::string labelText(const std::string& label) {
    auto* lm = LanguageManager::instance();
    if (lm && lm->translations().count(label)) return lm->GetText(label);
    return label;
}

Image* addLight(Node* button, Vec2 size, float radius, float inset) {
    Node* light = MakeNode(button, "Light", size, TOP, {0, -inset});
    auto* li = light->addComponent<Image>();
    li->color = Color::white().withAlpha(BoardContext::GENERAL_LIGHT_ALPHA);
    li->sliced = true;
    li->cornerRadius = radius;
    li->raycastTarget = false;
    return li;
}

} // namespace

// The upper part of a circle, cut by a chord: the gloss of a round button.
static SpritePtr LightCap() {
    // Seventeen points run from 25 to 155 degrees on a unit circle; the edge that closes the
    // polygon is the chord. The sprite is built on the first call and shared by all round buttons.
    static SpritePtr cap = [] {
        std::vector<Vec2> pts;
        for (int i = 0; i <= 16; ++i) {
            const float a = (25.0f + 130.0f * static_cast<float>(i) / 16.0f) * 3.14159265f / 180.0f;
            pts.push_back({std::cos(a), std::sin(a)});
        }
        return Sprite::make("LightCap", {Polygon{std::move(pts), Color::white(), {}}});
    }();
    return cap;
}

Button* MakeButton(Node* parent, const std::string& name, Vec2 size, Color color, const std::string& label,
                   const std::string& icon, int fontSize) {
    // A low button gets half its height as radius and so has fully round ends; a taller one stops
    // at BUTTON_RADIUS.
    const float radius = std::min(size.y * 0.5f, BUTTON_RADIUS);
    Image* bg = MakePanel(parent, name, size, color, radius);
    Node* n = bg->node();
    // A darker lip along the bottom edge gives the button its depth.
    Node* lip = MakeNode(n, "Shade", {size.x, std::max(8.0f, size.y * 0.1f)}, BOTTOM, {0, 0});
    auto* shade = lip->addComponent<Image>();
    shade->color = Color(0, 0, 0, 0.18f);
    shade->sliced = true;
    shade->cornerRadius = std::min(radius, 10.0f);
    shade->raycastTarget = false;

    auto* button = n->addComponent<Button>();
    button->targetGraphic = bg;

    // The icon takes 55% of the height up to 90. On a 400 x 120 button it is 66 wide and leaves
    // 360 - 66 - 10 = 284 for the text, against 352 without an icon.
    const float iconSize = std::min(size.y * 0.55f, 90.0f);
    Text* text = nullptr;
    if (!icon.empty()) {
        text = MakeText(n, "Text", {size.x * 0.9f - iconSize - 10, size.y * 0.78f}, fontSize, TEXT_LIGHT,
                        TextAnchor::MiddleLeft);
        MakeIcon(n, "Icon", icon, iconSize);
    } else {
        text = MakeText(n, "Text", {size.x * 0.88f, size.y * 0.78f}, fontSize, TEXT_LIGHT);
    }
    text->text = labelText(label);
    text->bestFit = true;
    // The gloss is inset from the top and narrowed at the sides so it stays within the rounded
    // corners. With radius 40 the inset is 8, each side loses 18 and the gloss has radius 28.
    const float inset = std::min(radius * 0.22f, 8.0f);
    addLight(n, {size.x - 2 * std::max(inset, radius * 0.45f), size.y * 0.4f}, std::max(4.0f, radius * 0.7f), inset);
    // The icon and its label are centred as one group; screens arrange them again whenever
    // they set a new text.
    if (!icon.empty()) TextFit::RearrangeIconAndTextInButton(button);
    return button;
}

Button* MakeIconButton(Node* parent, const std::string& name, float size, Color color, const std::string& icon) {
    // A radius of half the side turns the square panel into a circle.
    Image* bg = MakePanel(parent, name, {size, size}, color, size / 2);
    auto* button = bg->node()->addComponent<Button>();
    button->targetGraphic = bg;
    MakeIcon(bg->node(), "Icon", icon, size * 0.56f);
    // The cap of a circle just inside the upper rim catches the light.
    Image* light = addLight(bg->node(), {size * 0.78f, size * 0.3f}, 0, size * 0.06f);
    // The sprite now gives the gloss its shape, so the sliced rounded box set up by addLight is
    // switched off.
    light->sliced = false;
    light->sprite = LightCap();
    return button;
}

Star* MakeStar(Node* parent, const std::string& name, float size) {
    Node* n = MakeNode(parent, name, {size, size});
    auto* star = n->addComponent<Star>();
    star->Background = MakeImage(n, "Background", {size, size}, Icon("star"), Color(0, 0, 0, 0.28f));
    // The fill is 4% smaller than the background, which leaves a thin dark rim around a full star.
    // Both parts are created without choosing a state; callers pick one through ShowEmpty or
    // ShowFull.
    star->Fill = MakeImage(n, "Fill", {size * 0.96f, size * 0.96f}, Icon("star"), Color::white());
    return star;
}

Image* MakeCover(Node* parent, const std::string& name, Color color) {
    Node* n = MakeFill(parent, name);
    auto* img = n->addComponent<Image>();
    img->color = color;
    return img;
}

// ---- icon geometry -------------------------------------------------------------------------

namespace {

using Polys = std::vector<Polygon>;
constexpr float PI = std::numbers::pi_v<float>;

Vec2 polar(Vec2 c, float r, float deg) {
    const float a = deg * PI / 180.0f;
    return {c.x + r * std::cos(a), c.y + r * std::sin(a)};
}

Vec2 rotate(Vec2 p, float deg) {
    const float a = deg * PI / 180.0f;
    return {p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a)};
}

// Gives every polygon the same counter-clockwise order, whichever way the caller listed its
// points. The sum is twice the signed area and is negative for a clockwise list: the crown of
// "gems" adds up to -2720 and is reversed. Shapes may therefore be mirrored freely before they
// come here.
void add(Polys& out, std::vector<Vec2> pts, Color c) {
    float area = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
        area += a.x * b.y - b.x * a.y;
    }
    if (area < 0) std::reverse(pts.begin(), pts.end());
    out.push_back(Polygon{std::move(pts), c, {}});
}

void rect(Polys& out, float x0, float y0, float x1, float y1, Color c) {
    add(out, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, c);
}

void roundRect(Polys& out, float x0, float y0, float x1, float y1, float r, Color c, int seg = 5) {
    std::vector<Vec2> pts;
    // The corners go bottom right, top right, top left, bottom left, matching the arcs that start
    // at -90 degrees and turn 90 per corner, so the outline never crosses itself. The radius r
    // must not exceed half the shorter side; at exactly half, that side becomes a semicircle.
    const Vec2 centres[4] = {{x1 - r, y0 + r}, {x1 - r, y1 - r}, {x0 + r, y1 - r}, {x0 + r, y0 + r}};
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i <= seg; ++i) pts.push_back(polar(centres[k], r, -90.0f + 90.0f * k + 90.0f * i / seg));
    add(out, std::move(pts), c);
}

void circle(Polys& out, Vec2 c, float r, Color col, int seg = 28) {
    std::vector<Vec2> pts;
    // The first point is not repeated at the end, since a polygon closes itself.
    for (int i = 0; i < seg; ++i) pts.push_back(polar(c, r, 360.0f * i / seg));
    add(out, std::move(pts), col);
}

// An arc band from a0 to a1 degrees (counter-clockwise), as quads.
void ring(Polys& out, Vec2 c, float r0, float r1, float a0, float a1, int seg, Color col) {
    for (int i = 0; i < seg; ++i) {
        const float u = a0 + (a1 - a0) * i / seg, v = a0 + (a1 - a0) * (i + 1) / seg;
        add(out, {polar(c, r1, u), polar(c, r1, v), polar(c, r0, v), polar(c, r0, u)}, col);
    }
}

// The width w runs along the direction deg and h across it; the rectangle turns about its own
// centre c.
void rotRect(Polys& out, Vec2 c, float w, float h, float deg, Color col) {
    std::vector<Vec2> pts;
    for (Vec2 p : {Vec2{-w / 2, -h / 2}, Vec2{w / 2, -h / 2}, Vec2{w / 2, h / 2}, Vec2{-w / 2, h / 2}}) {
        const Vec2 q = rotate(p, deg);
        pts.push_back({c.x + q.x, c.y + q.y});
    }
    add(out, std::move(pts), col);
}

// A stroke with round ends.
void capsule(Polys& out, Vec2 a, Vec2 b, float width, Color col) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len = std::sqrt(dx * dx + dy * dy);
    rotRect(out, {(a.x + b.x) / 2, (a.y + b.y) / 2}, len, width, std::atan2(dy, dx) * 180.0f / PI, col);
    circle(out, a, width / 2, col, 14);
    circle(out, b, width / 2, col, 14);
}

// A star is concave, so it is put together from a pentagon of the inner points and five triangles.
// Each triangle's base is exactly one pentagon edge, which lets markSeams find it: for k = 0 the
// base runs from 54 to 126 degrees, and the pentagon has corners at 126 and 414, which is 54
// again.
void star5(Polys& out, Vec2 c, float outer, float inner, Color col) {
    std::vector<Vec2> pentagon;
    for (int k = 0; k < 5; ++k) pentagon.push_back(polar(c, inner, 90.0f + 36.0f + 72.0f * k));
    add(out, pentagon, col);
    for (int k = 0; k < 5; ++k) {
        const float a = 90.0f + 72.0f * k;
        add(out, {polar(c, inner, a - 36.0f), polar(c, outer, a), polar(c, inner, a + 36.0f)}, col);
    }
}

// Edges shared by two polygons of one colour are inner seams: drawn without feathering so
// a picture made of pieces shows no hairlines.
void markSeams(Polys& polys) {
    // The tolerance absorbs rounding, as the same corner may be reached through different angles.
    auto same = [](Vec2 a, Vec2 b) { return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f; };
    for (size_t i = 0; i < polys.size(); ++i) {
        auto& p = polys[i].points;
        for (size_t e = 0; e < p.size(); ++e) {
            const Vec2 a = p[e], b = p[(e + 1) % p.size()];
            bool shared = false;
            for (size_t j = 0; j < polys.size() && !shared; ++j) {
                // Edges between different colours stay feathered, because there the border is
                // meant to be seen.
                if (j == i || !(polys[j].color == polys[i].color)) continue;
                const auto& q = polys[j].points;
                for (size_t f = 0; f < q.size() && !shared; ++f) {
                    const Vec2 c = q[f], d = q[(f + 1) % q.size()];
                    // Two neighbours wound the same way run along their common edge in opposite
                    // directions, the first case; the second covers equal directions. Whole edges
                    // must coincide: in "lock" the top of each leg matches the end of the ring,
                    // but the bottom of a leg lies on a longer edge and is no seam.
                    shared = (same(a, d) && same(b, c)) || (same(a, c) && same(b, d));
                }
            }
            if (shared) polys[i].hardEdges.push_back(static_cast<int>(e));
        }
    }
}

// Every icon shares the same 100 x 100 box, so icons of one size line up.
SpritePtr finish(const std::string& name, Polys polys, bool squareBox = true) {
    // Runs before the box goes in, so the box takes no part in the search. Seams are edge numbers
    // within their own polygon, so shifting the polygons by one does not upset them.
    markSeams(polys);
    if (squareBox) polys.insert(polys.begin(), Polygon{{{-50, -50}, {50, -50}, {50, 50}, {-50, 50}}, Color::clear(), {}});
    return Sprite::make(name, std::move(polys));
}

const Color W = Color::white();

// Polygons added later lie over earlier ones, so each icon lists its body first and its DETAIL
// marks after it. A new icon should fit the box from -50 to 50, or ask finish to leave the box out
// as the flags do.
SpritePtr build(const std::string& name) {
    Polys p;
    if (name == "star") {
        star5(p, {0, -3}, 50, 21, GOLD);
    } else if (name == "starEmpty") {
        star5(p, {0, -3}, 50, 21, Color::white().withAlpha(0.3f));
    } else if (name == "starOutline") {
        star5(p, {0, -3}, 50, 21, W);
    } else if (name == "lock") {
        roundRect(p, -34, -46, 34, 8, 9, W);
        // The shackle is a half ring around y = 20; the two legs below carry it down to the top of
        // the body at y = 8.
        ring(p, {0, 20}, 16, 28, 0, 180, 10, W);
        rect(p, -28, 8, -16, 20, W);
        rect(p, 16, 8, 28, 20, W);
        circle(p, {0, -14}, 8, DETAIL, 18);
        add(p, {{-3, -22}, {3, -22}, {5, -36}, {-5, -36}}, DETAIL);
    } else if (name == "clock") {
        ring(p, {0, 0}, 36, 47, 0, 360, 28, W);
        // Each tick is 9 long and centred at radius 29, so it ends at 33.5, short of the rim that
        // starts at 36.
        for (int k = 0; k < 4; ++k) rotRect(p, polar({0, 0}, 29, 90.0f * k), 9, 5, 90.0f * k, W);
        capsule(p, {0, 0}, {0, 24}, 8, W);
        capsule(p, {0, 0}, {17, -10}, 8, W);
    } else if (name == "soundOn" || name == "soundOff") {
        rect(p, -44, -14, -26, 14, W);
        add(p, {{-26, -14}, {-4, -36}, {-4, 36}, {-26, 14}}, W);
        if (name == "soundOn") {
            ring(p, {-2, 0}, 13, 21, -50, 50, 8, W);
            ring(p, {-2, 0}, 28, 36, -52, 52, 10, W);
        } else {
            rotRect(p, {26, 0}, 40, 9, 45, W);
            rotRect(p, {26, 0}, 40, 9, -45, W);
        }
    } else if (name == "options") {
        circle(p, {0, 0}, 31, W, 32);
        // The teeth reach from radius 28 to 46 and so sink 3 into the disc of radius 31, leaving
        // no gap at their roots.
        for (int k = 0; k < 8; ++k) rotRect(p, polar({0, 0}, 37, 45.0f * k), 18, 17, 45.0f * k, W);
        circle(p, {0, 0}, 13, DETAIL, 22);
    } else if (name == "save") {
        roundRect(p, -42, -42, 42, 42, 8, W);
        rect(p, -24, 18, 20, 42, DETAIL);
        roundRect(p, -28, -34, 28, 2, 4, DETAIL);
        rect(p, 6, 22, 14, 38, W);
    } else if (name == "clear") {
        // An eraser over a baseline.
        Polys piece;
        rect(piece, -10, -17, 36, 17, W);
        rect(piece, -36, -17, -10, 17, DETAIL);
        for (auto& poly : piece) {
            for (auto& q : poly.points) {
                // The eraser is drawn upright around the origin, turned by 35 degrees and then
                // moved. Turning keeps the winding that add has set, so the points can be changed
                // in place and the polygon pushed directly.
                q = rotate(q, 35);
                q = {q.x + 4, q.y + 8};
            }
            p.push_back(poly);
        }
        roundRect(p, -44, -44, 44, -36, 4, W);
    } else if (name == "play") {
        add(p, {{-28, -38}, {40, 0}, {-28, 38}}, W);
    } else if (name == "delete") {
        roundRect(p, -40, 20, 40, 30, 3, W);
        rect(p, -12, 30, 12, 38, W);
        add(p, {{-31, -44}, {31, -44}, {35, 14}, {-35, 14}}, W);
        for (float x : {-17.0f, -3.0f, 11.0f}) rect(p, x, -34, x + 6, 4, DETAIL);
    } else if (name == "back") {
        add(p, {{-46, 0}, {-6, -36}, {-6, 36}}, W);
        // The shaft starts 2 inside the head, whose base is at x = -6, so the two overlap rather
        // than merely touch.
        rect(p, -8, -11, 44, 11, W);
    } else if (name == "arrow") {
        // The tip is at y = -48, so this arrow points down until its node is turned.
        add(p, {{0, -48}, {38, -6}, {-38, -6}}, W);
        rect(p, -13, -8, 13, 44, W);
    } else if (name == "check") {
        capsule(p, {-34, 2}, {-10, -24}, 16, W);
        capsule(p, {-10, -24}, {36, 30}, 16, W);
    } else if (name == "close") {
        rotRect(p, {0, 0}, 92, 16, 45, W);
        rotRect(p, {0, 0}, 92, 16, -45, W);
    } else if (name == "square") {
        roundRect(p, -42, -42, 42, 42, 6, W);
    } else if (name == "triangle") {
        add(p, {{-46, -40}, {46, -40}, {0, 40}}, W);
    } else if (name == "hexagon") {
        std::vector<Vec2> hex;
        // Starting at 90 degrees puts a corner at the top.
        for (int k = 0; k < 6; ++k) hex.push_back(polar({0, 0}, 48, 90.0f + 60.0f * k));
        add(p, hex, W);
    } else if (name == "basic") {
        // A shape and its reflection across a mirror.
        const int left[3][2] = {{1, 0}, {1, 1}, {1, 0}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 2; ++c) {
                // Each left cell is mirrored about x = 0 by the second call: column 0 covers -44
                // to -28 and its twin 28 to 44, column 1 covers -25 to -9 and its twin 9 to 25.
                const float y0 = 14 - 24.0f * r, x0 = -44 + 19.0f * c;
                const Color col = left[r][c] ? W : DETAIL;
                roundRect(p, x0, y0, x0 + 16, y0 + 16, 3, col, 2);
                roundRect(p, -x0 - 16, y0, -x0, y0 + 16, 3, col, 2);
            }
        roundRect(p, -3, -44, 3, 44, 3, W, 2);
    } else if (name == "oneTouch") {
        capsule(p, {-34, -28}, {-10, 12}, 10, W);
        capsule(p, {-10, 12}, {12, -14}, 10, W);
        capsule(p, {12, -14}, {36, 30}, 10, W);
        circle(p, {-34, -28}, 14, W);
        add(p, {{36, 44}, {26, 24}, {46, 24}}, W);
    } else if (name == "jungle") {
        std::vector<Vec2> leaf;
        const Vec2 a{-36, -36}, b{40, 40};
        const int n = 16;
        for (int i = 0; i <= n; ++i) { // one side, then the other
            const float t = static_cast<float>(i) / n, w = 26 * std::sin(PI * t);
            // The outline follows the diagonal from a to b and steps sideways by w, which is 0 at
            // both tips and 26 in the middle. At t = 0.5 the spine is at (2, 2) and this side at
            // about (20.4, -16.4).
            leaf.push_back({a.x + (b.x - a.x) * t + w * 0.7071f, a.y + (b.y - a.y) * t - w * 0.7071f});
        }
        // The way back leaves out both ends, since the two sides meet there and the points would
        // be doubled.
        for (int i = n - 1; i >= 1; --i) {
            const float t = static_cast<float>(i) / n, w = 26 * std::sin(PI * t);
            leaf.push_back({a.x + (b.x - a.x) * t - w * 0.7071f, a.y + (b.y - a.y) * t + w * 0.7071f});
        }
        add(p, leaf, W);
        capsule(p, {-30, -30}, {30, 30}, 4, DETAIL);
        capsule(p, {-36, -36}, {-46, -46}, 6, W);
    } else if (name == "gems") {
        add(p, {{-44, 8}, {-24, 28}, {24, 28}, {44, 8}}, W);
        add(p, {{-44, 6}, {-14, 6}, {0, -44}}, Color(0.86f, 0.86f, 0.86f));
        add(p, {{-14, 6}, {14, 6}, {0, -44}}, W);
        add(p, {{14, 6}, {44, 6}, {0, -44}}, Color(0.74f, 0.74f, 0.74f));
        add(p, {{-10, 28}, {10, 28}, {16, 8}, {-16, 8}}, Color(0.9f, 0.9f, 0.9f));
    } else if (name == "runway") {
        add(p, {{-46, -46}, {46, -46}, {16, 46}, {-16, 46}}, W);
        const float dash[4][2] = {{-40, -20}, {-11, 5}, {13, 27}, {34, 43}};
        for (auto& d : dash) {
            // Half widths shrink with height to follow the narrowing runway: 5.76 at y = -40 and
            // 2.44 at y = 43. The dashes also get shorter towards the top.
            const float w0 = 6 - (d[0] + 46) * 0.04f, w1 = 6 - (d[1] + 46) * 0.04f;
            add(p, {{-w0, d[0]}, {w0, d[0]}, {w1, d[1]}, {-w1, d[1]}}, DETAIL);
        }
    } else if (name == "endless") {
        // The centres are 42 apart and the outer radii add up to 46, so the loops overlap by 4 in
        // the middle.
        ring(p, {-21, 0}, 11, 23, 0, 360, 24, W);
        ring(p, {21, 0}, 11, 23, 0, 360, 24, W);
    } else if (name == "myLevels") {
        for (float y : {28.0f, 0.0f, -28.0f}) {
            star5(p, {-34, y}, 12, 5, W);
            roundRect(p, -16, y - 7, 44, y + 7, 7, W, 3);
        }
    } else if (name == "editor") {
        Polys piece;
        rect(piece, -24, -11, 30, 11, W);
        add(piece, {{-24, -11}, {-24, 11}, {-46, 0}}, W);
        add(piece, {{-38, -4}, {-38, 4}, {-46, 0}}, DETAIL);
        rect(piece, 30, -11, 42, 11, DETAIL);
        for (auto& poly : piece) {
            // The pencil is drawn lying with its tip to the left; the turn of 45 degrees brings
            // the tip to the lower left.
            for (auto& q : poly.points) q = rotate(q, 45);
            p.push_back(poly);
        }
    } else if (name == "flagGerman") {
        rect(p, -45, 10, 45, 30, Color::hex(0x1E1E1E));
        rect(p, -45, -10, 45, 10, Color::hex(0xDD2222));
        rect(p, -45, -30, 45, -10, Color::hex(0xFFCC1A));
        // Flags are 90 x 60 and go without the square box, so the sprite keeps the flag's own
        // proportions.
        return finish(name, std::move(p), false);
    } else if (name == "flagSpanish") {
        rect(p, -45, 15, 45, 30, Color::hex(0xC8202A));
        rect(p, -45, -15, 45, 15, Color::hex(0xFFC61E));
        rect(p, -45, -30, 45, -15, Color::hex(0xC8202A));
        return finish(name, std::move(p), false);
    } else if (name == "flagChinese") {
        rect(p, -45, -30, 45, 30, Color::hex(0xDE2910));
        const Color y = Color::hex(0xFFDE00);
        star5(p, {-29, 14}, 9, 3.6f, y);
        for (Vec2 c : {Vec2{-17, 25}, Vec2{-12, 18}, Vec2{-12, 9}, Vec2{-17, 2}}) star5(p, c, 3.2f, 1.3f, y);
        return finish(name, std::move(p), false);
    } else if (name == "flagEnglish") {
        const Color blue = Color::hex(0x1F3C88), red = Color::hex(0xCF1F2E);
        rect(p, -45, -30, 45, 30, blue);
        // Diagonal bands from corner to corner, clipped to the flag.
        auto diagonal = [&](float half, Color c, bool rising) {
            const float s = rising ? 1.0f : -1.0f;
            // The corners are cut 1.5 times as far along x as along y, the flag's 90 to 60 ratio,
            // so the band's long edges stay parallel to the diagonal. With half = 9 the cuts are
            // 13.5 and 9. A falling band comes out clockwise and is turned round by add.
            add(p, {{-45, -30 * s + half * s}, {-45, -30 * s}, {-45 + half * 1.5f, -30 * s}, {45, 30 * s - half * s},
                    {45, 30 * s}, {45 - half * 1.5f, 30 * s}},
                c);
        };
        diagonal(9, W, true);
        diagonal(9, W, false);
        diagonal(4, red, true);
        diagonal(4, red, false);
        // The upright cross goes over the finished diagonals and hides their crossing; each red
        // band follows its wider white one, which leaves the white borders.
        rect(p, -45, -9, 45, 9, W);
        rect(p, -9, -30, 9, 30, W);
        rect(p, -45, -5, 45, 5, red);
        rect(p, -5, -30, 5, 30, red);
        return finish(name, std::move(p), false);
    } else {
        return nullptr;
    }
    return finish(name, std::move(p));
}

} // namespace

// Each name is built once and its sprite is then shared by all who ask, so the costly seam search
// is not repeated. An unknown name is cached as null too. The map has no lock, so calls must not
// overlap between threads.
SpritePtr Icon(const std::string& name) {
    static std::map<std::string, SpritePtr> cache;
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    SpritePtr sprite = build(name);
    cache.emplace(name, sprite);
    return sprite;
}

SpritePtr ParticleDot() {
    static SpritePtr s = [] {
        Polys p;
        circle(p, {0, 0}, 10, Color::white(), 20);
        // Built without the box, as the 100 x 100 frame would dwarf a dot of radius 10.
        return finish("particleDot", std::move(p), false);
    }();
    return s;
}

SpritePtr ParticleSquare() {
    static SpritePtr s = Sprite::rect("particleSquare", 16, 16);
    return s;
}

SpritePtr ParticleTriangle() {
    static SpritePtr s = Sprite::regularPolygon("particleTriangle", 3, 11, 90);
    return s;
}

SpritePtr ParticleHexagon() {
    static SpritePtr s = Sprite::regularPolygon("particleHexagon", 6, 9, 90);
    return s;
}

SpritePtr ParticleStar() {
    static SpritePtr s = [] {
        Polys p;
        star5(p, {0, 0}, 10, 4.2f, GOLD);
        return finish("particleStar", std::move(p), false);
    }();
    return s;
}

} // namespace Style
