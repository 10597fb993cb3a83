#include "interface/SplashScreen.h"

#include "platform/Ui.h"

void SplashScreen::SetDeactivation(float time, bool coverOnly) {
    // stub
}

void SplashScreen::StartDeactivation() {
    // stub
}

void SplashScreen::StartMoveTitle() {
    // stub
}

void SplashScreen::StartMoveCompany() {
    // stub
}

void SplashScreen::fixedUpdate() {
    // stub
}
