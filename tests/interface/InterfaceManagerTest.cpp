// What the interface manager shows and hides together: menu states, covers behind popups,
// the level bars, the delayed level-complete popup and the safe area.
#include <functional>
#include <string>
#include <vector>

#include "flow/GameFlowManager.h"
#include "flow/SavedLevelData.h"
#include "interface/CampaignDisplayer.h"
#include "interface/EditorMenu.h"
#include "interface/InterfaceManager.h"
#include "interface/LanguageSelectionScreen.h"
#include "interface/MainMenu.h"
#include "interface/MyLevelsMenu.h"
#include "interface/LevelTimer.h"
#include "interface/MyStars.h"
#include "interface/PlayScreen.h"
#include "interface/RunwayStatus.h"
#include "interface/SplashScreen.h"
#include "interface/TopBar.h"
#include "interface/UIElementBouncer.h"
#include "interface/UIElementMover.h"
#include "interface/UIParticlesManager.h"
#include "interface/popups/PopupConfirmation.h"
#include "interface/popups/PopupGameReview.h"
#include "interface/popups/PopupGuide.h"
#include "interface/popups/PopupLevelComplete.h"
#include "interface/popups/PopupLevelFailed.h"
#include "interface/popups/PopupLevelOptions.h"
#include "interface/popups/PopupMyLevelSelected.h"
#include "interface/popups/PopupSaveEditorLevel.h"
#include "play/LevelGameplayManager.h"
#include "play/PlayEvents.h"
#include "play/PlayScreenView.h"
#include "content/TileTypes.h"
#include "platform/Application.h"
#include "platform/Audio.h"
#include "platform/Node.h"
#include "platform/Ui.h"
#include "tests/interface/InterfaceScene.h"

using namespace platform;

namespace {

// The data string opens with the same 4 and 4 that are passed as separate arguments and then lists
// sixteen cells, one for each place of a 4 x 4 grid. Counted from 0, the b cells are at 0, 5, 10
// and 15, which is the diagonal. A change of size has to change the arguments and the string
// together.
SavedLevelData SavedLevel() {
    SavedLevelData d;
    d.SetData("Mine", "square", "1horizontal", 4, 4, "4_4_b_w_w_w_w_b_w_w_w_w_b_w_w_w_w_b", 0, 0);
    return d;
}

} // namespace

// Adds one reading of the two black covers to the scene. Each test starts on a freshly built scene
// from the inherited SetUp, so no cover or popup carries over from one test to the next.
class InterfaceManagerTest : public InterfaceScene {
protected:
    // Light and Strong are the same object, DefaultBlackCover, told apart by its alpha. Screens is
    // the separate ScreensBlackCover.
    enum class Cover { None, Light, Strong, Screens };
    Cover CoverShown() const {
        // At most one cover may be up, so each call to CoverShown also checks that rule. It uses
        // EXPECT because ASSERT returns without a value, which does not compile in a function that
        // returns a Cover.
        const bool def = Shown(im->DefaultBlackCover), screens = Shown(im->ScreensBlackCover);
        EXPECT_FALSE(def && screens) << "both covers are up";
        if (screens) return Cover::Screens;
        if (!def) return Cover::None;
        // An alpha of exactly 0.5 still counts as light.
        return im->DefaultBlackCover->color.a > 0.5f ? Cover::Strong : Cover::Light;
    }
};

// Looks at the state right after the fixture has called Activate and run one frame with no time
// passing. No menu has been asked for yet.
TEST_F(InterfaceManagerTest, StartUpLeavesEverythingClosedAndShowsTheVersion) {
    // The members have different types, so the list names const Component* as the common one; a
    // bare braced list could not deduce it.
    for (const Component* c : std::initializer_list<const Component*>{
             im->mainMenu, im->editorMenu, im->myLevelsMenu, im->topBar, im->runwayStatus, im->levelTimer,
             im->popupLevelOptions, im->popupLevelFailed, im->popupLevelComplete, im->popupConfirmation,
             im->popupGuide, im->popupGameReview, im->popupSaveEditorLevel, im->popupMyLevelSelected,
             im->DefaultBlackCover, im->ScreensBlackCover, im->languageSelectionMenu, im->splashScreen})
        EXPECT_FALSE(Shown(c)) << (c ? c->node()->name() : "missing");
    ASSERT_NE(CampaignDisplayer::instance(), nullptr);
    EXPECT_FALSE(Shown(CampaignDisplayer::instance()));
    EXPECT_NE(im->bouncer(), nullptr);
    EXPECT_NE(im->mover(), nullptr);
    EXPECT_EQ(im->VersionText->text, "ver " + Application::version());
    // On the fixture's 1080 x 1920 screen the canvas has the same size and the ratio is 1.
    EXPECT_EQ(im->canvasWidth(), 1080);
    EXPECT_EQ(im->canvasHeight(), 1920);
    EXPECT_FLOAT_EQ(im->screenSizeRatio(), 1.0f);
}

