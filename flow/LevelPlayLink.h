#pragma once
// The level flow's side of play: installs the answers play asks for (the level and mission
// played, hints, the theme colours) and turns play's events into the flow's steps (level
// completed, One Touch or Runway failed, time up, the colour back to fill). Made by
// GameFlowManager when it wakes; destroying it ends the listening.
#include <vector>

#include "play/PlayEvents.h"

class LevelPlayLink {
public:
    LevelPlayLink();
    LevelPlayLink(const LevelPlayLink&) = delete;
    LevelPlayLink& operator=(const LevelPlayLink&) = delete;

private:
    std::vector<play::Connection> p_connections;
};
