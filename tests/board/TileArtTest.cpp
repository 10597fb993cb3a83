// The tile pictures: opaque pieces of one picture that meet along an edge must not both
// fade across it, or what lies beneath shows through as a faint line at the seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "board/TileArt.h"

using namespace platform;

namespace {

const std::vector<std::string> kAllTypes = {"square",       "triangle",     "triangleHalf",  "hexagon",
                                            "hexagonHalf4", "hexagonHalf5", "hexagonQuarter"};

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// Length that edge a0-a1 and edge b0-b1 share while running in opposite directions.
float SharedLength(Vec2 a0, Vec2 a1, Vec2 b0, Vec2 b1) {
    const Vec2 d = a1 - a0;
    const float len = d.length();
    if (len < 1e-6f) return 0;
    const Vec2 u = d * (1 / len);
    if (std::fabs(Cross(u, b0 - a0)) > 1e-4f || std::fabs(Cross(u, b1 - a0)) > 1e-4f || Dot(d, b1 - b0) >= 0) return 0;
    const float t0 = Dot(b0 - a0, u), t1 = Dot(b1 - a0, u);
    return std::min(len, std::max(t0, t1)) - std::max(0.0f, std::min(t0, t1));
}

bool Hard(const Polygon& p, size_t edge) {
    return std::find(p.hardEdges.begin(), p.hardEdges.end(), static_cast<int>(edge)) != p.hardEdges.end();
}

// Seams between two opaque pieces that are soft on either side.
int SoftOpaqueSeams(const SpritePtr& sprite) {
    int soft = 0;
    const std::vector<Polygon>& polys = sprite->polygons;
    for (size_t i = 0; i < polys.size(); ++i)
        for (size_t j = i + 1; j < polys.size(); ++j) {
            const Polygon &a = polys[i], &b = polys[j];
            if (a.color.a < 1 || b.color.a < 1) continue;
            for (size_t ea = 0; ea < a.points.size(); ++ea)
                for (size_t eb = 0; eb < b.points.size(); ++eb) {
                    const float shared = SharedLength(a.points[ea], a.points[(ea + 1) % a.points.size()], b.points[eb],
                                                      b.points[(eb + 1) % b.points.size()]);
                    if (shared > 1e-3f && !(Hard(a, ea) && Hard(b, eb))) ++soft;
                }
        }
    return soft;
}

} // namespace

TEST(TileArt, OpaquePiecesMeetAtHardSeams) {
    int seams = 0;
    for (const std::string& color : TileArt::GemColorNames())
        for (int f = 0; f < 4; ++f) {
            SpritePtr gem = TileArt::GemSprite(color, f & 1, f & 2);
            ASSERT_NE(gem, nullptr);
            EXPECT_EQ(SoftOpaqueSeams(gem), 0) << color << " " << f;
            // The facets meet each other and the table: a picture that lost its seams would pass above.
            for (const Polygon& p : gem->polygons) seams += static_cast<int>(p.hardEdges.size());
        }
    EXPECT_GT(seams, 0);
    for (const std::string& type : kAllTypes) {
        SCOPED_TRACE(type);
        EXPECT_EQ(SoftOpaqueSeams(TileArt::MarkerSprite(type)), 0);
        for (int f = 0; f < 4; ++f) {
            EXPECT_EQ(SoftOpaqueSeams(TileArt::LightSprite(type, f & 1, f & 2)), 0);
            EXPECT_EQ(SoftOpaqueSeams(TileArt::ShadowSprite(type, f & 1, f & 2)), 0);
        }
    }
}
