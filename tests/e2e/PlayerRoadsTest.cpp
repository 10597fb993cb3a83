// The roads a player takes, driven through the automation protocol on the whole game.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "flow/GameFlowManager.h"
#include "interface/InterfaceManager.h"
#include "localisation/LanguageManager.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/Render.h"
#include "platform/Ui.h"
#include "tests/support/GameHarness.h"

using nlohmann::json;

namespace {
// Runs whole play sessions and checks what the player would meet: popups, stars, missions, worlds,
// saved levels and language. A test prepares settings if it needs them, starts the game, taps
// buttons by name with waits between, and compares the JSON from State. Boot alone begins in the
// first mission with its guide open, while BootReturning begins at the main menu, where the worlds
// are chosen. Settings are written before the start, and progress carries over a Reboot through
// the data directory. Some tests also ask the game's own managers and nodes directly, which works
// because the game runs in the test's process.
class PlayerRoads : public GameHarness {};
} // namespace

TEST_F(PlayerRoads, FirstStartGuideSolveStarsAndTheNextMission) {
    Boot();
    Wait(3500);
    json s = State();
    EXPECT_EQ(s["world"], "campaignRegular");
    EXPECT_EQ(s["missionID"], 1);
    // Stops here if no popup is open, since the next checks read fields of it.
    ASSERT_FALSE(s["popup"].is_null());
    EXPECT_EQ(s["popup"]["name"], "PopupGuide");
    EXPECT_EQ(s["popup"]["type"], "firstLevel");
    Tap("OKButton");
    Wait(500);
    SolveCurrentLevel();
    ASSERT_EQ(WaitForPopup(3000), "PopupLevelComplete");
    Wait(1500); // the stars fly in and the buttons bounce
    Tap("ContinueButton");
    Wait(2500);
    s = State();
    EXPECT_EQ(s["stars"], 3) << "a quick first level earns every star";
    EXPECT_EQ(s["missionID"], 2);
    // A new mission starts from its first level, counted from 0.
    EXPECT_EQ(s["levelIndex"], 0);
    EXPECT_TRUE(s["level"].is_object());
}

TEST_F(PlayerRoads, TimeUpFailsTheLevelAndRetryStartsItAgain) {
    Boot();
    DismissGuide();
    json s = State();
    ASSERT_TRUE(s["timer"]["active"].get<bool>());
    int secondsLeft = s["timer"]["secondsLeft"];
    // Waits out the clock with two seconds to spare, in milliseconds: 60 seconds left gives 62000.
    Wait((secondsLeft + 2) * 1000LL);
    s = State();
    ASSERT_FALSE(s["popup"].is_null()) << s.dump();
    EXPECT_EQ(s["popup"]["name"], "PopupLevelFailed");
    EXPECT_EQ(s["popup"]["reason"], "timeUp");
    Wait(1000);
    Tap("RetryButton");
    Wait(1500);
    s = State();
    // Another popup may be open after the retry; only the failure popup must be gone.
    EXPECT_TRUE(s["popup"].is_null() || s["popup"]["name"] != "PopupLevelFailed");
    EXPECT_TRUE(s["timer"]["active"].get<bool>());
    EXPECT_EQ(s["missionID"], 1);
}

TEST_F(PlayerRoads, ProgressSurvivesARestart) {
    Boot();
    DismissGuide();
    SolveCurrentLevel();
    ASSERT_EQ(WaitForPopup(3000), "PopupLevelComplete");
    Wait(1500);
    Tap("ContinueButton"); // hands the stars out and saves
    Wait(2500);
    EXPECT_EQ(State()["stars"], 3);
    Reboot();
    Wait(3000);
    // Read after the restart, so the stars can only have come from what was saved.
    json s = State();
    EXPECT_EQ(s["stars"], 3);
    EXPECT_TRUE(HasScreen("MainMenu")) << "a returning player starts on the main menu";
    EXPECT_TRUE(std::filesystem::exists(dataDir / "save.dat"));
}

