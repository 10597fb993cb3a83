#pragma once
// One stop on a campaign map: a run of consecutive catalogue levels played on one timer.
#include <vector>

#include "platform/Math.h"

class CampaignMissionData {
public:
    CampaignMissionData(int missionID, std::vector<int> levelIDs, platform::Vec2 position)
        : p_missionID(missionID), p_position(position), p_levelIDs(std::move(levelIDs)) {}

    int missionID() const { return p_missionID; }
    // Map units of the campaign map.
    platform::Vec2 position() const { return p_position; }
    const std::vector<int>& levelIDs() const { return p_levelIDs; }

private:
    int p_missionID;
    platform::Vec2 p_position;
    std::vector<int> p_levelIDs;
};
