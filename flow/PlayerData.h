#pragma once
// The player's progress in memory: mission results per campaign world, stars, the rating
// prompt's status, the day the save file was first written, and the saved levels. It
// does no input or output; the save file copies it out and back through the export and
// import members.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "flow/SavedLevelData.h"
#include "flow/save/SaveData.h"

class PlayerData {
public:
    static inline const std::string GAME_REVIEW_STATUS_NONE = "none";
    static inline const std::string GAME_REVIEW_STATUS_DECLINED = "declined";
    static inline const std::string GAME_REVIEW_STATUS_ACCEPTED = "accepted";
    static inline const std::string GAME_REVIEW_STATUS_DELAYED = "delayed";

    struct CampaignMissionStatus {
        std::int32_t missionID = 0;
        std::int32_t highestDifficultyCompleted = 0;
        std::int64_t goalBestValue = 0;
        bool operator==(const CampaignMissionStatus&) const = default;
    };

    using DifficultyMap = SaveData::DifficultyMap;
    using BestValueMap = SaveData::BestValueMap;
    using LevelStringMap = SaveData::LevelMap;

    // What a save file's numbers may hold; the reader clamps anything outside (see
    // SavedDataManager::LoadFile). A grade is 0 (none) to 3; a best time or Runway score
    // never reaches the timed worlds' "no time yet" filler.
    static constexpr std::int32_t MAX_DIFFICULTY = 3;
    static constexpr std::int64_t MAX_BEST_VALUE = 999999999;
    // The stars every campaign mission pays at its best grade; without a catalogue (tools),
    // a bound that still keeps any sum of stars far from overflowing.
    static std::int32_t MaxStars();

    PlayerData() { ClearCampaignMissionsStatus(); }

    void Init();
    void ResetData();

    // ---- campaign progress (mission IDs are 1-based) -------------------------------------
    // Records a finished mission; true when its best value improved.
    bool CampaignMissionCompleted(const std::string& world, std::int32_t missionID, std::int32_t difficulty,
                                  std::int64_t goalValue);
    bool DidCompleteCampaignMission(const std::string& world, std::int32_t missionID) const;
    std::int32_t GetHighestDifficultyCompletedInCamapginMission(const std::string& world, std::int32_t missionID) const;
    std::int32_t GetFirstIncompleteCampaignMissionID(const std::string& world) const;
    // Whether the last mission of the current world's catalogue is completed at
    // `difficulty` or better in `world`'s list.
    bool DidCompleteCampaignInDifficulty(const std::string& world, std::int32_t difficulty) const;
    // The list of a campaign world (empty for any other name).
    const std::vector<CampaignMissionStatus>& campaignMissionsStatus(const std::string& world) const;

    // ---- saved levels (0-based indices) ---------------------------------------------------
    void AddSaveLevelData(const std::string& name, const std::string& tileType, const std::string& mirrorType,
                          std::int32_t rows, std::int32_t columns, const std::string& rawData,
                          std::int32_t highestDifficultyCompleted, std::int64_t bestTime);
    void DeleteSavedLevelData(int index);
    void UpdateSavedLevelRawData(int index, const std::string& rawData);
    void UpdateSavedLevelCompletionData(int index, std::int32_t highestDifficultyCompleted, std::int64_t goalBestValue);
    const std::vector<SavedLevelData>& savedLevelsData() const { return p_savedLevelsData; }

    // ---- export and import, for the save file ---------------------------------------------
    DifficultyMap highestDifficultyCompletedPerMission() const;
    BestValueMap goalBestValuePerMission() const;
    std::vector<LevelStringMap> savedLevelsDataForExport() const;
    // Both return false when the input broke their expectations; what could be taken
    // was taken, and the reason is in the log.
    bool SetCampaignMissionsStatus(const DifficultyMap& highestDifficulties, const BestValueMap& bestValues);
    bool SetSavedLevelsData(const std::vector<LevelStringMap>& levels);

    // The stars on the counter.
    std::int32_t stars() const { return p_stars; }
    // Kept within 0..MaxStars(), so adding a mission's stars can never overflow.
    void setStars(std::int32_t stars);

    // ---- stars earned but not yet on the counter --------------------------------------------
    // A finished mission's stars reach the counter one by one as their animation lands, but
    // the save file holds them from the moment they are earned: the app may be ended in
    // between and the recorded grade would never pay them again.
    std::int32_t starsOwed() const { return p_starsOwed; }
    void AddStarsOwed(std::int32_t stars);
    // One owed star moves to the counter.
    void PayOwedStar();
    // The total the save file holds: the counter and the stars owed.
    std::int32_t starsToSave() const;
    // The grade whose stars a mission has already paid: its recorded grade, or more when an
    // unfinished attempt paid stars as it went (Runway pays after every level).
    std::int32_t GradePaidForMission(const std::string& world, std::int32_t missionID) const;
    void SetGradePaidInAttempt(const std::string& world, std::int32_t missionID, std::int32_t grade);
    // Only the attempts that paid more than the mission's recorded grade: what the save
    // must keep beside the save record, which has no place for them.
    std::map<std::string, std::map<std::int32_t, std::int32_t>> gradesPaidBeyondRecord() const;
    const std::string& gameReviewStatus() const { return p_gameReviewStatus; }
    void setGameReviewStatus(const std::string& status) { p_gameReviewStatus = status; }
    std::int64_t firstDayTime() const { return p_firstDayTime; }
    void setFirstDayTime(std::int64_t time) { p_firstDayTime = time; }

private:
    void ClearCampaignMissionsStatus();

    std::map<std::string, std::vector<CampaignMissionStatus>> p_campaignMissionsStatus;
    std::vector<SavedLevelData> p_savedLevelsData;
    std::int64_t p_firstDayTime = 0;
    std::int32_t p_stars = 0;
    std::int32_t p_starsOwed = 0;
    // World -> mission ID -> highest grade an attempt paid stars for.
    std::map<std::string, std::map<std::int32_t, std::int32_t>> p_gradePaidInAttempts;
    std::string p_gameReviewStatus = GAME_REVIEW_STATUS_NONE;
};
