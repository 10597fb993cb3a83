// The menus and popups are built the first time they are shown, not at start-up. One built
// late, after the language and the screen size changed, must look and answer exactly as one
// built at start-up: the same picture and the same automation state.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "flow/GameFlowManager.h"
#include "flow/PlayerData.h"
#include "interface/EditorMenu.h"
#include "interface/InterfaceManager.h"
#include "interface/LanguageSelectionScreen.h"
#include "interface/MainMenu.h"
#include "interface/MyLevelsMenu.h"
#include "interface/popups/PopupConfirmation.h"
#include "interface/popups/PopupGameReview.h"
#include "interface/popups/PopupGuide.h"
#include "interface/popups/PopupLevelComplete.h"
#include "interface/popups/PopupLevelFailed.h"
#include "interface/popups/PopupLevelOptions.h"
#include "interface/popups/PopupMyLevelSelected.h"
#include "interface/popups/PopupSaveEditorLevel.h"
#include "localisation/LanguageManager.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Ui.h"
#include "tests/support/GameHarness.h"

namespace {

InterfaceManager& ui() { return *InterfaceManager::instance(); }

// Which of the screens built when first shown exist, by name.
std::vector<std::string> Built() {
    InterfaceManager& m = ui();
    std::vector<std::string> names;
    auto note = [&](const char* name, const void* screen) {
        if (screen) names.push_back(name);
    };
    note("MainMenu", m.mainMenu.built());
    note("EditorMenu", m.editorMenu.built());
    note("MyLevelsMenu", m.myLevelsMenu.built());
    note("PopupLevelOptions", m.popupLevelOptions.built());
    note("PopupLevelFailed", m.popupLevelFailed.built());
    note("PopupLevelComplete", m.popupLevelComplete.built());
    note("PopupConfirmation", m.popupConfirmation.built());
    note("PopupGuide", m.popupGuide.built());
    note("PopupGameReview", m.popupGameReview.built());
    note("PopupSaveEditorLevel", m.popupSaveEditorLevel.built());
    note("PopupMyLevelSelected", m.popupMyLevelSelected.built());
    return names;
}

std::vector<std::string> CanvasLayers() {
    std::vector<std::string> names;
    if (platform::Canvas* canvas = ui().canvas)
        for (const auto& child : canvas->node()->children()) names.push_back(child->name());
    return names;
}

class OnDemandScreens : public GameHarness {
protected:
    bool buildAtStart = false;

    void SceneBuilt() override {
        if (!buildAtStart) return;
        // Every screen at once, as start-up used to build them (in another order than the
        // drawing order on purpose).
        InterfaceManager& m = ui();
        m.popupGuide.get();
        m.popupMyLevelSelected.get();
        m.popupSaveEditorLevel.get();
        m.popupGameReview.get();
        m.popupConfirmation.get();
        m.popupLevelComplete.get();
        m.popupLevelFailed.get();
        m.popupLevelOptions.get();
        m.myLevelsMenu.get();
        m.editorMenu.get();
        m.mainMenu.get();
    }

    // The picture (PNG bytes) and the automation state of each screen.
    struct Look {
        std::string picture, state;
    };

