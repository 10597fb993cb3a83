#pragma once
// The scene objects and interface elements of the level play: the colour-fields holder,
// mirrors with their masks, the Runway arrows, finish lines and judging line, the frame,
// borders and game-area markers, the themed background with its white covers, and the
// pointer probe. Everything is vector art made here, so no image files are needed.
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Render.h"

namespace platform {
class Node;
}
class LevelColorsAndBackgroundsDisplayer;
class LevelScaleAndBordersManager;

namespace PlaySceneLayout {

// Draw layers of the scene: the background lies under the mirrors, which lie under the
// tiles (layer 0); the Runway decorations lie over them.
constexpr int BACKGROUND_SORTING_LAYER = -10;
constexpr int MIRROR_SORTING_LAYER = -1;
constexpr int RUNWAY_SORTING_LAYER = 1;

// Builds every object and assigns it to the two managers (either may be null).
//   sceneParent      parent of the world-space objects (null: the scene root)
//   interfaceParent  a node with a RectTransform that fills the interface canvas; the
//                    level's interface elements go into a new first child of it, so they
//                    lie under the bars and popups built after it (null: none are built)
void Build(platform::Node* sceneParent, platform::Node* interfaceParent, LevelScaleAndBordersManager* scaling,
           LevelColorsAndBackgroundsDisplayer* theme);

// The pointer probe (a small trigger circle with the MouseCollider component), parked out
// of reach.
platform::Node* BuildMouseCollider(platform::Node* sceneParent);

// The theme settings (one entry per theme, five themes) given to the displayer by Build.
struct ThemeArt {
    platform::SpritePtr blankLayer;
    std::vector<platform::SpritePtr> fillLayers;
    std::vector<platform::Color> effectColors;
    std::vector<std::string> gemColors;
};
const ThemeArt& Themes();

} // namespace PlaySceneLayout
