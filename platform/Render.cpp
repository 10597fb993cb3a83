/*
 * Builds sprite shapes from polygons, measures sprites and masks in world space, and converts
 * between world and screen coordinates. The shape factories all end in Sprite::make, which
 * computes the local bounds that renderers and masks later put through their node's matrix.
 * Cameras share one list, joined in awake and left on destruction, whose order decides which is
 * the main one. Both point conversions use the same camera matrix, one of them inverted.
 */
#include "platform/Render.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Node.h"

namespace platform {
namespace {
constexpr float kPi = 3.14159265358979f;

Rect boundsOf(const std::vector<Polygon>& polygons) {
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const Polygon& poly : polygons)
        for (Vec2 p : poly.points) {
            // The first point sets all four limits, so a picture lying away from the origin does
            // not get (0, 0) pulled into its box. With no points the result is a zero rectangle.
            if (!any) {
                x0 = x1 = p.x;
                y0 = y1 = p.y;
                any = true;
            }
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
    return {x0, y0, x1 - x0, y1 - y0};
}

// World AABB of a local rectangle under a transform.
Bounds worldBounds(const Affine& m, Rect r, float z) {
    // All four corners are needed because rotation can make any of them the extreme one: a 2 by 2
    // square turned 45 degrees spans about 2.83.
    Vec2 c[4] = {m.apply({r.x, r.y}), m.apply({r.xMax(), r.y}), m.apply({r.xMax(), r.yMax()}), m.apply({r.x, r.yMax()})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (Vec2 p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // The second member is half the size: x from 1 to 5 gives centre 3 and extent 2.
    return {{(x0 + x1) / 2, (y0 + y1) / 2, z}, {(x1 - x0) / 2, (y1 - y0) / 2, 0}};
}

// Positive when o, a, b turn left, negative when they turn right, zero when they are collinear.
float cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Andrew's monotone chain; counter-clockwise, collinear points dropped.
std::vector<Vec2> convexHull(std::vector<Vec2> pts) {
    // Sorting puts equal points side by side, as std::unique needs, and gives the left-to-right
    // order that both hull passes rely on.
    std::sort(pts.begin(), pts.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
    if (pts.size() < 3) return pts;
    std::vector<Vec2> hull(pts.size() * 2);
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    // Walks back for the upper chain; t stops the popping from eating into the finished lower
    // chain.
    for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0) --k;
        hull[k++] = pts[i - 1];
    }
    // The upper pass ends on the starting point again, so that repeat is cut off.
    hull.resize(k - 1);
    return hull;
}

std::vector<Camera*>& cameras() {
    static std::vector<Camera*> list;
    return list;
}

void forgetCamera(Camera* c) {
    auto& list = cameras();
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
}
} // namespace

// ---- sprites ---------------------------------------------------------------------------

std::shared_ptr<const Sprite> Sprite::make(std::string name, std::vector<Polygon> polygons) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    s->polygons = std::move(polygons);
    s->bounds = boundsOf(s->polygons);
    return s;
}

std::shared_ptr<const Sprite> Sprite::rect(std::string name, float w, float h, Color c) {
    Polygon p;
    p.points = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
    p.color = c;
    return make(std::move(name), {std::move(p)});
}

std::shared_ptr<const Sprite> Sprite::roundedRect(std::string name, float w, float h, float radius, Color c,
                                                  int cornerSegments) {
    // A radius of 10 on an 8 by 4 rectangle becomes 2, so opposite arcs cannot overlap.
    float r = std::clamp(radius, 0.0f, std::min(w, h) / 2);
    if (r <= 0) return rect(std::move(name), w, h, c);
    int seg = std::max(1, cornerSegments);
    const float hx = w / 2 - r, hy = h / 2 - r;
    // Listed from lower right counter-clockwise, to match arcs starting at -90, 0, 90 and 180
    // degrees; another order would cross the outline.
    const Vec2 centres[4] = {{hx, -hy}, {hx, hy}, {-hx, hy}, {-hx, -hy}};
    Polygon p;
    p.color = c;
    for (int corner = 0; corner < 4; ++corner) {
        float start = -90.0f + 90.0f * static_cast<float>(corner);
        for (int i = 0; i <= seg; ++i) {
            float a = (start + 90.0f * static_cast<float>(i) / static_cast<float>(seg)) * kPi / 180;
            Vec2 q = centres[corner] + Vec2{std::cos(a), std::sin(a)} * r;
            // A radius of half the side makes neighbouring corners meet in one point.
            if (!p.points.empty() && std::fabs(p.points.back().x - q.x) < 1e-6f && std::fabs(p.points.back().y - q.y) < 1e-6f)
                continue;
            p.points.push_back(q);
        }
    }
    // The loop compares only with the previous point, so the last arc meeting the first one is
    // handled here.
    if (p.points.size() > 1 && std::fabs(p.points.front().x - p.points.back().x) < 1e-6f &&
        std::fabs(p.points.front().y - p.points.back().y) < 1e-6f)
        p.points.pop_back();
    return make(std::move(name), {std::move(p)});
}

std::shared_ptr<const Sprite> Sprite::circle(std::string name, float radius, Color c, int segments) {
    return regularPolygon(std::move(name), std::max(3, segments), radius, 0, c);
}

std::shared_ptr<const Sprite> Sprite::regularPolygon(std::string name, int sides, float radius, float rotationDeg,
                                                     Color c) {
    sides = std::max(3, sides);
    Polygon p;
    p.color = c;
    for (int i = 0; i < sides; ++i) {
        // The first corner lies at rotationDeg from the x axis: four sides at 0 give a diamond, at
        // 45 an upright square.
        float a = (rotationDeg + 360.0f * static_cast<float>(i) / static_cast<float>(sides)) * kPi / 180;
        p.points.push_back({std::cos(a) * radius, std::sin(a) * radius});
    }
    return make(std::move(name), {std::move(p)});
}

// ---- renderers and masks ---------------------------------------------------------------

Bounds SpriteRenderer::bounds() const {
    const Node* n = node();
    Vec3 pos = n ? n->position() : Vec3{};
    if (!sprite || !n) return {pos, {0, 0, 0}};
    Rect r = sprite->bounds;
    // Mirrors about the local origin, not the sprite's centre: x from 1 to 4 becomes -4 to -1,
    // with the width unchanged.
    if (flipX) r.x = -r.xMax();
    if (flipY) r.y = -r.yMax();
    return worldBounds(n->worldMatrix(), r, pos.z);
}

Bounds SpriteMask::bounds() const {
    const Node* n = node();
    Vec3 pos = n ? n->position() : Vec3{};
    if (!sprite || !n) return {pos, {0, 0, 0}};
    return worldBounds(n->worldMatrix(), sprite->bounds, pos.z);
}

const std::vector<Vec2>& SpriteMask::localHull() const {
    // Compares pointers, so the hull is rebuilt only after a different sprite is set; a null
    // sprite leaves it empty.
    if (p_hullOf != sprite) {
        p_hull.clear();
        if (sprite) {
            std::vector<Vec2> pts;
            for (const Polygon& poly : sprite->polygons) pts.insert(pts.end(), poly.points.begin(), poly.points.end());
            p_hull = convexHull(std::move(pts));
        }
        p_hullOf = sprite;
    }
    return p_hull;
}

std::vector<Vec2> SpriteMask::worldPolygon() const {
    std::vector<Vec2> out;
    if (!node()) return out;
    const Affine m = node()->worldMatrix();
    for (Vec2 p : localHull()) out.push_back(m.apply(p));
    // A mirrored transform turns the hull clockwise.
    if (m.a * m.d - m.b * m.c < 0) std::reverse(out.begin(), out.end());
    return out;
}

// ---- camera ----------------------------------------------------------------------------

Camera* Camera::main() {
    for (Camera* c : cameras())
        if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

void Camera::awake() {
    // The search keeps a camera from being listed twice if awake runs again.
    if (std::find(cameras().begin(), cameras().end(), this) == cameras().end()) cameras().push_back(this);
}
void Camera::onDestroy() { forgetCamera(this); }
// Repeats the removal so that no dangling pointer stays listed if onDestroy did not run; removing
// an absent camera does nothing.
Camera::~Camera() { forgetCamera(this); }

Affine Camera::worldToScreenMatrix() const {
    const float h = static_cast<float>(Screen::height()), w = static_cast<float>(Screen::width());
    // Pixels per world unit: size 5 on a screen 1000 high gives 100. The lower limit avoids
    // division by zero.
    const float ppu = h / (2 * std::max(orthographicSize, 1e-6f));
    Vec2 pos;
    float rot = 0;
    if (const Node* n = node()) {
        pos = n->position().xy();
        // Adds up the rotations of the node and its ancestors; their scale is left out of the
        // view, so scaling the node does not zoom.
        for (const Node* p = n; p; p = p->parent()) rot += p->localRotation();
    }
    const Affine view = Affine::trs(pos, rot, {1, 1}).inverse();
    // The view brings the camera's position to the origin, which the outer matrix then places at
    // the screen centre.
    return Affine{ppu, 0, 0, ppu, w / 2, h / 2} * view;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec2 s = worldToScreenMatrix().apply(world.xy());
    return {s.x, s.y, world.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Vec2 w = worldToScreenMatrix().inverse().apply(screen.xy());
    return {w.x, w.y, screen.z};
}

float Camera::worldUnitsPerPixel() const {
    return 2 * std::max(orthographicSize, 1e-6f) / static_cast<float>(std::max(1, Screen::height()));
}

DrawList Renderer::buildDrawList() {
    DrawList list;
    buildDrawList(list);
    return list;
}

} // namespace platform
