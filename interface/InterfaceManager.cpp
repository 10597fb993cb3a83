/*
 * Decides which menus, bars, covers and popups the player sees, and passes effects on to their
 * helpers. A change of screen has two steps: a Prepare call clears away the old place, then an
 * Open or Show call brings up the new one. Screens in slots are reached with get() to open them
 * and with built() to close or question them, so closing does not create anything. The popups
 * share two dark covers, which is why closing one must settle which cover remains. Level-complete
 * values and waiting guides are kept in members between calls.
 */
#include "interface/InterfaceManager.h"

#include "interface/InterfaceSceneLayout.h"

#include "content/Worlds.h"
#include "play/LevelGameplayManager.h"

#include "content/TileTypes.h"
#include "flow/GameFlowManager.h"
#include "flow/LevelFlowManager.h"
#include "interface/CampaignDisplayer.h"
#include "interface/EditorMenu.h"
#include "interface/SaveProblemNotice.h"
#include "interface/LanguageSelectionScreen.h"
#include "interface/MainMenu.h"
#include "interface/MyLevelsMenu.h"
#include "interface/MyStars.h"
#include "interface/PlayScreen.h"
#include "interface/RunwayStatus.h"
#include "interface/ScreenBase.h"
#include "interface/SplashScreen.h"
#include "interface/Style.h"
#include "interface/TextFit.h"
#include "interface/TopBar.h"
#include "interface/UIElementBouncer.h"
#include "interface/UIElementMover.h"
#include "interface/UIParticlesManager.h"
#include "interface/popups/PopupConfirmation.h"
#include "interface/popups/PopupGameReview.h"
#include "interface/popups/PopupGuide.h"
#include "interface/popups/PopupLevelComplete.h"
#include "interface/popups/PopupLevelFailed.h"
#include "interface/popups/PopupLevelOptions.h"
#include "interface/popups/PopupMyLevelSelected.h"
#include "interface/popups/PopupSaveEditorLevel.h"
#include "localisation/LanguageManager.h"
#include "play/LevelScaleAndBordersManager.h"
#include "play/MouseCollider.h"
#include "interface/LevelTimer.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Physics.h"
#include "platform/Ui.h"

namespace {

// Accepts a null component or one without a node, so optional links can be passed in unchecked.
template <class T>
void setShown(T* component, bool shown) {
    if (component && component->node()) component->node()->setActive(shown);
}

// Without a GameFlowManager there is no theme to read, and the screen keeps the colours it has.
void themeColors(ScreenBase* screen) {
    if (!screen) return;
    if (auto* flow = GameFlowManager::instance())
        screen->ColorElements(flow->fillColor(), flow->blankColor(), flow->backColor());
}

// The bars take a deep shade of the level's theme.
void tintBar(ScreenBase* bar, float alpha = 1) {
    auto* flow = GameFlowManager::instance();
    if (!bar || !bar->BackgroundFill || !flow) return;
    bar->BackgroundFill->color = Style::Darken(flow->backColor(), 0.45f).withAlpha(alpha);
}

// A Runway row is judged as it reaches the line just above the bottom bar, and its tint
// tells the player how it went: the bar lets the judged rows show through as they slide
// on under it.
constexpr float RUNWAY_BAR_ALPHA = 0.55f;

void removeLevel(bool isContinuing, bool removeBars) {
    if (auto* flow = LevelFlowManager::instance()) flow->RemoveLevel(isContinuing, removeBars);
}

// Folds three checks into one: the result is null when the component, its node or its
// RectTransform is missing.
platform::RectTransform* rectOf(const platform::Component* c) {
    return c && c->node() ? c->node()->getComponent<platform::RectTransform>() : nullptr;
}

// Moves an element down by `pixels` screen pixels (its canvas scale is the screen ratio).
void moveDown(const platform::Component* c, float pixels, float ratio) {
    // Dividing by the ratio turns screen pixels into canvas units: 30 pixels at a ratio of 1.5
    // become 20 units.
    if (auto* rt = rectOf(c)) rt->anchoredPosition.y -= pixels / ratio;
}

} // namespace

