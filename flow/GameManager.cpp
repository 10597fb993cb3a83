#include "flow/GameManager.h"

#include "content/LevelCreator.h"
#include "flow/AdsManager.h"
#include "flow/AnalyticsManager.h"
#include "flow/AttributionManager.h"
#include "flow/EditorFlowManager.h"
#include "flow/GameFlowManager.h"
#include "flow/LevelFlowManager.h"
#include "flow/MyLevelsFlowManager.h"
#include "flow/RemoteConfigManager.h"
#include "flow/SavedDataManager.h"
#include "localisation/LanguageManager.h"
#include "platform/Node.h"
#include "play/LevelGameplayManager.h"
#include "play/LevelProgressChecker.h"
#include "play/RunwayManager.h"

namespace {
// Each object is named after its one component; adding the component runs its creation
// step at once, so it is registered before the next manager is made.
template <class T>
T* CreateManager(GameManager& gameManager, const std::string& name) {
    return gameManager.CreateNewManager(name)->addComponent<T>();
}
} // namespace

void GameManager::start() {
    CreateManager<RemoteConfigManager>(*this, "RemoteConfigManager");
    CreateManager<GameFlowManager>(*this, "GameFlowManager");
    CreateManager<AnalyticsManager>(*this, "AnalyticsManager");
    CreateManager<AdsManager>(*this, "AdsManager");
    CreateManager<SavedDataManager>(*this, "SavedDataManager");
    CreateManager<LevelGameplayManager>(*this, "LevelGameplayManager");
    CreateManager<LevelFlowManager>(*this, "LevelFlowManager");
    CreateManager<EditorFlowManager>(*this, "EditorFlowManager");
    CreateManager<MyLevelsFlowManager>(*this, "MyLevelsFlowManager");
    CreateManager<LevelCreator>(*this, "LevelCreator");
    CreateManager<LanguageManager>(*this, "LanguageManager");
    CreateManager<AttributionManager>(*this, "AttributionManager");
    CreateManager<RunwayManager>(*this, "RunwayManager");
    CreateManager<LevelProgressChecker>(*this, "LevelProgressChecker");
}

platform::Node* GameManager::CreateNewManager(const std::string& name) {
    // Without a holder from the layout the managers go under this object, which the
    // scene keeps for the whole run as well.
    platform::Node* parent = managersHolder ? managersHolder : node();
    return platform::Node::create(name, parent);
}
