/*
 * Runs the pop-in animation as a small state machine per element. BounceUIElement() queues an
 * entry in bouncingData, and fixedUpdate() takes it from start through growing and shrinking to
 * off, then removes it. A delayed entry waits, hidden, until its timer moves it to start.
 */
#include "interface/UIElementBouncer.h"

#include <algorithm>

#include "platform/Node.h"
#include "platform/Ui.h"

namespace {

void setScale(platform::RectTransform* rt, float scale) { rt->node()->setLocalScale({scale, scale, 1}); }

} // namespace

void UIElementBouncer::BounceUIElement(platform::RectTransform* element, float delay) {
    if (!element || !element->node()) return;
    // A new bounce always restarts from the scale the element had before the first one.
    auto existing = std::find_if(bouncingData.begin(), bouncingData.end(),
                                 [element](const BouncingInfo& b) { return b.rectTrans == element; });
    if (existing != bouncingData.end()) {
        setScale(element, existing->originScale);
        bouncingData.erase(existing);
    }
    BouncingInfo info;
    info.infoID = ++bouncingInfoIDCounter;
    info.status = STATUS_START;
    info.rectTrans = element;
    // Read after the restore above; a scale caught in mid-bounce would otherwise become the
    // element's normal size.
    info.originScale = element->node()->localScale().x;
    if (delay > 0) {
        info.status = STATUS_DELAYED;
        element->node()->setActive(false);
        // The timer keeps the id, not a pointer: the vector may move its entries, and a cancelled
        // or replaced bounce simply finds no match.
        const int id = info.infoID;
        invoke(delay, [this, id] {
            for (BouncingInfo& b : bouncingData)
                if (b.infoID == id && b.status == STATUS_DELAYED) b.status = STATUS_START;
        });
    }
    bouncingData.push_back(info);
}

void UIElementBouncer::CancelBounce(platform::RectTransform* element) {
    auto existing = std::find_if(bouncingData.begin(), bouncingData.end(),
                                 [element](const BouncingInfo& b) { return b.rectTrans == element; });
    if (existing == bouncingData.end()) return;
    if (element && element->node()) setScale(element, existing->originScale);
    bouncingData.erase(existing);
}

void UIElementBouncer::fixedUpdate() {
    for (BouncingInfo& b : bouncingData) {
        if (b.status == STATUS_DELAYED || !b.rectTrans || !b.rectTrans->node()) continue;
        platform::Node* n = b.rectTrans->node();
        if (b.status == STATUS_START) {
            setScale(b.rectTrans, 0.01f);
            n->setActive(true);
            b.status = STATUS_IN;
        }
        float scale = n->localScale().x;
        if (b.status == STATUS_IN) {
            const float top = 1.1f * b.originScale;
            // Each step halves the gap to the top. With an origin scale of 1 it goes 0.01, 0.555,
            // 0.8275 and so on, passing 99 % of 1.1 on the seventh step.
            scale += (top - scale) * 0.5f;
            setScale(b.rectTrans, scale);
            if (scale >= 0.99f * top) b.status = STATUS_OUT;
        } else if (b.status == STATUS_OUT) {
            scale -= (scale - b.originScale) * 0.5f;
            // Halving alone would only creep towards the origin, so the last 0.01 is snapped to
            // the exact scale.
            if (scale <= b.originScale + 0.01f) {
                scale = b.originScale;
                b.status = STATUS_OFF;
            }
            setScale(b.rectTrans, scale);
        }
    }
    // Walks backwards so an erase shifts only entries already checked.
    for (auto i = bouncingData.size(); i-- > 0;)
        if (bouncingData[i].status == STATUS_OFF) bouncingData.erase(bouncingData.begin() + static_cast<long>(i));
}
