#include "interface/CampaignDisplayer.h"

#include "interface/CampaignMapSideTiles.h"
#include "interface/CampaignMissionButton.h"
#include "interface/PointerArrow.h"
#include "interface/ScreenBase.h"
#include "platform/Node.h"
#include "platform/Ui.h"

ScreenBase* CampaignDisplayer::screenBase() const {
    return node() ? node()->getComponent<ScreenBase>() : nullptr;
}

float CampaignDisplayer::resizeRatio() const {
    // stub
    return 0;
}

void CampaignDisplayer::ShowCampaign(bool animate, bool newFeatureUnlockedBeforeOpening) {
    // stub
}

void CampaignDisplayer::HideCampaign() {
    // stub
}

void CampaignDisplayer::HandleSafeArea() {
    // stub
}

void CampaignDisplayer::MissionButtonClicked(int missionID) {
    // stub
}

void CampaignDisplayer::BackClicked() {
    // stub
}

void CampaignDisplayer::CompleteMissionClicked() {
    // stub
}

void CampaignDisplayer::ReleaseEnteringMissionsAndExistingScreenBlock() {
    // stub
}

void CampaignDisplayer::JumpFromMissionToMission(int from, int to) {
    // stub
}

void CampaignDisplayer::CreateMissionButtons() {
    // stub
}

void CampaignDisplayer::CreateSideTiles() {
    // stub
}

void CampaignDisplayer::UpdateMissionButtons() {
    // stub
}

bool CampaignDisplayer::IsMissionIDLocked(int missionID) const {
    // stub
    return false;
}

void CampaignDisplayer::FocusOnRelevantMission(bool animate) {
    // stub
}

float CampaignDisplayer::BoundedOffset(float offset) const {
    // stub
    return 0;
}

void CampaignDisplayer::DraggingHandler() {
    // stub
}

void CampaignDisplayer::EdgePointersHandler() {
    // stub
}

void CampaignDisplayer::JumpHandler() {
    // stub
}

void CampaignDisplayer::update() {
    // stub
}

void CampaignDisplayer::fixedUpdate() {
    // stub
}
