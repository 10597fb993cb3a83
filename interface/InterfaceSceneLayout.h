#pragma once
// Builds the interface canvas (reference 1080 x 1920, portrait) with every screen, bar,
// cover and popup, the board's scene objects and pointer probe, and the scene-placed
// managers (InterfaceManager, CampaignDisplayer, AudioSourcesManager, ObjectPoolManager,
// LevelScaleAndBordersManager, LevelColorsAndBackgroundsDisplayer), each on its own node,
// with every InterfaceManager field assigned. Call it after the event system and the
// camera exist and before GameManager is created. Returns the canvas node.
namespace platform {
class Node;
}

platform::Node* BuildInterfaceSceneLayout();
