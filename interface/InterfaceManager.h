#pragma once
// The single owner of every screen, bar and popup: flows open and close them only through
// here. Also lays the black covers, bounces screens in, adapts to the safe area and passes
// particle requests and shared constants to the board and play code.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardContext.h"
#include "interface/OnDemand.h"
#include "platform/ManagerSingleton.h"
#include "platform/Math.h"
#include "platform/Render.h"

namespace platform {
class Canvas;
class Image;
class Node;
class RectTransform;
class Text;
}
class CampaignDisplayer;
class EditorMenu;
class LanguageSelectionScreen;
class LevelTimer;
class MainMenu;
class MyLevelsMenu;
class MyStars;
class PopupConfirmation;
class PopupGameReview;
class PopupGuide;
class PopupLevelComplete;
class PopupLevelFailed;
class PopupLevelOptions;
class PopupMyLevelSelected;
class PlayScreen;
class PopupSaveEditorLevel;
class RunwayStatus;
class SaveProblemNotice;
class SavedLevelData;
class SplashScreen;
class TopBar;
class UIElementBouncer;
class UIElementMover;
class UIParticlesManager;

class InterfaceManager : public Framework::ManagerSingleton<InterfaceManager> {
public:
    InterfaceManager();
    ~InterfaceManager() override;

    // ---- scene layout ------------------------------------------------------------------
    // The menus and popups are built when first asked for (see OnDemand); the rest at start.
    platform::Canvas* canvas = nullptr;
    OnDemand<MainMenu> mainMenu;
    OnDemand<MyLevelsMenu> myLevelsMenu;
    OnDemand<EditorMenu> editorMenu;
    TopBar* topBar = nullptr;
    RunwayStatus* runwayStatus = nullptr;
    LevelTimer* levelTimer = nullptr;
    // The bar area below the level; the level fitting reads its height.
    platform::RectTransform* bottomBar = nullptr;
    MyStars* myStars = nullptr;
    LanguageSelectionScreen* languageSelectionMenu = nullptr;
    SplashScreen* splashScreen = nullptr;
    // Over everything: says that a save point could not write the progress.
    SaveProblemNotice* saveProblemNotice = nullptr;

    OnDemand<PopupLevelOptions> popupLevelOptions;
    OnDemand<PopupLevelFailed> popupLevelFailed;
    OnDemand<PopupLevelComplete> popupLevelComplete;
    OnDemand<PopupConfirmation> popupConfirmation;
    OnDemand<PopupGuide> popupGuide;
    OnDemand<PopupGameReview> popupGameReview;
    OnDemand<PopupSaveEditorLevel> popupSaveEditorLevel;
    OnDemand<PopupMyLevelSelected> popupMyLevelSelected;

    // The pointer probe object that follows the finger during play.
    platform::Node* mouseCollider = nullptr;
    platform::Node* mainMenuBackgroundGO = nullptr;
    platform::Text* VersionText = nullptr;
    // Colour set in code (black, alpha 0.4 or 0.7).
    platform::Image* DefaultBlackCover = nullptr;
    // Colour from the layout; its child text shows the advertisement-loading message.
    platform::Image* ScreensBlackCover = nullptr;
    platform::Color MenuColorDefault;
    platform::Color MenuColorWithPopups;

    UIParticlesManager* starsParticles = nullptr;
    UIParticlesManager* tileShapeParticles = nullptr;
    UIParticlesManager* tileGemParticles = nullptr;
    platform::SpritePtr particleSpriteSquare;
    platform::SpritePtr particleSpriteTriangle;
    platform::SpritePtr particleSpriteHexagon;

    // Held between the request and the (possibly delayed) opening of the level-complete popup.
    int levelCompletePopup_difficultyCompleted = 0;
    // Milliseconds, or points in Runway.
    std::int64_t levelCompletePopup_goalValue = 0;
    int levelCompletePopup_pointsMax = 0;
    bool levelCompletePopup_showBest = false;

    // ---- shared constants and sizes -------------------------------------------------------
    // The tiles' values, so a button's gloss and a tile's match.
    float generalLightAlpha() const { return BoardContext::GENERAL_LIGHT_ALPHA; }
    float generalShadowAlpha() const { return BoardContext::GENERAL_SHADOW_ALPHA; }
    float markerLightAlpha() const { return BoardContext::MARKER_LIGHT_ALPHA; }
    float canvasWidth() const;
    float canvasHeight() const;
    // Screen pixels per canvas unit.
    float screenSizeRatio() const;
    // Screen y below which the board area starts.
    float topBarYStartPos() const;
    // The motion components added to this object at start-up.
    UIElementBouncer* bouncer() const { return p_bouncer; }
    UIElementMover* mover() const { return p_mover; }

