#include "flow/FeaturesAccessManager.h"

#include "content/LevelCreator.h"
#include "flow/PlayerData.h"
#include "flow/RemoteConfigManager.h"
#include "flow/Utils.h"

int FeaturesAccessManager::StarsRequiredForWorld(const std::string& world) {
    // Read at each call: a remote answer may arrive at any time in the run.
    using R = RemoteConfigManager;
    const R* c = R::instance();
    if (world == LevelCreator::WORLD_CAMPAIGN_MIXED) return c ? c->featureCostMixed() : R::FEATURE_COST_MIXED_DEFAULT;
    if (world == LevelCreator::WORLD_CUSTOM) return c ? c->featureCostEditor() : R::FEATURE_COST_EDITOR_DEFAULT;
    if (world == LevelCreator::WORLD_CAMPAIGN_ONE_TOUCH)
        return c ? c->featureCostOneTouch() : R::FEATURE_COST_ONE_TOUCH_DEFAULT;
    if (world == LevelCreator::WORLD_ENDLESS) return c ? c->featureCostEndless() : R::FEATURE_COST_ENDLESS_DEFAULT;
    if (world == LevelCreator::WORLD_CAMPAIGN_RUNWAY) return c ? c->featureCostRunway() : R::FEATURE_COST_RUNWAY_DEFAULT;
    if (world == LevelCreator::WORLD_CAMPAIGN_REVERSE)
        return c ? c->featureCostReverse() : R::FEATURE_COST_REVERSE_DEFAULT;
    return 0;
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
    return stars < cost && stars + starsAddition >= cost;
}