// Constructor and destructor are defined here, where PlayScreen is a complete type; the unique_ptr
// that owns it could not be destroyed with only a forward declaration.
InterfaceManager::InterfaceManager() = default;
InterfaceManager::~InterfaceManager() = default;

void InterfaceManager::OnSingletonAwake() {
    // A second manager (which logs its error) leaves play with the first.
    if (instance() == this) p_playScreen = std::make_unique<PlayScreen>(*this);
}

// Measured in the canvas's reference units, not in screen pixels; without a linked canvas the
// platform default is used.
float InterfaceManager::canvasWidth() const {
    return canvas ? canvas->referenceResolution.x : platform::Canvas::REFERENCE_RESOLUTION.x;
}

float InterfaceManager::canvasHeight() const {
    return canvas ? canvas->referenceResolution.y : platform::Canvas::REFERENCE_RESOLUTION.y;
}

// Screen pixels per canvas unit: a screen 1600 pixels high on a canvas of 800 units gives 2.
float InterfaceManager::screenSizeRatio() const {
    return static_cast<float>(platform::Screen::height()) / canvasHeight();
}

float InterfaceManager::topBarYStartPos() const {
    // The lower edge of the top bar; without one the whole screen is board area.
    const platform::RectTransform* bar = topBar && topBar->node() ? topBar->node()->getComponent<platform::RectTransform>() : nullptr;
    if (!bar) return static_cast<float>(platform::Screen::height());
    return bar->screenRect().y;
}


// ---- screens and menus ------------------------------------------------------------------------

void InterfaceManager::Activate() {
    // The safe area shifts the bars, so it is handled before the corners of the game area are
    // worked out.
    HandleSafeArea();
    if (auto* scaling = LevelScaleAndBordersManager::instance()) scaling->UpdateGameAreaCorners();
    // The closing calls from here on skip whatever has not been built, so start-up does not create
    // popups just to close them. The guide's close comes with the rest, and all of them finish
    // before the helpers are added below.
    CloseMainMenu();
    CloseEditorMenu();
    if (MyLevelsMenu* menu = myLevelsMenu.built()) menu->Deactivate();
    HideTopAndBottomBars();
    CloseLevelOptionsPopup();
    CloseLevelCompletePopup();
    CloseLevelFailedPopup();
    CloseConfirmationPopup();
    CloseGuidePopup();
    CloseSaveEditorLevelPopup();
    CloseMyLevelSelectedPopup(false);
    CloseGameReviewPopup();
    HideCampaign();
    if (node()) {
        // The null checks keep a repeated Activate from adding a second bouncer or mover to the
        // same node.
        if (!p_bouncer) p_bouncer = node()->addComponent<UIElementBouncer>();
        if (!p_mover) p_mover = node()->addComponent<UIElementMover>();
    }
    if (myStars) myStars->Initialize();
    if (VersionText) VersionText->text = "ver " + platform::Application::version();
}

void InterfaceManager::OpenSplashScreen(bool coverOnly) {
    if (!splashScreen) return;
    splashScreen->Activate();
    splashScreen->SetDeactivation(coverOnly ? 0.5f : 3.0f, coverOnly);
}

// The two flags are independent, and the old place is cleared before the background, stars and
// language menu appear.
void InterfaceManager::PrepareForMainMenu(bool fromCampaign, bool fromLevel) {
    if (fromCampaign) HideCampaign();
    if (fromLevel) {
        removeLevel(false, true);
        HideTopAndBottomBars();
    }
    ShowMainMenuBackground();
    ShowMyStars();
    if (languageSelectionMenu) languageSelectionMenu->Activate();
}

void InterfaceManager::OpenMainMenu() {
    // CloseMainMenu takes this cover down again, so the two calls belong together.
    ShowDefaultBlackCover(false);
    if (MainMenu* menu = mainMenu.get()) {
        menu->Activate();
        themeColors(menu);
        menu->BounceElements(false);
    }
    ColorMenuBackground(false);
}

