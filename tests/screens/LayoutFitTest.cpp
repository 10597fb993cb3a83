// Every screen on the screen shapes players have, from 9:21 portrait to 21:9 landscape, in
// each language: no button, text or card leaves the screen, runs out of its field or
// overlaps another. Read from the layout records. With GLINT_SCREENSHOT_DIR set, each
// checked screen is also written as a picture (the contact sheet is made from them).
#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>

#include "content/LevelData.h"
#include "flow/EditorFlowManager.h"
#include "flow/GameFlowManager.h"
#include "flow/PlayerData.h"
#include "interface/CampaignDisplayer.h"
#include "interface/EditorMenu.h"
#include "interface/InterfaceManager.h"
#include "interface/LanguageSelectionScreen.h"
#include "interface/MainMenu.h"
#include "interface/MyLevelsMenu.h"
#include "interface/MyStars.h"
#include "interface/RunwayStatus.h"
#include "interface/TopBar.h"
#include "interface/popups/PopupConfirmation.h"
#include "interface/popups/PopupGameReview.h"
#include "interface/popups/PopupGuide.h"
#include "interface/popups/PopupLevelComplete.h"
#include "interface/popups/PopupLevelFailed.h"
#include "interface/popups/PopupLevelOptions.h"
#include "interface/popups/PopupMyLevelSelected.h"
#include "interface/popups/PopupSaveEditorLevel.h"
#include "localisation/LanguageManager.h"
#include "play/LevelScaleAndBordersManager.h"
#include "interface/LevelTimer.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Ui.h"
#include "tests/screens/LayoutCheck.h"
#include "tests/screens/ScreenFixture.h"

using platform::Node;

namespace {

struct Shape {
    int w, h;
};

std::string LanguageName(int id) {
    if (id == LanguageManager::GERMAN) return "de";
    if (id == LanguageManager::HEBREW) return "he";
    return "en";
}

class LayoutFit : public ScreenFixture, public ::testing::WithParamInterface<std::tuple<Shape, int>> {
protected:
    int W = 0, H = 0;
    std::string shotDir, tag;

    void SetUp() override {
        ScreenFixture::SetUp();
        const Shape shape = std::get<0>(GetParam());
        const int language = std::get<1>(GetParam());
        W = shape.w;
        H = shape.h;
        BootScreens(W, H, true);
        if (!Integrated()) GTEST_SKIP() << "needs the game's own interface scene";
        SetLanguage();
        if (const char* d = std::getenv("GLINT_SCREENSHOT_DIR"); d && *d) {
            shotDir = d;
            std::filesystem::create_directories(shotDir);
        }
        tag = std::to_string(W) + "x" + std::to_string(H) + "-" + LanguageName(language);
    }

    // Checks the items below the roots after every bounce has settled.
    void Check(const std::string& scene, std::vector<const Node*> roots, LayoutCheck::Options options = {}) {
        Wait(2200);
        if (!shotDir.empty()) Cmd("screenshot " + shotDir + "/" + scene + "-" + tag + ".png");
        if (InterfaceManager* m = im())
            if (m->languageSelectionMenu && m->languageSelectionMenu->node()->activeInHierarchy())
                roots.push_back(m->languageSelectionMenu->node());
        const auto items = LayoutCheck::Collect(roots);
        EXPECT_FALSE(items.empty()) << scene << ": nothing visible to check";
        for (const std::string& f : LayoutCheck::Faults(items, W, H, options)) ADD_FAILURE() << scene << ": " << f;
    }
    void CheckPopup(const std::string& scene, platform::Component* popup) { Check(scene, {popup->node()}); }

