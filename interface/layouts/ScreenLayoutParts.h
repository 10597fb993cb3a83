#pragma once
// The screens each layout builder makes, before they are handed to the interface manager.
#include <string>

#include "interface/ScreenLayouts.h"
#include "platform/Math.h"

// The screens' classes and platform::Node are declared by interface/ScreenLayouts.h.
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

struct CampaignMapScreens {
    CampaignDisplayer* campaignDisplayer = nullptr;
    ScreenBase* screen = nullptr;
};

// The main menu, popups and editor screens come back as the interface's own layouts.
MainMenuLayout MainMenu(platform::Node* canvas);
CampaignMapScreens CampaignMap(platform::Node* canvas);
PopupsLayout Popups(platform::Node* canvas);
EditorAndMyLevelsLayout EditorAndMyLevels(platform::Node* canvas);

// The screens and popups one by one (the builders above call these).
::MainMenu* MainMenuScreen(platform::Node* canvas);
::MyStars* MyStarsCounter(platform::Node* canvas);
EditorMenu* EditorScreen(platform::Node* canvas);
MyLevelsMenu* MyLevelsScreen(platform::Node* canvas);
PopupLevelOptions* LevelOptions(platform::Node* canvas);
PopupLevelFailed* LevelFailed(platform::Node* canvas);
PopupLevelComplete* LevelComplete(platform::Node* canvas);
PopupConfirmation* Confirmation(platform::Node* canvas);
PopupGameReview* GameReview(platform::Node* canvas);
PopupSaveEditorLevel* SaveEditorLevel(platform::Node* canvas);
PopupMyLevelSelected* MyLevelSelected(platform::Node* canvas);
PopupGuide* Guide(platform::Node* canvas);

} // namespace ScreenLayoutParts
