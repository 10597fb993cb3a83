#include "platform/backend/headless/FrameDamage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "platform/Fonts.h"

namespace platform::headless {
namespace {
static_assert(std::is_trivially_copyable_v<DrawVertex> && sizeof(DrawVertex) == 6 * sizeof(float),
              "vertices are compared byte for byte");

// Feathered edges and rounding reach a little past the vertices.
constexpr int MARGIN = 2;
// More separate areas than this are drawn as their union.
constexpr std::size_t MAX_RECTS = 4;
// Areas closer than this are merged (one fill instead of two overlapping setups).
constexpr int MERGE_GAP = 24;
// How far ahead (in triangles, in either list) a changed triangle is looked past for the
// place where the lists agree again.
constexpr std::size_t RESYNC_WINDOW = 2048;
// Damage over this share of the screen is drawn as a full frame.
constexpr double FULL_SHARE = 0.6;

bool sameColor(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

bool sameVertices(const DrawCommand& a, const DrawCommand& b, std::size_t from, std::size_t count) {
    return count == 0 || std::memcmp(&a.vertices[from], &b.vertices[from], count * sizeof(DrawVertex)) == 0;
}

// Pieces laid out alike are compared piece by piece, and those with one stamp are the same
// without reading them.
bool sameTriangles(const DrawCommand& a, const DrawCommand& b) {
    if (a.vertices.size() != b.vertices.size()) return false;
    if (a.hasPieces() && b.hasPieces() && a.pieces.size() == b.pieces.size()) {
        for (std::size_t i = 0; i < a.pieces.size(); ++i) {
            const DrawPiece &p = a.pieces[i], &q = b.pieces[i];
            if (p.first != q.first || p.count != q.count) return sameVertices(a, b, 0, a.vertices.size());
        }
        for (std::size_t i = 0; i < a.pieces.size(); ++i)
            if (a.pieces[i].stamp != b.pieces[i].stamp && !sameVertices(a, b, a.pieces[i].first, a.pieces[i].count))
                return false;
        return true;
    }
    return sameVertices(a, b, 0, a.vertices.size());
}

bool sameCommand(const DrawCommand& a, const DrawCommand& b) {
    if (a.kind != b.kind) return false;
    switch (a.kind) {
    case DrawCommand::Triangles: return sameTriangles(a, b);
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

bool overlaps(const PixelRect& a, const PixelRect& b, int gap) {
    return a.x - gap < b.x + b.w && b.x - gap < a.x + a.w && a.y - gap < b.y + b.h && b.y - gap < a.y + a.h;
}

PixelRect unite(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

class Collector {
public:
    Collector(int width, int height) : p_w(width), p_h(height) {}

    void add(const Box& b) {
        if (b.empty() || !std::isfinite(b.x0) || !std::isfinite(b.y0) || !std::isfinite(b.x1) || !std::isfinite(b.y1)) {
            if (!b.empty()) p_full = true; // a vertex off in infinity: no sensible area
            return;
        }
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
        if (p_rects.size() > MAX_RECTS) {
            PixelRect all = p_rects.front();
            for (const PixelRect& q : p_rects) all = unite(all, q);
            p_rects.assign(1, all);
        }
    }
    void full() { p_full = true; }
    bool isFull() const { return p_full; }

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
// Where a triangle of part of a list is found again. Triangles are hashed by their vertex
// positions, so that finding where two lists agree again after they part costs a lookup,
// not a scan: a tile raised above its neighbours moves its triangles far down the list, and
// a frame of many changed triangles would otherwise spend its look-ahead before it reached
// the place where the lists agree. Only as much of the list is hashed as lookups reach
// (lists that part in a few places hash a few stretches).
class TriangleIndex {
public:
    static constexpr std::size_t NONE = ~std::size_t(0);

    void reset(const DrawVertex* vertices, std::size_t from) {
        p_vertices = vertices;
        p_from = p_to = from;
        p_count = 0;
        p_next.clear();
        p_added.clear();
        grow(1024);
    }
    // The first triangle at `lo` or after and before `hi` equal to `t`, or NONE.
    // `lo` never goes back between calls.
    std::size_t find(const DrawVertex* t, std::size_t lo, std::size_t hi) {
        if (lo >= hi) return NONE;
        p_to = std::max(p_to, lo); // lookups only move on: what they passed is never asked for
        for (; p_to < hi; ++p_to) add(p_to);
        const std::uint32_t key = hash(t);
        for (std::size_t i = key & p_mask;; i = (i + 1) & p_mask) {
            const Slot& s = p_slots[i];
            if (s.last == EMPTY) return NONE;
            if (s.key != key) continue;
            // Newest first: the earliest match at `lo` or after is the last one met. Runs of
            // equal positions are short (a tile's fill, light and shadow share a shape).
            std::size_t found = NONE;
            for (std::uint32_t at = s.last; at != EMPTY && p_from + at >= lo; at = p_next[at])
                if (p_from + at < hi && std::memcmp(&p_vertices[3 * (p_from + at)], t, 3 * sizeof(DrawVertex)) == 0)
                    found = p_from + at;
            return found;
        }
    }

private:
    static constexpr std::uint32_t EMPTY = ~std::uint32_t(0);
    struct Slot {
        std::uint32_t key = 0, last = EMPTY; // the latest triangle with this hash
    };
    static std::uint32_t hash(const DrawVertex* t) {
        std::uint64_t h = 0x9E3779B97F4A7C15ull;
        for (int i = 0; i < 3; ++i) {
            std::uint32_t x, y;
            std::memcpy(&x, &t[i].pos.x, 4);
            std::memcpy(&y, &t[i].pos.y, 4);
            h = (h ^ ((std::uint64_t(x) << 32) | y)) * 0xFF51AFD7ED558CCDull;
            h ^= h >> 29;
        }
        return static_cast<std::uint32_t>(h >> 32);
    }
    void add(std::size_t t) {
        if (2 * (p_count + 1) > p_slots.size()) grow(2 * p_slots.size());
        insert(t);
        p_added.push_back(static_cast<std::uint32_t>(t - p_from));
    }
    void insert(std::size_t t) {
        const std::uint32_t key = hash(&p_vertices[3 * t]), at = static_cast<std::uint32_t>(t - p_from);
        if (p_next.size() <= at) p_next.resize(at + 1, EMPTY);
        for (std::size_t i = key & p_mask;; i = (i + 1) & p_mask) {
            Slot& s = p_slots[i];
            if (s.last == EMPTY) {
                s.key = key;
                ++p_count;
            } else if (s.key != key) {
                continue;
            }
            p_next[at] = s.last;
            s.last = at;
            return;
        }
    }
    void grow(std::size_t size) {
        p_slots.assign(size, Slot{});
        p_mask = size - 1;
        p_count = 0;
        for (std::uint32_t at : p_added) insert(p_from + at);
    }

    const DrawVertex* p_vertices = nullptr;
    std::size_t p_from = 0, p_to = 0, p_mask = 0, p_count = 0;
    std::vector<Slot> p_slots;
    std::vector<std::uint32_t> p_next;  // the triangle before with the same hash
    std::vector<std::uint32_t> p_added; // what is hashed, in list order
};

// The triangles of one command that differ between two frames. Both lists are walked side
// by side; where they part, the nearest place where they agree again (within
// RESYNC_WINDOW) tells triangles that came, went or moved (a tile gaining a marker, a
// tile's fill raised above its neighbours), so that only those are damaged, not everything
// after them. Triangles that match keep their order, so every pixel outside the damaged
// ones is covered by the same triangles in the same order.
// Returns how many triangles at the start both share.
std::size_t triangleDamage(const DrawCommand& a, const DrawCommand& b, Collector& damage) {
    const std::size_t na = a.vertices.size() / 3, nb = b.vertices.size() / 3;
    auto same = [&](std::size_t i, std::size_t j) {
        return std::memcmp(&a.vertices[3 * i], &b.vertices[3 * j], 3 * sizeof(DrawVertex)) == 0;
    };
    auto run = [&](const DrawCommand& c, std::size_t from, std::size_t count) {
        if (count) damage.add(boxOf(c.vertices.data() + 3 * from, 3 * count));
    };
    std::size_t head = 0, tail = 0;
    // The runs of pieces both lists share at the start and at the end need no reading.
    const bool pieces = a.hasPieces() && b.hasPieces();
    if (pieces) {
        const std::size_t pa = a.pieces.size(), pb = b.pieces.size();
        std::size_t k = 0;
        while (k < pa && k < pb && a.pieces[k].stamp == b.pieces[k].stamp && a.pieces[k].first == b.pieces[k].first) ++k;
        if (k > 0) head = std::min((std::size_t(a.pieces[k - 1].first) + a.pieces[k - 1].count) / 3, std::min(na, nb));
    }
    while (head < na && head < nb && same(head, head)) ++head;
    if (pieces) {
        const std::size_t pa = a.pieces.size(), pb = b.pieces.size();
        const std::size_t va = a.vertices.size(), vb = b.vertices.size();
        std::size_t k = 0;
        while (k < pa && k < pb && a.pieces[pa - 1 - k].stamp == b.pieces[pb - 1 - k].stamp &&
               va - a.pieces[pa - 1 - k].first == vb - b.pieces[pb - 1 - k].first)
            ++k;
        if (k > 0) tail = std::min((va - a.pieces[pa - k].first) / 3, std::min(na, nb) - head);
    }
    while (tail < na - head && tail < nb - head && same(na - 1 - tail, nb - 1 - tail)) ++tail;
    const std::size_t endA = na - tail, endB = nb - tail;
    thread_local TriangleIndex inA, inB;
    inA.reset(a.vertices.data(), head);
    inB.reset(b.vertices.data(), head);
    std::size_t i = head, j = head;
    while (i < endA && j < endB && !damage.isFull()) {
        if (same(i, j)) {
            ++i, ++j;
            continue;
        }
        // Triangles skipped in a (gone) or in b (came) to where the two agree again; the
        // nearer wins, and a match must hold for the next triangle too (when there is
        // one), so that a shape repeated further on is not taken for the place.
        auto confirmed = [&](std::size_t ia, std::size_t jb) {
            return ia + 1 >= endA || jb + 1 >= endB || same(ia + 1, jb + 1);
        };
        std::size_t gone = 0, came = 0;
        const std::size_t inAAt = inA.find(&b.vertices[3 * j], i + 1, std::min(endA, i + 1 + RESYNC_WINDOW));
        const std::size_t inBAt = inB.find(&a.vertices[3 * i], j + 1, std::min(endB, j + 1 + RESYNC_WINDOW));
        if (inAAt != TriangleIndex::NONE && confirmed(inAAt, j)) gone = inAAt - i;
        if (inBAt != TriangleIndex::NONE && confirmed(i, inBAt)) came = inBAt - j;
        if (gone && (!came || gone <= came)) {
            run(a, i, gone);
            i += gone;
        } else if (came) {
            run(b, j, came);
            j += came;
        } else { // changed in place
            run(a, i, 1);
            run(b, j, 1);
            ++i, ++j;
        }
    }
    run(a, i, endA - std::min(i, endA));
    run(b, j, endB - std::min(j, endB));
    return head;
}

std::size_t sharedLead(const DrawList& a, const DrawList& b) {
    if (a.commands.empty() || b.commands.empty() || a.commands[0].kind != DrawCommand::Triangles ||
        b.commands[0].kind != DrawCommand::Triangles)
        return 0;
    const std::vector<DrawVertex>&va = a.commands[0].vertices, &vb = b.commands[0].vertices;
    const std::size_t n = std::min(va.size(), vb.size()) / 3;
    std::size_t lead = 0;
    while (lead < n && std::memcmp(&va[3 * lead], &vb[3 * lead], 3 * sizeof(DrawVertex)) == 0) ++lead;
    return lead;
}
} // namespace

bool sameDrawList(const DrawList& a, const DrawList& b) {
    if (a.width != b.width || a.height != b.height || a.commands.size() != b.commands.size()) return false;
    if (!sameColor(a.clearColor, b.clearColor)) return false;
    for (std::size_t i = 0; i < a.commands.size(); ++i)
        if (!sameCommand(a.commands[i], b.commands[i])) return false;
    return true;
}

FrameDamage damageBetween(const DrawList& shown, const DrawList& next, const Fonts* fonts) {
    Collector damage(next.width, next.height);
    auto whole = [&] {
        FrameDamage d;
        d.lead = sharedLead(shown, next);
        return d;
    };
    if (shown.width != next.width || shown.height != next.height || shown.commands.size() != next.commands.size() ||
        !sameColor(shown.clearColor, next.clearColor))
        return whole();
    std::size_t lead = 0;
    for (std::size_t i = 0; i < next.commands.size() && !damage.isFull(); ++i) {
        const DrawCommand& a = shown.commands[i];
        const DrawCommand& b = next.commands[i];
        if (a.kind != b.kind) return whole();
        if (sameCommand(a, b)) {
            if (i == 0) lead = b.vertices.size() / 3;
            continue;
        }
        switch (b.kind) {
        case DrawCommand::Triangles: {
            const std::size_t head = triangleDamage(a, b, damage);
            if (i == 0) lead = head;
            break;
        }
        case DrawCommand::Text:
            if (!fonts) return whole();
            damage.add(textBox(a, *fonts));
            damage.add(textBox(b, *fonts));
            break;
        case DrawCommand::Clip:
        case DrawCommand::NoClip: return whole(); // what every later command may show has changed
        }
    }
    FrameDamage d = damage.result();
    d.lead = next.commands.empty() || next.commands[0].kind != DrawCommand::Triangles ? 0 : lead;
    return d;
}

void clipToArea(const DrawList& list, const PixelRect& area, DrawList& out, std::size_t skip) {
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
            DrawCommand* kept = nullptr;
            for (std::size_t v = &cmd == &list.commands.front() ? 3 * skip : 0; v + 3 <= cmd.vertices.size(); v += 3) {
                const Box b = boxOf(&cmd.vertices[v], 3);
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
        case DrawCommand::Text: out.commands.push_back(cmd); break;
        case DrawCommand::Clip: {
            const float x0 = std::max(cmd.clip.x, whole.x), y0 = std::max(cmd.clip.y, whole.y);
            const float x1 = std::min(cmd.clip.xMax(), whole.xMax()), y1 = std::min(cmd.clip.yMax(), whole.yMax());
            // An empty clip hides what follows; keep it on whole pixels so it stays empty.
            if (x1 <= x0 || y1 <= y0) clipTo(Rect{whole.x, whole.y, 0, 0});
            else clipTo(Rect{x0, y0, x1 - x0, y1 - y0});
            break;
        }
        case DrawCommand::NoClip: clipTo(whole); break;
        }
    }
}

namespace {

struct Edges { // a rectangle in draw-list pixels, exactly as the vertices give it
    float x0, y0, x1, y1;
};

// Two opaque one-colour triangles that together are exactly an axis-aligned rectangle.
// Coordinates must match exactly (not nearly), so that the two triangles share their
// diagonal and the fill's edge rule gives every pixel centre inside to one of them.
bool opaqueRectangle(const DrawVertex* t, Edges& r) {
    for (int i = 0; i < 6; ++i)
        if (t[i].color.a < 1 || !sameColor(t[i].color, t[i < 3 ? 0 : 3].color)) return false;
    const Box b = boxOf(t, 6);
    if (!(b.x1 > b.x0 && b.y1 > b.y0)) return false;
    // Corner 0..3 of each vertex (bit 0: right, bit 1: bottom).
    int corner[6];
    for (int i = 0; i < 6; ++i) {
        const bool left = t[i].pos.x == b.x0, right = t[i].pos.x == b.x1;
        const bool top = t[i].pos.y == b.y0, bottom = t[i].pos.y == b.y1;
        if (left == right || top == bottom) return false;
        corner[i] = (right ? 1 : 0) | (bottom ? 2 : 0);
    }
    // Each triangle uses three different corners and the two leave out opposite ones:
    // then they share a diagonal and tile the rectangle.
    auto missing = [&](int first) {
        int seen = 0;
        for (int i = first; i < first + 3; ++i) seen |= 1 << corner[i];
        for (int c = 0; c < 4; ++c)
            if (seen == (0b1111 & ~(1 << c))) return c;
        return -1;
    };
    const int m0 = missing(0), m1 = missing(3);
    if (m0 < 0 || m1 < 0 || (m0 ^ m1) != 3) return false;
    r = {b.x0, b.y0, b.x1, b.y1};
    return true;
}

// Two rectangles that share a whole edge exactly (the strips of a gradient): their union.
bool joinRectangles(const Edges& a, const Edges& b, Edges& out) {
    if (a.x0 == b.x0 && a.x1 == b.x1 && (a.y1 == b.y0 || b.y1 == a.y0)) {
        out = {a.x0, std::min(a.y0, b.y0), a.x1, std::max(a.y1, b.y1)};
        return true;
    }
    if (a.y0 == b.y0 && a.y1 == b.y1 && (a.x1 == b.x0 || b.x1 == a.x0)) {
        out = {std::min(a.x0, b.x0), a.y0, std::max(a.x1, b.x1), a.y1};
        return true;
    }
    return false;
}

// The pixels whose centres (x + 0.5) lie safely inside, after the fill rounds vertices
// to its sub-pixel grid.
PixelRect coveredPixels(const Edges& e, int width, int height) {
    constexpr float IN = 0.01f;
    const int x0 = std::max(0, int(std::ceil(e.x0 + IN - 0.5f))), x1 = std::min(width, int(std::floor(e.x1 - IN - 0.5f)) + 1);
    const int y0 = std::max(0, int(std::ceil(e.y0 + IN - 0.5f))), y1 = std::min(height, int(std::floor(e.y1 - IN - 0.5f)) + 1);
    if (x1 <= x0 || y1 <= y0) return {};
    return PixelRect{x0, y0, x1 - x0, y1 - y0};
}

} // namespace

bool dropHidden(const DrawList& list, DrawList& out) {
    if (list.width <= 0 || list.height <= 0) return false;
    const double screen = double(list.width) * double(list.height);
    // The last qualifying rectangle drawn while no clip applies hides the most.
    std::size_t coverCommand = 0, coverVertex = 0;
    PixelRect cover;
    bool found = false, clipped = false;
    for (std::size_t c = 0; c < list.commands.size(); ++c) {
        const DrawCommand& cmd = list.commands[c];
        if (cmd.kind == DrawCommand::Clip) clipped = true;
        else if (cmd.kind == DrawCommand::NoClip) clipped = false;
        if (cmd.kind != DrawCommand::Triangles || clipped) continue;
        // Opaque rectangles that join up into a larger one, counted from the first of them:
        // whatever the command draws between them is kept, only what came before is hidden.
        Edges run{};
        std::size_t runStart = 0;
        bool inRun = false;
        // Pieces say where no two triangles can make a rectangle: those stretches are not read.
        const bool pieces = cmd.hasPieces();
        std::size_t piece = 0;
        for (std::size_t v = 0; v + 6 <= cmd.vertices.size(); v += 3) {
            if (pieces) {
                while (cmd.pieces[piece].first + std::size_t(cmd.pieces[piece].count) <= v) ++piece;
                const DrawPiece& p = cmd.pieces[piece];
                if (!(p.corners & DrawPiece::PAIR)) {
                    // Only the pair across its end may be one.
                    const std::size_t end = p.first + std::size_t(p.count);
                    const bool across = (p.corners & DrawPiece::LAST) && piece + 1 < cmd.pieces.size() &&
                                        (cmd.pieces[piece + 1].corners & DrawPiece::FIRST);
                    const std::size_t next = across ? end - 3 : end;
                    if (next > v) {
                        v = next - 3;
                        continue;
                    }
                }
            }
            Edges r;
            if (!opaqueRectangle(&cmd.vertices[v], r)) continue;
            if (!inRun || !joinRectangles(run, r, run)) {
                run = r;
                runStart = v;
                inRun = true;
            }
            v += 3; // its second triangle
            const PixelRect px = coveredPixels(run, list.width, list.height);
            if (double(px.w) * double(px.h) < MIN_COVER_SHARE * screen) continue;
            coverCommand = c, coverVertex = runStart, cover = px, found = true;
        }
    }
    if (!found) return false;
    // Nothing drawn under it (a screen whose own background is the cover): nothing to drop,
    // and no copy of the list.
    const bool hidesSomething =
        coverVertex > 0 || std::any_of(list.commands.begin(), list.commands.begin() + std::ptrdiff_t(coverCommand),
                                       [](const DrawCommand& cmd) {
                                           return cmd.kind == DrawCommand::Text ||
                                                  (cmd.kind == DrawCommand::Triangles && !cmd.vertices.empty());
                                       });
    if (!hidesSomething) return false;

    DrawList before; // what lies under the rectangle
    before.width = list.width;
    before.height = list.height;
    before.commands.assign(list.commands.begin(), list.commands.begin() + std::ptrdiff_t(coverCommand));
    if (coverVertex > 0) {
        DrawCommand& head = before.commands.emplace_back();
        head.kind = DrawCommand::Triangles;
        head.vertices.assign(list.commands[coverCommand].vertices.begin(),
                             list.commands[coverCommand].vertices.begin() + std::ptrdiff_t(coverVertex));
    }

    out.width = list.width;
    out.height = list.height;
    out.clearColor = list.clearColor;
    out.commands.clear();
    // The uncovered strips: above, below, then left and right of the rectangle.
    const PixelRect strips[] = {
        {0, 0, list.width, cover.y},
        {0, cover.y + cover.h, list.width, list.height - cover.y - cover.h},
        {0, cover.y, cover.x, cover.h},
        {cover.x + cover.w, cover.y, list.width - cover.x - cover.w, cover.h},
    };
    DrawList part;
    for (const PixelRect& strip : strips) {
        if (strip.w <= 0 || strip.h <= 0) continue;
        clipToArea(before, strip, part);
        for (DrawCommand& cmd : part.commands) out.commands.push_back(std::move(cmd));
    }
    if (!out.commands.empty()) out.commands.emplace_back().kind = DrawCommand::NoClip;
    DrawCommand& rest = out.commands.emplace_back();
    rest.kind = DrawCommand::Triangles;
    rest.vertices.assign(list.commands[coverCommand].vertices.begin() + std::ptrdiff_t(coverVertex),
                         list.commands[coverCommand].vertices.end());
    out.commands.insert(out.commands.end(), list.commands.begin() + std::ptrdiff_t(coverCommand) + 1,
                        list.commands.end());
    return true;
}

} // namespace platform::headless
