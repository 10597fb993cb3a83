/*
 * Takes the game through its screens in a fixed order, lets each one settle and hands its name to
 * Look. SetUp boots at the size given by the test parameter, and WalkEveryScreen then seeds
 * progress and goes one of two ways: through InterfaceManager when the scene carries the
 * interface, or by activating and showing each screen itself. A subclass changes what happens to a
 * picture by overriding WritesFiles and Look, while the walk stays the same. Order matters,
 * because progress builds up along the way and the empty level list has to be seen before any
 * level is saved.
 */
#pragma once
// A walk through every screen and popup with the progress worth looking at, shared by the
// gallery (pictures for a person) and the fill check (the same pictures compared).
#include <cstdlib>
#include <filesystem>
#include <string>

#include "flow/GameFlowManager.h"
#include "flow/PlayerData.h"
#include "interface/CampaignDisplayer.h"
#include "interface/EditorMenu.h"
#include "interface/InterfaceManager.h"
#include "interface/MainMenu.h"
#include "interface/MyLevelsMenu.h"
#include "interface/MyStars.h"
#include "interface/popups/PopupConfirmation.h"
#include "interface/popups/PopupGameReview.h"
#include "interface/popups/PopupGuide.h"
#include "interface/popups/PopupLevelComplete.h"
#include "interface/popups/PopupLevelFailed.h"
#include "interface/popups/PopupLevelOptions.h"
#include "interface/popups/PopupMyLevelSelected.h"
#include "interface/popups/PopupSaveEditorLevel.h"
#include "platform/Node.h"
#include "tests/screens/ScreenFixture.h"


// The parameter is a screen size, width first and then height.
class ScreenGallery : public ScreenFixture, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // Filled in only when WritesFiles() is true; otherwise it stays empty, so an overriding Look
    // should not build paths from it.
    std::string dir;
    // Added to each name so that a wide run does not overwrite the pictures of a tall one in the
    // same folder.
    std::string suffix;

    void SetUp() override {
        ScreenFixture::SetUp();
        // Checked before booting, so a run without a folder is skipped before the slow part.
        // GTEST_SKIP returns from SetUp, and the test body then does not run.
        if (WritesFiles()) {
            const char* d = std::getenv("GLINT_SCREENSHOT_DIR");
            if (!d || !*d) GTEST_SKIP() << "set GLINT_SCREENSHOT_DIR to write the gallery";
            dir = d;
            std::filesystem::create_directories(dir);
        }
        auto [w, h] = GetParam();
        // 1920 by 1080 gives "-wide"; 1080 by 1920, or a square, gives no suffix.
        suffix = w > h ? "-wide" : "";
        BootScreens(w, h, true);
    }

    void Show(platform::Component* c) {
        if (c && c->node()) c->node()->setActive(true);
    }
    // Every screen and popup in turn, each handed to Look once it has settled.
    void WalkEveryScreen();
    // Override to return false when Look keeps its pictures elsewhere; the environment variable is
    // then not needed.
    virtual bool WritesFiles() const { return true; }
    virtual void Look(const std::string& name) { Cmd("screenshot " + dir + "/" + name + ".png"); }
    void Shot(const std::string& name) {
        // Past every bounce-in (the level-complete popup's Quit comes last, at 1.6 s).
        Wait(2200);
        Look(name + suffix);
    }
    // The caller fills in the popup's content first, as this only shows it, takes the picture and
    // hides it again. The popup must not be null: Show accepts null, but the last step uses the
    // node directly.
    void Popup(platform::Component* popup, const std::string& name) {
        Show(popup);
        Shot(name);
        popup->node()->setActive(false);
    }
};

