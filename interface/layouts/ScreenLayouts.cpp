// The screen builders the interface scene layout calls, in its order.
#include "interface/ScreenLayouts.h"

#include "interface/layouts/ScreenLayoutParts.h"
#include "platform/Node.h"

MainMenuLayout BuildMainMenuLayout(platform::Node* canvas) { return ScreenLayoutParts::MainMenu(canvas); }

CampaignMapLayout BuildCampaignMapLayout(platform::Node* canvas) {
    const ScreenLayoutParts::CampaignMapScreens s = ScreenLayoutParts::CampaignMap(canvas);
    // The stars counter is shown on the map too, so it is drawn above it.
    if (platform::Node* stars = canvas ? canvas->find("MyStars") : nullptr) stars->setAsLastSibling();
    return {s.campaignDisplayer};
}

EditorAndMyLevelsLayout BuildEditorAndMyLevelsLayout(platform::Node* canvas) {
    return ScreenLayoutParts::EditorAndMyLevels(canvas);
}

PopupsLayout BuildPopupsLayout(platform::Node* canvas) { return ScreenLayoutParts::Popups(canvas); }
