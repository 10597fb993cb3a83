#pragma once
// Geometry used while flattening the scene into a draw list: convex clipping and the
// feathered (anti-aliased) emission of convex polygons. Internal to the renderer; exposed
// in a header so the tests can check the pieces on their own.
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

} // namespace platform::draw
