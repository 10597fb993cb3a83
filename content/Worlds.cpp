/*
 * Holds the table of world records and the choice of the current one. The table is built once, on
 * first use, and then handed out by reference or pointer. Enter points p_current at a table row,
 * or at the separate p_unknown record for a name without a row, and the predicates read whatever
 * it points at. The editor's gem choice is kept apart from the records and combined with them in
 * useGems.
 */
#include "content/Worlds.h"

#include <algorithm>

namespace {

std::vector<WorldRecord> BuildTable() {
    using L = WorldLevels;
    using T = WorldTimer;
    std::vector<WorldRecord> t;

    // Must stay the first row: noWorld takes the front of the table.
    WorldRecord none;
    none.name = Worlds::NONE;
    t.push_back(none);

    // A campaign world: its own catalogue in missions, a countdown that fails when it runs out.
    auto campaign = [](const std::string& name, const std::string& analyticsWord, const std::string& button) {
        // Sets the common campaign values; the rows below change single fields afterwards, so a
        // new default here reaches each campaign world that does not override it.
        WorldRecord w;
        w.name = name;
        w.campaign = true;
        w.levels = L::Campaign;
        w.timer = T::Clock;
        w.timeUpFails = true;
        w.analyticsLevelEvent = "completed_campaign_" + analyticsWord + "_level";
        w.analyticsMissionEvent = "completed_campaign_" + analyticsWord + "_mission";
        w.analyticsValueName = "completion_time";
        w.menuButton = button;
        return w;
    };
    // Works on a copy and returns it, so the result has to be pushed. The rank is independent of
    // the row's place in the table: by rank the order is one touch, custom, endless, mixed,
    // runway, reverse.
    auto unlockedBy = [](WorldRecord w, const std::string& costKey, int rank, const std::string& guide, float delay) {
        w.costKey = costKey;
        w.unlockRank = rank;
        w.unlockGuide = guide;
        w.ceremonyDelay = delay;
        return w;
    };

    // Campaign worlds in catalogue order.
    WorldRecord basic = campaign(Worlds::CAMPAIGN_REGULAR, "regular", "CampaignButton");
    // Pushed without unlockedBy, so its rank stays 0 and its cost key empty: this world is never
    // locked.
    basic.tutorial = WorldTutorial::Basic;
    t.push_back(basic);

    WorldRecord oneTouch = campaign(Worlds::CAMPAIGN_ONE_TOUCH, "one_touch", "OneTouchButton");
    oneTouch.oneTouchFailures = true;
    oneTouch.tutorial = WorldTutorial::OneTouch;
    oneTouch.secondsPerTileFactor = 0.5f;
    t.push_back(unlockedBy(oneTouch, "feature_cost_one_touch", 1, "featureUnlockedOneTouch", 0.5f));

    WorldRecord gems = campaign(Worlds::CAMPAIGN_REVERSE, "reverse", "ReverseButton");
    gems.fillAll = true;
    gems.gems = WorldGems::Always;
    gems.secondsPerTileFactor = 1.3f;
    gems.slowMissionGrowth = true;
    t.push_back(unlockedBy(gems, "feature_cost_reverse", 6, "featureUnlockedReverse", 0.4f));

    WorldRecord runway = campaign(Worlds::CAMPAIGN_RUNWAY, "runway", "RunwayButton");
    runway.timer = T::Runway;
    // Undoes what the campaign helper set, since no countdown runs here.
    runway.timeUpFails = false;
    runway.scrollingBoard = true;
    runway.animateTiles = false;
    runway.tutorial = WorldTutorial::Runway;
    runway.slowMissionGrowth = true;
    runway.analyticsValueName = "completion_points";
    t.push_back(unlockedBy(runway, "feature_cost_runway", 5, "featureUnlockedRunway", 0.3f));

    WorldRecord jungle = campaign(Worlds::CAMPAIGN_MIXED, "mixed", "MixedButton");
    jungle.lockedCells = true;
    jungle.tutorial = WorldTutorial::Basic;
    t.push_back(unlockedBy(jungle, "feature_cost_mixed", 4, "featureUnlockedMixed", 0.3f));

    // Starts from a plain record, not the campaign helper, so the analytics names stay empty and
    // no completion events are named.
    WorldRecord endless;
    endless.name = Worlds::ENDLESS;
    endless.levels = L::Random;
    endless.timer = T::Clock;
    endless.timeUpFails = true;
    endless.menuButton = "EndlessButton";
    t.push_back(unlockedBy(endless, "feature_cost_endless", 3, "featureUnlockedEndless", 0.6f));

    // My Levels: timed for the stars, but there is nothing to lose against.
    WorldRecord custom;
    custom.name = Worlds::CUSTOM;
    custom.levels = L::Saved;
    custom.timer = T::Clock;
    custom.menuButton = "MyLevelsButton";
    t.push_back(unlockedBy(custom, "feature_cost_editor", 2, "featureUnlockedCustom", 0.4f));

    WorldRecord editor;
    editor.name = Worlds::EDITOR;
    editor.levels = L::Editor;
    editor.gems = WorldGems::EditorChoice;
    editor.editing = true;
    editor.bareTimerBar = true;
    t.push_back(editor);
    return t;
}

const WorldRecord* p_current = nullptr;
// One shared slot: entering another unknown name overwrites it, and a reference still held from
// current() then shows the new name.
WorldRecord p_unknown;
bool p_editorUsesGems = false;

} // namespace

const std::vector<WorldRecord>& Worlds::all() {
    // The table is not changed after it is built, so pointers to its rows stay valid for the run.
    static const std::vector<WorldRecord> table = BuildTable();
    return table;
}

const WorldRecord* Worlds::Find(const std::string& name) {
    for (const WorldRecord& w : all())
        if (w.name == name) return &w;
    return nullptr;
}

const WorldRecord& Worlds::noWorld() { return all().front(); }

void Worlds::Enter(const std::string& name) {
    if (const WorldRecord* w = Find(name)) {
        p_current = w;
        return;
    }
    p_unknown = WorldRecord{};
    p_unknown.name = name;
    p_unknown.levels = WorldLevels::Unknown;
    // This address is not a table row, so isWorldNotSet is false for an unknown name, while
    // entering "none" makes it true.
    p_current = &p_unknown;
}

const WorldRecord& Worlds::current() { return p_current ? *p_current : noWorld(); }

void Worlds::setEditorUsesGems(bool gems) { p_editorUsesGems = gems; }

bool Worlds::useGems() {
    const WorldGems g = current().gems;
    // The editor flag outlives a change of world but counts only where the record says
    // EditorChoice.
    return g == WorldGems::Always || (g == WorldGems::EditorChoice && p_editorUsesGems);
}

std::vector<std::string> Worlds::campaignWorlds() {
    std::vector<std::string> names;
    for (const WorldRecord& w : all())
        if (w.campaign) names.push_back(w.name);
    return names;
}

std::vector<const WorldRecord*> Worlds::unlockOrder() {
    std::vector<const WorldRecord*> order;
    for (const WorldRecord& w : all())
        if (w.unlockRank > 0) order.push_back(&w);
    // The ranks 1 to 6 are distinct. Two equal ranks would come out in no fixed order, as
    // std::sort is not stable.
    std::sort(order.begin(), order.end(), [](const WorldRecord* a, const WorldRecord* b) { return a->unlockRank < b->unlockRank; });
    return order;
}
