// One frame of the game update (input snapshot, fixed steps with every tile animating and
// the probe's contacts, the per-frame handlers, delayed calls) while a stroke runs across
// the largest board, and while a Runway board moves and its lines are judged. Drawing is
// not part of it (bench_draw_list measures that).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "board/BoardContext.h"
#include "board/ColorField.h"
#include "board/Tile.h"
#include "content/LevelCreator.h"
#include "content/LevelData.h"
#include "flow/GameFlowManager.h"
#include "interface/InterfaceManager.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Input.h"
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
    RunwayManager* runway = nullptr;
    LevelDataPtr level;

    Scene(const std::string& world, const std::string& mirrorType, const std::string& tileType, int rows, int columns) {
        Log::setPrinting(false);
        Clock::install(clock);
        Engine::reset();
        Input::reset();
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
        runway = managers->createChild("RunwayManager")->addComponent<RunwayManager>();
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
        link.levelCompleted = [](std::int64_t) {};
        PlayFlowLink::install(link);
        Frame(0);
        scaling->UpdateGameAreaCorners();
        gameplay->CreateLevel(false);
        for (int i = 0; i < 200; ++i) Frame(16); // every tile has shown up
    }
    ~Scene() {
        Engine::reset();
        Input::reset();
        PlayFlowLink::reset();
        BoardContext::reset();
        LevelCreator::setCurrentWorldProvider({});
    }
    void Frame(int ms) {
        clock->advance(ms);
        Engine::instance().frame();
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
