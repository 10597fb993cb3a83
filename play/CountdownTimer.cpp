/*
 * Counts seconds down in a text label, each step scheduling the next one a second later.
 * Activating or deactivating cancels the pending step, so two chains never run together.
 */
#include "play/CountdownTimer.h"

#include "platform/Node.h"
#include "platform/Ui.h"

void CountdownTimer::Activate(int seconds) {
    // A second activation restarts the countdown instead of running two at once.
    cancelInvoke();
    if (node()) node()->setActive(true);
    currCountdownValue = static_cast<float>(seconds);
    CountdownStep();
}

void CountdownTimer::Deactivate() {
    cancelInvoke();
    if (node()) node()->setActive(false);
}

void CountdownTimer::CountdownStep() {
    // Ends the chain after 0 is reached. Activating with 0 or less also stops here, without
    // raising CountdownOver.
    if (currCountdownValue <= 0) return;
    if (txtTimer) txtTimer->text = "Time left:<BR>" + GetTimeText(static_cast<int>(currCountdownValue));
    invoke(1.0f, [this] {
        currCountdownValue -= 1;
        if (currCountdownValue == 0) {
            CountdownOver.emit();
            if (txtTimer) txtTimer->text = "Time left:<BR>0:00";
        }
        CountdownStep();
    });
}

std::string CountdownTimer::GetTimeText(int seconds) const {
    if (seconds < 10) return "0:0" + std::to_string(seconds);
    if (seconds < 60) return "0:" + std::to_string(seconds);
    // 125 gives 2 minutes and rest 5, padded to "2:05".
    const int minutes = seconds / 60;
    const int rest = seconds % 60;
    return std::to_string(minutes) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}
