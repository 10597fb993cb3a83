#pragma once
// One cell of a colour field on screen: a stack of images under one node, made from a tile
// template. It pops when its fill changes, lights itself by shape and orientation, shows
// a gem or a marker, flashes a fading colour and spins for the victory ripple. All three
// animations advance on the fixed-rate step.
#include <string>
#include <vector>

#include "content/TileTypes.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Render.h"

class Tile : public platform::Component, public TileTypes {
public:
    // ---- images, set up by the tile templates (any marked "may be absent" can be null) ----
    platform::Node* fillGO = nullptr;
    platform::SpriteRenderer* sr_fill = nullptr;
    platform::SpriteRenderer* sr_fillForEffect = nullptr;
    platform::SpriteRenderer* sr_frame = nullptr;
    platform::SpriteRenderer* sr_marker = nullptr;   // may be absent
    platform::SpriteRenderer* sr_gem = nullptr;      // may be absent
    platform::SpriteMask* spriteMask = nullptr;      // may be absent
    platform::SpriteRenderer* sr_light = nullptr;    // the eight overlays may be absent
    platform::SpriteRenderer* sr_lightFlipHor = nullptr;
    platform::SpriteRenderer* sr_lightFlipVer = nullptr;
    platform::SpriteRenderer* sr_lightFlipHorVer = nullptr;
    platform::SpriteRenderer* sr_shadow = nullptr;
    platform::SpriteRenderer* sr_shadowFlipHor = nullptr;
    platform::SpriteRenderer* sr_shadowFlipVer = nullptr;
    platform::SpriteRenderer* sr_shadowFlipHorVer = nullptr;
    platform::SpritePtr gem_red, gem_redFlipHor, gem_redFlipVer, gem_redFlipHorVer;
    platform::SpritePtr gem_blue, gem_blueFlipHor, gem_blueFlipVer, gem_blueFlipHorVer;
    platform::SpritePtr gem_green, gem_greenFlipHor, gem_greenFlipVer, gem_greenFlipHorVer;
    platform::SpritePtr gem_orange, gem_orangeFlipHor, gem_orangeFlipVer, gem_orangeFlipHorVer;
    platform::SpritePtr gem_purple, gem_purpleFlipHor, gem_purpleFlipVer, gem_purpleFlipHorVer;
    // The node holding every image of the tile; hiding it keeps a tile that has not shown
    // up yet from showing its overlays early. Null: the fill node stands in.
    platform::Node* imagesGO = nullptr;
    // The fill's material: a Runway cover (white or black with alpha) is laid over the
    // tile's last palette colour, which this image keeps underneath. Made under the fill
    // node with the first cover; absent until then.
    platform::SpriteRenderer* sr_fillBacking = nullptr;

    // ---- draw orders ---------------------------------------------------------------------
    static constexpr int FILL_SORTING_ORDER = 1;
    static constexpr int FILL_ANIMATION_SORTING_ORDER = 3;
    static constexpr int FILL_COVER_SORTING_ORDER = 20;
    static constexpr int LIGHT_SORTING_ORDER = 10;
    // A new tile's fill grows from this share of its size, by this factor a step (9 steps).
    static constexpr float GROW_IN_START = 0.5f;
    static constexpr float GROW_IN_STEP = 1.08f;
    // How far a spinning tile's images are lifted above the board's layer.
    static constexpr int SPIN_LAYER_RAISE = 1;

    // Which light and shadow overlay pair a shape in an orientation uses.
    enum class Orientation { Plain, FlipHor, FlipVer, FlipHorVer };
    static Orientation LightOrientation(const std::string& tileType, bool flipHorizontally, bool flipVertically);

    // ---- operations -----------------------------------------------------------------------
    void Init(const std::string& tileType, bool isInteractable, platform::Color color, bool useFillMask,
              int colorFieldID, int row, int column, float width, float height, bool animate, bool flipHorizontally,
              bool flipVertically, float spawnDelay);
    void SetFillColor(platform::Color color, bool animate, bool useFillMask, bool addMarker, bool addGem);
    void StartFillColorAnimation(float delay, bool resetFillSortingLayer);
    void SetWhiteFillWithAlpha(float alpha);
    void SetBlackFillWithAlpha(float alpha);
    void ShowColorEffect(platform::Color color);
    void HideColorEffect();
    void HideFrame();
    void ShowMe();
    void HideMe();
    void Rotate(float delay);
    void DisableInteraction() { p_isInteractable = false; }
    void RemoveMe();

    // ---- properties -----------------------------------------------------------------------
    bool interactable() const { return p_isInteractable; }
    int colorFieldID() const { return p_colorFieldID; }
    int row() const { return p_row; }
    int column() const { return p_column; }
    const std::string& tileType() const { return p_tileType; }
    bool flipHorizontally() const { return p_flipHorizontally; }
    bool flipVertically() const { return p_flipVertically; }
    bool isRotating() const { return p_isRotating; }
    bool gemSpriteSet() const { return p_gemSpriteSet; }
    bool fillAnimationActive() const { return p_fillAnimationActive; }
    bool colorEffectActive() const { return p_colorEffectActive; }
    float colorEffectAlpha() const { return p_colorEffectAlpha; }
    float rotationAngle() const { return p_rotationAngle; }
    bool isFillShown() const;

    platform::Color color() const;
    platform::Bounds tileBounds() const;
    // World point at the heart of what a touch hits: the centre of the largest circle
    // inside the shape. For a cut shape the bounds' centre can lie in the gap beside it.
    platform::Vec2 touchCentre() const;
    platform::Bounds bounds() const;
    int lightSortingOrder() const { return LIGHT_SORTING_ORDER; }
    platform::Color lightColor() const;
    platform::Color shadowColor() const;

    void fixedUpdate() override;

private:
    void SetGemSprite();
    void StartEntryAnimation() { ShowMe(); }
    void BeginFillAnimation();
    void BeginGrowIn();
    void BeginRotation();
    void EndRotation();
    void StepColorEffect();
    void StepRotation();
    void StepFillAnimation();
    void ResetOverlay(platform::SpriteRenderer* overlay, platform::Color color);
    void ShowLightAndShadow();
    void SetFillCover(platform::Color cover);

    bool p_isInteractable = false;
    int p_colorFieldID = 0;
    int p_row = 0;
    int p_column = 0;
    std::string p_tileType;
    bool p_flipHorizontally = false;
    bool p_flipVertically = false;
    bool p_isRotating = false;
    bool p_gemSpriteSet = false;
    platform::Vec3 p_fillOriginScale{1, 1, 1};
    bool p_fillOriginScaleSet = false;
    bool p_fillAnimationActive = false;
    bool p_fillAnimationResetSortingLayer = false;
    bool p_fillGrowingIn = false;
    platform::Vec3 p_growOriginScale{1, 1, 1};
    float p_colorEffectAlpha = 0;
    bool p_colorEffectActive = false;
    float p_rotationAngle = 0;
    std::vector<platform::SpriteRenderer*> p_raisedForSpin; // the images lifted while spinning
    platform::Color p_paletteColor; // the last colour SetFillColor gave (for the cover's backing)
};
