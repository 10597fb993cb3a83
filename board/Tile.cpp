/*
 * Drives one board cell's stack of images, from colouring and lighting to its pop, grow-in, flash
 * and spin. Init stores the shape and flips first, because SetFillColor reads them to pick the
 * light and shadow pair, then scales the node and shows the tile at once or after a delay. The
 * animations share one pattern: a starting method sets a flag and a first value, and fixedUpdate
 * advances whatever is flagged until the step itself clears the flag. Pop and grow-in share
 * p_fillAnimationActive, with p_fillGrowingIn telling them apart. Sorting orders decide what
 * covers what: fill at rest 1, popping fill 3, overlays 10, cover 20.
 */
#include "board/Tile.h"

#include <algorithm>
#include <cmath>

#include "board/BoardContext.h"
#include "board/FieldGeometry.h"
#include "board/TileArt.h"
#include "content/ColorsDB.h"
#include "platform/Log.h"
#include "platform/Node.h"

using platform::Color;
using platform::Vec3;

namespace {
void SetShown(platform::Component* image, bool shown) {
    if (image && image->node()) image->node()->setActive(shown);
}

// The width of an image's world bounds (SpriteRenderer::bounds().size().x, the same
// corners and arithmetic) without also working out the bounds' centre: one walk up the
// tree instead of two, for every tile of a board.
float WorldWidth(const platform::SpriteRenderer& image) {
    // Corners go through the full world matrix, so a turned or mirrored image still gives a
    // positive width. No sprite or node gives 0, which Init treats as nothing to scale by.
    const platform::Node* n = image.node();
    if (!image.sprite || !n) return 0;
    platform::Rect r = image.sprite->bounds;
    // Mirroring swaps the rectangle's ends: a span from 1 to 4 becomes -4 to -1.
    if (image.flipX) r.x = -r.xMax();
    if (image.flipY) r.y = -r.yMax();
    const platform::Affine m = n->worldMatrix();
    const float xs[4] = {m.apply({r.x, r.y}).x, m.apply({r.xMax(), r.y}).x, m.apply({r.xMax(), r.yMax()}).x,
                         m.apply({r.x, r.yMax()}).x};
    float x0 = xs[0], x1 = xs[0];
    for (float x : xs) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
    }
    return (x1 - x0) / 2 * 2;
}
} // namespace

// Some shapes ignore a flip: a triangle flipped both ways yields FlipVer, while a quarter hexagon
// yields FlipHorVer. Init mirrors the whole node, so the overlay art is drawn mirrored beforehand
// to keep the light coming from the upper left on screen.
Tile::Orientation Tile::LightOrientation(const std::string& tileType, bool flipH, bool flipV) {
    auto both = [&] {
        if (flipH && flipV) return Orientation::FlipHorVer;
        if (flipV) return Orientation::FlipVer;
        if (flipH) return Orientation::FlipHor;
        return Orientation::Plain;
    };
    if (tileType == TYPE_TRIANGLE || tileType == TYPE_HEXAGON_HALF5)
        return flipV ? Orientation::FlipVer : Orientation::Plain;
    if (tileType == TYPE_HEXAGON_HALF4) return flipH ? Orientation::FlipHor : Orientation::Plain;
    if (tileType == TYPE_TRIANGLE_HALF || tileType == TYPE_HEXAGON_QUARTER) return both();
    return Orientation::Plain; // square, hexagon
}

void Tile::Init(const std::string& tileType, bool isInteractable, Color color, bool useFillMask, int colorFieldID,
                int row, int column, float width, float height, bool animate, bool flipHorizontally,
                bool flipVertically, float spawnDelay) {
    p_tileType = tileType;
    p_colorFieldID = colorFieldID;
    p_row = row;
    p_column = column;
    p_flipHorizontally = flipHorizontally;
    p_flipVertically = flipVertically;
    p_isInteractable = isInteractable;
    p_isRotating = false;

    SetFillColor(color, animate, useFillMask, false, false);
    // Must follow SetFillColor, which starts the pop that this turns into a grow-in.
    if (animate) BeginGrowIn();
    if (sr_fillForEffect) sr_fillForEffect->color = color;

    // The template's art decides the scale: the frame is stretched to the nominal width.
    float frameWidth = sr_frame ? WorldWidth(*sr_frame) : 0;
    // A frame measured at 2 units for a nominal width of 1 gives 0.5. A missing or zero-width
    // frame keeps the factor at 1 and avoids dividing by zero.
    float s = frameWidth > 0 ? width / frameWidth : 1;
    Vec3 scale{s, s, node()->localScale().z};
    if (flipHorizontally) scale.x = -scale.x;
    if (flipVertically) scale.y = -scale.y;
    node()->setLocalScale(scale);

    HideFrame();
    HideColorEffect();
    if (spawnDelay != 0) {
        // The fill animation stands still while the fill is hidden, so the grow-in plays from its
        // start once the tile appears.
        HideMe();
        invoke(spawnDelay, [this] { StartEntryAnimation(); });
    } else {
        ShowMe();
    }
}