void InterfaceManager::CloseMainMenu() {
    HideBlackCover();
    if (MainMenu* menu = mainMenu.built()) menu->Deactivate();
}

// From a level the bars and the level itself go; from the menu side it is the main menu, its
// background and the language menu. The star counter is shown on both paths.
void InterfaceManager::PrepareForCampaignMap(bool fromLevel) {
    if (fromLevel) {
        HideTopAndBottomBars();
        removeLevel(false, true);
    } else {
        CloseMainMenu();
        HideMainMenuBackground();
        if (languageSelectionMenu) languageSelectionMenu->Deactivate();
    }
    ShowMyStars();
}

void InterfaceManager::ShowCampaign(bool animate, bool bounceElements, bool newFeatureUnlockedBeforeOpening) {
    auto* map = CampaignDisplayer::instance();
    if (!map) return;
    map->ShowCampaign(animate, newFeatureUnlockedBeforeOpening);
    if (bounceElements)
        if (ScreenBase* screen = map->screenBase()) screen->BounceElements(true);
}

void InterfaceManager::HideCampaign() {
    if (auto* map = CampaignDisplayer::instance()) map->HideCampaign();
}

void InterfaceManager::PrepareForLevel(bool fromCampaign, bool fromLevel, bool isContinuingForNextLevelInSeries,
                                       bool removeTopAndBottomBars) {
    // Between two levels the menus and the star counter are expected to be hidden already, so only
    // the old level is removed and the rest is skipped.
    if (fromLevel) {
        removeLevel(isContinuingForNextLevelInSeries, removeTopAndBottomBars);
        return;
    }
    CloseMainMenu();
    if (fromCampaign) {
        HideCampaign();
    } else {
        // Passes false because the player is leaving for a level: the cover of the My Levels
        // screen must not come back.
        CloseMyLevelSelectedPopup(false);
        if (MyLevelsMenu* menu = myLevelsMenu.built()) menu->Deactivate();
        CloseEditorMenu();
        HideMainMenuBackground();
        if (languageSelectionMenu) languageSelectionMenu->Deactivate();
    }
    HideMyStars();
}

void InterfaceManager::OpenEditorMenu() {
    ShowDefaultBlackCover(false);
    if (EditorMenu* menu = editorMenu.get()) {
        themeColors(menu);
        menu->Activate();
        menu->BounceElements(false);
    }
    ColorMenuBackground(true);
}

void InterfaceManager::CloseEditorMenu() {
    HideBlackCover();
    if (EditorMenu* menu = editorMenu.built()) menu->Deactivate();
}

void InterfaceManager::OpenMyLevelsMenu() {
    ShowDefaultBlackCover(false);
    if (MyLevelsMenu* menu = myLevelsMenu.get()) {
        themeColors(menu);
        menu->Activate();
        menu->BounceElements(false);
    }
    ColorMenuBackground(true);
}

// Does not touch the black cover, unlike CloseEditorMenu; a cover that is up stays until another
// call hides or swaps it.
void InterfaceManager::CloseMyLevelsMenu() {
    if (MyLevelsMenu* menu = myLevelsMenu.built()) menu->Deactivate();
}

void InterfaceManager::RefreshMyLevelsList() {
    // A list never shown is filled when it opens.
    if (MyLevelsMenu* menu = myLevelsMenu.built()) menu->RefreshMyLevelsList();
}

void InterfaceManager::ShowMainMenuBackground() {
    if (mainMenuBackgroundGO) mainMenuBackgroundGO->setActive(true);
    setShown(VersionText, true);
}

void InterfaceManager::HideMainMenuBackground() {
    if (mainMenuBackgroundGO) mainMenuBackgroundGO->setActive(false);
    setShown(VersionText, false);
}

// One colour serves the plain main menu, the other the times when the editor, My Levels or a
// selected level lies over the background.
void InterfaceManager::ColorMenuBackground(bool withPopup) {
    if (!mainMenuBackgroundGO) return;
    if (auto* image = mainMenuBackgroundGO->getComponent<platform::Image>())
        image->color = withPopup ? MenuColorWithPopups : MenuColorDefault;
}

