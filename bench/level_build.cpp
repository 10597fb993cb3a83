// Building the largest boards: LevelGameplayManager::CreateLevel with the play managers and
// the scene layout in place (the fields, fitting, mirrors, answer grids and theme).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/PlayScene.h"
#include "platform/Engine.h"

using namespace platform;

namespace {

void Build(benchmark::State& state, const std::string& world, const std::string& mirrorType,
           const std::string& tileType, int rows, int columns) {
    bench::PlayScene scene(world, mirrorType, tileType, rows, columns);
    // Warm the template and sprite caches the way the first level of a run does.
    scene.gameplay->CreateLevel(false);
    for (auto _ : state) {
        state.PauseTiming();
        scene.gameplay->RemoveLevel();
        // Two empty frames free the old tiles and drop their cancelled spawn calls, as the
        // frames between two levels of a run do.
        scene.Frame(0);
        scene.Frame(0);
        state.ResumeTiming();
        scene.gameplay->CreateLevel(false);
    }
    state.counters["tiles"] = static_cast<double>(Engine::instance().components().size());
}

void BM_BuildTwoMirrors18x10Squares(benchmark::State& s) { Build(s, "campaignRegular", "2", "square", 18, 10); }
void BM_BuildVertical30x8Squares(benchmark::State& s) { Build(s, "campaignRegular", "1vertical", "square", 30, 8); }
void BM_BuildRunway26x5Squares(benchmark::State& s) { Build(s, "campaignRunway", "1vertical", "square", 26, 5); }
void BM_BuildRunway24x5Hexagons(benchmark::State& s) { Build(s, "campaignRunway", "1vertical", "hexagon", 24, 5); }

} // namespace

BENCHMARK(BM_BuildTwoMirrors18x10Squares)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildVertical30x8Squares)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildRunway26x5Squares)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildRunway24x5Hexagons)->Unit(benchmark::kMillisecond);
