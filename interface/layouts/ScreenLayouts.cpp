// The screen builders the interface scene layout calls, in its order.
#include "interface/ScreenLayouts.h"

#include "interface/layouts/ScreenLayoutParts.h"
#include "platform/Node.h"

MainMenuLayout BuildMainMenuLayout(platform::Node* canvas) {
    const ScreenLayoutParts::MainMenuScreens s = ScreenLayoutParts::MainMenu(canvas);
    return {s.mainMenu, s.myStars};
}

CampaignMapLayout BuildCampaignMapLayout(platform::Node* canvas) {
    const ScreenLayoutParts::CampaignMapScreens s = ScreenLayoutParts::CampaignMap(canvas);
    // The stars counter is shown on the map too, so it is drawn above it.
    if (platform::Node* stars = canvas ? canvas->find("MyStars") : nullptr) stars->setAsLastSibling();
    return {s.campaignDisplayer};
}

EditorAndMyLevelsLayout BuildEditorAndMyLevelsLayout(platform::Node* canvas) {
    const ScreenLayoutParts::EditorScreens s = ScreenLayoutParts::EditorAndMyLevels(canvas);
    return {s.editorMenu, s.myLevelsMenu};
}

PopupsLayout BuildPopupsLayout(platform::Node* canvas) {
    const ScreenLayoutParts::PopupScreens s = ScreenLayoutParts::Popups(canvas);
    PopupsLayout out;
    out.popupLevelOptions = s.popupLevelOptions;
    out.popupLevelFailed = s.popupLevelFailed;
    out.popupLevelComplete = s.popupLevelComplete;
    out.popupConfirmation = s.popupConfirmation;
    out.popupGuide = s.popupGuide;
    out.popupGameReview = s.popupGameReview;
    out.popupSaveEditorLevel = s.popupSaveEditorLevel;
    out.popupMyLevelSelected = s.popupMyLevelSelected;
    return out;
}
