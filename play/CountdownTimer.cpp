#include "play/CountdownTimer.h"

#include "platform/Ui.h"

void CountdownTimer::Activate(int seconds) {
    // stub
}

void CountdownTimer::Deactivate() {
    // stub
}

void CountdownTimer::CountdownStep() {
    // stub
}

std::string CountdownTimer::GetTimeText(int seconds) const {
    // stub
    return "";
}
