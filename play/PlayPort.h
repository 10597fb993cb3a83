#pragma once
// What play asks the layer above it about the level being played. The level flow installs
// the answers when it wakes; an unset answer is neutral (no level, no hints, white), so the
// play tests can set their own and play a level without the flow behind it. What play has
// to report goes the other way, as play::PlayEvents.
#include <functional>

#include "content/LevelData.h"
#include "platform/Math.h"

struct PlayPort {
    std::function<int()> currentLevelID;
    std::function<int()> currentCampaignMissionID;
    std::function<bool()> canShowCorrectAnswers;
    std::function<int()> tutorialCorrectColorsNumOfBlinks;
    // The theme colours a new level takes.
    std::function<platform::Color()> fillColor;
    std::function<platform::Color()> blankColor;
    // The record being played; unset: the catalogue's, as CurrentLevelData says.
    std::function<LevelDataPtr()> levelData;

    static PlayPort& current();
    static void install(PlayPort port);

    static int CurrentLevelID();
    static int CurrentCampaignMissionID();
    static bool CanShowCorrectAnswers();
    static int TutorialCorrectColorsNumOfBlinks();
    // The record of the level being played: the editor's drawing in the editor world,
    // otherwise the catalogue's level for the current world and level id.
    static LevelDataPtr CurrentLevelData();
    // The catalogue's record for the current world and level id (what an unset answer gives).
    static LevelDataPtr CatalogueLevelData();
    static platform::Color FillColor();
    static platform::Color BlankColor();
};