// Goes from menu to map to level and back to the menu on one manager. The test closes nothing by
// hand between the stages, so each Prepare call has to take down what the stage before left open.
TEST_F(InterfaceManagerTest, MenuMapAndLevelEachShowTheirPiecesTogether) {
    im->PrepareForMainMenu(false, false);
    im->OpenMainMenu();
    EXPECT_TRUE(Shown(im->mainMenuBackgroundGO));
    EXPECT_TRUE(Shown(im->VersionText));
    EXPECT_TRUE(Shown(im->myStars));
    EXPECT_TRUE(Shown(im->languageSelectionMenu));
    EXPECT_TRUE(Shown(im->mainMenu));
    EXPECT_EQ(CoverShown(), Cover::Light);
    // The main menu keeps the default background colour although the light cover is up. The tinted
    // colour belongs to the editor, the level list and the popup over that list.
    EXPECT_EQ(im->mainMenuBackgroundGO->getComponent<Image>()->color, im->MenuColorDefault);
    // The fixture has already called SetNewColors on the game flow, so the menu has to pick up the
    // colours chosen there.
    EXPECT_EQ(im->mainMenu->fillColor(), flow->fillColor());
    EXPECT_EQ(im->mainMenu->backColor(), flow->backColor());

    im->PrepareForCampaignMap(false);
    EXPECT_FALSE(Shown(im->mainMenu));
    EXPECT_FALSE(Shown(im->mainMenuBackgroundGO));
    EXPECT_FALSE(Shown(im->VersionText));
    EXPECT_FALSE(Shown(im->languageSelectionMenu));
    // The stars are the one menu piece checked here that stays up on the map; they go only when a
    // level is prepared.
    EXPECT_TRUE(Shown(im->myStars));
    EXPECT_EQ(CoverShown(), Cover::None);

    im->PrepareForLevel(true, false, false, false);
    EXPECT_FALSE(Shown(im->myStars));
    // The bars are opened by a separate call after PrepareForLevel. This kind of level shows the
    // timer at the bottom, and the Runway status has to stay hidden.
    im->ShowRegularTopAndBottomBars(0, 3, 60, 40000, 20000);
    EXPECT_TRUE(Shown(im->topBar));
    EXPECT_TRUE(Shown(im->levelTimer));
    EXPECT_FALSE(Shown(im->runwayStatus));

    // Back to the menu from the level: bars down, menu pieces up.
    im->PrepareForMainMenu(false, true);
    EXPECT_FALSE(Shown(im->topBar));
    EXPECT_FALSE(Shown(im->levelTimer));
    EXPECT_TRUE(Shown(im->mainMenuBackgroundGO));
    EXPECT_TRUE(Shown(im->myStars));
}

// The two menus open alike but close differently: CloseEditorMenu takes the cover down,
// CloseMyLevelsMenu does not. A caller that closes the level list must therefore deal with the
// cover itself.
TEST_F(InterfaceManagerTest, EditorAndMyLevelsOpenOnTheLightCoverOverTheTintedBackground) {
    im->PrepareForMainMenu(false, false);
    im->OpenEditorMenu();
    EXPECT_TRUE(Shown(im->editorMenu));
    EXPECT_EQ(CoverShown(), Cover::Light);
    EXPECT_EQ(im->mainMenuBackgroundGO->getComponent<Image>()->color, im->MenuColorWithPopups);
    im->CloseEditorMenu();
    EXPECT_EQ(CoverShown(), Cover::None);
    EXPECT_FALSE(Shown(im->editorMenu));

    im->OpenMyLevelsMenu();
    EXPECT_TRUE(Shown(im->myLevelsMenu));
    EXPECT_EQ(CoverShown(), Cover::Light);
    im->CloseMyLevelsMenu(); // leaves the cover for what comes next
    EXPECT_FALSE(Shown(im->myLevelsMenu));
    EXPECT_EQ(CoverShown(), Cover::Light);
    // Passing false brings back the untinted colour.
    im->ColorMenuBackground(false);
    EXPECT_EQ(im->mainMenuBackgroundGO->getComponent<Image>()->color, im->MenuColorDefault);
}

