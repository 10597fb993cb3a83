/*
 * Ties play to the flow managers in both directions. Play pulls the level, mission, hints and
 * theme colours through the functions stored in the port, and its events push steps into
 * LevelFlowManager or GameFlowManager. Without a manager the answers fall back to neutral values
 * and the events do nothing.
 */
#include "flow/LevelPlayLink.h"

#include "content/ColorsDB.h"
#include "flow/GameFlowManager.h"
#include "flow/LevelFlowManager.h"
#include "play/PlayPort.h"

namespace {
LevelFlowManager* level() { return LevelFlowManager::instance(); }
GameFlowManager* game() { return GameFlowManager::instance(); }
} // namespace

LevelPlayLink::LevelPlayLink() {
    // Each answer asks the manager alive at that moment, so none outlives what it reads.
    PlayPort port;
    // -1 is also what LevelFlowManager holds before a level is set, so a missing manager reads
    // like no level.
    port.currentLevelID = [] { return level() ? level()->currentLevelID() : -1; };
    port.currentCampaignMissionID = [] { return level() ? level()->currentCampaignMissionID() : -1; };
    port.canShowCorrectAnswers = [] { return level() && level()->canShowCorrectAnswers(); };
    port.tutorialCorrectColorsNumOfBlinks = [] { return level() ? level()->tutorialCorrectColorsNumOfBlinks() : 0; };
    port.fillColor = [] { return game() ? game()->fillColor() : platform::Color::white(); };
    port.blankColor = [] { return game() ? game()->blankColor() : platform::Color::white(); };
    PlayPort::install(std::move(port));

    auto& events = play::PlayEvents::current();
    p_connections.push_back(events.levelBuilding.connect([] {
        // A colour picked in the level before does not carry over into the new one.
        if (game()) game()->setSelectedColor(ColorsDB::COLOR_TYPE_FILL);
    }));
    p_connections.push_back(events.levelCompleted.connect([](std::int64_t goalValue) {
        if (level()) level()->LevelCompleted(goalValue);
    }));
    p_connections.push_back(events.oneTouchFailed.connect([](const std::string& reason) {
        if (level()) level()->OneTouchFailed(reason);
    }));
    p_connections.push_back(events.runwayFailed.connect([] {
        if (level()) level()->RunwayFailed();
    }));
    p_connections.push_back(events.levelTimeEnded.connect([] {
        if (level()) level()->LevelTimeEnded();
    }));
}
