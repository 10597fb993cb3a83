#pragma once
// What the board reads from the level-play and interface managers. Those managers own
// the values; they fill these hooks when they start, so the board never includes them.
// An unset hook answers the managers' documented default.
#include <functional>
#include <string>

namespace platform {
class Node;
}

struct BoardContext {
    // LevelColorsAndBackgroundsDisplayer.gemColor: "red", "blue", "green", "orange" or
    // "purple" for the current theme. Unset: the empty name (no gem sprite is chosen).
    std::function<std::string()> gemColor;
    // InterfaceManager.generalLightAlpha, generalShadowAlpha, markerLightAlpha.
    std::function<float()> generalLightAlpha;
    std::function<float()> generalShadowAlpha;
    std::function<float()> markerLightAlpha;
    // LevelScaleAndBordersManager.colorFieldsHolder: the parent of every tile. Unset or
    // null: tiles hang under the scene root.
    std::function<platform::Node*()> colorFieldsHolder;

    // The one value of each, read by the interface's buttons too.
    static constexpr float GENERAL_LIGHT_ALPHA = 0.4f;
    static constexpr float GENERAL_SHADOW_ALPHA = 0.1f;
    static constexpr float MARKER_LIGHT_ALPHA = 0.3f;

    // The hooks in use (one set for the whole game).
    static BoardContext& current();
    static void install(BoardContext context);
    static void reset();

    static std::string GemColor();
    static float GeneralLightAlpha();
    static float GeneralShadowAlpha();
    static float MarkerLightAlpha();
    static platform::Node* ColorFieldsHolder();
};
