/*
 * Turns player progress into custom analytics events. The campaign methods look up their world's
 * record and pass it on to CompletedWorldMission or CompletedWorldLevel, which take the event name
 * and the name of the measured value from that record. The remaining events carry fixed names
 * written here. Whatever is sent leaves through SendCustomEvent, and no state is kept between
 * calls.
 */
#include "flow/AnalyticsManager.h"

namespace {
// Builds the parameters that mission and level completions share; just the key of the id differs
// between the two. With a record whose value name is "time", level 12 at difficulty 2 with value
// 95 gives levelid 12, difficulty 2, time 95.
AnalyticsManager::Parameters missionParameters(const char* idName, int id, int difficulty, const char* valueName,
                                               std::int64_t value) {
    // Id and difficulty stay 32-bit beside the 64-bit value. The braces reject a narrowing
    // conversion at compile time, should the argument types ever grow wider.
    return {{idName, std::int32_t{id}}, {"difficulty", std::int32_t{difficulty}}, {valueName, value}};
}
} // namespace

void AnalyticsManager::EnteredMainMenu(bool firstTimeInSession) {
    SendCustomEvent("entered_main_menu", {{"first_time_in_session", firstTimeInSession}});
}

void AnalyticsManager::CompletedWorldMission(const WorldRecord& world, int missionID, int difficulty,
                                             std::int64_t value) {
    // An empty event name in the record means the world reports no missions. The level event has
    // its own test below, so a record may carry one without the other.
    if (world.analyticsMissionEvent.empty()) return;
    SendCustomEvent(world.analyticsMissionEvent,
                    missionParameters("missionid", missionID, difficulty, world.analyticsValueName.c_str(), value));
}

void AnalyticsManager::CompletedWorldLevel(const WorldRecord& world, int levelID, int difficulty, std::int64_t value) {
    if (world.analyticsLevelEvent.empty()) return;
    SendCustomEvent(world.analyticsLevelEvent,
                    missionParameters("levelid", levelID, difficulty, world.analyticsValueName.c_str(), value));
}

// This and the campaign methods below differ in the world they look up and the completion they
// report. If the lookup gives null, the event is dropped without a message.
void AnalyticsManager::CompletedCampaignRegularMission(int missionID, int difficulty, std::int64_t time) {
    if (const WorldRecord* w = Worlds::Find(Worlds::CAMPAIGN_REGULAR)) CompletedWorldMission(*w, missionID, difficulty, time);
}
void AnalyticsManager::CompletedCampaignOneTouchMission(int missionID, int difficulty, std::int64_t time) {
    if (const WorldRecord* w = Worlds::Find(Worlds::CAMPAIGN_ONE_TOUCH)) CompletedWorldMission(*w, missionID, difficulty, time);
}
void AnalyticsManager::CompletedCampaignMixedMission(int missionID, int difficulty, std::int64_t time) {
    if (const WorldRecord* w = Worlds::Find(Worlds::CAMPAIGN_MIXED)) CompletedWorldMission(*w, missionID, difficulty, time);
}
void AnalyticsManager::CompletedCampaignReverseMission(int missionID, int difficulty, std::int64_t time) {
    if (const WorldRecord* w = Worlds::Find(Worlds::CAMPAIGN_REVERSE)) CompletedWorldMission(*w, missionID, difficulty, time);
}
// Runway is measured in points instead of time. The same path serves both, because the key the
// value is sent under comes from the world's record.
void AnalyticsManager::CompletedCampaignRunwayMission(int missionID, int difficulty, std::int64_t points) {
    if (const WorldRecord* w = Worlds::Find(Worlds::CAMPAIGN_RUNWAY)) CompletedWorldMission(*w, missionID, difficulty, points);
}

void AnalyticsManager::CompletedCampaignRegularLevel(int levelID, int difficulty, std::int64_t time) {
    if (const WorldRecord* w = Worlds::Find(Worlds::CAMPAIGN_REGULAR)) CompletedWorldLevel(*w, levelID, difficulty, time);
}
void AnalyticsManager::CompletedCampaignOneTouchLevel(int levelID, int difficulty, std::int64_t time) {
    if (const WorldRecord* w = Worlds::Find(Worlds::CAMPAIGN_ONE_TOUCH)) CompletedWorldLevel(*w, levelID, difficulty, time);
}
void AnalyticsManager::CompletedCampaignMixedLevel(int levelID, int difficulty, std::int64_t time) {
    if (const WorldRecord* w = Worlds::Find(Worlds::CAMPAIGN_MIXED)) CompletedWorldLevel(*w, levelID, difficulty, time);
}
void AnalyticsManager::CompletedCampaignReverseLevel(int levelID, int difficulty, std::int64_t time) {
    if (const WorldRecord* w = Worlds::Find(Worlds::CAMPAIGN_REVERSE)) CompletedWorldLevel(*w, levelID, difficulty, time);
}
// As for missions, the last argument is points here and time in the other four worlds.
void AnalyticsManager::CompletedCampaignRunwayLevel(int levelID, int difficulty, std::int64_t points) {
    if (const WorldRecord* w = Worlds::Find(Worlds::CAMPAIGN_RUNWAY)) CompletedWorldLevel(*w, levelID, difficulty, points);
}

void AnalyticsManager::StarsUpdate(int earned, int total, const std::string& source) {
    SendCustomEvent("stars_update",
                    {{"earned", std::int32_t{earned}}, {"total", std::int32_t{total}}, {"source", source}});
}

void AnalyticsManager::FeatureUnlocked(const std::string& feature) {
    SendCustomEvent("feature_unlocked", {{"feature", feature}});
}

// The score goes out as a 32-bit integer and the store visit as a bool, so the two keep different
// parameter types.
void AnalyticsManager::GameReview(int score, bool wentToStore) {
    SendCustomEvent("game_review", {{"score", std::int32_t{score}}, {"went_to_store", wentToStore}});
}

// The single exit to the platform service, so a change that must affect all custom events of this
// class belongs here.
void AnalyticsManager::SendCustomEvent(const std::string& eventName, const Parameters& parameters) {
    platform::services::Analytics::CustomEvent(eventName, parameters);
}
