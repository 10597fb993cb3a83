#include "play/MouseCollider.h"

#include "platform/Physics.h"

void MouseCollider::awake() {
    // stub
}

void MouseCollider::onTriggerEnter(platform::Collider2D& other) {
    // stub
}