// Runs one open and close sequence over a table of popups. A new popup needs only a new row with
// the cover it lies on and the cover left after closing.
TEST_F(InterfaceManagerTest, EachPopupLiesOnItsCoverAndClosingTakesTheCoverAway) {
    // The popup is held as a function, so the pointer is fetched when the check runs and not when
    // the table is built.
    struct Case {
        std::string name;
        std::function<void()> open, close;
        std::function<ScreenBase*()> popup;
        // The cover expected while the popup is open, then the one expected once it has closed.
        Cover cover, afterClose;
    };
    // Declared before the table because the myLevel row captures it by reference and reads it when
    // the row runs.
    const SavedLevelData saved = SavedLevel();
    // The last argument in the complete row is a delay of 0. The loop checks straight after
    // opening, without running a frame, so a delayed popup would not be up yet.
    const std::vector<Case> cases = {
        {"options", [&] { im->OpenLevelOptionsPopup(); }, [&] { im->CloseLevelOptionsPopup(); },
         [&] { return im->popupLevelOptions.get(); }, Cover::Light, Cover::None},
        {"failed", [&] { im->OpenLevelFailedPopup("timeUp"); }, [&] { im->CloseLevelFailedPopup(); },
         [&] { return im->popupLevelFailed.get(); }, Cover::Light, Cover::None},
        {"complete", [&] { im->ShowLevelCompletedPopup(2, 12345, 0, false, 0); }, [&] { im->CloseLevelCompletePopup(); },
         [&] { return im->popupLevelComplete.get(); }, Cover::Strong, Cover::None},
        {"confirmation", [&] { im->OpenConfirmationPopup("resetProgress"); }, [&] { im->CloseConfirmationPopup(); },
         [&] { return im->popupConfirmation.get(); }, Cover::Light, Cover::None},
        {"save", [&] { im->OpenSaveEditorLevelPopup(); }, [&] { im->CloseSaveEditorLevelPopup(); },
         [&] { return im->popupSaveEditorLevel.get(); }, Cover::Light, Cover::None},
        {"guide", [&] { im->OpenGuidePopup("firstLevel", 0); }, [&] { im->CloseGuidePopup(); },
         [&] { return im->popupGuide.get(); }, Cover::Screens, Cover::None},
        // The review popup leaves the cover to whatever it opens next.
        {"review", [&] { im->OpenGameReviewPopup(); }, [&] { im->CloseGameReviewPopup(); },
         [&] { return im->popupGameReview.get(); }, Cover::Screens, Cover::Screens},
        {"myLevel", [&] { im->OpenMyLevelSelectedPopup(0, saved); }, [&] { im->CloseMyLevelSelectedPopup(false); },
         [&] { return im->popupMyLevelSelected.get(); }, Cover::Screens, Cover::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts with no cover, so the one seen after opening comes from that popup.
        // Without this the review row, which leaves the screens cover up, would affect the myLevel
        // row after it.
        im->HideBlackCover();
        c.open();
        EXPECT_TRUE(Shown(c.popup()));
        EXPECT_EQ(CoverShown(), c.cover);
        c.close();
        EXPECT_FALSE(Shown(c.popup()));
        // Checked after the first close only; the second close is there to show that the popup
        // stays hidden.
        EXPECT_EQ(CoverShown(), c.afterClose);
        // Closing again only hides what is already hidden.
        c.close();
        EXPECT_FALSE(Shown(c.popup()));
    }
}

// CoverShown fails when both covers are up, so reading Screens here also proves that the default
// cover went down. Closing the guide does not bring the default cover back.
TEST_F(InterfaceManagerTest, GuideOverTheDefaultCoverSwapsIt) {
    im->ShowDefaultBlackCover(false);
    im->OpenGuidePopup("featureLocked", 10);
    EXPECT_EQ(CoverShown(), Cover::Screens);
    im->CloseGuidePopup();
    EXPECT_EQ(CoverShown(), Cover::None);
}

// The argument of CloseMyLevelSelectedPopup decides the cover: true goes back to the light cover
// under the level list, false clears it for a level.
TEST_F(InterfaceManagerTest, MyLevelPopupClosedByThePlayerLeavesTheLightCoverForTheList) {
    const SavedLevelData saved = SavedLevel();
    im->OpenMyLevelsMenu();
    im->OpenMyLevelSelectedPopup(0, saved);
    // The list had put up the light cover, and the popup replaces it with the screens cover while
    // the background keeps its tint.
    EXPECT_EQ(CoverShown(), Cover::Screens);
    EXPECT_EQ(im->mainMenuBackgroundGO->getComponent<Image>()->color, im->MenuColorWithPopups);
    im->CloseMyLevelSelectedPopup(true);
    EXPECT_EQ(CoverShown(), Cover::Light);
    // Opened a second time from the light cover, so both ways of closing are tried from the same
    // starting state.
    im->OpenMyLevelSelectedPopup(0, saved);
    im->CloseMyLevelSelectedPopup(false); // a level starts
    EXPECT_EQ(CoverShown(), Cover::None);
}

// anyLevelPopupsOpened reports seven popups but leaves out the one for a chosen saved level.
TEST_F(InterfaceManagerTest, LevelPopupsBlockPlayButTheMyLevelPopupDoesNot) {
    EXPECT_FALSE(im->anyLevelPopupsOpened());
    const std::vector<std::function<ScreenBase*()>> popups = {
        [&] { return im->popupLevelComplete.get(); }, [&] { return im->popupLevelFailed.get(); },
        [&] { return im->popupLevelOptions.get(); },  [&] { return im->popupGuide.get(); },
        [&] { return im->popupSaveEditorLevel.get(); }, [&] { return im->popupConfirmation.get(); },
        [&] { return im->popupGameReview.get(); }};
    // The popups are activated directly and one at a time, so each has to turn the answer true on
    // its own. The covers play no part here.
    for (const auto& popup : popups) {
        SCOPED_TRACE(popup()->node()->name());
        popup()->Activate();
        EXPECT_TRUE(im->anyLevelPopupsOpened());
        popup()->Deactivate();
        // The answer has to drop back to false each time, or the check for the next popup would
        // pass because of the one before.
        EXPECT_FALSE(im->anyLevelPopupsOpened());
    }
    im->OpenMyLevelSelectedPopup(0, SavedLevel());
    EXPECT_FALSE(im->anyLevelPopupsOpened());
}

TEST_F(InterfaceManagerTest, LevelCompletePopupOpensAtOnceOrAfterItsDelayWithTheLatestData) {
    // With a delay of 0 the popup opens within the call, before any frame runs.
    im->ShowLevelCompletedPopup(3, 9000, 0, true, 0);
    EXPECT_TRUE(Shown(im->popupLevelComplete));
    EXPECT_EQ(CoverShown(), Cover::Strong);
    im->CloseLevelCompletePopup();

    // The delayed opening depends on an active level, as the last part of this test shows, and the
    // fixture creates no gameplay manager of its own.
    auto* gameplay = platform::Node::create("LevelGameplayManager")->addComponent<LevelGameplayManager>();
    gameplay->isLevelActive = true;
    // Taking this request as time 0, its popup is due at 500 ms.
    im->ShowLevelCompletedPopup(1, 50000, 0, false, 0.5f);
    EXPECT_FALSE(Shown(im->popupLevelComplete));
    Run(200);
    // A second request before the first opens overwrites what the opening reads.
    im->ShowLevelCompletedPopup(2, 30000, 0, true, 0.5f);
    // The second request came at 200 ms and is due at 700 ms. This run ends at 450 ms, before
    // either of them.
    Run(250);
    EXPECT_FALSE(Shown(im->popupLevelComplete));
    // Ends at 550 ms. The first request's delay has run out, so the popup opens then, but with the
    // second request's values.
    Run(100);
    EXPECT_TRUE(Shown(im->popupLevelComplete));
    EXPECT_EQ(im->levelCompletePopup_difficultyCompleted, 2);
    EXPECT_EQ(im->levelCompletePopup_goalValue, 30000);
    EXPECT_TRUE(im->levelCompletePopup_showBest);
    im->CloseLevelCompletePopup();
    // Ends at 850 ms, past the 700 ms at which the second request is due. Closing the popup does
    // not cancel an opening that is still waiting.
    Run(300);
    EXPECT_TRUE(Shown(im->popupLevelComplete)); // the second request opens it again
    im->CloseLevelCompletePopup();

    // A player who quits during the delay is not shown the popup on another screen.
    im->ShowLevelCompletedPopup(2, 30000, 0, true, 0.5f);
    // The level ends after the request but before its 500 ms are over. The 600 ms run goes past
    // the due time, so the popup stays away because of this flag and not for lack of time.
    gameplay->isLevelActive = false;
    Run(600);
    EXPECT_FALSE(Shown(im->popupLevelComplete));
}

// The waiting message is a text on the screens cover, which the guide and other popups also use.
// It has to be emptied again and not just hidden along with the cover.
TEST_F(InterfaceManagerTest, AdvertisementWaitShowsItsMessageOnlyWhileItLasts) {
    im->ShowAdLoading();
    EXPECT_TRUE(Shown(im->ScreensBlackCover));
    Text* message = im->ScreensBlackCover->node()->getComponentInChildren<Text>();
    // ASSERT, because the lines below read through this pointer.
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text, "Please wait...");
    im->RemoveAdLoading();
    EXPECT_EQ(CoverShown(), Cover::None);
    // A popup on the same cover later does not show a stale message.
    im->OpenGuidePopup("firstLevel", 0);
    EXPECT_EQ(message->text, "");
}

