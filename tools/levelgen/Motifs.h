#pragma once
// The drawing families levels are made of: pictures halved by the mirror (the mirror
// completes them), blocks, stripes, diagonals, rings, arrows, letters, paths and tracks.
#include <functional>
#include <string>
#include <vector>

#include "tools/levelgen/Shapes.h"

namespace levelgen {

// One field as the designer sees it: the answer field in screen orientation, X to the
// right and Y down, in board units, with the mirror on one or two of its edges.
struct FieldCtx {
    std::string tileType, mirrorType;
    int rows = 0, columns = 0;
    bool runway = false;
    double w = 0, h = 0;
    bool mirrorTop = false, mirrorLeft = false, mirrorRight = false;

    // Tiles of the answer field in the design frame, with sample points inside each, and
    // which cells touch (edge or corner) or share an edge.
    std::vector<std::vector<Polygon>> cells;
    std::vector<Vec> corners, centres; // tile corners and tile pivots (centres of the full shapes)
    std::vector<std::vector<std::vector<Vec>>> samples;
    Neighbours touch, edge;

    // Canvas whose v axis points away from the (single) mirror and whose u axis runs
    // along it; with two mirrors the corner canvas (u away from the vertical mirror, v
    // away from the horizontal one).
    Canvas MirrorCanvas(Shape& s) const {
        Canvas c = Base(s);
        if (mirrorLeft && !mirrorTop) {
            c.du = {0, 1};
            c.dv = {1, 0};
            c.lu = h;
            c.lv = w;
        } else if (mirrorRight) {
            c.origin = {w, 0};
            c.du = {0, 1};
            c.dv = {-1, 0};
            c.lu = h;
            c.lv = w;
        } else {
            c.lu = w;
            c.lv = h;
        }
        return c;
    }
    Canvas Base(Shape& s) const {
        Canvas c;
        c.shape = &s;
        c.corners = &corners;
        c.centres = &centres;
        return c;
    }
    Canvas ScreenCanvas(Shape& s) const {
        Canvas c = Base(s);
        c.lu = w;
        c.lv = h;
        return c;
    }
    bool Plus() const { return mirrorType == "2"; }
    bool Square() const { return tileType == "square"; }
    // One step of the tile lattice along x and y (moves that keep every tile's shape).
    Vec LatticeStep() const {
        if (tileType == "triangle") return {1.0, 2 * 0.867 * 0.95};
        if (tileType == "hexagon") return {1.0, 2 * 1.154 * 0.76};
        return {1.0, 1.0};
    }
};

struct Motif {
    std::string name;
    // Which fields it suits; weight 0 = never.
    std::function<double(const FieldCtx&)> weight;
    std::function<void(Rng&, const FieldCtx&, Shape&)> draw;
};

const std::vector<Motif>& Motifs();

// Horizontal hexagon boards of six rows or more: drawn as emblems, letters and pictures,
// never as bands (diagonals, stripes, zigzags, chevrons, bars) or a blob on a stick.
bool HexPictureBoard(const FieldCtx& f);

// A winding track from one end of a tall field to the other (Runway), or on the long
// boards a figure strung along the mirror; returns the family drawn.
std::string DrawTrack(Rng& rng, const FieldCtx& ctx, Shape& s);

} // namespace levelgen
