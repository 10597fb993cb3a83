#pragma once
// A saved level chosen on the My Levels screen: play, share, delete or close.
#include "interface/ScreenBase.h"

namespace platform {
class Button;
class Text;
}
class SavedLevelData;
class SavedLevelRow;

class PopupMyLevelSelected : public ScreenBase {
public:
    platform::Button* PlayButton = nullptr;
    platform::Button* DeleteButton = nullptr;
    // Copies a link holding the level's share code to the clipboard.
    platform::Button* ShareButton = nullptr;
    platform::Button* CloseButton = nullptr;
    platform::Text* TitleText = nullptr;
    // Shows the chosen level exactly as its row in the list.
    SavedLevelRow* levelPreview = nullptr;

    using ScreenBase::Activate;
    void Activate(int index, const SavedLevelData& data);
    platform::Text* titleText() const override { return TitleText; }
    void PlayClicked();
    void DeleteClicked();
    void ShareClicked();
    void CloseClicked();

    void start() override;

private:
    bool p_wired = false;
    int p_index = -1;
};
