/*
 * Flies elements in a straight line to a destination, gaining speed on each fixed step.
 * MoveUIElement() queues a flight in movingData, held back by a timer if delayed; fixedUpdate()
 * moves it, drops it on arrival and reports the arrival when the element carries a Star.
 */
#include "interface/UIElementMover.h"

#include <cmath>

#include "interface/Star.h"
#include "platform/Node.h"
#include "platform/Ui.h"

void UIElementMover::MoveUIElement(platform::RectTransform* element, platform::Vec2 destination, float delay) {
    if (!element) return;
    MovingInfo info;
    info.infoID = ++movingInfoIDCounter;
    info.status = delay > 0 ? STATUS_DELAYED : STATUS_START;
    info.rectTrans = element;
    info.destination = destination;
    if (delay > 0) {
        const int id = info.infoID;
        invoke(delay, [this, id] {
            for (MovingInfo& m : movingData)
                if (m.infoID == id && m.status == STATUS_DELAYED) m.status = STATUS_START;
        });
    }
    movingData.push_back(info);
}

void UIElementMover::fixedUpdate() {
    // Arrivals are raised after the pass: a subscriber may start a new flight.
    std::vector<platform::RectTransform*> arrived;
    for (MovingInfo& m : movingData) {
        if (m.status == STATUS_DELAYED || m.status == STATUS_OFF || !m.rectTrans) continue;
        if (m.status == STATUS_START) m.status = STATUS_MOVING;
        const platform::Vec2 pos = m.rectTrans->position();
        // Direction is worked out afresh each step, so an element that overshoots heads back.
        const platform::Vec2 v{m.destination.x - pos.x, m.destination.y - pos.y};
        const float distance = std::sqrt(v.x * v.x + v.y * v.y);
        platform::Vec2 step{0, 0};
        if (distance > 0) step = {v.x / distance * m.speed, v.y / distance * m.speed};
        const float stepLength = distance > 0 ? m.speed : 0;
        // Speed is distance per step. At speed 12, a distance of 9 needs 10.8 and lands exactly,
        // while 11 needs 13.2 and takes an ordinary step. A distance of 0 also counts as arrived.
        if (stepLength >= 1.2f * distance) {
            m.rectTrans->setPosition(m.destination);
            m.status = STATUS_OFF;
            if (m.rectTrans->node() && m.rectTrans->node()->getComponent<Star>()) arrived.push_back(m.rectTrans);
        } else {
            m.rectTrans->setPosition({pos.x + step.x, pos.y + step.y});
            m.speed += m.acceleration;
        }
    }
    for (auto i = movingData.size(); i-- > 0;)
        if (movingData[i].status == STATUS_OFF) movingData.erase(movingData.begin() + static_cast<long>(i));
    // Finished flights are already erased, so one started by a subscriber joins a settled list and
    // first moves on the next step.
    for (platform::RectTransform* element : arrived) StarMovementCompleted.emit(element);
}