// ShowRunwayTopAndBottomBars is called for each level of a series, but the points belong to the
// whole series. Later calls may update the level label and must leave the points alone.
TEST_F(InterfaceManagerTest, RunwayBarsOpenOnceASeriesAndAllBarsGoTogether) {
    flow->SetCurrentWorld("campaignRunway");
    im->ShowRunwayTopAndBottomBars(0, 3, 300, 100, 200, 300);
    EXPECT_TRUE(Shown(im->topBar));
    EXPECT_TRUE(Shown(im->runwayStatus));
    EXPECT_FALSE(Shown(im->levelTimer));
    // Gives the second call something to lose: the 150 has to be there still after it.
    im->runwayStatus->SetPlayerPoints(150);
    im->ShowRunwayTopAndBottomBars(2, 3, 300, 100, 200, 300);
    EXPECT_EQ(im->runwayStatus->playerPoints, 150);
    // The level number passed in counts from 0, so 2 of 3 reads as Level 3 / 3.
    EXPECT_EQ(im->topBar->CurrentLevelText->text, "Level 3 / 3");
    im->HideTopAndBottomBars();
    EXPECT_FALSE(Shown(im->topBar));
    EXPECT_FALSE(Shown(im->runwayStatus));
    EXPECT_FALSE(Shown(im->levelTimer));
}