void Tile::SetFillColor(Color color, bool animate, bool useFillMask, bool addMarker, bool addGem) {
    if (animate) StartFillColorAnimation(0, true);
    if (spriteMask) {
        spriteMask->enabled = true;
        spriteMask->isCustomRangeActive = true;
        // The resting fill's order 1 lies inside 0 to 2, and the popping fill's order 3 inside 2
        // to 4.
        spriteMask->frontSortingOrder = useFillMask ? 4 : 2;
        spriteMask->backSortingOrder = useFillMask ? 2 : 0;
    }
    // Alpha is dropped to 0, so color() reports 0 after this call. The cover's backing reads that
    // zero as opaque through its alpha mode.
    p_paletteColor = Color(color.r, color.g, color.b, 0);
    if (sr_fill) sr_fill->color = p_paletteColor;
    SetShown(sr_fillBacking, false);

    const Color light = lightColor();
    const Color shadow = shadowColor();
    // All eight overlays are hidden before one pair is shown, so a recoloured tile cannot keep a
    // stale pair; a blank colour leaves them all hidden.
    ResetOverlay(sr_light, light);
    ResetOverlay(sr_shadow, shadow);
    ResetOverlay(sr_lightFlipHor, light);
    ResetOverlay(sr_shadowFlipHor, shadow);
    ResetOverlay(sr_lightFlipVer, light);
    ResetOverlay(sr_shadowFlipVer, shadow);
    ResetOverlay(sr_lightFlipHorVer, light);
    ResetOverlay(sr_shadowFlipHorVer, shadow);

    if (sr_marker) {
        SetShown(sr_marker, addMarker);
        sr_marker->color = Color(1, 1, 1, BoardContext::MarkerLightAlpha());
        sr_marker->sortingOrder = LIGHT_SORTING_ORDER;
    }
    if (sr_gem) {
        if (addGem) SetGemSprite();
        SetShown(sr_gem, addGem);
    }
    if (!ColorsDB::IsBlankColor(color)) ShowLightAndShadow();
}

void Tile::ResetOverlay(platform::SpriteRenderer* overlay, Color color) {
    if (!overlay) return;
    SetShown(overlay, false);
    overlay->color = color;
    overlay->sortingOrder = LIGHT_SORTING_ORDER;
}

void Tile::ShowLightAndShadow() {
    switch (LightOrientation(p_tileType, p_flipHorizontally, p_flipVertically)) {
    case Orientation::Plain:
        SetShown(sr_light, true);
        SetShown(sr_shadow, true);
        break;
    case Orientation::FlipHor:
        SetShown(sr_lightFlipHor, true);
        SetShown(sr_shadowFlipHor, true);
        break;
    case Orientation::FlipVer:
        SetShown(sr_lightFlipVer, true);
        SetShown(sr_shadowFlipVer, true);
        break;
    case Orientation::FlipHorVer:
        SetShown(sr_lightFlipHorVer, true);
        SetShown(sr_shadowFlipHorVer, true);
        break;
    }
}

// Picks the gem picture once per tile: after a success later calls return early, even if the
// board's gem colour has changed. An unknown name is logged and leaves the flag clear, so the next
// call tries again.
void Tile::SetGemSprite() {
    if (p_gemSpriteSet || !sr_gem) return;
    const std::string name = BoardContext::GemColor();
    struct GemSet {
        const platform::SpritePtr *plain, *flipHor, *flipVer, *flipHorVer;
    };
    GemSet set{nullptr, nullptr, nullptr, nullptr};
    if (name == "red")
        set = {&gem_red, &gem_redFlipHor, &gem_redFlipVer, &gem_redFlipHorVer};
    else if (name == "blue")
        set = {&gem_blue, &gem_blueFlipHor, &gem_blueFlipVer, &gem_blueFlipHorVer};
    else if (name == "green")
        set = {&gem_green, &gem_greenFlipHor, &gem_greenFlipVer, &gem_greenFlipHorVer};
    else if (name == "orange")
        set = {&gem_orange, &gem_orangeFlipHor, &gem_orangeFlipVer, &gem_orangeFlipHorVer};
    else if (name == "purple")
        set = {&gem_purple, &gem_purpleFlipHor, &gem_purpleFlipVer, &gem_purpleFlipHorVer};
    if (!set.plain) {
        platform::Log::error("unknown color " + name);
        return;
    }
    // Gems use the raw flips, not LightOrientation, since their art does not depend on the tile's
    // shape.
    const platform::SpritePtr* chosen = set.plain;
    if (p_flipHorizontally && p_flipVertically)
        chosen = set.flipHorVer;
    else if (p_flipHorizontally)
        chosen = set.flipHor;
    else if (p_flipVertically)
        chosen = set.flipVer;
    sr_gem->sprite = *chosen;
    p_gemSpriteSet = true;
}

