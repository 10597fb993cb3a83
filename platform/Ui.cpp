// Canvas placement and rectangle layout, canvas groups and graphics.
#include "platform/Ui.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Node.h"

namespace platform {
namespace {

std::vector<Canvas*>& canvasRegistry() { // creation order
    static std::vector<Canvas*> list;
    return list;
}

// `rect` is n's own rectangle; children without a layout of their own pass an empty one on.
void layoutBelow(Node* n, Rect rect) {
    for (const auto& child : n->children()) {
        // Inactive branches are laid out too, so they are in place the frame they appear.
        Rect childRect{};
        if (auto* rt = child->getComponent<RectTransform>()) {
            // Must come before rectWithin: a ScaleToFit on the child rewrites sizeDelta here, and
            // the rectangle handed down to the grandchildren is computed from it.
            rt->applyLayoutWithin(rect);
            childRect = rt->rectWithin(rect);
        }
        layoutBelow(child.get(), childRect);
    }
}

// The point in the parent's units from which anchoredPosition is measured. With stretched anchors
// the pivot picks the place between them: anchors 0.25 to 0.75, pivot 0.5 and a parent from x = 0
// with width 1000 give x = 500.
Vec2 anchorReference(const RectTransform& rt, Rect parent) {
    return {parent.x + lerp(rt.anchorMin.x, rt.anchorMax.x, rt.pivot.x) * parent.w,
            parent.y + lerp(rt.anchorMin.y, rt.anchorMax.y, rt.pivot.y) * parent.h};
}

} // namespace

// ---- Canvas -----------------------------------------------------------------------------

float Canvas::screenSizeRatio() const {
    if (referenceResolution.y <= 0) return 1;
    return float(Screen::height()) / referenceResolution.y;
}

Vec2 Canvas::size() const {
    if (referenceResolution.y <= 0) return {float(Screen::width()), float(Screen::height())};
    // Height is fixed and width follows the screen: 1080 x 2400 pixels with a reference height of
    // 1920 gives a ratio of 1.25 and a canvas 864 units wide.
    return {float(Screen::width()) / screenSizeRatio(), referenceResolution.y};
}

Rect Canvas::rect() const {
    Vec2 s = size();
    return {0, 0, s.x, s.y};
}

bool Canvas::isRootCanvas() const {
    Node* n = node();
    return !(n && n->parent() && n->parent()->getComponentInParent<Canvas>());
}

void Canvas::place() {
    Node* n = node();
    if (!n) return;
    float r = screenSizeRatio();
    Vec3 parentScale = n->parent() ? n->parent()->lossyScale() : Vec3{1, 1, 1};
    // Dividing by the parent's world scale leaves the canvas with a world scale equal to the
    // ratio, whatever it hangs under. A parent scale of 0 is left out of the division.
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
    n->setLocalRotation(0);
    n->setLocalScale({safeDiv(r, parentScale.x), safeDiv(r, parentScale.y), 1});
    n->setPosition({0, 0, n->position().z});
    if (auto* rt = n->getComponent<RectTransform>()) {
        // With pivot and anchors at zero, the transform's fields describe the same rectangle as
        // Canvas::rect, starting at the lower-left corner.
        rt->anchorMin = rt->anchorMax = rt->pivot = rt->anchoredPosition = {0, 0};
        rt->sizeDelta = size();
    }
}

void Canvas::layout() {
    if (!isRootCanvas()) {
        // Nested canvases belong to the layout of the canvas they sit in.
        if (Node* n = node(); n && n->parent()) {
            Canvas* root = nullptr;
            // No early exit: the last canvas met on the way up is the outermost one, and only that
            // one can lay out the whole tree.
            for (Node* p = n->parent(); p; p = p->parent())
                if (auto* c = p->getComponent<Canvas>()) root = c;
            if (root) root->layout();
        }
        return;
    }
    place();
    if (node()) layoutBelow(node(), rect());
}

void Canvas::awake() {
    auto& reg = canvasRegistry();
    if (std::find(reg.begin(), reg.end(), this) == reg.end()) reg.push_back(this);
}

void Canvas::onDestroy() {
    auto& reg = canvasRegistry();
    reg.erase(std::remove(reg.begin(), reg.end(), this), reg.end());
}

// Repeats the removal for a canvas destroyed without onDestroy, so the registry never keeps a
// dangling pointer. When onDestroy has already run, it finds nothing to erase.
Canvas::~Canvas() { onDestroy(); }

// The returned reference is to one shared list that the next call rebuilds, so a caller that needs
// a lasting order must copy it. The stable sort keeps creation order among equal sortingOrder
// values.
const std::vector<Canvas*>& Canvas::all() {
    static std::vector<Canvas*> sorted;
    sorted = canvasRegistry();
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return sorted;
}

// ---- RectTransform ----------------------------------------------------------------------

bool RectTransform::isCanvasRoot() const {
    Node* n = node();
    if (!n) return false;
    auto* c = n->getComponent<Canvas>();
    return c && c->isRootCanvas();
}

// Works the rectangle out afresh through the parents' anchors up to the canvas, without moving any
// node. Tree walks pass the rectangle down instead to avoid repeating that climb for each element.
Rect RectTransform::parentRectLocal() const {
    Node* n = node();
    Node* p = n ? n->parent() : nullptr;
    if (!p) return {};
    if (auto* prt = p->getComponent<RectTransform>()) return prt->rect();
    if (auto* c = p->getComponent<Canvas>(); c && c->isRootCanvas()) return c->rect();
    return {};
}

Vec2 RectTransform::size() const {
    if (isCanvasRoot()) return node()->getComponent<Canvas>()->size();
    Rect p = parentRectLocal();
    // With anchors 0 to 1, a parent 1080 wide and sizeDelta.x of -40, the width is 1040; with
    // point anchors the span is 0 and sizeDelta is the size itself.
    return {(anchorMax.x - anchorMin.x) * p.w + sizeDelta.x, (anchorMax.y - anchorMin.y) * p.h + sizeDelta.y};
}

Rect RectTransform::rect() const {
    if (isCanvasRoot()) return node()->getComponent<Canvas>()->rect();
    return rectWithin(parentRectLocal());
}

Rect RectTransform::rectWithin(Rect p) const {
    if (isCanvasRoot()) return node()->getComponent<Canvas>()->rect();
    Vec2 s{(anchorMax.x - anchorMin.x) * p.w + sizeDelta.x, (anchorMax.y - anchorMin.y) * p.h + sizeDelta.y};
    // The pivot is the local origin: a 200 x 100 element with a centred pivot gets {-100, -50,
    // 200, 100}.
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

RectTransform* RectTransform::parentRect() const {
    Node* n = node();
    return n && n->parent() ? n->parent()->getComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const { return node() ? node()->getComponentInParent<Canvas>() : nullptr; }

void RectTransform::applyLayout() {
    if (isCanvasRoot()) {
        node()->getComponent<Canvas>()->place();
        return;
    }
    applyLayoutWithin(parentRectLocal());
}

void RectTransform::applyLayoutWithin(Rect parent) {
    Node* n = node();
    if (!n) return;
    if (isCanvasRoot()) {
        n->getComponent<Canvas>()->place();
        return;
    }
    if (auto* fit = n->getComponent<ScaleToFit>(); fit && fit->enabled) fit->fitWithin(*this, parent);
    Vec3 lp = n->localPosition();
    Node* parentNode = n->parent();
    // A direct move shows as a local position differing from the one the last layout wrote. Before
    // the first layout there is nothing to compare with, so the node's own x and y are
    // overwritten. If anchoredPosition was changed as well, it wins and the direct move is
    // dropped.
    bool moved = p_applied && (lp.x != p_appliedLocal.x || lp.y != p_appliedLocal.y);
    if (moved && anchoredPosition == p_appliedAnchored) {
        // Someone placed the node itself. Keep it there: against the new parent's rectangle
        // when it was re-parented keeping its world position, else against the old one.
        Vec2 base = parentNode != p_appliedParent ? anchorReference(*this, parent) : p_appliedLocal - p_appliedAnchored;
        anchoredPosition = Vec2{lp.x, lp.y} - base;
    }
    Vec2 local = anchorReference(*this, parent) + anchoredPosition;
    n->setLocalPosition({local.x, local.y, lp.z});
    // Remembers what this pass wrote, for the next pass to detect moves. These four must be stored
    // together, after the position is set.
    p_applied = true;
    p_appliedLocal = local;
    p_appliedAnchored = anchoredPosition;
    p_appliedParent = parentNode;
}

void RectTransform::applyLayoutChain() {
    Node* n = node();
    if (!n) return;
    std::vector<RectTransform*> chain;
    Canvas* root = nullptr;
    for (Node* p = n; p; p = p->parent()) {
        if (auto* rt = p->getComponent<RectTransform>()) chain.push_back(rt);
        if (auto* c = p->getComponent<Canvas>()) root = c;
    }
    if (root) root->place();
    // Collected from the element upwards, so it is walked backwards: each ancestor is settled
    // before the elements below it read its rectangle. The root is placed separately since its
    // node may have no RectTransform.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->applyLayout();
}

void ScaleToFit::fitWithin(RectTransform& rt, Rect parent) {
    if (designSize.x <= 0 || designSize.y <= 0 || parent.w <= 0 || parent.h <= 0) return;
    const float across = referenceWidth > 0 ? referenceWidth : designSize.x;
    // The scale comes from the width left between the margins; the height limits it too only when
    // neither fill flag is set. A parent 864 wide with no margin and a design width of 1080 gives
    // 0.8.
    float s = std::min(maxScale, (parent.w - 2 * margin.x) / across);
    if (!fillHeight && !fillWidth) s = std::min(s, (parent.h - 2 * margin.y) / designSize.y);
    // The floor keeps the scale positive when the margins exceed the parent, so the divisions
    // below stay valid.
    s = std::max(s, 0.05f);
    // The design size is the rectangle's size with point anchors; stretched anchors add the
    // parent's span, so take it off again.
    const Vec2 span{(rt.anchorMax.x - rt.anchorMin.x) * parent.w, (rt.anchorMax.y - rt.anchorMin.y) * parent.h};
    // Dividing by the scale cancels it on screen: at 0.8 a parent 1920 high needs a height of
    // 2400, which shrinks back to 1920. The design size remains the minimum.
    const float height = fillHeight ? std::max(designSize.y, parent.h / s) : designSize.y;
    const float width = fillWidth ? std::max(designSize.x, parent.w / s) : designSize.x;
    rt.sizeDelta = Vec2{width, height} - span;
    p_scale = s;
    Node* n = node();
    const Vec3 ls = n->localScale();
    if (ls.x != s || ls.y != s) n->setLocalScale({s, s, ls.z});
}

Vec2 RectTransform::position() const {
    // Reading a position runs the layout of the whole chain, so this const method can move nodes
    // and update anchoredPosition.
    const_cast<RectTransform*>(this)->applyLayoutChain();
    return node() ? node()->position().xy() : Vec2{};
}

void RectTransform::setPosition(Vec2 screen) {
    Node* n = node();
    if (!n || isCanvasRoot()) return;
    applyLayoutChain();
    Node* p = n->parent();
    // The ancestors must already be laid out here, because the parent's world matrix turns the
    // screen point into its local units. Subtracting the anchor reference then leaves the offset
    // to store.
    Vec2 local = p ? p->worldMatrix().inverse().apply(screen) : screen;
    anchoredPosition = local - anchorReference(*this, parentRectLocal());
    applyLayout();
}

Rect RectTransform::screenRect() const {
    const_cast<RectTransform*>(this)->applyLayoutChain();
    if (!node()) return {};
    return node()->worldMatrix().boundsOf(rect());
}

bool RectTransform::containsScreenPoint(Vec2 screen) const {
    const_cast<RectTransform*>(this)->applyLayoutChain();
    if (!node()) return false;
    Affine m = node()->worldMatrix();
    // A collapsed element (scale 0 at the start of a bounce) covers nothing.
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;
    // The point is taken into local space and tested there, so a rotated element is hit by its
    // true shape and not by its screen bounding box.
    return rect().contains(m.inverse().apply(screen));
}

void RectTransform::setSize(Vec2 s) {
    Rect p = parentRectLocal();
    // The inverse of size(): a parent 1080 wide, anchors 0 to 1 and a wanted width of 1000 store
    // -80. The result holds for the parent's present size only; stretched anchors follow it later.
    sizeDelta = {s.x - (anchorMax.x - anchorMin.x) * p.w, s.y - (anchorMax.y - anchorMin.y) * p.h};
}

void RectTransform::fillParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

// ---- CanvasGroup ------------------------------------------------------------------------

float CanvasGroup::alphaAt(const Node* node) {
    float a = 1;
    for (const Node* n = node; n; n = n->parent())
        for (const auto& c : n->components())
            if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->enabled && !g->destroyed()) a *= g->alpha;
    return a;
}

// One enabled group with the flag off is enough, wherever it sits above; a group further down
// cannot switch interaction back on.
bool CanvasGroup::interactableAt(const Node* node) {
    for (const Node* n = node; n; n = n->parent())
        for (const auto& c : n->components())
            if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->enabled && !g->interactable) return false;
    return true;
}

bool CanvasGroup::blocksRaycastsAt(const Node* node) {
    for (const Node* n = node; n; n = n->parent())
        for (const auto& c : n->components())
            if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->enabled && !g->blocksRaycasts) return false;
    return true;
}

// ---- Graphic ----------------------------------------------------------------------------

RectTransform* Graphic::rectTransform() const { return node() ? node()->getComponent<RectTransform>() : nullptr; }

Color Graphic::effectiveColor() const {
    Color c = color * tintColor;
    c.a *= CanvasGroup::alphaAt(node());
    return c;
}

// The event system holds raw pointers to controls and nodes, so it has to drop them before this
// graphic goes away.
void Graphic::onDestroy() { EventSystem::forget(this); }

} // namespace platform
