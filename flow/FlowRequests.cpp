#include "flow/FlowRequests.h"

#include "flow/SavedDataManager.h"
#include "flow/SavedLevelData.h"
#include "interface/AudioSourcesManager.h"
#include "interface/CampaignDisplayer.h"
#include "interface/InterfaceManager.h"
#include "interface/MyStars.h"
#include "interface/popups/PopupConfirmation.h"
#include "play/LevelGameplayManager.h"
#include "play/LevelProgressChecker.h"
#include "play/LevelTimer.h"
#include "play/RunwayManager.h"

namespace {
struct TraceState {
    bool recording = false;
    std::vector<std::string> calls;
};
TraceState& trace() {
    static TraceState s;
    return s;
}

// Asked for while the scene has no confirmation popup of its own.
std::string& requestedConfirmationType() {
    static std::string type;
    return type;
}

InterfaceManager* ui() { return InterfaceManager::instance(); }

LevelTimer* timer() {
    InterfaceManager* im = ui();
    return im ? im->levelTimer : nullptr;
}
} // namespace

// ---- trace ---------------------------------------------------------------------------------

void FlowTrace::Start() {
    trace().recording = true;
    trace().calls.clear();
}
void FlowTrace::Stop() { trace().recording = false; }
bool FlowTrace::recording() { return trace().recording; }
const std::vector<std::string>& FlowTrace::calls() { return trace().calls; }
void FlowTrace::Clear() { trace().calls.clear(); }
void FlowTrace::Record(const std::string& call) {
    if (trace().recording) trace().calls.push_back(call);
}

// ---- interface -----------------------------------------------------------------------------

void InterfaceRequests::Activate() {
    FlowTrace::Request("Activate");
    if (auto* im = ui()) im->Activate();
}
void InterfaceRequests::OpenSplashScreen(bool coverOnly) {
    FlowTrace::Request("OpenSplashScreen", coverOnly);
    if (auto* im = ui()) im->OpenSplashScreen(coverOnly);
}
void InterfaceRequests::PrepareForMainMenu(bool fromCampaign, bool fromLevel) {
    FlowTrace::Request("PrepareForMainMenu", fromCampaign, fromLevel);
    if (auto* im = ui()) im->PrepareForMainMenu(fromCampaign, fromLevel);
}
void InterfaceRequests::OpenMainMenu() {
    FlowTrace::Request("OpenMainMenu");
    if (auto* im = ui()) im->OpenMainMenu();
}
void InterfaceRequests::CloseMainMenu() {
    FlowTrace::Request("CloseMainMenu");
    if (auto* im = ui()) im->CloseMainMenu();
}
void InterfaceRequests::PrepareForCampaignMap(bool fromLevel) {
    FlowTrace::Request("PrepareForCampaignMap", fromLevel);
    if (auto* im = ui()) im->PrepareForCampaignMap(fromLevel);
}
void InterfaceRequests::ShowCampaign(bool animate, bool bounceElements, bool newFeatureUnlockedBeforeOpening) {
    FlowTrace::Request("ShowCampaign", animate, bounceElements, newFeatureUnlockedBeforeOpening);
    if (auto* im = ui()) im->ShowCampaign(animate, bounceElements, newFeatureUnlockedBeforeOpening);
}
void InterfaceRequests::HideCampaign() {
    FlowTrace::Request("HideCampaign");
    if (auto* im = ui()) im->HideCampaign();
}
void InterfaceRequests::PrepareForLevel(bool fromCampaign, bool fromLevel, bool isContinuingForNextLevelInSeries,
                                        bool removeTopAndBottomBars) {
    FlowTrace::Request("PrepareForLevel", fromCampaign, fromLevel, isContinuingForNextLevelInSeries,
                       removeTopAndBottomBars);
    if (auto* im = ui())
        im->PrepareForLevel(fromCampaign, fromLevel, isContinuingForNextLevelInSeries, removeTopAndBottomBars);
}
void InterfaceRequests::OpenEditorMenu() {
    FlowTrace::Request("OpenEditorMenu");
    if (auto* im = ui()) im->OpenEditorMenu();
}
void InterfaceRequests::CloseEditorMenu() {
    FlowTrace::Request("CloseEditorMenu");
    if (auto* im = ui()) im->CloseEditorMenu();
}
void InterfaceRequests::OpenMyLevelsMenu() {
    FlowTrace::Request("OpenMyLevelsMenu");
    if (auto* im = ui()) im->OpenMyLevelsMenu();
}
void InterfaceRequests::CloseMyLevelsMenu() {
    FlowTrace::Request("CloseMyLevelsMenu");
    if (auto* im = ui()) im->CloseMyLevelsMenu();
}
void InterfaceRequests::RefreshMyLevelsList() {
    FlowTrace::Request("RefreshMyLevelsList");
    if (auto* im = ui()) im->RefreshMyLevelsList();
}

