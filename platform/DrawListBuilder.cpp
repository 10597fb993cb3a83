// Flattens the scene (through the main camera) and then the interface canvases into the
// draw list. Everything ends up in the list's top-left, y-down pixel space.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/DrawGeometry.h"
#include "platform/Engine.h"
#include "platform/Fonts.h"
#include "platform/Node.h"
#include "platform/Render.h"
#include "platform/Ui.h"

namespace platform {
namespace {
using draw::PolyVertex;
using draw::WorkPoly;

// Stamps are never given twice, whichever thread builds; a new generation makes every
// renderer's kept triangles stale.
std::atomic<std::uint64_t> g_stamps{0};
std::atomic<std::uint64_t> g_generation{1};
std::uint64_t freshStamp() { return g_stamps.fetch_add(1, std::memory_order_relaxed) + 1; }

template <class T>
bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

using Role = Component::DrawRole;

constexpr std::uint8_t bit(Role r) { return static_cast<std::uint8_t>(r); }

template <class T>
const T* as(const Component* c) {
    return static_cast<const T*>(c);
}

// Node::localMatrix without the trigonometry for the common unrotated case.
Affine localOf(const Node* n) {
    const Vec3 p = n->localPosition(), s = n->localScale();
    const float r = n->localRotation();
    if (r == 0) return {s.x, 0, 0, s.y, p.x, p.y};
    return Affine::trs({p.x, p.y}, r, {s.x, s.y});
}

struct Box {
    float x0, y0, x1, y1;
};

Box boxOf(const Affine& m, Rect r) {
    const Vec2 c[4] = {m.apply({r.x, r.y}), m.apply({r.xMax(), r.y}), m.apply({r.xMax(), r.yMax()}),
                       m.apply({r.x, r.yMax()})};
    Box b{c[0].x, c[0].y, c[0].x, c[0].y};
    for (Vec2 p : c) {
        b.x0 = std::min(b.x0, p.x);
        b.x1 = std::max(b.x1, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

bool overlaps(const Box& a, const Box& b) { return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1; }

struct SceneItem {
    const SpriteRenderer* renderer;
    Affine world;
    int layer, order, seq, mask;
};

// A mask in reach of part of the scene; `parent` links to the next mask further out, so
// the masks that reach a renderer form a chain.
struct MaskEntry {
    int parent = -1;
    const SpriteMask* mask = nullptr;
    std::vector<Vec2> poly; // draw-list pixels
    Box box{};
};

class Builder {
public:
    void build(DrawList& out);

private:
    DrawCommand& command(DrawCommand::Kind kind);
    void endTriangles();
    // Appends a piece to the list, writing its vertices only where the command does not
    // hold them at this place already.
    void place(const DrawVertex* v, std::size_t count, std::uint64_t stamp, std::uint8_t corners);
    // The same for the piece in p_emit, made this frame: it keeps the stamp of the piece made
    // in the same turn of the last build when that had the same vertices.
    void placeEmitted();
    const DrawPiece* oldPieceHere();
    void emit(const WorkPoly& poly, Color c) { draw::emitConvex(poly, c, true, p_emit); }

    void collectScene(const Node* n, const Affine& parent, int maskTop);
    void drawSceneItem(const SceneItem& item);
    void toWork(const Polygon& poly, const Affine& m); // into p_poly
    void visitUi(const Node* n, const Affine& m);
    void drawImage(const Image& img, const Affine& m) {
        emitImage(img, m);
        placeEmitted();
    }
    void emitImage(const Image& img, const Affine& m);
    void drawText(const Text& txt, const Affine& m);
    void setClip(bool on, Rect r);
    bool visible(const Box& b) const;

    DrawList* p_out = nullptr;
    std::size_t p_used = 0;
    std::size_t p_firstBatchHint = 0;
    // The Triangles command being written: its vertices [0, p_at) are this frame's; the
    // pieces it held before (p_old) tell which of the rest already are what comes next.
    DrawCommand* p_tri = nullptr;
    std::size_t p_at = 0, p_oldAt = 0;
    std::vector<DrawPiece> p_old;
    std::vector<DrawVertex> p_emit; // a piece being made that no renderer keeps
    // The pieces made afresh every build (images, masked renderers), in the order made, as
    // the last build made them: so both lists a window takes turns with get the same stamps.
    struct Made {
        std::uint64_t stamp = 0, generation = 0;
        std::uint8_t corners = 0;
        std::vector<DrawVertex> vertices;
    };
    std::vector<Made> p_made;
    std::size_t p_madeCount = 0;
    std::uint64_t p_generation = 0;
    float p_w = 0, p_h = 0;
    Affine p_worldToDraw, p_screenToDraw;
    int p_seq = 0;
    std::vector<SceneItem> p_items;
    std::vector<std::uint64_t> p_keys;
    std::vector<MaskEntry> p_masks;
    std::size_t p_maskCount = 0;
    std::vector<const MaskEntry*> p_reach;
    WorkPoly p_poly, p_scratchA, p_scratchB, p_scratchC;
    std::vector<WorkPoly> p_rest, p_next;
    bool p_clipping = false;
    Rect p_clip;
};

DrawCommand& Builder::command(DrawCommand::Kind kind) {
    endTriangles();
    auto& cmds = p_out->commands;
    if (p_used == cmds.size()) {
        cmds.emplace_back();
        // A list built from scratch would otherwise grow its vertex buffer step by step.
        if (kind == DrawCommand::Triangles && p_used == 0) cmds.back().vertices.reserve(p_firstBatchHint);
    }
    DrawCommand& c = cmds[p_used++];
    const bool keep = kind == DrawCommand::Triangles && c.kind == DrawCommand::Triangles && c.hasPieces();
    c.kind = kind;
    p_old.clear();
    if (keep) p_old.swap(c.pieces);
    else c.vertices.clear();
    c.pieces.clear();
    c.text.clear();
    c.fontSize = 0;
    c.bold = false;
    c.origin = {};
    c.color = {};
    c.clip = {};
    if (kind == DrawCommand::Triangles) {
        p_tri = &c;
        p_at = p_oldAt = 0;
    }
    return c;
}

void Builder::endTriangles() {
    if (!p_tri) return;
    p_tri->vertices.resize(p_at);
    p_tri = nullptr;
}

const DrawPiece* Builder::oldPieceHere() {
    while (p_oldAt < p_old.size() && p_old[p_oldAt].first < p_at) ++p_oldAt;
    return p_oldAt < p_old.size() && p_old[p_oldAt].first == p_at ? &p_old[p_oldAt] : nullptr;
}

void Builder::place(const DrawVertex* v, std::size_t count, std::uint64_t stamp, std::uint8_t corners) {
    if (count == 0) return;
    if (!p_tri) command(DrawCommand::Triangles);
    std::vector<DrawVertex>& out = p_tri->vertices;
    const DrawPiece* old = oldPieceHere();
    // What the command held here before is kept only where it is this piece: everything
    // at or after p_at is still as that frame left it.
    const bool there = old && old->count == count && old->stamp == stamp;
    if (!there) {
        if (out.size() >= p_at + count) {
            std::memcpy(out.data() + p_at, v, count * sizeof(DrawVertex));
        } else {
            // Past the end of what the command held: appended, not first filled with defaults.
            out.resize(p_at);
            out.insert(out.end(), v, v + count);
        }
    }
    p_tri->pieces.push_back({static_cast<std::uint32_t>(p_at), static_cast<std::uint32_t>(count), stamp, corners});
    p_at += count;
}

void Builder::placeEmitted() {
    const std::size_t count = p_emit.size();
    if (count == 0) return;
    if (p_madeCount == p_made.size()) p_made.emplace_back();
    Made& made = p_made[p_madeCount++];
    if (made.generation != p_generation || made.vertices.size() != count ||
        std::memcmp(made.vertices.data(), p_emit.data(), count * sizeof(DrawVertex)) != 0) {
        made.vertices.swap(p_emit);
        made.stamp = freshStamp();
        made.generation = p_generation;
        made.corners = draw::cornersOf(made.vertices.data(), count);
    }
    p_emit.clear();
    place(made.vertices.data(), count, made.stamp, made.corners);
}

bool Builder::visible(const Box& b) const {
    constexpr float m = 2; // the fringe reaches a little beyond the shape
    if (b.x1 < -m || b.y1 < -m || b.x0 > p_w + m || b.y0 > p_h + m) return false;
    if (p_clipping && (b.x1 < p_clip.x - m || b.y1 < p_clip.y - m || b.x0 > p_clip.xMax() + m || b.y0 > p_clip.yMax() + m))
        return false;
    return true;
}

void Builder::build(DrawList& out) {
    p_out = &out;
    p_used = 0;
    p_tri = nullptr;
    p_emit.clear();
    p_madeCount = 0;
    p_generation = g_generation.load(std::memory_order_relaxed);
    out.width = Screen::width();
    out.height = Screen::height();
    p_w = static_cast<float>(out.width);
    p_h = static_cast<float>(out.height);
    p_screenToDraw = {1, 0, 0, -1, 0, p_h};
    p_clipping = false;

    Camera* cam = Camera::main();
    out.clearColor = cam ? cam->backgroundColor : Color(0, 0, 0, 1);
    if (cam) {
        p_worldToDraw = p_screenToDraw * cam->worldToScreenMatrix();
        p_items.clear();
        p_maskCount = 0;
        p_seq = 0;
        const Node* root = Engine::instance().root();
        collectScene(root, Affine{}, -1);
        // Sort small keys, not the items: (layer, order) in the high bits, scene order low.
        p_keys.clear();
        for (const SceneItem& item : p_items) {
            auto bias = [](int v) { return static_cast<std::uint64_t>(std::clamp(v, -32768, 32767) + 32768); };
            p_keys.push_back(bias(item.layer) << 48 | bias(item.order) << 32 | static_cast<std::uint32_t>(item.seq));
        }
        std::sort(p_keys.begin(), p_keys.end());
        for (std::uint64_t key : p_keys) drawSceneItem(p_items[static_cast<std::uint32_t>(key)]);
    }

    // Canvases nested in another are drawn in place, in hierarchy order, by their root.
    for (Canvas* canvas : Canvas::all()) {
        if (!canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
        canvas->layout();
        visitUi(canvas->node(), canvas->node()->worldMatrix());
        if (p_clipping) setClip(false, {});
    }
    endTriangles();
    out.commands.resize(p_used);
    p_firstBatchHint = !out.commands.empty() ? out.commands.front().vertices.size() : 0;
    p_out = nullptr;
}

// ---- scene ---------------------------------------------------------------------------

void Builder::collectScene(const Node* n, const Affine& parent, int maskTop) {
    const Affine m = parent * localOf(n);
    if (n->hasDrawRole(bit(Role::Renderer)))
        for (const auto& c : n->components()) {
            if (c->drawRole() != Role::Renderer) continue;
            const auto* r = as<SpriteRenderer>(c.get());
            if (r->enabled && !r->destroyed() && r->sprite)
                p_items.push_back({r, m, r->sortingLayer, r->sortingOrder, p_seq++, maskTop});
        }
    if (n->children().empty()) return;

    // A mask reaches its siblings and everything below them.
    int top = maskTop;
    for (const auto& child : n->children()) {
        if (!child->activeSelf() || !child->hasDrawRole(bit(Role::Mask))) continue;
        for (const auto& c : child->components()) {
            if (c->drawRole() != Role::Mask) continue;
            const auto* mask = as<SpriteMask>(c.get());
            if (!mask->enabled || mask->destroyed() || !mask->sprite) continue;
            if (p_maskCount == p_masks.size()) p_masks.emplace_back();
            MaskEntry& e = p_masks[p_maskCount];
            e.parent = top;
            e.mask = mask;
            e.poly.clear();
            const Affine toDraw = p_worldToDraw * m * localOf(child.get());
            for (Vec2 p : mask->localHull()) e.poly.push_back(toDraw.apply(p));
            if (e.poly.empty()) continue;
            e.box = {e.poly[0].x, e.poly[0].y, e.poly[0].x, e.poly[0].y};
            for (Vec2 p : e.poly) {
                e.box.x0 = std::min(e.box.x0, p.x);
                e.box.x1 = std::max(e.box.x1, p.x);
                e.box.y0 = std::min(e.box.y0, p.y);
                e.box.y1 = std::max(e.box.y1, p.y);
            }
            top = static_cast<int>(p_maskCount++);
        }
    }
    for (const auto& child : n->children()) {
        if (!child->activeSelf() || child->hasDrawRole(bit(Role::Canvas))) continue;
        collectScene(child.get(), m, top);
    }
}

void Builder::drawSceneItem(const SceneItem& item) {
    const SpriteRenderer& r = *item.renderer;
    const Sprite& sprite = *r.sprite;
    Color rc = r.color;
    if (r.alphaMode == AlphaMode::ZeroMeansOpaque && rc.a == 0) rc.a = 1;
    if (rc.a <= 0) return;

    Affine m = p_worldToDraw * item.world;
    if (r.flipX) {
        m.a = -m.a;
        m.b = -m.b;
    }
    if (r.flipY) {
        m.c = -m.c;
        m.d = -m.d;
    }
    const Box box = boxOf(m, sprite.bounds);
    if (!visible(box)) return;

    p_reach.clear();
    if (r.maskInteraction != MaskInteraction::None)
        for (int i = item.mask; i >= 0; i = p_masks[static_cast<std::size_t>(i)].parent) {
            const MaskEntry& e = p_masks[static_cast<std::size_t>(i)];
            if (e.mask->affectsSortingOrder(item.order)) p_reach.push_back(&e);
        }
    const bool inside = r.maskInteraction == MaskInteraction::VisibleInsideMask;
    const bool outside = r.maskInteraction == MaskInteraction::VisibleOutsideMask && !p_reach.empty();
    if (!inside && !outside) {
        // Not clipped by a mask: the triangles depend on nothing but these three.
        SpriteRenderer::Retained& kept = r.retained;
        if (kept.stamp == 0 || kept.generation != p_generation || kept.sprite != r.sprite || !sameBits(kept.toDraw, m) ||
            !sameBits(kept.color, rc)) {
            for (const Polygon& poly : sprite.polygons) {
                const Color c = poly.color * rc;
                if (c.a <= 0 || poly.points.size() < 3) continue;
                toWork(poly, m);
                emit(p_poly, c);
            }
            kept.vertices.swap(p_emit);
            p_emit.clear();
            kept.corners = draw::cornersOf(kept.vertices.data(), kept.vertices.size());
            kept.stamp = freshStamp();
            kept.generation = p_generation;
            kept.sprite = r.sprite;
            kept.toDraw = m;
            kept.color = rc;
        }
        place(kept.vertices.data(), kept.vertices.size(), kept.stamp, kept.corners);
        return;
    }
    if (inside) {
        // Masks that cannot touch the sprite do not matter.
        p_reach.erase(std::remove_if(p_reach.begin(), p_reach.end(), [&](const MaskEntry* e) { return !overlaps(e->box, box); }),
                      p_reach.end());
        if (p_reach.empty()) return;
    }

    for (const Polygon& poly : sprite.polygons) {
        const Color c = poly.color * rc;
        if (c.a <= 0 || poly.points.size() < 3) continue;
        toWork(poly, m);
        if (inside && p_reach.size() == 1) {
            draw::clipConvex(p_poly, p_reach[0]->poly, false, p_scratchA);
            emit(p_poly, c);
        } else if (inside) {
            // Inside any of the masks: each mask shows what the earlier ones left over.
            p_rest.assign(1, p_poly);
            for (const MaskEntry* e : p_reach) {
                p_next.clear();
                for (const WorkPoly& piece : p_rest) {
                    p_scratchC = piece;
                    draw::clipConvex(p_scratchC, e->poly, false, p_scratchA);
                    emit(p_scratchC, c);
                    draw::subtractConvex(piece, e->poly, p_next, p_scratchA, p_scratchB);
                }
                p_rest.swap(p_next);
                if (p_rest.empty()) break;
            }
        } else if (outside) {
            p_rest.assign(1, p_poly);
            for (const MaskEntry* e : p_reach) {
                p_next.clear();
                for (const WorkPoly& piece : p_rest) {
                    if (!overlaps(e->box, box)) {
                        p_next.push_back(piece);
                        continue;
                    }
                    draw::subtractConvex(piece, e->poly, p_next, p_scratchA, p_scratchB);
                }
                p_rest.swap(p_next);
            }
            for (const WorkPoly& piece : p_rest) emit(piece, c);
        }
    }
    placeEmitted();
}

void Builder::toWork(const Polygon& poly, const Affine& m) {
    p_poly.clear();
    for (Vec2 p : poly.points) p_poly.push_back({m.apply(p), false});
    for (int e : poly.hardEdges)
        if (e >= 0 && static_cast<std::size_t>(e) < p_poly.size()) p_poly[static_cast<std::size_t>(e)].hard = true;
}

// ---- interface -------------------------------------------------------------------------

void Builder::setClip(bool on, Rect r) {
    p_clipping = on;
    p_clip = r;
    if (on)
        command(DrawCommand::Clip).clip = r;
    else
        command(DrawCommand::NoClip);
}

void Builder::visitUi(const Node* n, const Affine& m) {
    bool rectMask = false;
    for (const auto& c : n->components()) {
        switch (c->drawRole()) {
        case Role::Group:
            // Nothing below a fully transparent group can show.
            if (c->enabled && as<CanvasGroup>(c.get())->alpha <= 0) return;
            break;
        case Role::Image:
            if (c->enabled) drawImage(*as<Image>(c.get()), m);
            break;
        case Role::Text:
            if (c->enabled) drawText(*as<Text>(c.get()), m);
            break;
        case Role::RectMask:
            rectMask |= c->enabled;
            break;
        case Role::Canvas:
            if (!c->enabled) return; // a switched-off nested canvas hides its elements
            break;
        default:
            break;
        }
    }
    if (n->children().empty()) return;

    const bool savedOn = p_clipping;
    const Rect savedClip = p_clip;
    const RectTransform* rt = rectMask ? n->getComponent<RectTransform>() : nullptr;
    if (rt) {
        Box b = boxOf(p_screenToDraw * m, rt->rect());
        if (savedOn) {
            b.x0 = std::max(b.x0, savedClip.x);
            b.y0 = std::max(b.y0, savedClip.y);
            b.x1 = std::min(b.x1, savedClip.xMax());
            b.y1 = std::min(b.y1, savedClip.yMax());
        }
        setClip(true, {b.x0, b.y0, std::max(0.0f, b.x1 - b.x0), std::max(0.0f, b.y1 - b.y0)});
    }
    for (const auto& child : n->children()) {
        if (!child->activeSelf()) continue;
        visitUi(child.get(), m * localOf(child.get()));
    }
    if (rt) setClip(savedOn, savedClip);
}

namespace {
// Enough corner points that the arc never strays more than a quarter pixel from the circle.
int cornerSegments(float radiusPx) {
    if (radiusPx <= 0.5f) return 1;
    float step = 2 * std::acos(std::max(-1.0f, 1 - 0.25f / radiusPx));
    return std::clamp(static_cast<int>(std::ceil(1.5707963f / std::max(step, 1e-3f))), 1, 16);
}
} // namespace

void Builder::emitImage(const Image& img, const Affine& m) {
    const RectTransform* rt = img.rectTransform();
    if (!rt) return;
    const Rect r = rt->rect();
    if (r.w == 0 || r.h == 0) return;
    const Color c = img.effectiveColor();
    if (c.a <= 0) return;
    const Affine dm = p_screenToDraw * m;
    if (!visible(boxOf(dm, r))) return;

    float amount = 1;
    if (img.fillMethod != Image::FillMethod::None) {
        amount = std::clamp(img.fillAmount, 0.0f, 1.0f);
        if (amount <= 0) return;
    }
    auto finish = [&](Color color) {
        if (amount < 1) {
            // Keep the part up to the fill line, from the left or from the bottom.
            if (img.fillMethod == Image::FillMethod::Horizontal) {
                float x = r.x + r.w * amount;
                draw::clipHalfPlane(p_poly, {x, r.y}, {x, r.yMax()}, r.h > 0 ? 1.0f : -1.0f, false, p_scratchA);
            } else {
                float y = r.y + r.h * amount;
                draw::clipHalfPlane(p_poly, {r.xMax(), y}, {r.x, y}, r.w > 0 ? 1.0f : -1.0f, false, p_scratchA);
            }
            p_poly.swap(p_scratchA);
        }
        for (PolyVertex& v : p_poly) v.p = dm.apply(v.p);
        emit(p_poly, color);
    };

    if (img.sliced) {
        const float scale = std::sqrt(std::fabs(dm.a * dm.d - dm.b * dm.c));
        const float radius = std::clamp(img.cornerRadius, 0.0f, std::min(std::fabs(r.w), std::fabs(r.h)) / 2);
        const int seg = cornerSegments(radius * scale);
        p_poly.clear();
        if (radius <= 0) {
            p_poly = {{{r.x, r.y}}, {{r.xMax(), r.y}}, {{r.xMax(), r.yMax()}}, {{r.x, r.yMax()}}};
        } else {
            const Vec2 centres[4] = {{r.xMax() - radius, r.y + radius},
                                     {r.xMax() - radius, r.yMax() - radius},
                                     {r.x + radius, r.yMax() - radius},
                                     {r.x + radius, r.y + radius}};
            for (int corner = 0; corner < 4; ++corner)
                for (int i = 0; i <= seg; ++i) {
                    float a = (-90.0f + 90.0f * static_cast<float>(corner) + 90.0f * static_cast<float>(i) / static_cast<float>(seg)) *
                              3.14159265f / 180.0f;
                    p_poly.push_back({centres[corner] + Vec2{std::cos(a), std::sin(a)} * radius});
                }
        }
        Color tint = img.sprite && !img.sprite->polygons.empty() ? img.sprite->polygons[0].color : Color::white();
        finish(tint * c);
        return;
    }
    if (!img.sprite) {
        p_poly = {{{r.x, r.y}}, {{r.xMax(), r.y}}, {{r.xMax(), r.yMax()}}, {{r.x, r.yMax()}}};
        finish(c);
        return;
    }
    const Rect sb = img.sprite->bounds;
    if (sb.w <= 0 || sb.h <= 0) return;
    float sx = r.w / sb.w, sy = r.h / sb.h;
    Vec2 origin{r.x, r.y};
    if (img.preserveAspect) {
        const float s = std::min(std::fabs(sx), std::fabs(sy));
        const float nx = std::copysign(s, sx), ny = std::copysign(s, sy);
        origin = origin + Vec2{(r.w - sb.w * nx) / 2, (r.h - sb.h * ny) / 2};
        sx = nx;
        sy = ny;
    }
    for (const Polygon& poly : img.sprite->polygons) {
        const Color pc = poly.color * c;
        if (pc.a <= 0 || poly.points.size() < 3) continue;
        p_poly.clear();
        for (Vec2 p : poly.points) p_poly.push_back({{origin.x + (p.x - sb.x) * sx, origin.y + (p.y - sb.y) * sy}, false});
        for (int e : poly.hardEdges)
            if (e >= 0 && static_cast<std::size_t>(e) < p_poly.size()) p_poly[static_cast<std::size_t>(e)].hard = true;
        finish(pc);
    }
}

void Builder::drawText(const Text& txt, const Affine& m) {
    if (txt.text.empty()) return;
    const Color c = txt.effectiveColor();
    if (c.a <= 0) return;
    // Canvas units to pixels along the text's vertical axis (canvas ratio and any scaling above).
    const float scale = std::sqrt(m.c * m.c + m.d * m.d);
    const float px = static_cast<float>(txt.resolvedFontSize()) * scale;
    if (px < 0.5f) return;
    const Affine dm = p_screenToDraw * m;
    const float lh = Fonts::current().lineHeight(px);
    // The interface lays the lines out (wrapping, best fit, alignment); we only place them.
    for (const Text::Line& line : txt.arrangedLines()) {
        if (line.text.empty()) continue;
        const Vec2 o = dm.apply(line.topLeft);
        if (!visible({o.x, o.y, o.x + line.width * scale, o.y + lh})) continue;
        DrawCommand& cmd = command(DrawCommand::Text);
        cmd.text = line.text;
        cmd.fontSize = px;
        cmd.bold = txt.bold;
        cmd.origin = o;
        cmd.color = c;
    }
}
} // namespace

void Renderer::buildDrawList(DrawList& out) {
    thread_local Builder builder;
    builder.build(out);
}

void Renderer::forgetRetained() { g_generation.fetch_add(1, std::memory_order_relaxed); }

} // namespace platform
