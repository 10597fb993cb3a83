#include "play/LevelGameplayManager.h"

bool LevelGameplayManager::isLevelInteractable() const {
    // stub
    return false;
}

LevelDataPtr LevelGameplayManager::currentLevelData() const {
    // stub
    return nullptr;
}

ColorField* LevelGameplayManager::firstColorField() const {
    return colorFields.empty() ? nullptr : colorFields.front();
}

void LevelGameplayManager::CreateLevel(bool isDisabled) {
    // stub
}

void LevelGameplayManager::RemoveLevel() {
    // stub
}

void LevelGameplayManager::MouseCollidedWithTile(int colorFieldID, int row, int column) {
    // stub
}

void LevelGameplayManager::CheckForLevelCompletion() {
    // stub
}

void LevelGameplayManager::LevelCompleted(int pointsEarned) {
    // stub
}

void LevelGameplayManager::SkipLevel() {
    // stub
}

void LevelGameplayManager::RunwayFailed() {
    // stub
}

void LevelGameplayManager::ShowTutorial() {
    // stub
}

void LevelGameplayManager::ClearColorFields() {
    // stub
}

std::string LevelGameplayManager::ExportColorField() {
    // stub
    return "";
}

platform::Color LevelGameplayManager::GetColorByType(const std::string& colorType) const {
    // stub
    return {};
}

std::string LevelGameplayManager::GetPlayerSelectedColor(int colorFieldID, int row, int column) const {
    // stub
    return "";
}

void LevelGameplayManager::SetPlayerSelectedColor(int colorFieldID, int row, int column,
                                                  const std::string& colorType) {
    // stub
}

std::string LevelGameplayManager::GetCorrectColor(int colorFieldID, int row, int column) const {
    // stub
    return "";
}

void LevelGameplayManager::MouseHandler() {
    // stub
}

void LevelGameplayManager::MouseUp(bool checkForOneTouchFail) {
    // stub
}

void LevelGameplayManager::TileTouched(int colorFieldID, int row, int column) {
    // stub
}

void LevelGameplayManager::OneTouchFailed(const std::string& reason) {
    // stub
}

void LevelGameplayManager::CountdownOver() {
    // stub
}

void LevelGameplayManager::TutorialShowCorrectAnswers() {
    // stub
}

void LevelGameplayManager::ResetColorFields() {
    // stub
}

void LevelGameplayManager::ResetActiveColorFields() {
    // stub
}

void LevelGameplayManager::UpdateInactiveColorFieldsInEditor(int row, int column, platform::Color color,
                                                             bool fillMask, bool gem) {
    // stub
}
