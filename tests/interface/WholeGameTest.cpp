// The interface in the whole game, booted headless and driven as a player would.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "flow/GameFlowManager.h"
#include "flow/PlayerData.h"
#include "interface/CampaignDisplayer.h"
#include "interface/InterfaceManager.h"
#include "interface/RunwayStatus.h"
#include "interface/Style.h"
#include "interface/UIParticlesManager.h"
#include "interface/TopBar.h"
#include "platform/Audio.h"
#include "platform/Node.h"
#include "platform/Ui.h"
#include "tests/interface/InterfaceScene.h"
#include "tests/support/GameHarness.h"

namespace {

// Starts the complete game without a window, plays it through taps, waits and text commands, and
// reads the result from the JSON state or directly from the managers. Waits are part of each
// script: the splash has to end before a tap can land, and the guide popup has to be closed with
// its OK button before the level is used. The screenshot tests run only when a folder is named,
// and those based on InterfaceShots build bare interface scenes instead of a running game.
// Contains searches a list of names from the state; an absent list is null, has no elements and
// gives false.
bool Contains(const nlohmann::json& list, const std::string& name) {
    for (const auto& s : list)
        if (s == name) return true;
    return false;
}

// Screenshots are written only when asked for: GLINT_SCREENSHOT_DIR=/some/folder.
std::string ShotDir() {
    const char* dir = std::getenv("GLINT_SCREENSHOT_DIR");
    // A variable that is set but empty counts as not set, so the screenshot tests are skipped then
    // too.
    if (!dir || !*dir) return "";
    // Makes missing parent folders as well and does nothing if the folder exists, so the tests can
    // write into it at once.
    std::filesystem::create_directories(dir);
    return dir;
}

} // namespace

// Each test starts the game itself with Boot, because some need a first start and others a
// returning one.
class InterfaceGame : public GameHarness {};

TEST_F(InterfaceGame, FirstStartPlaysTheFullSplashOverTheFirstLevel) {
    Boot();
    nlohmann::json s = State();
    EXPECT_TRUE(Contains(s["screens"], "SplashScreen"));
    // The splash is still listed right after Boot and has to be gone after these 3.5 s.
    Wait(3500);
    s = State();
    EXPECT_FALSE(Contains(s["screens"], "SplashScreen"));
    EXPECT_TRUE(Contains(s["screens"], "TopBar"));
    EXPECT_TRUE(Contains(s["screens"], "LevelTimer"));
    EXPECT_FALSE(Contains(s["screens"], "MainMenu"));
    // Stops here if no popup is open, since its name can only be read from an object.
    ASSERT_TRUE(s["popup"].is_object());
    EXPECT_EQ(s["popup"]["name"], "PopupGuide");
    Tap("OKButton");
    Wait(600);
    EXPECT_TRUE(HasButton("OptionsButton"));
    EXPECT_TRUE(HasButton("SoundButton"));
    EXPECT_FALSE(HasButton("SaveButton"));
    EXPECT_EQ(InterfaceManager::instance()->topBar->CurrentLevelText->text, "Level 1");
}

TEST_F(InterfaceGame, ReturningStartOpensTheMenuAndTheMapTakesItsPlace) {
    Boot();
    // The first Boot leaves saved data behind, and starting again on that data is what makes this
    // a returning player: menu at once, no splash.
    Reboot();
    Wait(1500);
    nlohmann::json s = State();
    for (const char* name : {"MainMenu", "MyStars", "LanguageSelectionScreen"})
        EXPECT_TRUE(Contains(s["screens"], name)) << name;
    EXPECT_FALSE(Contains(s["screens"], "SplashScreen"));
    EXPECT_TRUE(HasButton("MenuRoot"));
    // With the first mission played, Basic opens on its map.
    GameFlowManager::instance()->playerData()->CampaignMissionCompleted("campaignRegular", 1, 3, 20000);
    Tap("CampaignButton");
    Wait(800);
    s = State();
    // The map's screen base is reported under its manager's name or, by the automation of
    // now, its first component's.
    EXPECT_TRUE(CampaignDisplayer::instance()->node()->activeInHierarchy());
    EXPECT_TRUE(Contains(s["screens"], "MyStars"));
    EXPECT_FALSE(Contains(s["screens"], "MainMenu"));
    EXPECT_FALSE(Contains(s["screens"], "LanguageSelectionScreen"));
    // The map scrolls to the current mission first; Back works once it is there.
    Wait(3000);
    Tap("BackButton");
    Wait(1500);
    EXPECT_TRUE(HasScreen("MainMenu"));
    EXPECT_TRUE(HasScreen("LanguageSelectionScreen"));
}

