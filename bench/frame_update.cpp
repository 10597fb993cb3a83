// One frame of the game update (input snapshot, fixed steps with every tile animating and
// the probe's contacts, the per-frame handlers, delayed calls) while a stroke runs across
// the largest board, and while a Runway board moves and its lines are judged. Drawing is
// not part of it (bench_draw_list measures that).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/PlayScene.h"
#include "board/ColorField.h"
#include "board/Tile.h"
#include "platform/Input.h"
#include "platform/Render.h"

using namespace platform;

namespace {

// A built board whose tiles have all shown up.
struct Scene : bench::PlayScene {
    Scene(const std::string& world, const std::string& mirrorType, const std::string& tileType, int rows, int columns)
        : PlayScene(world, mirrorType, tileType, rows, columns) {
        gameplay->CreateLevel(false);
        for (int i = 0; i < 200; ++i) Frame(16); // every tile has shown up
    }
    // Pop, flash and spin on every tile of every field.
    void AnimateEveryTile() {
        for (ColorField* f : gameplay->colorFields)
            for (const auto& line : f->tiles)
                for (Tile* t : line) {
                    if (!t) continue;
                    t->StartFillColorAnimation(0, true);
                    t->ShowColorEffect(Color::white());
                    t->Rotate(0);
                }
    }
};

// Frames of 20 ms, so each one runs exactly one fixed step with its contacts.
void BM_FrameWhileStrokingTheLargestBoard(benchmark::State& state) {
    Scene scene("campaignRegular", "2", "square", 18, 10);
    Camera* camera = Camera::main();
    // A stroke sweeping back and forth over the player's fields.
    Input::queuePress({300, 600});
    scene.Frame(20);
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (frame % 30 == 0) scene.AnimateEveryTile();
        const float t = static_cast<float>(frame % 120) / 120.0f;
        const float x = 80 + 920 * (t < 0.5f ? 2 * t : 2 - 2 * t);
        const float y = 520 + 880 * static_cast<float>((frame / 120) % 4) / 4.0f;
        Input::queueMove({x, y});
        ++frame;
        state.ResumeTiming();
        scene.Frame(20);
    }
    (void)camera;
    state.counters["tiles"] = 720;
}

void BM_FrameWhileARunwayBoardMoves(benchmark::State& state) {
    Scene scene("campaignRunway", "1vertical", "square", 26, 5);
    scene.runway->NewLevelStarted(true, false);
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (frame % 30 == 0) scene.AnimateEveryTile();
        // Keep the board inside the judged stretch: start over when the level has ended.
        if (!scene.runway->runwayActive || scene.runway->exitSpeedUpActive) {
            scene.gameplay->CreateLevel(false);
            scene.runway->NewLevelStarted(true, false);
        }
        ++frame;
        state.ResumeTiming();
        scene.Frame(20);
    }
    state.counters["tiles"] = 260;
}

} // namespace

BENCHMARK(BM_FrameWhileStrokingTheLargestBoard)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWhileARunwayBoardMoves)->Unit(benchmark::kMicrosecond);
