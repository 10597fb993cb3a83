/*
 * Fills the bar above the board for the level being opened and hands its button clicks to the flow
 * and gameplay managers. start() wires the buttons, and each Activate() then sets the label, the
 * choice of visible buttons, the sound icon and the shadow. Managers are looked up at the moment
 * of use and may be absent: a click then has nobody to go to, and texts, scaling and the sound
 * icon fall back to defaults.
 */
#include "interface/TopBar.h"

#include <string>

#include "content/Worlds.h"
#include "flow/EditorFlowManager.h"
#include "flow/GameFlowManager.h"
#include "flow/LevelFlowManager.h"
#include "interface/InterfaceManager.h"
#include "interface/TextFit.h"
#include "localisation/LanguageManager.h"
#include "play/LevelGameplayManager.h"
#include "platform/Node.h"
#include "platform/Ui.h"

namespace {

template <class T>
void setShown(T* c, bool shown) {
    if (c && c->node()) c->node()->setActive(shown);
}

platform::RectTransform* rectOf(const platform::Component* c) {
    return c && c->node() ? c->node()->getComponent<platform::RectTransform>() : nullptr;
}

// Without a language manager the key itself becomes the text.
std::string text(const std::string& key) {
    auto* lm = LanguageManager::instance();
    return lm ? lm->GetText(key) : key;
}

void wire(platform::Button* button, std::function<void()> fn) {
    if (!button) return;
    // Old listeners go first, so a repeated start() does not make one click fire twice.
    button->removeAllListeners();
    button->addListener(std::move(fn));
}

} // namespace

void TopBar::start() {
    wire(OptionsButton, [this] { OptionsClicked(); });
    wire(SoundButton, [this] { SoundClicked(); });
    wire(SaveButton, [this] { SaveClicked(); });
    wire(ClearButton, [this] { ClearClicked(); });
    wire(SkipLevelButton, [this] { SkipLevelClicked(); });
}

void TopBar::Activate(int currentLevelIndex, int totalLevels, bool isEditor) {
    ScreenBase::Activate();
    SetCurrentLevelText(currentLevelIndex, totalLevels);
    setShown(SaveButton, isEditor);
    setShown(ClearButton, isEditor);
    // Hidden in both modes, whatever an earlier level left showing.
    setShown(SkipLevelButton, false);
    UpdateSoundButtonSprite();
    setShown(SoundButton, !isEditor);
    BounceElements(true);
    // The Runway board slides up under the bar; elsewhere nothing passes beneath it.
    setShown(BottomShadow, Worlds::current().scrollingBoard);
}

// The index counts from 0 and the label from 1. Index 4 of 20 fills in 5 and 20, a total of -1
// means no total is shown and gives just 5, and a total of 1 gives 1 whatever the index is. While
// the current world is being edited, the editor title replaces all of these.
void TopBar::SetCurrentLevelText(int currentLevelIndex, int totalLevels) {
    if (!CurrentLevelText) return;
    if (Worlds::current().editing) {
        CurrentLevelText->text = text(LanguageManager::TITLE_EDITOR);
        return;
    }
    std::string label;
    if (totalLevels == 1) {
        label = LanguageManager::ReplaceStringInText(text(LanguageManager::LEVEL_LEVEL_X), "%X%", "1");
    } else if (totalLevels == -1) {
        label = LanguageManager::ReplaceStringInText(text(LanguageManager::LEVEL_LEVEL_X), "%X%",
                                                     std::to_string(currentLevelIndex + 1));
    } else {
        label = LanguageManager::ReplaceStringInText(text(LanguageManager::LEVEL_LEVEL_XY), "%X%",
                                                     std::to_string(currentLevelIndex + 1));
        label = LanguageManager::ReplaceStringInText(label, "%Y%", std::to_string(totalLevels));
    }
    TextFit::SetAndArrangeText(CurrentLevelText, "", label, false);
}

void TopBar::ApplySafeAreaYDifference(float yJump) {
    auto* im = InterfaceManager::instance();
    const float ratio = im ? im->screenSizeRatio() : 1.0f;
    // The bar is laid out in canvas units, so 90 pixels at a ratio of 1.5 become 60 units; a ratio
    // of zero or less leaves the pixels undivided. Each call adds to the present layout, so pass
    // only the change since the last call, not the whole inset.
    const float units = ratio > 0 ? yJump / ratio : yJump;
    // The label and the buttons share one row on the bar's bottom edge, so a taller bar
    // carries them down with it; the shadow hangs from the top edge. A label placed on the
    // bar itself hangs from its top and is moved down by hand.
    if (auto* rt = rectOf(CurrentLevelText); rt && CurrentLevelText->node()->parent() == node())
        rt->anchoredPosition.y -= units;
    if (auto* rt = rectOf(this)) rt->sizeDelta.y += units;
    if (auto* rt = rectOf(BottomShadow)) rt->anchoredPosition.y -= units;
}

void TopBar::OptionsClicked() {
    if (auto* flow = LevelFlowManager::instance()) flow->OpenLevelOptionsClicked();
}

void TopBar::SoundClicked() {
    if (auto* flow = GameFlowManager::instance()) flow->SoundEnableDisableClicked();
    // Must follow the toggle, because the icon is chosen from the state the flow reports now.
    UpdateSoundButtonSprite();
}

void TopBar::SaveClicked() {
    if (auto* flow = EditorFlowManager::instance()) flow->EditorSaveClicked();
}

void TopBar::ClearClicked() {
    if (auto* gameplay = LevelGameplayManager::instance()) gameplay->ClearColorFields();
}

void TopBar::SkipLevelClicked() {
    if (auto* flow = LevelFlowManager::instance()) flow->SkipLevelClicked();
}

void TopBar::UpdateSoundButtonSprite() {
    if (!SoundButton || !SoundButton->node()) return;
    auto* flow = GameFlowManager::instance();
    // With no game flow the sound counts as on.
    const bool enabled = !flow || flow->soundEnabled();
    platform::Node* iconNode = SoundButton->node()->find("Icon");
    // A button without an "Icon" child shows the state on its own image.
    auto* icon = iconNode ? iconNode->getComponent<platform::Image>() : SoundButton->node()->getComponent<platform::Image>();
    if (icon) icon->sprite = enabled ? SoundEnabledSprite : SoundDisabledSprite;
}
