#pragma once
// Yes/No or OK questions: reset progress, empty editor level, rate us, thank you.
#include <string>

#include "interface/ScreenBase.h"

namespace platform {
class Button;
class Text;
}

class PopupConfirmation : public ScreenBase {
public:
    static inline const std::string CONFIRMATION_RESET_PROGRESS = "resetProgress";
    static inline const std::string CONFIRMATION_EDITOR_LEVEL_EMPTY = "editorLevelEmpty";
    static inline const std::string CONFIRMATION_RATE_US = "rateUs";
    static inline const std::string CONFIRMATION_THANK_YOU_FOR_FEEDBACK = "thankYouForFeedback";
    static inline const std::string CONFIRMATION_LEVEL_DAMAGED = "levelDamaged";

    platform::Button* YesButton = nullptr;
    platform::Button* NoButton = nullptr;
    platform::Button* OKButton = nullptr;
    platform::Text* TitleText = nullptr;

    // The type now open; the game flow decides what the answers mean.
    const std::string& confirmationType() const { return p_confirmationType; }

    using ScreenBase::Activate;
    void Activate(const std::string& type);
    platform::Text* titleText() const override { return TitleText; }
    void YesClicked();
    void NoClicked();
    void OKClicked();

    void start() override;

private:
    std::string p_confirmationType;
    bool p_wired = false;
};
