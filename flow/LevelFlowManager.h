#pragma once
// One level from the moment it is chosen until it is completed, failed, retried or left:
// which mission, level index and level are played, the bars, the tutorials, grading,
// stars, recording the result and the level popups.
#include <cstdint>
#include <string>

#include "platform/ManagerSingleton.h"

class LevelFlowManager : public Framework::ManagerSingleton<LevelFlowManager> {
public:
    // 1-based mission; 0 outside the campaign; -1 when no level is set.
    int currentCampaignMissionID() const { return p_currentCampaignMissionID; }
    // 0-based index within the mission; -1 when not set.
    int currentCampaignLevelIndex() const { return p_currentCampaignLevelIndex; }
    // Catalogue level ID (campaign), saved-level index (My Levels) or Endless level number.
    int currentLevelID() const { return p_currentLevelID; }

    bool levelInterfaceActive() const;
    bool shouldShowFirstLevelGuide() const;
    int tutorialCorrectColorsNumOfBlinks() const;
    bool canShowCorrectAnswers() const;
    // Seconds.
    float moveToNextLevelDelay() const { return 1.0f; }
    float levelCompletePopupDelay() const { return 0.5f; }

    void LevelSelected(int campaignMissionID, int levelIndex);
    void OpenLevelOptionsClicked();
    void CloseLevelOptionsClicked();
    void LevelTimeEnded();
    void OneTouchFailed(const std::string& reason);
    void RunwayFailed();
    void LevelFailed(const std::string& reason);
    void MissionRetryConfirmed();
    void SkipLevelClicked();
    // Elapsed mission time in milliseconds, or the running score in Runway.
    void LevelCompleted(std::int64_t goalBestValue);
    void ContinueToNextLevelInCampaign();
    void AutoCompleteCurrentMission();
    void RemoveLevel(bool isContinuingToNextLevelInSeries, bool removeTopAndBottomBars);
    void ResetCurrentCampaignMissionData();
    void ShowFirstLevelGuide();

    // Steps of the algorithms.
    void CheckForTutorials();
    void FireLevelCompletionAnalytics(int difficulty, std::int64_t goalBestValue);
    void FireMissionCompletionAnalytics(int difficulty, std::int64_t goalBestValue);

private:
    int p_currentCampaignMissionID = -1;
    int p_currentCampaignLevelIndex = -1;
    int p_currentLevelID = -1;
};
