#pragma once
// Shared helpers: the player data, wall-clock time and its display, and small vector maths
// for the interface effects.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Math.h"

class PlayerData;

class Utils {
public:
    using RowColumn = platform::RowColumn;

    // The world predicates live with the world table (content/Worlds.h).
    static PlayerData* playerData();

    // ---- time --------------------------------------------------------------------------
    // Whole seconds since 1970-01-01 00:00 UTC.
    static int CurrentTimestamp();
    // Whole milliseconds since 1970-01-01 00:00 UTC (platform::Clock's reading).
    static std::int64_t CurrentTimestampMeeleSec();
    // Start of the current UTC day, in seconds.
    static int GetTodayStartTimestamp();
    // Result text of a time: "12.3 sec" below a minute, "1:05 min" from a minute on.
    static std::string GetTimeByMinAndSec(std::int64_t milliseconds);

    // ---- vectors (angles in degrees, counter-clockwise) -------------------------------
    static platform::Vec2 GetVectorByMagnitudeAndAngle(float magnitude, float angle);
    static float GetVectorAngle(platform::Vec2 vector);
};