TEST_F(PlayerRoads, LockedWorldExplainsItsCost) {
    BootReturning();
    Tap("OneTouchButton"); // 9999 stars by default
    Wait(800);
    json s = State();
    ASSERT_FALSE(s["popup"].is_null()) << s.dump();
    EXPECT_EQ(s["popup"]["name"], "PopupGuide");
    EXPECT_EQ(s["popup"]["type"], "featureLocked");
    // The tap must stop at the explanation: no world has been entered.
    EXPECT_EQ(s["world"], "none");
}

TEST_F(PlayerRoads, CampaignMapFocusesTheCurrentMission) {
    BootReturning();
    Tap("CampaignButton");
    Wait(2500);
    json s = State();
    EXPECT_EQ(s["world"], "campaignRegular");
    // Either the map or an open level counts as having arrived in the campaign.
    bool onMap = HasScreen("CampaignDisplayer") || s["level"].is_object();
    EXPECT_TRUE(onMap) << s.dump();
}

TEST_F(PlayerRoads, OneTouchFailsWhenTheFingerLifts) {
    OpenEveryWorld();
    BootReturning();
    Tap("OneTouchButton");
    Wait(2000);
    DismissGuide();
    json s = State();
    ASSERT_EQ(s["world"], "campaignOneTouch");
    ASSERT_TRUE(s["level"].is_object());
    // Touch one correct tile, then lift: the stroke must not break.
    const auto& answer = s["level"]["answer"];
    for (size_t r = 0; r < answer.size(); ++r)
        for (size_t c = 0; c < answer[r].size(); ++c)
            if (answer[r][c] == "fill") {
                // A stroke of one tile presses and lifts on it, so the lift comes while other
                // tiles of the answer are still unpainted.
                Cmd("stroke 0 " + std::to_string(r) + " " + std::to_string(c));
                ASSERT_EQ(WaitForPopup(2000), "PopupLevelFailed");
                EXPECT_EQ(State()["popup"]["reason"], "oneTouchFingerUp");
                // One try is enough, as the level has now failed; the FAIL below is reached only
                // if no cell was "fill".
                return;
            }
    FAIL() << "no filled cell in the answer";
}

TEST_F(PlayerRoads, OneTouchFailsOnAWrongTile) {
    OpenEveryWorld();
    BootReturning();
    Tap("OneTouchButton");
    Wait(2000);
    DismissGuide();
    json s = State();
    ASSERT_EQ(s["world"], "campaignOneTouch");
    // This refers into s, so s must stay unchanged while the loops read it; the later State call
    // returns a separate object.
    const auto& answer = s["level"]["answer"];
    for (size_t r = 0; r < answer.size(); ++r)
        for (size_t c = 0; c < answer[r].size(); ++c)
            if (answer[r][c] == "blank") {
                Cmd("press 0 0"); // keep nothing pressed before the stroke
                Cmd("release");
                Cmd("stroke 0 " + std::to_string(r) + " " + std::to_string(c));
                ASSERT_EQ(WaitForPopup(2000), "PopupLevelFailed");
                EXPECT_EQ(State()["popup"]["reason"], "oneTouchWrongTile");
                return;
            }
}

TEST_F(PlayerRoads, EachWorldsFirstMissionCanBeSolved) {
    OpenEveryWorld();
    for (const char* button : {"MixedButton", "ReverseButton"}) {
        // Adds the button's name to any failure, which tells the two rounds of the loop apart.
        SCOPED_TRACE(button);
        BootReturning();
        Tap(button);
        Wait(2000);
        DismissGuide();
        json s = State();
        ASSERT_TRUE(s["level"].is_object()) << s.dump();
        SolveCurrentLevel();
        // The result is an empty string when no popup opens in time, which the check below takes
        // as moving on to a further level.
        std::string popup = WaitForPopup(4000);
        // A mission of several levels goes on to its next level instead.
        if (popup.empty()) EXPECT_GE(State()["levelIndex"].get<int>(), 1);
        else EXPECT_EQ(popup, "PopupLevelComplete");
        // Ends this round's game so that the next BootReturning starts afresh.
        Shutdown();
    }
}

