#include "interface/popups/PopupLevelOptions.h"

#include "platform/Ui.h"

void PopupLevelOptions::Activate() {
    // stub
}

void PopupLevelOptions::QuitClicked() {
    // stub
}

void PopupLevelOptions::CloseClicked() {
    // stub
}

void PopupLevelOptions::start() {
    // stub
}