// Stopping the timer and hiding its bar are separate. DeactivateBottomBarTimer does only the
// first, so the slider and the time text stay up.
TEST_F(InterfaceManagerTest, TimedBarsStartTheTimerAndEndingTheMissionKeepsItsBar) {
    im->ShowRegularTopAndBottomBars(4, 10, 60, 40000, 20000);
    EXPECT_EQ(im->topBar->CurrentLevelText->text, "Level 5 / 10");
    EXPECT_TRUE(im->levelTimer->timerActive);
    // No frame has run since the bars were opened, so the full 60 seconds are still there.
    EXPECT_EQ(im->levelTimer->secondsLeft, 60);
    // Changes only the label and, as above, counts from 0: 5 becomes Level 6.
    im->UpdateTopBarLevelProgress(5, 10);
    EXPECT_EQ(im->topBar->CurrentLevelText->text, "Level 6 / 10");
    im->DeactivateBottomBarTimer();
    EXPECT_FALSE(im->levelTimer->timerActive);
    EXPECT_TRUE(Shown(im->levelTimer->TimeSlider));
    EXPECT_TRUE(Shown(im->levelTimer->TimeLeftText));
}

// The probe is moved in world units. Only x and y are passed in; the z of -2 comes from the
// method.
TEST_F(InterfaceManagerTest, PointerProbeFollowsThePlayAndParksOutOfReach) {
    ASSERT_NE(im->mouseCollider, nullptr);
    im->UpdateMouseColliderPosition({1.5f, -2.0f});
    EXPECT_EQ(im->mouseCollider->position().x, 1.5f);
    EXPECT_EQ(im->mouseCollider->position().y, -2.0f);
    EXPECT_EQ(im->mouseCollider->position().z, -2.0f);
    im->DeactivateMouseCollider();
    // Parked far outside the view of the fixture's camera, whose orthographicSize is 5.
    EXPECT_EQ(im->mouseCollider->position().x, -1000.0f);
    EXPECT_EQ(im->mouseCollider->position().y, -1000.0f);
}