    // ---- screens and menus ----------------------------------------------------------------
    void Activate();
    void OpenSplashScreen(bool coverOnly);
    void PrepareForMainMenu(bool fromCampaign, bool fromLevel);
    void OpenMainMenu();
    void CloseMainMenu();
    void PrepareForCampaignMap(bool fromLevel);
    void ShowCampaign(bool animate, bool bounceElements, bool newFeatureUnlockedBeforeOpening);
    void HideCampaign();
    void PrepareForLevel(bool fromCampaign, bool fromLevel, bool isContinuingForNextLevelInSeries,
                         bool removeTopAndBottomBars);
    void OpenEditorMenu();
    void CloseEditorMenu();
    void OpenMyLevelsMenu();
    void CloseMyLevelsMenu();
    void RefreshMyLevelsList();
    void ShowMainMenuBackground();
    void HideMainMenuBackground();
    void ColorMenuBackground(bool withPopup);
    void ShowMyStars();
    void HideMyStars();
    // Screen position.
    void CreateStarAnimation(int stars, platform::Vec2 position);
    std::string CheckForFeatureUnlockedPopup(int stars);
    void LanguageChanged();

    // ---- level bars -------------------------------------------------------------------------
    void ShowRegularTopAndBottomBars(int currentLevelIndex, int totalLevels, int timerSeconds, int hardMeeleSeconds,
                                     int veryHardMeeleSeconds);
    void ShowRunwayTopAndBottomBars(int currentLevelIndex, int totalLevels, int pointsMax, int pointsNormal,
                                    int pointsHard, int pointsVeryHard);
    void HideTopAndBottomBars();
    void UpdateTopBarLevelProgress(int currentLevelIndex, int totalLevels);
    void DeactivateBottomBarTimer();
    // World x, y; the probe sits at depth -2.
    void UpdateMouseColliderPosition(platform::Vec2 position);
    void DeactivateMouseCollider();

    // ---- covers and popups ------------------------------------------------------------------
    void ShowDefaultBlackCover(bool strong);
    void ShowScreensBlackCover();
    void HideBlackCover();
    void ShowAdLoading();
    void RemoveAdLoading();
    // A save point failed: tells the player for a few seconds, play goes on.
    void ShowSaveProblem();
    void OpenLevelOptionsPopup();
    void CloseLevelOptionsPopup();
    void OpenLevelFailedPopup(const std::string& reason);
    void CloseLevelFailedPopup();
    void ShowLevelCompletedPopup(int difficultyCompleted, std::int64_t goalValue, int pointsMax, bool showBest,
                                 float delay);
    // Opens the popup with the stored level-complete data.
    void OpenLevelCompletePopup();
    void CloseLevelCompletePopup();
    void OpenConfirmationPopup(const std::string& type);
    void CloseConfirmationPopup();
    void OpenGuidePopup(const std::string& guideType, int value);
    // A world's unlock guide; one that comes while a guide is open waits until it closes.
    void OpenUnlockGuidePopup(const std::string& guideType);
    void CloseGuidePopup();
    void OpenGameReviewPopup();
    void CloseGameReviewPopup();
    void OpenSaveEditorLevelPopup();
    void CloseSaveEditorLevelPopup();
    void OpenMyLevelSelectedPopup(int index, const SavedLevelData& savedLevelData);
    void CloseMyLevelSelectedPopup(bool manualClose);
    bool anyLevelPopupsOpened() const;

    // ---- effects ----------------------------------------------------------------------------
    void BounceUIElement(platform::RectTransform* element, float delay);
    // Screen positions.
    void AddStarParticles(platform::Vec2 position, int amount);
    void AddTileShapeParticles(platform::Vec2 position, int amount);
    void AddTileGemParticles(platform::Vec2 position, int amount);
    void SetTileShapeParticlesColorRange(platform::Color color);
    void SetTileGemParticlesColorRange(platform::Color color);
    void SetTileShapeParticleSprite(const std::string& tileType);

    void HandleSafeArea();

protected:
    // Shows play the screen and hears its events (sounds, particles, Runway points).
    void OnSingletonAwake() override;

private:
    // The message field of the screens cover.
    platform::Text* screensCoverText() const;
    // The advertisement wait lifts the screens cover over the popups; back in its place
    // whenever the cover is hidden or serves a popup again.
    void LowerScreensCover();
    bool p_screensCoverLifted = false;
    // Hides the covers a closing level popup laid, but keeps the guide's own when one is open
    // over it (an unlock guide opened as Continue hands the stars out).
    void HideCoverUnderLevelPopup();
    std::vector<std::string> p_waitingGuides;
    UIElementBouncer* p_bouncer = nullptr;
    UIElementMover* p_mover = nullptr;
    std::unique_ptr<PlayScreen> p_playScreen;
};
