/*
 * Tells the player why a level failed and offers a retry or a way out. ShowMessage turns the
 * reason into a title and a picture, and the two buttons report to different managers: retry to
 * the level flow, quit to the game flow.
 */
#include "interface/layouts/LayoutKit.h"
#include "interface/popups/PopupLevelFailed.h"

#include "flow/GameFlowManager.h"
#include "flow/LevelFlowManager.h"
#include "interface/TextFit.h"
#include "localisation/LanguageManager.h"
#include "platform/Ui.h"

// Fills in the content without calling Activate. A reason that matches none of the constants gives
// an empty title.
void PopupLevelFailed::ShowMessage(const std::string& failReason) {
    start();
    LayoutKit::ApplyTheme(node());
    p_reason = failReason;
    std::string key;
    if (failReason == REASON_TIME_UP)
        key = "levelFailed_timeUp";
    else if (failReason == REASON_ONE_TOUCH_FINGER_UP)
        key = "levelFailed_oneTouchFingerUp";
    else if (failReason == REASON_ONE_TOUCH_WRONG_TILE)
        key = "levelFailed_oneTouchWrongTile";
    else if (failReason == REASON_NOT_ENOUGH_POINTS)
        key = "levelFailed_notEnoughPoints";
    TextFit::SetAndArrangeText(TitleText, key, "", false);
    if (ReasonIcon) {
        // Both one-touch reasons share a picture, which is also the fallback for any other reason.
        const platform::SpritePtr& sprite = failReason == REASON_NOT_ENOUGH_POINTS ? NotEnoughPointsSprite
                                            : failReason == REASON_TIME_UP         ? TimeUpSprite
                                                                                   : OneTouchSprite;
        // A sprite that was never set leaves the icon's present picture in place.
        if (sprite) ReasonIcon->sprite = sprite;
    }
    TextFit::SetAndArrangeButtonWithTextAndIcon(QuitButton, LanguageManager::GENERAL_QUIT, "");
    TextFit::SetAndArrangeButtonWithTextAndIcon(RetryButton, LanguageManager::GENERAL_RETRY, "");
}

void PopupLevelFailed::RetryClicked() {
    if (auto* lf = LevelFlowManager::instance()) lf->MissionRetryConfirmed();
}

void PopupLevelFailed::QuitClicked() {
    if (auto* flow = GameFlowManager::instance()) flow->LevelQuitConfirmed();
}

void PopupLevelFailed::start() {
    // ShowMessage calls this every time, so the flag keeps the listeners single.
    if (p_wired) return;
    p_wired = true;
    if (RetryButton) RetryButton->addListener([this] { RetryClicked(); });
    if (QuitButton) QuitButton->addListener([this] { QuitClicked(); });
}
