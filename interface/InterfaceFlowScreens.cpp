/*
 * Passes calls made through the FlowScreens interface on to the interface singletons. Most methods
 * look up InterfaceManager and forward their arguments unchanged. A few reach further, to the
 * manager's level timer, star counter or confirmation popup, or go to CampaignDisplayer and
 * AudioSourcesManager instead. The one piece of state is the confirmation type last asked for,
 * which opening sets, closing clears and confirmationType falls back on.
 */
#include "interface/InterfaceFlowScreens.h"

#include "flow/SavedLevelData.h"
#include "interface/AudioSourcesManager.h"
#include "interface/CampaignDisplayer.h"
#include "interface/InterfaceManager.h"
#include "interface/LevelTimer.h"
#include "interface/MyStars.h"
#include "interface/popups/PopupConfirmation.h"

namespace {
// Looked up on each call rather than stored, so a manager that comes up after this object is still
// found.
InterfaceManager* ui() { return InterfaceManager::instance(); }
} // namespace

// Reaches the manager's full reset, which closes menus, bars and popups and adds the bounce and
// move helpers.
void InterfaceFlowScreens::Activate() {
    if (auto* im = ui()) im->Activate();
}
void InterfaceFlowScreens::OpenSplashScreen(bool coverOnly) {
    if (auto* im = ui()) im->OpenSplashScreen(coverOnly);
}
// The flags only choose what is cleared away first; the manager shows the menu background and the
// star counter in either case.
void InterfaceFlowScreens::PrepareForMainMenu(bool fromCampaign, bool fromLevel) {
    if (auto* im = ui()) im->PrepareForMainMenu(fromCampaign, fromLevel);
}
void InterfaceFlowScreens::OpenMainMenu() {
    if (auto* im = ui()) im->OpenMainMenu();
}
void InterfaceFlowScreens::CloseMainMenu() {
    if (auto* im = ui()) im->CloseMainMenu();
}
void InterfaceFlowScreens::PrepareForCampaignMap(bool fromLevel) {
    if (auto* im = ui()) im->PrepareForCampaignMap(fromLevel);
}
void InterfaceFlowScreens::ShowCampaign(bool animate, bool bounceElements, bool newFeatureUnlockedBeforeOpening) {
    if (auto* im = ui()) im->ShowCampaign(animate, bounceElements, newFeatureUnlockedBeforeOpening);
}
void InterfaceFlowScreens::HideCampaign() {
    if (auto* im = ui()) im->HideCampaign();
}
// With fromLevel true the manager only has the old level removed and returns, so fromCampaign is
// then not looked at.
void InterfaceFlowScreens::PrepareForLevel(bool fromCampaign, bool fromLevel, bool isContinuingForNextLevelInSeries,
                                           bool removeTopAndBottomBars) {
    if (auto* im = ui())
        im->PrepareForLevel(fromCampaign, fromLevel, isContinuingForNextLevelInSeries, removeTopAndBottomBars);
}
void InterfaceFlowScreens::OpenEditorMenu() {
    if (auto* im = ui()) im->OpenEditorMenu();
}
void InterfaceFlowScreens::CloseEditorMenu() {
    if (auto* im = ui()) im->CloseEditorMenu();
}
void InterfaceFlowScreens::OpenMyLevelsMenu() {
    if (auto* im = ui()) im->OpenMyLevelsMenu();
}
void InterfaceFlowScreens::CloseMyLevelsMenu() {
    if (auto* im = ui()) im->CloseMyLevelsMenu();
}
void InterfaceFlowScreens::RefreshMyLevelsList() {
    if (auto* im = ui()) im->RefreshMyLevelsList();
}

void InterfaceFlowScreens::ShowRegularTopAndBottomBars(int currentLevelIndex, int totalLevels, int timerSeconds,
                                                       int hardMeeleSeconds, int veryHardMeeleSeconds) {
    if (auto* im = ui())
        im->ShowRegularTopAndBottomBars(currentLevelIndex, totalLevels, timerSeconds, hardMeeleSeconds,
                                        veryHardMeeleSeconds);
}
// The manager starts the points bar only for level index 0, so the four points values have no
// effect in later levels of a series.
void InterfaceFlowScreens::ShowRunwayTopAndBottomBars(int currentLevelIndex, int totalLevels, int pointsMax,
                                                      int pointsNormal, int pointsHard, int pointsVeryHard) {
    if (auto* im = ui())
        im->ShowRunwayTopAndBottomBars(currentLevelIndex, totalLevels, pointsMax, pointsNormal, pointsHard,
                                       pointsVeryHard);
}
void InterfaceFlowScreens::HideTopAndBottomBars() {
    if (auto* im = ui()) im->HideTopAndBottomBars();
}
void InterfaceFlowScreens::UpdateTopBarLevelProgress(int currentLevelIndex, int totalLevels) {
    if (auto* im = ui()) im->UpdateTopBarLevelProgress(currentLevelIndex, totalLevels);
}
void InterfaceFlowScreens::DeactivateBottomBarTimer() {
    if (auto* im = ui()) im->DeactivateBottomBarTimer();
}
// Null when there is no manager or it has no timer linked, so callers must check the result.
LevelTimerModel* InterfaceFlowScreens::levelTimer() {
    InterfaceManager* im = ui();
    return im ? im->levelTimer : nullptr;
}

