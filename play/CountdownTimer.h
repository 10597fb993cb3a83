#pragma once
// A plain text countdown in whole seconds.
#include <string>

#include "platform/Component.h"
#include "platform/Signal.h"

namespace platform {
class Text;
}

class CountdownTimer : public platform::Component {
public:
    platform::Text* txtTimer = nullptr;
    // Raised when the countdown reaches 0.
    platform::Signal<> CountdownOver;
    // Seconds left.
    float currCountdownValue = 0;

    void Activate(int seconds);
    void Deactivate();

    // One second of the countdown routine.
    void CountdownStep();
    // "0:07", "0:42", "2:05".
    std::string GetTimeText(int seconds) const;
};
