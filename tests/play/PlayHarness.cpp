/*
 * Assembles a level scene on a simulated screen and plays it by pointer. The constructor resets
 * the engine-wide state, creates the camera, canvas, managers and bars, then puts its own answers
 * in the play port and listens to the play events. A test sets the world, chooses a record and
 * calls Build; after that each pointer method queues input and runs a frame on a manual clock.
 * Results are read back from the gameplay's tiles, the checker's grid and the recorded reports.
 * Engine, input, board context, screen, fonts and port are shared by the whole process, so two
 * harnesses must not live at the same time.
 */
#include "tests/play/PlayHarness.h"

#include <algorithm>

#include "board/BoardContext.h"
#include "board/ColorField.h"
#include "board/Tile.h"
#include "content/ColorsDB.h"
#include "content/LevelCreator.h"
#include "content/Worlds.h"
#include "flow/GameFlowManager.h"
#include "flow/Utils.h"
#include "interface/InterfaceManager.h"
#include "interface/TopBar.h"
#include "platform/Engine.h"
#include "platform/Fonts.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "platform/Render.h"
#include "platform/Ui.h"
#include "platform/backend/headless/HeadlessFrontEnd.h"
#include "play/LevelColorsAndBackgroundsDisplayer.h"
#include "play/LevelGameplayManager.h"
#include "play/LevelProgressChecker.h"
#include "play/LevelScaleAndBordersManager.h"
#include "interface/LevelTimer.h"
#include "play/PlaySceneLayout.h"
#include "play/RunwayManager.h"

using namespace platform;

