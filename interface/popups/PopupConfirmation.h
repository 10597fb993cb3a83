/*
 * Declares a popup whose content depends on a type string given on opening. The layout code fills
 * in the public widget pointers, Activate stores the type and shows the matching buttons, and the
 * click methods pass the answer on.
 */
#pragma once
// Yes/No or OK questions: reset progress, empty editor level, rate us, thank you.
#include <string>

#include "flow/FlowScreens.h"
#include "interface/ScreenBase.h"

namespace platform {
class Button;
class Text;
}

class PopupConfirmation : public ScreenBase {
public:
    // These are references to the flow's own strings, so both sides compare the same values.
    static inline const std::string& CONFIRMATION_RESET_PROGRESS = ConfirmationKind::RESET_PROGRESS;
    static inline const std::string& CONFIRMATION_EDITOR_LEVEL_EMPTY = ConfirmationKind::EDITOR_LEVEL_EMPTY;
    static inline const std::string& CONFIRMATION_RATE_US = ConfirmationKind::RATE_US;
    static inline const std::string& CONFIRMATION_THANK_YOU_FOR_FEEDBACK = ConfirmationKind::THANK_YOU_FOR_FEEDBACK;
    static inline const std::string& CONFIRMATION_LEVEL_DAMAGED = ConfirmationKind::LEVEL_DAMAGED;

    // Widgets may stay null: wiring and showing skip a missing button.
    platform::Button* YesButton = nullptr;
    platform::Button* NoButton = nullptr;
    platform::Button* OKButton = nullptr;
    platform::Text* TitleText = nullptr;

    // The type now open; the game flow decides what the answers mean.
    const std::string& confirmationType() const { return p_confirmationType; }

    using ScreenBase::Activate;
    // Opens with a question; the using line above keeps the base's overload visible beside it.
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
