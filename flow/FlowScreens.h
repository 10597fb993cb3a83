#pragma once
// What the flows ask of the screens: open and close menus, bars and popups, read back what
// a popup was opened for, count a star. Flow owns this port; the interface implements it
// (InterfaceFlowScreens) and the app installs that at boot. Without one installed (tools,
// tests without a scene) the flows get screens that do nothing, so they run anyway. The
// kinds of popup, failure reasons and review answers flow deals in are named here, and the
// popups show them.
#include <cstdint>
#include <string>

class LevelTimerModel;
class SavedLevelData;

// The questions of the confirmation popup.
struct ConfirmationKind {
    static inline const std::string RESET_PROGRESS = "resetProgress";
    static inline const std::string EDITOR_LEVEL_EMPTY = "editorLevelEmpty";
    static inline const std::string RATE_US = "rateUs";
    static inline const std::string THANK_YOU_FOR_FEEDBACK = "thankYouForFeedback";
    static inline const std::string LEVEL_DAMAGED = "levelDamaged";
};

// The guides flow opens itself (the world guides are the stars counter's and the menu's).
struct GuideKind {
    static inline const std::string FIRST_LEVEL = "firstLevel";
    static inline const std::string FIRST_EDITOR_ENTRY = "firstEditorEntry";
};

// Why a level failed, as the level failed popup shows it.
struct FailureReason {
    static inline const std::string TIME_UP = "timeUp";
    static inline const std::string ONE_TOUCH_FINGER_UP = "oneTouchFingerUp";
    static inline const std::string ONE_TOUCH_WRONG_TILE = "oneTouchWrongTile";
    static inline const std::string NOT_ENOUGH_POINTS = "notEnoughPoints";
};

// The answers of the game review popup.
struct ReviewAnswer {
    static inline const std::string GOOD = "good";
    static inline const std::string MEDIOCRE = "mediocre";
    static inline const std::string BAD = "bad";
};

// The sounds flow plays itself.
struct FlowSound {
    static inline const std::string LEVEL_COMPLETE = "levelComplete";
};

class FlowScreens {
public:
    virtual ~FlowScreens() = default;

    // The installed screens, or screens that do nothing when none are.
    static FlowScreens& get();
    // nullptr removes them. The screens must outlive their installation.
    static void Install(FlowScreens* screens);
    static FlowScreens* installed();

    virtual void Activate() = 0;
    virtual void OpenSplashScreen(bool coverOnly) = 0;
    virtual void PrepareForMainMenu(bool fromCampaign, bool fromLevel) = 0;
    virtual void OpenMainMenu() = 0;
    virtual void CloseMainMenu() = 0;
    virtual void PrepareForCampaignMap(bool fromLevel) = 0;
    virtual void ShowCampaign(bool animate, bool bounceElements, bool newFeatureUnlockedBeforeOpening) = 0;
    virtual void HideCampaign() = 0;
    virtual void PrepareForLevel(bool fromCampaign, bool fromLevel, bool isContinuingForNextLevelInSeries,
                                 bool removeTopAndBottomBars) = 0;
    virtual void OpenEditorMenu() = 0;
    virtual void CloseEditorMenu() = 0;
    virtual void OpenMyLevelsMenu() = 0;
    virtual void CloseMyLevelsMenu() = 0;
    virtual void RefreshMyLevelsList() = 0;

    virtual void ShowRegularTopAndBottomBars(int currentLevelIndex, int totalLevels, int timerSeconds,
                                             int hardMeeleSeconds, int veryHardMeeleSeconds) = 0;
    virtual void ShowRunwayTopAndBottomBars(int currentLevelIndex, int totalLevels, int pointsMax, int pointsNormal,
                                            int pointsHard, int pointsVeryHard) = 0;
    virtual void HideTopAndBottomBars() = 0;
    virtual void UpdateTopBarLevelProgress(int currentLevelIndex, int totalLevels) = 0;
    virtual void DeactivateBottomBarTimer() = 0;
    // The level timer in the bottom bar; nullptr when the scene has none.
    virtual LevelTimerModel* levelTimer() = 0;

    virtual void ShowDefaultBlackCover(bool strong) = 0;
    virtual void HideBlackCover() = 0;
    virtual void ShowAdLoading() = 0;
    virtual void ShowSaveProblem() = 0;
    virtual void OpenLevelOptionsPopup() = 0;
    virtual void CloseLevelOptionsPopup() = 0;
    // reason: a FailureReason.
    virtual void OpenLevelFailedPopup(const std::string& reason) = 0;
    virtual void CloseLevelFailedPopup() = 0;
    virtual void ShowLevelCompletedPopup(int difficultyCompleted, std::int64_t goalValue, int pointsMax, bool showBest,
                                         float delay) = 0;
    virtual void CloseLevelCompletePopup() = 0;
    // type: a ConfirmationKind.
    virtual void OpenConfirmationPopup(const std::string& type) = 0;
    virtual void CloseConfirmationPopup() = 0;
    // guideType: a GuideKind.
    virtual void OpenGuidePopup(const std::string& guideType, int value) = 0;
    virtual void CloseGuidePopup() = 0;
    virtual void OpenGameReviewPopup() = 0;
    virtual void CloseGameReviewPopup() = 0;
    virtual void OpenSaveEditorLevelPopup() = 0;
    virtual void CloseSaveEditorLevelPopup() = 0;
    virtual void OpenMyLevelSelectedPopup(int index, const SavedLevelData& savedLevelData) = 0;
    virtual void CloseMyLevelSelectedPopup(bool manualClose) = 0;
    virtual bool anyLevelPopupsOpened() = 0;

    // The type of the confirmation popup now open: the popup's own, or, in a scene without
    // one, the type last asked for and not yet closed.
    virtual std::string confirmationType() = 0;
    // False (nothing happened) when the scene has no stars counter.
    virtual bool hasStarsCounter() = 0;
    // The stars counter adds one star; true when it unlocked a world.
    virtual bool NewStarEarnedHandler() = 0;
    virtual void ReleaseEnteringMissionsAndExistingScreenBlock() = 0;
    // soundName: a FlowSound.
    virtual void PlaySound(const std::string& soundName) = 0;
};
