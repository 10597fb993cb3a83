#pragma once
// Builds the interface canvas (reference 1080 x 1920, portrait) with its bars, covers,
// splash and campaign map, the board's scene objects and pointer probe, and the scene-placed
// managers (InterfaceManager, CampaignDisplayer, AudioSourcesManager, ObjectPoolManager,
// LevelScaleAndBordersManager, LevelColorsAndBackgroundsDisplayer), each on its own node,
// with every InterfaceManager field assigned; the menus and popups get their builders and
// are built when first asked for. Call it after the event system and the
// camera exist and before GameManager is created. Returns the canvas node.
namespace platform {
class Node;
}

platform::Node* BuildInterfaceSceneLayout();

// Puts a layer of the canvas (a screen, cover or popup built there) in its place in the
// drawing order, under the layers that belong above it.
void PlaceInCanvasOrder(platform::Node* layer);
