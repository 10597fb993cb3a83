#pragma once
// Builders of the screens laid out by the screen files: each makes its screens under the
// canvas node and hands back the components the interface manager keeps. Node names follow
// the fields and templates they stand for ("ContinueButton", "BackButton" ...), so
// automation scripts can name what a player sees.
namespace platform {
class Node;
}
class CampaignDisplayer;
class EditorMenu;
class MainMenu;
class MyLevelsMenu;
class MyStars;
class PopupConfirmation;
class PopupGameReview;
class PopupGuide;
class PopupLevelComplete;
class PopupLevelFailed;
class PopupLevelOptions;
class PopupMyLevelSelected;
class PopupSaveEditorLevel;

struct MainMenuLayout {
    MainMenu* mainMenu = nullptr;
    MyStars* myStars = nullptr;
};

struct CampaignMapLayout {
    // The map's manager component (on the map's own node).
    CampaignDisplayer* campaignDisplayer = nullptr;
};

struct PopupsLayout {
    PopupLevelOptions* popupLevelOptions = nullptr;
    PopupLevelFailed* popupLevelFailed = nullptr;
    PopupLevelComplete* popupLevelComplete = nullptr;
    PopupConfirmation* popupConfirmation = nullptr;
    PopupGuide* popupGuide = nullptr;
    PopupGameReview* popupGameReview = nullptr;
    PopupSaveEditorLevel* popupSaveEditorLevel = nullptr;
    PopupMyLevelSelected* popupMyLevelSelected = nullptr;
};

struct EditorAndMyLevelsLayout {
    EditorMenu* editorMenu = nullptr;
    MyLevelsMenu* myLevelsMenu = nullptr;
};

// Called in this order, each on the canvas node; later screens draw above earlier ones.
// Templates the screens need (mission buttons, side tiles, stars, rows) are registered by
// the builders themselves.
MainMenuLayout BuildMainMenuLayout(platform::Node* canvas);
CampaignMapLayout BuildCampaignMapLayout(platform::Node* canvas);
EditorAndMyLevelsLayout BuildEditorAndMyLevelsLayout(platform::Node* canvas);
PopupsLayout BuildPopupsLayout(platform::Node* canvas);

// One screen or popup each, as the builders above make them, for building a screen only
// when it is first shown. Each adds its node as the canvas node's last child, hidden.
MainMenu* BuildMainMenu(platform::Node* canvas);
MyStars* BuildMyStars(platform::Node* canvas);
EditorMenu* BuildEditorMenu(platform::Node* canvas);
MyLevelsMenu* BuildMyLevelsMenu(platform::Node* canvas);
PopupLevelOptions* BuildPopupLevelOptions(platform::Node* canvas);
PopupLevelFailed* BuildPopupLevelFailed(platform::Node* canvas);
PopupLevelComplete* BuildPopupLevelComplete(platform::Node* canvas);
PopupConfirmation* BuildPopupConfirmation(platform::Node* canvas);
PopupGameReview* BuildPopupGameReview(platform::Node* canvas);
PopupSaveEditorLevel* BuildPopupSaveEditorLevel(platform::Node* canvas);
PopupMyLevelSelected* BuildPopupMyLevelSelected(platform::Node* canvas);
PopupGuide* BuildPopupGuide(platform::Node* canvas);
