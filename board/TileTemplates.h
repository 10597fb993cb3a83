#pragma once
// The seven tile templates ("TileSquare" … "TileHexagonQuarter"). Each builds a node with
// the Tile component, a polygon trigger collider (so the pointer probe reports entries)
// and the tile's images:
//   Frame (hidden, the cell outline: sets the tile's scale and bounds)
//   Images: Mask, Fill, Gem, the Light and Shadow overlays of each orientation the
//           shape can show (squares and hexagons only the plain pair), Marker, Flash.
// (The tile adds the fill's backing under Fill with its first Runway cover.)
// Sprites, outlines and placements are resolved once per tile type and shared.
#include <string>

class TileTemplates {
public:
    // Registers every tile template with platform::Templates; safe to call again.
    static void Register();
    static bool registered();
};
