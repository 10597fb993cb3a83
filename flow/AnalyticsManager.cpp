#include "flow/AnalyticsManager.h"

namespace {
AnalyticsManager::Parameters missionParameters(const char* idName, int id, int difficulty, const char* valueName,
                                               std::int64_t value) {
    return {{idName, std::int32_t{id}}, {"difficulty", std::int32_t{difficulty}}, {valueName, value}};
}
} // namespace

void AnalyticsManager::EnteredMainMenu(bool firstTimeInSession) {
    SendCustomEvent("entered_main_menu", {{"first_time_in_session", firstTimeInSession}});
}

void AnalyticsManager::CompletedCampaignRegularMission(int missionID, int difficulty, std::int64_t time) {
    SendCustomEvent("completed_campaign_regular_mission",
                    missionParameters("missionid", missionID, difficulty, "completion_time", time));
}
void AnalyticsManager::CompletedCampaignOneTouchMission(int missionID, int difficulty, std::int64_t time) {
    SendCustomEvent("completed_campaign_one_touch_mission",
                    missionParameters("missionid", missionID, difficulty, "completion_time", time));
}
void AnalyticsManager::CompletedCampaignMixedMission(int missionID, int difficulty, std::int64_t time) {
    SendCustomEvent("completed_campaign_mixed_mission",
                    missionParameters("missionid", missionID, difficulty, "completion_time", time));
}
void AnalyticsManager::CompletedCampaignReverseMission(int missionID, int difficulty, std::int64_t time) {
    SendCustomEvent("completed_campaign_reverse_mission",
                    missionParameters("missionid", missionID, difficulty, "completion_time", time));
}
void AnalyticsManager::CompletedCampaignRunwayMission(int missionID, int difficulty, std::int64_t points) {
    SendCustomEvent("completed_campaign_runway_mission",
                    missionParameters("missionid", missionID, difficulty, "completion_points", points));
}

void AnalyticsManager::CompletedCampaignRegularLevel(int levelID, int difficulty, std::int64_t time) {
    SendCustomEvent("completed_campaign_regular_level",
                    missionParameters("levelid", levelID, difficulty, "completion_time", time));
}
void AnalyticsManager::CompletedCampaignOneTouchLevel(int levelID, int difficulty, std::int64_t time) {
    SendCustomEvent("completed_campaign_one_touch_level",
                    missionParameters("levelid", levelID, difficulty, "completion_time", time));
}
void AnalyticsManager::CompletedCampaignMixedLevel(int levelID, int difficulty, std::int64_t time) {
    SendCustomEvent("completed_campaign_mixed_level",
                    missionParameters("levelid", levelID, difficulty, "completion_time", time));
}
void AnalyticsManager::CompletedCampaignReverseLevel(int levelID, int difficulty, std::int64_t time) {
    SendCustomEvent("completed_campaign_reverse_level",
                    missionParameters("levelid", levelID, difficulty, "completion_time", time));
}
void AnalyticsManager::CompletedCampaignRunwayLevel(int levelID, int difficulty, std::int64_t points) {
    SendCustomEvent("completed_campaign_runway_level",
                    missionParameters("levelid", levelID, difficulty, "completion_points", points));
}

void AnalyticsManager::StarsUpdate(int earned, int total, const std::string& source) {
    SendCustomEvent("stars_update",
                    {{"earned", std::int32_t{earned}}, {"total", std::int32_t{total}}, {"source", source}});
}

void AnalyticsManager::FeatureUnlocked(const std::string& feature) {
    SendCustomEvent("feature_unlocked", {{"feature", feature}});
}

void AnalyticsManager::GameReview(int score, bool wentToStore) {
    SendCustomEvent("game_review", {{"score", std::int32_t{score}}, {"went_to_store", wentToStore}});
}

void AnalyticsManager::SendCustomEvent(const std::string& eventName, const Parameters& parameters) {
    platform::services::Analytics::CustomEvent(eventName, parameters);
}