// A stroke is heard in the frame it changes a tile: a painted tile sounds, an erased one
// sounds and bursts into particles.
TEST_F(InterfaceGame, StrokesSoundAndBurstAsTheyChangeTiles) {
    Boot();
    Wait(3500);
    Tap("OKButton");
    Wait(600);
    const nlohmann::json level = State()["level"];
    ASSERT_TRUE(level.is_object());
    // A cell the answer leaves blank: painting it cannot complete the level.
    std::string cell;
    // Both loops also stop once a cell is found, so the first match is kept. The player's own tile
    // must be blank as well, or the first stroke would erase instead of paint. Row 1, column 2
    // becomes "1 2" and the command "stroke 0 1 2".
    for (size_t r = 0; r < level["answer"].size() && cell.empty(); ++r)
        for (size_t c = 0; c < level["answer"][r].size() && cell.empty(); ++c)
            if (level["answer"][r][c] == "blank" && level["player"][0][r][c] == "blank")
                cell = std::to_string(r) + " " + std::to_string(c);
    ASSERT_FALSE(cell.empty());
    auto& mixer = platform::Mixer::instance();
    UIParticlesManager* shapes = InterfaceManager::instance()->tileShapeParticles;
    // Taken before the first stroke, so that particles already there do not matter.
    const size_t before = shapes->particlesData.size();

    mixer.clearPlayedLog();
    Cmd("stroke 0 " + cell);
    // Checked right after the command with no Wait between, which is what ties the sound to the
    // stroke's own frame.
    EXPECT_EQ(mixer.playedLog(), std::vector<std::string>{"colorTile"});
    EXPECT_EQ(shapes->particlesData.size(), before);

    mixer.clearPlayedLog();
    // The same stroke on the same cell, now painted, erases it. One erased tile adds 15 particles,
    // while the painting before added none.
    Cmd("stroke 0 " + cell);
    EXPECT_EQ(mixer.playedLog(), std::vector<std::string>{"clearTile"});
    EXPECT_EQ(shapes->particlesData.size(), before + 15);
}

TEST_F(InterfaceGame, TopBarButtonsReachTheirFlows) {
    Boot();
    Wait(3500);
    Tap("OKButton");
    Wait(600);
    auto* flow = GameFlowManager::instance();
    // The taps below toggle the setting, so the expected values hold only if sound is on at the
    // start.
    ASSERT_TRUE(flow->soundEnabled());
    Tap("SoundButton");
    EXPECT_FALSE(flow->soundEnabled());
    TopBar* bar = InterfaceManager::instance()->topBar;
    EXPECT_EQ(bar->SoundButton->node()->find("Icon")->getComponent<platform::Image>()->sprite, bar->SoundDisabledSprite);
    Tap("SoundButton");
    EXPECT_TRUE(flow->soundEnabled());
    Tap("OptionsButton");
    Wait(600);
    nlohmann::json s = State();
    ASSERT_TRUE(s["popup"].is_object());
    EXPECT_EQ(s["popup"]["name"], "PopupLevelOptions");
}

