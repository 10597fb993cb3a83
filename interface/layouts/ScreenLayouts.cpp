// The screen builders the interface scene layout calls, in its order.
#include "interface/ScreenLayouts.h"

#include "interface/layouts/ScreenLayoutParts.h"
#include "platform/Node.h"

// The grouped builders, this one and the three below it, each make a set of screens on the canvas
// and return the pointers the interface needs. They add no checks of their own before passing the
// canvas on.
MainMenuLayout BuildMainMenuLayout(platform::Node* canvas) { return ScreenLayoutParts::MainMenu(canvas); }

CampaignMapLayout BuildCampaignMapLayout(platform::Node* canvas) {
    // The map has to be built before the counter is moved: moving it first would let the map's
    // nodes land after it and cover it. With a null canvas or no "MyStars" node yet, the reorder
    // is skipped.
    const ScreenLayoutParts::CampaignMapScreens s = ScreenLayoutParts::CampaignMap(canvas);
    // The stars counter is shown on the map too, so it is drawn above it.
    if (platform::Node* stars = canvas ? canvas->find("MyStars") : nullptr) stars->setAsLastSibling();
    // Only the displayer is passed on; the map's screen pointer stays out of the returned layout.
    return {s.campaignDisplayer};
}

EditorAndMyLevelsLayout BuildEditorAndMyLevelsLayout(platform::Node* canvas) {
    return ScreenLayoutParts::EditorAndMyLevels(canvas);
}

PopupsLayout BuildPopupsLayout(platform::Node* canvas) { return ScreenLayoutParts::Popups(canvas); }

// From here on each function builds a single screen or popup and returns it directly.
MainMenu* BuildMainMenu(platform::Node* canvas) { return ScreenLayoutParts::MainMenuScreen(canvas); }
MyStars* BuildMyStars(platform::Node* canvas) { return ScreenLayoutParts::MyStarsCounter(canvas); }
EditorMenu* BuildEditorMenu(platform::Node* canvas) { return ScreenLayoutParts::EditorScreen(canvas); }
MyLevelsMenu* BuildMyLevelsMenu(platform::Node* canvas) { return ScreenLayoutParts::MyLevelsScreen(canvas); }
PopupLevelOptions* BuildPopupLevelOptions(platform::Node* canvas) { return ScreenLayoutParts::LevelOptions(canvas); }
PopupLevelFailed* BuildPopupLevelFailed(platform::Node* canvas) { return ScreenLayoutParts::LevelFailed(canvas); }
PopupLevelComplete* BuildPopupLevelComplete(platform::Node* canvas) {
    return ScreenLayoutParts::LevelComplete(canvas);
}
PopupConfirmation* BuildPopupConfirmation(platform::Node* canvas) { return ScreenLayoutParts::Confirmation(canvas); }
PopupGameReview* BuildPopupGameReview(platform::Node* canvas) { return ScreenLayoutParts::GameReview(canvas); }
PopupSaveEditorLevel* BuildPopupSaveEditorLevel(platform::Node* canvas) {
    return ScreenLayoutParts::SaveEditorLevel(canvas);
}
PopupMyLevelSelected* BuildPopupMyLevelSelected(platform::Node* canvas) {
    return ScreenLayoutParts::MyLevelSelected(canvas);
}
PopupGuide* BuildPopupGuide(platform::Node* canvas) { return ScreenLayoutParts::Guide(canvas); }
