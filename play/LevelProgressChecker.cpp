#include "play/LevelProgressChecker.h"

#include "play/LevelGameplayManager.h"

void LevelProgressChecker::ResetCorrectColors(int totalRows, int totalColumns) {
    // stub
}

void LevelProgressChecker::UpdateCorrectColors() {
    // stub
}

void LevelProgressChecker::UpdateSpecificCorrectColor(int row, int column) {
    // stub
}

bool LevelProgressChecker::IsAnswersColorField(int fieldID) const {
    // stub
    return false;
}

bool LevelProgressChecker::IsPlayerSelectionCorrect(int colorFieldID, int row, int column) const {
    // stub
    return false;
}

void LevelProgressChecker::ResetLockedTiles() {
    // stub
}

bool LevelProgressChecker::IsTileLocked(int colorFieldID, int row, int column) const {
    // stub
    return false;
}

int LevelProgressChecker::GetRemainingFilledTilesFromLine(int line) const {
    // stub
    return 0;
}

void LevelProgressChecker::ShowCorrectColors() {
    // stub
}

bool LevelProgressChecker::didCompleteLevel() const {
    // stub
    return false;
}

int LevelProgressChecker::totalPlayerColorSelections() const {
    // stub
    return 0;
}

const std::vector<ColorField*>& LevelProgressChecker::colorFields() const {
    static const std::vector<ColorField*> none;
    auto* gameplay = LevelGameplayManager::instance();
    return gameplay ? gameplay->colorFields : none;
}

LevelDataPtr LevelProgressChecker::currentLevelData() const {
    // stub
    return nullptr;
}

platform::Color LevelProgressChecker::GetColorByType(const std::string& colorType) const {
    // stub
    return {};
}

std::string LevelProgressChecker::GetPlayerSelectedColor(int colorFieldID, int row, int column) const {
    // stub
    return "";
}

void LevelProgressChecker::SetPlayerSelectedColor(int colorFieldID, int row, int column,
                                                  const std::string& colorType) {
    // stub
}

std::string LevelProgressChecker::GetCorrectColorType(int row, int column) const {
    // stub
    return "";
}

void LevelProgressChecker::SetCorrectColorType(int row, int column, const std::string& colorType) {
    // stub
}