void Tile::StartFillColorAnimation(float delay, bool resetFillSortingLayer) {
    // Stored at once, even for a delayed pop, so the latest call decides for whichever pop ends
    // next.
    p_fillAnimationResetSortingLayer = resetFillSortingLayer;
    if (delay > 0)
        invoke(delay, [this] { BeginFillAnimation(); });
    else
        BeginFillAnimation();
}

void Tile::BeginFillAnimation() {
    if (!fillGO) return;
    // A tile still growing in (or waiting to appear) takes its first colours as it grows.
    if (p_fillGrowingIn && p_fillAnimationActive) return;
    // The resting scale is captured only once. A pop restarted midway would otherwise take the
    // enlarged size as its base: 1.2 would become 1.68 and never settle back.
    if (!p_fillOriginScaleSet) {
        p_fillOriginScale = fillGO->localScale();
        p_fillOriginScaleSet = true;
    }
    fillGO->setLocalScale(p_fillOriginScale * 1.4f);
    p_fillAnimationActive = true;
    p_fillGrowingIn = false;
    if (sr_fill) sr_fill->sortingOrder = FILL_ANIMATION_SORTING_ORDER;
}

// A new tile grows into its cell instead of popping from 1.4 times its size: a whole
// board appearing row by row would otherwise show a band of oversized fills running
// into each other for as long as the rows keep coming.
void Tile::BeginGrowIn() {
    if (!fillGO || !p_fillAnimationActive) return;
    // The whole stack of images grows, so the lights and shadows keep to the fill.
    fillGO->setLocalScale(p_fillOriginScale);
    if (sr_fill) sr_fill->sortingOrder = FILL_SORTING_ORDER;
    platform::Node* grown = imagesGO ? imagesGO : fillGO;
    p_growOriginScale = grown->localScale();
    grown->setLocalScale(p_growOriginScale * GROW_IN_START);
    p_fillGrowingIn = true;
}

// Lays a translucent colour over the palette colour. Fill and backing, at 20 and 19, both sit
// above the overlays at 10, so the lights are covered too. While a cover is on, color() returns
// the cover, not the palette colour.
void Tile::SetFillCover(Color cover) {
    if (sr_fill) {
        sr_fill->color = cover;
        sr_fill->sortingOrder = FILL_COVER_SORTING_ORDER;
    }
    // The backing is made with the first cover: most tiles never get one.
    if (!sr_fillBacking && sr_fill && fillGO) {
        // As a child of the fill node, the backing follows the fill's scale and visibility.
        platform::Node* backing = fillGO->createChild("FillBacking");
        sr_fillBacking = backing->addComponent<platform::SpriteRenderer>();
        sr_fillBacking->sprite = sr_fill->sprite;
        sr_fillBacking->alphaMode = platform::AlphaMode::ZeroMeansOpaque;
    }
    if (sr_fillBacking) {
        sr_fillBacking->color = p_paletteColor;
        sr_fillBacking->sortingOrder = FILL_COVER_SORTING_ORDER - 1;
        SetShown(sr_fillBacking, true);
    }
}

void Tile::SetWhiteFillWithAlpha(float alpha) { SetFillCover(Color(1, 1, 1, alpha)); }
void Tile::SetBlackFillWithAlpha(float alpha) { SetFillCover(Color(0, 0, 0, alpha)); }

void Tile::ShowColorEffect(Color color) {
    // The flash counts down even without an effect image, so colorEffectActive() behaves the same
    // either way.
    p_colorEffectAlpha = 1;
    p_colorEffectActive = true;
    if (!sr_fillForEffect) return;
    sr_fillForEffect->color = color;
    SetShown(sr_fillForEffect, true);
}

void Tile::HideColorEffect() { SetShown(sr_fillForEffect, false); }
void Tile::HideFrame() { SetShown(sr_frame, false); }

void Tile::ShowMe() {
    if (platform::Node* images = imagesGO ? imagesGO : fillGO) images->setActive(true);
}

void Tile::HideMe() {
    if (platform::Node* images = imagesGO ? imagesGO : fillGO) images->setActive(false);
}

bool Tile::isFillShown() const { return fillGO && fillGO->activeInHierarchy(); }

