#pragma once
// The campaign map: one button per mission of the current world on a tall scrolling map,
// self-scrolling to the first incomplete mission, edge pointers, and the star flight
// from the mission just played.
#include <vector>

#include "platform/ManagerSingleton.h"

namespace platform {
class Button;
class Image;
class RectTransform;
}
class CampaignMapSideTiles;
class CampaignMissionButton;
class PointerArrow;
class ScreenBase;

class CampaignDisplayer : public Framework::ManagerSingleton<CampaignDisplayer> {
public:
    // A mission is shown this many canvas units above the bottom of the view.
    static constexpr float MISSION_VIEW_OFFSET = 250.0f;
    // The map reaches this far above the last mission, in canvas units.
    static constexpr float MAP_TOP_MARGIN = 200.0f;

    // ---- scene layout ----------------------------------------------------------------
    // Scrolled; its origin is at the bottom of the view.
    platform::RectTransform* campaignMapHolder = nullptr;
    // Its height sets the scroll length.
    platform::Image* Sizer = nullptr;
    platform::Image* BackgroundImage = nullptr;
    platform::Button* BackButton = nullptr;
    platform::Button* CompleteMissionButton = nullptr;
    PointerArrow* CurrentMissionPointer = nullptr;
    PointerArrow* CurrentMissionTopPointer = nullptr;
    PointerArrow* CurrentMissionBottomPointer = nullptr;
    PointerArrow* NewFeaturePointer = nullptr;
    platform::RectTransform* TopPosition = nullptr;
    platform::RectTransform* BottomPosition = nullptr;

    // Pooled objects shown on the map.
    std::vector<CampaignMissionButton*> missionButtons;
    std::vector<CampaignMapSideTiles*> campaignMapSideTiles;

    // ---- drag and self-scroll state ------------------------------------------------------
    float lastMouseYPos = 0;  // pixels
    float lastMouseDiff = 0;  // pixels per frame: the scroll velocity
    bool mouseDown = false;
    // The current press has become a drag.
    bool ignoreMouseUpButtonClick = false;
    float draggingTotalDiff = 0;
    bool playerControlDisabled = false;
    bool jumpFromMissionToMissionActive = false;
    float jumpFromYPos = 0; // canvas units
    float jumpToYPos = 0;   // canvas units
    // A feature announcement is pending: mission buttons and the back button do nothing.
    bool blockEnteringMissionsAndExistingScreen = false;

    // The screen base on the same object.
    ScreenBase* screenBase() const;
    // Scale factor of the map's objects.
    float resizeRatio() const;

    void ShowCampaign(bool animate, bool newFeatureUnlockedBeforeOpening);
    void HideCampaign();
    void HandleSafeArea();
    void MissionButtonClicked(int missionID);
    void BackClicked();
    void CompleteMissionClicked();
    void ReleaseEnteringMissionsAndExistingScreenBlock();
    // from = -1 starts from the current position.
    void JumpFromMissionToMission(int from, int to);

    // Steps of the algorithms.
    void CreateMissionButtons();
    void CreateSideTiles();
    void UpdateMissionButtons();
    bool IsMissionIDLocked(int missionID) const;
    void FocusOnRelevantMission(bool animate);
    // Canvas units: clamps a holder offset to the map.
    float BoundedOffset(float offset) const;
    void DraggingHandler();
    void EdgePointersHandler();
    void JumpHandler();

    void update() override;
    void fixedUpdate() override;
};