// What play raises, the interface makes heard and seen: the tile sounds, the bursts of the
// kind the tile lost, the particles' look for the level, the Runway points.
TEST_F(InterfaceManagerTest, PlayEventsBecomeSoundsParticlesAndPoints) {
    // The events are emitted directly, with no level running, so what follows comes from the
    // interface's own listeners.
    auto& events = play::PlayEvents::current();
    auto& mixer = Mixer::instance();
    // Counts taken beforehand let the checks below compare the growth. No frame runs in this test,
    // so no particle can reach its end time between the checks.
    const size_t shapes = im->tileShapeParticles->particlesData.size();
    const size_t gems = im->tileGemParticles->particlesData.size();

    mixer.clearPlayedLog();
    // Painting a tile makes a sound but no burst.
    events.tilePainted.emit({{300, 900}, false});
    EXPECT_EQ(mixer.playedLog(), std::vector<std::string>{"colorTile"});
    EXPECT_EQ(im->tileShapeParticles->particlesData.size(), shapes);

    mixer.clearPlayedLog();
    // The flag chooses the burst: false adds CLEAR_PARTICLES to the shape particles, true adds
    // them to the gem particles. The second event must leave the shape count where the first one
    // put it.
    events.tileCleared.emit({{300, 900}, false});
    EXPECT_EQ(mixer.playedLog(), std::vector<std::string>{"clearTile"});
    EXPECT_EQ(im->tileShapeParticles->particlesData.size(), shapes + PlayScreen::CLEAR_PARTICLES);
    events.tileCleared.emit({{300, 900}, true});
    EXPECT_EQ(im->tileGemParticles->particlesData.size(), gems + PlayScreen::CLEAR_PARTICLES);
    EXPECT_EQ(im->tileShapeParticles->particlesData.size(), shapes + PlayScreen::CLEAR_PARTICLES);

    // The first colour is pure red and goes to the shapes, the second is pure blue and goes to the
    // gems. Were they swapped, neither of the two channels checked would reach 1.
    events.themeChosen.emit({Color(1, 0, 0, 1), Color(0, 0, 1, 1)});
    EXPECT_FLOAT_EQ(im->tileShapeParticles->effectColorMax.r, 1);
    EXPECT_FLOAT_EQ(im->tileGemParticles->effectColorMax.b, 1);
    // The tile type of the level decides the sprite of the shape particles.
    events.levelBuilt.emit({TileTypes::TYPE_HEXAGON});
    EXPECT_EQ(im->tileShapeParticles->effectSprite, im->particleSpriteHexagon);

    // The status bar is set up before the event, so the 42 has to replace whatever points Activate
    // left.
    im->runwayStatus->Activate(100, 50, 70, 90);
    events.runwayPointsChanged.emit(42);
    EXPECT_EQ(im->runwayStatus->playerPoints, 42);
}

