#pragma once
// A level on a headless screen: camera, canvas and event system, the play managers with
// the scene layout, a top bar, a bottom bar with the level timer, and the pointer probe.
// Levels are played by screen position through platform::Input, so every touch takes the
// real path: input snapshot, the gameplay's per-frame handler, the probe's sweep and the
// trigger contacts. What the play layer reports to the level flow (its events) is recorded.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/LevelData.h"
#include "platform/Clock.h"
#include "platform/Math.h"
#include "play/PlayEvents.h"
#include "play/PlayPort.h"

namespace platform {
class Node;
class RectTransform;
namespace headless {
class HeadlessFrontEnd;
}
}
class ColorField;
class GameFlowManager;
class InterfaceManager;
class LevelColorsAndBackgroundsDisplayer;
class LevelCreator;
class LevelGameplayManager;
class LevelProgressChecker;
class LevelScaleAndBordersManager;
class LevelTimer;
class RunwayManager;
class Tile;
class TopBar;

namespace playtest {

struct Cell {
    int field, row, column;
};

// One report to the level flow: "completed" (value), "oneTouchFailed" (reason),
// "runwayFailed" or "timeEnded".
struct Report {
    std::string kind;
    std::int64_t value = 0;
    std::string reason;
};

class PlayHarness {
public:
    explicit PlayHarness(int width = 1080, int height = 1920);
    ~PlayHarness();
    PlayHarness(const PlayHarness&) = delete;
    PlayHarness& operator=(const PlayHarness&) = delete;

    // ---- what is played ------------------------------------------------------------------
    void SetWorld(const std::string& world);
    // A record of our own, whatever the world (the level flow would pick one from the catalogue).
    void UseLevel(const std::string& mirrorType, const std::string& tileType, const std::string& raw);
    // The built-in catalogue (built on first use) and its level `levelID` of the current world.
    void UseCatalogueLevel(int levelID, int missionID);
    // CreateLevel, then frames until every tile has shown up.
    void Build(bool disabled = false);
    void Remove();

    // ---- the clock and the pointer (screen pixels, origin lower-left) -----------------------
    void Frame(int ms = 16);
    // Frames of 16 ms until `ms` have passed.
    void Wait(int ms);
    void Press(platform::Vec2 screen);
    void Move(platform::Vec2 screen);
    void Release();
    // Press on the first cell, move through the others (with `steps` pointer moves between
    // two cells), release.
    void Stroke(const std::vector<Cell>& cells, int steps = 3);
    // One pointer move per frame along the cells' centres: a fast swipe.
    void Swipe(const std::vector<Cell>& cells);
    void Tap(Cell cell) { Stroke({cell}); }

    // ---- reading the board ------------------------------------------------------------------
    Tile* TileAt(Cell cell) const;
    platform::Vec2 ScreenOf(Cell cell) const;
    std::string Player(Cell cell) const;
    // Player grid of a field as rows of letters: b fill, g gem, w blank, - no cell.
    std::vector<std::string> Grid(int field) const;
    int Fields() const;

    std::vector<Report> reports;
    int CountReports(const std::string& kind) const;

    // Answers the play layer gets from the level flow.
    int levelID = 1;
    int missionID = 1;
    bool canShowCorrectAnswers = true;
    int tutorialBlinks = 0;

    // Writes the current frame to a PNG; returns an empty string or the error.
    std::string Screenshot(const std::string& path);

    std::shared_ptr<platform::ManualClock> clock;
    GameFlowManager* gameFlow = nullptr;
    LevelCreator* catalogue = nullptr;
    InterfaceManager* ui = nullptr;
    LevelGameplayManager* gameplay = nullptr;
    LevelProgressChecker* checker = nullptr;
    RunwayManager* runway = nullptr;
    LevelScaleAndBordersManager* scaling = nullptr;
    LevelColorsAndBackgroundsDisplayer* theme = nullptr;
    LevelTimer* timer = nullptr;
    TopBar* topBar = nullptr;
    platform::Node* canvasNode = nullptr;
    platform::Color fill, blank;

private:
    int p_width, p_height;
    LevelDataPtr p_level;
    bool p_catalogueBuilt = false;
    PlayPort p_previousPort;
    std::vector<play::Connection> p_connections;
    std::unique_ptr<platform::headless::HeadlessFrontEnd> p_frontEnd;
};

} // namespace playtest