    // The board lies in the free area between the bars and inside the screen's sides.
    void CheckBoard(const std::string& scene) {
        const nlohmann::json s = State();
        ASSERT_FALSE(s["level"].is_null()) << scene;
        const int rows = s["level"]["rows"], cols = s["level"]["columns"], fields = s["level"]["fields"];
        const float top = im()->topBar->node()->activeInHierarchy()
                              ? im()->topBar->node()->getComponent<platform::RectTransform>()->screenRect().y
                              : float(H);
        const float bottom = im()->bottomBar->screenRect().yMax();
        for (int f = 0; f < fields; ++f)
            for (int r : {0, rows - 1})
                for (int c : {0, cols - 1}) {
                    const nlohmann::json t = Cmd("tile " + std::to_string(f) + " " + std::to_string(r) + " " +
                                                 std::to_string(c), true);
                    if (!t.value("exists", false)) continue;
                    const float x = t["x"], y = t["y"];
                    EXPECT_TRUE(x > 0 && x < float(W) && y > bottom && y < top)
                        << scene << ": tile " << f << "/" << r << "/" << c << " at " << x << "," << y
                        << " outside the free area (bars at " << bottom << ".." << top << ")";
                }
    }

    void SetLanguage() {
        LanguageManager::instance()->SetLanguage(std::get<1>(GetParam()));
        im()->LanguageChanged();
    }
    // Back to the main menu of a returning player, in the language under test.
    void Restart() {
        Reboot();
        Wait(2500);
        SetLanguage();
    }
    std::vector<const Node*> Bars() { return {im()->topBar->node(), im()->bottomBar->node()}; }

