#include "interface/ScreenBase.h"

#include "platform/Node.h"
#include "platform/Ui.h"

void ScreenBase::Activate() {
    // stub
}

void ScreenBase::Deactivate() {
    // stub
}

bool ScreenBase::isActive() const {
    // stub
    return false;
}

void ScreenBase::BounceElements(bool buttonsOnly) {
    // stub
}

void ScreenBase::ColorElements(platform::Color fill, platform::Color blank, platform::Color back) {
    // stub
}

void ScreenBase::AddButtonDisabledVisuals(platform::Button* button) {
    // stub
}

void ScreenBase::RemoveButtonDisabledVisuals(platform::Button* button) {
    // stub
}

void ScreenBase::SetManualButtonDelay(const std::string& buttonName, float newDelay) {
    // stub
}

void ScreenBase::SetButtonText(platform::Button* button, const std::string& key) {
    // stub
}

void ScreenBase::SetText(platform::Text* textField, platform::Text* richTextField, const std::string& key) {
    // stub
}

void ScreenBase::SetRichText(platform::Text* richTextField, const std::string& key) {
    // stub
}