void InterfaceRequests::ShowRegularTopAndBottomBars(int currentLevelIndex, int totalLevels, int timerSeconds,
                                                    int hardMeeleSeconds, int veryHardMeeleSeconds) {
    FlowTrace::Request("ShowRegularTopAndBottomBars", currentLevelIndex, totalLevels, timerSeconds, hardMeeleSeconds,
                       veryHardMeeleSeconds);
    if (auto* im = ui())
        im->ShowRegularTopAndBottomBars(currentLevelIndex, totalLevels, timerSeconds, hardMeeleSeconds,
                                        veryHardMeeleSeconds);
}
void InterfaceRequests::ShowRunwayTopAndBottomBars(int currentLevelIndex, int totalLevels, int pointsMax,
                                                   int pointsNormal, int pointsHard, int pointsVeryHard) {
    FlowTrace::Request("ShowRunwayTopAndBottomBars", currentLevelIndex, totalLevels, pointsMax, pointsNormal,
                       pointsHard, pointsVeryHard);
    if (auto* im = ui())
        im->ShowRunwayTopAndBottomBars(currentLevelIndex, totalLevels, pointsMax, pointsNormal, pointsHard,
                                       pointsVeryHard);
}
void InterfaceRequests::HideTopAndBottomBars() {
    FlowTrace::Request("HideTopAndBottomBars");
    if (auto* im = ui()) im->HideTopAndBottomBars();
}
void InterfaceRequests::UpdateTopBarLevelProgress(int currentLevelIndex, int totalLevels) {
    FlowTrace::Request("UpdateTopBarLevelProgress", currentLevelIndex, totalLevels);
    if (auto* im = ui()) im->UpdateTopBarLevelProgress(currentLevelIndex, totalLevels);
}
void InterfaceRequests::DeactivateBottomBarTimer() {
    FlowTrace::Request("DeactivateBottomBarTimer");
    if (auto* im = ui()) im->DeactivateBottomBarTimer();
}

