/*
 * Runs a timed notice from a single countdown, p_remaining: Show refills it, update drains it and
 * hides the node at zero, and ApplyFade derives the opacity from it.
 */
#include "interface/SaveProblemNotice.h"

#include <algorithm>

#include "localisation/LanguageManager.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Ui.h"

using platform::Image;
using platform::Text;

void SaveProblemNotice::Show() {
    if (MessageText) {
        const LanguageManager* language = LanguageManager::instance();
        MessageText->text = language ? language->GetText(LanguageManager::GENERAL_PROGRESS_NOT_SAVED)
                                     : "Progress cannot be saved";
    }
    p_remaining = SHOW_SECONDS;
    node()->setActive(true);
    // Restores full opacity at once when the notice is shown again in the middle of its fade.
    ApplyFade();
}

bool SaveProblemNotice::isShowing() const { return node()->activeSelf() && p_remaining > 0; }

void SaveProblemNotice::update() {
    if (p_remaining <= 0) return;
    // Engine time, not the level's: the notice must go away while a level is paused too.
    p_remaining -= std::max(0.0f, platform::Time::deltaTime());
    if (p_remaining <= 0) {
        p_remaining = 0;
        node()->setActive(false);
        return;
    }
    ApplyFade();
}

void SaveProblemNotice::ApplyFade() {
    // Stays at 1 until the last 0.4 seconds; with 0.2 left it is 0.5, and the panel's alpha 0.45.
    const float alpha = std::clamp(p_remaining / FADE_SECONDS, 0.0f, 1.0f);
    if (auto* panel = node()->getComponent<Image>()) panel->color.a = 0.9f * alpha;
    if (MessageText) MessageText->color.a = alpha;
}
