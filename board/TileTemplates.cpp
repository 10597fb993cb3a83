#include "board/TileTemplates.h"

#include "board/FieldGeometry.h"
#include "board/Tile.h"
#include "board/TileArt.h"
#include "content/TileTypes.h"
#include "platform/Node.h"
#include "platform/Physics.h"
#include "platform/Render.h"
#include "platform/Templates.h"

using platform::Node;
using platform::SpriteRenderer;

namespace {

// Draw orders of the images the tile code leaves alone.
constexpr int FRAME_ORDER = 0;
constexpr int GEM_ORDER = 5;
constexpr int FLASH_ORDER = 15;

SpriteRenderer* Image(Node& parent, const char* name, platform::SpritePtr sprite, int order, bool shown) {
    Node* n = parent.createChild(name);
    auto* sr = n->addComponent<SpriteRenderer>();
    sr->sprite = std::move(sprite);
    sr->sortingOrder = order;
    n->setActive(shown);
    return sr;
}

void BuildTile(Node& root, const std::string& type) {
    auto* tile = root.addComponent<Tile>();
    const float k = TileArt::ArtScale(type);

    auto* collider = root.addComponent<platform::Collider2D>();
    collider->shape = platform::Collider2D::Shape::Polygon;
    for (platform::Vec2 p : TileArt::TouchOutline(type)) collider->points.push_back(p * k);
    collider->isTrigger = true;

    tile->sr_frame = Image(root, "Frame", TileArt::FrameSprite(type), FRAME_ORDER, false);

    Node* images = root.createChild("Images");
    tile->imagesGO = images;

    Node* maskNode = images->createChild("Mask");
    auto* mask = maskNode->addComponent<platform::SpriteMask>();
    mask->sprite = TileArt::MaskSprite(type);
    mask->enabled = false;
    tile->spriteMask = mask;

    // The mask follows the visible shape and takes the draw-order range the tile gives it,
    // but no image opts into it: with the engine's masks an image set to show inside a
    // mask vanishes whenever its draw order leaves the range, and the fill moves between
    // orders 1, 3 and 20. The pop is meant to spill over the neighbours for a moment.
    //
    // The fill sits on the shape's inner centre so its pop grows from the middle of what
    // the player sees, also for the cut shapes whose anchor is on the cut.
    Node* fill = images->createChild("Fill");
    const platform::Vec2 centre = FieldGeometry::ShapeInnerCentre(type) * k;
    fill->setLocalPosition({centre.x, centre.y, 0});
    tile->fillGO = fill;
    auto* srFill = fill->addComponent<SpriteRenderer>();
    srFill->sprite = TileArt::FillSprite(type);
    srFill->sortingOrder = Tile::FILL_SORTING_ORDER;
    srFill->alphaMode = platform::AlphaMode::ZeroMeansOpaque;
    tile->sr_fill = srFill;
    SpriteRenderer* backing = Image(*fill, "FillBacking", TileArt::FillSprite(type), Tile::FILL_COVER_SORTING_ORDER - 1, false);
    backing->alphaMode = platform::AlphaMode::ZeroMeansOpaque;
    tile->sr_fillBacking = backing;

    if (Node* gemNode = images->createChild("Gem")) {
        const platform::Vec2 c = TileArt::GemCentre(type) * k;
        const float r = TileArt::GemRadius(type) * k;
        gemNode->setLocalPosition({c.x, c.y, 0});
        gemNode->setLocalScale({r, r, 1});
        auto* sr = gemNode->addComponent<SpriteRenderer>();
        sr->sortingOrder = GEM_ORDER;
        gemNode->setActive(false);
        tile->sr_gem = sr;
    }

    const int L = Tile::LIGHT_SORTING_ORDER;
    tile->sr_light = Image(*images, "Light", TileArt::LightSprite(type, false, false), L, false);
    tile->sr_shadow = Image(*images, "Shadow", TileArt::ShadowSprite(type, false, false), L, false);
    tile->sr_lightFlipHor = Image(*images, "LightFlipHor", TileArt::LightSprite(type, true, false), L, false);
    tile->sr_shadowFlipHor = Image(*images, "ShadowFlipHor", TileArt::ShadowSprite(type, true, false), L, false);
    tile->sr_lightFlipVer = Image(*images, "LightFlipVer", TileArt::LightSprite(type, false, true), L, false);
    tile->sr_shadowFlipVer = Image(*images, "ShadowFlipVer", TileArt::ShadowSprite(type, false, true), L, false);
    tile->sr_lightFlipHorVer = Image(*images, "LightFlipHorVer", TileArt::LightSprite(type, true, true), L, false);
    tile->sr_shadowFlipHorVer = Image(*images, "ShadowFlipHorVer", TileArt::ShadowSprite(type, true, true), L, false);
    tile->sr_marker = Image(*images, "Marker", TileArt::MarkerSprite(type), L, false);

    Node* flash = images->createChild("Flash");
    flash->setLocalPosition(fill->localPosition());
    auto* srFlash = flash->addComponent<SpriteRenderer>();
    srFlash->sprite = TileArt::FillSprite(type);
    srFlash->sortingOrder = FLASH_ORDER;
    flash->setActive(false);
    tile->sr_fillForEffect = srFlash;

    using TileArt::GemSprite;
    tile->gem_red = GemSprite("red", false, false);
    tile->gem_redFlipHor = GemSprite("red", true, false);
    tile->gem_redFlipVer = GemSprite("red", false, true);
    tile->gem_redFlipHorVer = GemSprite("red", true, true);
    tile->gem_blue = GemSprite("blue", false, false);
    tile->gem_blueFlipHor = GemSprite("blue", true, false);
    tile->gem_blueFlipVer = GemSprite("blue", false, true);
    tile->gem_blueFlipHorVer = GemSprite("blue", true, true);
    tile->gem_green = GemSprite("green", false, false);
    tile->gem_greenFlipHor = GemSprite("green", true, false);
    tile->gem_greenFlipVer = GemSprite("green", false, true);
    tile->gem_greenFlipHorVer = GemSprite("green", true, true);
    tile->gem_orange = GemSprite("orange", false, false);
    tile->gem_orangeFlipHor = GemSprite("orange", true, false);
    tile->gem_orangeFlipVer = GemSprite("orange", false, true);
    tile->gem_orangeFlipHorVer = GemSprite("orange", true, true);
    tile->gem_purple = GemSprite("purple", false, false);
    tile->gem_purpleFlipHor = GemSprite("purple", true, false);
    tile->gem_purpleFlipVer = GemSprite("purple", false, true);
    tile->gem_purpleFlipHorVer = GemSprite("purple", true, true);
}

bool& RegisteredFlag() {
    static bool flag = false;
    return flag;
}

} // namespace

void TileTemplates::Register() {
    for (const std::string& type :
         {TileTypes::TYPE_SQUARE, TileTypes::TYPE_TRIANGLE, TileTypes::TYPE_TRIANGLE_HALF, TileTypes::TYPE_HEXAGON,
          TileTypes::TYPE_HEXAGON_HALF4, TileTypes::TYPE_HEXAGON_HALF5, TileTypes::TYPE_HEXAGON_QUARTER})
        platform::Templates::add(FieldGeometry::GetResourceNameByType(type), [type](Node& root) { BuildTile(root, type); });
    RegisteredFlag() = true;
}

bool TileTemplates::registered() { return RegisteredFlag(); }
