#include "interface/CampaignMissionButton.h"

#include "interface/Star.h"
#include "platform/Ui.h"

void CampaignMissionButton::Activate(int missionID, int difficultyCompleted, bool isLocked) {
    // stub
}

void CampaignMissionButton::UpdateVisuals(int difficultyCompleted, bool isLocked) {
    // stub
}

void CampaignMissionButton::Clicked() {
    // stub
}
