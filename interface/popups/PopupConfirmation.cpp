/*
 * Runs the question popup: Activate picks the title, the button labels and the visible buttons
 * from the type, then opens the screen. Clicks go to the game flow, which can read the stored type
 * to know what was answered. The popup itself carries out none of the answers and does not close
 * itself here.
 */
#include "interface/layouts/LayoutKit.h"
#include "interface/popups/PopupConfirmation.h"

#include "flow/GameFlowManager.h"
#include "interface/TextFit.h"
#include "localisation/LanguageManager.h"
#include "platform/Node.h"
#include "platform/Ui.h"

namespace {
void show(const platform::Button* b, bool on) {
    if (b && b->node()) b->node()->setActive(on);
}
} // namespace

// Starts from all buttons hidden, so nothing is left over from an earlier question. A type that
// matches no branch leaves them hidden and the title empty.
void PopupConfirmation::Activate(const std::string& type) {
    start();
    p_confirmationType = type;
    show(YesButton, false);
    show(NoButton, false);
    show(OKButton, false);

    std::string title;
    // Default labels; only the rate-us question replaces them.
    std::string yes = LanguageManager::CONFIRMATION_YES;
    std::string no = LanguageManager::CONFIRMATION_NO;
    if (type == CONFIRMATION_RESET_PROGRESS) {
        title = LanguageManager::CONFIRMATION_RESET_PROGRESS;
        show(YesButton, true);
        show(NoButton, true);
    } else if (type == CONFIRMATION_EDITOR_LEVEL_EMPTY) {
        title = LanguageManager::CONFIRMATION_EDITOR_LEVEL_EMPTY;
        show(OKButton, true);
    } else if (type == CONFIRMATION_RATE_US) {
        title = LanguageManager::CONFIRMATION_RATE_US;
        yes = LanguageManager::CONFIRMATION_SURE;
        no = LanguageManager::CONFIRMATION_NO_THANKS;
        show(YesButton, true);
        show(NoButton, true);
    } else if (type == CONFIRMATION_THANK_YOU_FOR_FEEDBACK) {
        title = LanguageManager::CONFIRMATION_THANK_YOU_FOR_FEEDBACK;
        show(OKButton, true);
    } else if (type == CONFIRMATION_LEVEL_DAMAGED) {
        title = LanguageManager::CONFIRMATION_LEVEL_DAMAGED;
        show(OKButton, true);
    }

    TextFit::SetAndArrangeMultilineText(TitleText, title, "");
    // Labels are set on all three buttons, hidden or not.
    TextFit::SetAndArrangeButtonWithText(OKButton, LanguageManager::CONFIRMATION_OK, "");
    TextFit::SetAndArrangeButtonWithText(YesButton, yes, "");
    TextFit::SetAndArrangeButtonWithText(NoButton, no, "");
    ScreenBase::Activate();
    LayoutKit::ApplyTheme(node());
}

void PopupConfirmation::YesClicked() {
    if (auto* flow = GameFlowManager::instance()) flow->ConfirmationYesClicked();
}

void PopupConfirmation::NoClicked() {
    if (auto* flow = GameFlowManager::instance()) flow->ConfirmationNoClicked();
}

// OK reports through the same call as Yes, so the flow gets one kind of acceptance.
void PopupConfirmation::OKClicked() {
    if (auto* flow = GameFlowManager::instance()) flow->ConfirmationYesClicked();
}

void PopupConfirmation::start() {
    // Activate calls this on every opening; without the flag each opening would add another set of
    // listeners and one click would be handled several times.
    if (p_wired) return;
    p_wired = true;
    if (YesButton) YesButton->addListener([this] { YesClicked(); });
    if (NoButton) NoButton->addListener([this] { NoClicked(); });
    if (OKButton) OKButton->addListener([this] { OKClicked(); });
}
