// Bounces, flights, particles, the splash screen and the object pool.
#include <algorithm>
#include <vector>

#include "interface/InterfaceManager.h"
#include "interface/ObjectPoolManager.h"
#include "interface/SplashScreen.h"
#include "interface/Star.h"
#include "interface/Style.h"
#include "interface/UIElementBouncer.h"
#include "interface/UIElementMover.h"
#include "interface/UIParticlesManager.h"
#include "platform/Node.h"
#include "platform/Ui.h"
#include "tests/interface/InterfaceScene.h"

using namespace platform;

namespace {

// Compares with a small tolerance because sums such as 1 - 0.15 are not exact in floating point.
void ExpectColor(Color got, Color want) {
    EXPECT_NEAR(got.r, want.r, 1e-5f);
    EXPECT_NEAR(got.g, want.g, 1e-5f);
    EXPECT_NEAR(got.b, want.b, 1e-5f);
    EXPECT_NEAR(got.a, want.a, 1e-5f);
}

} // namespace

class MotionTest : public InterfaceScene {
protected:
    // A plain square image directly on the canvas, with equal x and y scale, for the motions to
    // work on.
    RectTransform* Element(float scale = 1) {
        Node* n = Style::MakeNode(canvas, "Element", {100, 100});
        n->setLocalScale({scale, scale, 1});
        return RectOf(n->addComponent<Image>());
    }
};

TEST_F(MotionTest, BounceOvershootsByATenthAndSettlesOnTheOriginalScale) {
    RectTransform* e = Element(0.8f);
    im->BounceUIElement(e, 0);
    float highest = 0;
    // Forty frames of 20 ms make 800 ms, enough for the bounce to end.
    for (int i = 0; i < 40; ++i) {
        Step(20);
        highest = std::max(highest, e->node()->localScale().x);
        EXPECT_EQ(e->node()->localScale().x, e->node()->localScale().y);
    }
    // The peak is 1.1 x 0.8 = 0.88. Frames only sample the motion and may step over its top, so a
    // highest value from 0.8712 upwards is accepted.
    EXPECT_GE(highest, 0.99f * 1.1f * 0.8f);
    EXPECT_LE(highest, 1.1f * 0.8f);
    // An exact comparison: a small error left here would add up over many bounces.
    EXPECT_EQ(e->node()->localScale().x, 0.8f);
    EXPECT_TRUE(im->bouncer()->bouncingData.empty());
}

// The second bounce starts while the element is larger than normal. If it took that size as its
// origin, the element would end up bigger with each interruption.
TEST_F(MotionTest, BouncingAgainRestartsFromTheScaleBeforeTheFirstBounce) {
    RectTransform* e = Element(1);
    im->BounceUIElement(e, 0);
    Run(100); // well into the overshoot
    ASSERT_GT(e->node()->localScale().x, 1.0f);
    im->BounceUIElement(e, 0);
    // The running bounce is replaced and no second entry is added for the same element.
    EXPECT_EQ(im->bouncer()->bouncingData.size(), 1u);
    EXPECT_EQ(im->bouncer()->bouncingData.front().originScale, 1.0f);
    Run(800);
    EXPECT_EQ(e->node()->localScale().x, 1.0f);
}

TEST_F(MotionTest, DelayedBounceKeepsTheElementHiddenUntilItsTime) {
    RectTransform* e = Element();
    im->BounceUIElement(e, 0.2f);
    // Stops 10 ms before the 200 ms delay is over; the next run goes 30 ms past it.
    Run(190);
    EXPECT_FALSE(Shown(e));
    Run(40);
    EXPECT_TRUE(Shown(e));
}

