#include "board/TileTemplates.h"

#include <map>
#include <memory>
#include <vector>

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

// A sprite handle that shares no ownership, so handing it to hundreds of tiles touches no
// reference count. What it points to is kept by the type's art, which lives for the run.
platform::SpritePtr Handle(const platform::SpritePtr& owner) {
    return platform::SpritePtr(platform::SpritePtr(), owner.get());
}

// Everything a template needs for one tile type, resolved once: a board of hundreds of
// tiles then shares the same sprites, outline and placements instead of looking each
// picture up by name for every tile. The sprites are handles (see Handle).
struct TypeArt {
    std::string type;
    float k = 1;
    std::vector<platform::Vec2> touch; // collider outline at art scale
    platform::Vec2 fillCentre;
    platform::Vec2 gemCentre;
    float gemRadius = 0;
    platform::SpritePtr frame, fill, mask, marker;
    platform::SpritePtr light[4], shadow[4]; // plain, FlipHor, FlipVer, FlipHorVer
    platform::SpritePtr gems[5][4];          // red, blue, green, orange, purple
    // The orientations whose light and shadow the shape can show in some flip (a square
    // or a hexagon only ever shows its plain pair, a triangle also the vertical one).
    bool usesOrientation[4] = {false, false, false, false};

    std::vector<platform::SpritePtr> owners;
    platform::SpritePtr Keep(platform::SpritePtr sprite) {
        owners.push_back(sprite);
        return Handle(sprite);
    }
};

const TypeArt& ArtFor(const std::string& type) {
    // Never freed: tiles keep handles into it up to the end of the run.
    static auto& cache = *new std::map<std::string, std::unique_ptr<TypeArt>>();
    auto it = cache.find(type);
    if (it != cache.end()) return *it->second;
    auto art = std::make_unique<TypeArt>();
    art->type = type;
    art->k = TileArt::ArtScale(type);
    for (platform::Vec2 p : TileArt::TouchOutline(type)) art->touch.push_back(p * art->k);
    art->fillCentre = FieldGeometry::ShapeInnerCentre(type) * art->k;
    art->gemCentre = TileArt::GemCentre(type) * art->k;
    art->gemRadius = TileArt::GemRadius(type) * art->k;
    art->frame = art->Keep(TileArt::FrameSprite(type));
    art->fill = art->Keep(TileArt::FillSprite(type));
    art->mask = art->Keep(TileArt::MaskSprite(type));
    art->marker = art->Keep(TileArt::MarkerSprite(type));
    for (int f = 0; f < 4; ++f) {
        const bool h = f == 1 || f == 3, v = f >= 2;
        art->light[f] = art->Keep(TileArt::LightSprite(type, h, v));
        art->shadow[f] = art->Keep(TileArt::ShadowSprite(type, h, v));
        art->usesOrientation[static_cast<int>(Tile::LightOrientation(type, h, v))] = true;
    }
    const auto& colors = TileArt::GemColorNames();
    for (size_t c = 0; c < 5 && c < colors.size(); ++c)
        for (int f = 0; f < 4; ++f) art->gems[c][f] = art->Keep(TileArt::GemSprite(colors[c], f == 1 || f == 3, f >= 2));
    return *cache.emplace(type, std::move(art)).first->second;
}

SpriteRenderer* Image(Node& parent, const char* name, const platform::SpritePtr& sprite, int order, bool shown) {
    Node* n = parent.createChild(name);
    auto* sr = n->addComponent<SpriteRenderer>();
    sr->sprite = sprite;
    sr->sortingOrder = order;
    n->setActive(shown);
    return sr;
}

