/*
 * Boots the game, finds or builds its screens, and gives tests small helpers to read what is
 * visible and to set progress. BootScreens has to run first: the screen pointers stay null until
 * ResolveScreens has taken them from the interface manager or from a layout it builds itself. That
 * choice is kept in p_ownLayout, which decides whether a test may open screens through the manager
 * or has to activate them directly. Questions about visible screens and buttons go through the
 * harness's state answer, while progress and saved levels are written straight into PlayerData.
 */
#include "tests/screens/ScreenFixture.h"

#include "content/LevelCreator.h"
#include "flow/GameFlowManager.h"
#include "flow/PlayerData.h"
#include "interface/CampaignDisplayer.h"
#include "interface/EditorMenu.h"
#include "interface/InterfaceManager.h"
#include "interface/InterfaceSceneLayout.h"
#include "interface/MainMenu.h"
#include "interface/MyLevelsMenu.h"
#include "interface/MyStars.h"
#include "interface/ObjectPoolManager.h"
#include "interface/ScreenLayouts.h"
#include "interface/popups/PopupConfirmation.h"
#include "interface/popups/PopupGameReview.h"
#include "interface/popups/PopupGuide.h"
#include "interface/popups/PopupLevelComplete.h"
#include "interface/popups/PopupLevelFailed.h"
#include "interface/popups/PopupLevelOptions.h"
#include "interface/popups/PopupMyLevelSelected.h"
#include "interface/popups/PopupSaveEditorLevel.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Ui.h"

using namespace platform;

void ScreenFixture::BootScreens(int width, int height, bool returning) {
    Boot(width, height);
    if (returning) {
        Reboot();
        // The menu opens 1.2 s in; its buttons have all popped in a second later.
        Wait(2500);
    }
    // Comes after the last boot, so the pointers are taken from the scene that boot left behind
    // and not from the one before Reboot.
    ResolveScreens();
}

// Borrows one button and gives it straight back, so asking does not use up the pool. No pool and a
// pool that returns null both answer false.
bool ScreenFixture::PoolWorks() {
    auto* pool = ObjectPoolManager::instance();
    if (!pool) return false;
    platform::Node* n = pool->GetCampaignMissionButton();
    if (!n) return false;
    pool->ReturnCampaignMissionButtonToPool(n);
    return true;
}

void ScreenFixture::ResolveScreens() {
    p_ownLayout = false;
    InterfaceManager* manager = InterfaceManager::instance();
    // A manager can exist without its screens, so two of them are checked as well; with mainMenu
    // set but popupGuide null, the layout below is built. The other pointers are copied unchecked
    // and may be null, which is why HideAll tests each one.
    if (manager && manager->mainMenu && manager->popupGuide) {
        mainMenu = manager->mainMenu;
        myStars = manager->myStars;
        map = CampaignDisplayer::instance();
        editorMenu = manager->editorMenu;
        myLevelsMenu = manager->myLevelsMenu;
        levelOptions = manager->popupLevelOptions;
        levelFailed = manager->popupLevelFailed;
        levelComplete = manager->popupLevelComplete;
        confirmation = manager->popupConfirmation;
        guide = manager->popupGuide;
        gameReview = manager->popupGameReview;
        saveLevel = manager->popupSaveEditorLevel;
        myLevelSelected = manager->popupMyLevelSelected;
        return;
    }
    // The game's scene has no interface yet: lay the screens out on a canvas of our own.
    p_ownLayout = true;
    Node* canvasNode = Node::create("Canvas");
    canvasNode->addComponent<Canvas>();
    canvasNode->addComponent<RectTransform>();
    // Added only when there is no instance yet, so a pool the scene already has stays the one in
    // use.
    if (!ObjectPoolManager::instance()) Node::create("ObjectPoolManager")->addComponent<ObjectPoolManager>();
    Node* background = Node::create("MenuBackground", canvasNode);
    background->addComponent<RectTransform>()->fillParent();
    background->addComponent<Image>()->color = Color(0.06f, 0.23f, 0.43f);
    auto menus = BuildMainMenuLayout(canvasNode);
    auto campaign = BuildCampaignMapLayout(canvasNode);
    auto editor = BuildEditorAndMyLevelsLayout(canvasNode);
    auto popups = BuildPopupsLayout(canvasNode);
    mainMenu = menus.mainMenu;
    myStars = menus.myStars;
    map = campaign.campaignDisplayer;
    editorMenu = editor.editorMenu;
    myLevelsMenu = editor.myLevelsMenu;
    levelOptions = popups.popupLevelOptions;
    levelFailed = popups.popupLevelFailed;
    levelComplete = popups.popupLevelComplete;
    confirmation = popups.popupConfirmation;
    guide = popups.popupGuide;
    gameReview = popups.popupGameReview;
    saveLevel = popups.popupSaveEditorLevel;
    myLevelSelected = popups.popupMyLevelSelected;
    // One frame runs with the new nodes in place before a test touches them.
    Frames(1);
}