void InterfaceRequests::ShowDefaultBlackCover(bool strong) {
    FlowTrace::Request("ShowDefaultBlackCover", strong);
    if (auto* im = ui()) im->ShowDefaultBlackCover(strong);
}
void InterfaceRequests::HideBlackCover() {
    FlowTrace::Request("HideBlackCover");
    if (auto* im = ui()) im->HideBlackCover();
}
void InterfaceRequests::ShowAdLoading() {
    FlowTrace::Request("ShowAdLoading");
    if (auto* im = ui()) im->ShowAdLoading();
}
void InterfaceRequests::ShowSaveProblem() {
    FlowTrace::Request("ShowSaveProblem");
    if (auto* im = ui()) im->ShowSaveProblem();
}
void InterfaceRequests::OpenLevelOptionsPopup() {
    FlowTrace::Request("OpenLevelOptionsPopup");
    if (auto* im = ui()) im->OpenLevelOptionsPopup();
}
void InterfaceRequests::CloseLevelOptionsPopup() {
    FlowTrace::Request("CloseLevelOptionsPopup");
    if (auto* im = ui()) im->CloseLevelOptionsPopup();
}
void InterfaceRequests::OpenLevelFailedPopup(const std::string& reason) {
    FlowTrace::Request("OpenLevelFailedPopup", reason);
    if (auto* im = ui()) im->OpenLevelFailedPopup(reason);
}
void InterfaceRequests::CloseLevelFailedPopup() {
    FlowTrace::Request("CloseLevelFailedPopup");
    if (auto* im = ui()) im->CloseLevelFailedPopup();
}
void InterfaceRequests::ShowLevelCompletedPopup(int difficultyCompleted, std::int64_t goalValue, int pointsMax,
                                                bool showBest, float delay) {
    FlowTrace::Request("ShowLevelCompletedPopup", difficultyCompleted, goalValue, pointsMax, showBest, delay);
    if (auto* im = ui()) im->ShowLevelCompletedPopup(difficultyCompleted, goalValue, pointsMax, showBest, delay);
}
void InterfaceRequests::CloseLevelCompletePopup() {
    FlowTrace::Request("CloseLevelCompletePopup");
    if (auto* im = ui()) im->CloseLevelCompletePopup();
}
void InterfaceRequests::OpenConfirmationPopup(const std::string& type) {
    FlowTrace::Request("OpenConfirmationPopup", type);
    requestedConfirmationType() = type;
    if (auto* im = ui()) im->OpenConfirmationPopup(type);
}
void InterfaceRequests::CloseConfirmationPopup() {
    FlowTrace::Request("CloseConfirmationPopup");
    requestedConfirmationType().clear();
    if (auto* im = ui()) im->CloseConfirmationPopup();
}
void InterfaceRequests::OpenGuidePopup(const std::string& guideType, int value) {
    FlowTrace::Request("OpenGuidePopup", guideType, value);
    if (auto* im = ui()) im->OpenGuidePopup(guideType, value);
}
void InterfaceRequests::CloseGuidePopup() {
    FlowTrace::Request("CloseGuidePopup");
    if (auto* im = ui()) im->CloseGuidePopup();
}
void InterfaceRequests::OpenGameReviewPopup() {
    FlowTrace::Request("OpenGameReviewPopup");
    if (auto* im = ui()) im->OpenGameReviewPopup();
}
void InterfaceRequests::CloseGameReviewPopup() {
    FlowTrace::Request("CloseGameReviewPopup");
    if (auto* im = ui()) im->CloseGameReviewPopup();
}
void InterfaceRequests::OpenSaveEditorLevelPopup() {
    FlowTrace::Request("OpenSaveEditorLevelPopup");
    if (auto* im = ui()) im->OpenSaveEditorLevelPopup();
}
void InterfaceRequests::CloseSaveEditorLevelPopup() {
    FlowTrace::Request("CloseSaveEditorLevelPopup");
    if (auto* im = ui()) im->CloseSaveEditorLevelPopup();
}
void InterfaceRequests::OpenMyLevelSelectedPopup(int index, const SavedLevelData& savedLevelData) {
    FlowTrace::Request("OpenMyLevelSelectedPopup", index, savedLevelData.name());
    if (auto* im = ui()) im->OpenMyLevelSelectedPopup(index, savedLevelData);
}
void InterfaceRequests::CloseMyLevelSelectedPopup(bool manualClose) {
    FlowTrace::Request("CloseMyLevelSelectedPopup", manualClose);
    if (auto* im = ui()) im->CloseMyLevelSelectedPopup(manualClose);
}
bool InterfaceRequests::anyLevelPopupsOpened() {
    auto* im = ui();
    return im && im->anyLevelPopupsOpened();
}

