#include "flow/AnalyticsManager.h"

void AnalyticsManager::EnteredMainMenu(bool firstTimeInSession) {
    // stub
}

void AnalyticsManager::CompletedCampaignRegularMission(int missionID, int difficulty, std::int64_t time) {
    // stub
}

void AnalyticsManager::CompletedCampaignOneTouchMission(int missionID, int difficulty, std::int64_t time) {
    // stub
}

void AnalyticsManager::CompletedCampaignMixedMission(int missionID, int difficulty, std::int64_t time) {
    // stub
}

void AnalyticsManager::CompletedCampaignReverseMission(int missionID, int difficulty, std::int64_t time) {
    // stub
}

void AnalyticsManager::CompletedCampaignRunwayMission(int missionID, int difficulty, std::int64_t points) {
    // stub
}

void AnalyticsManager::CompletedCampaignRegularLevel(int levelID, int difficulty, std::int64_t time) {
    // stub
}

void AnalyticsManager::CompletedCampaignOneTouchLevel(int levelID, int difficulty, std::int64_t time) {
    // stub
}

void AnalyticsManager::CompletedCampaignMixedLevel(int levelID, int difficulty, std::int64_t time) {
    // stub
}

void AnalyticsManager::CompletedCampaignReverseLevel(int levelID, int difficulty, std::int64_t time) {
    // stub
}

void AnalyticsManager::CompletedCampaignRunwayLevel(int levelID, int difficulty, std::int64_t points) {
    // stub
}

void AnalyticsManager::StarsUpdate(int earned, int total, const std::string& source) {
    // stub
}

void AnalyticsManager::FeatureUnlocked(const std::string& feature) {
    // stub
}

void AnalyticsManager::GameReview(int score, bool wentToStore) {
    // stub
}

void AnalyticsManager::SendCustomEvent(const std::string& eventName, const Parameters& parameters) {
    // stub
}
