// Screenshots of a level of every tile type and mirror type, portrait and wide, for looking
// at the art. Written only when GLINT_PLAY_SHOTS names a folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/LevelCreator.h"
#include "interface/LevelTimer.h"
#include "play/RunwayManager.h"
#include "tests/play/PlayHarness.h"

using namespace playtest;

namespace {

// Builds the raw level text: rows, columns, then one code per cell. Each row's length comes from
// GetMaxColumnsInRow because it depends on tile type and row, not on the columns argument alone.
// The arithmetic scatters the codes the same way on every run: with four square columns, row 0
// reads b w w b and row 1 reads w b g w.
std::string Pattern(int rows, int columns, const std::string& tileType) {
    std::string raw = std::to_string(rows) + "_" + std::to_string(columns);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < LevelCreator::GetMaxColumnsInRow(tileType, r, columns); ++c)
            raw += (r * 3 + c * 2) % 5 < 2 ? "_b" : (r + c) % 7 == 3 ? "_g" : "_w";
    return raw;
}

// Each screen shape yields 17 pictures: nine for mirror and tile pairs, two for other worlds and
// six for Runway, so 34 in all. The file names combine screen, mirror or world, and tile so that
// none overwrites another.
TEST(Screenshots, EveryTileAndMirrorType) {
    const char* dir = std::getenv("GLINT_PLAY_SHOTS");
    // The skip also returns from the test, so a null dir never reaches create_directories or the
    // string joins below.
    if (!dir) GTEST_SKIP() << "set GLINT_PLAY_SHOTS to a folder to write the screenshots";
    std::filesystem::create_directories(dir);
    struct Screen {
        const char* name;
        int w, h;
    };
    for (const Screen& screen : {Screen{"portrait", 1080, 1920}, Screen{"wide", 1920, 1080}}) {
        for (std::string mirror : {"1vertical", "1horizontal", "2"})
            for (std::string tile : {"square", "triangle", "hexagon"}) {
                // A new harness per picture, so strokes, timers and screen size from one
                // combination can't leak into the next.
                PlayHarness h(screen.w, screen.h);
                h.SetWorld(LevelCreator::WORLD_CAMPAIGN_REGULAR);
                const int rows = mirror == "1horizontal" ? 3 : 5;
                const int columns = mirror == "1vertical" ? 4 : 5;
                h.UseLevel(mirror, tile, Pattern(rows, columns, tile));
                h.Build();
                h.timer->Activate(90, 60000, 30000);
                // By the pattern this runs from a b cell over a w cell to another b cell, so the
                // picture shows a partly played board.
                h.Stroke({{0, 0, 0}, {0, 0, 1}, {0, 1, 1}});
                h.Wait(1500);
                const std::string path = std::string(dir) + "/" + screen.name + "_" + mirror + "_" + tile + ".png";
                EXPECT_EQ(h.Screenshot(path), "") << path;
            }
        for (const std::string& world : {LevelCreator::WORLD_CAMPAIGN_REVERSE, LevelCreator::WORLD_CAMPAIGN_MIXED}) {
            PlayHarness h(screen.w, screen.h);
            h.SetWorld(world);
            h.UseLevel("1vertical", "square", Pattern(5, 4, "square"));
            h.Build();
            h.Tap({0, 0, 0});
            h.Wait(1000);
            EXPECT_EQ(h.Screenshot(std::string(dir) + "/" + screen.name + "_" + world + ".png"), "");
        }
        for (std::string tile : {"square", "triangle", "hexagon"}) {
            PlayHarness h(screen.w, screen.h);
            h.SetWorld(LevelCreator::WORLD_CAMPAIGN_RUNWAY);
            h.UseLevel("1vertical", tile, Pattern(12, 5, tile));
            h.Build();
            h.runway->NewLevelStarted(true, false);
            h.Wait(5500);
            EXPECT_EQ(h.Screenshot(std::string(dir) + "/" + screen.name + "_runway_" + tile + ".png"), "");
            // The waits add up, so this second picture is taken about 14.5 seconds after the run
            // began.
            h.Wait(9000);
            EXPECT_EQ(h.Screenshot(std::string(dir) + "/" + screen.name + "_runway_" + tile + "_end.png"), "");
        }
    }
}

} // namespace
