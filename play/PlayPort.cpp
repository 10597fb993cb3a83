/*
 * Answers the play layer's questions from one shared set of hooks that install replaces as a
 * whole. An unset hook gives a fixed answer, such as -1 for an id or white for a colour, without
 * asking any flow manager. Only the level record has a further source, the catalogue.
 */
#include "play/PlayPort.h"

#include "content/LevelCreator.h"
#include "content/Worlds.h"

PlayPort& PlayPort::current() {
    static PlayPort port;
    return port;
}

void PlayPort::install(PlayPort port) { current() = std::move(port); }

int PlayPort::CurrentLevelID() { return current().currentLevelID ? current().currentLevelID() : -1; }

int PlayPort::CurrentCampaignMissionID() {
    return current().currentCampaignMissionID ? current().currentCampaignMissionID() : -1;
}

bool PlayPort::CanShowCorrectAnswers() {
    return current().canShowCorrectAnswers && current().canShowCorrectAnswers();
}

int PlayPort::TutorialCorrectColorsNumOfBlinks() {
    return current().tutorialCorrectColorsNumOfBlinks ? current().tutorialCorrectColorsNumOfBlinks() : 0;
}

LevelDataPtr PlayPort::CurrentLevelData() {
    if (current().levelData) return current().levelData();
    return CatalogueLevelData();
}

// Outside the editor the lookup uses CurrentLevelID, so with no id hook the catalogue is asked for
// level -1.
LevelDataPtr PlayPort::CatalogueLevelData() {
    auto* catalogue = LevelCreator::instance();
    if (!catalogue) return nullptr;
    if (Worlds::current().levels == WorldLevels::Editor) return catalogue->editorLevelData();
    return catalogue->GetLevelData(Worlds::currentWorld(), CurrentLevelID());
}

platform::Color PlayPort::FillColor() { return current().fillColor ? current().fillColor() : platform::Color::white(); }

platform::Color PlayPort::BlankColor() {
    return current().blankColor ? current().blankColor() : platform::Color::white();
}