TEST_F(MotionTest, StarLandsExactlyOnItsDestinationAndArrivesOnce) {
    Star* star = Style::MakeStar(canvas, "FlyingStar", 80);
    RectTransform* plain = Element();
    RectOf(star)->setPosition({100, 100});
    plain->setPosition({100, 100});
    std::vector<RectTransform*> arrived;
    const platform::Connection listening =
        im->mover()->StarMovementCompleted.connect([&](RectTransform* rt) { arrived.push_back(rt); });
    // The fractions would reveal a landing that was rounded to whole pixels.
    const Vec2 destination{913.5f, 1711.25f};
    im->mover()->MoveUIElement(RectOf(star), destination, 0);
    // Waits 2 seconds, so it is still at its start after the first run of 1000 ms and has landed
    // by the end of the second, at 3500 ms.
    im->mover()->MoveUIElement(plain, destination, 2.0f);
    Run(1000);
    EXPECT_FLOAT_EQ(RectOf(star)->position().x, destination.x);
    EXPECT_FLOAT_EQ(RectOf(star)->position().y, destination.y);
    // Comparing the whole list checks both which element arrived and that it was reported once.
    EXPECT_EQ(arrived, std::vector<RectTransform*>{RectOf(star)});
    // The delayed one has not moved yet; it lands later without an arrival (not a star).
    EXPECT_EQ(plain->position().x, 100.0f);
    Run(2500);
    EXPECT_FLOAT_EQ(plain->position().y, destination.y);
    EXPECT_EQ(arrived.size(), 1u);
    EXPECT_TRUE(im->mover()->movingData.empty());
}

TEST_F(MotionTest, ColourRangeSpreadsAroundTheThemeColourWithinBounds) {
    UIParticlesManager* p = im->tileShapeParticles;
    p->SetColorRange(Color(1, 0, 0, 1));
    // The range reaches 0.15 to either side and is cut to 0 to 1. Red and alpha at 1 give 0.85 to
    // 1, green and blue at 0 give 0 to 0.15.
    ExpectColor(p->effectColorMin, Color(0.85f, 0, 0, 0.85f));
    ExpectColor(p->effectColorMax, Color(1, 0.15f, 0.15f, 1));
}

TEST_F(MotionTest, ParticlesLiveTheirTimeThenWaitInThePoolForTheNextBurst) {
    UIParticlesManager* p = im->starsParticles;
    // The maximum is set below the minimum on purpose. AddParticles raises it to 0.5, so each
    // particle lives exactly 500 ms.
    p->durationMin = 0.5f;
    p->durationMax = 0.2f; // corrected up to the minimum
    Node* holder = p->effectsHolder->node();
    const int before = holder->childCount();
    p->AddParticles({540, 960}, 6);
    EXPECT_EQ(p->durationMax, 0.5f);
    ASSERT_EQ(p->particlesData.size(), 6u);
    EXPECT_EQ(holder->childCount(), before + 6);
    for (const UIParticleData& d : p->particlesData) {
        EXPECT_TRUE(Shown(d.gameObject()));
        EXPECT_EQ(d.endTime() - d.startTime(), 500);
        const Vec2 pos = d.gameObject()->getComponent<RectTransform>()->position();
        // New particles start on a circle with the radius spread around the given point, here read
        // before any frame moves them.
        EXPECT_NEAR(std::hypot(pos.x - 540, pos.y - 960), p->spread, 0.01f);
    }
    // At 300 ms all six are still alive; the next run ends at 600 ms, past their 500.
    Run(300);
    EXPECT_EQ(p->particlesData.size(), 6u);
    Run(300);
    EXPECT_TRUE(p->particlesData.empty());
    EXPECT_EQ(p->gameObjectsPool.size(), 6u);
    for (Node* n : p->gameObjectsPool) EXPECT_FALSE(Shown(n));
    p->AddParticles({100, 100}, 4);
    EXPECT_EQ(holder->childCount(), before + 6); // reused, none created
    // Four of the six waiting nodes were taken for the new burst.
    EXPECT_EQ(p->gameObjectsPool.size(), 2u);
}

