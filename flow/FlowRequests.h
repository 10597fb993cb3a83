#pragma once
// What the flows ask of the other layers (screens and popups, level play, the save file),
// in one place. Every request is null-safe, so the flows run in tools and tests whose scene
// lacks a piece; and while a trace is kept, each request is written to it as one line
// ("PrepareForLevel false true false false", "SaveFile gameFlowManager levelCompleted"),
// so the flows' decisions can be followed without looking at pixels.
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

class SavedLevelData;

class FlowTrace {
public:
    static void Start();
    static void Stop();
    static bool recording();
    static const std::vector<std::string>& calls();
    static void Clear();
    static void Record(const std::string& call);

    // "Name arg arg ...", bools as true/false.
    template <class... Args>
    static void Request(const char* name, const Args&... args) {
        if (!recording()) return;
        std::ostringstream line;
        line << name;
        ((line << ' ' << Word(args)), ...);
        Record(line.str());
    }

private:
    static std::string Word(bool value) { return value ? "true" : "false"; }
    static std::string Word(const std::string& value) { return value; }
    static std::string Word(const char* value) { return value; }
    template <class T>
    static std::string Word(const T& value) {
        std::ostringstream s;
        s << value;
        return s.str();
    }
};

// InterfaceManager's operations as the flows use them, plus the few screens they reach
// directly (the confirmation popup's type, the stars counter, the campaign map, sounds).
class InterfaceRequests {
public:
    static void Activate();
    static void OpenSplashScreen(bool coverOnly);
    static void PrepareForMainMenu(bool fromCampaign, bool fromLevel);
    static void OpenMainMenu();
    static void CloseMainMenu();
    static void PrepareForCampaignMap(bool fromLevel);
    static void ShowCampaign(bool animate, bool bounceElements, bool newFeatureUnlockedBeforeOpening);
    static void HideCampaign();
    static void PrepareForLevel(bool fromCampaign, bool fromLevel, bool isContinuingForNextLevelInSeries,
                                bool removeTopAndBottomBars);
    static void OpenEditorMenu();
    static void CloseEditorMenu();
    static void OpenMyLevelsMenu();
    static void CloseMyLevelsMenu();
    static void RefreshMyLevelsList();

    static void ShowRegularTopAndBottomBars(int currentLevelIndex, int totalLevels, int timerSeconds,
                                            int hardMeeleSeconds, int veryHardMeeleSeconds);
    static void ShowRunwayTopAndBottomBars(int currentLevelIndex, int totalLevels, int pointsMax, int pointsNormal,
                                           int pointsHard, int pointsVeryHard);
    static void HideTopAndBottomBars();
    static void UpdateTopBarLevelProgress(int currentLevelIndex, int totalLevels);
    static void DeactivateBottomBarTimer();

    static void ShowDefaultBlackCover(bool strong);
    static void HideBlackCover();
    static void ShowAdLoading();
    static void ShowSaveProblem();
    static void OpenLevelOptionsPopup();
    static void CloseLevelOptionsPopup();
    static void OpenLevelFailedPopup(const std::string& reason);
    static void CloseLevelFailedPopup();
    static void ShowLevelCompletedPopup(int difficultyCompleted, std::int64_t goalValue, int pointsMax, bool showBest,
                                        float delay);
    static void CloseLevelCompletePopup();
    static void OpenConfirmationPopup(const std::string& type);
    static void CloseConfirmationPopup();
    static void OpenGuidePopup(const std::string& guideType, int value);
    static void CloseGuidePopup();
    static void OpenGameReviewPopup();
    static void CloseGameReviewPopup();
    static void OpenSaveEditorLevelPopup();
    static void CloseSaveEditorLevelPopup();
    static void OpenMyLevelSelectedPopup(int index, const SavedLevelData& savedLevelData);
    static void CloseMyLevelSelectedPopup(bool manualClose);
    static bool anyLevelPopupsOpened();

    // The type of the confirmation popup now open: the popup's own, or, in a scene
    // without one, the type last asked for and not yet closed.
    static std::string confirmationType();
    // False (nothing happened) when the scene has no stars counter.
    static bool hasStarsCounter();
    // The stars counter adds one star; true when it unlocked a world.
    static bool NewStarEarnedHandler();
    static void ReleaseEnteringMissionsAndExistingScreenBlock();
    static void PlaySound(const std::string& soundName);
};

// Level play: the board, the level timer and Runway.
class PlayRequests {
public:
    static void CreateLevel(bool isDisabled);
    static void RemoveLevel();
    static void ShowTutorial();
    // The board's completion with these points (0 for a skip).
    static void LevelCompleted(int pointsEarned);
    static std::string ExportColorField();
    static bool isLevelActive();
    static bool levelCompleted();
    static int totalPlayerColorSelections();

    static void PauseTimer();
    static void UnpauseTimer();
    // 0 when there is no timer.
    static int timerSecondsLeft();

    static void PauseRunway();
    static void UnpauseRunway();
    static void RunwayLevelQuit();
    static void RunwayNewLevelStarted(bool firstLevelInSeries, bool lastLevelInSeries);

    // Runway pauses its run; every other world the level timer.
    static void PausePlay(bool runway);
    static void ResumePlay(bool runway);
};

class SaveRequests {
public:
    // Writes the save file; a failure is logged by the save manager and play goes on.
    static void SaveFile(const std::string& caller);
};
