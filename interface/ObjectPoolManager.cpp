/*
 * Hands out reusable nodes by type and takes them back, creating one from its template only when
 * none of that type is idle. The named Get and Return methods just fix the type string, so an
 * object must go back through the method that matches the one it came from. Idle objects are
 * inactive children of the pool's own node.
 */
#include "interface/ObjectPoolManager.h"

#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Templates.h"

namespace {

const std::string& templateOf(const std::string& type) {
    // Static, because the function returns references that must outlive the call. An unknown type
    // yields the empty string, which GetObject treats as an error.
    static const std::string star = "Star", button = "CampaignMissionButton", tiles = "CampaignMapSideTiles",
                             none;
    if (type == ObjectPoolManager::TYPE_STAR) return star;
    if (type == ObjectPoolManager::TYPE_CAMPAIGN_MISSION_BUTTON) return button;
    if (type == ObjectPoolManager::TYPE_MAP_SIDE_TILES) return tiles;
    return none;
}

} // namespace

platform::Node* ObjectPoolManager::GetStar() { return GetObject(TYPE_STAR); }
platform::Node* ObjectPoolManager::GetCampaignMissionButton() { return GetObject(TYPE_CAMPAIGN_MISSION_BUTTON); }
platform::Node* ObjectPoolManager::GetCampaignMapSideTiles() { return GetObject(TYPE_MAP_SIDE_TILES); }

void ObjectPoolManager::ReturnStarToPool(platform::Node* object) { ReturnObjectToPool(TYPE_STAR, object); }
void ObjectPoolManager::ReturnCampaignMissionButtonToPool(platform::Node* object) {
    ReturnObjectToPool(TYPE_CAMPAIGN_MISSION_BUTTON, object);
}
void ObjectPoolManager::ReturnCampaignMapSideTilesToPool(platform::Node* object) {
    ReturnObjectToPool(TYPE_MAP_SIDE_TILES, object);
}

platform::Node* ObjectPoolManager::GetObject(const std::string& type) {
    std::vector<platform::Node*>& idle = objectsPoll[type];
    if (idle.empty()) {
        const std::string& name = templateOf(type);
        if (name.empty()) {
            platform::Log::error("unknown pool type " + type);
            return nullptr;
        }
        return platform::Templates::instantiate(name, node());
    }
    // The object idle longest is taken first. It was switched off on return, so it is switched on
    // here; position and anchors are left for the caller to set.
    platform::Node* object = idle.front();
    idle.erase(idle.begin());
    object->setActive(true);
    return object;
}

// Undoes the user's parent and scale, such as the 1.5 times scale of a flying star. Return an
// object once per use: there is no check for duplicates, and a second entry would hand the same
// node to two users.
void ObjectPoolManager::ReturnObjectToPool(const std::string& type, platform::Node* object) {
    if (!object) return;
    object->setActive(false);
    object->setParent(node());
    object->setLocalScale({1, 1, 1});
    objectsPoll[type].push_back(object);
}
