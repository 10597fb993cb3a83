#include "flow/GameFlowManager.h"

std::string GameFlowManager::confirmationType() const {
    // stub
    return "";
}

void GameFlowManager::start() {
    // stub
}

void GameFlowManager::onApplicationFocus(bool hasFocus) {
    // stub
}

void GameFlowManager::EnterMainMenu() {
    // stub
}

void GameFlowManager::ResetProgressClicked() {
    // stub
}

void GameFlowManager::SoundEnableDisableClicked() {
    // stub
}

void GameFlowManager::ResetProgress() {
    // stub
}

void GameFlowManager::EnterCampaignRegular() {
    // stub
}

void GameFlowManager::EnterOneTouch() {
    // stub
}

void GameFlowManager::EnterMixed() {
    // stub
}

void GameFlowManager::EnterRunway() {
    // stub
}

void GameFlowManager::EnterReverse() {
    // stub
}

void GameFlowManager::EnterCampaignWorld(const std::string& world) {
    // stub
}

void GameFlowManager::EnterEndless() {
    // stub
}

void GameFlowManager::CampaignMissionClicked(int missionID, bool fromLevel) {
    // stub
}

void GameFlowManager::EnterCampaignMission(bool fromLevel) {
    // stub
}

void GameFlowManager::CampaignBackClicked() {
    // stub
}

void GameFlowManager::EnterRandomLevel(bool continuing) {
    // stub
}

void GameFlowManager::EnterRandomLevelSub() {
    // stub
}

void GameFlowManager::EnterMyLevel(int lastLevelID) {
    // stub
}

void GameFlowManager::EnterMyLevelSub() {
    // stub
}

void GameFlowManager::LevelCompletePopupContinueClicked() {
    // stub
}

void GameFlowManager::LevelQuitConfirmed() {
    // stub
}

void GameFlowManager::ContiuneToNextCampaignLevel() {
    // stub
}

void GameFlowManager::StarsEarned(const std::string& world, int campaignMissionID, int stars) {
    // stub
}

void GameFlowManager::StarsGiven() {
    // stub
}

void GameFlowManager::ActivateWorldUnlockCeremoney(const std::string& world) {
    // stub
}

void GameFlowManager::WorldUnlockCeremoneyDisplayed() {
    // stub
}

void GameFlowManager::ConfirmationYesClicked() {
    // stub
}

void GameFlowManager::ConfirmationNoClicked() {
    // stub
}

void GameFlowManager::GuideOKClicked(bool levelGuide) {
    // stub
}

void GameFlowManager::SetGameReviewScore(const std::string& score) {
    // stub
}

void GameFlowManager::GameReviewPopupClosed() {
    // stub
}

void GameFlowManager::AdWatched(const std::string& placementID) {
    // stub
}

void GameFlowManager::AdFailed(const std::string& placementID) {
    // stub
}

void GameFlowManager::SetNewColors() {
    // stub
}
