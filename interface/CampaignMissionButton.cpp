/*
 * Shows one mission's state and passes its taps on to the campaign map. Activate stores the
 * mission number, writes it on the button and hands the progress to UpdateVisuals, which picks the
 * sprites, glow, lock and stars. Clicked later relies on the number and the lock flag those two
 * left behind.
 */
#include "interface/CampaignMissionButton.h"

#include <string>

#include "interface/CampaignDisplayer.h"
#include "interface/Star.h"
#include "platform/Node.h"
#include "platform/Ui.h"

void CampaignMissionButton::Activate(int missionID, int difficultyCompleted, bool isLocked_) {
    p_missionID = missionID;
    if (CampaignNumberText) CampaignNumberText->text = std::to_string(missionID);
    UpdateVisuals(difficultyCompleted, isLocked_);
    if (MissionButton && !MissionButton->node()->activeSelf()) MissionButton->node()->setActive(true);
    if (node()) node()->setActive(true);
}

void CampaignMissionButton::UpdateVisuals(int difficultyCompleted, bool isLocked_) {
    isLocked = isLocked_;
    // A null sprite switches the glow's node off, so a locked mission does not keep the glow of an
    // earlier state.
    auto setGlow = [this](const platform::SpritePtr& sprite) {
        if (!GlowImage) return;
        GlowImage->node()->setActive(sprite != nullptr);
        GlowImage->sprite = sprite;
    };
    if (isLocked) {
        if (ButtonImage) ButtonImage->sprite = LockedMission;
        setGlow(nullptr);
        if (Lock) Lock->node()->setActive(true);
        for (Star* s : stars)
            if (s) s->Hide();
        if (CampaignNumberText) CampaignNumberText->node()->setActive(false);
        return;
    }
    if (Lock) Lock->node()->setActive(false);
    if (CampaignNumberText) CampaignNumberText->node()->setActive(true);
    if (difficultyCompleted <= 0) {
        if (ButtonImage) ButtonImage->sprite = IncompleteMission;
        setGlow(IncompleteMissionGlow);
    } else {
        if (ButtonImage) ButtonImage->sprite = CompletedMission;
        setGlow(CompletedMissionGlow);
    }
    for (int i = 0; i < static_cast<int>(stars.size()); ++i) {
        Star* s = stars[i];
        if (!s) continue;
        // With difficultyCompleted 2 and three stars, indexes 0 and 1 are shown full and index 2
        // empty.
        if (i < difficultyCompleted)
            s->ShowFull(false, 0, false, 0);
        else
            s->ShowEmpty();
    }
}

void CampaignMissionButton::Clicked() {
    if (isLocked) return;
    if (auto* map = CampaignDisplayer::instance()) map->MissionButtonClicked(p_missionID);
}
