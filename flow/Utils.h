#pragma once
// Shared helpers: which world is being played, the campaign world order, wall-clock time
// and its display, and small vector maths for the interface effects.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Math.h"

class PlayerData;

class Utils {
public:
    // A cell address on a board (row, column); immutable once made.
    class RowColumn {
    public:
        RowColumn(int row, int column) : p_row(row), p_column(column) {}
        int row() const { return p_row; }
        int column() const { return p_column; }

    private:
        int p_row;
        int p_column;
    };

    // ---- the current world (read from the game flow at the moment of asking) ----------
    static std::string currentWorld();
    static bool isWorldNotSet();
    static bool isAnyWorldSet();
    static bool isCampaignRegularWorld();
    static bool isCampaignOneTouchWorld();
    static bool isCampaignMixedWorld();
    static bool isCampaignReverseWorld();
    static bool isCampaginRunwayWorld();
    static bool isAnyCampaignWorld();
    static bool isEndlessWorld();
    static bool isCustomWorld();
    static bool isEditorWorld();
    // The player's fields start fully filled (Gems world).
    static bool fillAll();
    // Strokes fill with gems: the Gems world, or the editor with gems chosen.
    static bool useGems();

    // "campaignRegular", "campaignOneTouch", "campaignReverse", "campaignRunway",
    // "campaignMixed": a fresh list on every call.
    static std::vector<std::string> campaignWorlds();
    static PlayerData* playerData();

    // ---- time --------------------------------------------------------------------------
    // Whole seconds since 1970-01-01 00:00 UTC.
    static int CurrentTimestamp();
    // Whole milliseconds since 1970-01-01 00:00 UTC.
    static std::int64_t CurrentTimestampMeeleSec();
    // Start of the current UTC day, in seconds.
    static int GetTodayStartTimestamp();
    // Result text of a time: "12.3 sec" below a minute, "1:05 min" from a minute on.
    static std::string GetTimeByMinAndSec(std::int64_t milliseconds);

    // ---- vectors (angles in degrees, counter-clockwise) -------------------------------
    static platform::Vec2 GetVectorByMagnitudeAndAngle(float magnitude, float angle);
    static float GetVectorAngle(platform::Vec2 vector);
};
