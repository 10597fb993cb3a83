#pragma once
#include <string>

#include "app/CommandLine.h"

namespace app {

std::string programVersion();
// Boots the game with the chosen front end and runs until the player (or the script) quits.
int run(const Options& options);

} // namespace app
