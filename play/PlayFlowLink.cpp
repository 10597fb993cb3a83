/*
 * Answers the play layer's questions and passes on its reports through one shared set of hooks.
 * Each call tries its own hook first and otherwise turns to a manager or the level catalogue. When
 * that manager does not exist either, questions get a fixed neutral answer and reports are
 * dropped.
 */
#include "play/PlayFlowLink.h"

#include "content/LevelCreator.h"
#include "content/Worlds.h"
#include "flow/GameFlowManager.h"
#include "flow/LevelFlowManager.h"

PlayFlowLink& PlayFlowLink::current() {
    static PlayFlowLink link;
    return link;
}

// Replaces the whole set, not single hooks: a hook left empty in the new link goes back to its
// fallback, even if an earlier install had set it.
void PlayFlowLink::install(PlayFlowLink link) { current() = std::move(link); }
void PlayFlowLink::reset() { current() = PlayFlowLink{}; }

// -1 stands for no level while neither a hook nor the flow manager can answer.
int PlayFlowLink::CurrentLevelID() {
    if (current().currentLevelID) return current().currentLevelID();
    auto* flow = LevelFlowManager::instance();
    return flow ? flow->currentLevelID() : -1;
}

int PlayFlowLink::CurrentCampaignMissionID() {
    if (current().currentCampaignMissionID) return current().currentCampaignMissionID();
    auto* flow = LevelFlowManager::instance();
    return flow ? flow->currentCampaignMissionID() : -1;
}

bool PlayFlowLink::CanShowCorrectAnswers() {
    if (current().canShowCorrectAnswers) return current().canShowCorrectAnswers();
    auto* flow = LevelFlowManager::instance();
    return flow && flow->canShowCorrectAnswers();
}

int PlayFlowLink::TutorialCorrectColorsNumOfBlinks() {
    if (current().tutorialCorrectColorsNumOfBlinks) return current().tutorialCorrectColorsNumOfBlinks();
    auto* flow = LevelFlowManager::instance();
    return flow ? flow->tutorialCorrectColorsNumOfBlinks() : 0;
}

// A set hook takes the report alone; the early return keeps LevelFlowManager from hearing it as
// well.
void PlayFlowLink::LevelCompleted(std::int64_t goalValue) {
    if (current().levelCompleted) return current().levelCompleted(goalValue);
    if (auto* flow = LevelFlowManager::instance()) flow->LevelCompleted(goalValue);
}

void PlayFlowLink::OneTouchFailed(const std::string& reason) {
    if (current().oneTouchFailed) return current().oneTouchFailed(reason);
    if (auto* flow = LevelFlowManager::instance()) flow->OneTouchFailed(reason);
}

void PlayFlowLink::RunwayFailed() {
    if (current().runwayFailed) return current().runwayFailed();
    if (auto* flow = LevelFlowManager::instance()) flow->RunwayFailed();
}

void PlayFlowLink::LevelTimeEnded() {
    if (current().levelTimeEnded) return current().levelTimeEnded();
    if (auto* flow = LevelFlowManager::instance()) flow->LevelTimeEnded();
}

LevelDataPtr PlayFlowLink::CurrentLevelData() {
    if (current().levelData) return current().levelData();
    return CatalogueLevelData();
}

// Null without a catalogue. The Editor case is decided first because the drawing needs no level
// id; otherwise the id comes from CurrentLevelID, so an installed id hook also picks the record
// here.
LevelDataPtr PlayFlowLink::CatalogueLevelData() {
    auto* catalogue = LevelCreator::instance();
    if (!catalogue) return nullptr;
    if (Worlds::current().levels == WorldLevels::Editor) return catalogue->editorLevelData();
    return catalogue->GetLevelData(Worlds::currentWorld(), CurrentLevelID());
}

// Colours fall back to GameFlowManager rather than LevelFlowManager, and to white without it.
platform::Color PlayFlowLink::FillColor() {
    if (current().fillColor) return current().fillColor();
    auto* flow = GameFlowManager::instance();
    return flow ? flow->fillColor() : platform::Color::white();
}

platform::Color PlayFlowLink::BlankColor() {
    if (current().blankColor) return current().blankColor();
    auto* flow = GameFlowManager::instance();
    return flow ? flow->blankColor() : platform::Color::white();
}
