#pragma once
// The vector pictures of the tiles: the visible shape (inset from the cell so neighbours
// keep a small gap, corners softly rounded), the bevel light and shadow overlays for each
// orientation, the marker ring and the faceted gems. Light falls from the upper left.
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Render.h"

namespace TileArt {

constexpr float TILE_GAP = 0.07f;       // between neighbouring tiles, board units
constexpr float CORNER_RADIUS = 0.075f; // at right and wider corners; sharper corners get less
constexpr float BEVEL_WIDTH = 0.06f;    // width of the lit and shaded rims

// Hexagon templates are drawn at this fraction of board units and scaled back up by the
// tile (scale = nominal width ÷ frame width), so a hexagon tile's local scale is about
// 1 ÷ 0.69 and the board's hexagon size ratios (0.68 … 0.7) bring a measured level
// extent back to board units. Squares and triangles are drawn 1:1.
constexpr float HEXAGON_ART_SCALE = 0.69f;
float ArtScale(const std::string& tileType);

// The five gem colour names a theme can ask for.
const std::vector<std::string>& GemColorNames();

// Cell outline inset by half the gap: what a touch hits (sharp corners).
std::vector<platform::Vec2> TouchOutline(const std::string& tileType);
// The visible shape: the touch outline with rounded corners (fill, flash, mask).
std::vector<platform::Vec2> VisibleOutline(const std::string& tileType);

// Geometry above is in board units; the sprites below are drawn at ArtScale.
// Sprites (cached; the same object for the same arguments).
platform::SpritePtr FrameSprite(const std::string& tileType);
platform::SpritePtr FillSprite(const std::string& tileType); // around the shape's inner centre
platform::SpritePtr MaskSprite(const std::string& tileType); // around the anchor
// Overlays around the anchor, drawn so that under the tile's flips they appear lit from
// the upper left on screen.
platform::SpritePtr LightSprite(const std::string& tileType, bool flipHorizontally, bool flipVertically);
platform::SpritePtr ShadowSprite(const std::string& tileType, bool flipHorizontally, bool flipVertically);
platform::SpritePtr MarkerSprite(const std::string& tileType);
// A gem of radius 1 around the origin, likewise pre-mirrored for the flips; the tile
// places and sizes it with GemCentre and GemRadius. Null for an unknown colour.
platform::SpritePtr GemSprite(const std::string& colorName, bool flipHorizontally, bool flipVertically);
platform::Vec2 GemCentre(const std::string& tileType);
float GemRadius(const std::string& tileType);

} // namespace TileArt
