#pragma once
// One operation per custom analytics event; each builds the parameter map and sends it.
#include <cstdint>
#include <string>

#include "content/Worlds.h"
#include "platform/ManagerSingleton.h"
#include "platform/services/Analytics.h"

class AnalyticsManager : public Framework::ManagerSingleton<AnalyticsManager> {
public:
    // 32-bit and 64-bit integers, bools and strings, in the order the event lists them.
    using Parameters = platform::services::AnalyticsParams;

    void EnteredMainMenu(bool firstTimeInSession);
    void CompletedCampaignRegularMission(int missionID, int difficulty, std::int64_t time);
    void CompletedCampaignOneTouchMission(int missionID, int difficulty, std::int64_t time);
    void CompletedCampaignMixedMission(int missionID, int difficulty, std::int64_t time);
    void CompletedCampaignReverseMission(int missionID, int difficulty, std::int64_t time);
    void CompletedCampaignRunwayMission(int missionID, int difficulty, std::int64_t points);
    void CompletedCampaignRegularLevel(int levelID, int difficulty, std::int64_t time);
    void CompletedCampaignOneTouchLevel(int levelID, int difficulty, std::int64_t time);
    void CompletedCampaignMixedLevel(int levelID, int difficulty, std::int64_t time);
    void CompletedCampaignReverseLevel(int levelID, int difficulty, std::int64_t time);
    void CompletedCampaignRunwayLevel(int levelID, int difficulty, std::int64_t points);
    // The completion events of any world, named by its record; nothing for a world without them.
    void CompletedWorldMission(const WorldRecord& world, int missionID, int difficulty, std::int64_t value);
    void CompletedWorldLevel(const WorldRecord& world, int levelID, int difficulty, std::int64_t value);
    void StarsUpdate(int earned, int total, const std::string& source);
    void FeatureUnlocked(const std::string& feature);
    void GameReview(int score, bool wentToStore);

    // Hands one custom event to the analytics service; its answer is not waited for.
    void SendCustomEvent(const std::string& eventName, const Parameters& parameters);
};
