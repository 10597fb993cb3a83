/*
 * Counts earned stars as they land on the counter and announces worlds they open.
 * CreateStarAnimation sends pooled stars from a screen position to the counter's icon and records
 * them in p_flyingStars. The mover's arrival event, connected by Initialize, leads to
 * StarMovementCompleted, which gives the star back to the pool, adds it through
 * NewStarEarnedHandler and schedules a save. Initialize must therefore have connected before stars
 * are launched, or their landings go uncounted.
 */
#include "interface/MyStars.h"

#include <algorithm>
#include <string>

#include "content/Worlds.h"
#include "flow/AnalyticsManager.h"
#include "flow/FeaturesAccessManager.h"
#include "flow/GameFlowManager.h"
#include "flow/PlayerData.h"
#include "flow/SavedDataManager.h"
#include "interface/InterfaceManager.h"
#include "interface/ObjectPoolManager.h"
#include "interface/Star.h"
#include "interface/UIElementMover.h"
#include "interface/popups/PopupGuide.h"
#include "flow/Utils.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "platform/Ui.h"

namespace {

PlayerData* progress() {
    auto* g = GameFlowManager::instance();
    return g ? g->playerData() : nullptr;
}

// Empty for an unknown world and for one that has no guide; the caller then opens no popup.
std::string unlockGuide(const std::string& world) {
    const WorldRecord* w = Worlds::Find(world);
    return w ? w->unlockGuide : std::string();
}

constexpr float SAVE_DELAY = 3.0f;

} // namespace

void MyStars::Initialize() {
    auto* im = InterfaceManager::instance();
    UIElementMover* mover = im ? im->mover() : nullptr;
    // An existing connection is kept, since a second one would handle every landing twice. If
    // there is no mover yet, nothing is connected and a later call can try again.
    if (!mover || p_starMovement.connected()) return;
    p_starMovement = mover->StarMovementCompleted.connect([this](platform::RectTransform* rt) { StarMovementCompleted(rt); });
}

void MyStars::Activate() {
    if (StarsText) StarsText->text = std::to_string(progress() ? progress()->stars() : 0);
    ScreenBase::Activate();
    if (node()) node()->setActive(true);
}

// The arrival subscription is left in place here; it ends in onDestroy.
void MyStars::Deactivate() {
    ScreenBase::Deactivate();
    if (node()) node()->setActive(false);
}

// A destroyed counter stays in memory until the end of the frame; it counts no more arrivals.
void MyStars::onDestroy() { p_starMovement.disconnect(); }

void MyStars::CreateStarAnimation(int stars, platform::Vec2 origin) {
    auto* pool = ObjectPoolManager::instance();
    auto* im = InterfaceManager::instance();
    if (!pool || !im || !star) return;
    // The layout is settled before the icon's position is read, as all stars of this call fly to
    // that one destination.
    star->applyLayoutChain();
    const platform::Vec2 destination = star->position();
    const platform::Vec3 counterScale = star->node()->localScale();
    const float ratio = im->screenSizeRatio();
    for (int i = 0; i < stars; ++i) {
        // Staggers the stars: the first bounces at 0.2 and leaves at 0.5, the fifth bounces at 0.4
        // and leaves at 0.7.
        const float delay = 0.2f + 0.05f * static_cast<float>(i);
        platform::Node* object = pool->GetStar();
        if (!object) continue;
        auto* rt = object->getComponent<platform::RectTransform>();
        if (!rt) {
            pool->ReturnStarToPool(object);
            continue;
        }
        // Scatters the starting points up to 50 units around the origin, scaled with the screen,
        // so the stars do not lie on top of each other.
        const float length = platform::Random::Range(0.0f, 50.0f * ratio);
        const int angle = platform::Random::Range(0, 360);
        const platform::Vec2 start = origin + Utils::GetVectorByMagnitudeAndAngle(length, static_cast<float>(angle));
        object->setParent(StarsAnimationHolder ? StarsAnimationHolder->node() : node(), false);
        object->setActive(true);
        if (auto* s = object->getComponent<Star>()) s->ShowFull(false, 0, false, 0);
        // Parent and anchors are set before the position, because changing them afterwards could
        // shift the star from its starting point.
        rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
        rt->applyLayoutChain();
        rt->setPosition(start);
        object->setLocalScale({counterScale.x * 1.5f, counterScale.y * 1.5f, 1});
        // Recorded before the move is requested, so the arrival is recognised however soon it
        // comes.
        p_flyingStars.push_back(rt);
        im->BounceUIElement(rt, delay);
        if (UIElementMover* mover = im->mover()) mover->MoveUIElement(rt, destination, delay + 0.3f);
    }
    star->node()->setAsLastSibling();
}

bool MyStars::NewStarEarnedHandler() {
    // Asked before PayOwedStar, while the total still lacks this star. Asked afterwards, the
    // question would be about one star more, and the unlock would be missed.
    const std::string w = CheckForFeatureUnlockedPopup(1);
    const std::string guide = unlockGuide(w);
    auto* im = InterfaceManager::instance();
    if (!guide.empty() && im) im->OpenUnlockGuidePopup(guide);
    // Does not depend on the guide: a world without one still gets its ceremony on the main menu
    // and its analytics event.
    if (!w.empty()) {
        if (auto* flow = GameFlowManager::instance()) flow->setPendingWorldUnlockCeremoney(w);
        if (auto* analytics = AnalyticsManager::instance()) analytics->FeatureUnlocked(w);
    }
    if (PlayerData* pd = progress()) {
        pd->PayOwedStar();
        if (StarsText) StarsText->text = std::to_string(pd->stars());
    }
    return !w.empty();
}

// Only asks and changes nothing. If one addition opens two worlds, just the later one in unlock
// order is returned.
std::string MyStars::CheckForFeatureUnlockedPopup(int starsAdded) {
    std::string unlocked;
    // In the world table's unlock order: the last one that unlocks wins.
    for (const WorldRecord* world : Worlds::unlockOrder())
        if (FeaturesAccessManager::WillWorldUnlockWithStarsAddition(world->name, starsAdded)) unlocked = world->name;
    return unlocked;
}

void MyStars::StarMovementCompleted(platform::RectTransform* element) {
    // The mover flies other elements too; only our own stars count.
    auto it = std::find(p_flyingStars.begin(), p_flyingStars.end(), element);
    if (it == p_flyingStars.end()) return;
    // Removed before the object returns to the pool, since the same object may fly again and a
    // leftover entry would stand for a star that has already landed.
    p_flyingStars.erase(it);
    if (auto* pool = ObjectPoolManager::instance()) pool->ReturnStarToPool(element->node());
    if (auto* im = InterfaceManager::instance()) im->BounceUIElement(star, 0);
    NewStarEarnedHandler();
    // The first landing starts the delay and later ones do not extend it. Five stars landing
    // within 0.2 thus share one save, 3 after the first; clearing the flag in the callback lets
    // the next landing schedule another.
    if (!p_saveScheduled) {
        p_saveScheduled = true;
        invoke(SAVE_DELAY, [this] {
            p_saveScheduled = false;
            if (auto* saver = SavedDataManager::instance()) saver->SaveFile("myStars StarMovementCompleted");
        });
    }
}

