// Convex clipping and feathered emission on their own.
#include <gtest/gtest.h>

#include "platform/DrawGeometry.h"
#include "tests/render/DrawProbe.h"

using namespace platform;
using namespace platform::draw;
using renderprobe::coverage;

namespace {
// Builds small convex polygons and checks by area what the clipping and feathering calls make of
// them. The clip tests halve signedArea2, which gives twice the area, while the feather test reads
// the emitted triangles back through coverage, which weights area by alpha. Corners of box and
// disc run from +x towards +y, the direction that gives a positive signed area.
WorkPoly box(float x0, float y0, float x1, float y1) { return {{{x0, y0}}, {{x1, y0}}, {{x1, y1}}, {{x0, y1}}}; }

WorkPoly disc(Vec2 c, float r, int segments) {
    WorkPoly p;
    for (int i = 0; i < segments; ++i) {
        float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(segments);
        p.push_back({{c.x + r * std::cos(a), c.y + r * std::sin(a)}});
    }
    return p;
}

TEST(DrawGeometry, HalfPlaneClipKeepsEdgeFlagsAndMarksTheCut) {
    WorkPoly p = box(0, 0, 10, 10);
    // A flag belongs to the edge that starts at its vertex: here from (10, 10) to (0, 10).
    p[2].hard = true; // top edge
    WorkPoly out;
    // Side 1 is the left of the line as it runs from (4, 0) up to (4, 10), so 4 x 10 = 40 remains.
    clipHalfPlane(p, {4, 0}, {4, 10}, 1, false, out); // keep x <= 4
    ASSERT_EQ(out.size(), 4u);
    EXPECT_NEAR(signedArea2(out) / 2, 40, 1e-4);
    int hard = 0;
    for (const PolyVertex& v : out) hard += v.hard;
    EXPECT_EQ(hard, 1); // the top edge stays hard, the cut is soft
    // The result replaces what out held: the top edge and the now hard cut make 2, not 3.
    clipHalfPlane(p, {4, 0}, {4, 10}, 1, true, out);
    hard = 0;
    for (const PolyVertex& v : out) hard += v.hard;
    EXPECT_EQ(hard, 2);
    clipHalfPlane(p, {20, 0}, {20, 10}, -1, false, out); // everything on the wrong side
    EXPECT_TRUE(out.empty());
}

TEST(DrawGeometry, IntersectAndSubtractAddUp) {
    // The diamond has area 50 and the box cuts three tips of area 4 from it, at y < 2, y > 8 and x
    // < 2, leaving 38 of the box's 60.
    const std::vector<Vec2> diamond = {{5, 0}, {10, 5}, {5, 10}, {0, 5}};
    const std::vector<Vec2> clockwise = {{0, 5}, {5, 10}, {10, 5}, {5, 0}};
    for (const auto* clip : {&diamond, &clockwise}) {
        WorkPoly p = box(2, 2, 12, 8), scratch, a, b;
        clipConvex(p, *clip, false, scratch);
        const float inter = std::fabs(signedArea2(p)) / 2;
        std::vector<WorkPoly> pieces;
        subtractConvex(box(2, 2, 12, 8), *clip, pieces, a, b);
        float rest = 0;
        for (const WorkPoly& piece : pieces) rest += std::fabs(signedArea2(piece)) / 2;
        EXPECT_NEAR(inter + rest, 60, 1e-3);
        EXPECT_NEAR(inter, 38, 1e-3);
    }
}

TEST(DrawGeometry, FeatherKeepsCoverage) {
    struct Case {
        WorkPoly poly;
        float area;
    } cases[] = {
        {box(10.3f, 20.7f, 50.1f, 31.2f), 39.8f * 10.5f},
        {{{{0, 0}}, {{40, 0}}, {{0, 3}}}, 60},     // a sliver with a sharp corner
        {box(5, 5, 5.3f, 25), 0.3f * 20},          // thinner than the fringe
        {box(5, 5, 25, 5.01f), 20 * 0.01f},
        {disc({50, 50}, 3, 64), 3.14159f * 9},     // finely cut: points are merged, area kept
        {disc({50, 50}, 0.3f, 12), 3.14159f * 0.09f},
    };
    for (const Case& c : cases) {
        std::vector<DrawVertex> out;
        emitConvex(c.poly, Color(1, 0, 0, 1), true, out);
        // The fixed 0.05 keeps tiny shapes testable: area 0.2 gets a tolerance of 0.06.
        EXPECT_NEAR(coverage(out, Color(1, 0, 0)), c.area, c.area * 0.05f + 0.05f);
        EXPECT_EQ(out.size() % 3, 0u);
    }
    std::vector<DrawVertex> out;
    emitConvex(box(0, 0, 1, 1), Color(1, 0, 0, 0.5f), false, out);
    EXPECT_EQ(out.size(), 6u);
    // Degenerate input must append nothing, so the 6 vertices of the unfeathered square, two
    // triangles, stay as they are.
    emitConvex({{{0, 0}}, {{1, 1}}, {{2, 2}}}, Color(1, 0, 0, 1), true, out); // no area
    emitConvex({{{0, 0}}, {{0, 0}}, {{1, 0}}}, Color(1, 0, 0, 1), true, out);
    EXPECT_EQ(out.size(), 6u);
}
} // namespace