void InterfaceManager::ShowMyStars() {
    if (myStars) myStars->Activate();
}

void InterfaceManager::HideMyStars() {
    if (myStars) myStars->Deactivate();
}

void InterfaceManager::CreateStarAnimation(int stars, platform::Vec2 position) {
    if (myStars) myStars->CreateStarAnimation(stars, position);
}

// Without a star counter the answer is an empty string.
std::string InterfaceManager::CheckForFeatureUnlockedPopup(int stars) {
    return myStars ? myStars->CheckForFeatureUnlockedPopup(stars) : std::string();
}

void InterfaceManager::LanguageChanged() {
    // A screen not built yet takes the language it opens in.
    if (MainMenu* menu = mainMenu.built()) menu->LanguageChanged();
    // The flag menu is also on the editor and My Levels screens: they show the new language
    // at once, not only when they open again.
    EditorMenu* editor = editorMenu.built();
    if (editor && editor->node() && editor->node()->activeInHierarchy()) {
        editor->SetTexts();
        // The size note is not among the texts SetTexts writes, so it needs its own refresh.
        editor->UpdateLevelSizeWarning();
    }
    MyLevelsMenu* list = myLevelsMenu.built();
    if (list && list->node() && list->node()->activeInHierarchy()) {
        list->SetTexts();
        list->RefreshMyLevelsList();
    }
}

// ---- level bars -----------------------------------------------------------------------------

void InterfaceManager::ShowRegularTopAndBottomBars(int currentLevelIndex, int totalLevels, int timerSeconds,
                                                   int hardMeeleSeconds, int veryHardMeeleSeconds) {
    if (topBar) topBar->Activate(currentLevelIndex, totalLevels, Worlds::current().editing);
    if (levelTimer) levelTimer->Activate(timerSeconds, hardMeeleSeconds, veryHardMeeleSeconds);
    tintBar(topBar);
    tintBar(levelTimer);
}

void InterfaceManager::ShowRunwayTopAndBottomBars(int currentLevelIndex, int totalLevels, int pointsMax,
                                                  int pointsNormal, int pointsHard, int pointsVeryHard) {
    if (topBar) topBar->Activate(currentLevelIndex, totalLevels, Worlds::current().editing);
    // The points bar runs through the whole series.
    if (currentLevelIndex == 0 && runwayStatus) runwayStatus->Activate(pointsMax, pointsNormal, pointsHard, pointsVeryHard);
    tintBar(topBar);
    tintBar(runwayStatus, RUNWAY_BAR_ALPHA);
}

// Takes down both kinds of bottom bar, so a caller need not know whether the level was a timed or
// a Runway one.
void InterfaceManager::HideTopAndBottomBars() {
    if (topBar) topBar->Deactivate();
    if (runwayStatus) runwayStatus->Deactivate();
    if (levelTimer) levelTimer->Deactivate();
}

void InterfaceManager::UpdateTopBarLevelProgress(int currentLevelIndex, int totalLevels) {
    if (topBar) topBar->SetCurrentLevelText(currentLevelIndex, totalLevels);
}

void InterfaceManager::DeactivateBottomBarTimer() {
    if (levelTimer) levelTimer->DeactivateTimer(false);
}

void InterfaceManager::UpdateMouseColliderPosition(platform::Vec2 position) {
    MouseCollider::MoveProbe(mouseCollider, position);
}

void InterfaceManager::DeactivateMouseCollider() { MouseCollider::ParkProbe(mouseCollider); }


// ---- covers and popups ---------------------------------------------------------------------

void InterfaceManager::ShowDefaultBlackCover(bool strong) {
    setShown(ScreensBlackCover, false);
    // An advertisement wait may have lifted the screens cover to the front; it goes back to its
    // place before the other cover is used.
    LowerScreensCover();
    if (!DefaultBlackCover) return;
    DefaultBlackCover->color = platform::Color(0, 0, 0, strong ? 0.7f : 0.4f);
    setShown(DefaultBlackCover, true);
}

