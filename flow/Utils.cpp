#include "flow/Utils.h"

#include <cmath>
#include <numbers>

#include "content/LevelCreator.h"
#include "flow/EditorFlowManager.h"
#include "flow/GameFlowManager.h"
#include "platform/Clock.h"

std::string Utils::currentWorld() {
    // Before the game flow exists nothing is being played.
    auto* flow = GameFlowManager::instance();
    return flow ? flow->currentWorld() : LevelCreator::WORLD_NONE;
}

bool Utils::isWorldNotSet() { return currentWorld() == LevelCreator::WORLD_NONE; }
bool Utils::isAnyWorldSet() { return !isWorldNotSet(); }
bool Utils::isCampaignRegularWorld() { return currentWorld() == LevelCreator::WORLD_CAMPAIGN_REGULAR; }
bool Utils::isCampaignOneTouchWorld() { return currentWorld() == LevelCreator::WORLD_CAMPAIGN_ONE_TOUCH; }
bool Utils::isCampaignMixedWorld() { return currentWorld() == LevelCreator::WORLD_CAMPAIGN_MIXED; }
bool Utils::isCampaignReverseWorld() { return currentWorld() == LevelCreator::WORLD_CAMPAIGN_REVERSE; }
bool Utils::isCampaginRunwayWorld() { return currentWorld() == LevelCreator::WORLD_CAMPAIGN_RUNWAY; }

bool Utils::isAnyCampaignWorld() {
    const std::string world = currentWorld();
    for (const auto& w : campaignWorlds())
        if (w == world) return true;
    return false;
}

bool Utils::isEndlessWorld() { return currentWorld() == LevelCreator::WORLD_ENDLESS; }
bool Utils::isCustomWorld() { return currentWorld() == LevelCreator::WORLD_CUSTOM; }
bool Utils::isEditorWorld() { return currentWorld() == LevelCreator::WORLD_EDITOR; }
bool Utils::fillAll() { return isCampaignReverseWorld(); }

bool Utils::useGems() {
    if (isEditorWorld()) {
        auto* editor = EditorFlowManager::instance();
        return editor && editor->useGemsInEditor();
    }
    return isCampaignReverseWorld();
}

std::vector<std::string> Utils::campaignWorlds() {
    return {LevelCreator::WORLD_CAMPAIGN_REGULAR, LevelCreator::WORLD_CAMPAIGN_ONE_TOUCH,
            LevelCreator::WORLD_CAMPAIGN_REVERSE, LevelCreator::WORLD_CAMPAIGN_RUNWAY,
            LevelCreator::WORLD_CAMPAIGN_MIXED};
}

PlayerData* Utils::playerData() {
    auto* flow = GameFlowManager::instance();
    return flow ? flow->playerData() : nullptr;
}

int Utils::CurrentTimestamp() {
    return static_cast<int>(platform::Clock::current().nowMs() / 1000);
}

std::int64_t Utils::CurrentTimestampMeeleSec() { return platform::Clock::current().nowMs(); }

int Utils::GetTodayStartTimestamp() {
    const int now = CurrentTimestamp();
    return now - now % 86400;
}

std::string Utils::GetTimeByMinAndSec(std::int64_t milliseconds) {
    const std::int64_t tenths = milliseconds / 100;
    const std::int64_t minutes = tenths / 600;
    const std::int64_t rest = tenths - 600 * minutes;
    const std::int64_t secs = rest / 10;
    if (minutes <= 0) return std::to_string(secs) + "." + std::to_string(rest - 10 * secs) + " sec";
    return std::to_string(minutes) + ":" + (secs < 10 ? "0" : "") + std::to_string(secs) + " min";
}

platform::Vec2 Utils::GetVectorByMagnitudeAndAngle(float magnitude, float angle) {
    const float radians = angle * std::numbers::pi_v<float> / 180.0f;
    return {magnitude * std::cos(radians), magnitude * std::sin(radians)};
}

float Utils::GetVectorAngle(platform::Vec2 vector) {
    return std::atan2(vector.y, vector.x) * 180.0f / std::numbers::pi_v<float>;
}
