#pragma once
// What the play layer reads from and reports to the level flow. Each unset hook goes to
// LevelFlowManager (with a neutral answer while there is none); the play tests set their
// own hooks so a level can be played without the whole flow behind it.
#include <cstdint>
#include <functional>
#include <string>

#include "content/LevelData.h"
#include "platform/Math.h"

struct PlayFlowLink {
    std::function<int()> currentLevelID;
    std::function<int()> currentCampaignMissionID;
    std::function<bool()> canShowCorrectAnswers;
    std::function<int()> tutorialCorrectColorsNumOfBlinks;
    // Elapsed mission time in milliseconds, or the running score in Runway.
    std::function<void(std::int64_t)> levelCompleted;
    std::function<void(const std::string&)> oneTouchFailed;
    std::function<void()> runwayFailed;
    std::function<void()> levelTimeEnded;
    // The theme colours a new level takes (unset: GameFlowManager's).
    std::function<platform::Color()> fillColor;
    std::function<platform::Color()> blankColor;
    // The record being played; unset: the catalogue's, as CurrentLevelData says.
    std::function<LevelDataPtr()> levelData;

    static PlayFlowLink& current();
    static void install(PlayFlowLink link);
    static void reset();

    static int CurrentLevelID();
    static int CurrentCampaignMissionID();
    static bool CanShowCorrectAnswers();
    static int TutorialCorrectColorsNumOfBlinks();
    static void LevelCompleted(std::int64_t goalValue);
    static void OneTouchFailed(const std::string& reason);
    static void RunwayFailed();
    static void LevelTimeEnded();

    // The record of the level being played: the editor's drawing in the editor world,
    // otherwise the catalogue's level for the current world and level id.
    static LevelDataPtr CurrentLevelData();
    // The catalogue's record for the current world and level id (what an unset hook gives).
    static LevelDataPtr CatalogueLevelData();
    static platform::Color FillColor();
    static platform::Color BlankColor();
};
