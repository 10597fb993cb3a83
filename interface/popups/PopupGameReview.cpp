/*
 * Asks the player to rate the game and forwards the answer to the game flow. Activate wires the
 * buttons, opens the screen and fills in the texts; each answer button then sends its own score,
 * and the close button reports a closing without a score.
 */
#include "interface/layouts/LayoutKit.h"
#include "interface/popups/PopupGameReview.h"

#include "flow/GameFlowManager.h"
#include "interface/TextFit.h"
#include "localisation/LanguageManager.h"
#include "platform/Ui.h"

// Overrides the base's opening, so a call through ScreenBase also wires the buttons and sets the
// texts.
void PopupGameReview::Activate() {
    start();
    ScreenBase::Activate();
    LayoutKit::ApplyTheme(node());
    BounceElements(false);
    TextFit::SetAndArrangeMultilineText(DescriptionText, LanguageManager::GAME_REVIEW_DESC, "");
    TextFit::SetAndArrangeButtonWithTextAndIcon(GoodButton, LanguageManager::GAME_REVIEW_GOOD, "");
    TextFit::SetAndArrangeButtonWithTextAndIcon(MediocreButton, LanguageManager::GAME_REVIEW_MEDIOCRE, "");
    TextFit::SetAndArrangeButtonWithTextAndIcon(BadButton, LanguageManager::GAME_REVIEW_BAD, "");
}

void PopupGameReview::GoodClicked() {
    if (auto* flow = GameFlowManager::instance()) flow->SetGameReviewScore(REVIEW_GOOD);
}

void PopupGameReview::MediocreClicked() {
    if (auto* flow = GameFlowManager::instance()) flow->SetGameReviewScore(REVIEW_MEDIOCRE);
}

void PopupGameReview::BadClicked() {
    if (auto* flow = GameFlowManager::instance()) flow->SetGameReviewScore(REVIEW_BAD);
}

// Takes a separate route from the answers, so no score is set.
void PopupGameReview::CloseClicked() {
    if (auto* flow = GameFlowManager::instance()) flow->GameReviewPopupClosed();
}

void PopupGameReview::start() {
    // Activate runs this each time; the flag keeps a click from being handled twice after a second
    // opening.
    if (p_wired) return;
    p_wired = true;
    if (GoodButton) GoodButton->addListener([this] { GoodClicked(); });
    if (MediocreButton) MediocreButton->addListener([this] { MediocreClicked(); });
    if (BadButton) BadButton->addListener([this] { BadClicked(); });
    if (CloseButton) CloseButton->addListener([this] { CloseClicked(); });
}
