#include "flow/LevelFlowManager.h"

bool LevelFlowManager::levelInterfaceActive() const {
    // stub
    return false;
}

bool LevelFlowManager::shouldShowFirstLevelGuide() const {
    // stub
    return false;
}

int LevelFlowManager::tutorialCorrectColorsNumOfBlinks() const {
    // stub
    return 0;
}

bool LevelFlowManager::canShowCorrectAnswers() const {
    // stub
    return false;
}

void LevelFlowManager::LevelSelected(int campaignMissionID, int levelIndex) {
    // stub
}

void LevelFlowManager::OpenLevelOptionsClicked() {
    // stub
}

void LevelFlowManager::CloseLevelOptionsClicked() {
    // stub
}

void LevelFlowManager::LevelTimeEnded() {
    // stub
}

void LevelFlowManager::OneTouchFailed(const std::string& reason) {
    // stub
}

void LevelFlowManager::RunwayFailed() {
    // stub
}

void LevelFlowManager::LevelFailed(const std::string& reason) {
    // stub
}

void LevelFlowManager::MissionRetryConfirmed() {
    // stub
}

void LevelFlowManager::SkipLevelClicked() {
    // stub
}

void LevelFlowManager::LevelCompleted(std::int64_t goalBestValue) {
    // stub
}

void LevelFlowManager::ContinueToNextLevelInCampaign() {
    // stub
}

void LevelFlowManager::AutoCompleteCurrentMission() {
    // stub
}

void LevelFlowManager::RemoveLevel(bool isContinuingToNextLevelInSeries, bool removeTopAndBottomBars) {
    // stub
}

void LevelFlowManager::ResetCurrentCampaignMissionData() {
    // stub
}

void LevelFlowManager::ShowFirstLevelGuide() {
    // stub
}

void LevelFlowManager::CheckForTutorials() {
    // stub
}

void LevelFlowManager::FireLevelCompletionAnalytics(int difficulty, std::int64_t goalBestValue) {
    // stub
}

void LevelFlowManager::FireMissionCompletionAnalytics(int difficulty, std::int64_t goalBestValue) {
    // stub
}
