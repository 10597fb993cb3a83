/*
 * Slides the board holder towards a screen border a little on each frame, while a slower repeating
 * check judges the lines that have crossed it, one at a time. NewLevelStarted resets the run and
 * schedules that check; a judged line is sorted into three queues, which are then drained into
 * score changes and tile effects. Once the last line is judged, or the remaining tiles are
 * reported correct, LevelEnded keeps the score for the next level of the series and reports the
 * result. Movement and judging meet only in shared fields such as mirrorType and targetLine, so
 * the level must be loaded before a run starts.
 */
#include "play/RunwayManager.h"

#include "board/ColorField.h"
#include "board/Tile.h"
#include "content/ColorsDB.h"
#include "content/LevelCreator.h"
#include "content/Worlds.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Render.h"
#include "play/LevelGameplayManager.h"
#include "play/LevelProgressChecker.h"
#include "play/LevelScaleAndBordersManager.h"
#include "play/PlayEvents.h"
#include "play/PlayPort.h"
#include "play/PlayScreenView.h"

namespace {

constexpr float LINE_CHECK_PERIOD = 0.2f;
constexpr float LEVEL_ENDED_DELAY = 0.4f;
// Multiplied by the distance still to go, so the extra speed shrinks as the board arrives: a
// distance of 2 adds 4.6, a distance of 0.5 adds 1.15.
constexpr float ENTRY_SPEED_FACTOR = 2.3f;
// Added on each handled frame of the exit, so the extra speed builds up: ten frames add 7 units
// per second.
constexpr float EXIT_SPEED_STEP = 0.7f;
void ShowPoints(int points) { play::PlayEvents::current().runwayPointsChanged.emit(points); }

// Index 0 is the board the player fills and index 1 the one with the answers. The result is null
// without a gameplay manager or for an index out of range, so callers test it.
ColorField* Field(int index) {
    auto* gameplay = LevelGameplayManager::instance();
    if (!gameplay || index < 0 || index >= static_cast<int>(gameplay->colorFields.size())) return nullptr;
    return gameplay->colorFields[static_cast<size_t>(index)];
}

platform::Vec2 ScreenOf(const platform::Node* node) {
    auto* camera = platform::Camera::main();
    return camera && node ? camera->worldToScreen(node->position().xy()) : platform::Vec2{};
}

} // namespace

void RunwayManager::NewLevelStarted(bool firstLevelInSeries, bool lastLevelInSeries_) {
    // A check or an ending left over from an earlier run must not judge the new board.
    cancelInvoke();
    p_lineCheckHandle = 0;
    lastLevelInSeries = lastLevelInSeries_;
    correctTilesToRemove.clear();
    incorrectBlankTilesToRemove.clear();
    incorrectFillTilesToRemove.clear();
    playerPoints = 0;
    targetLine = 0;
    auto* gameplay = LevelGameplayManager::instance();
    const LevelDataPtr level = gameplay ? gameplay->currentLevelData() : nullptr;
    mirrorType = level ? level->mirrorsType() : "";
    auto* scaling = LevelScaleAndBordersManager::instance();
    bottomBorderScreenYPos = scaling ? scaling->runwayBottomBorderScreenYPos() : 0;
    // The score runs through a series: if the previous level ended on 12 points, this one starts
    // at 12. The first level keeps the 0 set above.
    if (!firstLevelInSeries) playerPoints = pointsFromLastLevelsInSeries;
    runwayActive = true;
    runwayPaused = false;
    entrySpeedUpActive = true;
    exitSpeedUpActive = false;
    speedAddon = 0;
    // Movement is measured from this stamp; an old one would turn all the time since the last run
    // into one jump.
    lastMeeleSecTimeStamp = platform::Clock::current().nowMs();
    SetSpeed();
    // The first check comes one period after the start. A check judges at most one line, so when
    // two lines cross within 0.2 s the second waits for the next check.
    p_lineCheckHandle = platform::Engine::instance().scheduler().invokeRepeating(
        this, LINE_CHECK_PERIOD, LINE_CHECK_PERIOD, [this] { CheckTilesInEndLine(); });
}

