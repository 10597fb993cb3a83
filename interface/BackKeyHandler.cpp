/*
 * Polls for Escape on each update and hands the press to the first open screen in a fixed order:
 * popups, then the campaign map and menus, then play. The first match returns, so a screen tested
 * later gets nothing while an earlier one is open, and a new screen has to be inserted at the
 * place that matches its layer. HandleBack keeps no state and looks the managers up on each press.
 */
#include "interface/BackKeyHandler.h"

#include "flow/AdsManager.h"
#include "interface/CampaignDisplayer.h"
#include "interface/EditorMenu.h"
#include "interface/InterfaceManager.h"
#include "interface/MyLevelsMenu.h"
#include "interface/TopBar.h"
#include "interface/popups/PopupConfirmation.h"
#include "interface/popups/PopupGameReview.h"
#include "interface/popups/PopupGuide.h"
#include "interface/popups/PopupLevelComplete.h"
#include "interface/popups/PopupLevelFailed.h"
#include "interface/popups/PopupLevelOptions.h"
#include "interface/popups/PopupMyLevelSelected.h"
#include "interface/popups/PopupSaveEditorLevel.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/Ui.h"
#include "play/LevelGameplayManager.h"

namespace {
// Null counts as closed, which lets callers pass a screen that was never built. The node's parents
// must be active too.
bool open(const ScreenBase* screen) { return screen && screen->node() && screen->node()->activeInHierarchy(); }
bool shown(const platform::Button* b) { return b && b->isActiveAndEnabled(); }
} // namespace

void BackKeyHandler::update() {
    if (platform::Input::getKeyDown(platform::Key::Escape)) HandleBack();
}

bool BackKeyHandler::HandleBack() {
    InterfaceManager* ui = InterfaceManager::instance();
    if (!ui) return false;
    // An advertisement loading or showing is over everything; the key does nothing under it.
    if (const AdsManager* ads = AdsManager::instance(); ads && ads->adUnderway()) return true;
    // Popups first, the topmost kind of each; level complete and level failed have no back.
    // Only what was ever built can be open.
    if (open(ui->popupConfirmation.built())) {
        // With a No button on show, back means refusing. A confirmation without one can only be
        // acknowledged, so OK is run instead.
        if (shown(ui->popupConfirmation->NoButton)) ui->popupConfirmation->NoClicked();
        else ui->popupConfirmation->OKClicked();
        return true;
    }
    // The comma runs the handler first and then returns true.
    if (open(ui->popupGameReview.built())) return ui->popupGameReview->CloseClicked(), true;
    if (open(ui->popupSaveEditorLevel.built())) return ui->popupSaveEditorLevel->CloseClicked(), true;
    if (open(ui->popupMyLevelSelected.built())) return ui->popupMyLevelSelected->CloseClicked(), true;
    if (open(ui->popupGuide.built())) return ui->popupGuide->OKClicked(), true;
    if (open(ui->popupLevelOptions.built())) return ui->popupLevelOptions->CloseClicked(), true;
    // Returning here, rather than falling through, keeps a menu or the level beneath from taking
    // the press.
    if (open(ui->popupLevelComplete.built()) || open(ui->popupLevelFailed.built())) return false;
    // Menus.
    if (CampaignDisplayer* map = CampaignDisplayer::instance(); map && open(map->screenBase())) {
        // BackClicked may ignore the press, for instance during a self-scroll, but it still counts
        // as handled.
        map->BackClicked();
        return true;
    }
    if (open(ui->editorMenu.built())) return ui->editorMenu->BackClicked(), true;
    if (open(ui->myLevelsMenu.built())) return ui->myLevelsMenu->BackClicked(), true;
    // Playing: the level options, as the top bar's button.
    LevelGameplayManager* gameplay = LevelGameplayManager::instance();
    // An active level is not enough: the top bar must also be visible, since its own handler opens
    // the options.
    if (gameplay && gameplay->isLevelActive && open(ui->topBar)) {
        ui->topBar->OptionsClicked();
        return true;
    }
    return false;
}
