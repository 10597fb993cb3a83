#include "play/LevelColorsAndBackgroundsDisplayer.h"

#include "platform/Node.h"

std::string LevelColorsAndBackgroundsDisplayer::gemColor() const {
    // stub
    return "";
}

void LevelColorsAndBackgroundsDisplayer::start() {
    // stub
}

void LevelColorsAndBackgroundsDisplayer::fixedUpdate() {
    // stub
}

void LevelColorsAndBackgroundsDisplayer::SetUpLevelTheme() {
    // stub
}

void LevelColorsAndBackgroundsDisplayer::ShowBackground(float yPos, float backgroundWidth, float backgroundHeight) {
    // stub
}

platform::Color LevelColorsAndBackgroundsDisplayer::TileEffectColor() const {
    // stub
    return {};
}

platform::Color LevelColorsAndBackgroundsDisplayer::GemEffectColor() const {
    // stub
    return {};
}

void LevelColorsAndBackgroundsDisplayer::StartWhiteCoversAnimation() {
    // stub
}