void RunwayManager::SetSpeed() {
    auto* gameplay = LevelGameplayManager::instance();
    const LevelDataPtr level = gameplay ? gameplay->currentLevelData() : nullptr;
    const std::string tileType = level ? level->tileType() : "";
    const int columns = level ? level->columns() : 0;
    speed = 1.0f;
    if (tileType == TileTypes::TYPE_SQUARE) {
        if (columns == 4) speed = 0.95f;
        else if (columns == 5) speed = 0.9f;
        else if (columns == 6) speed = 0.85f;
    } else if (tileType == TileTypes::TYPE_TRIANGLE) {
        if (columns == 5) speed = 1.2f;
        else if (columns == 6) speed = 1.1f;
        else if (columns == 7) speed = 1.0f;
        else if (columns == 8) speed = 0.9f;
        else speed = 1.25f;
    }
}

// Runs on each update(). The early return leaves the time stamp alone, which is why UnpauseRunway
// renews it before movement resumes.
void RunwayManager::RunwayMovementHandler() {
    auto* gameplay = LevelGameplayManager::instance();
    if (!gameplay || !gameplay->isLevelActive || runwayPaused || !runwayActive || Worlds::current().timer != WorldTimer::Runway)
        return;
    SpeedChangesHandler();
    // The speed step may just have ended the run because the board is far enough out.
    if (!runwayActive) return;
    const std::int64_t now = platform::Clock::current().nowMs();
    const std::int64_t dt = now - lastMeeleSecTimeStamp;
    lastMeeleSecTimeStamp = now;
    // The stamp is in milliseconds: with speed 0.9 and an addon of 0.1, a 20 ms frame moves the
    // board 0.02 units.
    const float distance = (speed + speedAddon) * static_cast<float>(dt) / 1000.0f;
    auto* scaling = LevelScaleAndBordersManager::instance();
    platform::Node* holder = scaling ? scaling->colorFieldsHolder : nullptr;
    if (!holder) return;
    platform::Vec3 p = holder->position();
    // The direction must agree with the screen axis that CheckTilesInEndLine compares: x for this
    // type, y for the vertical one.
    if (mirrorType == LevelData::MIRRORS_TYPE_1_HORIZONTAL)
        p.x -= distance;
    else
        p.y -= distance;
    holder->setPosition(p);
}

// Chooses the addon for one of three phases: entering, steady movement and leaving. Entry is
// tested first, so an exit requested during entry takes effect only after the entry distance has
// turned negative.
void RunwayManager::SpeedChangesHandler() {
    auto* scaling = LevelScaleAndBordersManager::instance();
    if (!scaling) return;
    if (entrySpeedUpActive) {
        const float d = scaling->runwayDistanceFromInitialEntry();
        // The addon keeps its last value for this frame; the next one clears it, or starts adding
        // to it if the exit has begun.
        if (d < 0)
            entrySpeedUpActive = false;
        else
            speedAddon = ENTRY_SPEED_FACTOR * d;
    } else if (exitSpeedUpActive) {
        const float e = scaling->runwayDistanceFromFullExit();
        const float ratio = PlayScreenView::current().screenSizeRatio();
        // The margin grows with the screen: at a ratio of 2 the run stops once the distance falls
        // below -300.
        if (e < -150.0f * ratio)
            runwayActive = false;
        else
            speedAddon += EXIT_SPEED_STEP;
    } else {
        speedAddon = 0;
    }
}

