// The main menu's world buttons, the locked-world guide, the unlock ceremony and the stars
// counter.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "flow/GameFlowManager.h"
#include "flow/PlayerData.h"
#include "interface/InterfaceManager.h"
#include "interface/MainMenu.h"
#include "interface/MyStars.h"
#include "interface/PointerArrow.h"
#include "interface/WorldButton.h"
#include "interface/popups/PopupGuide.h"
#include "platform/Node.h"
#include "platform/Ui.h"
#include "tests/screens/ScreenFixture.h"

namespace {

// Boots the screens at a chosen window size, gives the player a star count, opens the menu or
// lands stars, and reads the widgets or the automation state once enough time has passed. The star
// count decides which worlds are open, so it is set before the opening or the star under test. The
// pending ceremony in the game flow links the two halves: a star that reaches a cost leaves a
// world's name there, and the opened menu takes it out when its arrow appears. Tests that need the
// whole popup flow are skipped unless the scene is integrated.
bool shown(const platform::Component* c) { return c && c->node()->activeSelf(); }

class MainMenuScreen : public ScreenFixture {
protected:
    // The WorldButton sits on the same node as the platform button. Most callers use the result
    // unchecked, so pass a button that stands for a world.
    WorldButton* World(platform::Button* b) { return b->node()->getComponent<WorldButton>(); }
};

TEST_F(MainMenuScreen, WorldButtonsShowTitleWhenOpenAndLockWithCostWhenLocked) {
    BootScreens(1080, 1920, true);
    // 15 lies between Runway's cost of 10 and Reverse's 20, so one opening gives both open and
    // locked buttons.
    player().setStars(15);
    mainMenu->Activate();
    struct Case {
        platform::Button* button;
        bool locked;
        std::string text; // the title when open, the cost when locked
    };
    const Case cases[] = {
        {mainMenu->CampaignButton, false, "Basic"}, {mainMenu->RunwayButton, false, "Runway"},
        {mainMenu->ReverseButton, true, "20"},      {mainMenu->MyLevelsButton, true, "100"},
        {mainMenu->EndlessButton, true, "200"},     {mainMenu->OneTouchButton, true, "9999"},
        {mainMenu->MixedButton, true, "9999"},
    };
    for (const Case& c : cases) {
        WorldButton* w = World(c.button);
        SCOPED_TRACE(c.button->node()->name());
        EXPECT_EQ(shown(w->LockedIcon), c.locked);
        EXPECT_EQ(shown(w->StarIcon), c.locked);
        // One text field is filled and the other must be truly empty, not merely hidden. With 15
        // stars, Reverse has the title "" and the cost "20", while Runway has "Runway" and "".
        EXPECT_EQ(w->WorldTextField->text, c.locked ? "" : c.text);
        EXPECT_EQ(w->StarsTextField->text, c.locked ? c.text : "");
        EXPECT_EQ(w->Background->sprite, c.locked ? w->LockedBackground : w->AvailableBackground);
    }
    // No world icon shows on a locked button; exactly its own on an open one.
    EXPECT_FALSE(shown(World(mainMenu->ReverseButton)->CampaignReverseIcon));
    EXPECT_TRUE(shown(World(mainMenu->RunwayButton)->CampaignRunwayIcon));
    EXPECT_FALSE(shown(World(mainMenu->RunwayButton)->CampaignRegularIcon));
    // The reset button is hidden at every opening.
    EXPECT_FALSE(shown(mainMenu->ResetProgressButton));
}

TEST_F(MainMenuScreen, LockedWorldExplainsItsCostAndOpenWorldEnters) {
    BootScreens(1080, 1920, true);
    if (!Integrated()) GTEST_SKIP() << "the game's scene has no interface yet";
    ASSERT_TRUE(ShowsScreen("MainMenu"));
    Tap("ReverseButton");
    // The popup needs time to open before the automation state is read.
    Wait(600);
    nlohmann::json popup = State()["popup"];
    ASSERT_TRUE(popup.is_object());
    EXPECT_EQ(popup["name"], "PopupGuide");
    EXPECT_EQ(popup["type"], "featureLocked");
    EXPECT_EQ(guide->StarsRequiredText->text, "20");
    // The tap on a locked button must end at the guide, without entering the world.
    EXPECT_EQ(game().currentWorld(), "none");
    Tap("OKButton");
    Wait(100);

    // Ten stars open Runway: its button now enters the world.
    player().setStars(10);
    // The menu is opened again after the star count changes, so the tap meets a button set up for
    // ten stars.
    im()->OpenMainMenu();
    Wait(1500);
    Tap("RunwayButton");
    Wait(100);
    EXPECT_EQ(game().currentWorld(), "campaignRunway");
}

// Timeline from the first opening: reopened at 200 ms, checked at 700 ms and again at 900 ms. The
// restarted ceremony is due at 800 ms.
TEST_F(MainMenuScreen, UnlockCeremonyWaitsItsDelayAndASecondOpeningRestartsIt) {
    BootScreens(1080, 1920, true);
    game().setPendingWorldUnlockCeremoney("endless");
    mainMenu->Activate();
    Wait(200);
    mainMenu->Activate(); // reopened before the 0.6 s ceremony: cancelled and scheduled again
    Wait(500);
    // At 700 ms a timer left over from the first opening would have fired at 600 ms and emptied
    // the name, so this check fails if the reopening does not cancel it.
    EXPECT_EQ(game().pendingWorldUnlockCeremoney(), "endless");
    EXPECT_FALSE(shown(mainMenu->NewFeaturePointer));
    Wait(200);
    EXPECT_EQ(game().pendingWorldUnlockCeremoney(), "");
    EXPECT_TRUE(shown(mainMenu->NewFeaturePointer));
    // The arrow stands on the Endless button.
    auto* arrow = mainMenu->NewFeaturePointer->node()->getComponent<platform::RectTransform>();
    auto* endless = mainMenu->EndlessButton->node()->getComponent<platform::RectTransform>();
    // The layout is applied before the rectangle is read, so the comparison uses the arrow's
    // current place. Just the horizontal centre is compared, because the arrow bounces.
    arrow->applyLayoutChain();
    EXPECT_NEAR(arrow->screenRect().center().x, endless->screenRect().center().x, 2.0f);
    mainMenu->Deactivate();
    EXPECT_FALSE(shown(mainMenu->NewFeaturePointer));
}

TEST_F(MainMenuScreen, TheCeremonyArrowLeavesTheOtherButtonsLabelsFree) {
    // Every window shape gets its own boot, and the Shutdown at the end of the loop body makes
    // room for the next one.
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{360, 780}, std::pair{2560, 1080}}) {
        BootScreens(w, h, true);
        player().setStars(5); // some worlds open (titles), the rest locked (costs)
        const std::pair<const char*, platform::Button*> worlds[] = {
            {"custom", mainMenu->MyLevelsButton},       {"campaignOneTouch", mainMenu->OneTouchButton},
            {"endless", mainMenu->EndlessButton},       {"campaignMixed", mainMenu->MixedButton},
            {"campaignRunway", mainMenu->RunwayButton}, {"campaignReverse", mainMenu->ReverseButton}};
        for (const auto& [world, target] : worlds) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " " + world);
            game().setPendingWorldUnlockCeremoney(world);
            mainMenu->Activate();
            // Longer than the 0.6 s ceremony delay, so the arrow is up before the sampling starts.
            Wait(700);
            ASSERT_TRUE(shown(mainMenu->NewFeaturePointer));
            auto* arrow = mainMenu->NewFeaturePointer->node()->getComponent<platform::RectTransform>();
            // Over a few bounces: the arrow's box against every other button's title, cost
            // and icons on show.
            float worst = 0;
            // 75 samples, 20 ms apart, so that an overlap at one point of the bounce is not
            // missed.
            for (int t = 0; t < 1500; t += 20) {
                Wait(20);
                arrow->applyLayoutChain();
                const platform::Rect a = arrow->screenRect();
                for (platform::Button* b : mainMenu->buttons) {
                    // The arrow may cover its own target, and the list may hold buttons that are
                    // not worlds.
                    if (b == target || !b->node()->getComponent<WorldButton>()) continue;
                    std::vector<platform::RectTransform*> parts;
                    b->node()->getComponentsInChildren<platform::RectTransform>(parts);
                    for (platform::RectTransform* part : parts) {
                        const std::string& name = part->node()->name();
                        // The button's own box and its decoration may lie under the arrow; what
                        // must stay readable is the text and the icons.
                        if (part->node() == b->node() || name == "Background" || name == "Glow" || name == "Light")
                            continue;
                        // The whole parent chain counts: a part that is active itself but sits
                        // under a hidden parent is not on show.
                        if (!part->node()->activeInHierarchy()) continue;
                        // An empty text still has a rectangle. A locked button's title is "" and
                        // would otherwise count as covered.
                        if (auto* text = part->node()->getComponent<platform::Text>(); text && text->text.empty())
                            continue;
                        const platform::Rect r = part->screenRect();
                        // Overlap along one axis: the smaller far edge minus the larger near edge.
                        // An arrow from 100 to 160 and a part from 150 to 250 give 160 - 150 = 10.
                        // A gap gives a negative number and touching edges give 0, and neither
                        // counts.
                        const float ox = std::min(a.x + a.w, r.x + r.w) - std::max(a.x, r.x);
                        const float oy = std::min(a.y + a.h, r.y + r.h) - std::max(a.y, r.y);
                        if (ox > 0 && oy > 0) {
                            worst = std::max(worst, oy);
                            ADD_FAILURE() << "arrow over " << b->node()->name() << "/" << name << " by " << oy
                                          << " px at " << t << " ms";
                        }
                    }
                }
                // The sample that finds an overlap reports every part it hits, then sampling ends
                // for this world, so one fault does not repeat for the remaining bounces.
                if (worst > 0) break;
            }
            mainMenu->Deactivate();
        }
        Shutdown();
    }
}