// Pictures of the screens this layer draws, at a phone and at a wide window.
TEST_F(InterfaceGame, ScreenshotsOfTheGame) {
    const std::string dir = ShotDir();
    if (dir.empty()) GTEST_SKIP() << "set GLINT_SCREENSHOT_DIR to write them";
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{1920, 1080}}) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        // Removes the data of the previous round. Otherwise the second window size would begin as
        // a returning player, without the splash and guide that the script counts on.
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        Boot(w, h);
        // Well inside the splash. With the next wait this makes 1200 + 2400 = 3600 ms, just past
        // the 3500 ms that the other tests allow before tapping OK.
        Wait(1200);
        Cmd("screenshot " + dir + "/splash-" + size + ".png");
        Wait(2400);
        Tap("OKButton");
        Wait(600);
        Cmd("screenshot " + dir + "/level-" + size + ".png");
        Tap("OptionsButton");
        Wait(600);
        Cmd("screenshot " + dir + "/options-" + size + ".png");
        // From here on the pictures show a returning start: first the cover after 300 ms, then the
        // menu 1500 ms later.
        Reboot();
        Wait(300);
        Cmd("screenshot " + dir + "/cover-" + size + ".png");
        Wait(1500);
        Cmd("screenshot " + dir + "/menu-" + size + ".png");
        Tap("MenuRoot");
        Wait(500);
        Cmd("screenshot " + dir + "/flags-" + size + ".png");
        Tap("MenuRoot");
        GameFlowManager::instance()->EnterRunway();
        Wait(1500);
        // A guide may lie over the runway level. It is closed if it is there, so that the picture
        // shows the level.
        if (HasButton("OKButton")) Tap("OKButton");
        Wait(2500);
        Cmd("screenshot " + dir + "/runway-level-" + size + ".png");
        // The game has to be stopped before the next round deletes its data folder and boots at
        // the other size.
        Shutdown();
    }
}

class InterfaceShots : public InterfaceScene {};

TEST_F(InterfaceShots, ScreenshotsOfTheBars) {
    const std::string dir = ShotDir();
    if (dir.empty()) GTEST_SKIP() << "set GLINT_SCREENSHOT_DIR to write them";
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{1920, 1080}}) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        Build(w, h);
        // The world is chosen before the bars are shown, here and for the editor below, so they
        // are shown for the right one.
        flow->SetCurrentWorld("campaignRunway");
        im->ShowRunwayTopAndBottomBars(0, 3, 300, 100, 200, 260);
        im->runwayStatus->SetPlayerPoints(215);
        // Gives the bars and the points set above time to move into place before the picture is
        // taken.
        Run(1500);
        EXPECT_EQ(Screenshot(dir + "/runway-" + size + ".png"), "");
        // The runway bars are taken down before the world changes, so the editor picture does not
        // show them too.
        im->HideTopAndBottomBars();
        flow->SetCurrentWorld("editor");
        im->ShowRegularTopAndBottomBars(0, 1, 0, 0, 0);
        Run(800);
        EXPECT_EQ(Screenshot(dir + "/editor-" + size + ".png"), "");
        im->HideTopAndBottomBars();
        im->ShowAdLoading();
        Run(100);
        EXPECT_EQ(Screenshot(dir + "/adloading-" + size + ".png"), "");
    }
}

TEST_F(InterfaceShots, IconSheet) {
    const std::string dir = ShotDir();
    if (dir.empty()) GTEST_SKIP() << "set GLINT_SCREENSHOT_DIR to write them";
    const char* names[] = {"basic", "oneTouch", "jungle", "gems", "runway", "endless", "myLevels", "editor",
                           "lock", "star", "starEmpty", "clock", "soundOn", "soundOff", "options", "save",
                           "clear", "play", "delete", "back", "arrow", "check", "close", "square",
                           "triangle", "hexagon", "flagEnglish", "flagGerman", "flagSpanish", "flagChinese"};
    platform::Node* sheet = Style::MakeFill(canvas, "IconSheet");
    sheet->addComponent<platform::Image>()->color = platform::Color::hex(0x2E5E9E);
    int i = 0;
    for (const char* name : names) {
        // Sizes alternate along the sheet, 120 for even places and 64 for odd ones, to show icons
        // both large and small.
        const float size = i % 2 ? 64.0f : 120.0f;
        platform::Image* icon = Style::MakeIcon(sheet, name, name, size);
        // Six icons to a row, 160 apart, with rows 180 apart. Icon 7 (editor) has column 7 % 6 = 1
        // and row 7 / 6 = 1, so it sits at x -240, y 520. The row is divided as an integer before
        // the cast; a float division would make the icons slide down within a row.
        RectOf(icon)->anchoredPosition = {-400.0f + 160.0f * static_cast<float>(i % 6), 700.0f - 180.0f * static_cast<float>(i / 6)};
        ++i;
    }
    platform::Button* b = Style::MakeButton(sheet, "Sample", {520, 150}, Style::SUCCESS, "general_play", "play");
    // Below the icons: 30 names fill five rows, the last of them at y 700 - 4 * 180 = -20.
    RectOf(b)->anchoredPosition = {0, -420};
    Step(20);
    EXPECT_EQ(Screenshot(dir + "/icons.png"), "");
}
