#include "interface/InterfaceManager.h"

#include "content/TileTypes.h"
#include "interface/TopBar.h"
#include "interface/UIParticlesManager.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Physics.h"
#include "platform/Ui.h"

float InterfaceManager::canvasWidth() const {
    return canvas ? canvas->referenceResolution.x : 1080.0f;
}

float InterfaceManager::canvasHeight() const {
    return canvas ? canvas->referenceResolution.y : 1920.0f;
}

float InterfaceManager::screenSizeRatio() const {
    return static_cast<float>(platform::Screen::height()) / canvasHeight();
}

float InterfaceManager::topBarYStartPos() const {
    // The lower edge of the top bar; without one the whole screen is board area.
    const platform::RectTransform* bar = topBar && topBar->node() ? topBar->node()->getComponent<platform::RectTransform>() : nullptr;
    if (!bar) return static_cast<float>(platform::Screen::height());
    return bar->screenRect().y;
}

void InterfaceManager::Activate() {
    // stub
}

void InterfaceManager::OpenSplashScreen(bool coverOnly) {
    // stub
}

void InterfaceManager::PrepareForMainMenu(bool fromCampaign, bool fromLevel) {
    // stub
}

void InterfaceManager::OpenMainMenu() {
    // stub
}

void InterfaceManager::CloseMainMenu() {
    // stub
}

void InterfaceManager::PrepareForCampaignMap(bool fromLevel) {
    // stub
}

void InterfaceManager::ShowCampaign(bool animate, bool bounceElements, bool newFeatureUnlockedBeforeOpening) {
    // stub
}

void InterfaceManager::HideCampaign() {
    // stub
}

void InterfaceManager::PrepareForLevel(bool fromCampaign, bool fromLevel, bool isContinuingForNextLevelInSeries,
                                       bool removeTopAndBottomBars) {
    // stub
}

void InterfaceManager::OpenEditorMenu() {
    // stub
}

void InterfaceManager::CloseEditorMenu() {
    // stub
}

void InterfaceManager::OpenMyLevelsMenu() {
    // stub
}

void InterfaceManager::CloseMyLevelsMenu() {
    // stub
}

void InterfaceManager::RefreshMyLevelsList() {
    // stub
}

void InterfaceManager::ShowMainMenuBackground() {
    // stub
}

void InterfaceManager::HideMainMenuBackground() {
    // stub
}

void InterfaceManager::ColorMenuBackground(bool withPopup) {
    // stub
}

void InterfaceManager::ShowMyStars() {
    // stub
}

void InterfaceManager::HideMyStars() {
    // stub
}

void InterfaceManager::CreateStarAnimation(int stars, platform::Vec2 position) {
    // stub
}

std::string InterfaceManager::CheckForFeatureUnlockedPopup(int stars) {
    // stub
    return "";
}

void InterfaceManager::LanguageChanged() {
    // stub
}

void InterfaceManager::ShowRegularTopAndBottomBars(int currentLevelIndex, int totalLevels, int timerSeconds,
                                                   int hardMeeleSeconds, int veryHardMeeleSeconds) {
    // stub
}

void InterfaceManager::ShowRunwayTopAndBottomBars(int currentLevelIndex, int totalLevels, int pointsMax,
                                                  int pointsNormal, int pointsHard, int pointsVeryHard) {
    // stub
}

void InterfaceManager::HideTopAndBottomBars() {
    // stub
}

void InterfaceManager::UpdateTopBarLevelProgress(int currentLevelIndex, int totalLevels) {
    // stub
}

void InterfaceManager::DeactivateBottomBarTimer() {
    // stub
}

void InterfaceManager::UpdateMouseColliderPosition(platform::Vec2 position) {
    if (mouseCollider) mouseCollider->setPosition({position.x, position.y, -2});
}

void InterfaceManager::DeactivateMouseCollider() {
    if (!mouseCollider) return;
    mouseCollider->setPosition({-1000, -1000, -2});
    // Coming back from the parking place is a jump, not a stroke across the board.
    if (auto* probe = mouseCollider->getComponent<platform::Collider2D>()) probe->breakSweep();
}

void InterfaceManager::ShowDefaultBlackCover(bool strong) {
    // stub
}

void InterfaceManager::ShowScreensBlackCover() {
    // stub
}

void InterfaceManager::HideBlackCover() {
    // stub
}

void InterfaceManager::ShowAdLoading() {
    // stub
}

void InterfaceManager::RemoveAdLoading() {
    // stub
}

void InterfaceManager::OpenLevelOptionsPopup() {
    // stub
}

void InterfaceManager::CloseLevelOptionsPopup() {
    // stub
}

void InterfaceManager::OpenLevelFailedPopup(const std::string& reason) {
    // stub
}

void InterfaceManager::CloseLevelFailedPopup() {
    // stub
}

void InterfaceManager::ShowLevelCompletedPopup(int difficultyCompleted, std::int64_t goalValue, int pointsMax,
                                               bool showBest, float delay) {
    // stub
}

void InterfaceManager::OpenLevelCompletePopup() {
    // stub
}

void InterfaceManager::CloseLevelCompletePopup() {
    // stub
}

void InterfaceManager::OpenConfirmationPopup(const std::string& type) {
    // stub
}

void InterfaceManager::CloseConfirmationPopup() {
    // stub
}

void InterfaceManager::OpenGuidePopup(const std::string& guideType, int value) {
    // stub
}

void InterfaceManager::CloseGuidePopup() {
    // stub
}

void InterfaceManager::OpenGameReviewPopup() {
    // stub
}

void InterfaceManager::CloseGameReviewPopup() {
    // stub
}

void InterfaceManager::OpenSaveEditorLevelPopup() {
    // stub
}

void InterfaceManager::CloseSaveEditorLevelPopup() {
    // stub
}

void InterfaceManager::OpenMyLevelSelectedPopup(int index, const SavedLevelData& savedLevelData) {
    // stub
}

void InterfaceManager::CloseMyLevelSelectedPopup(bool manualClose) {
    // stub
}

bool InterfaceManager::anyLevelPopupsOpened() const {
    // stub
    return false;
}

void InterfaceManager::BounceUIElement(platform::RectTransform* element, float delay) {
    // stub
}

void InterfaceManager::AddStarParticles(platform::Vec2 position, int amount) {
    // stub
}

void InterfaceManager::AddTileShapeParticles(platform::Vec2 position, int amount) {
    if (tileShapeParticles) tileShapeParticles->AddParticles(position, amount);
}

void InterfaceManager::AddTileGemParticles(platform::Vec2 position, int amount) {
    if (tileGemParticles) tileGemParticles->AddParticles(position, amount);
}

void InterfaceManager::SetTileShapeParticlesColorRange(platform::Color color) {
    if (tileShapeParticles) tileShapeParticles->SetColorRange(color);
}

void InterfaceManager::SetTileGemParticlesColorRange(platform::Color color) {
    if (tileGemParticles) tileGemParticles->SetColorRange(color);
}

void InterfaceManager::SetTileShapeParticleSprite(const std::string& tileType) {
    if (!tileShapeParticles) return;
    if (tileType == TileTypes::TYPE_TRIANGLE)
        tileShapeParticles->SetSprite(particleSpriteTriangle);
    else if (tileType == TileTypes::TYPE_HEXAGON)
        tileShapeParticles->SetSprite(particleSpriteHexagon);
    else
        tileShapeParticles->SetSprite(particleSpriteSquare);
}

void InterfaceManager::HandleSafeArea() {
    // stub
}
