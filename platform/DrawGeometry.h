#pragma once
// Geometry used while flattening the scene into a draw list: convex clipping and the
// feathered (anti-aliased) emission of convex polygons. Internal to the renderer; exposed
// in a header so the tests can check the pieces on their own.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Math.h"
#include "platform/Render.h"

namespace platform::draw {

// A vertex of a polygon being clipped; `hard` tells whether the edge from this vertex to
// the next one is drawn without a feathered fringe.
struct PolyVertex {
    Vec2 p;
    bool hard = false;
};
using WorkPoly = std::vector<PolyVertex>;

// Twice the signed area (positive when counter-clockwise in a y-up frame).
float signedArea2(const Vec2* pts, int n);
float signedArea2(const WorkPoly& poly);

// Keeps the part of `in` on the inner side of the directed line a -> b, where the inner
// side is the left for orientation > 0 and the right for orientation < 0. New edges along
// the line get `cutHard`. `out` may not alias `in`.
void clipHalfPlane(const WorkPoly& in, Vec2 a, Vec2 b, float orientation, bool cutHard, WorkPoly& out);

// Sutherland-Hodgman: `poly` becomes its intersection with the convex polygon `clip`
// (either orientation). `scratch` is a buffer the call may use.
void clipConvex(WorkPoly& poly, const std::vector<Vec2>& clip, bool cutHard, WorkPoly& scratch);

// Splits `poly` minus the convex polygon `clip` into convex pieces appended to `pieces`.
// Seams between the pieces and the cut along `clip` are hard (no fringe), so pieces
// butt together without visible lines.
void subtractConvex(const WorkPoly& poly, const std::vector<Vec2>& clip, std::vector<WorkPoly>& pieces,
                    WorkPoly& scratchA, WorkPoly& scratchB);

// Half the width of the anti-aliasing fringe, in pixels.
inline constexpr float FEATHER = 0.5f;

// Appends the triangles of a convex polygon (either orientation). With `feather`, every
// edge not marked hard is moved inwards by FEATHER and gets a strip out to FEATHER beyond
// the edge whose alpha falls to 0, so the edge is covered about as much as the true shape
// covers each pixel. Shapes thinner than the fringe are drawn as their grown outline with
// the alpha scaled by how much of it they really cover.
void emitConvex(const WorkPoly& poly, Color color, bool feather, std::vector<DrawVertex>& out);

// Whether a triangle could be half of an opaque axis-aligned rectangle: every vertex
// opaque, and its corners on two x and two y values.
inline bool rectangleCorner(const DrawVertex* t) {
    for (int i = 0; i < 3; ++i)
        if (t[i].color.a < 1) return false;
    return (t[0].pos.x == t[1].pos.x || t[0].pos.x == t[2].pos.x || t[1].pos.x == t[2].pos.x) &&
           (t[0].pos.y == t[1].pos.y || t[0].pos.y == t[2].pos.y || t[1].pos.y == t[2].pos.y);
}

// DrawPiece::corners of `count` vertices (whole triangles).
std::uint8_t cornersOf(const DrawVertex* v, std::size_t count);

} // namespace platform::draw
