#include "interface/PointerArrow.h"

#include "platform/Ui.h"

void PointerArrow::Activate(platform::RectTransform* target, bool flipVertical, bool buttonEnabled) {
    // stub
}

void PointerArrow::Deactivate() {
    // stub
}

void PointerArrow::FlipText() {
    // stub
}

void PointerArrow::fixedUpdate() {
    // stub
}
