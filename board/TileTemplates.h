#pragma once
// The seven tile templates ("TileSquare" … "TileHexagonQuarter"). Each builds a node with
// the Tile component, a polygon trigger collider (so the pointer probe reports entries)
// and the tile's images:
//   Frame (hidden, the cell outline: sets the tile's scale and bounds)
//   Images: Mask, Fill (+ FillBacking), Gem, the four Light and four Shadow overlays,
//           Marker, Flash.
#include <string>

class TileTemplates {
public:
    // Registers every tile template with platform::Templates; safe to call again.
    static void Register();
    static bool registered();
};
