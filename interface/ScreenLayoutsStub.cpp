// Placeholder builders until the screen files provide the real ones: the interface then
// boots with no main menu, map, popups or editor screens.
#include "interface/ScreenLayouts.h"

MainMenuLayout BuildMainMenuLayout(platform::Node*) { return {}; }
CampaignMapLayout BuildCampaignMapLayout(platform::Node*) { return {}; }
EditorAndMyLevelsLayout BuildEditorAndMyLevelsLayout(platform::Node*) { return {}; }
PopupsLayout BuildPopupsLayout(platform::Node*) { return {}; }
