#include "interface/popups/PopupConfirmation.h"

#include "platform/Ui.h"

void PopupConfirmation::Activate(const std::string& type) {
    // stub
}

void PopupConfirmation::YesClicked() {
    // stub
}

void PopupConfirmation::NoClicked() {
    // stub
}

void PopupConfirmation::OKClicked() {
    // stub
}

void PopupConfirmation::start() {
    // stub
}
