/*
 * Builds a complete interface scene on a headless front end and takes it down after the test.
 * Build resets the state shared through the engine, input and mixer, creates the event system,
 * camera and managers, then the interface, and keeps pointers to the main pieces. Time passes only
 * when Step advances the manual clock and runs a frame. A second Build replaces everything, so
 * pointers taken earlier must be fetched again.
 */
#include "tests/interface/InterfaceScene.h"

#include "flow/GameFlowManager.h"
#include "interface/InterfaceManager.h"
#include "interface/InterfaceSceneLayout.h"
#include "localisation/LanguageManager.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "platform/Render.h"
#include "platform/Ui.h"
#include "platform/backend/headless/HeadlessFrontEnd.h"

using namespace platform;

InterfaceScene::InterfaceScene() = default;
InterfaceScene::~InterfaceScene() = default;

void InterfaceScene::Build(int width, int height, float safeAreaHeight) {
    clock = std::make_shared<ManualClock>();
    // A fixed start time and a fixed random seed make each run the same.
    clock->set(1'700'000'000'000);
    Clock::install(clock);
    Engine::reset();
    Input::reset();
    Mixer::instance().stopAll();
    Mixer::instance().clearPlayedLog();
    Random::seed(3);
    p_frontEnd = std::make_unique<headless::HeadlessFrontEnd>();
    p_frontEnd->init(width, height);
    // The strip left out is split evenly. For a height of 1860 on a 1920 screen the area starts at
    // 30 and leaves 30 at the other end.
    Screen::setSafeArea({0, (height - (safeAreaHeight < 0 ? height : safeAreaHeight)) / 2.0f, float(width),
                         safeAreaHeight < 0 ? float(height) : safeAreaHeight});

    Node::create("EventSystem")->addComponent<EventSystem>();
    Node* cameraNode = Node::create("Main Camera");
    cameraNode->setLocalPosition({0, 0, -10});
    cameraNode->addComponent<Camera>()->orthographicSize = 5;

    Node* managers = Node::create("Managers");
    flow = managers->createChild("GameFlowManager")->addComponent<GameFlowManager>();
    flow->enabled = false; // holds the settings; its start-up would start the whole game
    flow->SetNewColors();
    language = managers->createChild("LanguageManager")->addComponent<LanguageManager>();
    language->Initialize();

    canvas = BuildInterfaceSceneLayout();
    // The layout has to be built first, since it creates the manager that instance() returns here.
    im = InterfaceManager::instance();
    im->Activate();
    Step(0);
}

void InterfaceScene::TearDown() {
    Engine::reset();
    Mixer::instance().stopAll();
    p_frontEnd.reset();
}

void InterfaceScene::Step(int ms) {
    clock->advance(ms);
    Engine::instance().frame();
}

void InterfaceScene::Run(int ms) {
    // A time that is not a multiple of 10 is rounded up: Run(25) makes three frames, 30 ms in all.
    for (int t = 0; t < ms; t += 10) Step(10);
}

std::string InterfaceScene::Screenshot(const std::string& path) { return p_frontEnd->screenshot(path); }

bool InterfaceScene::Shown(const Component* c) { return c && Shown(c->node()); }
bool InterfaceScene::Shown(const Node* n) { return n && n->activeInHierarchy(); }

RectTransform* InterfaceScene::RectOf(const Component* c) {
    return c && c->node() ? c->node()->getComponent<RectTransform>() : nullptr;
}

Vec2 InterfaceScene::ScreenPos(const Component* c) {
    RectTransform* rt = RectOf(c);
    // An element without a RectTransform reads as (0, 0).
    return rt ? rt->position() : Vec2{};
}