TEST_F(MotionTest, ShortCoverFadesQuicklyWithNothingOnIt) {
    SplashScreen* s = im->splashScreen;
    im->OpenSplashScreen(true);
    EXPECT_TRUE(Shown(s));
    EXPECT_TRUE(Shown(s->Background));
    for (const Component* c : std::initializer_list<const Component*>{s->Title, s->TitleReflection, s->Company,
                                                                      s->MirroringEffect, s->BlackCover})
        EXPECT_FALSE(Shown(c));
    // The background stays opaque up to here, at 490 ms. By 640 ms it is fading and by 840 ms the
    // screen is gone.
    Run(490);
    EXPECT_EQ(s->Background->color.a, 1.0f);
    Run(150);
    EXPECT_TRUE(Shown(s));
    EXPECT_LT(s->Background->color.a, 1.0f);
    Run(200); // twelve steps of 0.085
    EXPECT_FALSE(Shown(s));
}

TEST_F(MotionTest, FullSplashFadesInFromBlackMovesTheTitleApartAndLeaves) {
    SplashScreen* s = im->splashScreen;
    im->OpenSplashScreen(false);
    EXPECT_TRUE(Shown(s->BlackCover));
    EXPECT_TRUE(Shown(s->Title));
    // The starting heights are kept because the later checks compare movement and not fixed
    // positions.
    const float titleY = RectOf(s->Title)->anchoredPosition.y;
    const float reflectionY = RectOf(s->TitleReflection)->anchoredPosition.y;
    const float companyY = RectOf(s->Company)->anchoredPosition.y;
    Run(500);
    EXPECT_FALSE(Shown(s->BlackCover));
    Run(1700); // 2.2 s: nothing has moved yet
    EXPECT_EQ(RectOf(s->Company)->anchoredPosition.y, companyY);
    Run(200); // the company line leaves first
    EXPECT_LT(RectOf(s->Company)->anchoredPosition.y, companyY);
    EXPECT_EQ(RectOf(s->Title)->anchoredPosition.y, titleY);
    Run(400); // 2.8 s: the title rises, its reflection sinks by as much
    const float rise = RectOf(s->Title)->anchoredPosition.y - titleY;
    EXPECT_GT(rise, 0);
    // Title and reflection move by the same amount in opposite directions, so they have to be
    // changed together.
    EXPECT_FLOAT_EQ(reflectionY - RectOf(s->TitleReflection)->anchoredPosition.y, rise);
    EXPECT_TRUE(Shown(s->MirroringEffect));
    Run(240); // 3.04 s: the reflection is 1000 units away, the fade has begun
    EXPECT_FALSE(Shown(s->MirroringEffect));
    EXPECT_TRUE(Shown(s));
    Run(160); // two fade steps per fixed step
    EXPECT_FALSE(Shown(s));
}

TEST_F(MotionTest, PoolHandsOutIdleObjectsBeforeMakingNewOnes) {
    auto* pool = ObjectPoolManager::instance();
    ASSERT_NE(pool, nullptr);
    Node* a = pool->GetStar();
    Node* b = pool->GetStar();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_NE(a->getComponent<Star>(), nullptr);
    // Changes the parent and the scale, so that the checks after the return show the pool undoing
    // both.
    a->setParent(canvas);
    a->setLocalScale({2.5f, 2.5f, 1});
    pool->ReturnStarToPool(a);
    pool->ReturnStarToPool(b);
    EXPECT_FALSE(Shown(a));
    EXPECT_EQ(a->parent(), pool->node());
    EXPECT_EQ(a->localScale().x, 1.0f);
    // Both stars are idle now and a comes before b, so the order in which the pool hands them out
    // can be tested.
    EXPECT_EQ(pool->GetStar(), a); // the first idle one
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(pool->GetStar(), b);
    Node* mission = pool->GetCampaignMissionButton();
    ASSERT_NE(mission, nullptr);
    // Mission buttons are reused in the same way, through their own pair of methods.
    pool->ReturnCampaignMissionButtonToPool(mission);
    EXPECT_EQ(pool->GetCampaignMissionButton(), mission);
    EXPECT_NE(pool->GetCampaignMapSideTiles(), nullptr);
}
