// On the largest board, while it is stroked, tiles flash and the victory ripple spins every
// tile, the draw list made from the triangles renderers kept must be the list made from
// nothing, and comparing it with the frame shown by its pieces must damage what comparing
// the vertices damages.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "bench/PlayScene.h"
#include "board/ColorField.h"
#include "board/Tile.h"
#include "platform/Render.h"
#include "platform/backend/headless/FrameDamage.h"

using platform::DrawCommand;
using platform::DrawList;
using platform::DrawVertex;

namespace {

::testing::AssertionResult sameVertices(const DrawList& a, const DrawList& b) {
    // Checked first, so that the loop can index both lists with the same i.
    if (a.commands.size() != b.commands.size()) return ::testing::AssertionFailure() << "command count differs";
    for (std::size_t i = 0; i < a.commands.size(); ++i) {
        const DrawCommand &p = a.commands[i], &q = b.commands[i];
        // The sizes are compared before the bytes, so memcmp reads within both arrays, and empty
        // arrays are skipped because their data pointer may be null. The pieces are left out on
        // purpose: they may differ while the picture is the same.
        if (p.kind != q.kind || p.vertices.size() != q.vertices.size() || p.text != q.text ||
            (!p.vertices.empty() &&
             std::memcmp(p.vertices.data(), q.vertices.data(), p.vertices.size() * sizeof(DrawVertex)) != 0))
            return ::testing::AssertionFailure() << "command " << i << " differs";
    }
    return ::testing::AssertionSuccess();
}

// Takes the list by value, so the pieces are cleared in a copy and the caller's list keeps its
// own. Without pieces, the comparison has to go by the vertices.
DrawList withoutPieces(DrawList list) {
    for (DrawCommand& c : list.commands) c.pieces.clear();
    return list;
}

TEST(RetainedLists, TheLargestBoardDrawsAsFromNothingWhileStrokedFlashingAndRippling) {
    bench::PlayScene scene("campaignRegular", "2", "square", 18, 10, 360, 640);
    scene.gameplay->CreateLevel(false);
    // 120 frames of 16 ms, about 1.9 s, let the new level come to rest before the tile positions
    // are turned into screen points.
    for (int i = 0; i < 120; ++i) scene.Frame(16);
    std::vector<platform::Vec2> path;
    std::vector<Tile*> tiles;
    platform::Camera* cam = platform::Camera::main();
    for (ColorField* f : scene.gameplay->colorFields)
        for (const auto& line : f->tiles)
            for (Tile* t : line)
                if (t) {
                    tiles.push_back(t);
                    // The stroke visits just the tiles that can be played, while the flashes pick
                    // from all of them.
                    if (t->interactable()) path.push_back(cam->worldToScreen({t->tileBounds().center.x, t->tileBounds().center.y}));
                }
    // Also guards path[0] below.
    ASSERT_GT(path.size(), 100u);

    // Two lists taking turns, as a window keeps them; now and then a list from nothing.
    DrawList lists[2], reference;
    int frame = 0, compared = 0, retained = 0;
    auto check = [&](const std::string& when) {
        // Frame 0 fills lists[0], frame 1 fills lists[1] and is compared with lists[0], and so on.
        // The first frame has no predecessor, so its comparison is skipped.
        DrawList& next = lists[frame % 2];
        const DrawList& shown = lists[(frame + 1) % 2];
        platform::Renderer::buildDrawList(next);
        if (frame > 0) {
            const auto byPieces = platform::headless::damageBetween(shown, next, nullptr);
            const auto byVertices = platform::headless::damageBetween(withoutPieces(shown), withoutPieces(next), nullptr);
            EXPECT_EQ(byPieces.full, byVertices.full) << when;
            EXPECT_EQ(byPieces.rects, byVertices.rects) << when;
            EXPECT_EQ(byPieces.lead, byVertices.lead) << when;
            EXPECT_EQ(platform::headless::sameDrawList(shown, next),
                      platform::headless::sameDrawList(withoutPieces(shown), withoutPieces(next)))
                << when;
            if (!shown.commands.empty() && !next.commands.empty()) {
                const auto &p = next.commands.front().pieces, &q = shown.commands.front().pieces;
                // An equal stamp means the renderer handed over the same triangles as in the frame
                // before. Counting the first command is enough to prove that some are kept.
                for (std::size_t k = 0; k < p.size() && k < q.size(); ++k) retained += p[k].stamp == q[k].stamp;
            }
        }
        if (frame % 5 == 0) {
            // The order matters: next was built from the kept triangles, and now they are dropped
            // so that the reference is made from nothing.
            platform::Renderer::forgetRetained();
            platform::Renderer::buildDrawList(reference);
            ASSERT_TRUE(sameVertices(next, reference)) << when;
            ++compared;
        }
        ++frame;
    };
    platform::Input::queuePress(path[0]);
    // Every fourth tile is one frame of the stroke, and every third of those frames also flashes a
    // tile. The factor 37 spreads the flashes: with 180 tiles, i = 12 picks 444 % 180 = 84.
    for (std::size_t i = 0; i < path.size(); i += 4) {
        platform::Input::queueMove(path[i]);
        if (i % 12 == 0) tiles[(i * 37) % tiles.size()]->ShowColorEffect(platform::Color::white());
        scene.Frame(16);
        check("stroke at tile " + std::to_string(i));
    }
    platform::Input::queueRelease();
    for (int i = 0; i < 20; ++i) {
        scene.Frame(16);
        check("after the stroke, frame " + std::to_string(i));
    }
    for (ColorField* f : scene.gameplay->colorFields) f->ActivateVictoryAnimation();
    for (int i = 0; i < 40; ++i) {
        scene.Frame(16);
        check("ripple frame " + std::to_string(i));
    }
    // One frame in five is compared, starting with frame 0, so 21 comparisons take at least 101
    // frames. The release and the ripple give 60, so the stroke must give 41, which means at least
    // 161 playable tiles. A smaller board or shorter loops would fail here.
    EXPECT_GT(compared, 20);
    EXPECT_GT(retained, 0) << "unchanged renderers hand over the triangles they kept";
}

} // namespace
