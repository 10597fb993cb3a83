/*
 * Compares the player's stars with the cost of a world. The cost comes from the remote
 * configuration, or from its built-in default while no configuration manager exists.
 */
#include "flow/FeaturesAccessManager.h"

#include "content/Worlds.h"
#include "flow/PlayerData.h"
#include "flow/RemoteConfigManager.h"
#include "flow/Utils.h"

int FeaturesAccessManager::StarsRequiredForWorld(const std::string& world) {
    // Read at each call: a remote answer may arrive at any time in the run.
    const WorldRecord* w = Worlds::Find(world);
    // An unknown world also costs 0 and so counts as available.
    if (!w || w->costKey.empty()) return 0;
    const RemoteConfigManager* c = RemoteConfigManager::instance();
    return c ? c->featureCost(w->costKey) : RemoteConfigManager::FeatureCostDefault(w->costKey);
}

namespace {
int playerStars() {
    const PlayerData* player = Utils::playerData();
    return player ? player->stars() : 0;
}
} // namespace

bool FeaturesAccessManager::IsWorldAvailable(const std::string& world) {
    return playerStars() >= StarsRequiredForWorld(world);
}

bool FeaturesAccessManager::WillWorldUnlockWithStarsAddition(const std::string& world, int starsAddition) {
    const int cost = StarsRequiredForWorld(world);
    const int stars = playerStars();
    // With a cost of 30, going from 28 by 2 gives true; starting at 30 gives false, as the world
    // was already open.
    return stars < cost && stars + starsAddition >= cost;
}
