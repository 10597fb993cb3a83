#pragma once
// The whole game booted headless (see GameHarness) with the flows' requests traced, so a
// test can follow what the flows asked of the screens (through RecordingScreens, which wraps
// the screens the game installs), of level play and of the save file, and shortcuts to the
// managers a flow test touches.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "flow/save/SaveData.h"
#include "platform/backend/headless/HeadlessFrontEnd.h"
#include "platform/services/Analytics.h"
#include "tests/support/GameHarness.h"

class AdsManager;
class EditorFlowManager;
class GameFlowManager;
class LevelCreator;
class LevelFlowManager;
class MyLevelsFlowManager;
class PlayerData;
class RecordingScreens;
class RemoteConfigManager;

class FlowHarness : public GameHarness {
protected:
    using Event = std::pair<std::string, platform::services::AnalyticsParams>;

    FlowHarness();
    ~FlowHarness() override;
    void SetUp() override;
    void TearDown() override;
    void SceneBuilt() override;

    // A start with a save file already there: boots once, then boots again.
    void BootReturning();

    GameFlowManager& game();
    LevelFlowManager& level();
    PlayerData& player();
    AdsManager& ads();
    LevelCreator& catalogue();
    RemoteConfigManager& config();
    EditorFlowManager& editor();
    MyLevelsFlowManager& myLevels();

    // ---- the trace of requests ------------------------------------------------------------
    const std::vector<std::string>& Trace() const;
    void ClearTrace();
    bool Asked(const std::string& call) const;
    int Count(const std::string& call) const;
    // Any request of this name (or with these first words).
    bool AskedStartingWith(const std::string& prefix) const;
    // Position of the first such request, or -1.
    int IndexOf(const std::string& call) const;
    // Labels of the saves asked for, in order.
    std::vector<std::string> SaveLabels() const;

    // ---- analytics ---------------------------------------------------------------------------
    std::vector<Event> Events(const std::string& name) const;
    void ClearEvents();

    // ---- progress shortcuts ----------------------------------------------------------------
    // Sets the world the way entering it would, without screens.
    void SetWorld(const std::string& world);
    // Records missions 1..last of `world` at `difficulty` (no stars, no save).
    void CompleteMissions(const std::string& world, int last, int difficulty = 1);
    // Levels in a mission of the current world.
    int LevelsIn(int missionID);
    // Plays the mission's last level to its end with this result (ms, or Runway points).
    void FinishMission(int missionID, std::int64_t result);
    // Milliseconds allowed for difficulty d in a mission of the current world.
    int TimeLimit(int missionID, int difficulty);
    // Runway points of difficulty d (0: the most a mission can score).
    int RunwayPoints(int missionID, int difficulty);
    // A mission of the current world with at least `levels` levels, from `from` on; -1 if none.
    int MissionWithLevels(int levels, int from = 1);
    // Lets the stand-in get the requested advertisement ready, then watches it to the end.
    void WatchAd();
    // Adds a saved level with a readable 4x4 square drawing.
    void AddSavedLevel(const std::string& name);
    // The save file as it is on disk now.
    SaveData OnDisk() const;

private:
    std::unique_ptr<RecordingScreens> p_screens;
};