    void DismissGuide() {
        for (int i = 0; i < 3 && HasButton("OKButton"); ++i) {
            Tap("OKButton");
            Wait(800);
        }
    }
};

TEST_P(LayoutFit, EveryScreenFits) {
    player().setStars(60);
    SetWorld("campaignRegular");
    CompleteMissions(5, 3);
    SetWorld("none");
    InterfaceManager* m = im();

    m->PrepareForMainMenu(false, true);
    m->OpenMainMenu();
    Check("MainMenu", {mainMenu->node(), myStars->node()});
    // Options shows the reset button, in the menu's language.
    Tap("OptionsButton");
    Check("MainMenu-reset", {mainMenu->node(), myStars->node()});
    if (std::get<1>(GetParam()) == LanguageManager::GERMAN) {
        const platform::Text* label = mainMenu->ResetProgressButton->node()->getComponentInChildren<platform::Text>();
        EXPECT_EQ(label->text, "Fortschritt zurücksetzen");
    }
    Tap("OptionsButton");

    m->CloseMainMenu();
    SetWorld("campaignRegular");
    m->PrepareForCampaignMap(false);
    m->ShowCampaign(false, true, false);
    // The map scrolls: its buttons may run past the top and bottom, never past the sides.
    Check("CampaignMap", {map->node(), myStars->node()}, {.checkVertical = false});
    m->HideCampaign();
    SetWorld("none");

    m->PrepareForMainMenu(true, false);
    m->CloseMainMenu();
    m->OpenEditorMenu();
    Check("EditorMenu", {editorMenu->node(), myStars->node()});
    // The dropped-down flags leave Back and the title free.
    Tap("MenuRoot");
    Check("EditorMenu-languages", {editorMenu->node(), myStars->node()});
    Tap("MenuRoot");
    m->CloseEditorMenu();
    AddSavedLevel("My castle", 3, 41000);
    AddSavedLevel("Zigzag", 1, 75000);
    AddSavedLevel("A very long level name that goes on and on", 2, 0);
    m->OpenMyLevelsMenu();
    Check("MyLevelsMenu", {myLevelsMenu->node(), myStars->node()});
    Tap("MenuRoot");
    Check("MyLevelsMenu-languages", {myLevelsMenu->node(), myStars->node()});
    Tap("MenuRoot");
    m->OpenMyLevelSelectedPopup(2, player().savedLevelsData()[2]);
    CheckPopup("PopupMyLevelSelected", myLevelSelected);
    m->CloseMyLevelSelectedPopup(false);
    m->CloseMyLevelsMenu();
    m->HideBlackCover();

    m->ShowLevelCompletedPopup(3, 12345, 0, true, 0);
    CheckPopup("PopupLevelComplete", levelComplete);
    m->CloseLevelCompletePopup();
    for (const std::string& reason : {PopupLevelFailed::REASON_TIME_UP, PopupLevelFailed::REASON_ONE_TOUCH_WRONG_TILE}) {
        m->OpenLevelFailedPopup(reason);
        CheckPopup("PopupLevelFailed-" + reason, levelFailed);
        m->CloseLevelFailedPopup();
    }
    m->OpenLevelOptionsPopup();
    CheckPopup("PopupLevelOptions", levelOptions);
    m->CloseLevelOptionsPopup();
    m->OpenGuidePopup(PopupGuide::GUIDE_FEATURE_LOCKED, 24);
    CheckPopup("PopupGuide-locked", guide);
    m->CloseGuidePopup();
    m->OpenGuidePopup(PopupGuide::GUIDE_FEATURE_UNLOCKED_WORLD_ENDLESS, 0);
    CheckPopup("PopupGuide-unlocked", guide);
    m->CloseGuidePopup();
    for (const std::string& type : {PopupConfirmation::CONFIRMATION_RESET_PROGRESS,
                                    PopupConfirmation::CONFIRMATION_EDITOR_LEVEL_EMPTY}) {
        m->OpenConfirmationPopup(type);
        CheckPopup("PopupConfirmation-" + type, confirmation);
        m->CloseConfirmationPopup();
    }
    m->OpenGameReviewPopup();
    CheckPopup("PopupGameReview", gameReview);
    m->CloseGameReviewPopup();
    m->HideBlackCover();
    m->OpenSaveEditorLevelPopup();
    CheckPopup("PopupSaveEditorLevel", saveLevel);
    m->CloseSaveEditorLevelPopup();
    m->HideBlackCover();

    // Levels are entered the way a player enters them, each from a fresh start at the menu.
    Restart();
    Tap("CampaignButton");
    Wait(2000);
    game().CampaignMissionClicked(6, false);
    Wait(3000);
    DismissGuide();
    Check("Level-Basic", Bars());
    CheckBoard("Level-Basic");

    // A level of each mirror type, as the editor builds it.
    for (const std::string& mirror :
         {LevelData::MIRRORS_TYPE_1_HORIZONTAL, LevelData::MIRRORS_TYPE_1_VERTICAL, LevelData::MIRRORS_TYPE_2}) {
        Restart();
        EditorFlowManager::instance()->EnterEditorMenu();
        Wait(1500);
        DismissGuide();
        EditorFlowManager::instance()->CreateEditorLevel(8, 8, "square", mirror, false);
        Wait(1500);
        DismissGuide();
        Check("Level-" + mirror, Bars());
        CheckBoard("Level-" + mirror);
    }
}

// 9:21 and 9:19.5 phones, a tall desktop window, a tablet, the reference, landscape 16:9 and 21:9.
INSTANTIATE_TEST_SUITE_P(
    Shapes, LayoutFit,
    ::testing::Combine(::testing::Values(Shape{360, 840}, Shape{360, 780}, Shape{390, 844}, Shape{412, 915},
                                         Shape{400, 1000}, Shape{768, 1024}, Shape{1080, 1920},
                                         Shape{1920, 1080}, Shape{2560, 1080}),
                       ::testing::Values(LanguageManager::ENGLISH, LanguageManager::GERMAN, LanguageManager::HEBREW)),
    [](const auto& info) {
        const Shape s = std::get<0>(info.param);
        return std::to_string(s.w) + "x" + std::to_string(s.h) + "_" + LanguageName(std::get<1>(info.param));
    });

} // namespace