// Inline because the body sits in a header that more than one source file can include. Both
// branches use the same picture names, so results can be set side by side whichever way the
// screens were opened.
inline void ScreenGallery::WalkEveryScreen() {
    // Progress worth looking at: some missions done, a few stars, three saved levels later.
    player().setStars(24);
    // Set before CompleteMissions, which records under the current world. Missions 1 to 5 get
    // difficulty 3 and mission 6 gets 1, so the map has unlike results to show.
    SetWorld("campaignRegular");
    CompleteMissions(5, 3);
    player().CampaignMissionCompleted("campaignRegular", 6, 1, 40000);
    SetWorld("none");

    if (Integrated()) {
        // Through the interface manager, with its covers, background and bounces.
        InterfaceManager* m = im();
        m->PrepareForMainMenu(false, true);
        m->OpenMainMenu();
        Shot("MainMenu");

        m->CloseMainMenu();
        // The world is set before the map is prepared and cleared only after it is hidden, so it
        // stays in force for the whole picture.
        SetWorld("campaignRegular");
        m->PrepareForCampaignMap(false);
        m->ShowCampaign(false, true, false);
        Shot("CampaignMap");
        m->HideCampaign();
        SetWorld("none");

        m->PrepareForMainMenu(true, false);
        m->CloseMainMenu();
        m->OpenEditorMenu();
        Shot("EditorMenu");
        m->CloseEditorMenu();

        // Has to come before the AddSavedLevel calls below, or the list would no longer be empty.
        m->OpenMyLevelsMenu();
        Shot("MyLevelsMenu-empty");
        m->CloseMyLevelsMenu();
        // Two levels have a best time and the third has none; the third's long name also tries the
        // width of the row.
        AddSavedLevel("My castle", 3, 41000);
        AddSavedLevel("Zigzag", 1, 75000);
        AddSavedLevel("A very long level name that goes on", 0, 0);
        m->OpenMyLevelsMenu();
        Shot("MyLevelsMenu");
        // The index 0 and the entry passed with it refer to the same level, the first one saved.
        m->OpenMyLevelSelectedPopup(0, player().savedLevelsData()[0]);
        Shot("PopupMyLevelSelected");
        m->CloseMyLevelSelectedPopup(false);
        m->CloseMyLevelsMenu();
        m->HideBlackCover();

        m->ShowLevelCompletedPopup(3, 12345, 0, true, 0);
        Shot("PopupLevelComplete");
        m->CloseLevelCompletePopup();
        m->OpenLevelFailedPopup(PopupLevelFailed::REASON_TIME_UP);
        Shot("PopupLevelFailed");
        m->CloseLevelFailedPopup();
        m->OpenLevelOptionsPopup();
        Shot("PopupLevelOptions");
        m->CloseLevelOptionsPopup();
        m->OpenGuidePopup(PopupGuide::GUIDE_FEATURE_LOCKED, 24);
        Shot("PopupGuide");
        m->CloseGuidePopup();
        // The same popup is pictured twice with different messages, so the second needs its own
        // name to keep the first picture.
        m->OpenGuidePopup(PopupGuide::GUIDE_FEATURE_UNLOCKED_WORLD_ENDLESS, 0);
        Shot("PopupGuide-unlocked");
        m->CloseGuidePopup();
        m->OpenConfirmationPopup(PopupConfirmation::CONFIRMATION_RESET_PROGRESS);
        Shot("PopupConfirmation");
        m->CloseConfirmationPopup();
        m->OpenGameReviewPopup();
        Shot("PopupGameReview");
        m->CloseGameReviewPopup();
        m->HideBlackCover();
        m->OpenSaveEditorLevelPopup();
        Shot("PopupSaveEditorLevel");
        m->CloseSaveEditorLevelPopup();
        return;
    }

    // The screens share one canvas here and no manager closes them, so everything is hidden before
    // each new screen is shown.
    HideAll();
    mainMenu->Activate();
    Show(mainMenu);
    myStars->Activate();
    Show(myStars);
    Shot("MainMenu");
    mainMenu->Deactivate();
    HideAll();

    SetWorld("campaignRegular");
    // HideAll switched the stars off along with the menu, so they are activated and shown again
    // for the map.
    myStars->Activate();
    Show(myStars);
    map->ShowCampaign(false, false);
    Shot("CampaignMap");
    map->HideCampaign();
    HideAll();
    SetWorld("none");

    editorMenu->Activate();
    Show(editorMenu);
    Shot("EditorMenu");
    HideAll();

    myLevelsMenu->Activate();
    Show(myLevelsMenu);
    Shot("MyLevelsMenu-empty");
    // Closed and activated again around the additions, so the second Activate runs with the three
    // levels already saved.
    myLevelsMenu->Deactivate();
    AddSavedLevel("My castle", 3, 41000);
    AddSavedLevel("Zigzag", 1, 75000);
    AddSavedLevel("A very long level name that goes on", 0, 0);
    myLevelsMenu->Activate();
    Show(myLevelsMenu);
    Shot("MyLevelsMenu");

    // The level list is left open underneath while this popup is pictured, and is closed only
    // afterwards.
    myLevelSelected->Activate(0, player().savedLevelsData()[0]);
    Popup(myLevelSelected, "PopupMyLevelSelected");
    myLevelsMenu->Deactivate();
    HideAll();

    // From here each popup is given its content first and then passed to Popup, which hides it
    // before the next one.
    levelComplete->ActivateForTimedMission(3, 12345, true);
    Popup(levelComplete, "PopupLevelComplete");
    levelFailed->ShowMessage(PopupLevelFailed::REASON_TIME_UP);
    Popup(levelFailed, "PopupLevelFailed");
    levelOptions->Activate();
    Popup(levelOptions, "PopupLevelOptions");
    guide->ShowGuide(PopupGuide::GUIDE_FEATURE_LOCKED, 24);
    Popup(guide, "PopupGuide");
    guide->ShowGuide(PopupGuide::GUIDE_FEATURE_UNLOCKED_WORLD_ENDLESS, 0);
    Popup(guide, "PopupGuide-unlocked");
    confirmation->Activate(PopupConfirmation::CONFIRMATION_RESET_PROGRESS);
    Popup(confirmation, "PopupConfirmation");
    gameReview->Activate();
    Popup(gameReview, "PopupGameReview");
    saveLevel->Activate();
    Popup(saveLevel, "PopupSaveEditorLevel");
}

