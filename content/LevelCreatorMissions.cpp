// Missions of the campaign worlds and the numbers a mission is judged by: time limits per
// difficulty and Runway points per difficulty. Everything is single precision, rounded up.
#include <cmath>

#include "content/LevelCreator.h"
#include "platform/Log.h"

namespace {

const std::vector<CampaignMissionData>& NoMissions() {
    static const std::vector<CampaignMissionData> empty;
    return empty;
}

int CeilToInt(float value) { return static_cast<int>(std::ceil(value)); }

} // namespace

// Sizes depend on how many missions exist already: with normal growth they run 1, 2, 2, 3, 3, 3,
// then 4 for the 7th to 10th mission and 5 from the 11th. Slow growth stays at 3 until 15 missions
// are made, then at 4 until 999. A world without a record uses the normal steps.
int LevelCreator::GetMissionSize(const std::string& campaignWorld, int missionsMade) {
    const WorldRecord* world = Worlds::Find(campaignWorld);
    const bool slowGrowth = world && world->slowMissionGrowth;
    const int middleThreshold = slowGrowth ? 15 : 6;
    const int bigThreshold = slowGrowth ? 999 : 10;
    if (missionsMade <= 0) return 1;
    if (missionsMade <= 2) return 2;
    if (missionsMade < middleThreshold) return 3;
    if (missionsMade < bigThreshold) return 4;
    return 5;
}

// Cuts each world's playing order into consecutive missions, so the levels must already be ordered
// and numbered. With normal growth mission 1 holds level 1, mission 2 levels 2 and 3, mission 3
// levels 4 and 5, mission 4 levels 6 to 8. Clearing first makes a rebuild replace the list instead
// of extending it, which also invalidates mission pointers handed out earlier.
void LevelCreator::CreateCampaignMissionsData() {
    for (const std::string& world : campaignWorlds()) {
        std::vector<CampaignMissionData>& missions = p_campaignMissionsData[world];
        missions.clear();
        std::vector<int> ids;
        float y = 50.0f;
        for (const LevelDataPtr& level : levelsData(world)) {
            ids.push_back(level->levelID());
            const int made = static_cast<int>(missions.size());
            // The first mission closes on its first level; later ones keep collecting until `ids`
            // reaches the size due.
            if (made != 0 && static_cast<int>(ids.size()) != GetMissionSize(world, made)) continue;
            // The map path zigzags left, centre, right, centre.
            const float x = made % 4 == 0 ? -125.0f : made % 4 == 2 ? 125.0f : 0.0f;
            // Ids follow the vector position (made + 1), which lets a lookup index by missionID -
            // 1. Mission 3, with made = 2, lands at (125, 250).
            missions.emplace_back(made + 1, ids, platform::Vec2{x, y});
            ids.clear();
            y += 100.0f;
        }
        // Ids still in `ids` are too few for another mission: those levels are never offered.
    }
}

const std::vector<CampaignMissionData>& LevelCreator::campaignMissionsData(const std::string& campaignWorld) const {
    // A find instead of operator[] leaves the map unchanged when a world without missions is asked
    // for.
    const auto found = p_campaignMissionsData.find(campaignWorld);
    return found == p_campaignMissionsData.end() ? NoMissions() : found->second;
}

const std::vector<CampaignMissionData>& LevelCreator::currentCampaignMissionsData() const {
    return campaignMissionsData(currentWorld());
}

// Ids start at 1, so both 0 and size + 1 are refused before the vector is indexed. The pointer
// reaches into the catalogue's own list and stays usable only until the missions are rebuilt.
const CampaignMissionData* LevelCreator::GetCampaignMissionDataByMissionID(int missionID) const {
    const auto& missions = currentCampaignMissionsData();
    if (missionID < 1 || static_cast<int>(missions.size()) < missionID) {
        platform::Log::error("invalid missoinID");
        return nullptr;
    }
    return &missions[missionID - 1];
}

// Ids are consecutive from 1, so the mission whose id equals the count is the last one. An empty
// list yields null without logging an error.
const CampaignMissionData* LevelCreator::lastMissionData() const {
    const auto& missions = currentCampaignMissionsData();
    const int last = static_cast<int>(missions.size());
    for (const CampaignMissionData& mission : missions)
        if (mission.missionID() == last) return &mission;
    return nullptr;
}

int LevelCreator::GetTotalLevelsInCampaignMission(int missionID) const {
    const CampaignMissionData* mission = GetCampaignMissionDataByMissionID(missionID);
    return mission ? static_cast<int>(mission->levelIDs().size()) : 0;
}

