/*
 * Works out which parts of the screen differ between two draw lists, and cuts a list down to one
 * such part. damageBetween() walks both lists in step, turns each difference into float boxes and
 * feeds them to a Collector, which merges them into a few pixel areas or gives up in favour of a
 * full frame. clipToArea() then builds, for one area, a smaller list that draws the same there and
 * is clipped so that it leaves the rest alone. sameDrawList() is the plain yes-or-no comparison.
 */
#include "platform/backend/sdl/FrameDamage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "platform/Fonts.h"

namespace platform::sdl {
namespace {
// Six floats with no padding: a padding byte could hold anything and make equal vertices look
// different.
static_assert(std::is_trivially_copyable_v<DrawVertex> && sizeof(DrawVertex) == 6 * sizeof(float),
              "vertices are compared byte for byte");

// Feathered edges and rounding reach a little past the vertices.
constexpr int MARGIN = 2;
// More separate areas than this are drawn as their union.
constexpr std::size_t MAX_RECTS = 4;
// Areas closer than this are merged (one fill instead of two overlapping setups).
constexpr int MERGE_GAP = 24;
// Damage over this share of the screen is drawn as a full frame.
constexpr double FULL_SHARE = 0.6;

bool sameColor(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// The byte comparison is stricter than comparing floats: 0 and -0 count as different, which costs
// a needless redraw but never misses a change.
bool sameCommand(const DrawCommand& a, const DrawCommand& b) {
    if (a.kind != b.kind) return false;
    switch (a.kind) {
    case DrawCommand::Triangles:
        return a.vertices.size() == b.vertices.size() &&
               (a.vertices.empty() ||
                std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(DrawVertex)) == 0);
    case DrawCommand::Text:
        return a.text == b.text && a.fontSize == b.fontSize && a.bold == b.bold && a.origin.x == b.origin.x &&
               a.origin.y == b.origin.y && sameColor(a.color, b.color);
    case DrawCommand::Clip: return a.clip == b.clip;
    case DrawCommand::NoClip: return true;
    }
    return false;
}

struct Box { // float bounds, empty while x0 > x1
    float x0 = 1, y0 = 1, x1 = 0, y1 = 0;
    bool empty() const { return x0 > x1 || y0 > y1; }
    void add(Vec2 p) {
        // The first point replaces the inverted starting bounds; taking min and max with them
        // would drag the box towards 0 and 1. A single point gives a box of no size that is still
        // not empty.
        if (empty()) {
            x0 = x1 = p.x;
            y0 = y1 = p.y;
            return;
        }
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
};

Box boxOf(const DrawVertex* v, std::size_t n) {
    Box b;
    for (std::size_t i = 0; i < n; ++i) b.add(v[i].pos);
    return b;
}

// Both axes must come closer than `gap`. With a gap of 24, an area ending at x = 10 meets one
// starting at 33 (33 - 24 < 10) but not one starting at 34.
bool overlaps(const PixelRect& a, const PixelRect& b, int gap) {
    return a.x - gap < b.x + b.w && b.x - gap < a.x + a.w && a.y - gap < b.y + b.h && b.y - gap < a.y + a.h;
}

PixelRect unite(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Gathers damage as pixel areas. Between calls the areas lie inside the screen, are not empty,
// number at most MAX_RECTS and keep at least MERGE_GAP apart on one axis, so they never overlap.
class Collector {
public:
    Collector(int width, int height) : p_w(width), p_h(height) {}

    void add(const Box& b) {
        if (b.empty() || !std::isfinite(b.x0) || !std::isfinite(b.y0) || !std::isfinite(b.x1) || !std::isfinite(b.y1)) {
            if (!b.empty()) p_full = true; // a vertex off in infinity: no sensible area
            return;
        }
        // Rounded outwards, then widened and cut to the screen: 10.3 to 20.2 becomes 8 to 23.
        const int x0 = std::max(0, int(std::floor(b.x0)) - MARGIN), y0 = std::max(0, int(std::floor(b.y0)) - MARGIN);
        const int x1 = std::min(p_w, int(std::ceil(b.x1)) + MARGIN), y1 = std::min(p_h, int(std::ceil(b.y1)) + MARGIN);
        if (x1 <= x0 || y1 <= y0) return; // off screen
        PixelRect r{x0, y0, x1 - x0, y1 - y0};
        // Swallow every area it touches, then every area the grown one touches.
        for (bool merged = true; merged;) {
            merged = false;
            for (std::size_t i = 0; i < p_rects.size(); ++i)
                if (overlaps(p_rects[i], r, MERGE_GAP)) {
                    r = unite(r, p_rects[i]);
                    p_rects.erase(p_rects.begin() + static_cast<std::ptrdiff_t>(i));
                    merged = true;
                    break;
                }
        }
        p_rects.push_back(r);
        // Collapsing to a single union keeps the list short, at the price of redrawing what lies
        // between the areas.
        if (p_rects.size() > MAX_RECTS) {
            PixelRect all = p_rects.front();
            for (const PixelRect& q : p_rects) all = unite(all, q);
            p_rects.assign(1, all);
        }
    }
    void full() { p_full = true; }
    bool isFull() const { return p_full; }

    // Returning `d` untouched asks for a full frame. The areas do not overlap, so their sum is the
    // true pixel count: on a 1000 x 500 screen, more than 300000 pixels means a full frame.
    FrameDamage result() const {
        FrameDamage d;
        if (p_full) return d;
        double area = 0;
        for (const PixelRect& r : p_rects) area += double(r.w) * r.h;
        if (area > FULL_SHARE * double(p_w) * p_h) return d;
        d.full = false;
        d.rects = p_rects;
        return d;
    }

private:
    int p_w, p_h;
    bool p_full = false;
    std::vector<PixelRect> p_rects;
};

// Two opposite corners are enough to span the box. At font size 20 the slack is 6 pixels on each
// side.
Box textBox(const DrawCommand& t, const Fonts& fonts) {
    // Glyphs may reach a little outside the measured advance (italics, overhangs).
    const float slack = t.fontSize * 0.25f + 1;
    const float w = fonts.measureWidth(t.text, t.fontSize, t.bold);
    const float h = fonts.lineHeight(t.fontSize);
    Box b;
    b.add({t.origin.x - slack, t.origin.y - slack});
    b.add({t.origin.x + w + slack, t.origin.y + h + slack});
    return b;
}
} // namespace

bool sameDrawList(const DrawList& a, const DrawList& b) {
    if (a.width != b.width || a.height != b.height || a.commands.size() != b.commands.size()) return false;
    if (!sameColor(a.clearColor, b.clearColor)) return false;
    for (std::size_t i = 0; i < a.commands.size(); ++i)
        if (!sameCommand(a.commands[i], b.commands[i])) return false;
    return true;
}

// Commands are paired by index, so a different count or kind leaves nothing sensible to compare
// and gives a full frame. No areas at all means that the lists draw the same.
FrameDamage damageBetween(const DrawList& shown, const DrawList& next, const Fonts* fonts) {
    Collector damage(next.width, next.height);
    if (shown.width != next.width || shown.height != next.height || shown.commands.size() != next.commands.size() ||
        !sameColor(shown.clearColor, next.clearColor))
        return {};
    for (std::size_t i = 0; i < next.commands.size() && !damage.isFull(); ++i) {
        const DrawCommand& a = shown.commands[i];
        const DrawCommand& b = next.commands[i];
        if (a.kind != b.kind) return {};
        if (sameCommand(a, b)) continue;
        switch (b.kind) {
        case DrawCommand::Triangles:
            if (a.vertices.size() == b.vertices.size()) {
                // Both places count: the old one has to be erased and the new one drawn.
                for (std::size_t v = 0; v + 3 <= b.vertices.size(); v += 3)
                    if (std::memcmp(&a.vertices[v], &b.vertices[v], 3 * sizeof(DrawVertex)) != 0) {
                        damage.add(boxOf(&a.vertices[v], 3));
                        damage.add(boxOf(&b.vertices[v], 3));
                    }
            } else {
                // Triangles came or went: what lies between the equal start and the equal end.
                const std::size_t na = a.vertices.size() / 3, nb = b.vertices.size() / 3;
                auto same = [&](std::size_t i, std::size_t j) {
                    return std::memcmp(&a.vertices[3 * i], &b.vertices[3 * j], 3 * sizeof(DrawVertex)) == 0;
                };
                // The tail stops where the head ended, so no triangle is counted twice. Going from
                // 10 triangles to 12 with head 4 and tail 6 leaves 0 old and 2 new ones; the empty
                // old range gives an empty box, which add() ignores.
                std::size_t head = 0, tail = 0;
                while (head < na && head < nb && same(head, head)) ++head;
                while (tail < na - head && tail < nb - head && same(na - 1 - tail, nb - 1 - tail)) ++tail;
                damage.add(boxOf(a.vertices.data() + 3 * head, 3 * (na - head - tail)));
                damage.add(boxOf(b.vertices.data() + 3 * head, 3 * (nb - head - tail)));
            }
            break;
        case DrawCommand::Text:
            // Without metrics the extent of the text is unknown, so the whole frame is drawn.
            if (!fonts) return {};
            damage.add(textBox(a, *fonts));
            damage.add(textBox(b, *fonts));
            break;
        case DrawCommand::Clip:
        case DrawCommand::NoClip: return {}; // what every later command may show has changed
        }
    }
    return damage.result();
}

// Commands keep their order, since later ones paint over earlier ones. `out` is overwritten, so
// one list can be reused for several areas.
void clipToArea(const DrawList& list, const PixelRect& area, DrawList& out) {
    out.width = list.width;
    out.height = list.height;
    out.clearColor = list.clearColor;
    out.commands.clear();
    const Rect whole{float(area.x), float(area.y), float(area.w), float(area.h)};
    auto clipTo = [&out](const Rect& r) {
        DrawCommand& c = out.commands.emplace_back();
        c.kind = DrawCommand::Clip;
        c.clip = r;
    };
    clipTo(whole);
    for (const DrawCommand& cmd : list.commands) {
        switch (cmd.kind) {
        case DrawCommand::Triangles: {
            // The command is made when a first triangle qualifies, so one with nothing near the
            // area leaves no trace. The pointer stays valid because nothing else is appended to
            // `out` during this loop.
            DrawCommand* kept = nullptr;
            for (std::size_t v = 0; v + 3 <= cmd.vertices.size(); v += 3) {
                const Box b = boxOf(&cmd.vertices[v], 3);
                // One pixel of leeway keeps triangles that end just outside: for an area from x =
                // 100 to 150, boxes reaching 99 or starting at 151 stay.
                if (b.x1 < whole.x - 1 || b.x0 > whole.xMax() + 1 || b.y1 < whole.y - 1 || b.y0 > whole.yMax() + 1) continue;
                if (!kept) {
                    kept = &out.commands.emplace_back();
                    kept->kind = DrawCommand::Triangles;
                }
                kept->vertices.insert(kept->vertices.end(), cmd.vertices.begin() + static_cast<std::ptrdiff_t>(v),
                                      cmd.vertices.begin() + static_cast<std::ptrdiff_t>(v + 3));
            }
            break;
        }
        // Text is kept without measuring it; the clip in force cuts off what falls outside.
        case DrawCommand::Text: out.commands.push_back(cmd); break;
        case DrawCommand::Clip: {
            // The list's own clip is narrowed to the area: 120 to 300 within 100 to 150 becomes
            // 120 to 150.
            const float x0 = std::max(cmd.clip.x, whole.x), y0 = std::max(cmd.clip.y, whole.y);
            const float x1 = std::min(cmd.clip.xMax(), whole.xMax()), y1 = std::min(cmd.clip.yMax(), whole.yMax());
            // An empty clip hides what follows; keep it on whole pixels so it stays empty.
            if (x1 <= x0 || y1 <= y0) clipTo(Rect{whole.x, whole.y, 0, 0});
            else clipTo(Rect{x0, y0, x1 - x0, y1 - y0});
            break;
        }
        // Lifting the clip altogether would let later commands paint outside the area, over pixels
        // that are being kept.
        case DrawCommand::NoClip: clipTo(whole); break;
        }
    }
}

} // namespace platform::sdl
