#pragma once
// Runway mode: the board slides towards the judging line, each line is judged as it
// crosses it, and the mission's running score decides the result.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ManagerSingleton.h"
#include "platform/Math.h"

class RunwayManager : public Framework::ManagerSingleton<RunwayManager> {
public:
    static inline const std::string REMOVE_TILE_TYPE_CORRECT = "correct";
    static inline const std::string REMOVE_TILE_TYPE_INCORRECT_BLANK = "incorrectBlank";
    static inline const std::string REMOVE_TILE_TYPE_INCORRECT_FILL = "incorrectFill";

    int targetLine = 0;
    std::string mirrorType;
    int playerPoints = 0;
    int pointsFromLastLevelsInSeries = 0;
    bool entrySpeedUpActive = false;
    bool exitSpeedUpActive = false;
    float speed = 0;      // world units per second
    float speedAddon = 0; // extra speed while entering and leaving
    bool runwayActive = false;
    bool runwayPaused = false;
    float bottomBorderScreenYPos = 0; // judging line, screen pixels
    std::int64_t lastMeeleSecTimeStamp = 0;
    bool lastLevelInSeries = false;
    std::vector<platform::RowColumn> correctTilesToRemove;
    std::vector<platform::RowColumn> incorrectBlankTilesToRemove;
    std::vector<platform::RowColumn> incorrectFillTilesToRemove;

    void NewLevelStarted(bool firstLevelInSeries, bool lastLevelInSeries);
    void AllRemainingTilesFilledCorrectly();
    void PauseRunway();
    void UnpauseRunway();
    void LevelQuit();

    // Steps of the algorithms.
    void SetSpeed();
    void RunwayMovementHandler();
    void SpeedChangesHandler();
    void CheckTilesInEndLine();
    void LevelEndedCheck();
    void CheckLine();
    void CheckTileInLine(int row, int column);
    void ResolveTilesHandler();
    void ResolveTile(const std::string& removeTileType);
    void LevelEnded();

    void start() override { runwayActive = false; }
    void update() override { RunwayMovementHandler(); }

private:
    // The repeating line check (0 = none).
    std::uint64_t p_lineCheckHandle = 0;
};
