#include "play/MouseCollider.h"

#include "board/Tile.h"
#include "platform/Node.h"
#include "platform/Physics.h"
#include "play/LevelGameplayManager.h"

void MouseCollider::awake() { _collider = node() ? node()->getComponent<platform::Collider2D>() : nullptr; }

void MouseCollider::onTriggerEnter(platform::Collider2D& other) {
    // Only the probe's own entries count; the tile hears about the same contact too.
    if (!_collider || !_collider->isProbe || !other.node()) return;
    const Tile* tile = other.node()->getComponent<Tile>();
    auto* gameplay = LevelGameplayManager::instance();
    if (tile && gameplay) gameplay->MouseCollidedWithTile(tile->colorFieldID(), tile->row(), tile->column());
}
