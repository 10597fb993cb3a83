#pragma once
// Builds the game's scene, the same for every front end: the main camera, the event system,
// the interface canvas with every screen, the board's scene objects, the managers the scene
// places, and GameManager, whose start step creates the rest; and installs the screens the
// flows reach through FlowScreens. Nothing runs until the first frame, which runs the start
// steps (the game's start-up sequence).
#include "app/CommandLine.h"

namespace app {

// Prepares the vendor stand-ins from the options (settings file, identifiers).
void ConfigureServices(const Options& options);
void BuildGameScene();

} // namespace app
