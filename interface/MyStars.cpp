#include "interface/MyStars.h"

#include "platform/Ui.h"

void MyStars::Initialize() {
    // stub
}

void MyStars::Activate() {
    // stub
}

void MyStars::Deactivate() {
    // stub
}

void MyStars::CreateStarAnimation(int stars, platform::Vec2 origin) {
    // stub
}

bool MyStars::NewStarEarnedHandler() {
    // stub
    return false;
}

std::string MyStars::CheckForFeatureUnlockedPopup(int starsAdded) {
    // stub
    return "";
}

void MyStars::StarMovementCompleted(platform::RectTransform* element) {
    // stub
}
