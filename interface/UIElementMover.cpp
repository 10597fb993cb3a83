#include "interface/UIElementMover.h"

#include "platform/Ui.h"

void UIElementMover::MoveUIElement(platform::RectTransform* element, platform::Vec2 destination, float delay) {
    // stub
}

void UIElementMover::fixedUpdate() {
    // stub
}
