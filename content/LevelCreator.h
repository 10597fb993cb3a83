#pragma once
// The level catalogue: which level record is level n of world w. Built once at start-up
// from the five built-in level tables, it orders and numbers each campaign world's levels,
// groups them into missions, and holds the editor, Endless and My Levels records.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/CampaignMissionData.h"
#include "content/LevelConstraints.h"
#include "content/LevelData.h"
#include "content/RandomLevelCreator.h"
#include "content/Worlds.h"
#include "platform/ManagerSingleton.h"

class LevelCreator : public Framework::ManagerSingleton<LevelCreator> {
public:
    // The world names live in the world table; these are the catalogue's names for them.
    static inline const std::string& WORLD_CAMPAIGN_REGULAR = Worlds::CAMPAIGN_REGULAR;
    static inline const std::string& WORLD_CAMPAIGN_ONE_TOUCH = Worlds::CAMPAIGN_ONE_TOUCH;
    static inline const std::string& WORLD_CAMPAIGN_MIXED = Worlds::CAMPAIGN_MIXED;
    static inline const std::string& WORLD_CAMPAIGN_REVERSE = Worlds::CAMPAIGN_REVERSE;
    static inline const std::string& WORLD_CAMPAIGN_RUNWAY = Worlds::CAMPAIGN_RUNWAY;
    static inline const std::string& WORLD_ENDLESS = Worlds::ENDLESS;
    static inline const std::string& WORLD_CUSTOM = Worlds::CUSTOM;
    static inline const std::string& WORLD_EDITOR = Worlds::EDITOR;
    static inline const std::string& WORLD_NONE = Worlds::NONE;

    static inline const std::string CATEGORY_EDITOR = "editor";
    static inline const std::string CATEGORY_1_MIRROR_HORIZONTAL = "1mirrorHorizontal";
    static inline const std::string CATEGORY_1_MIRROR_VERTICAL = "1mirrorVertical";
    static inline const std::string CATEGORY_2_MIRRORS = "2mirrors";
    static inline const std::string CATEGORY_1_MIRROR_HORIZONTAL_MOTION = "1mirrorHorizontalMotion";
    static inline const std::string CATEGORY_1_MIRROR_VERTICAL_MOTION = "1mirrorVerticalMotion";

    // ---- hooks into the game flow and player progress ---------------------------------
    // The catalogue answers per current world (the world table's chosen record).
    static const std::string& currentWorld() { return Worlds::currentWorld(); }

    // What a My Levels lookup needs of the player's saved level at an index.
    struct SavedLevelSource {
        std::string mirrorType;
        std::string tileType;
        std::string rawData;
    };
    // Returns none for an index outside the saved levels.
    using SavedLevelProvider = std::function<std::optional<SavedLevelSource>(int index)>;
    static void setSavedLevelProvider(SavedLevelProvider provider);

    // The campaign worlds in catalogue order (a fresh list on every call).
    static std::vector<std::string> campaignWorlds();
    static bool IsCampaignWorld(const std::string& world);

    // ---- building -----------------------------------------------------------------------
    // Runs the five built-in tables, then orders, numbers and groups the levels.
    void Initiate();
    // The same steps with other tables (tools and tests); `registerLevels` calls
    // AddSpecificLevelData once per level.
    void Initiate(const std::function<void(LevelCreator&)>& registerLevels);
    // Called by the level tables for every built-in level.
    void AddSpecificLevelData(const std::string& campaignWorld, const std::string& category,
                              const std::string& mirrorType, const std::string& tileType, const std::string& rawData);

    // ---- lookups ------------------------------------------------------------------------
    // Per current world: the editor record in "editor", the Endless record in "endless",
    // Basic level 100 in "none", the saved level at index levelID in "custom", and level
    // levelID of `campaignWorld` in a campaign world. None when there is no such level.
    LevelDataPtr GetLevelData(const std::string& campaignWorld, int levelID);
    LevelDataPtr GetEditorLevelData() const { return p_editorLevelData; }
    LevelDataPtr editorLevelData() const { return p_editorLevelData; }
    LevelDataPtr randomLevelData() const { return p_randomLevelData; }
    LevelDataPtr lastCustomLevelData() const { return p_lastCustomLevelData; }