// Ignored during a spin. isRotating() stays false while a delayed spin is still waiting.
void Tile::Rotate(float delay) {
    if (p_isRotating) return;
    if (delay > 0)
        invoke(delay, [this] { BeginRotation(); });
    else
        BeginRotation();
}

void Tile::BeginRotation() {
    p_rotationAngle = 0;
    p_isRotating = true;
    // A turning tile reaches past its cell; one layer up, its neighbours cannot cut its
    // corners. Masks go by scene and draw order, not by layer, so they clip it as before.
    p_raisedForSpin.clear();
    if (node()) node()->getComponentsInChildren<platform::SpriteRenderer>(p_raisedForSpin);
    for (platform::SpriteRenderer* r : p_raisedForSpin) r->sortingLayer += SPIN_LAYER_RAISE;
}

void Tile::EndRotation() {
    p_isRotating = false;
    // Lowers exactly the images that were raised; one added during the spin, such as a new
    // backing, was never lifted and is not in the list.
    for (platform::SpriteRenderer* r : p_raisedForSpin) r->sortingLayer -= SPIN_LAYER_RAISE;
    p_raisedForSpin.clear();
}

void Tile::RemoveMe() {
    if (node()) node()->destroy();
}

Color Tile::color() const { return sr_fill ? sr_fill->color : Color(); }
platform::Bounds Tile::tileBounds() const { return sr_frame ? sr_frame->bounds() : platform::Bounds{}; }
platform::Vec2 Tile::touchCentre() const {
    // The geometry is in unscaled shape units, while hexagon art is drawn enlarged or reduced by
    // ArtScale, so the point needs the same factor before the node's transform.
    const platform::Vec2 local = FieldGeometry::ShapeInnerCentre(p_tileType) * TileArt::ArtScale(p_tileType);
    return node() ? node()->transformPoint(local) : local;
}
platform::Bounds Tile::bounds() const { return sr_fill ? sr_fill->bounds() : platform::Bounds{}; }
Color Tile::lightColor() const { return Color(1, 1, 1, BoardContext::GeneralLightAlpha()); }
Color Tile::shadowColor() const { return Color(0, 0, 0, BoardContext::GeneralShadowAlpha()); }

void Tile::fixedUpdate() {
    StepColorEffect();
    StepRotation();
    StepFillAnimation();
}

void Tile::StepColorEffect() {
    if (!p_colorEffectActive) return;
    p_colorEffectAlpha -= 0.03f;
    // From 1, 32 steps leave 0.04; the 33rd reaches 0.01, ends the flash and hides the image.
    if (p_colorEffectAlpha <= 0.03f) p_colorEffectActive = false;
    if (sr_fillForEffect) {
        Color c = sr_fillForEffect->color;
        sr_fillForEffect->color = Color(c.r, c.g, c.b, p_colorEffectAlpha);
    }
    if (!p_colorEffectActive) HideColorEffect();
}

void Tile::StepRotation() {
    if (!p_isRotating) return;
    p_rotationAngle += 10;
    node()->setLocalRotation(p_rotationAngle);
    // Ten degrees a step makes 36 steps. The last angle set is 360, which looks the same as 0, so
    // no reset is needed.
    if (p_rotationAngle >= 360) EndRotation();
}

void Tile::StepFillAnimation() {
    if (!p_fillAnimationActive || !isFillShown()) return;
    Vec3 scale = fillGO->localScale();
    if (p_fillGrowingIn) {
        platform::Node* grown = imagesGO ? imagesGO : fillGO;
        const Vec3 now = grown->localScale();
        // Tests the size the next step would reach. From 0.5, eight steps give about 0.925; the
        // ninth would give 0.9995, so it snaps to the exact original instead. The zero check
        // guards the division.
        if (p_growOriginScale.x == 0 || now.x / p_growOriginScale.x * GROW_IN_STEP >= 0.99f) {
            grown->setLocalScale(p_growOriginScale);
            p_fillAnimationActive = false;
            p_fillGrowingIn = false;
        } else {
            grown->setLocalScale(now * GROW_IN_STEP);
        }
        return;
    }
    // From 1.4, eight shrinks by 0.96 give about 1.00995, below the 1.01 limit, so the ninth step
    // restores the exact resting scale and no rounding error builds up.
    if (p_fillOriginScale.x == 0 || scale.x / p_fillOriginScale.x < 1.01f) {
        fillGO->setLocalScale(p_fillOriginScale);
        p_fillAnimationActive = false;
        // Without the reset flag the fill keeps the raised order 3 after the pop.
        if (p_fillAnimationResetSortingLayer && sr_fill) sr_fill->sortingOrder = FILL_SORTING_ORDER;
    } else {
        fillGO->setLocalScale(scale * 0.96f);
    }
}
