/*
 * Small helpers without state of their own, built on the platform clock, the game flow and float
 * trigonometry.
 */
#include "flow/Utils.h"

#include <cmath>
#include <numbers>

#include "flow/GameFlowManager.h"
#include "platform/Clock.h"

// Null while there is no game flow, so check the result before use.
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
    // Tenths are cut, not rounded, so 59999 ms stays "59.9 sec". 65999 ms gives 659 tenths: 1
    // minute, rest 59, 5 seconds, hence "1:05 min".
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
    // The result lies between -180 and 180 degrees; atan2 also handles x = 0, where dividing y by
    // x would not work.
    return std::atan2(vector.y, vector.x) * 180.0f / std::numbers::pi_v<float>;
}
