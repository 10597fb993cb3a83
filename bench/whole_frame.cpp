// The whole frame as the window's software path pays for it: the game update, the draw
// list, dropping what an opaque full-screen layer hides, comparing with the frame shown and
// filling what changed (SoftwareFrame, a frame in memory), at 540 x 960, 1080 x 1920 and
// 2160 x 3840. Copying the frame into a window is left out: that is the display's cost.
//
// Each benchmark reports beside its time:
//   floor_ms      one memset of a whole frame on this machine, measured in the same run
//   x_floor       the frame's mean time over that floor
//   draws         the share of frames that filled anything (0 on a static screen)
//   whole         the share of frames filled whole (a change too large or too scattered)
//   filled        the share of the frame's pixels filled, on average
//   list_ms       of the frame, building the draw list and dropping what is hidden
//   fill_ms       of the frame, comparing with the frame shown and filling what changed
// and BM_Floor* report the memset and copy floors themselves.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/Automation.h"
#include "app/CommandLine.h"
#include "app/GameBoot.h"
#include "bench/PlayScene.h"
#include "board/ColorField.h"
#include "board/Tile.h"
#include "flow/GameFlowManager.h"
#include "flow/PlayerData.h"
#include "interface/InterfaceManager.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/Fonts.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/Render.h"
#include "platform/backend/headless/FrameDamage.h"
#include "platform/backend/headless/SoftwareFrame.h"
#include "platform/backend/headless/TtfFonts.h"
#include "platform/services/Ads.h"
#include "platform/services/Analytics.h"
#include "platform/services/Attribution.h"
#include "platform/services/RemoteSettings.h"

using namespace platform;
using Clk = std::chrono::steady_clock;

namespace {

std::shared_ptr<headless::TtfFonts> fonts() {
    static std::shared_ptr<headless::TtfFonts> f = headless::TtfFonts::open();
    return f;
}

double medianOf(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Milliseconds for one memset (copy: memcpy) of a whole ARGB frame, median of 31.
double floorMs(int w, int h, bool copy) {
    const std::size_t n = static_cast<std::size_t>(w) * h;
    std::vector<std::uint32_t> a(n, 1), b(n, 2);
    std::vector<double> t;
    for (int i = 0; i < 31; ++i) {
        const auto s = Clk::now();
        if (copy) std::memcpy(a.data(), b.data(), n * 4);
        else std::memset(a.data(), i, n * 4);
        benchmark::DoNotOptimize(a.data());
        benchmark::ClobberMemory();
        t.push_back(std::chrono::duration<double, std::milli>(Clk::now() - s).count());
    }
    return medianOf(t);
}

void BM_FloorMemset(benchmark::State& state) {
    const std::size_t n = static_cast<std::size_t>(state.range(0)) * state.range(1);
    std::vector<std::uint32_t> a(n, 1);
    int i = 0;
    for (auto _ : state) {
        std::memset(a.data(), ++i, n * 4);
        benchmark::DoNotOptimize(a.data());
        benchmark::ClobberMemory();
    }
}

void BM_FloorCopy(benchmark::State& state) {
    const std::size_t n = static_cast<std::size_t>(state.range(0)) * state.range(1);
    std::vector<std::uint32_t> a(n, 1), b(n, 2);
    for (auto _ : state) {
        std::memcpy(a.data(), b.data(), n * 4);
        benchmark::DoNotOptimize(a.data());
        benchmark::ClobberMemory();
    }
}

// What the window does after each engine frame on the software path.
struct Presenting {
    headless::SoftwareFrame frame{fonts()};
    DrawList next, shown, unculled;
    bool have = false;
    bool everything = false; // fill the whole frame every time
    long frames = 0, draws = 0, whole = 0;
    double filled = 0;
    double listMs = 0, fillMs = 0; // building the list; comparing and filling

    void operator()() {
        const auto t0 = Clk::now();
        Renderer::buildDrawList(next);
        if (headless::dropHidden(next, unculled)) std::swap(next, unculled);
        const auto t1 = Clk::now();
        listMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
        ++frames;
        struct Add {
            double& to;
            Clk::time_point from;
            ~Add() { to += std::chrono::duration<double, std::milli>(Clk::now() - from).count(); }
        } add{fillMs, t1};
        if (have && !everything && headless::sameDrawList(next, shown)) return;
        frame.update(next, have && !everything ? &shown : nullptr);
        std::swap(next, shown);
        have = true;
        ++draws;
        if (frame.wasFull()) ++whole;
        double area = 0;
        for (const SDL_Rect& r : frame.changed()) area += double(r.w) * r.h;
        filled += area / (double(shown.width) * shown.height);
    }
};

// Runs the timed loop: `prepare` (untimed: input, triggers) then one engine frame of `ms`
// and its presenting (timed).
template <typename Prepare>
void run(benchmark::State& state, const std::shared_ptr<ManualClock>& clock, Presenting& p, int ms, Prepare prepare) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const double floor = floorMs(w, h, false);
    p(); // the first frame fills everything; what follows is the steady state
    p.frames = p.draws = p.whole = 0;
    p.filled = p.listMs = p.fillMs = 0;
    double total = 0;
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        prepare(frame++);
        state.ResumeTiming();
        const auto s = Clk::now();
        clock->advance(ms);
        Engine::instance().frame();
        p();
        total += std::chrono::duration<double, std::milli>(Clk::now() - s).count();
    }
    const double mean = total / double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["floor_ms"] = floor;
    state.counters["x_floor"] = mean / floor;
    state.counters["draws"] = p.frames ? double(p.draws) / double(p.frames) : 0;
    state.counters["whole"] = p.frames ? double(p.whole) / double(p.frames) : 0;
    state.counters["filled"] = p.frames ? p.filled / double(p.frames) : 0;
    // Where the time goes: the draw list (with dropping what is hidden), then comparing and
    // filling; the rest of the frame is the game update.
    state.counters["list_ms"] = p.frames ? p.listMs / double(p.frames) : 0;
    state.counters["fill_ms"] = p.frames ? p.fillMs / double(p.frames) : 0;
}