// One tile stands for its whole line, since the board moves as a unit: the tile in row 0 when
// lines are columns, the one in column 0 when they are rows.
void RunwayManager::CheckTilesInEndLine() {
    ColorField* field = Field(0);
    Tile* probe = nullptr;
    const bool linesAreColumns = mirrorType == LevelData::MIRRORS_TYPE_1_HORIZONTAL;
    if (linesAreColumns)
        probe = field ? field->GetTileInRowColumn(0, targetLine) : nullptr;
    else if (mirrorType == LevelData::MIRRORS_TYPE_1_VERTICAL)
        probe = field ? field->GetTileInRowColumn(targetLine, 0) : nullptr;
    else
        platform::Log::error("unsupported mirror type");
    if (!probe) return;
    const platform::Vec2 screen = ScreenOf(probe->node());
    if ((linesAreColumns ? screen.x : screen.y) < bottomBorderScreenYPos) {
        // Judging reads targetLine, so it has to come before the increment.
        CheckLine();
        ++targetLine;
    }
    // Done in the same call as the increment, so the end is noticed as soon as the last line is
    // judged.
    LevelEndedCheck();
}

void RunwayManager::LevelEndedCheck() {
    ColorField* field = Field(0);
    const int lines = !field ? 0 : mirrorType == LevelData::MIRRORS_TYPE_1_HORIZONTAL ? field->columns() : field->rows();
    // targetLine equals the number of lines judged: on a board of 6 lines it reaches 6 after the
    // line with index 5. The repeating check is cancelled here so that the ending is scheduled
    // once.
    if (targetLine >= lines) {
        auto& scheduler = platform::Engine::instance().scheduler();
        if (p_lineCheckHandle) scheduler.cancel(p_lineCheckHandle);
        p_lineCheckHandle = 0;
        invoke(LEVEL_ENDED_DELAY, [this] { LevelEnded(); });
        return;
    }
    if (auto* gameplay = LevelGameplayManager::instance()) gameplay->CheckForLevelCompletion();
}

void RunwayManager::CheckLine() {
    auto* gameplay = LevelGameplayManager::instance();
    const LevelDataPtr level = gameplay ? gameplay->currentLevelData() : nullptr;
    if (!level) return;
    // When lines are columns, targetLine is the column and the loop runs down its rows; otherwise
    // the roles swap.
    if (mirrorType == LevelData::MIRRORS_TYPE_1_HORIZONTAL) {
        for (int r = 0; r < level->rows(); ++r) CheckTileInLine(r, targetLine);
    } else {
        for (int c = 0; c < level->columns(); ++c) CheckTileInLine(targetLine, c);
    }
    ResolveTilesHandler();
}

void RunwayManager::CheckTileInLine(int row, int column) {
    ColorField* field = Field(0);
    Tile* tile = field ? field->GetTileInRowColumn(row, column) : nullptr;
    auto* checker = LevelProgressChecker::instance();
    if (!tile || !checker) return;
    // Locked before the selection is read, so the player cannot change a tile that has been
    // judged.
    tile->DisableInteraction();
    const std::string answer = checker->GetCorrectColorType(row, column);
    if (checker->IsPlayerSelectionCorrect(0, row, column)) {
        // A blank tile correctly left blank joins no queue and so leaves the score alone.
        if (answer != ColorsDB::COLOR_TYPE_BLANK) correctTilesToRemove.emplace_back(row, column);
    } else if (answer == ColorsDB::COLOR_TYPE_BLANK) {
        incorrectFillTilesToRemove.emplace_back(row, column);
    } else {
        // Takes tiles left blank and also tiles filled with the wrong colour, since the answer
        // here is some colour.
        incorrectBlankTilesToRemove.emplace_back(row, column);
    }
}

// The order affects the score because penalties stop at zero. From 0 points, one correct and one
// wrong tile give 1 and then 0; with the penalty first the result would be 1.
void RunwayManager::ResolveTilesHandler() {
    while (!correctTilesToRemove.empty()) ResolveTile(REMOVE_TILE_TYPE_CORRECT);
    while (!incorrectBlankTilesToRemove.empty()) ResolveTile(REMOVE_TILE_TYPE_INCORRECT_BLANK);
    while (!incorrectFillTilesToRemove.empty()) ResolveTile(REMOVE_TILE_TYPE_INCORRECT_FILL);
}