namespace playtest {

namespace {

// The five Vec2 arguments all have the same type, so two swapped in a call still compile: the
// order is both anchors, pivot, position, size.
RectTransform* Rect(Node* parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 pos,
                    Vec2 size) {
    Node* n = parent->createChild(name);
    auto* rt = n->addComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
}

// Turning off raycastTarget keeps these pictures out of the UI's hit tests. The image is returned
// for callers that keep it, as the timer does with its clock.
Image* ImageOn(RectTransform* rt, Color color) {
    auto* image = rt->node()->addComponent<Image>();
    image->color = color;
    image->raycastTarget = false;
    return image;
}

} // namespace

PlayHarness::PlayHarness(int width, int height) : p_width(width), p_height(height) {
    clock = std::make_shared<ManualClock>();
    // From here on, time moves only when Frame advances this clock, so a test does not depend on
    // how fast the machine runs.
    Clock::install(clock);
    Engine::reset();
    Input::reset();
    BoardContext::reset();
    Screen::set(width, height);
    Fonts::install(std::make_shared<EstimatedFonts>());
    // The fixed seed makes random draws repeat from one harness to the next.
    Random::seed(7);

    Node::create("EventSystem")->addComponent<EventSystem>();
    Node* cameraNode = Node::create("Main Camera");
    cameraNode->setLocalPosition({0, 0, -10});
    auto* camera = cameraNode->addComponent<Camera>();
    camera->orthographicSize = 5;
    camera->backgroundColor = ColorsDB::BACK_BLUE;

    canvasNode = Node::create("Canvas");
    canvasNode->addComponent<Canvas>();
    canvasNode->addComponent<RectTransform>();

    // Managers with start-up sequences of their own are kept from running them: they only
    // hold what the play layer reads.
    Node* managers = Node::create("Managers");
    gameFlow = managers->createChild("GameFlowManager")->addComponent<GameFlowManager>();
    gameFlow->enabled = false;
    ui = managers->createChild("InterfaceManager")->addComponent<InterfaceManager>();
    ui->enabled = false;
    catalogue = managers->createChild("LevelCreator")->addComponent<LevelCreator>();
    gameplay = managers->createChild("LevelGameplayManager")->addComponent<LevelGameplayManager>();
    checker = managers->createChild("LevelProgressChecker")->addComponent<LevelProgressChecker>();
    runway = managers->createChild("RunwayManager")->addComponent<RunwayManager>();
    scaling = managers->createChild("LevelScaleAndBordersManager")->addComponent<LevelScaleAndBordersManager>();
    theme = managers->createChild("LevelColorsAndBackgroundsDisplayer")->addComponent<LevelColorsAndBackgroundsDisplayer>();

    // The layout is handed the scaling and theme managers, so both have to be created before this
    // call.
    PlaySceneLayout::Build(nullptr, canvasNode, scaling, theme);
    ui->mouseCollider = PlaySceneLayout::BuildMouseCollider(nullptr);

    // Bars as the interface lays them out: 200 canvas units above and below the board.
    const Color barColor(0.04f, 0.05f, 0.08f, 0.92f);
    RectTransform* top = Rect(canvasNode, "TopBar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200});
    ImageOn(top, barColor);
    topBar = top->node()->addComponent<TopBar>();
    topBar->enabled = false;
    ui->topBar = topBar;
    RectTransform* bottom = Rect(canvasNode, "BottomBar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 200});
    ImageOn(bottom, barColor);
    ui->bottomBar = bottom;
    ui->canvas = canvasNode->getComponent<Canvas>();

    RectTransform* timerRect = Rect(bottom->node(), "LevelTimer", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    timer = timerRect->node()->addComponent<LevelTimer>();
    RectTransform* sliderRect = Rect(timerRect->node(), "TimeSlider", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {40, -20},
                                     {-240, 24});
    ImageOn(sliderRect, Color(1, 1, 1, 0.15f));
    RectTransform* fillRect = Rect(sliderRect->node(), "Fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    ImageOn(fillRect, Color(1, 1, 1, 0.8f));
    timer->TimeSlider = sliderRect->node()->addComponent<Slider>();
    timer->TimeSlider->fillRect = fillRect;
    RectTransform* textRect = Rect(timerRect->node(), "TimeLeftText", {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {80, -20},
                                   {120, 60});
    timer->TimeLeftText = textRect->node()->addComponent<Text>();
    timer->ClockImage = ImageOn(Rect(timerRect->node(), "ClockImage", {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {80, 40},
                                     {40, 40}),
                                Color::white());
    timer->FullStar = Sprite::circle("FullStar", 1);
    timer->EmptyStar = Sprite::circle("EmptyStar", 1, Color(1, 1, 1, 0.3f));
    // Two stars sit side by side around the group's centre: the offsets come out as -15 and 15,
    // and with a width of 24 they leave a gap of 6 between them.
    auto stars = [&](const std::string& name) {
        RectTransform* group = Rect(timerRect->node(), name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 30}, {60, 30});
        for (int i = 0; i < 2; ++i)
            ImageOn(Rect(group->node(), "Star", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-15.0f + 30.0f * i, 0}, {24, 24}),
                    Color(1, 0.85f, 0.3f));
        return group;
    };
    timer->HardStars = stars("HardStars");
    timer->VeryHardStars = stars("VeryHardStars");
    timer->HardSeparator = Rect(timerRect->node(), "HardSeparator", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20}, {4, 40});
    timer->VeryHardSeparator =
        Rect(timerRect->node(), "VeryHardSeparator", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20}, {4, 40});
    ui->levelTimer = timer;

    fill = ColorsDB::FILL_PURPLE;
    blank = ColorsDB::BLANK_PURPLE;
    // The answers the level flow would give are the harness's for as long as it lives.
    p_previousPort = PlayPort::current();
    // The lambdas read the harness's members at the moment they are called, so a test can change
    // levelID, fill or tutorialBlinks after construction and the next question gets the new value.
    PlayPort port;
    port.currentLevelID = [this] { return levelID; };
    port.currentCampaignMissionID = [this] { return missionID; };
    port.canShowCorrectAnswers = [this] { return canShowCorrectAnswers; };
    port.tutorialCorrectColorsNumOfBlinks = [this] { return tutorialBlinks; };
    // A record set by UseLevel wins; with p_level null the catalogue answers instead.
    // UseCatalogueLevel and the editor branch of UseLevel rely on that fallback.
    port.levelData = [this]() -> LevelDataPtr { return p_level ? p_level : PlayPort::CatalogueLevelData(); };
    port.fillColor = [this] { return fill; };
    port.blankColor = [this] { return blank; };
    PlayPort::install(port);
    // A connection ends when its owner goes, so each one is stored in p_connections; a discarded
    // return value would end the listening at once.
    auto& events = play::PlayEvents::current();
    p_connections.push_back(
        events.levelCompleted.connect([this](std::int64_t v) { reports.push_back({"completed", v, ""}); }));
    p_connections.push_back(
        events.oneTouchFailed.connect([this](const std::string& r) { reports.push_back({"oneTouchFailed", 0, r}); }));
    p_connections.push_back(events.runwayFailed.connect([this] { reports.push_back({"runwayFailed", 0, ""}); }));
    p_connections.push_back(events.levelTimeEnded.connect([this] { reports.push_back({"timeEnded", 0, ""}); }));

    // Zero milliseconds still runs a whole engine frame, so the new scene has been through one
    // before the game area's corners are updated.
    Frame(0);
    scaling->UpdateGameAreaCorners();
}

// The order matters: the engine is reset while the port and listeners still work, since anything
// torn down there may still call them. Both capture this harness, so they must be gone before its
// members are destroyed.
PlayHarness::~PlayHarness() {
    p_frontEnd.reset();
    Engine::reset();
    Input::reset();
    p_connections.clear();
    PlayPort::install(p_previousPort);
    BoardContext::reset();
    Screen::set(1080, 1920);
    Fonts::install(nullptr);
}

void PlayHarness::SetWorld(const std::string& world) { gameFlow->SetCurrentWorld(world); }

// The world is checked during this call, so SetWorld has to come first. In the editor world only
// the record's rows and columns are used, along with the two types; the colours in `raw` have no
// effect there.
void PlayHarness::UseLevel(const std::string& mirrorType, const std::string& tileType, const std::string& raw) {
    p_level = std::make_shared<LevelData>();
    p_level->SetData("", mirrorType, tileType, false, raw);
    if (Worlds::isEditorWorld()) {
        // The editor plays the catalogue's editor record: a blank drawing of this shape.
        catalogue->CreateEditorBlankLevel(p_level->rows(), p_level->columns(), tileType, mirrorType);
        p_level = nullptr;
    }
}

void PlayHarness::UseCatalogueLevel(int id, int mission) {
    if (!p_catalogueBuilt) {
        catalogue->Initiate();
        p_catalogueBuilt = true;
    }
    // A record left by an earlier UseLevel would otherwise hide the catalogue level.
    p_level = nullptr;
    levelID = id;
    missionID = mission;
}

void PlayHarness::Build(bool disabled) {
    gameplay->CreateLevel(disabled);
    // This is a fixed wait and does not look at the tiles: 157 frames of 16 ms, 2512 ms in all. If
    // tiles took longer to appear, this figure would have to grow.
    Wait(2500);
}

void PlayHarness::Remove() { gameplay->RemoveLevel(); }

void PlayHarness::Frame(int ms) {
    // The clock moves first, so the frame already sees the new time.
    clock->advance(ms);
    Engine::instance().frame();
}

void PlayHarness::Wait(int ms) {
    // The time is rounded up to whole frames: 20 ms runs two frames and advances 32 ms, while zero
    // or less runs none.
    for (int t = 0; t < ms; t += 16) Frame(16);
}

void PlayHarness::Press(Vec2 screen) {
    // Queued input waits for the next frame, so each of these methods costs 16 ms. A test that
    // wants several moves in one frame queues them on Input itself.
    Input::queuePress(screen);
    Frame();
}

void PlayHarness::Move(Vec2 screen) {
    Input::queueMove(screen);
    Frame();
}

void PlayHarness::Release() {
    Input::queueRelease();
    Frame();
}

void PlayHarness::Stroke(const std::vector<Cell>& cells, int steps) {
    if (cells.empty()) return;
    Vec2 last = ScreenOf(cells.front());
    Press(last);
    for (size_t i = 1; i < cells.size(); ++i) {
        const Vec2 next = ScreenOf(cells[i]);
        // The last step has a factor of 1 and so lands on the next cell's point. With three steps
        // from x 100 to x 160 the pointer visits 120, 140 and 160.
        for (int s = 1; s <= steps; ++s) Move(last + (next - last) * (static_cast<float>(s) / static_cast<float>(steps)));
        last = next;
    }
    Release();
}

// Follows the same path as Stroke with one step per leg, so whatever lies between two cells is
// passed in a single move.
void PlayHarness::Swipe(const std::vector<Cell>& cells) {
    if (cells.empty()) return;
    Press(ScreenOf(cells.front()));
    for (size_t i = 1; i < cells.size(); ++i) Move(ScreenOf(cells[i]));
    Release();
}

Tile* PlayHarness::TileAt(Cell cell) const {
    // Only the field index is checked here; row and column go to the field as they are.
    if (cell.field < 0 || cell.field >= Fields()) return nullptr;
    return gameplay->colorFields[static_cast<size_t>(cell.field)]->GetTileInRowColumn(cell.row, cell.column);
}

Vec2 PlayHarness::ScreenOf(Cell cell) const {
    const Tile* tile = TileAt(cell);
    // A cell without a tile gives a point just outside the lower-left corner of the screen. Stroke
    // and Swipe do not check for it and would send the pointer there.
    if (!tile) return {-1, -1};
    const Node* anchor = tile->fillGO ? tile->fillGO : tile->node();
    return Camera::main()->worldToScreen(anchor->position().xy());
}

std::string PlayHarness::Player(Cell cell) const { return checker->GetPlayerSelectedColor(cell.field, cell.row, cell.column); }

std::vector<std::string> PlayHarness::Grid(int field) const {
    std::vector<std::string> rows;
    // An unknown field gives no rows, so comparing with an expected grid fails plainly instead of
    // reading past the end.
    if (field < 0 || field >= static_cast<int>(checker->playerSelectedColors.size())) return rows;
    const auto& grid = checker->playerSelectedColors[static_cast<size_t>(field)];
    for (size_t r = 0; r < grid.size(); ++r) {
        std::string line;
        for (size_t c = 0; c < grid[r].size(); ++c) {
            if (!TileAt({field, static_cast<int>(r), static_cast<int>(c)})) {
                line += '-';
                continue;
            }
            const std::string& code = grid[r][c];
            // Any code other than fill or gem reads as 'w'. On a 3 by 3 square board with the
            // first row's last two cells filled, that row is "wbb".
            line += code == ColorsDB::COLOR_TYPE_FILL ? 'b' : code == ColorsDB::COLOR_TYPE_FILL_GEM ? 'g' : 'w';
        }
        rows.push_back(line);
    }
    return rows;
}

int PlayHarness::Fields() const { return static_cast<int>(gameplay->colorFields.size()); }

int PlayHarness::CountReports(const std::string& kind) const {
    // Reports pile up from construction on, over every level played, and the harness does not
    // clear them; a test that needs a fresh count empties `reports` itself.
    return static_cast<int>(std::count_if(reports.begin(), reports.end(), [&](const Report& r) { return r.kind == kind; }));
}

std::string PlayHarness::Screenshot(const std::string& path) {
    // The front end is made on the first screenshot, at the size given to the constructor, so
    // tests that take no picture never start it.
    if (!p_frontEnd) {
        p_frontEnd = std::make_unique<headless::HeadlessFrontEnd>();
        const std::string error = p_frontEnd->init(p_width, p_height);
        if (!error.empty()) return error;
    }
    return p_frontEnd->screenshot(path);
}

} // namespace playtest
