#pragma once
// Reused objects: campaign mission buttons, map side tiles and flying stars.
#include <map>
#include <string>
#include <vector>

#include "platform/ManagerSingleton.h"

namespace platform {
class Node;
}

class ObjectPoolManager : public Framework::ManagerSingleton<ObjectPoolManager> {
public:
    static inline const std::string TYPE_STAR = "star";
    static inline const std::string TYPE_CAMPAIGN_MISSION_BUTTON = "campaignMissionButton";
    static inline const std::string TYPE_MAP_SIDE_TILES = "mapSideTiles";

    // Idle objects per pool type.
    std::map<std::string, std::vector<platform::Node*>> objectsPoll;

    platform::Node* GetStar();
    platform::Node* GetCampaignMissionButton();
    platform::Node* GetCampaignMapSideTiles();
    void ReturnStarToPool(platform::Node* object);
    void ReturnCampaignMissionButtonToPool(platform::Node* object);
    void ReturnCampaignMapSideTilesToPool(platform::Node* object);

    // A fresh object from the type's template when none is idle.
    platform::Node* GetObject(const std::string& type);
    void ReturnObjectToPool(const std::string& type, platform::Node* object);
};
