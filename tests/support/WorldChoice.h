#pragma once
// A fixture's current world: assigning a name enters that world in the world table, as the
// game flow does when a world is entered.
#include <string>

#include "content/Worlds.h"

struct WorldChoice {
    WorldChoice() { Worlds::Enter(Worlds::NONE); }
    ~WorldChoice() { Worlds::Enter(Worlds::NONE); }
    WorldChoice(const WorldChoice&) = delete;
    WorldChoice& operator=(const WorldChoice&) = delete;
    WorldChoice& operator=(const std::string& name) {
        Worlds::Enter(name);
        return *this;
    }
    operator const std::string&() const { return Worlds::currentWorld(); }
};
