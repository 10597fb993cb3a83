#include "flow/AdsManager.h"

std::string AdsManager::androidGameID() {
    // stub
    return "";
}

std::string AdsManager::appleGameID() {
    // stub
    return "";
}

void AdsManager::Initialize() {
    // stub
}

bool AdsManager::ShouldShowStartCamapginLevelAd() {
    // stub
    return false;
}

bool AdsManager::ShouldShowStartEndlessLevelAd() {
    // stub
    return false;
}

bool AdsManager::ShouldShowStartMyLevelAd() {
    // stub
    return false;
}

void AdsManager::LoadAd(const std::string& adID) {
    // stub
}

bool AdsManager::IsAdReady(const std::string& adID) const {
    // stub
    return false;
}

void AdsManager::CancelAd() {
    // stub
}

void AdsManager::ShowAdLoading() {
    // stub
}

void AdsManager::HideAdLoading() {
    // stub
}

void AdsManager::OnAdReady(const std::string& placementID) {
    // stub
}

void AdsManager::OnAdError(const std::string& message) {
    // stub
}

void AdsManager::OnAdStarted(const std::string& placementID) {
    // stub
}

void AdsManager::OnAdFinished(const std::string& placementID, ShowResult result) {
    // stub
}
