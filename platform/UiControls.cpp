// Interface controls: button, slider, one-line input field and vertical scroll view.
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/Ui.h"

namespace platform {
namespace {

// Appends the valid, printable code points of `in` to `out` while `limit` allows
// (0 = no limit); `count` is the number of code points already in `out`. Malformed
// UTF-8 and control characters from the front end are dropped, so the stored name is
// always valid UTF-8 on one line.
void appendTyped(std::string& out, int& count, std::string_view in, int limit) {
    size_t i = 0;
    while (i < in.size()) {
        unsigned char c0 = static_cast<unsigned char>(in[i]);
        // The lead byte gives the sequence length: 0xC3 shifted right by 5 is 6, so two bytes. A
        // stray continuation byte or an impossible lead gives 0 and is skipped.
        size_t len = c0 < 0x80 ? 1 : (c0 >> 5) == 0x6 ? 2 : (c0 >> 4) == 0xE ? 3 : (c0 >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > in.size()) {
            ++i;
            continue;
        }
        char32_t cp = len == 1 ? c0 : len == 2 ? (c0 & 0x1F) : len == 3 ? (c0 & 0x0F) : (c0 & 0x07);
        bool ok = true;
        for (size_t k = 1; k < len; ++k) {
            unsigned char ck = static_cast<unsigned char>(in[i + k]);
            if ((ck & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (ck & 0x3F);
        }
        // Smallest code point that needs each length. It rejects overlong forms: the bytes C0 80
        // decode to 0, which is below 0x80. Surrogates are refused as well.
        static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (!ok || cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            // Only one byte is skipped, so a good character right after a broken lead survives: C3
            // 41 drops C3 and then reads 41 as "A".
            ++i;
            continue;
        }
        if (cp >= 0x20 && cp != 0x7F && !(cp >= 0x80 && cp < 0xA0)) {
            // The limit is tested only for characters that would be stored, so dropped bytes and
            // controls use up none of it.
            if (limit > 0 && count >= limit) return;
            out.append(in.substr(i, len));
            ++count;
        }
        i += len;
    }
}

// Counts every byte that is not a continuation byte (10xxxxxx), which equals the number of
// characters as long as the text is valid UTF-8.
int countCodePoints(std::string_view s) {
    int n = 0;
    for (char ch : s)
        if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++n;
    return n;
}

// Cuts at the first byte of the character after the limit, never inside one. With limit 2 and
// "abc", n is 2 when "c" is reached, so "ab" is returned.
std::string limitCodePoints(const std::string& s, int limit) {
    if (limit <= 0) return s;
    int n = 0;
    for (size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && n++ == limit) return s.substr(0, i);
    return s;
}

void popCodePoint(std::string& s) {
    if (s.empty()) return;
    // Walks back over continuation bytes to the lead byte, so a multi-byte character is removed
    // whole.
    size_t i = s.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
    s.erase(i);
}

// Critically damped approach to a target, used for the elastic return of a scroll view.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when the smoothing time is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // Polynomial approximation of exp(-x). It stays between 0 and 1 for any x that is not
    // negative, so a long frame cannot make the motion blow up.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step has reached or crossed the target from the side it started on. Snapping
    // there and clearing the velocity prevents oscillation.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}

} // namespace

// ---- Button -----------------------------------------------------------------------------

bool Button::IsInteractable() const { return interactable && CanvasGroup::interactableAt(node()); }

// Reached from both pointer release and the keyboard path of the event system, so the state is
// tested again here and not left to the callers.
void Button::click() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    // A listener may clear the list or destroy the button.
    auto listeners = onClick;
    for (auto& fn : listeners)
        if (fn) fn();
}

Graphic* Button::graphic() const {
    if (targetGraphic) return targetGraphic;
    return node() ? node()->getComponent<Graphic>() : nullptr;
}

// Disabled takes precedence over pressed, so a button that is switched off while held shows the
// disabled colour.
void Button::applyTint() {
    if (Graphic* g = graphic()) g->tintColor = !IsInteractable() ? disabledColor : p_pressed ? pressedColor : normalColor;
}

// Recomputed each frame because the event system changes p_pressed during a hold without applying
// the tint, and a canvas group can change interactability from outside.
void Button::update() { applyTint(); }

// The event system keeps plain pointers to the pressed and the focused button; they must be
// cleared before this object goes away.
void Button::onDestroy() { EventSystem::forget(this); }

// ---- Slider -----------------------------------------------------------------------------

bool Slider::IsInteractable() const { return interactable && CanvasGroup::interactableAt(node()); }

void Slider::setValueWithoutNotify(float v) {
    // The ends may be given in reverse order, but std::clamp requires the lower one first.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    p_value = v;
    updateVisuals();
}

void Slider::setValue(float v) {
    float before = p_value;
    setValueWithoutNotify(v);
    // Compared after clamping and rounding: with whole numbers, a drag from 3.1 to 3.4 stays at 3
    // and notifies nobody.
    if (p_value == before) return;
    auto listeners = onValueChanged;
    for (auto& fn : listeners)
        if (fn) fn(p_value);
}

// Also works for a reversed range: with min 10, max 0 and value 7.5 it gives -2.5 / -10 = 0.25.
// Equal ends return 0 to avoid dividing by zero.
float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    return std::clamp((p_value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::updateVisuals() {
    float t = normalizedValue();
    if (fillRect) {
        fillRect->anchorMin.x = 0;
        fillRect->anchorMax.x = t;
    }
    if (handleRect) handleRect->anchorMin.x = handleRect->anchorMax.x = t;
}

void Slider::setFromScreenX(float screenX) {
    // The handle (or the fill) slides inside its parent's rectangle: that is the track.
    RectTransform* track = nullptr;
    if (handleRect) track = handleRect->parentRect();
    if (!track && fillRect) track = fillRect->parentRect();
    if (!track && node()) track = node()->getComponent<RectTransform>();
    if (!track) return;
    Rect r = track->screenRect();
    // A track starting at 100 and 200 wide turns screen x 150 into 0.25. Positions beyond the
    // track clamp to its ends, and a track without width gives 0.
    float t = r.w > 0 ? std::clamp((screenX - r.x) / r.w, 0.0f, 1.0f) : 0.0f;
    setValue(lerp(minValue, maxValue, t));
}

void Slider::onDestroy() { EventSystem::forget(this); }

// ---- InputField -------------------------------------------------------------------------

bool InputField::IsInteractable() const { return interactable && CanvasGroup::interactableAt(node()); }

void InputField::refreshDisplay() {
    // displayText alters only what is drawn; p_text keeps the real value, which is what listeners
    // receive.
    if (textComponent) textComponent->text = displayText ? displayText(p_text) : p_text;
    if (placeholder) placeholder->enabled = p_text.empty();
    if (selectionHighlight) {
        selectionHighlight->enabled = p_allSelected;
        RectTransform* mark = selectionHighlight->node()->getComponent<RectTransform>();
        if (p_allSelected && mark && textComponent)
            mark->sizeDelta.x = std::min(textComponent->preferredWidth() + 12.0f,
                                         textComponent->node()->getComponent<RectTransform>()->rect().w);
    }
}

void InputField::setText(const std::string& t) {
    std::string limited = limitCodePoints(t, characterLimit);
    // Unchanged text still refreshes the display but notifies nobody, so a listener that sets the
    // same text again does not recurse.
    if (limited == p_text) {
        refreshDisplay();
        return;
    }
    p_text = std::move(limited);
    refreshDisplay();
    auto listeners = onValueChanged;
    for (auto& fn : listeners)
        if (fn) fn(p_text);
}

bool InputField::isFocused() const { return p_focused; }

void InputField::setFocused(bool focused) {
    // Repeated calls are ignored, so onEndEdit fires once per loss of focus. The state is updated
    // before the listeners run, and they see the field as already unfocused.
    if (focused == p_focused) return;
    p_focused = focused;
    p_allSelected = focused && selectAllOnFocus && !p_text.empty();
    refreshDisplay();
    if (!focused) {
        auto listeners = onEndEdit;
        for (auto& fn : listeners)
            if (fn) fn(p_text);
    }
}

void InputField::activate() {
    if (!IsInteractable()) return;
    // Going through the selection makes the event system end the edit of the previously focused
    // field and then call setFocused here. Without an event system the flag is set directly.
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(node());
    else setFocused(true);
}

void InputField::deactivate() {
    EventSystem* es = EventSystem::current();
    // Clearing the selection leads back to setFocused(false) through the event system. If another
    // node is selected, that selection is left alone and only this field loses focus.
    if (es && es->currentSelectedGameObject() == node()) es->SetSelectedGameObject(nullptr);
    else setFocused(false);
}

void InputField::update() {
    if (!p_focused) return;
    if (!IsInteractable()) {
        deactivate();
        return;
    }
    std::string before = p_text;
    const bool backspace = Input::getKeyDown(Key::Backspace);
    // beyondLimit is asked about the text as it would be with all of this frame's input added,
    // where a full selection counts as empty. If it agrees, the limit becomes 0 and characterLimit
    // does not apply.
    const int limit =
        beyondLimit && beyondLimit((p_allSelected ? std::string() : p_text) + Input::inputString()) ? 0 : characterLimit;
    if (p_allSelected) {
        std::string typed;
        int count = 0;
        appendTyped(typed, count, Input::inputString(), limit);
        if (backspace || !typed.empty()) {
            // The selection goes: typing replaces it, a backspace deletes just it.
            p_text = std::move(typed);
            p_allSelected = false;
            if (p_text == before) refreshDisplay(); // the highlight goes all the same
        }
    } else {
        int count = countCodePoints(p_text);
        appendTyped(p_text, count, Input::inputString(), limit);
        // Runs after the typed characters are added, so "ab" and a backspace in one frame leave
        // "a".
        if (backspace) popCodePoint(p_text);
    }
    if (p_text != before) {
        refreshDisplay();
        auto listeners = onValueChanged;
        for (auto& fn : listeners)
            if (fn) fn(p_text);
    }
    // Comes last so that text typed in the same frame is stored and reported through
    // onValueChanged before onEndEdit fires.
    if (Input::getKeyDown(Key::Enter)) deactivate();
}

void InputField::onDestroy() { EventSystem::forget(this); }

// ---- ScrollRect -------------------------------------------------------------------------
// Geometry is worked out in the scroll view's own units (its rectangle is the viewport)
// and moves are applied to content.anchoredPosition in the content parent's units.

float ScrollRect::viewHeight() const {
    RectTransform* rt = node() ? node()->getComponent<RectTransform>() : nullptr;
    return rt ? rt->rect().h : 0;
}

namespace {
struct ScrollGeometry {
    float viewMin = 0, viewMax = 0, contentMin = 0, contentMax = 0;
    float toContentUnits = 1; // view units -> content parent units (vertical)
    // Stays false when the view, the content or the content's parent node is missing; callers then
    // leave the content where it is.
    bool ok = false;
};

ScrollGeometry scrollGeometry(const ScrollRect& sr) {
    ScrollGeometry g;
    RectTransform* view = sr.node() ? sr.node()->getComponent<RectTransform>() : nullptr;
    RectTransform* content = sr.content;
    if (!view || !content || !content->node() || !content->node()->parent()) return g;
    // Layout is applied before the matrices are read, since the bounds below are derived from
    // them.
    content->applyLayoutChain();
    view->applyLayoutChain();
    Affine viewInv = view->node()->worldMatrix().inverse();
    Affine toView = viewInv * content->node()->worldMatrix();
    Rect cr = content->rect();
    // Starts as an inverted range so the first corner replaces both ends. All four corners are
    // needed because rotation or a flip can make any of them the lowest or highest.
    float y0 = std::numeric_limits<float>::max(), y1 = -y0;
    for (Vec2 c : {Vec2{cr.x, cr.y}, Vec2{cr.xMax(), cr.y}, Vec2{cr.x, cr.yMax()}, Vec2{cr.xMax(), cr.yMax()}}) {
        float y = toView.apply(c).y;
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
    }
    Rect vr = view->rect();
    g.viewMin = vr.y;
    g.viewMax = vr.yMax();
    g.contentMin = y0;
    g.contentMax = y1;
    // Carries one vertical view unit into world space and then into the content parent's space.
    // With a view scaled by 2 and a parent at 1, the factor is 2.
    Vec2 world = view->node()->worldMatrix().applyVector({0, 1});
    float k = content->node()->parent()->worldMatrix().inverse().applyVector(world).y;
    g.toContentUnits = k != 0 ? k : 1;
    g.ok = true;
    return g;
}
} // namespace

// Returns the move, in content parent units, that brings the content back within its ends, or 0 if
// it is there. A view of 0 to 100 with content from -150 to 90 has a gap of 10 at the top, so the
// result is 10 at factor 1.
float ScrollRect::boundsOffset() const {
    ScrollGeometry g = scrollGeometry(*this);
    if (!g.ok) return 0;
    float cMin = g.contentMin, cMax = g.contentMax;
    float excess = (g.viewMax - g.viewMin) - (cMax - cMin);
    if (excess > 0) {
        // Content shorter than the view rests where its pivot says (top for a list).
        float py = content->pivot.y;
        // Pads the short content to the view's height. With a view of 100, content of 40 and pivot
        // 1, the whole excess of 60 goes below, so the content's top is aligned with the view's
        // top.
        cMin -= excess * py;
        cMax += excess * (1 - py);
    }
    float offset = 0;
    if (g.viewMax - cMax > 0.001f) offset = g.viewMax - cMax;
    else if (g.viewMin - cMin < -0.001f) offset = g.viewMin - cMin;
    return offset * g.toContentUnits;
}

float ScrollRect::pixelsToContentUnits() const {
    if (!content || !content->node() || !content->node()->parent()) return 1;
    // A parent scaled by 2 gives 0.5: ten pixels of pointer travel move the content by five of its
    // units.
    float k = content->node()->parent()->worldMatrix().inverse().applyVector({0, 1}).y;
    return k != 0 ? k : 1;
}

void ScrollRect::moveContent(float dy) {
    if (!content || dy == 0) return;
    content->anchoredPosition.y += dy;
    // Applied at once because callers measure again with boundsOffset right after a move.
    content->applyLayout();
}

float ScrollRect::verticalNormalizedPosition() const {
    ScrollGeometry g = scrollGeometry(*this);
    if (!g.ok) return 0;
    float hidden = (g.contentMax - g.contentMin) - (g.viewMax - g.viewMin);
    if (hidden <= 0) return g.viewMin > g.contentMin ? 1.0f : 0.0f;
    // 0 means the content's bottom meets the view's bottom, 1 that the tops meet. With 200 units
    // hidden and the content's bottom 50 below the view's, it is 0.25. The result is not clamped,
    // so it leaves 0 to 1 during an elastic pull.
    return (g.viewMin - g.contentMin) / hidden;
}

void ScrollRect::setVerticalNormalizedPosition(float v) {
    ScrollGeometry g = scrollGeometry(*this);
    if (!g.ok) return;
    v = std::clamp(v, 0.0f, 1.0f);
    float hidden = (g.contentMax - g.contentMin) - (g.viewMax - g.viewMin);
    if (hidden <= 0) {
        // Content that fits has a single resting place, so v is ignored.
        moveContent(boundsOffset());
    } else {
        float wantMin = g.viewMin - v * hidden;
        moveContent((wantMin - g.contentMin) * g.toContentUnits);
    }
    // Otherwise an earlier glide would carry the content away from the position just set.
    p_velocity = 0;
}

void ScrollRect::stopMovement() { p_velocity = 0; }

void ScrollRect::beginDrag(float pointerY) {
    if (!content) return;
    p_dragging = true;
    p_pointerStartY = pointerY;
    p_lastPointerY = pointerY;
    p_contentStartY = content->anchoredPosition.y;
}

void ScrollRect::drag(float pointerY) {
    if (!p_dragging || !content || !vertical) return;
    p_lastPointerY = pointerY;
    // Measured from the start of the drag, not from the last position, so the resistance applied
    // below does not build up from call to call.
    float target = p_contentStartY + (pointerY - p_pointerStartY) * pixelsToContentUnits();
    moveContent(target - content->anchoredPosition.y);
    float offset = boundsOffset();
    if (offset != 0) {
        // Pulled past an end: the content follows the finger with growing resistance.
        float view = viewHeight();
        float over = std::fabs(offset);
        // Grows ever more slowly towards the view's height: with a view of 100, a pull of 50 shows
        // as about 21.6.
        float rubber = view > 0 ? (1 - 1 / (over * 0.55f / view + 1)) * view : 0;
        // Takes back the whole overshoot and restores the damped part on the same side: for an
        // offset of 50 the move is about 28.4, leaving 21.6.
        moveContent(offset - std::copysign(rubber, offset));
    }
}

// The velocity is kept, and update uses it for the glide after release.
void ScrollRect::endDrag() { p_dragging = false; }

void ScrollRect::update() {
    if (!content) return;
    float dt = Time::deltaTime();
    // The wheel moves the view under the pointer at once, never past its ends.
    if (const float wheel = Input::scrollDelta(); wheel != 0 && !p_dragging && node()) {
        RectTransform* view = node()->getComponent<RectTransform>();
        EventSystem* events = EventSystem::current();
        Node* top = events ? events->raycast(Input::mousePosition()) : nullptr;
        // The topmost hit must be this node or lie below it, so a panel drawn over the view keeps
        // the wheel from scrolling what is underneath. Hitting nothing is also accepted.
        if (view && view->containsScreenPoint(Input::mousePosition()) && (!top || top->isDescendantOf(node()) || top == node())) {
            p_velocity = 0;
            moveContent(wheel * pixelsToContentUnits());
            if (const float back = boundsOffset(); back != 0) moveContent(back);
        }
    }
    // Outside the bounds the spring takes over, even without inertia; the free glide applies only
    // inside them.
    if (!p_dragging && dt > 0) {
        float offset = boundsOffset();
        if (offset != 0) {
            float y = content->anchoredPosition.y;
            float v = p_velocity;
            float ny = smoothDamp(y, y + offset, v, elasticity, dt);
            p_velocity = std::fabs(v) < 1 ? 0 : v;
            moveContent(ny - y);
        } else if (inertia && p_velocity != 0) {
            // decelerationRate is the share of speed left after one second. Raising it to dt makes
            // the decay independent of frame rate: two half-second steps multiply to the full
            // rate.
            p_velocity *= std::pow(decelerationRate, dt);
            if (std::fabs(p_velocity) < 1) p_velocity = 0;
            moveContent(p_velocity * dt);
        } else {
            p_velocity = 0;
        }
    }
    float y = content->anchoredPosition.y;
    // Tracks the drag speed for the later glide. Blending by dt * 10, which is 0.2 at 0.02
    // seconds, smooths out jerky pointer samples. The first update has no earlier position to
    // compare with.
    if (p_dragging && inertia && dt > 0 && p_havePrev) {
        float v = (y - p_prevContentY) / dt;
        p_velocity = lerp(p_velocity, v, std::min(dt * 10, 1.0f));
    }
    // Compares with the previous update, so moves from dragging, the wheel, gliding or a setter
    // are reported together, once per frame.
    if (p_havePrev && y != p_prevContentY) {
        auto listeners = onValueChanged;
        Vec2 normalized{0, verticalNormalizedPosition()};
        for (auto& fn : listeners)
            if (fn) fn(normalized);
    }
    // Stores the position read before the listeners ran, so a move made by a listener is reported
    // on the next update.
    p_prevContentY = y;
    p_havePrev = true;
}

// Clears the event system's drag and candidate pointers, which could otherwise outlive this view
// in the middle of a drag.
void ScrollRect::onDestroy() { EventSystem::forget(this); }

} // namespace platform
