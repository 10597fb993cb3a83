/*
 * Connects the popup's two buttons and sets its texts. Taps are only passed on to the flow
 * managers, so what quitting or closing does is decided there.
 */
#include "interface/layouts/LayoutKit.h"
#include "interface/popups/PopupLevelOptions.h"

#include "flow/GameFlowManager.h"
#include "flow/LevelFlowManager.h"
#include "interface/TextFit.h"
#include "localisation/LanguageManager.h"
#include "platform/Ui.h"

void PopupLevelOptions::Activate() {
    start();
    ScreenBase::Activate();
    LayoutKit::ApplyTheme(node());
    TextFit::SetAndArrangeButtonWithTextAndIcon(QuitButton, LanguageManager::GENERAL_QUIT, "");
    TextFit::SetAndArrangeText(TitleText, LanguageManager::TITLE_OPTIONS, "", false);
}

void PopupLevelOptions::QuitClicked() {
    if (auto* flow = GameFlowManager::instance()) flow->LevelQuitConfirmed();
}

void PopupLevelOptions::CloseClicked() {
    if (auto* lf = LevelFlowManager::instance()) lf->CloseLevelOptionsClicked();
}

void PopupLevelOptions::start() {
    // Activate calls start() at every opening, so without this check a reopened popup would add
    // its listeners again.
    if (p_wired) return;
    p_wired = true;
    if (QuitButton) QuitButton->addListener([this] { QuitClicked(); });
    if (CloseButton) CloseButton->addListener([this] { CloseClicked(); });
}
