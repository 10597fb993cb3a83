#include "interface/popups/PopupGuide.h"

#include "interface/Star.h"
#include "platform/Ui.h"

void PopupGuide::ShowGuide(const std::string& guide, int value) {
    // stub
}

void PopupGuide::OKClicked() {
    // stub
}

void PopupGuide::start() {
    // stub
}