    void CreateEditorBlankLevel(int rows, int columns, const std::string& tileType, const std::string& mirrorType);
    // Forgets the cached My Levels record (after a saved level was added or deleted).
    void CustomLevelsAltered();
    void SetRandomLevel(const std::string& category, const std::string& mirrorsType, const std::string& tileType,
                        const std::string& rawData);
    std::optional<LevelConstraints> GetLevelConstraints(const std::string& mirrorType,
                                                        const std::string& tileType) const;
    // Hexagon rows with an even index are one cell shorter.
    static int GetMaxColumnsInRow(const std::string& tileType, int currentRow, int totalColumns);

    // The catalogue of a campaign world in playing order (record i has levelID i + 1),
    // and its table order; empty for other worlds.
    const std::vector<LevelDataPtr>& levelsData(const std::string& campaignWorld) const;
    const std::vector<LevelDataPtr>& unsortedLevelsData(const std::string& campaignWorld) const;
    int GetTotalLevels(const std::string& campaignWorld) const {
        return static_cast<int>(levelsData(campaignWorld).size());
    }
    // Passes the ordering took for a world (diagnostics and the automation catalogue).
    int orderingPasses(const std::string& campaignWorld) const;

    // ---- missions, time limits and points -----------------------------------------------
    void CreateCampaignMissionsData();
    // Missions of the current world (empty outside the campaign worlds).
    const std::vector<CampaignMissionData>& currentCampaignMissionsData() const;
    const std::vector<CampaignMissionData>& campaignMissionsData(const std::string& campaignWorld) const;
    // None (after the error "invalid missoinID") for an id the current world has no mission for.
    const CampaignMissionData* GetCampaignMissionDataByMissionID(int missionID) const;
    const CampaignMissionData* lastMissionData() const;
    int GetTotalLevelsInCampaignMission(int missionID) const;
    // −1 (after the error) for an index outside the mission.
    int GetCampaignLevelIDByIndex(int missionID, int levelIndex) const;
    bool IsLastLevelInSeries(int campaignMissionID, int levelID) const;
    // Milliseconds. Difficulty 1, 2 or 3.
    int GetLevelTimeLimit(const std::string& campaignWorld, int levelID, int difficulty);
    int GetCampaignMissionTimeLimit(const std::string& campaignWorld, int missionID, int difficulty);
    int GetCustomLevelTimeLimit(int levelID, int difficulty);
    // Points; difficulty 0 is the most a level can score.
    int GetRunwayLevelTotalPoints(int levelID, int difficulty);
    int GetRunwayCampaignMissionPoints(int missionID, int difficulty);
    // Levels in the next mission of a world that already has `missionsMade` missions.
    static int GetMissionSize(const std::string& campaignWorld, int missionsMade);

    // ---- Endless ------------------------------------------------------------------------
    void CreateRandomLevel(bool continuingToNextLevel, int levelIndex);
    float endlessProgressionRatio() const { return p_endlessProgressionRatio; }
    float endlessProgressionAddon() const { return p_endlessProgressionAddon; }
    float endlessProgressionMax() const { return p_endlessProgressionMax; }
    RandomLevelCreator& randomLevelCreator() { return p_randomLevelCreator; }

private:
    void CreateLevelsData();
    LevelDataPtr FindCampaignLevel(const std::string& campaignWorld, int levelID) const;
    LevelDataPtr GetCustomLevelData(int index);

    std::map<std::string, std::vector<LevelDataPtr>> p_unsortedLevelsData;
    std::map<std::string, std::vector<LevelDataPtr>> p_levelsData;
    LevelDataPtr p_editorLevelData;
    std::map<std::string, std::vector<CampaignMissionData>> p_campaignMissionsData;
    LevelDataPtr p_randomLevelData;
    RandomLevelCreator p_randomLevelCreator;
    float p_endlessProgressionRatio = 0.0f;
    float p_endlessProgressionAddon = 0.05f;
    float p_endlessProgressionMax = 0.6f;
    std::map<std::string, bool> p_campaignRegularFirstLevelTypeTracker;
    LevelDataPtr p_lastCustomLevelData;
    std::map<std::string, int> p_orderingPasses;
};
