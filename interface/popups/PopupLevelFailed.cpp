#include "interface/popups/PopupLevelFailed.h"

#include "platform/Ui.h"

void PopupLevelFailed::ShowMessage(const std::string& failReason) {
    // stub
}

void PopupLevelFailed::RetryClicked() {
    // stub
}

void PopupLevelFailed::QuitClicked() {
    // stub
}

void PopupLevelFailed::start() {
    // stub
}
