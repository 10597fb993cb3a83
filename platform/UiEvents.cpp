// The event system: routes the pointer to the topmost interface element and owns the
// selection. It is the first component of a scene, so its per-frame step runs before the
// game's own pointer readers and they see this frame's hit and selection.
#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/Ui.h"

namespace platform {
namespace {

std::vector<EventSystem*>& systems() {
    static std::vector<EventSystem*> list;
    return list;
}

bool live(const Component* c) { return c && c->isActiveAndEnabled(); }

bool hitsRect(const Affine& world, const Rect& rect, Vec2 screen) {
    if (std::fabs(world.a * world.d - world.b * world.c) < 1e-12f) return false;
    return rect.contains(world.inverse().apply(screen));
}

// Depth first in drawing order; the last hit is the one on top. The world matrix and the
// rectangle are carried down so that one walk costs one step per node.
void raycastBelow(Node* n, const Affine& parentWorld, Rect parentRect, bool isRoot, Vec2 screen, Node*& hit) {
    if (!n->activeSelf()) return;
    Affine world = parentWorld * n->localMatrix();
    auto* rt = n->getComponent<RectTransform>();
    Rect rect{};
    if (isRoot) rect = n->getComponent<Canvas>()->rect();
    else if (rt) rect = rt->rectWithin(parentRect);
    bool hasRect = isRoot || rt;
    for (const auto& c : n->components()) {
        if (!c->enabled || c->destroyed()) continue;
        if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && !g->blocksRaycasts) return;
        // Children scrolled out of a mask can be neither seen nor pressed.
        if (dynamic_cast<RectMask2D*>(c.get()) && hasRect && !hitsRect(world, rect, screen)) return;
    }
    if (hasRect)
        for (const auto& c : n->components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (!g || !g->enabled || g->destroyed() || !g->raycastTarget) continue;
            if (hitsRect(world, rect, screen)) {
                hit = n;
                break;
            }
        }
    for (const auto& ch : n->children()) raycastBelow(ch.get(), world, rect, false, screen, hit);
}

// The first enabled component of type T from `n` up to its canvas: the element that
// handles the event (a press on a button's label belongs to the button).
template <class T>
T* handlerAbove(Node* n) {
    for (; n; n = n->parent()) {
        for (const auto& c : n->components())
            if (auto* t = dynamic_cast<T*>(c.get()); t && live(t)) return t;
        if (auto* cv = n->getComponent<Canvas>(); cv && cv->isRootCanvas()) break;
    }
    return nullptr;
}

// The control that takes the selection when `n` is pressed, if it is interactable.
Node* selectableAbove(Node* n) {
    for (; n; n = n->parent()) {
        for (const auto& c : n->components()) {
            if (!live(c.get())) continue;
            if (auto* b = dynamic_cast<Button*>(c.get())) return b->IsInteractable() ? n : nullptr;
            if (auto* s = dynamic_cast<Slider*>(c.get())) return s->IsInteractable() ? n : nullptr;
            if (auto* f = dynamic_cast<InputField*>(c.get())) return f->IsInteractable() ? n : nullptr;
        }
        if (auto* cv = n->getComponent<Canvas>(); cv && cv->isRootCanvas()) break;
    }
    return nullptr;
}

} // namespace

EventSystem* EventSystem::current() {
    for (EventSystem* es : systems())
        if (!es->destroyed()) return es;
    return nullptr;
}

void EventSystem::awake() {
    auto& s = systems();
    if (std::find(s.begin(), s.end(), this) == s.end()) s.push_back(this);
}

void EventSystem::onDestroy() {
    auto& s = systems();
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
}

EventSystem::~EventSystem() { onDestroy(); }

void EventSystem::forget(const Component* component) {
    if (!component) return;
    const Node* n = component->node();
    for (EventSystem* es : systems()) {
        if (es->p_pressButton == component) es->p_pressButton = nullptr;
        if (es->p_scrollCandidate == component) es->p_scrollCandidate = nullptr;
        if (es->p_dragScroll == component) es->p_dragScroll = nullptr;
        if (es->p_dragSlider == component) es->p_dragSlider = nullptr;
        if (es->p_focusedField == component) es->p_focusedField = nullptr;
        if (es->p_keyFocus == component) {
            es->p_keyFocus = nullptr;
            es->p_focusRing = nullptr; // a child of the button's node, going with it
        }
        if (n && es->p_focusRing == n) es->p_focusRing = nullptr;
        if (n && es->p_pressTarget == n) es->p_pressTarget = nullptr;
        if (n && es->p_selected == n) es->p_selected = nullptr;
    }
}

