#pragma once
// Draws the flag menu of the main menu: the scene side of LanguageSelectionMenu, which
// holds the menu's behaviour and state.
#include <vector>

#include "interface/ScreenBase.h"
#include "localisation/LanguageSelectionMenu.h"
#include "platform/Render.h"

namespace platform {
class Button;
class Image;
class Node;
}

class LanguageSelectionScreen : public ScreenBase, public LanguageSelectionMenu::View {
public:
    // The root flag (current language).
    platform::Image* MenuRootImage = nullptr;
    platform::Button* MenuRootButton = nullptr;
    // Flag sprites: 0 English, 1 German, 2 Spanish, 3 Chinese.
    std::vector<platform::SpritePtr> flagImages;
    // Dropped-down entries built from the "LanguageSelection" template, by entry index.
    std::vector<platform::Node*> entryNodes;

    LanguageSelectionMenu& menu() { return p_menu; }

    void Activate() override;
    void Deactivate() override;

    // ---- LanguageSelectionMenu::View ---------------------------------------------------
    void SetMenuShown(bool shown) override;
    void SetRootFlag(int flagIndex) override;
    void BounceRoot() override;
    void CreateEntry(int index, const LanguageSelectionMenu::Entry& entry) override;
    void BounceEntry(int index, float delay) override;
    void HideEntry(int index) override;
    void LanguageChanged() override;

    void start() override;

private:
    LanguageSelectionMenu p_menu{this};
};
