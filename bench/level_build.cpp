// Building the largest boards: LevelGameplayManager::CreateLevel with the play managers and
// the scene layout in place (the fields, fitting, mirrors, answer grids and theme).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "board/BoardContext.h"
#include "content/LevelCreator.h"
#include "content/LevelData.h"
#include "flow/GameFlowManager.h"
#include "interface/InterfaceManager.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Render.h"
#include "platform/Ui.h"
#include "play/LevelColorsAndBackgroundsDisplayer.h"
#include "play/LevelGameplayManager.h"
#include "play/LevelProgressChecker.h"
#include "play/LevelScaleAndBordersManager.h"
#include "play/PlayFlowLink.h"
#include "play/PlaySceneLayout.h"
#include "play/RunwayManager.h"

using namespace platform;

namespace {

std::string Pattern(int rows, int columns, const std::string& tileType) {
    std::string raw = std::to_string(rows) + "_" + std::to_string(columns);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < LevelCreator::GetMaxColumnsInRow(tileType, r, columns); ++c)
            raw += (r * 3 + c * 2) % 5 < 2 ? "_b" : "_w";
    return raw;
}

struct Scene {
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    LevelGameplayManager* gameplay = nullptr;
    LevelDataPtr level;

    Scene(const std::string& world, const std::string& mirrorType, const std::string& tileType, int rows, int columns) {
        Log::setPrinting(false);
        Clock::install(clock);
        Engine::reset();
        BoardContext::reset();
        Screen::set(1080, 1920);
        Node::create("EventSystem")->addComponent<EventSystem>();
        Node* cameraNode = Node::create("Main Camera");
        cameraNode->setLocalPosition({0, 0, -10});
        cameraNode->addComponent<Camera>();
        Node* canvas = Node::create("Canvas");
        canvas->addComponent<Canvas>();
        canvas->addComponent<RectTransform>();
        Node* managers = Node::create("Managers");
        auto* flow = managers->createChild("GameFlowManager")->addComponent<GameFlowManager>();
        flow->enabled = false;
        flow->SetCurrentWorld(world);
        auto* ui = managers->createChild("InterfaceManager")->addComponent<InterfaceManager>();
        ui->enabled = false;
        managers->createChild("LevelCreator")->addComponent<LevelCreator>();
        gameplay = managers->createChild("LevelGameplayManager")->addComponent<LevelGameplayManager>();
        managers->createChild("LevelProgressChecker")->addComponent<LevelProgressChecker>();
        managers->createChild("RunwayManager")->addComponent<RunwayManager>();
        auto* scaling = managers->createChild("LevelScaleAndBordersManager")->addComponent<LevelScaleAndBordersManager>();
        auto* theme = managers->createChild("LevelColorsAndBackgroundsDisplayer")->addComponent<LevelColorsAndBackgroundsDisplayer>();
        PlaySceneLayout::Build(nullptr, canvas, scaling, theme);
        PlaySceneLayout::BuildMouseCollider(nullptr, ui);
        LevelCreator::setCurrentWorldProvider([world] { return world; });
        level = std::make_shared<LevelData>();
        level->SetData("", mirrorType, tileType, false, Pattern(rows, columns, tileType));
        PlayFlowLink link;
        link.levelData = [this] { return level; };
        link.fillColor = [] { return Color(0.82f, 0.47f, 0.82f); };
        link.blankColor = [] { return Color(0.52f, 0.17f, 0.52f); };
        PlayFlowLink::install(link);
        Frame(0);
        scaling->UpdateGameAreaCorners();
    }
    ~Scene() {
        Engine::reset();
        PlayFlowLink::reset();
        BoardContext::reset();
        LevelCreator::setCurrentWorldProvider({});
    }
    void Frame(int ms) {
        clock->advance(ms);
        Engine::instance().frame();
    }
};

void Build(benchmark::State& state, const std::string& world, const std::string& mirrorType,
           const std::string& tileType, int rows, int columns) {
    Scene scene(world, mirrorType, tileType, rows, columns);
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
