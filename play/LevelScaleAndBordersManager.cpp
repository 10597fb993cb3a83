#include "play/LevelScaleAndBordersManager.h"

#include "platform/Node.h"
#include "platform/Render.h"
#include "platform/Ui.h"

platform::Vec3 LevelScaleAndBordersManager::gameAreaTopLeftCornerWorldPos() const {
    // stub
    return {};
}

platform::Vec3 LevelScaleAndBordersManager::gameAreaBottomRightCornerWorldPos() const {
    // stub
    return {};
}

platform::Vec3 LevelScaleAndBordersManager::gameAreaCenterViewWorldPosition() const {
    // stub
    return {};
}

float LevelScaleAndBordersManager::colorFieldsHolderScale() const {
    // stub
    return 0;
}

float LevelScaleAndBordersManager::runwayBottomBorderScreenYPos() const {
    // stub
    return 0;
}

float LevelScaleAndBordersManager::runwayDistanceFromInitialEntry() const {
    // stub
    return 0;
}

float LevelScaleAndBordersManager::runwayDistanceFromFullExit() const {
    // stub
    return 0;
}

void LevelScaleAndBordersManager::start() {
    // stub
}

void LevelScaleAndBordersManager::UpdateGameAreaCorners() {
    // stub
}

void LevelScaleAndBordersManager::ResetColorFieldsHolder() {
    // stub
}

void LevelScaleAndBordersManager::SetLevelDimentionsPositionsAndBorders(const std::vector<ColorField*>& colorFields,
                                                                        const LevelDataPtr& levelData) {
    // stub
}

float LevelScaleAndBordersManager::GetLevelWidth(const std::vector<ColorField*>& colorFields,
                                                 const std::string& tileType, bool applyScaleDiffernce) const {
    // stub
    return 0;
}

float LevelScaleAndBordersManager::GetLevelHeight(const std::vector<ColorField*>& colorFields,
                                                  const std::string& tileType, bool applyScaleDiffernce) const {
    // stub
    return 0;
}

float LevelScaleAndBordersManager::GetLevelMaxScreenHeight() const {
    // stub
    return 0;
}

float LevelScaleAndBordersManager::GetLevelAnchoredYPos() const {
    // stub
    return 0;
}

float LevelScaleAndBordersManager::GetColorFieldsHolderScale(const std::string& mirrorType, float levelScreenWidth,
                                                             float maxScreenWidth, float levelScreenHeight,
                                                             float maxScreenHeight) const {
    // stub
    return 0;
}

void LevelScaleAndBordersManager::ShowBorders(platform::Vec3 screenMin, platform::Vec3 screenMax, float scale,
                                              float frameY, float maxWidth, float maxHeight) {
    // stub
}

void LevelScaleAndBordersManager::ShowLevelBackground() {
    // stub
}

void LevelScaleAndBordersManager::ShowMirrors(float levelWorldWidth, float levelWorldHeight,
                                              const std::string& mirrorType) {
    // stub
}

float LevelScaleAndBordersManager::ApplyLevelWidthHeightHexagonAddedRatio(float factor, int count) const {
    // stub
    return 0;
}

void LevelScaleAndBordersManager::ShowRunwayPathArrows(platform::Vec3 position) {
    // stub
}

void LevelScaleAndBordersManager::ShowRunwayFinishLine(const std::string& tileType, platform::Vec3 position) {
    // stub
}

void LevelScaleAndBordersManager::ShowRunwayBottomLine() {
    // stub
}