TEST_F(PlayerRoads, RunwayScoresPoints) {
    OpenEveryWorld();
    BootReturning();
    Tap("RunwayButton");
    Wait(2000);
    DismissGuide();
    json s = State();
    ASSERT_EQ(s["world"], "campaignRunway");
    ASSERT_TRUE(s["level"].is_object());
    // Paint the answer as the board slides in, then let the lines pass the judge.
    SolveCurrentLevel();
    // Painting alone is not the end of it: points are read only after the painted lines have had
    // time to be judged.
    Wait(8000);
    EXPECT_GT(State()["runwayPoints"].get<int>(), 0);
}

TEST_F(PlayerRoads, TheEditorSavesALevelThatMyLevelsPlaysPlaysAllAndDeletes) {
    OpenEveryWorld();
    BootReturning();
    Tap("MyLevelsButton");
    Wait(1500);
    Tap("EditorButton");
    Wait(1500);
    ASSERT_TRUE(HasScreen("EditorMenu"));
    Tap("CreateButton");
    Wait(2500);
    ASSERT_EQ(State()["world"], "editor");
    DismissGuide();
    Cmd("stroke 0 0 0; 0 0 1"); // draw two cells; the other fields mirror them
    Wait(500);
    Tap("SaveButton"); // the top bar's
    Wait(1200);
    ASSERT_EQ(PopupName(), "PopupSaveEditorLevel");
    Tap("SaveButton"); // the popup's, keeping the offered name
    Wait(2000);
    ASSERT_TRUE(HasScreen("MyLevelsMenu"));
    ASSERT_TRUE(HasScreen("SavedLevelRow")) << "the saved level is listed";

    // Play it from its row.
    Tap("HitAreaButton");
    Wait(1200);
    ASSERT_EQ(PopupName(), "PopupMyLevelSelected");
    Tap("PlayButton");
    Wait(2500);
    json s = State();
    ASSERT_EQ(s["world"], "custom");
    // The two cells drawn in the editor, row 0 columns 0 and 1, must come back as the answer of
    // the saved level.
    EXPECT_EQ(s["level"]["answer"][0][0], "fill");
    EXPECT_EQ(s["level"]["answer"][0][1], "fill");
    SolveCurrentLevel();
    EXPECT_EQ(WaitForPopup(3000), "PopupLevelComplete");

    // It survives a restart, plays in a play-all run, and can be deleted.
    Reboot();
    Wait(3000);
    Tap("MyLevelsButton");
    Wait(1500);
    Tap("PlayAllButton");
    Wait(2500);
    EXPECT_EQ(State()["world"], "custom");
    // Leaves the play-all run by restarting, which leads back to the main menu and its My Levels
    // button.
    Reboot();
    Wait(3000);
    Tap("MyLevelsButton");
    Wait(1500);
    Tap("HitAreaButton");
    Wait(1200);
    Tap("DeleteButton");
    Wait(1500);
    // Only one level was saved, so after deleting it no row may be left.
    EXPECT_FALSE(HasScreen("SavedLevelRow")) << State().dump();
}

TEST_F(PlayerRoads, TheFlagMenuChangesTheLanguageForTheRun) {
    BootReturning();
    ASSERT_EQ(LanguageManager::instance()->languageID(), LanguageManager::ENGLISH);
    Tap("MenuRoot");
    Wait(800);
    json s = State();
    std::vector<json> flags;
    // The flags all share one button name, so they are collected here and later tapped by position
    // instead of by name.
    for (const auto& b : s["buttons"])
        if (b["name"] == "LanguageSelection") flags.push_back(b);
    ASSERT_EQ(flags.size(), 4u) << "one flag per offered language drops down";
    // Try each flag until the language is German, then check the list folded up.
    for (const json& f : flags) {
        // Taps the middle of the flag: x 900 with width 80 gives 940. The positions were read once
        // and are used again each time the list is reopened.
        double x = f["x"].get<double>() + f["w"].get<double>() / 2, y = f["y"].get<double>() + f["h"].get<double>() / 2;
        Cmd("tap " + std::to_string(x) + " " + std::to_string(y));
        Wait(800);
        if (LanguageManager::instance()->languageID() == LanguageManager::GERMAN) break;
        // A choice folds the list up, so it is opened again before the next flag is tried.
        Tap("MenuRoot");
        Wait(800);
    }
    EXPECT_EQ(LanguageManager::instance()->languageID(), LanguageManager::GERMAN);
    EXPECT_FALSE(HasButton("LanguageSelection")) << "the list folds up after a choice";
    EXPECT_EQ(LanguageManager::instance()->GetText("title_campaign"), "Kampagne");
}