void EventSystem::SetSelectedGameObject(Node* node) {
    if (node == p_selected) return;
    p_selected = node;
    if (InputField* old = p_focusedField) {
        p_focusedField = nullptr;
        old->setFocused(false); // ends the edit; its listeners may select something else
    }
    if (node && p_selected == node)
        if (auto* f = node->getComponent<InputField>(); f && live(f) && f->IsInteractable()) {
            p_focusedField = f;
            f->setFocused(true);
        }
}

Node* EventSystem::raycast(Vec2 screen, bool layOut) const {
    Node* hit = nullptr;
    const std::vector<Canvas*> canvases = Canvas::all();
    for (Canvas* c : canvases) {
        if (!c->isRootCanvas() || !live(c)) continue;
        if (layOut) c->layout();
        Node* n = c->node();
        Affine parentWorld = n->parent() ? n->parent()->worldMatrix() : Affine{};
        raycastBelow(n, parentWorld, {}, true, screen, hit);
    }
    return hit;
}

bool EventSystem::IsPointerOverGameObject() const { return raycast(Input::mousePosition()) != nullptr; }

void EventSystem::endPress(bool clickAllowed) {
    Button* button = p_pressButton;
    p_pressButton = nullptr;
    if (button) button->p_pressed = false;
    if (p_dragScroll) p_dragScroll->endDrag();
    p_dragScroll = nullptr;
    p_scrollCandidate = nullptr;
    p_dragSlider = nullptr;
    p_pressTarget = nullptr;
    p_pressing = false;
    if (clickAllowed && button && handlerAbove<Button>(raycast(Input::mousePosition())) == button) {
        button->applyTint();
        button->click();
    }
}

// ---- keyboard focus ----------------------------------------------------------------------

bool EventSystem::pressableWhereShown(Button* b) const {
    if (!live(b) || !b->node() || !b->node()->activeInHierarchy() || !b->IsInteractable()) return false;
    auto* rt = b->node()->getComponent<RectTransform>();
    if (!rt) return false;
    const Rect r = rt->screenRect();
    if (r.w <= 1 || r.h <= 1) return false;
    const Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
    if (centre.x < 0 || centre.y < 0 || centre.x > float(Screen::width()) || centre.y > float(Screen::height()))
        return false;
    Node* hit = raycast(centre, false);
    return hit && handlerAbove<Button>(hit) == b;
}

std::vector<Button*> EventSystem::focusableButtons() const {
    for (Canvas* c : Canvas::all())
        if (c->isRootCanvas() && live(c)) c->layout();
    std::vector<Button*> all;
    if (Node* root = Engine::instance().root()) root->getComponentsInChildren<Button>(all, false);
    struct Entry {
        Button* b;
        Vec2 c;
    };
    std::vector<Entry> found;
    for (Button* b : all) {
        if (!pressableWhereShown(b)) continue;
        const Rect r = b->node()->getComponent<RectTransform>()->screenRect();
        found.push_back({b, {r.x + r.w / 2, r.y + r.h / 2}});
    }
    // Reading order: rows from the top (y grows upwards), left to right within a row.
    const float row = float(Screen::height()) * 0.02f;
    std::stable_sort(found.begin(), found.end(), [row](const Entry& a, const Entry& b) {
        if (std::fabs(a.c.y - b.c.y) > row) return a.c.y > b.c.y;
        return a.c.x < b.c.x;
    });
    std::vector<Button*> out;
    for (const Entry& e : found) out.push_back(e.b);
    return out;
}

void EventSystem::setKeyboardFocus(Button* button) {
    if (button == p_keyFocus) return;
    p_keyFocus = button;
    if (p_focusRing) {
        p_focusRing->destroy();
        p_focusRing = nullptr;
    }
    if (!live(button) || !button->node()) return;
    // A bright frame just outside the button, drawn over it and never taking presses.
    constexpr float THICK = 8, OUT = 6;
    const Color colour{1.0f, 0.82f, 0.2f, 1};
    p_focusRing = Node::create("KeyboardFocusRing", button->node());
    auto* ring = p_focusRing->addComponent<RectTransform>();
    ring->anchorMin = {0, 0};
    ring->anchorMax = {1, 1};
    ring->sizeDelta = {2 * OUT, 2 * OUT};
    ring->anchoredPosition = {0, 0};
    const struct {
        Vec2 min, max, size;
    } sides[] = {{{0, 1}, {1, 1}, {0, THICK}}, {{0, 0}, {1, 0}, {0, THICK}}, {{0, 0}, {0, 1}, {THICK, 0}},
                 {{1, 0}, {1, 1}, {THICK, 0}}};
    for (const auto& side : sides) {
        Node* bar = Node::create("Side", p_focusRing);
        auto* rt = bar->addComponent<RectTransform>();
        rt->anchorMin = side.min;
        rt->anchorMax = side.max;
        rt->sizeDelta = side.size;
        rt->anchoredPosition = {0, 0};
        auto* img = bar->addComponent<Image>();
        img->color = colour;
        img->raycastTarget = false;
    }
}

