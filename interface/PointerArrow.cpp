/*
 * Places an arrow beside a target and keeps it bouncing there. Activate works out a rest point and
 * a jump point, and fixedUpdate then moves the node between them: eased outwards, then falling
 * back with growing speed. animStatus says which half of the bounce is running. The target is
 * measured once, in Activate, so a target that moves within the arrow's parent needs another call.
 */
#include "interface/PointerArrow.h"

#include <cmath>
#include <vector>

#include "platform/Node.h"
#include "platform/Ui.h"

namespace {
// Distances are in units of the arrow's parent; speeds are per fixed step, not per second.
constexpr float JUMP_HEIGHT = 50.0f;
constexpr float EASE_OUT = 0.1f;
constexpr float GRAVITY = 0.5f;
constexpr float SNAP = 1.0f;
} // namespace

void PointerArrow::Activate(platform::RectTransform* target, bool flipVertical, bool buttonEnabled) {
    if (!node()) return;
    node()->setActive(true);
    isFlipVertical = flipVertical;
    node()->setLocalRotation(flipVertical ? 180.0f : 0.0f);
    if (flipVertical) FlipText();
    fallSpeed = 0;
    animStatus = ANIM_STATUS_OUT;

    // Work in the arrow's parent space, so an arrow inside the scrolled map moves with it.
    platform::Vec2 centre{0, 0};
    // With no target, both centre and height stay 0 and the arrow rests at its parent's origin.
    float h = 0;
    if (target) {
        target->applyLayoutChain();
        const platform::Rect r = target->screenRect();
        const platform::Node* parent = node()->parent();
        if (parent) {
            centre = parent->inverseTransformPoint(r.center());
            // The rectangle is in screen units, so its height is divided by the parent's scale:
            // 120 at scale 2 gives 60. A zero scale would divide by zero.
            const float parentScale = parent->lossyScale().y;
            h = parentScale != 0 ? r.h / parentScale : r.h;
        } else {
            centre = r.center();
            h = r.h;
        }
    }
    // For a height of 100 the rest point is 30 above the centre and the jump point 80 above;
    // flipped, both lie below.
    const float restY = flipVertical ? centre.y - 0.3f * h : centre.y + 0.3f * h;
    targetAnchoredPosition = {centre.x, restY};
    jumpAnchoredYPos = flipVertical ? restY - JUMP_HEIGHT : restY + JUMP_HEIGHT;

    // Only a tappable arrow takes presses; otherwise they reach what it points at.
    std::vector<platform::Graphic*> graphics;
    node()->getComponentsInChildren<platform::Graphic>(graphics);
    for (platform::Graphic* g : graphics)
        if (!dynamic_cast<platform::Text*>(g)) g->raycastTarget = buttonEnabled;
    if (buttonEnabled && !node()->getComponent<platform::Button>()) {
        auto* b = node()->addComponent<platform::Button>();
        b->targetGraphic = node()->getComponent<platform::Graphic>();
    }
    // A button left from an earlier activation stays on the node, so it must be switched off here
    // too.
    if (auto* b = node()->getComponent<platform::Button>()) b->interactable = buttonEnabled;

    // Laid out once first, so the layout takes the direct move over instead of resetting it.
    if (auto* rt = node()->getComponent<platform::RectTransform>()) rt->applyLayoutChain();
    node()->setLocalPosition({targetAnchoredPosition.x, targetAnchoredPosition.y, 0});
    node()->setAsLastSibling();
}

void PointerArrow::Deactivate() {
    if (node()) node()->setActive(false);
}

void PointerArrow::FlipText() {
    if (!node()) return;
    platform::Text* text = node()->getComponentInChildren<platform::Text>();
    // A text on the arrow's own node is left alone, since scaling it would turn the whole arrow.
    if (!text || text->node() == node()) return;
    platform::Node* t = text->node();
    const platform::Vec3 s = t->localScale();
    // Negating both axes equals a half turn, which cancels the arrow's own and keeps the text
    // upright. The sign check stops a second call from undoing it.
    if (s.y > 0) t->setLocalScale({-s.x, -s.y, s.z});
    // The nudge is relative, so repeating it would push the text further at each activation.
    if (!textRepositioned) {
        textRepositioned = true;
        if (auto* rt = t->getComponent<platform::RectTransform>()) rt->anchoredPosition.y -= 5;
    }
}

void PointerArrow::fixedUpdate() {
    if (!node()) return;
    platform::Vec3 p = node()->localPosition();
    const float restY = targetAnchoredPosition.y;
    if (animStatus == ANIM_STATUS_OUT) {
        // Covers a tenth of the remaining way per step: of 50 units, first 5, then 4.5. This alone
        // would never arrive, so the last unit is snapped.
        p.y += (jumpAnchoredYPos - p.y) * EASE_OUT;
        if (std::fabs(jumpAnchoredYPos - p.y) < SNAP) {
            p.y = jumpAnchoredYPos;
            fallSpeed = 0;
            animStatus = ANIM_STATUS_IN;
        }
    } else {
        // The speed grows by 0.5 a step, so the drop is 0.5, then 1, then 1.5; a fall of 50 units
        // takes 14 steps.
        fallSpeed += GRAVITY;
        // Falls towards the rest point (rises when flipped) without passing it.
        if (isFlipVertical)
            p.y = std::min(p.y + fallSpeed, restY);
        else
            p.y = std::max(p.y - fallSpeed, restY);
        if (std::fabs(p.y - restY) < SNAP) {
            p.y = restY;
            animStatus = ANIM_STATUS_OUT;
        }
    }
    p.x = targetAnchoredPosition.x;
    node()->setLocalPosition(p);
    if (rays1) rays1->node()->setLocalRotation(rays1->node()->localRotation() + 1.0f);
    if (rays2) rays2->node()->setLocalRotation(rays2->node()->localRotation() - 0.5f);
}
