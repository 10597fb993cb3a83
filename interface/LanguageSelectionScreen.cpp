/*
 * Connects the flag menu's logic to its scene nodes. Clicks on the root and the entries go into
 * p_menu, as do Activate and Deactivate, while the View methods here do the drawing: sprites,
 * placement, bounces and visibility. The two sides share an entry index, which picks the node in
 * entryNodes, so an entry has to be created before it can be bounced or hidden.
 */
#include "interface/LanguageSelectionScreen.h"

#include "interface/InterfaceManager.h"
#include "interface/UIElementBouncer.h"
#include "platform/Node.h"
#include "platform/Templates.h"
#include "platform/Ui.h"

namespace {

platform::RectTransform* rectOf(const platform::Node* n) {
    return n ? n->getComponent<platform::RectTransform>() : nullptr;
}

// The flag picture of an entry (its "Flag" child, else its own image).
platform::Image* flagOf(platform::Node* entry) {
    if (!entry) return nullptr;
    // A "Flag" child without an Image does not end the search; the entry's own image is used then.
    if (platform::Node* flag = entry->findDeep("Flag"))
        if (auto* img = flag->getComponent<platform::Image>()) return img;
    return entry->getComponent<platform::Image>();
}

} // namespace

void LanguageSelectionScreen::start() {
    if (MenuRootButton) {
        // Clearing first keeps one click from reaching MenuRootClicked several times if start runs
        // again.
        MenuRootButton->removeAllListeners();
        MenuRootButton->addListener([this] { p_menu.MenuRootClicked(); });
    }
}

void LanguageSelectionScreen::Activate() { p_menu.Activate(); }

void LanguageSelectionScreen::Deactivate() { p_menu.Deactivate(); }

// The ScreenBase calls are qualified on purpose: the plain names would resolve to the overrides
// above and go back into p_menu instead of switching the screen.
void LanguageSelectionScreen::SetMenuShown(bool shown) {
    if (shown)
        ScreenBase::Activate();
    else
        ScreenBase::Deactivate();
}

void LanguageSelectionScreen::SetRootFlag(int flagIndex) {
    // An index without a sprite leaves the current flag in place.
    if (!MenuRootImage || flagIndex < 0 || flagIndex >= static_cast<int>(flagImages.size())) return;
    MenuRootImage->sprite = flagImages[static_cast<std::size_t>(flagIndex)];
}

void LanguageSelectionScreen::BounceRoot() {
    auto* im = InterfaceManager::instance();
    platform::Node* root = MenuRootButton ? MenuRootButton->node() : (MenuRootImage ? MenuRootImage->node() : nullptr);
    if (im && root) im->BounceUIElement(rectOf(root), 0);
}

void LanguageSelectionScreen::CreateEntry(int index, const LanguageSelectionMenu::Entry& entry) {
    platform::Node* n = platform::Templates::instantiate("LanguageSelection", node());
    if (!n) return;
    n->setLocalScale({1, 1, 1});
    auto* rt = rectOf(n);
    platform::Node* root = MenuRootButton ? MenuRootButton->node() : nullptr;
    // offsetY counts from the root flag, so the entry takes the root's anchors and pivot first.
    // With the root at y -100 and an offsetY of -150, the entry lands at y -250 in the same
    // column.
    if (auto* rootRect = rectOf(root); rt && rootRect) {
        rt->anchorMin = rootRect->anchorMin;
        rt->anchorMax = rootRect->anchorMax;
        rt->pivot = rootRect->pivot;
        rt->anchoredPosition = {rootRect->anchoredPosition.x, rootRect->anchoredPosition.y + entry.offsetY};
    }
    // The dropped-down flags shrink with the root on narrow screens, so the list stays as
    // wide as the flag it hangs from.
    if (const auto* rootFit = root ? root->getComponent<platform::ScaleToFit>() : nullptr) {
        auto* fit = n->addComponent<platform::ScaleToFit>();
        fit->designSize = rootFit->designSize;
        fit->referenceWidth = rootFit->referenceWidth;
        fit->maxScale = rootFit->maxScale;
    }
    const int flag = entry.selection.flagIndex();
    if (platform::Image* img = flagOf(n); img && flag >= 0 && flag < static_cast<int>(flagImages.size()))
        img->sprite = flagImages[static_cast<std::size_t>(flag)];
    if (auto* button = n->getComponent<platform::Button>())
        button->addListener([this, index] { p_menu.EntryClicked(index); });
    // Hidden until its bounce shows it.
    n->setActive(false);
    // Entries may arrive in any order: index 2 on an empty list grows it to three slots, with 0
    // and 1 null. BounceEntry and HideEntry skip such null slots.
    if (static_cast<int>(entryNodes.size()) <= index) entryNodes.resize(static_cast<std::size_t>(index) + 1, nullptr);
    entryNodes[static_cast<std::size_t>(index)] = n;
}

void LanguageSelectionScreen::BounceEntry(int index, float delay) {
    if (index < 0 || index >= static_cast<int>(entryNodes.size()) || !entryNodes[static_cast<std::size_t>(index)]) return;
    if (auto* im = InterfaceManager::instance())
        im->BounceUIElement(rectOf(entryNodes[static_cast<std::size_t>(index)]), delay);
}

void LanguageSelectionScreen::HideEntry(int index) {
    if (index < 0 || index >= static_cast<int>(entryNodes.size())) return;
    platform::Node* n = entryNodes[static_cast<std::size_t>(index)];
    if (!n) return;
    // A bounce still waiting out its delay could show the entry again after it was hidden, so it
    // is cancelled before the node is switched off.
    if (auto* im = InterfaceManager::instance())
        if (UIElementBouncer* bouncer = im->bouncer()) bouncer->CancelBounce(rectOf(n));
    n->setActive(false);
}

void LanguageSelectionScreen::LanguageChanged() {
    if (auto* im = InterfaceManager::instance()) im->LanguageChanged();
}