void InterfaceManager::ShowScreensBlackCover() {
    setShown(DefaultBlackCover, false);
    // The loading message belongs to the advertisement wait only; a popup on this cover
    // must not show a stale "please wait".
    if (platform::Text* message = screensCoverText()) message->text.clear();
    LowerScreensCover();
    setShown(ScreensBlackCover, true);
}

void InterfaceManager::HideBlackCover() {
    setShown(DefaultBlackCover, false);
    setShown(ScreensBlackCover, false);
    LowerScreensCover();
}

// Returns at once unless ShowAdLoading has lifted the cover, so the cover methods can call it on
// every change without disturbing the drawing order.
void InterfaceManager::LowerScreensCover() {
    if (!p_screensCoverLifted || !ScreensBlackCover || !ScreensBlackCover->node()) return;
    // Back to its place in the drawing order; a screen built meanwhile may have moved the
    // index it had.
    PlaceInCanvasOrder(ScreensBlackCover->node());
    p_screensCoverLifted = false;
}

void InterfaceManager::ShowSaveProblem() {
    if (saveProblemNotice) saveProblemNotice->Show();
}

void InterfaceManager::ShowAdLoading() {
    // The message is written on each request because ShowScreensBlackCover empties it.
    if (platform::Text* message = screensCoverText())
        TextFit::SetAndArrangeText(message, LanguageManager::GENERAL_PLEASE_WAIT, "", false);
    setShown(ScreensBlackCover, true);
    // The popup that asked for the advertisement may still be open: the wait goes over it,
    // so none of its buttons takes a tap until the advertisement is over.
    if (ScreensBlackCover && ScreensBlackCover->node() && !p_screensCoverLifted) {
        // Marks the move so that LowerScreensCover knows to undo it; a second request during the
        // same wait leaves the order alone.
        p_screensCoverLifted = true;
        ScreensBlackCover->node()->setAsLastSibling();
    }
}

// HideBlackCover also returns the lifted cover to its drawing place, which hiding the image alone
// would not do.
void InterfaceManager::RemoveAdLoading() { HideBlackCover(); }

void InterfaceManager::OpenLevelOptionsPopup() {
    if (PopupLevelOptions* popup = popupLevelOptions.get()) {
        popup->Activate();
        popup->BounceElements(false);
    }
    ShowDefaultBlackCover(false);
}

void InterfaceManager::CloseLevelOptionsPopup() {
    if (PopupLevelOptions* popup = popupLevelOptions.built()) popup->Deactivate();
    // A guide may still be open when this popup closes, so the cover is not simply hidden.
    HideCoverUnderLevelPopup();
}

void InterfaceManager::OpenLevelFailedPopup(const std::string& reason) {
    ShowDefaultBlackCover(false);
    PopupLevelFailed* popup = popupLevelFailed.get();
    if (!popup) return;
    // The reason is set before the popup is activated, so it does not open with the text of an
    // earlier failure.
    popup->ShowMessage(reason);
    popup->Activate();
    popup->BounceElements(false);
}

void InterfaceManager::CloseLevelFailedPopup() {
    HideCoverUnderLevelPopup();
    if (PopupLevelFailed* popup = popupLevelFailed.built()) popup->Deactivate();
}

namespace {
// Also false when there is no gameplay manager. The delayed level-complete popup compares two
// readings of this.
bool levelActive() {
    LevelGameplayManager* gameplay = LevelGameplayManager::instance();
    return gameplay && gameplay->isLevelActive;
}
} // namespace