void InterfaceFlowScreens::ShowDefaultBlackCover(bool strong) {
    if (auto* im = ui()) im->ShowDefaultBlackCover(strong);
}
void InterfaceFlowScreens::HideBlackCover() {
    if (auto* im = ui()) im->HideBlackCover();
}
void InterfaceFlowScreens::ShowAdLoading() {
    if (auto* im = ui()) im->ShowAdLoading();
}
void InterfaceFlowScreens::ShowSaveProblem() {
    if (auto* im = ui()) im->ShowSaveProblem();
}
void InterfaceFlowScreens::OpenLevelOptionsPopup() {
    if (auto* im = ui()) im->OpenLevelOptionsPopup();
}
void InterfaceFlowScreens::CloseLevelOptionsPopup() {
    if (auto* im = ui()) im->CloseLevelOptionsPopup();
}
void InterfaceFlowScreens::OpenLevelFailedPopup(const std::string& reason) {
    if (auto* im = ui()) im->OpenLevelFailedPopup(reason);
}
void InterfaceFlowScreens::CloseLevelFailedPopup() {
    if (auto* im = ui()) im->CloseLevelFailedPopup();
}
// A delay of 0 opens the popup at once. With another delay the manager keeps the values and opens
// it later, unless a level that was active at the request has stopped being active by then.
void InterfaceFlowScreens::ShowLevelCompletedPopup(int difficultyCompleted, std::int64_t goalValue, int pointsMax,
                                                   bool showBest, float delay) {
    if (auto* im = ui()) im->ShowLevelCompletedPopup(difficultyCompleted, goalValue, pointsMax, showBest, delay);
}
void InterfaceFlowScreens::CloseLevelCompletePopup() {
    if (auto* im = ui()) im->CloseLevelCompletePopup();
}
void InterfaceFlowScreens::OpenConfirmationPopup(const std::string& type) {
    // Stored before forwarding, so confirmationType can answer even when there is no manager or no
    // popup gets built.
    p_requestedConfirmationType = type;
    if (auto* im = ui()) im->OpenConfirmationPopup(type);
}
void InterfaceFlowScreens::CloseConfirmationPopup() {
    // Once the popup is closed, the fallback answer is an empty string again.
    p_requestedConfirmationType.clear();
    if (auto* im = ui()) im->CloseConfirmationPopup();
}
void InterfaceFlowScreens::OpenGuidePopup(const std::string& guideType, int value) {
    if (auto* im = ui()) im->OpenGuidePopup(guideType, value);
}
void InterfaceFlowScreens::CloseGuidePopup() {
    if (auto* im = ui()) im->CloseGuidePopup();
}
void InterfaceFlowScreens::OpenGameReviewPopup() {
    if (auto* im = ui()) im->OpenGameReviewPopup();
}
void InterfaceFlowScreens::CloseGameReviewPopup() {
    if (auto* im = ui()) im->CloseGameReviewPopup();
}
void InterfaceFlowScreens::OpenSaveEditorLevelPopup() {
    if (auto* im = ui()) im->OpenSaveEditorLevelPopup();
}
void InterfaceFlowScreens::CloseSaveEditorLevelPopup() {
    if (auto* im = ui()) im->CloseSaveEditorLevelPopup();
}
void InterfaceFlowScreens::OpenMyLevelSelectedPopup(int index, const SavedLevelData& savedLevelData) {
    if (auto* im = ui()) im->OpenMyLevelSelectedPopup(index, savedLevelData);
}
// A true manualClose brings back the cover that the My Levels screen lies on; false leaves both
// covers hidden.
void InterfaceFlowScreens::CloseMyLevelSelectedPopup(bool manualClose) {
    if (auto* im = ui()) im->CloseMyLevelSelectedPopup(manualClose);
}
bool InterfaceFlowScreens::anyLevelPopupsOpened() {
    auto* im = ui();
    return im && im->anyLevelPopupsOpened();
}

// A popup that has been built is asked first, whether or not it is open. Using built() keeps this
// question from creating the popup, and the remembered request answers when there is none.
std::string InterfaceFlowScreens::confirmationType() {
    auto* im = ui();
    if (PopupConfirmation* popup = im ? im->popupConfirmation.built() : nullptr) return popup->confirmationType();
    return p_requestedConfirmationType;
}
// Lets a caller tell a missing counter from one whose NewStarEarnedHandler returned false.
bool InterfaceFlowScreens::hasStarsCounter() {
    auto* im = ui();
    return im && im->myStars;
}
// The checks run left to right, so the handler is called only when both the manager and its
// counter exist; otherwise the answer is false.
bool InterfaceFlowScreens::NewStarEarnedHandler() {
    auto* im = ui();
    return im && im->myStars && im->myStars->NewStarEarnedHandler();
}
// Goes straight to the campaign map, so it works without an InterfaceManager.
void InterfaceFlowScreens::ReleaseEnteringMissionsAndExistingScreenBlock() {
    if (auto* map = CampaignDisplayer::instance()) map->ReleaseEnteringMissionsAndExistingScreenBlock();
}
// Without an audio manager the sound is dropped, not kept for later.
void InterfaceFlowScreens::PlaySound(const std::string& soundName) {
    if (auto* audio = AudioSourcesManager::instance()) audio->PlaySound(soundName);
}
