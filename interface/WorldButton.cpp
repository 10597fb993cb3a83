#include "interface/WorldButton.h"

#include "platform/Ui.h"

void WorldButton::UpdateVisuals(const std::string& world, bool locked, int stars) {
    // stub
}

void WorldButton::start() {
    // stub
}
