#include "interface/TopBar.h"

#include "platform/Ui.h"

void TopBar::Activate(int currentLevelIndex, int totalLevels, bool isEditor) {
    // stub
}

void TopBar::SetCurrentLevelText(int currentLevelIndex, int totalLevels) {
    // stub
}

void TopBar::ApplySafeAreaYDifference(float yJump) {
    // stub
}

void TopBar::OptionsClicked() {
    // stub
}

void TopBar::SoundClicked() {
    // stub
}

void TopBar::SaveClicked() {
    // stub
}

void TopBar::ClearClicked() {
    // stub
}

void TopBar::SkipLevelClicked() {
    // stub
}

void TopBar::UpdateSoundButtonSprite() {
    // stub
}

void TopBar::start() {
    // stub
}
