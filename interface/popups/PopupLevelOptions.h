/*
 * Holds widget pointers that start as null and a flag that lets start() attach the button
 * listeners only once, however often the popup opens.
 */
#pragma once
// Level options during play: quit or close.
#include "interface/ScreenBase.h"

namespace platform {
class Button;
class Text;
}

class PopupLevelOptions : public ScreenBase {
public:
    platform::Text* TitleText = nullptr;
    platform::Button* QuitButton = nullptr;
    platform::Button* CloseButton = nullptr;

    void Activate() override;
    platform::Text* titleText() const override { return TitleText; }
    void QuitClicked();
    void CloseClicked();

    void start() override;

private:
    bool p_wired = false;
};
