#include "interface/UIElementBouncer.h"

#include "platform/Ui.h"

void UIElementBouncer::BounceUIElement(platform::RectTransform* element, float delay) {
    // stub
}

void UIElementBouncer::fixedUpdate() {
    // stub
}