// Play reads the screen through the interface while it lives, and the bare screen after.
TEST_F(InterfaceManagerTest, PlaySeesTheBarsAndPopupsAndLosesThemWithTheInterface) {
    // This refers to the view that is current now. After the interface is destroyed the test calls
    // current() again and does not use this reference, whose object may be gone.
    const PlayScreenView& view = PlayScreenView::current();
    ASSERT_NE(dynamic_cast<const PlayScreen*>(&view), nullptr);
    im->ShowRegularTopAndBottomBars(0, 3, 60, 40000, 20000);
    EXPECT_TRUE(view.topBarShowing());
    EXPECT_GT(view.topBarHeight(), 0);
    EXPECT_GT(view.bottomBarHeight(), 0);
    EXPECT_FLOAT_EQ(view.topBarYStartPos(), im->topBarYStartPos());
    // The view returns the timer as its model type, so the interface's own pointer is cast to that
    // type for the comparison.
    EXPECT_EQ(view.levelTimer(), static_cast<LevelTimerModel*>(im->levelTimer));
    EXPECT_FALSE(view.anyLevelPopupsOpened());
    im->OpenLevelOptionsPopup();
    EXPECT_TRUE(view.anyLevelPopupsOpened());

    auto& mixer = Mixer::instance();
    // A frame runs after this so that the teardown is finished before the checks.
    im->node()->destroy();
    Step();
    EXPECT_EQ(InterfaceManager::instance(), nullptr);
    EXPECT_EQ(dynamic_cast<const PlayScreen*>(&PlayScreenView::current()), nullptr);
    EXPECT_EQ(PlayScreenView::current().levelTimer(), nullptr);
    mixer.clearPlayedLog();
    // With the interface gone, the event that played clearTile in the test above must play
    // nothing.
    play::PlayEvents::current().tileCleared.emit({{300, 900}, false});
    EXPECT_TRUE(mixer.playedLog().empty());
    // The manager no longer exists, so the fixture must not keep its pointer. TearDown does not
    // use it.
    im = nullptr;
}

// The unsafe strip is split between top and bottom: a safe area 20 pixels short moves the
// bars 10 pixels down and leaves the map alone; 60 pixels short also adapts the map.
TEST_F(InterfaceManagerTest, SafeAreaMovesTheBarsDownByHalfTheUnsafeStrip) {
    // Holds plain numbers and no pointers, because Build replaces the whole scene and the first
    // snapshot has to outlive it.
    struct Snapshot {
        float label, timer, runway, barHeight, shadow;
        Vec2 back;
    };
    // Reads im each time it is called, so after a Build it measures the new scene.
    auto snap = [&] {
        Snapshot s;
        s.label = ScreenPos(im->topBar->CurrentLevelText).y;
        s.timer = ScreenPos(im->levelTimer).y;
        s.runway = ScreenPos(im->runwayStatus).y;
        s.barHeight = RectOf(im->topBar)->height();
        s.shadow = ScreenPos(im->topBar->BottomShadow).y;
        s.back = RectOf(CampaignDisplayer::instance()->BackButton)->anchoredPosition;
        return s;
    };
    // Taken on the scene from SetUp, whose safe area is the full 1920 pixels.
    const Snapshot full = snap();
    for (const float safeHeight : {1900.0f, 1860.0f}) {
        SCOPED_TRACE(safeHeight);
        Build(1080, 1920, safeHeight);
        const Snapshot notch = snap();
        // Half the missing height: 1900 gives 10 and 1860 gives 30.
        const float jump = (1920 - safeHeight) / 2;
        // Screen y grows upwards, so moving down makes it smaller and the full position minus the
        // new one is positive. The bar height is subtracted the other way round because the bar
        // grows.
        EXPECT_NEAR(full.label - notch.label, jump, 0.01f);
        EXPECT_NEAR(full.timer - notch.timer, jump, 0.01f);
        EXPECT_NEAR(full.runway - notch.runway, jump, 0.01f);
        EXPECT_NEAR(notch.barHeight - full.barHeight, jump, 0.01f);
        EXPECT_NEAR(full.shadow - notch.shadow, jump, 0.01f);
        // The board starts below the taller bar.
        EXPECT_NEAR(im->topBarYStartPos(), 1920 - notch.barHeight, 0.01f);
        const bool mapAdapted = !(notch.back.x == full.back.x && notch.back.y == full.back.y);
        // The limit itself does not count: a jump of 10 leaves the map's back button in place, and
        // one of 30 moves it.
        EXPECT_EQ(mapAdapted, jump > 10);
    }
}
