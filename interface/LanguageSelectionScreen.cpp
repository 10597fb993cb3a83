#include "interface/LanguageSelectionScreen.h"

#include "platform/Node.h"
#include "platform/Ui.h"

void LanguageSelectionScreen::Activate() {
    // stub
}

void LanguageSelectionScreen::Deactivate() {
    // stub
}

void LanguageSelectionScreen::SetMenuShown(bool shown) {
    // stub
}

void LanguageSelectionScreen::SetRootFlag(int flagIndex) {
    // stub
}

void LanguageSelectionScreen::BounceRoot() {
    // stub
}

void LanguageSelectionScreen::CreateEntry(int index, const LanguageSelectionMenu::Entry& entry) {
    // stub
}

void LanguageSelectionScreen::BounceEntry(int index, float delay) {
    // stub
}

void LanguageSelectionScreen::HideEntry(int index) {
    // stub
}

void LanguageSelectionScreen::LanguageChanged() {
    // stub
}

void LanguageSelectionScreen::start() {
    // stub
}
