/*
 * Sets up a play world in the engine's global state and tears it down again. The constructor
 * resets that state, creates the manager nodes, lays out the scene, generates a level with Pattern
 * and installs a PlayPort that serves it. A benchmark then builds the board through gameplay and
 * moves time on with Frame. Because the state is shared, two scenes must not be alive at once.
 */
#pragma once
// The play managers and the scene layout with a generated board ready to build, as the
// play benchmarks need them: no interface screens, no flows, a manual clock.
#include <memory>
#include <string>

#include "board/BoardContext.h"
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
#include "play/PlayPort.h"
#include "play/PlaySceneLayout.h"
#include "play/RunwayManager.h"

namespace bench {

// A board of `rows` x `columns` with a fixed scatter of coloured cells.
inline std::string Pattern(int rows, int columns, const std::string& tileType) {
    // The size comes first, then one mark per cell, row by row. In row 0, columns 0 to 4 give 0,
    // 2, 4, 1, 3, hence _b, _w, _w, _b, _w.
    std::string raw = std::to_string(rows) + "_" + std::to_string(columns);
    // The row length is asked for per row, since it depends on the tile type and the row and need
    // not equal `columns`.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < LevelCreator::GetMaxColumnsInRow(tileType, r, columns); ++c)
            raw += (r * 3 + c * 2) % 5 < 2 ? "_b" : "_w";
    return raw;
}

struct PlayScene {
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    LevelGameplayManager* gameplay = nullptr;
    RunwayManager* runway = nullptr;
    // Read through the port on each request, so a replaced level is what the next request gets.
    LevelDataPtr level;
    PlayPort p_previousPort;

    PlayScene(const std::string& world, const std::string& mirrorType, const std::string& tileType, int rows,
              int columns, int width = 1080, int height = 1920) {
        using namespace platform;
        Log::setPrinting(false);
        Clock::install(clock);
        Engine::reset();
        Input::reset();
        BoardContext::reset();
        Screen::set(width, height);
        Node::create("EventSystem")->addComponent<EventSystem>();
        Node* cameraNode = Node::create("Main Camera");
        cameraNode->setLocalPosition({0, 0, -10});
        cameraNode->addComponent<Camera>();
        Node* canvas = Node::create("Canvas");
        canvas->addComponent<Canvas>();
        canvas->addComponent<RectTransform>();
        Node* managers = Node::create("Managers");
        auto* flow = managers->createChild("GameFlowManager")->addComponent<GameFlowManager>();
        // Switched off before the constructor's first frame; the component is still there to hold
        // the world.
        flow->enabled = false;
        flow->SetCurrentWorld(world);
        auto* ui = managers->createChild("InterfaceManager")->addComponent<InterfaceManager>();
        ui->enabled = false;
        managers->createChild("LevelCreator")->addComponent<LevelCreator>();
        gameplay = managers->createChild("LevelGameplayManager")->addComponent<LevelGameplayManager>();
        managers->createChild("LevelProgressChecker")->addComponent<LevelProgressChecker>();
        runway = managers->createChild("RunwayManager")->addComponent<RunwayManager>();
        auto* scaling = managers->createChild("LevelScaleAndBordersManager")->addComponent<LevelScaleAndBordersManager>();
        auto* theme =
            managers->createChild("LevelColorsAndBackgroundsDisplayer")->addComponent<LevelColorsAndBackgroundsDisplayer>();
        PlaySceneLayout::Build(nullptr, canvas, scaling, theme);
        ui->mouseCollider = PlaySceneLayout::BuildMouseCollider(nullptr);
        level = std::make_shared<LevelData>();
        level->SetData("", mirrorType, tileType, false, Pattern(rows, columns, tileType));
        // Saved before the install below, so the destructor can put it back.
        p_previousPort = PlayPort::current();
        PlayPort port;
        // Captures this scene's address, which is why the scene can't be copied and the port must
        // be replaced before it dies.
        port.levelData = [this] { return level; };
        port.fillColor = [] { return Color(0.82f, 0.47f, 0.82f); };
        port.blankColor = [] { return Color(0.52f, 0.17f, 0.52f); };
        PlayPort::install(port);
        // Runs one engine frame with the clock standing still, before the corners are worked out.
        Frame(0);
        scaling->UpdateGameAreaCorners();
    }
    // The engine goes first, while the port and the level still exist; `gameplay` and `runway`
    // must not be used afterwards.
    ~PlayScene() {
        platform::Engine::reset();
        platform::Input::reset();
        PlayPort::install(p_previousPort);
        BoardContext::reset();
    }
    PlayScene(const PlayScene&) = delete;
    PlayScene& operator=(const PlayScene&) = delete;

    void Frame(int ms) {
        // Time moves before the frame runs, so the frame sees the new time.
        clock->advance(ms);
        platform::Engine::instance().frame();
    }
};

} // namespace bench