void EventSystem::handleKeys() {
    if (p_keyFocus && !pressableWhereShown(p_keyFocus)) setKeyboardFocus(nullptr);
    if (p_focusedField) return; // the keys are the field's
    const bool arrows = !boardTakesArrowKeys;
    int step = 0;
    if (Input::getKeyDown(Key::Tab) || (arrows && (Input::getKeyDown(Key::Down) || Input::getKeyDown(Key::Right))))
        step = 1;
    if (Input::getKeyDown(Key::BackTab) || (arrows && (Input::getKeyDown(Key::Up) || Input::getKeyDown(Key::Left))))
        step = -1;
    if (step != 0) {
        const std::vector<Button*> order = focusableButtons();
        if (!order.empty()) {
            const auto at = std::find(order.begin(), order.end(), p_keyFocus);
            int i = at == order.end() ? (step > 0 ? 0 : int(order.size()) - 1)
                                      : (int(at - order.begin()) + step + int(order.size())) % int(order.size());
            setKeyboardFocus(order[static_cast<std::size_t>(i)]);
        }
        return;
    }
    if ((Input::getKeyDown(Key::Enter) || (arrows && Input::getKeyDown(Key::Space))) && p_keyFocus) p_keyFocus->click();
}

void EventSystem::update() {
    if (current() != this) return;
    Vec2 pos = Input::mousePosition();
    if (Input::getMouseButtonDown()) setKeyboardFocus(nullptr);
    handleKeys();

    if (Input::getMouseButtonDown()) {
        if (p_pressing) endPress(false); // the release of the last press was never seen
        Node* hit = raycast(pos);
        p_pressing = true;
        p_pressTarget = hit;
        p_pressPos = pos;
        p_pressButton = hit ? handlerAbove<Button>(hit) : nullptr;
        if (p_pressButton && p_pressButton->IsInteractable()) {
            p_pressButton->p_pressed = true;
            p_pressButton->applyTint();
        }
        // The nearest drag handler takes the drag: a slider inside a scroll view slides.
        for (Node* n = hit; n; n = n->parent()) {
            auto* s = n->getComponent<Slider>();
            auto* sr = n->getComponent<ScrollRect>();
            if (live(s)) {
                if (s->IsInteractable()) p_dragSlider = s;
                break;
            }
            if (live(sr)) {
                if (sr->content && sr->vertical) p_scrollCandidate = sr;
                break;
            }
            if (auto* cv = n->getComponent<Canvas>(); cv && cv->isRootCanvas()) break;
        }
        SetSelectedGameObject(hit ? selectableAbove(hit) : nullptr);
        if (p_dragSlider) p_dragSlider->setFromScreenX(pos.x);
        return;
    }

    if (p_pressing && Input::getMouseButtonUp()) {
        endPress(true);
        return;
    }

    if (!p_pressing || !Input::getMouseButton()) return;
    if (p_dragSlider) {
        if (live(p_dragSlider) && p_dragSlider->IsInteractable()) p_dragSlider->setFromScreenX(pos.x);
    } else if (p_dragScroll) {
        p_dragScroll->drag(pos.y);
    } else if (p_scrollCandidate && (pos - p_pressPos).length() > dragThreshold) {
        // The press became a scroll: whatever button it began on is not clicked.
        p_dragScroll = p_scrollCandidate;
        p_dragScroll->beginDrag(pos.y);
        if (p_pressButton) {
            p_pressButton->p_pressed = false;
            p_pressButton->applyTint();
            p_pressButton = nullptr;
        }
    }
    if (p_pressButton) {
        // Pressed look only while the finger is still over the button.
        bool over = handlerAbove<Button>(raycast(pos)) == p_pressButton;
        p_pressButton->p_pressed = over && p_pressButton->IsInteractable();
    }
}

} // namespace platform