namespace {

class LiveResize : public ScreenFixture {
protected:
    void EnterBasicMission6() {
        Tap("CampaignButton");
        Wait(2000);
        game().CampaignMissionClicked(6, false);
        Wait(3000);
    }
    void EnterWideEditorLevel() {
        EditorFlowManager::instance()->EnterEditorMenu();
        Wait(1500);
        EditorFlowManager::instance()->CreateEditorLevel(8, 8, "square", LevelData::MIRRORS_TYPE_2, false);
        Wait(1500);
    }
    // Screen centres of the corner tiles of every field.
    std::vector<std::pair<float, float>> CornerTiles() {
        std::vector<std::pair<float, float>> out;
        const nlohmann::json s = State();
        const int rows = s["level"]["rows"], cols = s["level"]["columns"], fields = s["level"]["fields"];
        for (int f = 0; f < fields; ++f)
            for (int r : {0, rows - 1})
                for (int c : {0, cols - 1}) {
                    const nlohmann::json t =
                        Cmd("tile " + std::to_string(f) + " " + std::to_string(r) + " " + std::to_string(c));
                    out.emplace_back(t.value("x", 0.0f), t.value("y", 0.0f));
                }
        return out;
    }
};

// A level turned to landscape and back lies where a level started on that screen lies.
// A wide board (eight columns, mirrored both ways) is fitted by the width in portrait and
// by the height in landscape, so a stale fit would show.
TEST_F(LiveResize, TheBoardIsFittedLikeAFreshLevel) {
    const Shape shapes[] = {{1920, 1080}, {360, 780}};
    std::vector<std::vector<std::pair<float, float>>> fresh;
    for (const Shape s : shapes) {
        BootScreens(s.w, s.h, true);
        if (!Integrated()) GTEST_SKIP() << "needs the game's own interface scene";
        EnterWideEditorLevel();
        fresh.push_back(CornerTiles());
        Shutdown();
    }
    BootScreens(1080, 1920, true);
    EnterWideEditorLevel();
    for (size_t i = 0; i < 2; ++i) {
        platform::Screen::set(shapes[i].w, shapes[i].h);
        Wait(100);
        const auto turned = CornerTiles();
        ASSERT_EQ(turned.size(), fresh[i].size());
        for (size_t k = 0; k < turned.size(); ++k) {
            EXPECT_NEAR(turned[k].first, fresh[i][k].first, 1.5f) << shapes[i].w << "x" << shapes[i].h << " tile " << k;
            EXPECT_NEAR(turned[k].second, fresh[i][k].second, 1.5f) << shapes[i].w << "x" << shapes[i].h << " tile " << k;
        }
    }
}

// Turning the phone mid-level: the timer's star marks stay at their share of the bar, and
// the bars and texts fit the new shape like a fresh start's.
TEST_F(LiveResize, TheTimerMarksFollowTheBar) {
    BootScreens(1080, 1920, true);
    if (!Integrated()) GTEST_SKIP() << "needs the game's own interface scene";
    EnterBasicMission6();
    LevelTimer* timer = im()->levelTimer;
    ASSERT_TRUE(timer && timer->timerActive);
    auto share = [&] {
        const platform::Rect bar = timer->TimeSlider->node()->getComponent<platform::RectTransform>()->screenRect();
        return (timer->HardSeparator->screenRect().center().x - bar.x) / bar.w;
    };
    const float before = share();
    for (const Shape s : {Shape{1920, 1080}, Shape{360, 780}}) {
        platform::Screen::set(s.w, s.h);
        Wait(100);
        EXPECT_NEAR(share(), before, 0.01f) << s.w << "x" << s.h;
        const auto items = LayoutCheck::Collect({im()->topBar->node(), im()->bottomBar->node()});
        for (const std::string& f : LayoutCheck::Faults(items, s.w, s.h)) ADD_FAILURE() << s.w << "x" << s.h << ": " << f;
    }
    // Ten minutes and more still fit the time field.
    timer->ShowTimeLeft(12 * 60 + 34);
    Wait(20);
    const auto items = LayoutCheck::Collect({im()->bottomBar->node()});
    for (const std::string& f : LayoutCheck::Faults(items, 360, 780)) ADD_FAILURE() << "12:34: " << f;
}

} // namespace
