#pragma once
// The whole game booted headless (GameHarness) with the screens in place. When the game's
// own scene already carries the interface, that is what is used; otherwise a canvas with
// the screen layouts is added beside the managers, so the screens are tested the same way.
#include <string>

#include "tests/support/GameHarness.h"

class CampaignDisplayer;
class EditorMenu;
class GameFlowManager;
class InterfaceManager;
class MainMenu;
class MyLevelsMenu;
class MyStars;
class PlayerData;
class PopupConfirmation;
class PopupGameReview;
class PopupGuide;
class PopupLevelComplete;
class PopupLevelFailed;
class PopupLevelOptions;
class PopupMyLevelSelected;
class PopupSaveEditorLevel;

namespace platform {
class Node;
class RectTransform;
}

class ScreenFixture : public GameHarness {
protected:
    // Boots (portrait unless told) and makes sure every screen exists. A returning start
    // boots twice, so the save file is there and the main menu opens.
    void BootScreens(int width = 1080, int height = 1920, bool returning = false);
    // The game's own scene carries the interface: flows open and close the screens.
    bool Integrated() const { return !p_ownLayout; }
    // The object pool hands out the map's buttons (the campaign map can be shown).
    bool PoolWorks();

    GameFlowManager& game();
    PlayerData& player();
    InterfaceManager* im();

    MainMenu* mainMenu = nullptr;
    MyStars* myStars = nullptr;
    CampaignDisplayer* map = nullptr;
    EditorMenu* editorMenu = nullptr;
    MyLevelsMenu* myLevelsMenu = nullptr;
    PopupLevelOptions* levelOptions = nullptr;
    PopupLevelFailed* levelFailed = nullptr;
    PopupLevelComplete* levelComplete = nullptr;
    PopupConfirmation* confirmation = nullptr;
    PopupGuide* guide = nullptr;
    PopupGameReview* gameReview = nullptr;
    PopupSaveEditorLevel* saveLevel = nullptr;
    PopupMyLevelSelected* myLevelSelected = nullptr;

    void Frames(int n, int ms = 16);
    // From one state answer kept alive while it is read.
    bool ShowsScreen(const std::string& className);
    bool ShowsButton(const std::string& name);
    // Hides every screen this fixture knows, so one can be looked at alone.
    void HideAll();
    // Sets the world the way entering it does (no screens).
    void SetWorld(const std::string& world);
    // Records missions 1..last of the current world at a difficulty.
    void CompleteMissions(int last, int difficulty);
    void AddSavedLevel(const std::string& name, int difficulty = 0, long long best = 0);
    // Screen rectangle centre of a node's rectangle.
    static float ScreenY(platform::RectTransform* rt);

private:
    void ResolveScreens();
    bool p_ownLayout = false;
};
