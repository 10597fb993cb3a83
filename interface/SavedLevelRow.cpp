#include "interface/SavedLevelRow.h"

#include "interface/Star.h"
#include "platform/Ui.h"

void SavedLevelRow::Activate(int index, const std::string& saveName, int rows, int columns,
                             const std::string& tileType, const std::string& mirrorsType,
                             int highestDifficultyCompleted, std::int64_t bestTime) {
    // stub
}

void SavedLevelRow::Deactivate() {
    // stub
}
