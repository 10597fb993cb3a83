#include "flow/FeaturesAccessManager.h"

int FeaturesAccessManager::StarsRequiredForWorld(const std::string& world) {
    // stub
    return 0;
}

bool FeaturesAccessManager::IsWorldAvailable(const std::string& world) {
    // stub
    return false;
}

bool FeaturesAccessManager::WillWorldUnlockWithStarsAddition(const std::string& world, int starsAddition) {
    // stub
    return false;
}