void BuildTile(Node& root, const TypeArt& art) {
    auto* tile = root.addComponent<Tile>();

    auto* collider = root.addComponent<platform::Collider2D>();
    collider->shape = platform::Collider2D::Shape::Polygon;
    collider->points = art.touch;
    collider->isTrigger = true;

    tile->sr_frame = Image(root, "Frame", art.frame, FRAME_ORDER, false);

    Node* images = root.createChild("Images");
    tile->imagesGO = images;

    Node* maskNode = images->createChild("Mask");
    auto* mask = maskNode->addComponent<platform::SpriteMask>();
    mask->sprite = art.mask;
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
    fill->setLocalPosition({art.fillCentre.x, art.fillCentre.y, 0});
    tile->fillGO = fill;
    auto* srFill = fill->addComponent<SpriteRenderer>();
    srFill->sprite = art.fill;
    srFill->sortingOrder = Tile::FILL_SORTING_ORDER;
    srFill->alphaMode = platform::AlphaMode::ZeroMeansOpaque;
    tile->sr_fill = srFill;

    Node* gemNode = images->createChild("Gem");
    gemNode->setLocalPosition({art.gemCentre.x, art.gemCentre.y, 0});
    gemNode->setLocalScale({art.gemRadius, art.gemRadius, 1});
    auto* gem = gemNode->addComponent<SpriteRenderer>();
    gem->sortingOrder = GEM_ORDER;
    gemNode->setActive(false);
    tile->sr_gem = gem;

    // Only the overlays the shape can ever show: the others stay absent, which keeps a
    // board of squares at eleven images a tile instead of seventeen.
    const int L = Tile::LIGHT_SORTING_ORDER;
    struct Pair {
        const char *lightName, *shadowName;
        SpriteRenderer **light, **shadow;
    };
    const Pair pairs[4] = {
        {"Light", "Shadow", &tile->sr_light, &tile->sr_shadow},
        {"LightFlipHor", "ShadowFlipHor", &tile->sr_lightFlipHor, &tile->sr_shadowFlipHor},
        {"LightFlipVer", "ShadowFlipVer", &tile->sr_lightFlipVer, &tile->sr_shadowFlipVer},
        {"LightFlipHorVer", "ShadowFlipHorVer", &tile->sr_lightFlipHorVer, &tile->sr_shadowFlipHorVer},
    };
    for (int f = 0; f < 4; ++f) {
        if (!art.usesOrientation[f]) continue;
        *pairs[f].light = Image(*images, pairs[f].lightName, art.light[f], L, false);
        *pairs[f].shadow = Image(*images, pairs[f].shadowName, art.shadow[f], L, false);
    }
    tile->sr_marker = Image(*images, "Marker", art.marker, L, false);

    Node* flash = images->createChild("Flash");
    flash->setLocalPosition(fill->localPosition());
    auto* srFlash = flash->addComponent<SpriteRenderer>();
    srFlash->sprite = art.fill;
    srFlash->sortingOrder = FLASH_ORDER;
    flash->setActive(false);
    tile->sr_fillForEffect = srFlash;

    platform::SpritePtr* gems[5][4] = {
        {&tile->gem_red, &tile->gem_redFlipHor, &tile->gem_redFlipVer, &tile->gem_redFlipHorVer},
        {&tile->gem_blue, &tile->gem_blueFlipHor, &tile->gem_blueFlipVer, &tile->gem_blueFlipHorVer},
        {&tile->gem_green, &tile->gem_greenFlipHor, &tile->gem_greenFlipVer, &tile->gem_greenFlipHorVer},
        {&tile->gem_orange, &tile->gem_orangeFlipHor, &tile->gem_orangeFlipVer, &tile->gem_orangeFlipHorVer},
        {&tile->gem_purple, &tile->gem_purpleFlipHor, &tile->gem_purpleFlipVer, &tile->gem_purpleFlipHorVer},
    };
    for (int c = 0; c < 5; ++c)
        for (int f = 0; f < 4; ++f) *gems[c][f] = art.gems[c][f];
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
        platform::Templates::add(FieldGeometry::GetResourceNameByType(type),
                                 [type, art = static_cast<const TypeArt*>(nullptr)](Node& root) mutable {
                                     if (!art) art = &ArtFor(type); // on first use: registering stays cheap
                                     BuildTile(root, *art);
                                 });
    RegisteredFlag() = true;
}

bool TileTemplates::registered() { return RegisteredFlag(); }
