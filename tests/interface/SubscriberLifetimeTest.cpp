// Destroying a subscriber ends its subscriptions: the signals it listened to, raised
// afterwards, call nothing that was freed (the sanitiser build reports any such read).
#include "flow/RemoteConfigManager.h"
#include "interface/InterfaceManager.h"
#include "interface/MyStars.h"
#include "interface/UIElementMover.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/services/RemoteSettings.h"
#include "play/LevelGameplayManager.h"
#include "interface/LevelTimer.h"
#include "tests/support/GameHarness.h"

class SubscriberLifetime : public GameHarness {};

TEST_F(SubscriberLifetime, EachDestroyedSubscriberHearsNothingMore) {
    // A first start: mission 1 runs, so the gameplay manager listens to the level timer.
    Boot();
    Wait(3500);
    auto* im = InterfaceManager::instance();
    ASSERT_TRUE(im && im->myStars && im->mover() && im->levelTimer);
    ASSERT_TRUE(LevelGameplayManager::instance() && RemoteConfigManager::instance());
    UIElementMover* mover = im->mover();
    LevelTimer* timer = im->levelTimer;
    ASSERT_FALSE(mover->StarMovementCompleted.empty());
    ASSERT_FALSE(timer->CountdownOver.empty());

    im->myStars->node()->destroy();
    im->myStars = nullptr;
    LevelGameplayManager::instance()->node()->destroy();
    RemoteConfigManager::instance()->node()->destroy();
    Wait(50); // the frame's end frees them

    mover->StarMovementCompleted.emit(nullptr);
    timer->CountdownOver.emit();
    platform::services::RemoteSettings::FetchConfigs({}, {});
    Wait(50);
    EXPECT_TRUE(mover->StarMovementCompleted.empty());
    EXPECT_TRUE(timer->CountdownOver.empty());
}
