#include "play/RunwayManager.h"

void RunwayManager::NewLevelStarted(bool firstLevelInSeries, bool lastLevelInSeries) {
    // stub
}

void RunwayManager::AllRemainingTilesFilledCorrectly() {
    // stub
}

void RunwayManager::PauseRunway() {
    // stub
}

void RunwayManager::UnpauseRunway() {
    // stub
}

void RunwayManager::LevelQuit() {
    // stub
}

void RunwayManager::SetSpeed() {
    // stub
}

void RunwayManager::RunwayMovementHandler() {
    // stub
}

void RunwayManager::SpeedChangesHandler() {
    // stub
}

void RunwayManager::CheckTilesInEndLine() {
    // stub
}

void RunwayManager::LevelEndedCheck() {
    // stub
}

void RunwayManager::CheckLine() {
    // stub
}

void RunwayManager::CheckTileInLine(int row, int column) {
    // stub
}

void RunwayManager::ResolveTilesHandler() {
    // stub
}

void RunwayManager::ResolveTile(const std::string& removeTileType) {
    // stub
}

void RunwayManager::LevelEnded() {
    // stub
}