// levelIndex counts from 0: index 2 in a mission holding levels 6, 7 and 8 gives 8. Level ids
// start at 1, so -1 cannot be mistaken for one.
int LevelCreator::GetCampaignLevelIDByIndex(int missionID, int levelIndex) const {
    const CampaignMissionData* mission = GetCampaignMissionDataByMissionID(missionID);
    if (!mission) return -1;
    if (levelIndex < 0 || levelIndex >= static_cast<int>(mission->levelIDs().size())) {
        platform::Log::error("Invalid level index " + std::to_string(levelIndex) + " in missionID " +
                             std::to_string(missionID));
        return -1;
    }
    return mission->levelIDs()[levelIndex];
}

// A saved or random level is a series of its own, so those worlds answer true whatever the ids;
// other non-campaign kinds answer false. Both are settled before the mission lookup, which would
// log an error for a world without missions.
bool LevelCreator::IsLastLevelInSeries(int campaignMissionID, int levelID) const {
    const WorldLevels levels = Worlds::current().levels;
    if (levels != WorldLevels::Campaign) return levels == WorldLevels::Saved || levels == WorldLevels::Random;
    const CampaignMissionData* mission = GetCampaignMissionDataByMissionID(campaignMissionID);
    return mission && !mission->levelIDs().empty() && mission->levelIDs().back() == levelID;
}

// Seconds per tile times coloured tiles, scaled by world and mirrors, then turned into
// milliseconds. With a world factor of 1, 10 tiles at difficulty 2 give 15000, or 45000 in the
// two-mirror category. Difficulties other than 2 and 3 use the 3 second rate. A missing level
// gives 0 and so adds nothing to a mission's sum.
int LevelCreator::GetLevelTimeLimit(const std::string& campaignWorld, int levelID, int difficulty) {
    const LevelDataPtr level = GetLevelData(campaignWorld, levelID);
    if (!level) {
        platform::Log::error("invalid levelID or world");
        return 0;
    }
    float secondsPerTile = difficulty == 2 ? 1.5f : difficulty == 3 ? 0.5f : 3.0f;
    if (const WorldRecord* world = Worlds::Find(campaignWorld)) secondsPerTile = secondsPerTile * world->secondsPerTileFactor;
    // The factor follows the category, so Endless ("1mirrorHorizontal") and My Levels
    // (no category) levels never get it, whatever their mirrors.
    const float mirrorFactor = level->category() == CATEGORY_2_MIRRORS ? 3.0f : 1.0f;
    const float tiles = static_cast<float>(level->totalColoredTiles());
    return CeilToInt(mirrorFactor * (secondsPerTile * tiles) * 1000.0f);
}

// missionID is resolved in the current world; campaignWorld serves only the limits of the
// individual levels.
int LevelCreator::GetCampaignMissionTimeLimit(const std::string& campaignWorld, int missionID, int difficulty) {
    const CampaignMissionData* mission = GetCampaignMissionDataByMissionID(missionID);
    if (!mission) return 0;
    int total = 0;
    for (int id : mission->levelIDs()) total += GetLevelTimeLimit(campaignWorld, id, difficulty);
    // The first mission teaches the world, so it gets three times as long.
    return missionID == 1 ? total * 3 : total;
}

int LevelCreator::GetCustomLevelTimeLimit(int levelID, int difficulty) {
    return GetLevelTimeLimit(WORLD_CUSTOM, levelID, difficulty);
}

// Difficulty picks a share of the coloured tiles: 7 tiles give 5, 6 and 7 points at difficulties
// 1, 2 and 3. Other values return the full tile count.
int LevelCreator::GetRunwayLevelTotalPoints(int levelID, int difficulty) {
    const LevelDataPtr level = GetLevelData(WORLD_CAMPAIGN_RUNWAY, levelID);
    if (!level) {
        platform::Log::error("invalid levelID or world");
        return 0;
    }
    const int tiles = level->totalColoredTiles();
    switch (difficulty) {
    case 1: return CeilToInt(0.6f * static_cast<float>(tiles));
    case 2: return CeilToInt(0.85f * static_cast<float>(tiles));
    case 3: return CeilToInt(0.95f * static_cast<float>(tiles));
    default: return tiles;
    }
}

// Rounding happens per level before the sum, so three 7-tile levels at difficulty 1 come to 15
// points, not the 13 that rounding 12.6 once would give.
int LevelCreator::GetRunwayCampaignMissionPoints(int missionID, int difficulty) {
    const CampaignMissionData* mission = GetCampaignMissionDataByMissionID(missionID);
    if (!mission) return 0;
    int total = 0;
    for (int id : mission->levelIDs()) total += GetRunwayLevelTotalPoints(id, difficulty);
    return total;
}
