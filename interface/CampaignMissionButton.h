/*
 * Holds the linked elements and sprites that the button switches between, and the mission number
 * it reports when tapped.
 */
#pragma once
// One mission on the campaign map: number, stars, lock and glow.
#include <vector>

#include "platform/Component.h"
#include "platform/Render.h"

namespace platform {
class Button;
class Image;
class Text;
}
class Star;

class CampaignMissionButton : public platform::Component {
public:
    platform::Button* MissionButton = nullptr;
    platform::Text* CampaignNumberText = nullptr;
    platform::Image* ButtonImage = nullptr;
    platform::Image* GlowImage = nullptr;
    // Three stars.
    std::vector<Star*> stars;
    platform::Image* Lock = nullptr;
    platform::SpritePtr LockedMission;
    platform::SpritePtr CompletedMission;
    platform::SpritePtr IncompleteMission;
    platform::SpritePtr CompletedMissionGlow;
    platform::SpritePtr IncompleteMissionGlow;
    // Written by UpdateVisuals and read by Clicked, which ignores taps while it is true.
    bool isLocked = false;

    int missionID() const { return p_missionID; }

    void Activate(int missionID, int difficultyCompleted, bool isLocked);
    // Can be called alone to refresh the look; the mission number stays as Activate left it.
    void UpdateVisuals(int difficultyCompleted, bool isLocked);
    void Clicked();

private:
    // Set by Activate; 0 until then.
    int p_missionID = 0;
};
