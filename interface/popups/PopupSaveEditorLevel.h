#pragma once
// Asks for the name of the drawn level before it is saved.
#include "interface/ScreenBase.h"

namespace platform {
class Button;
class InputField;
class Text;
}

class PopupSaveEditorLevel : public ScreenBase {
public:
    platform::Button* CloseButton = nullptr;
    platform::Button* SaveButton = nullptr;
    platform::Text* TitleText = nullptr;
    platform::InputField* LevelNameInputText = nullptr;

    void Activate() override;
    platform::Text* titleText() const override { return TitleText; }
    void SaveClicked();
    void CloseClicked();

    void start() override;

private:
    bool p_wired = false;
};
