#pragma once
// A short strip near the top of the screen saying that progress cannot be saved. A save
// that fails (read-only or full data folder) must not stop play, but the player should
// know that what they win now will not be there next time. It shows for a few seconds
// after each failed save point, lets taps through and never blocks a screen.
#include "platform/Component.h"

namespace platform {
class Text;
}

class SaveProblemNotice : public platform::Component {
public:
    static constexpr float SHOW_SECONDS = 4.0f;
    static constexpr float FADE_SECONDS = 0.4f;

    platform::Text* MessageText = nullptr;

    // Shows the notice (again) for SHOW_SECONDS, in the current language.
    void Show();
    bool isShowing() const;

    void update() override;

private:
    void ApplyFade();
    float p_remaining = 0;
};