// The whole game booted headless with a returning player's data folder, on the main menu.
struct Game {
    std::filesystem::path dir;
    std::shared_ptr<ManualClock> clock;
    struct NoShots : app::Automation::FrontEnd {
        std::string screenshot(const std::string&) override { return "not here"; }
    } shots;
    std::unique_ptr<app::Automation> automation;

    Game(int w, int h) {
        dir = std::filesystem::temp_directory_path() / ("glint-bench-frame-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Application::setPersistentDataPath(dir.string());
        Application::setSystemLanguage("en");
        boot(w, h);
        shutdown();
        boot(w, h); // returning: the save file is there and the menu opens
        wait(4000);  // past the splash
    }
    ~Game() {
        shutdown();
        std::filesystem::remove_all(dir);
    }
    void boot(int w, int h) {
        clock = std::make_shared<ManualClock>();
        Clock::install(clock);
        Engine::reset();
        Random::seed(12345);
        services::Ads::reset();
        services::Analytics::clearSent();
        services::Attribution::reset();
        services::RemoteSettings::ClearSubscribers();
        app::Options options;
        options.headless = true;
        options.dataDir = dir.string();
        app::ConfigureServices(options);
        Screen::set(w, h);
        if (fonts()) Fonts::install(fonts());
        automation = std::make_unique<app::Automation>(&shots, clock);
        app::BuildGameScene();
        Engine::instance().frame();
    }
    void shutdown() {
        automation.reset();
        Engine::reset();
        services::Ads::reset();
        services::RemoteSettings::ClearSubscribers();
    }
    void wait(long long ms) { automation->wait(ms); }
};

void BM_MainMenuAtRest(benchmark::State& state) {
    Game game(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    Presenting p;
    run(state, game.clock, p, 16, [](int) {});
}

// The same menu filled whole every frame: what a screen change or the first frame costs.
void BM_MainMenuFilledWhole(benchmark::State& state) {
    Game game(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    Presenting p;
    p.everything = true;
    run(state, game.clock, p, 16, [](int) {});
}

// The campaign map of a player thirty missions in, dragged up and down.
void BM_CampaignMapDragging(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    Game game(w, h);
    GameFlowManager* flow = GameFlowManager::instance();
    flow->SetCurrentWorld("campaignRegular");
    for (int m = 1; m <= 30; ++m) flow->playerData()->CampaignMissionCompleted("campaignRegular", m, 3, 20000);
    InterfaceManager* ui = InterfaceManager::instance();
    ui->CloseMainMenu();
    ui->PrepareForCampaignMap(false);
    ui->ShowCampaign(false, true, false);
    game.wait(2500);
    Presenting p;
    const float x = float(w) / 2, y0 = float(h) * 0.3f;
    Input::queuePress({x, y0});
    run(state, game.clock, p, 16, [&](int frame) {
        // Two seconds up, two down; a fresh press each round.
        const int phase = frame % 240;
        if (phase == 0) {
            Input::queueRelease();
            Input::queuePress({x, y0});
        }
        const float t = float(phase < 120 ? phase : 240 - phase) / 120.0f;
        Input::queueMove({x, y0 + t * float(h) * 0.4f});
    });
    Input::queueRelease();
}

struct Board {
    const char* mirror;
    const char* tile;
    int rows, columns;
};
// The largest board of each mirror type (LevelConstraints).
constexpr Board kBoards[] = {{"2", "square", 18, 10}, {"1vertical", "square", 30, 8}, {"1horizontal", "hexagon", 14, 14}};

struct BoardScene : bench::PlayScene {
    BoardScene(const std::string& world, const Board& b, int w, int h)
        : PlayScene(world, b.mirror, b.tile, b.rows, b.columns, w, h) {
        gameplay->CreateLevel(false);
        for (int i = 0; i < 200; ++i) Frame(16); // every tile has shown up
    }
};

void BM_StrokingTheLargestBoard(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    BoardScene scene("campaignRegular", kBoards[state.range(2)], w, h);
    // The player's tiles row by row, every other row backwards: one long stroke over them all.
    std::vector<Vec2> path;
    Camera* cam = Camera::main();
    for (ColorField* f : scene.gameplay->colorFields)
        for (std::size_t r = 0; r < f->tiles.size(); ++r) {
            std::vector<Vec2> row;
            for (Tile* t : f->tiles[r])
                if (t && t->interactable()) row.push_back(cam->worldToScreen({t->tileBounds().center.x, t->tileBounds().center.y}));
            if (r % 2) std::reverse(row.begin(), row.end());
            path.insert(path.end(), row.begin(), row.end());
        }
    if (path.empty()) {
        state.SkipWithError("no tile to stroke");
        return;
    }
    Presenting p;
    Input::queuePress(path[0]);
    scene.Frame(16);
    run(state, scene.clock, p, 16, [&](int frame) {
        // Two tiles a frame (a brisk stroke); a fresh stroke once the path is done.
        const std::size_t i = (static_cast<std::size_t>(frame) * 2) % path.size();
        if (i < 2) {
            Input::queueRelease();
            Input::queuePress(path[i]);
        }
        Input::queueMove(path[i]);
    });
    Input::queueRelease();
}

void BM_VictoryRipple(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    BoardScene scene("campaignRegular", kBoards[state.range(2)], w, h);
    // Every tile coloured, as on a solved board, so every tile spins.
    for (ColorField* f : scene.gameplay->colorFields)
        for (const auto& line : f->tiles)
            for (Tile* t : line)
                if (t) t->SetFillColor(Color(0.82f, 0.47f, 0.82f), false, false, false, false);
    Presenting p;
    run(state, scene.clock, p, 16, [&](int frame) {
        if (frame % 180 == 0)
            for (ColorField* f : scene.gameplay->colorFields) f->ActivateVictoryAnimation();
    });
}

// The board at rest but for one tile's flash: the frames where one tile changes.
void BM_OneTileChanges(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    BoardScene scene("campaignRegular", kBoards[0], w, h);
    std::vector<Tile*> tiles;
    for (ColorField* f : scene.gameplay->colorFields)
        for (const auto& line : f->tiles)
            for (Tile* t : line)
                if (t) tiles.push_back(t);
    Presenting p;
    std::size_t next = 0;
    run(state, scene.clock, p, 16, [&](int frame) {
        if (frame % 20 == 0) tiles[(next++ * 37) % tiles.size()]->ShowColorEffect(Color::white());
    });
}

void BM_RunwayScrolling(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    BoardScene scene("campaignRunway", Board{"1vertical", "square", 26, 5}, w, h);
    scene.runway->NewLevelStarted(true, false);
    Presenting p;
    run(state, scene.clock, p, 16, [&](int) {
        if (!scene.runway->runwayActive || scene.runway->exitSpeedUpActive) {
            scene.gameplay->CreateLevel(false);
            scene.runway->NewLevelStarted(true, false);
        }
    });
}

void sizes(benchmark::internal::Benchmark* b) {
    b->Args({540, 960})->Args({1080, 1920})->Args({2160, 3840})->ArgNames({"w", "h"});
}
void sizesAndBoards(benchmark::internal::Benchmark* b) {
    for (int board = 0; board < 3; ++board)
        for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}, std::pair{2160, 3840}}) b->Args({w, h, board});
    b->ArgNames({"w", "h", "board"});
}

} // namespace

BENCHMARK(BM_FloorMemset)->Apply(sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorCopy)->Apply(sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainMenuAtRest)->Apply(sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainMenuFilledWhole)->Apply(sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CampaignMapDragging)->Apply(sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StrokingTheLargestBoard)->Apply(sizesAndBoards)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VictoryRipple)->Apply(sizesAndBoards)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneTileChanges)->Apply(sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunwayScrolling)->Apply(sizes)->Unit(benchmark::kMillisecond);
