#pragma once
// The screens each layout builder makes, before they are handed to the interface manager.
#include <string>

#include "platform/Math.h"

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
class SavedLevelRow;
class ScreenBase;

namespace ScreenLayoutParts {

// The campaign map spreads the missions' map positions by this much on the canvas.
inline constexpr float MAP_SCALE = 2.0f;
// Pooled map objects are drawn at 1 / 2.7 of their template size (the map's resize ratio
// at the reference height), so templates are built that much larger.
inline constexpr float MAP_TEMPLATE_SCALE = 2.7f;

// The My Levels rows are laid out in list units drawn this much larger.
inline constexpr float LIST_SCALE = 2.5f;

void RegisterTemplates();
// A saved-level row (the "SavedLevelRow" template), also the preview in the level popup.
SavedLevelRow* MakeSavedLevelRow(platform::Node* parent, const std::string& name);
void BuildSavedLevelRow(platform::Node& root);

} // namespace ScreenLayoutParts

namespace ScreenLayoutParts {

struct MainMenuScreens {
    MainMenu* mainMenu = nullptr;
    MyStars* myStars = nullptr;
};
struct CampaignMapScreens {
    CampaignDisplayer* campaignDisplayer = nullptr;
    ScreenBase* screen = nullptr;
};
struct PopupScreens {
    PopupLevelOptions* popupLevelOptions = nullptr;
    PopupLevelFailed* popupLevelFailed = nullptr;
    PopupLevelComplete* popupLevelComplete = nullptr;
    PopupConfirmation* popupConfirmation = nullptr;
    PopupGuide* popupGuide = nullptr;
    PopupGameReview* popupGameReview = nullptr;
    PopupSaveEditorLevel* popupSaveEditorLevel = nullptr;
    PopupMyLevelSelected* popupMyLevelSelected = nullptr;
};
struct EditorScreens {
    EditorMenu* editorMenu = nullptr;
    MyLevelsMenu* myLevelsMenu = nullptr;
};

MainMenuScreens MainMenu(platform::Node* canvas);
CampaignMapScreens CampaignMap(platform::Node* canvas);
PopupScreens Popups(platform::Node* canvas);
EditorScreens EditorAndMyLevels(platform::Node* canvas);

} // namespace ScreenLayoutParts