void RunwayManager::ResolveTile(const std::string& removeTileType) {
    std::vector<platform::RowColumn>* queue = nullptr;
    if (removeTileType == REMOVE_TILE_TYPE_CORRECT)
        queue = &correctTilesToRemove;
    else if (removeTileType == REMOVE_TILE_TYPE_INCORRECT_BLANK)
        queue = &incorrectBlankTilesToRemove;
    else if (removeTileType == REMOVE_TILE_TYPE_INCORRECT_FILL)
        queue = &incorrectFillTilesToRemove;
    // An unknown type or an empty queue changes neither score nor tiles.
    if (!queue || queue->empty()) return;

    const bool correct = removeTileType == REMOVE_TILE_TYPE_CORRECT;
    playerPoints = correct ? playerPoints + 1 : std::max(0, playerPoints - 1);
    ShowPoints(playerPoints);

    const platform::RowColumn cell = queue->front();
    ColorField* playerField = Field(0);
    ColorField* answerField = Field(1);
    Tile* p = playerField ? playerField->GetTileInRowColumn(cell.row(), cell.column()) : nullptr;
    Tile* a = answerField ? answerField->GetTileInRowColumn(cell.row(), cell.column()) : nullptr;
    if (correct) {
        for (Tile* t : {p, a})
            if (t) {
                t->StartFillColorAnimation(0, false);
                t->SetWhiteFillWithAlpha(0.5f);
            }
    } else {
        // Only a tile that should have been blank is repainted; a missed or wrongly coloured one
        // just gets the dark overlay below.
        if (removeTileType == REMOVE_TILE_TYPE_INCORRECT_FILL && p) {
            auto* gameplay = LevelGameplayManager::instance();
            p->SetFillColor(gameplay ? gameplay->blankColor : platform::Color(), false, false, false, false);
            p->StartFillColorAnimation(0, true);
            play::PlayEvents::current().tileCleared.emit({ScreenOf(p->fillGO ? p->fillGO : p->node()), false});
        }
        for (Tile* t : {p, a})
            if (t) t->SetBlackFillWithAlpha(0.25f);
    }
    // Each call has to use up one entry, or the loops in ResolveTilesHandler would not end.
    queue->erase(queue->begin());
}

void RunwayManager::AllRemainingTilesFilledCorrectly() {
    auto* checker = LevelProgressChecker::instance();
    // Lines before targetLine have already been scored, so the bonus is asked for from targetLine
    // on.
    const int bonus = checker ? checker->GetRemainingFilledTilesFromLine(targetLine) : 0;
    playerPoints += bonus;
    ShowPoints(playerPoints);
    LevelEnded();
}

void RunwayManager::LevelEnded() {
    // Every pending call goes: the line check and a scheduled ending alike, so a level
    // that finished early is never ended twice.
    cancelInvoke();
    p_lineCheckHandle = 0;
    exitSpeedUpActive = true;
    // Stored before the result is reported, so it is in place when NewLevelStarted reads it for
    // the next level.
    pointsFromLastLevelsInSeries = playerPoints;
    auto* gameplay = LevelGameplayManager::instance();
    if (!gameplay) return;
    auto* catalogue = LevelCreator::instance();
    const int onePoints =
        catalogue ? catalogue->GetRunwayCampaignMissionPoints(PlayPort::CurrentCampaignMissionID(), 1) : 0;
    // Only the last level of a series can fail. With a threshold of 20, ending the last level on
    // 19 fails and on 20 completes, while an earlier level may end on 5.
    if (lastLevelInSeries && playerPoints < onePoints)
        gameplay->RunwayFailed();
    else
        gameplay->LevelCompleted(playerPoints);
}

// Stops the movement alone; the repeating line check does not look at this flag.
void RunwayManager::PauseRunway() { runwayPaused = true; }

void RunwayManager::UnpauseRunway() {
    runwayPaused = false;
    // Without this the pause would count as travel: after 5 s at speed 1 the board would jump 5
    // units.
    lastMeeleSecTimeStamp = platform::Clock::current().nowMs();
}

void RunwayManager::LevelQuit() {
    // The ending scheduled after the last line goes too: a quit level is never completed.
    cancelInvoke();
    p_lineCheckHandle = 0;
    runwayActive = false;
}
