#pragma once
// The visual theme of each level: the two-layer background over the game area, the
// hint and gem colours, and the white flash when a level is completed.
#include <string>
#include <vector>

#include "platform/ManagerSingleton.h"
#include "platform/Math.h"
#include "platform/Render.h"

class LevelColorsAndBackgroundsDisplayer : public Framework::ManagerSingleton<LevelColorsAndBackgroundsDisplayer> {
public:
    platform::SpriteRenderer* LevelRootBackground = nullptr;
    platform::SpriteRenderer* LevelBackgroundBlankLayer = nullptr;
    platform::SpriteRenderer* LevelBackgroundFillLayer = nullptr;
    platform::SpriteRenderer* LevelBackgroundBase = nullptr;
    platform::SpriteRenderer* BlankLayerWhiteCover = nullptr;
    platform::SpriteRenderer* FillLayerWhiteCover = nullptr;
    // One entry per theme; the number of themes is this list's length.
    std::vector<platform::SpritePtr> blankLayerSprites;
    std::vector<platform::SpritePtr> fillLayerSprites;
    std::vector<platform::Color> effectColorsByFillLayer;
    // "red", "blue", "green", "orange" or "purple" per theme.
    std::vector<std::string> gemColorByFillLayer;
    platform::Color gemRedParticleColor;
    platform::Color gemBlueParticleColor;
    platform::Color gemGreenParticleColor;
    platform::Color gemOrangeParticleColor;
    platform::Color gemPurpleParticleColor;
    int backgroundSpriteIndex = 0;
    bool fillCoverAnimationActive = false;
    bool blankCoverAnimationActive = false;

    // Gem colour name of the current theme.
    std::string gemColor() const;

    void start() override;
    void fixedUpdate() override;
    void SetUpLevelTheme();
    // World units.
    void ShowBackground(float yPos, float backgroundWidth, float backgroundHeight);
    platform::Color TileEffectColor() const;
    platform::Color GemEffectColor() const;
    void StartWhiteCoversAnimation();

protected:
    // Tiles read the theme's gem colour.
    void OnSingletonAwake() override;
};