void InterfaceManager::ShowLevelCompletedPopup(int difficultyCompleted, std::int64_t goalValue, int pointsMax,
                                               bool showBest, float delay) {
    levelCompletePopup_difficultyCompleted = difficultyCompleted;
    levelCompletePopup_goalValue = goalValue;
    levelCompletePopup_pointsMax = pointsMax;
    levelCompletePopup_showBest = showBest;
    // The lambda carries only whether a level was active at the request. Active then and inactive
    // now means the popup is dropped; if no level was active at the request, the popup opens
    // regardless. A delay of exactly 0 skips the timer and this check.
    if (delay != 0)
        invoke(delay, [this, levelWasActive = levelActive()] {
            // A player who left the level during the delay is on another screen by now.
            if (levelWasActive && !levelActive()) return;
            OpenLevelCompletePopup();
        });
    else
        OpenLevelCompletePopup();
}

void InterfaceManager::OpenLevelCompletePopup() {
    ShowDefaultBlackCover(true);
    PopupLevelComplete* popup = popupLevelComplete.get();
    if (!popup) return;
    // The data is read now, so a later request before a delayed opening wins.
    if (Worlds::current().timer == WorldTimer::Runway)
        popup->ActivateForRunwayMission(levelCompletePopup_difficultyCompleted, levelCompletePopup_goalValue,
                                        levelCompletePopup_pointsMax, levelCompletePopup_showBest);
    else
        popup->ActivateForTimedMission(levelCompletePopup_difficultyCompleted, levelCompletePopup_goalValue,
                                       levelCompletePopup_showBest);
}

void InterfaceManager::CloseLevelCompletePopup() {
    HideCoverUnderLevelPopup();
    if (PopupLevelComplete* popup = popupLevelComplete.built()) popup->Deactivate();
}

void InterfaceManager::OpenConfirmationPopup(const std::string& type) {
    if (PopupConfirmation* popup = popupConfirmation.get()) {
        popup->Activate(type);
        popup->BounceElements(false);
    }
    ShowDefaultBlackCover(false);
}

void InterfaceManager::CloseConfirmationPopup() {
    if (PopupConfirmation* popup = popupConfirmation.built()) popup->Deactivate();
    HideBlackCover();
}

void InterfaceManager::OpenGuidePopup(const std::string& guideType, int value) {
    // Must be the same cover that HideCoverUnderLevelPopup restores while a guide is open.
    ShowScreensBlackCover();
    PopupGuide* popup = popupGuide.get();
    if (!popup) return;
    popup->Activate();
    popup->BounceElements(false);
    popup->ShowGuide(guideType, value);
}

// Shows unlock announcements one at a time: while a guide is open, further types wait in
// p_waitingGuides in the order they came.
void InterfaceManager::OpenUnlockGuidePopup(const std::string& guideType) {
    if (PopupGuide* open = popupGuide.built(); open && open->isActive()) {
        p_waitingGuides.push_back(guideType);
        return;
    }
    OpenGuidePopup(guideType, 0);
}

// Closes the open guide, then opens the one that has waited longest. With A open and B and C
// waiting, the first close shows B, the second shows C, and the third finds the queue empty and
// stops after hiding the cover.
void InterfaceManager::CloseGuidePopup() {
    HideBlackCover();
    if (PopupGuide* popup = popupGuide.built()) popup->Deactivate();
    if (p_waitingGuides.empty()) return;
    // Copied out before the erase, since a reference to the front entry would not survive it.
    const std::string next = p_waitingGuides.front();
    p_waitingGuides.erase(p_waitingGuides.begin());
    OpenGuidePopup(next, 0);
    // The map stays closed to taps until the last announcement is read.
    if (auto* map = CampaignDisplayer::instance(); map && map->node() && map->node()->activeSelf())
        map->blockEnteringMissionsAndExistingScreen = true;
}

// A level popup can close while a guide is still open. The guide then gets its own cover back,
// where hiding both would leave it without one.
void InterfaceManager::HideCoverUnderLevelPopup() {
    if (PopupGuide* guide = popupGuide.built(); guide && guide->isActive()) {
        ShowScreensBlackCover();
        return;
    }
    HideBlackCover();
}

void InterfaceManager::OpenGameReviewPopup() {
    ShowScreensBlackCover();
    if (PopupGameReview* popup = popupGameReview.get()) popup->Activate();
}

