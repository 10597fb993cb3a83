#include "play/MouseCollider.h"

#include "board/Tile.h"
#include "platform/Node.h"
#include "platform/Physics.h"
#include "play/LevelGameplayManager.h"

namespace {
MouseCollider* s_probe = nullptr;
}

MouseCollider::~MouseCollider() {
    if (s_probe == this) s_probe = nullptr;
}

void MouseCollider::awake() {
    _collider = node() ? node()->getComponent<platform::Collider2D>() : nullptr;
    s_probe = this;
}

void MouseCollider::onTriggerEnter(platform::Collider2D& other) {
    // Only the probe's own entries count; the tile hears about the same contact too.
    if (!_collider || !_collider->isProbe || !other.node()) return;
    const Tile* tile = other.node()->getComponent<Tile>();
    auto* gameplay = LevelGameplayManager::instance();
    if (tile && gameplay) gameplay->MouseCollidedWithTile(tile->colorFieldID(), tile->row(), tile->column());
}

MouseCollider* MouseCollider::probe() { return s_probe; }

void MouseCollider::MoveProbe(platform::Node* probeObject, platform::Vec2 world) {
    if (!probeObject) return;
    probeObject->setPosition({world.x, world.y, -2});
    // Each position is a point of the stroke's path, not only the last one before a contact step.
    if (auto* collider = probeObject->getComponent<platform::Collider2D>()) collider->recordPathPoint();
}

void MouseCollider::ParkProbe(platform::Node* probeObject) {
    if (!probeObject) return;
    probeObject->setPosition({-1000, -1000, -2});
    if (auto* collider = probeObject->getComponent<platform::Collider2D>()) collider->breakSweep();
}