TEST_F(MainMenuScreen, StarCrossingACostAnnouncesTheLaterWorldOfTheOrder) {
    BootScreens(1080, 1920, true);
    player().setStars(19);
    // The handler adds the star itself, 19 to 20, and returns true because that star reaches a
    // cost.
    EXPECT_TRUE(myStars->NewStarEarnedHandler());
    EXPECT_EQ(player().stars(), 20);
    EXPECT_EQ(game().pendingWorldUnlockCeremoney(), "campaignReverse");
    EXPECT_EQ(myStars->StarsText->text, "20");
    if (Integrated()) {
        EXPECT_EQ(State()["popup"]["type"], "featureUnlockedReverse");
    }
    // Marks the ceremony as shown, so the name left by star 20 cannot be mistaken for one left by
    // star 21, which reaches no cost.
    game().WorldUnlockCeremoneyDisplayed();
    EXPECT_FALSE(myStars->NewStarEarnedHandler());
    EXPECT_EQ(game().pendingWorldUnlockCeremoney(), "");

    // Runway (10) and Gems (20) both open with eleven more stars from 9: Gems comes later.
    player().setStars(9);
    EXPECT_EQ(myStars->CheckForFeatureUnlockedPopup(11), "campaignReverse");
    // The argument is the number of stars gained: 9 + 1 = 10 reaches Runway alone, and a gain of 0
    // reaches nothing.
    EXPECT_EQ(myStars->CheckForFeatureUnlockedPopup(1), "campaignRunway");
    EXPECT_EQ(myStars->CheckForFeatureUnlockedPopup(0), "");
}

