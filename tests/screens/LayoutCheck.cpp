/*
 * Walks node trees depth first and turns what shows into flat items with screen rectangles, then
 * tests those rectangles as plain numbers. Collect does the walking, and Faults takes its list and
 * returns one message per problem. The items keep pointers to their nodes, which Faults follows
 * for parents and fields, so the trees must still exist when it runs.
 */
#include "tests/screens/LayoutCheck.h"

#include <algorithm>
#include <cstdio>

#include "platform/Node.h"
#include "platform/Ui.h"

using namespace platform;

namespace LayoutCheck {
namespace {

// The part of the line boxes the glyphs really cover: the box holds the ascent and descent
// with some air, which neighbouring lines may share.
Rect InkRect(const Text& t) {
    if (auto* rt = t.rectTransform()) rt->applyLayoutChain();
    const auto lines = t.arrangedLines();
    if (lines.empty()) return {};
    // Dividing by the spacing leaves the height of one line box; the floor of 0.01 prevents a
    // division by zero.
    const float box = t.lineAdvance() / std::max(t.lineSpacing, 0.01f);
    // The bounds start inside out, so if no line has width, x1 stays below x0 and the result is
    // empty.
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (const auto& l : lines) {
        if (l.width <= 0) continue;
        x0 = std::min(x0, l.topLeft.x);
        x1 = std::max(x1, l.topLeft.x + l.width);
        // Y grows upwards: for a box of 50, the ink runs from 6 to 44 below the line's top.
        y1 = std::max(y1, l.topLeft.y - 0.12f * box);
        y0 = std::min(y0, l.topLeft.y - 0.88f * box);
    }
    if (x1 < x0) return {};
    return t.node()->worldMatrix().boundsOf({x0, y0, x1 - x0, y1 - y0});
}

bool Visible(const Node* n) { return n->activeInHierarchy() && CanvasGroup::alphaAt(n) > 0.02f; }

// A determinant near zero means the node is squashed flat, for example by a scale of 0 on one
// axis.
bool Collapsed(const Node* n) {
    const Affine m = n->worldMatrix();
    return std::abs(m.a * m.d - m.b * m.c) < 1e-6f;
}

void Walk(const Node* n, const std::string& path, std::vector<Item>& out) {
    // This drops the whole subtree, whereas a node failing Visible only loses its own item and its
    // children are still walked.
    if (!n->activeSelf() || Collapsed(n)) return;
    const std::string here = path.empty() ? n->name() : path + "/" + n->name();
    if (Visible(n)) {
        if (auto* b = n->getComponent<Button>(); b && b->enabled) {
            if (auto* rt = n->getComponent<RectTransform>()) {
                const Image* own = n->getComponent<Image>();
                const bool clear = own && own->color.a < 0.02f;
                out.push_back({here, "button", rt->screenRect(), n, clear});
            }
        } else if (auto* t = n->getComponent<Text>(); t && t->enabled && !t->text.empty() && t->color.a > 0.02f) {
            const Rect ink = InkRect(*t);
            const Affine m = n->worldMatrix();
            // A negative determinant means mirrored: scale (-1, 1) gives -1, while a half turn
            // gives +1 and stays an ordinary text.
            if (ink.w > 0) out.push_back({here, "text", ink, n, m.a * m.d - m.b * m.c < 0});
        } else if (n->name() == "Card") {
            if (auto* rt = n->getComponent<RectTransform>()) out.push_back({here, "card", rt->screenRect(), n});
        }
    }
    for (const auto& child : n->children()) Walk(child.get(), here, out);
}

bool IsAncestor(const Node* a, const Node* b) {
    for (const Node* p = b->parent(); p; p = p->parent())
        if (p == a) return true;
    return false;
}

std::string Describe(const Rect& r) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.0f,%.0f %.0fx%.0f)", r.x, r.y, r.w, r.h);
    return buf;
}

} // namespace

// Roots must not repeat or contain one another, or a node is collected twice and Faults can report
// it as overlapping itself.
std::vector<Item> Collect(const std::vector<const Node*>& roots) {
    std::vector<Item> out;
    for (const Node* root : roots)
        if (root && root->activeInHierarchy()) Walk(root, "", out);
    return out;
}

std::vector<std::string> Faults(const std::vector<Item>& items, int screenWidth, int screenHeight,
                                const Options& options) {
    std::vector<std::string> faults;
    const float tol = options.tolerance;
    for (const Item& it : items) {
        const Rect& r = it.rect;
        const bool outX = r.x < -tol || r.xMax() > float(screenWidth) + tol;
        const bool outY = options.checkVertical && (r.y < -tol || r.yMax() > float(screenHeight) + tol);
        if (outX || outY) faults.push_back(it.kind + " " + it.path + " leaves the screen " + Describe(r));
        // A text wider than its own field runs into whatever is beside it.
        if (it.kind == "text")
            if (auto* rt = it.node->getComponent<RectTransform>()) {
                const Rect box = rt->screenRect();
                if (r.x < box.x - tol || r.xMax() > box.xMax() + tol)
                    faults.push_back("text " + it.path + " runs out of its field " + Describe(r) + " in " +
                                     Describe(box));
            }
    }
    for (size_t i = 0; i < items.size(); ++i)
        for (size_t j = i + 1; j < items.size(); ++j) {
            const Item& a = items[i];
            const Item& b = items[j];
            // A card holds its buttons and texts; a button holds its label.
            if (IsAncestor(a.node, b.node) || IsAncestor(b.node, a.node)) continue;
            // Overlay items skip only this pair test; the screen and field checks above still
            // apply to them.
            if (a.overlayOnly || b.overlayOnly) continue;
            // Spans 10..110 and 100..200 share 10; a negative result is a gap. Both w and h must
            // exceed the tolerance, so touching edges pass.
            const float w = std::min(a.rect.xMax(), b.rect.xMax()) - std::max(a.rect.x, b.rect.x);
            const float h = std::min(a.rect.yMax(), b.rect.yMax()) - std::max(a.rect.y, b.rect.y);
            if (w > tol && h > tol)
                faults.push_back(a.kind + " " + a.path + " " + Describe(a.rect) + " overlaps " + b.kind + " " +
                                 b.path + " " + Describe(b.rect));
        }
    return faults;
}

} // namespace LayoutCheck
