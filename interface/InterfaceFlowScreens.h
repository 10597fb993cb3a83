/*
 * Gives flow code one FlowScreens object for menus, level bars, covers and popups, so that it need
 * not include the interface classes behind them. Apart from one remembered string the class holds
 * no state: what is open is known only to the objects it forwards to. The queries therefore give a
 * live answer on each call, with a null, false or stored value when nobody can answer.
 */
#pragma once
// The screens as the flows reach them: each request goes to InterfaceManager and the few
// screens the flows name (the confirmation popup's type, the stars counter, the campaign
// map, sounds), and does nothing while the scene lacks the piece.
#include <string>

#include "flow/FlowScreens.h"

// Owns no screens and keeps no pointers to them; each override finds the singleton it needs when
// it is called.
class InterfaceFlowScreens final : public FlowScreens {
public:
    void Activate() override;
    void OpenSplashScreen(bool coverOnly) override;
    void PrepareForMainMenu(bool fromCampaign, bool fromLevel) override;
    void OpenMainMenu() override;
    void CloseMainMenu() override;
    void PrepareForCampaignMap(bool fromLevel) override;
    void ShowCampaign(bool animate, bool bounceElements, bool newFeatureUnlockedBeforeOpening) override;
    void HideCampaign() override;
    void PrepareForLevel(bool fromCampaign, bool fromLevel, bool isContinuingForNextLevelInSeries,
                         bool removeTopAndBottomBars) override;
    void OpenEditorMenu() override;
    void CloseEditorMenu() override;
    void OpenMyLevelsMenu() override;
    void CloseMyLevelsMenu() override;
    void RefreshMyLevelsList() override;

    void ShowRegularTopAndBottomBars(int currentLevelIndex, int totalLevels, int timerSeconds, int hardMeeleSeconds,
                                     int veryHardMeeleSeconds) override;
    void ShowRunwayTopAndBottomBars(int currentLevelIndex, int totalLevels, int pointsMax, int pointsNormal,
                                    int pointsHard, int pointsVeryHard) override;
    void HideTopAndBottomBars() override;
    void UpdateTopBarLevelProgress(int currentLevelIndex, int totalLevels) override;
    void DeactivateBottomBarTimer() override;
    // May return null, when there is no manager or no timer.
    LevelTimerModel* levelTimer() override;

    void ShowDefaultBlackCover(bool strong) override;
    void HideBlackCover() override;
    void ShowAdLoading() override;
    void ShowSaveProblem() override;
    void OpenLevelOptionsPopup() override;
    void CloseLevelOptionsPopup() override;
    void OpenLevelFailedPopup(const std::string& reason) override;
    void CloseLevelFailedPopup() override;
    void ShowLevelCompletedPopup(int difficultyCompleted, std::int64_t goalValue, int pointsMax, bool showBest,
                                 float delay) override;
    void CloseLevelCompletePopup() override;
    // Remembers the type even when nothing can be shown, for confirmationType to return.
    void OpenConfirmationPopup(const std::string& type) override;
    void CloseConfirmationPopup() override;
    void OpenGuidePopup(const std::string& guideType, int value) override;
    void CloseGuidePopup() override;
    void OpenGameReviewPopup() override;
    void CloseGameReviewPopup() override;
    void OpenSaveEditorLevelPopup() override;
    void CloseSaveEditorLevelPopup() override;
    void OpenMyLevelSelectedPopup(int index, const SavedLevelData& savedLevelData) override;
    void CloseMyLevelSelectedPopup(bool manualClose) override;
    // False while there is no manager.
    bool anyLevelPopupsOpened() override;

    // Empty when no popup has been built and no request is pending.
    std::string confirmationType() override;
    bool hasStarsCounter() override;
    // False stands both for a missing counter and for a handler that returned false;
    // hasStarsCounter tells the two apart.
    bool NewStarEarnedHandler() override;
    void ReleaseEnteringMissionsAndExistingScreenBlock() override;
    void PlaySound(const std::string& soundName) override;

private:
    // Asked for while the scene has no confirmation popup of its own.
    std::string p_requestedConfirmationType;
};
