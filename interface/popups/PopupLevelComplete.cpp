#include "interface/popups/PopupLevelComplete.h"

#include "interface/Star.h"
#include "platform/Ui.h"

void PopupLevelComplete::ActivateForTimedMission(int difficultyCompleted, std::int64_t goalValue, bool showBest) {
    // stub
}

void PopupLevelComplete::ActivateForRunwayMission(int difficultyCompleted, std::int64_t goalValue, int pointsMax,
                                                  bool showBest) {
    // stub
}

void PopupLevelComplete::Activate(const std::string& missionType, int difficultyCompleted, std::int64_t goalValue,
                                  int pointsMax, bool showBest) {
    // stub
}

void PopupLevelComplete::ContinueClicked() {
    // stub
}

void PopupLevelComplete::QuitClicked() {
    // stub
}

void PopupLevelComplete::start() {
    // stub
}

void PopupLevelComplete::update() {
    // stub
}
