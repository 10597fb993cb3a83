#pragma once
// Star costs of the worlds and whether the player's stars open them.
#include <string>

class FeaturesAccessManager {
public:
    // 0 for worlds whose record has no cost key (Basic, the editor, no world).
    static int StarsRequiredForWorld(const std::string& world);
    static bool IsWorldAvailable(const std::string& world);
    // Whether adding starsAddition stars crosses the world's cost from below.
    static bool WillWorldUnlockWithStarsAddition(const std::string& world, int starsAddition);
};