void InterfaceManager::CloseGameReviewPopup() {
    if (PopupGameReview* popup = popupGameReview.built()) popup->Deactivate();
}

void InterfaceManager::OpenSaveEditorLevelPopup() {
    ShowDefaultBlackCover(false);
    PopupSaveEditorLevel* popup = popupSaveEditorLevel.get();
    if (!popup) return;
    popup->Activate();
    popup->BounceElements(false);
}

void InterfaceManager::CloseSaveEditorLevelPopup() {
    HideCoverUnderLevelPopup();
    if (PopupSaveEditorLevel* popup = popupSaveEditorLevel.built()) popup->Deactivate();
}

void InterfaceManager::OpenMyLevelSelectedPopup(int index, const SavedLevelData& savedLevelData) {
    // This popup lies on the screens cover, which replaces the default cover of the My Levels
    // list; closing by hand swaps them back.
    ShowScreensBlackCover();
    if (PopupMyLevelSelected* popup = popupMyLevelSelected.get()) {
        popup->Activate(index, savedLevelData);
        popup->BounceElements(false);
    }
    ColorMenuBackground(true);
}

void InterfaceManager::CloseMyLevelSelectedPopup(bool manualClose) {
    HideBlackCover();
    // Back on the My Levels screen, which lies on the light default cover.
    if (manualClose) ShowDefaultBlackCover(false);
    if (PopupMyLevelSelected* popup = popupMyLevelSelected.built()) popup->Deactivate();
}

// Looks only at popups already built, so asking creates nothing. The popup for a selected My
// Levels entry is not counted.
bool InterfaceManager::anyLevelPopupsOpened() const {
    auto open = [](const ScreenBase* popup) { return popup && popup->isActive(); };
    return open(popupLevelComplete.built()) || open(popupLevelFailed.built()) || open(popupLevelOptions.built()) ||
           open(popupGuide.built()) || open(popupSaveEditorLevel.built()) || open(popupConfirmation.built()) ||
           open(popupGameReview.built());
}

// Searches below the cover's node on each call and gives null when the cover, its node or the text
// is missing, so callers test the result.
platform::Text* InterfaceManager::screensCoverText() const {
    return ScreensBlackCover && ScreensBlackCover->node()
               ? ScreensBlackCover->node()->getComponentInChildren<platform::Text>()
               : nullptr;
}

// ---- effects ------------------------------------------------------------------------------

void InterfaceManager::BounceUIElement(platform::RectTransform* element, float delay) {
    if (!element) return;
    if (p_bouncer) {
        p_bouncer->BounceUIElement(element, delay);
    } else if (element->node()) {
        // Before start-up adds the bouncer the element simply appears.
        element->node()->setActive(true);
    }
}

// Without a particle manager linked the request is dropped; the two tile variants below work the
// same way.
void InterfaceManager::AddStarParticles(platform::Vec2 position, int amount) {
    if (starsParticles) starsParticles->AddParticles(position, amount);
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

// A type other than triangle or hexagon falls back to the square sprite, so the particles do not
// keep the shape of an earlier level.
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
    // The unsafe strip is taken as split evenly between the top and the bottom.
    const float yJump = (static_cast<float>(platform::Screen::height()) - platform::Screen::safeArea().h) * 0.5f;
    // The ratio is needed for the two bottom bars, whose positions are in canvas units; the top
    // bar is handed the shift in screen pixels. On a screen 2400 pixels high with a safe area of
    // 2280 the shift is (2400 - 2280) * 0.5 = 60 pixels, and with no unsafe strip it is 0.
    const float ratio = screenSizeRatio();
    if (topBar) topBar->ApplySafeAreaYDifference(yJump);
    moveDown(levelTimer, yJump, ratio);
    moveDown(runwayStatus, yJump, ratio);
    // The campaign map is told only about shifts above 10 pixels: 10 is ignored, 11 is passed on.
    if (yJump > 10)
        if (auto* map = CampaignDisplayer::instance()) map->HandleSafeArea();
}