TEST_F(MainMenuScreen, FlyingStarsEachAddOneAndTheSaveFollowsOnce) {
    BootScreens(1080, 1920, true);
    if (!Integrated()) GTEST_SKIP() << "the game's scene has no interface yet";
    player().setStars(3);
    myStars->Activate();
    // Three flying stars on top of the three already owned must give 6, in the player's data and
    // in the counter alike.
    myStars->CreateStarAnimation(3, {540, 400});
    Wait(2500);
    EXPECT_EQ(player().stars(), 6);
    EXPECT_EQ(myStars->StarsText->text, "6");
    // The landing stars went back to the pool: nothing is left flying.
    EXPECT_EQ(myStars->StarsAnimationHolder->node()->childCount(), 0);
    // The stars are only on disk once the delayed save ran.
    Wait(3500);
    // The restart makes the next check read the saved count instead of the one in memory.
    Reboot();
    EXPECT_EQ(player().stars(), 6);
}

TEST_F(MainMenuScreen, AFlightUnlockingTwoWorldsGivesEachItsGuideAndCeremonyInTurn) {
    // The costs are written before the boot so that the game starts with them. From 9 stars, the
    // first landing star reaches 10 and the second 11, so two worlds open within one flight.
    WriteSettings({{"feature_cost_runway", 10}, {"feature_cost_reverse", 11}});
    BootScreens(1080, 1920, true);
    if (!Integrated()) GTEST_SKIP() << "the game's scene has no interface yet";
    player().setStars(9);
    myStars->Activate();
    myStars->CreateStarAnimation(3, {540, 400});
    Wait(2500);
    ASSERT_EQ(player().stars(), 12);
    // The first world's guide is open; the second waits behind it, on the same cover.
    EXPECT_EQ(State()["popup"]["type"], "featureUnlockedRunway");
    // Answers the guide directly instead of tapping its button; the wait then lets the next guide
    // take its place.
    game().GuideOKClicked(false);
    Wait(600);
    EXPECT_EQ(State()["popup"]["type"], "featureUnlockedReverse");
    EXPECT_TRUE(shown(im()->ScreensBlackCover));
    game().GuideOKClicked(false);
    Wait(600);
    EXPECT_TRUE(State()["popup"].is_null());

    // The menu celebrates Runway, then Gems.
    auto arrowOn = [&](platform::Button* b) {
        auto* arrow = mainMenu->NewFeaturePointer->node()->getComponent<platform::RectTransform>();
        auto* button = b->node()->getComponent<platform::RectTransform>();
        arrow->applyLayoutChain();
        return shown(mainMenu->NewFeaturePointer) &&
               std::abs(arrow->screenRect().center().x - button->screenRect().center().x) < 2.0f;
    };
    // Stars that land one by one queue both worlds, and the earlier one is reported first. A
    // single jump over both costs names just the later one, as the CheckForFeatureUnlockedPopup
    // test shows.
    EXPECT_EQ(game().pendingWorldUnlockCeremoney(), "campaignRunway");
    mainMenu->Activate();
    Wait(400);
    EXPECT_TRUE(arrowOn(mainMenu->RunwayButton));
    // Once the arrow stands on Runway, that name has left the queue and the next has moved up.
    EXPECT_EQ(game().pendingWorldUnlockCeremoney(), "campaignReverse");
    Wait(2000);
    EXPECT_TRUE(arrowOn(mainMenu->ReverseButton));
    EXPECT_FALSE(game().hasPendingWorldUnlockCeremoney());
}

} // namespace
