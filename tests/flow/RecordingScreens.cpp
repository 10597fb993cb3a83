/*
 * Stands in front of another screens object: a request is written to FlowTrace as its name and
 * arguments, then passed on unchanged to inner(). The entry is written first, so whatever the
 * inner object records while handling the call lands after it and the trace keeps the order of the
 * requests. Plain questions, such as whether a popup is open, are forwarded without an entry. The
 * flow tests look entries up as text, for example "OpenSplashScreen false", so the name strings
 * and the argument order are something the tests depend on.
 */
#include "tests/flow/RecordingScreens.h"

#include "flow/FlowRequests.h"
#include "flow/SavedLevelData.h"

void RecordingScreens::Activate() {
    // StartUpTest compares the position of this entry with that of the start-up save, and expects
    // it to be the earlier one.
    FlowTrace::Request("Activate");
    inner().Activate();
}
void RecordingScreens::OpenSplashScreen(bool coverOnly) {
    // The flag becomes part of the text: the first start is checked as "OpenSplashScreen false", a
    // returning one as "OpenSplashScreen true".
    FlowTrace::Request("OpenSplashScreen", coverOnly);
    inner().OpenSplashScreen(coverOnly);
}
void RecordingScreens::PrepareForMainMenu(bool fromCampaign, bool fromLevel) {
    // Two flags of the same type: swapping them would still compile, so the order here has to
    // follow the parameters. A returning start gives "PrepareForMainMenu false false".
    FlowTrace::Request("PrepareForMainMenu", fromCampaign, fromLevel);
    inner().PrepareForMainMenu(fromCampaign, fromLevel);
}
void RecordingScreens::OpenMainMenu() {
    // Counted as well as looked up: the returning start expects exactly one more of these entries
    // once the wait passes 1.2 seconds.
    FlowTrace::Request("OpenMainMenu");
    inner().OpenMainMenu();
}
void RecordingScreens::CloseMainMenu() {
    FlowTrace::Request("CloseMainMenu");
    inner().CloseMainMenu();
}
void RecordingScreens::PrepareForCampaignMap(bool fromLevel) {
    FlowTrace::Request("PrepareForCampaignMap", fromLevel);
    inner().PrepareForCampaignMap(fromLevel);
}
void RecordingScreens::ShowCampaign(bool animate, bool bounceElements, bool newFeatureUnlockedBeforeOpening) {
    // StartUpTest checks that "ShowCampaign true true false" is absent on a first start. A changed
    // name or argument order would let that check pass without proving anything.
    FlowTrace::Request("ShowCampaign", animate, bounceElements, newFeatureUnlockedBeforeOpening);
    inner().ShowCampaign(animate, bounceElements, newFeatureUnlockedBeforeOpening);
}
void RecordingScreens::HideCampaign() {
    FlowTrace::Request("HideCampaign");
    inner().HideCampaign();
}
void RecordingScreens::PrepareForLevel(bool fromCampaign, bool fromLevel, bool isContinuingForNextLevelInSeries,
                                       bool removeTopAndBottomBars) {
    // The four flags are recorded in parameter order, and the forwarding call below must keep the
    // same order, or the trace would show something other than what the inner screens received.
    FlowTrace::Request("PrepareForLevel", fromCampaign, fromLevel, isContinuingForNextLevelInSeries,
                       removeTopAndBottomBars);
    inner().PrepareForLevel(fromCampaign, fromLevel, isContinuingForNextLevelInSeries, removeTopAndBottomBars);
}
void RecordingScreens::OpenEditorMenu() {
    FlowTrace::Request("OpenEditorMenu");
    inner().OpenEditorMenu();
}
void RecordingScreens::CloseEditorMenu() {
    FlowTrace::Request("CloseEditorMenu");
    inner().CloseEditorMenu();
}
void RecordingScreens::OpenMyLevelsMenu() {
    FlowTrace::Request("OpenMyLevelsMenu");
    inner().OpenMyLevelsMenu();
}
void RecordingScreens::CloseMyLevelsMenu() {
    FlowTrace::Request("CloseMyLevelsMenu");
    inner().CloseMyLevelsMenu();
}
void RecordingScreens::RefreshMyLevelsList() {
    FlowTrace::Request("RefreshMyLevelsList");
    inner().RefreshMyLevelsList();
}
void RecordingScreens::ShowRegularTopAndBottomBars(int currentLevelIndex, int totalLevels, int timerSeconds,
                                                   int hardMeeleSeconds, int veryHardMeeleSeconds) {
    // All five values are ints, so the compiler would not notice two of them exchanged between the
    // entry and the forwarded call.
    FlowTrace::Request("ShowRegularTopAndBottomBars", currentLevelIndex, totalLevels, timerSeconds, hardMeeleSeconds,
                       veryHardMeeleSeconds);
    inner().ShowRegularTopAndBottomBars(currentLevelIndex, totalLevels, timerSeconds, hardMeeleSeconds,
                                        veryHardMeeleSeconds);
}
void RecordingScreens::ShowRunwayTopAndBottomBars(int currentLevelIndex, int totalLevels, int pointsMax,
                                                  int pointsNormal, int pointsHard, int pointsVeryHard) {
    // The maximum comes before the three thresholds, the order BarsTest uses too: 0, 3, 200, 50,
    // 100, 150 is the first of three levels, 200 points at most, and marks at 50, 100 and 150.
    FlowTrace::Request("ShowRunwayTopAndBottomBars", currentLevelIndex, totalLevels, pointsMax, pointsNormal,
                       pointsHard, pointsVeryHard);
    inner().ShowRunwayTopAndBottomBars(currentLevelIndex, totalLevels, pointsMax, pointsNormal, pointsHard,
                                       pointsVeryHard);
}
void RecordingScreens::HideTopAndBottomBars() {
    FlowTrace::Request("HideTopAndBottomBars");
    inner().HideTopAndBottomBars();
}
void RecordingScreens::UpdateTopBarLevelProgress(int currentLevelIndex, int totalLevels) {
    FlowTrace::Request("UpdateTopBarLevelProgress", currentLevelIndex, totalLevels);
    inner().UpdateTopBarLevelProgress(currentLevelIndex, totalLevels);
}
void RecordingScreens::DeactivateBottomBarTimer() {
    FlowTrace::Request("DeactivateBottomBarTimer");
    inner().DeactivateBottomBarTimer();
}
// Not recorded, since it only hands out the inner object's own timer. Calls made through the
// returned pointer go straight to that timer and do not pass through this class.
LevelTimerModel* RecordingScreens::levelTimer() { return inner().levelTimer(); }
void RecordingScreens::ShowDefaultBlackCover(bool strong) {
    FlowTrace::Request("ShowDefaultBlackCover", strong);
    inner().ShowDefaultBlackCover(strong);
}
void RecordingScreens::HideBlackCover() {
    FlowTrace::Request("HideBlackCover");
    inner().HideBlackCover();
}
void RecordingScreens::ShowAdLoading() {
    FlowTrace::Request("ShowAdLoading");
    inner().ShowAdLoading();
}
void RecordingScreens::ShowSaveProblem() {
    FlowTrace::Request("ShowSaveProblem");
    inner().ShowSaveProblem();
}
void RecordingScreens::OpenLevelOptionsPopup() {
    FlowTrace::Request("OpenLevelOptionsPopup");
    inner().OpenLevelOptionsPopup();
}
void RecordingScreens::CloseLevelOptionsPopup() {
    FlowTrace::Request("CloseLevelOptionsPopup");
    inner().CloseLevelOptionsPopup();
}
void RecordingScreens::OpenLevelFailedPopup(const std::string& reason) {
    FlowTrace::Request("OpenLevelFailedPopup", reason);
    inner().OpenLevelFailedPopup(reason);
}
void RecordingScreens::CloseLevelFailedPopup() {
    FlowTrace::Request("CloseLevelFailedPopup");
    inner().CloseLevelFailedPopup();
}
void RecordingScreens::ShowLevelCompletedPopup(int difficultyCompleted, std::int64_t goalValue, int pointsMax,
                                               bool showBest, float delay) {
    // The delay is part of the entry, so a test that matches the whole text also depends on the
    // delay the flow chose.
    FlowTrace::Request("ShowLevelCompletedPopup", difficultyCompleted, goalValue, pointsMax, showBest, delay);
    inner().ShowLevelCompletedPopup(difficultyCompleted, goalValue, pointsMax, showBest, delay);
}
void RecordingScreens::CloseLevelCompletePopup() {
    FlowTrace::Request("CloseLevelCompletePopup");
    inner().CloseLevelCompletePopup();
}
void RecordingScreens::OpenConfirmationPopup(const std::string& type) {
    FlowTrace::Request("OpenConfirmationPopup", type);
    inner().OpenConfirmationPopup(type);
}
void RecordingScreens::CloseConfirmationPopup() {
    FlowTrace::Request("CloseConfirmationPopup");
    inner().CloseConfirmationPopup();
}
void RecordingScreens::OpenGuidePopup(const std::string& guideType, int value) {
    // The type and the value are both in the text: the guide of the first level is looked up as
    // "OpenGuidePopup firstLevel 0".
    FlowTrace::Request("OpenGuidePopup", guideType, value);
    inner().OpenGuidePopup(guideType, value);
}
void RecordingScreens::CloseGuidePopup() {
    FlowTrace::Request("CloseGuidePopup");
    inner().CloseGuidePopup();
}
void RecordingScreens::OpenGameReviewPopup() {
    FlowTrace::Request("OpenGameReviewPopup");
    inner().OpenGameReviewPopup();
}
void RecordingScreens::CloseGameReviewPopup() {
    FlowTrace::Request("CloseGameReviewPopup");
    inner().CloseGameReviewPopup();
}
void RecordingScreens::OpenSaveEditorLevelPopup() {
    FlowTrace::Request("OpenSaveEditorLevelPopup");
    inner().OpenSaveEditorLevelPopup();
}
void RecordingScreens::CloseSaveEditorLevelPopup() {
    FlowTrace::Request("CloseSaveEditorLevelPopup");
    inner().CloseSaveEditorLevelPopup();
}
void RecordingScreens::OpenMyLevelSelectedPopup(int index, const SavedLevelData& savedLevelData) {
    // The level is recorded by its name alone, while the inner screens get the whole object. Two
    // saved levels with the same name can still be told apart in the trace by their index.
    FlowTrace::Request("OpenMyLevelSelectedPopup", index, savedLevelData.name());
    inner().OpenMyLevelSelectedPopup(index, savedLevelData);
}
void RecordingScreens::CloseMyLevelSelectedPopup(bool manualClose) {
    FlowTrace::Request("CloseMyLevelSelectedPopup", manualClose);
    inner().CloseMyLevelSelectedPopup(manualClose);
}
// This question and the two below are left out of the trace, so a flow may ask them any number of
// times without changing the entries a test counts or compares.
bool RecordingScreens::anyLevelPopupsOpened() { return inner().anyLevelPopupsOpened(); }
std::string RecordingScreens::confirmationType() { return inner().confirmationType(); }
bool RecordingScreens::hasStarsCounter() { return inner().hasStarsCounter(); }
bool RecordingScreens::NewStarEarnedHandler() {
    // Recorded although it returns a value, unlike the questions above. The entry is written
    // before the inner call, so the answer itself is not in the trace.
    FlowTrace::Request("NewStarEarnedHandler");
    return inner().NewStarEarnedHandler();
}
void RecordingScreens::ReleaseEnteringMissionsAndExistingScreenBlock() {
    FlowTrace::Request("ReleaseEnteringMissionsAndExistingScreenBlock");
    inner().ReleaseEnteringMissionsAndExistingScreenBlock();
}
void RecordingScreens::PlaySound(const std::string& soundName) {
    // Sounds share one trace with the screen requests, so a test can check a sound's place among
    // them.
    FlowTrace::Request("PlaySound", soundName);
    inner().PlaySound(soundName);
}