    // A returning player's start in its own data folder; then the language and the screen
    // size change, and every menu and popup is opened in turn.
    std::map<std::string, Look> Walk(const std::string& run, int language, int width, int height,
                                     std::vector<std::string>& layers) {
        const std::filesystem::path base = dataDir;
        dataDir = base / run;
        std::filesystem::create_directories(dataDir);
        Boot(1080, 1920);
        Reboot();
        Wait(2500);
        dataDir = base;

        // As the flag menu changes it.
        ui().languageSelectionMenu->menu().LanguageSelected(language);
        platform::Screen::set(width, height);
        Wait(100);

        std::map<std::string, Look> looks;
        const std::string file = (base / (run + ".png")).string();
        auto look = [&](const std::string& name) {
            Wait(2200); // past every bounce
            Cmd("screenshot " + file);
            std::ifstream in(file, std::ios::binary);
            looks[name] = {std::string(std::istreambuf_iterator<char>(in), {}), State().dump()};
        };

        InterfaceManager& m = ui();
        PlayerData& player = *GameFlowManager::instance()->playerData();
        player.AddSaveLevelData("My castle", "square", "1horizontal", 4, 4, "4_4_b_w_w_w_w_b_w_w_w_w_b_w_w_w_w_b", 3,
                                41000);
        look("MainMenu");
        m.CloseMainMenu();
        m.OpenEditorMenu();
        look("EditorMenu");
        m.CloseEditorMenu();
        m.OpenMyLevelsMenu();
        look("MyLevelsMenu");
        m.OpenMyLevelSelectedPopup(0, player.savedLevelsData()[0]);
        look("PopupMyLevelSelected");
        m.CloseMyLevelSelectedPopup(false);
        m.CloseMyLevelsMenu();
        m.HideBlackCover();
        m.ShowLevelCompletedPopup(3, 12345, 0, true, 0);
        look("PopupLevelComplete");
        m.CloseLevelCompletePopup();
        m.OpenLevelFailedPopup(PopupLevelFailed::REASON_TIME_UP);
        look("PopupLevelFailed");
        m.CloseLevelFailedPopup();
        m.OpenLevelOptionsPopup();
        look("PopupLevelOptions");
        m.CloseLevelOptionsPopup();
        m.OpenGuidePopup(PopupGuide::GUIDE_FEATURE_UNLOCKED_WORLD_ENDLESS, 0);
        look("PopupGuide");
        m.CloseGuidePopup();
        m.OpenConfirmationPopup(PopupConfirmation::CONFIRMATION_RESET_PROGRESS);
        look("PopupConfirmation");
        m.CloseConfirmationPopup();
        m.OpenGameReviewPopup();
        look("PopupGameReview");
        m.CloseGameReviewPopup();
        m.HideBlackCover();
        m.OpenSaveEditorLevelPopup();
        look("PopupSaveEditorLevel");
        m.CloseSaveEditorLevelPopup();

        layers = CanvasLayers();
        Shutdown();
        return looks;
    }
};

TEST_F(OnDemandScreens, StartUpBuildsOnlyWhatItShows) {
    // A first start opens the first level with its guide over it.
    Boot();
    EXPECT_EQ(Built(), std::vector<std::string>{"PopupGuide"});
    // A returning start shows the splash, then the main menu; nothing else is built.
    Reboot();
    EXPECT_TRUE(Built().empty());
    Wait(2500);
    EXPECT_EQ(Built(), std::vector<std::string>{"MainMenu"});
    EXPECT_TRUE(HasScreen("MainMenu"));
    // The back key looks at what is open without building the rest.
    Cmd("key Escape");
    EXPECT_EQ(Built(), std::vector<std::string>{"MainMenu"});
}

struct Change {
    int language, width, height;
};

class OnDemandScreensAfterAChange : public OnDemandScreens, public ::testing::WithParamInterface<Change> {};

// From a phone's portrait to a wide window, in a left-to-right and a right-to-left language.
TEST_P(OnDemandScreensAfterAChange, AScreenBuiltWhenFirstShownLooksAsOneBuiltAtStart) {
    const Change c = GetParam();
    buildAtStart = true;
    std::vector<std::string> layersAtStart, layersOnDemand;
    const auto atStart = Walk("at-start", c.language, c.width, c.height, layersAtStart);
    buildAtStart = false;
    const auto onDemand = Walk("on-demand", c.language, c.width, c.height, layersOnDemand);

    ASSERT_EQ(atStart.size(), onDemand.size());
    std::set<std::string> pictures;
    for (const auto& [name, look] : atStart) {
        SCOPED_TRACE(name);
        const Look& late = onDemand.at(name);
        EXPECT_TRUE(pictures.insert(look.picture).second) << "the same picture as another screen";
        EXPECT_TRUE(look.picture == late.picture) << "the pictures differ";
        EXPECT_EQ(look.state, late.state);
    }
    // Each screen went to its own layer, whatever order they were built in.
    EXPECT_EQ(layersAtStart, layersOnDemand);
}

INSTANTIATE_TEST_SUITE_P(Changes, OnDemandScreensAfterAChange,
                         ::testing::Values(Change{LanguageManager::GERMAN, 360, 780},
                                           Change{LanguageManager::HEBREW, 2560, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST_F(OnDemandScreens, APopupBuiltUnderTheAdvertisementWaitStaysUnderItsCover) {
    BootReturning();
    Wait(2500);
    InterfaceManager& m = ui();
    const std::vector<std::string> before = CanvasLayers();
    m.ShowAdLoading();
    ASSERT_EQ(CanvasLayers().back(), "ScreensBlackCover");
    // Shown meanwhile (a popup and a screen below the cover's place): the wait stays on top.
    m.popupGameReview->node()->setActive(true);
    m.editorMenu.get();
    EXPECT_EQ(CanvasLayers().back(), "ScreensBlackCover");
    m.RemoveAdLoading();
    std::vector<std::string> after = CanvasLayers();
    std::erase(after, "PopupGameReview");
    std::erase(after, "EditorMenu");
    EXPECT_EQ(after, before);
    // Back in its place: over the menus, under the popups.
    const std::vector<std::string> layers = CanvasLayers();
    auto at = [&](const std::string& name) { return std::find(layers.begin(), layers.end(), name) - layers.begin(); };
    EXPECT_LT(at("EditorMenu"), at("ScreensBlackCover"));
    EXPECT_LT(at("ScreensBlackCover"), at("PopupGameReview"));
}

} // namespace