std::string InterfaceRequests::confirmationType() {
    auto* im = ui();
    if (im && im->popupConfirmation) return im->popupConfirmation->confirmationType();
    return requestedConfirmationType();
}
bool InterfaceRequests::hasStarsCounter() {
    auto* im = ui();
    return im && im->myStars;
}
bool InterfaceRequests::NewStarEarnedHandler() {
    FlowTrace::Request("NewStarEarnedHandler");
    auto* im = ui();
    return im && im->myStars && im->myStars->NewStarEarnedHandler();
}
void InterfaceRequests::ReleaseEnteringMissionsAndExistingScreenBlock() {
    FlowTrace::Request("ReleaseEnteringMissionsAndExistingScreenBlock");
    if (auto* map = CampaignDisplayer::instance()) map->ReleaseEnteringMissionsAndExistingScreenBlock();
}
void InterfaceRequests::PlaySound(const std::string& soundName) {
    FlowTrace::Request("PlaySound", soundName);
    if (auto* audio = AudioSourcesManager::instance()) audio->PlaySound(soundName);
}

// ---- level play ----------------------------------------------------------------------------

void PlayRequests::CreateLevel(bool isDisabled) {
    FlowTrace::Request("CreateLevel", isDisabled);
    if (auto* gm = LevelGameplayManager::instance()) gm->CreateLevel(isDisabled);
}
void PlayRequests::RemoveLevel() {
    FlowTrace::Request("RemoveLevel");
    if (auto* gm = LevelGameplayManager::instance()) gm->RemoveLevel();
}
void PlayRequests::ShowTutorial() {
    FlowTrace::Request("ShowTutorial");
    if (auto* gm = LevelGameplayManager::instance()) gm->ShowTutorial();
}
void PlayRequests::LevelCompleted(int pointsEarned) {
    FlowTrace::Request("LevelGameplayManager.LevelCompleted", pointsEarned);
    if (auto* gm = LevelGameplayManager::instance()) gm->LevelCompleted(pointsEarned);
}
std::string PlayRequests::ExportColorField() {
    auto* gm = LevelGameplayManager::instance();
    return gm ? gm->ExportColorField() : std::string();
}
bool PlayRequests::isLevelActive() {
    auto* gm = LevelGameplayManager::instance();
    return gm && gm->isLevelActive;
}
bool PlayRequests::levelCompleted() {
    auto* gm = LevelGameplayManager::instance();
    return gm && gm->levelCompleted;
}
int PlayRequests::totalPlayerColorSelections() {
    auto* checker = LevelProgressChecker::instance();
    return checker ? checker->totalPlayerColorSelections() : 0;
}

void PlayRequests::PauseTimer() {
    FlowTrace::Request("PauseTimer");
    if (auto* t = timer()) t->PauseTimer();
}
void PlayRequests::UnpauseTimer() {
    FlowTrace::Request("UnpauseTimer");
    if (auto* t = timer()) t->UnpauseTimer();
}
int PlayRequests::timerSecondsLeft() {
    auto* t = timer();
    return t ? t->secondsLeft : 0;
}

void PlayRequests::PauseRunway() {
    FlowTrace::Request("PauseRunway");
    if (auto* r = RunwayManager::instance()) r->PauseRunway();
}
void PlayRequests::UnpauseRunway() {
    FlowTrace::Request("UnpauseRunway");
    if (auto* r = RunwayManager::instance()) r->UnpauseRunway();
}
void PlayRequests::RunwayLevelQuit() {
    FlowTrace::Request("RunwayLevelQuit");
    if (auto* r = RunwayManager::instance()) r->LevelQuit();
}
void PlayRequests::RunwayNewLevelStarted(bool firstLevelInSeries, bool lastLevelInSeries) {
    FlowTrace::Request("RunwayNewLevelStarted", firstLevelInSeries, lastLevelInSeries);
    if (auto* r = RunwayManager::instance()) r->NewLevelStarted(firstLevelInSeries, lastLevelInSeries);
}

void PlayRequests::PausePlay(bool runway) {
    if (runway) PauseRunway();
    else PauseTimer();
}
void PlayRequests::ResumePlay(bool runway) {
    if (runway) UnpauseRunway();
    else UnpauseTimer();
}

// ---- save file -----------------------------------------------------------------------------

void SaveRequests::SaveFile(const std::string& caller) {
    FlowTrace::Request("SaveFile", caller);
    if (auto* saves = SavedDataManager::instance()) saves->SaveFile(caller);
}