// These two dereference the instance directly, so they may be called only after a boot has created
// the GameFlowManager.
GameFlowManager& ScreenFixture::game() { return *GameFlowManager::instance(); }
PlayerData& ScreenFixture::player() { return *GameFlowManager::instance()->playerData(); }
InterfaceManager* ScreenFixture::im() { return InterfaceManager::instance(); }

// Makes n separate waits rather than one long one: Frames(3) waits 16 ms three times, not 48 ms
// once. With n at zero nothing happens.
void ScreenFixture::Frames(int n, int ms) {
    for (int i = 0; i < n; ++i) Wait(ms);
}

// Entries in "screens" are plain strings and must equal className exactly; a part of the name does
// not match.
bool ScreenFixture::ShowsScreen(const std::string& className) {
    const nlohmann::json state = State();
    for (const auto& s : state["screens"])
        if (s == className) return true;
    return false;
}

// Unlike "screens", each entry here is an object, so its "name" field is compared.
bool ScreenFixture::ShowsButton(const std::string& name) {
    const nlohmann::json state = State();
    for (const auto& b : state["buttons"])
        if (b["name"] == name) return true;
    return false;
}

void ScreenFixture::HideAll() {
    // The base class list lets one loop handle unrelated screen types. Only the nodes are switched
    // off: Deactivate is not called, so a test that needs a screen's own closing step must call it
    // first.
    for (platform::Component* c : std::initializer_list<platform::Component*>{
             mainMenu, myStars, map, editorMenu, myLevelsMenu, levelOptions, levelFailed, levelComplete,
             confirmation, guide, gameReview, saveLevel, myLevelSelected})
        if (c && c->node()) c->node()->setActive(false);
}

void ScreenFixture::SetWorld(const std::string& world) { game().SetCurrentWorld(world); }

// Works on the current world, so SetWorld has to come first. Missions count from 1:
// CompleteMissions(5, 3) records missions 1 to 5 at difficulty 3, each with the same time of
// 20000, and a last of 0 records nothing.
void ScreenFixture::CompleteMissions(int last, int difficulty) {
    for (int m = 1; m <= last; ++m) player().CampaignMissionCompleted(game().currentWorld(), m, difficulty, 20000);
}

// Every level added here gets the same board; only name, difficulty and best differ, so tests tell
// the rows apart by those.
void ScreenFixture::AddSavedLevel(const std::string& name, int difficulty, long long best) {
    player().AddSaveLevelData(name, "square", "1horizontal", 4, 4, "4_4_b_w_w_w_w_b_w_w_w_w_b_w_w_w_w_b", difficulty,
                              best);
}

float ScreenFixture::ScreenY(platform::RectTransform* rt) {
    // The layout is applied first so the rectangle reflects changes made since the last frame.
    rt->applyLayoutChain();
    return rt->screenRect().center().y;
}
