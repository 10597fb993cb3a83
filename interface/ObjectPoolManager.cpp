#include "interface/ObjectPoolManager.h"

#include "platform/Node.h"
#include "platform/Templates.h"

platform::Node* ObjectPoolManager::GetStar() {
    // stub
    return nullptr;
}

platform::Node* ObjectPoolManager::GetCampaignMissionButton() {
    // stub
    return nullptr;
}

platform::Node* ObjectPoolManager::GetCampaignMapSideTiles() {
    // stub
    return nullptr;
}

void ObjectPoolManager::ReturnStarToPool(platform::Node* object) {
    // stub
}

void ObjectPoolManager::ReturnCampaignMissionButtonToPool(platform::Node* object) {
    // stub
}

void ObjectPoolManager::ReturnCampaignMapSideTilesToPool(platform::Node* object) {
    // stub
}

platform::Node* ObjectPoolManager::GetObject(const std::string& type) {
    // stub
    return nullptr;
}

void ObjectPoolManager::ReturnObjectToPool(const std::string& type, platform::Node* object) {
    // stub
}
