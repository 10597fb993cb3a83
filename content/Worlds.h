#pragma once
// The worlds and their rules, one record each. The game flow chooses the current record when
// a world is entered; everything below and above it reads that record's fields instead of
// asking which world it is. A new world is a new row here (see docs/ARCHITECTURE.md).
#include <string>
#include <vector>

// Where a world's levels come from.
enum class WorldLevels {
    None,     // no world: the board shows the placeholder level behind the menus
    Campaign, // the world's own catalogue, in missions
    Random,   // one generated level after another
    Saved,    // the player's saved levels
    Editor,   // the level being edited
    Unknown,  // a name no row has: asking for a level is an error
};

// What paints with gems.
enum class WorldGems { Never, Always, EditorChoice };

// What the bottom bar measures a level by.
enum class WorldTimer {
    None,     // nothing is measured
    Clock,    // a countdown (its stars marks and whether running out fails are further fields)
    Runway,   // the Runway points bar
};

// How many times the first missions blink the answer at a new player.
enum class WorldTutorial {
    None,
    Basic,    // 5 / 4-3 / 2-1 over missions 1-3, then 4 on a level that brings a new mirror type
    OneTouch, // 3 / 2-1 over missions 1-2
    Runway,   // 5 / 4-3 over missions 1-2
};

struct WorldRecord {
    std::string name;            // the save-file and automation name
    bool campaign = false;       // one of the campaign worlds (missions, stars)
    WorldLevels levels = WorldLevels::None;

    // ---- painting ----
    bool fillAll = false;        // the player's fields start fully filled
    WorldGems gems = WorldGems::Never;
    bool lockedCells = false;    // some cells of every field start locked with their answer
    bool oneTouchFailures = false; // lifting or a wrong cell fails the level
    bool editing = false;        // painting one field paints them all; no answer to match

    // ---- the board and its measure ----
    WorldTimer timer = WorldTimer::None;
    bool timeUpFails = false;    // running out of time fails the level
    bool bareTimerBar = false;   // the bottom bar shows neither clock nor difficulty marks
    bool scrollingBoard = false; // the board runs through the screen line by line (Runway)
    bool animateTiles = true;    // tiles animate their colour changes (not on a scrolling board)
    float secondsPerTileFactor = 1.0f; // scales the time a level allows per coloured tile
    bool slowMissionGrowth = false;    // missions stay at three levels for longer, never reach five
    WorldTutorial tutorial = WorldTutorial::None;

    // ---- opening it ----
    std::string costKey;         // remote-settings key of the stars it costs; empty: free
    int unlockRank = 0;          // order in which one more star is checked to open it; 0: never locked
    std::string unlockGuide;     // the guide shown when stars open it
    float ceremonyDelay = 0.3f;  // seconds before the main menu points at it once opened
    std::string menuButton;      // node name of its main-menu button; empty: no button

    // ---- analytics ----
    std::string analyticsLevelEvent;   // event sent for a completed level; empty: none
    std::string analyticsMissionEvent; // event sent for a completed mission; empty: none
    std::string analyticsValueName;    // the measured value's parameter in those events
};

class Worlds {
public:
    static inline const std::string CAMPAIGN_REGULAR = "campaignRegular";
    static inline const std::string CAMPAIGN_ONE_TOUCH = "campaignOneTouch";
    static inline const std::string CAMPAIGN_MIXED = "campaignMixed";
    static inline const std::string CAMPAIGN_REVERSE = "campaignReverse";
    static inline const std::string CAMPAIGN_RUNWAY = "campaignRunway";
    static inline const std::string ENDLESS = "endless";
    static inline const std::string CUSTOM = "custom";
    static inline const std::string EDITOR = "editor";
    static inline const std::string NONE = "none";

    // Every world, "none" first, then the campaign worlds in catalogue order.
    static const std::vector<WorldRecord>& all();
    // None for a name that is no world.
    static const WorldRecord* Find(const std::string& name);
    static const WorldRecord& noWorld();

    // Chooses the current record (the game flow calls this when it enters a world). A name no
    // row has chooses a record with no rules, no levels and that name.
    static void Enter(const std::string& name);
    static const WorldRecord& current();
    // The editor's gem choice, which the editor flow keeps here for `useGems`.
    static void setEditorUsesGems(bool gems);

    // ---- the world predicates: one-line reads of the current record ---------------------
    static const std::string& currentWorld() { return current().name; }
    static bool isWorldNotSet() { return &current() == &noWorld(); }
    static bool isAnyWorldSet() { return !isWorldNotSet(); }
    static bool isCampaignRegularWorld() { return current().name == CAMPAIGN_REGULAR; }
    static bool isCampaignOneTouchWorld() { return current().name == CAMPAIGN_ONE_TOUCH; }
    static bool isCampaignMixedWorld() { return current().name == CAMPAIGN_MIXED; }
    static bool isCampaignReverseWorld() { return current().name == CAMPAIGN_REVERSE; }
    static bool isCampaginRunwayWorld() { return current().name == CAMPAIGN_RUNWAY; }
    static bool isAnyCampaignWorld() { return current().campaign; }
    static bool isEndlessWorld() { return current().name == ENDLESS; }
    static bool isCustomWorld() { return current().name == CUSTOM; }
    static bool isEditorWorld() { return current().name == EDITOR; }
    static bool fillAll() { return current().fillAll; }
    static bool useGems();

    // The campaign worlds in catalogue order: a fresh list on every call.
    static std::vector<std::string> campaignWorlds();
    // The worlds that cost stars, in the order the stars counter asks which one more star opens.
    static std::vector<const WorldRecord*> unlockOrder();
};