TEST_F(PlayerRoads, AStarThatReachesAWorldsCostAnnouncesItAndTheMenuCelebrates) {
    // The cost equals the three stars a quick first level earns, so finishing that one level is
    // enough to open Runway.
    WriteSettings({{"feature_cost_runway", 3}});
    Boot();
    DismissGuide();
    SolveCurrentLevel();
    ASSERT_EQ(WaitForPopup(3000), "PopupLevelComplete");
    Wait(1500);
    Tap("ContinueButton");
    // The third star unlocks Runway: back to the map, where the guide announces it.
    Wait(1500);
    json s = State();
    EXPECT_TRUE(HasScreen("CampaignDisplayer")) << s.dump();
    ASSERT_FALSE(s["popup"].is_null()) << s.dump();
    EXPECT_EQ(s["popup"]["type"], "featureUnlockedRunway");
    EXPECT_EQ(s["stars"], 3);
    // The ceremony stays pending while the map and guide are showing; it is played later, on the
    // main menu.
    EXPECT_TRUE(GameFlowManager::instance()->hasPendingWorldUnlockCeremoney());
    WaitForButton("OKButton", 3000);
    Tap("OKButton");
    Wait(800);
    WaitForButton("BackButton", 3000);
    Tap("BackButton");
    Wait(2500);
    EXPECT_TRUE(HasScreen("MainMenu"));
    EXPECT_FALSE(GameFlowManager::instance()->hasPendingWorldUnlockCeremoney()) << "the menu played the ceremony";
}

TEST_F(PlayerRoads, AnUnlockGuideOpenedByContinueKeepsItsCoverOverTheMap) {
    WriteSettings({{"feature_cost_runway", 3}});
    Boot();
    DismissGuide();
    SolveCurrentLevel();
    ASSERT_EQ(WaitForPopup(3000), "PopupLevelComplete");
    Wait(1500);
    Tap("ContinueButton");
    Wait(1500);
    ASSERT_EQ(State()["popup"]["type"], "featureUnlockedRunway");
    // Closing the level-complete popup under the guide must not take the guide's cover.
    InterfaceManager* im = InterfaceManager::instance();
    ASSERT_TRUE(im && im->ScreensBlackCover);
    platform::Node* cover = im->ScreensBlackCover->node();
    EXPECT_TRUE(cover->activeInHierarchy());
    auto* rt = cover->getComponent<platform::RectTransform>();
    ASSERT_TRUE(rt);
    // The cover must reach past or up to all four edges of a 1080 by 1920 screen. A rectangle at x
    // -10 with width 1100 passes, as its right edge is at 1090.
    const platform::Rect r = rt->screenRect();
    EXPECT_LE(r.x, 0.0f);
    EXPECT_LE(r.y, 0.0f);
    EXPECT_GE(r.x + r.w, 1080.0f);
    EXPECT_GE(r.y + r.h, 1920.0f);
}

TEST_F(PlayerRoads, EscapeOpensTheLevelOptionsAndClosesThemAgain) {
    Boot();
    DismissGuide();
    ASSERT_TRUE(State()["level"].is_object());
    // The key is only queued here; the wait after it gives the game time to act on it.
    platform::Input::queueKey(platform::Key::Escape);
    Wait(600);
    EXPECT_EQ(PopupName(), "PopupLevelOptions");
    platform::Input::queueKey(platform::Key::Escape);
    Wait(600);
    // An empty name means that no popup is open.
    EXPECT_EQ(PopupName(), "");
    EXPECT_TRUE(State()["timer"]["active"].get<bool>()) << "play goes on";
}
