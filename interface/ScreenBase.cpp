/*
 * Gives screens their shared behaviour: visibility, the staggered bounce of their buttons, the
 * disabled look and translated labels. Activate merely shows the node; the bounce is a separate
 * call to BounceElements, which reads the buttons list and the manual delays, so both must be
 * filled beforehand. Bounces are handed to InterfaceManager, and Deactivate cancels the screen's
 * own there. Texts are looked up once when set, so a later language change needs them set again.
 */
#include "interface/ScreenBase.h"

#include <vector>

#include "board/BoardContext.h"
#include "interface/InterfaceManager.h"
#include "interface/UIElementBouncer.h"
#include "localisation/LanguageManager.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Ui.h"

namespace {

// Without a language manager the key itself is shown, so a label is not left blank.
std::string lookUp(const std::string& key) {
    auto* lm = LanguageManager::instance();
    return lm ? lm->GetText(key) : key;
}

platform::RectTransform* rectOf(const platform::Component* c) {
    return c && c->node() ? c->node()->getComponent<platform::RectTransform>() : nullptr;
}

// Prefers the graphic the button names as its target and falls back to an image on its own node.
// Callers must have checked the button and its node.
platform::Image* buttonImage(const platform::Button* button) {
    if (auto* img = dynamic_cast<platform::Image*>(button->targetGraphic)) return img;
    return button->node()->getComponent<platform::Image>();
}

// Affects child images on nodes named exactly "Light"; renaming such a node drops it from the
// disabled look.
void setLights(const platform::Button* button, float alpha) {
    std::vector<platform::Image*> images;
    button->node()->getComponentsInChildren<platform::Image>(images);
    for (platform::Image* img : images)
        if (img->node() != button->node() && img->node()->name() == "Light")
            img->color = platform::Color::white().withAlpha(alpha);
}

} // namespace

void ScreenBase::Activate() {
    if (node()) node()->setActive(true);
}

void ScreenBase::Deactivate() {
    if (!node()) return;
    // A bounce still pending would show the screen again on the next step.
    if (auto* im = InterfaceManager::instance())
        if (UIElementBouncer* bouncer = im->bouncer()) bouncer->CancelBounce(rectOf(this));
    node()->setActive(false);
}

// Reads the node's own flag, so a screen under a hidden parent still counts as active.
bool ScreenBase::isActive() const { return node() && node()->activeSelf(); }

void ScreenBase::BounceElements(bool buttonsOnly) {
    auto* im = InterfaceManager::instance();
    if (!im) return;
    if (!buttonsOnly) im->BounceUIElement(rectOf(this), 0);
    float delay = 0.2f;
    for (platform::Button* button : buttons) {
        // Hidden buttons are skipped without using up a turn, which leaves no pause in the
        // sequence.
        if (!button || !button->node() || !button->node()->activeSelf()) continue;
        // A manual delay does not advance the shared one: with the second of three buttons fixed
        // at 0.5, the delays are 0.2, 0.5 and 0.3.
        auto manual = manualButtonsDelay.find(button->node()->name());
        if (manual != manualButtonsDelay.end()) {
            im->BounceUIElement(rectOf(button), manual->second);
        } else {
            im->BounceUIElement(rectOf(button), delay);
            delay += 0.1f;
        }
    }
}

// Stores the colours for later reading and repaints nothing.
void ScreenBase::ColorElements(platform::Color fill, platform::Color blank, platform::Color back) {
    p_fillColor = fill;
    p_blankColor = blank;
    p_backColor = back;
}

// Changes the look alone; whether the button accepts presses is left to the caller.
void ScreenBase::AddButtonDisabledVisuals(platform::Button* button) {
    if (!button || !button->node()) return;
    if (platform::Image* img = buttonImage(button)) img->color = img->color.withAlpha(0.3f);
    setLights(button, 0);
}

void ScreenBase::RemoveButtonDisabledVisuals(platform::Button* button) {
    if (!button || !button->node()) return;
    // Sets full opacity rather than the earlier value, so an image meant to be translucent would
    // lose that.
    if (platform::Image* img = buttonImage(button)) img->color = img->color.withAlpha(1);
    auto* im = InterfaceManager::instance();
    setLights(button, im ? im->generalLightAlpha() : BoardContext::GENERAL_LIGHT_ALPHA);
}

void ScreenBase::SetManualButtonDelay(const std::string& buttonName, float newDelay) {
    // A name is entered once; later calls keep the first delay.
    manualButtonsDelay.emplace(buttonName, newDelay);
}

void ScreenBase::SetButtonText(platform::Button* button, const std::string& key) {
    // The canvas has one kind of text field, so the rich and the plain label are the same.
    platform::Text* label = button && button->node() ? button->node()->getComponentInChildren<platform::Text>() : nullptr;
    // The label is the first text found under the button, so its node order matters when there are
    // several.
    if (!label) {
        platform::Log::error("setButtonText failed");
        return;
    }
    label->text = lookUp(key);
}

void ScreenBase::SetText(platform::Text* textField, platform::Text* richTextField, const std::string& key) {
    (void)richTextField;
    // The plain field is required even if a rich one is passed, as the latter is ignored.
    if (!textField) {
        platform::Log::error("setText failed");
        return;
    }
    textField->text = lookUp(key);
}

void ScreenBase::SetRichText(platform::Text* richTextField, const std::string& key) {
    if (!richTextField) {
        platform::Log::error("setText failed");
        return;
    }
    richTextField->text = lookUp(key);
}
