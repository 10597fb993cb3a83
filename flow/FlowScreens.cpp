#include "flow/FlowScreens.h"

namespace {
// No scene: every request does nothing; the confirmation asked for is kept, so the flow can
// still answer it.
class NoScreens final : public FlowScreens {
public:
    void Activate() override {}
    void OpenSplashScreen(bool) override {}
    void PrepareForMainMenu(bool, bool) override {}
    void OpenMainMenu() override {}
    void CloseMainMenu() override {}
    void PrepareForCampaignMap(bool) override {}
    void ShowCampaign(bool, bool, bool) override {}
    void HideCampaign() override {}
    void PrepareForLevel(bool, bool, bool, bool) override {}
    void OpenEditorMenu() override {}
    void CloseEditorMenu() override {}
    void OpenMyLevelsMenu() override {}
    void CloseMyLevelsMenu() override {}
    void RefreshMyLevelsList() override {}
    void ShowRegularTopAndBottomBars(int, int, int, int, int) override {}
    void ShowRunwayTopAndBottomBars(int, int, int, int, int, int) override {}
    void HideTopAndBottomBars() override {}
    void UpdateTopBarLevelProgress(int, int) override {}
    void DeactivateBottomBarTimer() override {}
    // With no timer here, the timer requests in PlayRequests do nothing and the seconds left read
    // as 0.
    LevelTimerModel* levelTimer() override { return nullptr; }
    void ShowDefaultBlackCover(bool) override {}
    void HideBlackCover() override {}
    void ShowAdLoading() override {}
    void ShowSaveProblem() override {}
    void OpenLevelOptionsPopup() override {}
    void CloseLevelOptionsPopup() override {}
    void OpenLevelFailedPopup(const std::string&) override {}
    void CloseLevelFailedPopup() override {}
    void ShowLevelCompletedPopup(int, std::int64_t, int, bool, float) override {}
    void CloseLevelCompletePopup() override {}
    // A later request replaces the earlier type, so one question at most is waiting for an answer.
    void OpenConfirmationPopup(const std::string& type) override { p_confirmation = type; }
    // An empty type then means that no confirmation is open.
    void CloseConfirmationPopup() override { p_confirmation.clear(); }
    void OpenGuidePopup(const std::string&, int) override {}
    void CloseGuidePopup() override {}
    void OpenGameReviewPopup() override {}
    void CloseGameReviewPopup() override {}
    void OpenSaveEditorLevelPopup() override {}
    void CloseSaveEditorLevelPopup() override {}
    void OpenMyLevelSelectedPopup(int, const SavedLevelData&) override {}
    void CloseMyLevelSelectedPopup(bool) override {}
    // Reporting no open popup lets flow steps that wait for a clear screen, such as
    // EditorSaveClicked, go ahead.
    bool anyLevelPopupsOpened() override { return false; }
    std::string confirmationType() override { return p_confirmation; }
    // Tells the flow that no star was counted here, which the false from NewStarEarnedHandler
    // alone would not show.
    bool hasStarsCounter() override { return false; }
    bool NewStarEarnedHandler() override { return false; }
    void ReleaseEnteringMissionsAndExistingScreenBlock() override {}
    void PlaySound(const std::string&) override {}

private:
    std::string p_confirmation;
};

// Returns a reference to the pointer itself, so Install can write through it and get() reads the
// same variable. Being a local static, it is ready even for calls made during static start-up.
FlowScreens*& installedScreens() {
    static FlowScreens* screens = nullptr;
    return screens;
}
} // namespace

FlowScreens& FlowScreens::get() {
    if (FlowScreens* screens = installedScreens()) return *screens;
    // A single object serves all calls; a fresh one each time would lose the remembered
    // confirmation type.
    static NoScreens none;
    return none;
}

void FlowScreens::Install(FlowScreens* screens) { installedScreens() = screens; }

// Unlike get(), this can return nullptr, so a caller can find out whether real screens are
// present.
FlowScreens* FlowScreens::installed() { return installedScreens(); }
