/*
 * Runs one level on the board: builds the colour fields, turns pointer movement into tile touches
 * and decides when the level is completed or failed. The pointer drags a probe collider, and
 * MouseCollidedWithTile passes reported contacts to TileTouched, which stores the new colour in
 * the progress checker, repaints the tile and judges the result. Completion and failure set
 * isDisabled, which stops pointer handling and further contacts until CreateLevel sets it anew.
 * Outcomes leave as PlayEvents signals.
 */
#include "play/LevelGameplayManager.h"

#include "board/ColorField.h"
#include "board/ColorFieldsCreator.h"
#include "board/Tile.h"
#include "content/ColorsDB.h"
#include "content/Worlds.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Physics.h"
#include "platform/Render.h"
#include "platform/Ui.h"
#include "play/LevelColorsAndBackgroundsDisplayer.h"
#include "play/LevelProgressChecker.h"
#include "play/LevelScaleAndBordersManager.h"
#include "play/LevelTimerModel.h"
#include "play/MouseCollider.h"
#include "play/PlayEvents.h"
#include "play/PlayPort.h"
#include "play/PlayScreenView.h"
#include "play/RunwayManager.h"

using platform::Color;
using platform::Vec2;

namespace {

// Prefers the fill object's position over the tile's own node; without an anchor or a camera the
// result is (0, 0).
Vec2 ScreenPositionOf(const Tile& tile) {
    const platform::Node* anchor = tile.fillGO ? tile.fillGO : tile.node();
    auto* camera = platform::Camera::main();
    if (!anchor || !camera) return {};
    return camera->worldToScreen(anchor->position().xy());
}

} // namespace

LevelGameplayManager::LevelGameplayManager() = default;
LevelGameplayManager::~LevelGameplayManager() = default;

// Popups are asked about on each call, so opening one blocks input without changing isDisabled,
// and closing it needs no reset here.
bool LevelGameplayManager::isLevelInteractable() const {
    return !isDisabled && !PlayScreenView::current().anyLevelPopupsOpened();
}

LevelDataPtr LevelGameplayManager::currentLevelData() const { return PlayPort::CurrentLevelData(); }

ColorField* LevelGameplayManager::firstColorField() const {
    return colorFields.empty() ? nullptr : colorFields.front();
}

// Replaces the current board with one for the current level. Passing true builds a board that is
// shown but takes no input.
void LevelGameplayManager::CreateLevel(bool isDisabled_) {
    levelCompleted = false;
    atLeastOneTileTouched = false;
    isDisabled = isDisabled_;
    // A stroke cut short by a popup would otherwise leave the probe where the new board's
    // tiles appear, and they would report touches nobody made.
    MouseUp(false);

    if (auto* theme = LevelColorsAndBackgroundsDisplayer::instance()) theme->SetUpLevelTheme();

    // The old connection is dropped first, so building several levels in a row does not make one
    // countdown end the level several times. Runway worlds get no connection, as their ending is
    // driven by RunwayManager.
    UnsubscribeCountdownOver();
    if (Worlds::current().timer != WorldTimer::Runway) {
        if (LevelTimerModel* timer = PlayScreenView::current().levelTimer())
            p_countdownOver = timer->CountdownOver.connect([this] { CountdownOver(); });
    }

    play::PlayEvents::current().levelBuilding.emit();
    // Both colours are read after levelBuilding has gone out and before any field is made, because
    // the creator and the repainting below use them.
    fillColor = PlayPort::FillColor();
    blankColor = PlayPort::BlankColor();

    ResetColorFields();
    auto* scaling = LevelScaleAndBordersManager::instance();
    if (scaling) scaling->ResetColorFieldsHolder();

    const LevelDataPtr level = currentLevelData();
    if (!level) {
        platform::Log::error("no level data for level " + std::to_string(PlayPort::CurrentLevelID()));
        return;
    }
    auto fields = ColorFieldsCreator().GetLevelColorFields(*level, blankColor, Worlds::current().lockedCells);
    // Covers both a failed creation and an empty list, so firstColorField() is known to be
    // non-null further down.
    if (!fields || fields->empty()) {
        platform::Log::error("unsupported mirror type");
        return;
    }
    // p_ownedColorFields owns the fields, while colorFields holds plain pointers to the same
    // objects in the same order. The two lists must be filled and cleared together.
    p_ownedColorFields = std::move(*fields);
    for (const auto& field : p_ownedColorFields) colorFields.push_back(field.get());

    if (scaling) scaling->SetLevelDimentionsPositionsAndBorders(colorFields, level);
    auto* checker = LevelProgressChecker::instance();
    // The checker's tables take their size from the first field, so this has to follow the filling
    // of colorFields.
    if (checker) checker->ResetCorrectColors(firstColorField()->rows(), firstColorField()->columns());
    ResetActiveColorFields();
    if (checker) checker->UpdateCorrectColors();
    play::PlayEvents::current().levelBuilt.emit({level->tileType()});
    // Set last, when fields, layout and checker are ready, because RefitLevel and the keyboard
    // cursor rely on this flag before they touch the board.
    isLevelActive = true;
}

void LevelGameplayManager::RemoveLevel() {
    cancelInvoke();
    // The pending blink is dropped with the other delayed calls, so its handle is forgotten too
    // and ShowTutorial will not cancel a stale one.
    p_tutorialHandle = 0;
    MouseUp(false);
    // Delayed calls and the probe are dealt with even without a board; the rest is skipped, which
    // makes a second call harmless.
    if (colorFields.empty() && p_ownedColorFields.empty()) return;
    UnsubscribeCountdownOver();
    ResetColorFields();
    isLevelActive = false;
}

void LevelGameplayManager::UnsubscribeCountdownOver() {
    p_countdownOver.disconnect();
}

void LevelGameplayManager::MouseCollidedWithTile(int colorFieldID, int row, int column) {
    // Once a level has ended, the rest of a sweep that crossed several tiles in one step
    // must not paint more tiles or report a second failure.
    if (isDisabled) return;
    if (colorFieldID < 0 || colorFieldID >= static_cast<int>(colorFields.size())) return;
    Tile* tile = colorFields[static_cast<size_t>(colorFieldID)]->GetTileInRowColumn(row, column);
    if (!tile) return;
    // Interactable tiles are painted. Contact with another tile, such as one in the answer field,
    // can only ask for the correct colours to be shown.
    if (tile->interactable()) {
        TileTouched(colorFieldID, row, column);
        return;
    }
    if (!mousePressedNow) return;
    // The press is used up by the first tile it meets, so dragging on across the answer does not
    // trigger the display again.
    mousePressedNow = false;
    auto* events = platform::EventSystem::current();
    // A press made while an interface control is selected belongs to that control and shows no
    // answer.
    const bool controlSelected = events && events->currentSelectedGameObject();
    if (!controlSelected && PlayPort::CanShowCorrectAnswers())
        if (auto* checker = LevelProgressChecker::instance()) checker->ShowCorrectColors();
}

void LevelGameplayManager::CheckForLevelCompletion() {
    if (levelCompleted) {
        platform::Log::error("called more than once");
        return;
    }
    auto* checker = LevelProgressChecker::instance();
    if (!checker || !checker->didCompleteLevel()) return;
    // In a Runway world a correct board does not end the level from here; the runway manager is
    // told and takes over.
    if (Worlds::current().timer == WorldTimer::Runway) {
        if (auto* runway = RunwayManager::instance()) runway->AllRemainingTilesFilledCorrectly();
        return;
    }
    LevelCompleted(0);
}

// Shared end of a solved or skipped level. The signal carries the points in a Runway world and the
// timer's level time elsewhere, or 0 if there is no timer.
void LevelGameplayManager::LevelCompleted(int pointsEarned) {
    // Both flags are set before the signal goes out, so contacts still arriving from the same
    // sweep change nothing.
    levelCompleted = true;
    isDisabled = true;
    MouseUp(false);
    std::int64_t result = pointsEarned;
    if (Worlds::current().timer != WorldTimer::Runway) {
        if (auto* theme = LevelColorsAndBackgroundsDisplayer::instance()) theme->StartWhiteCoversAnimation();
        for (ColorField* field : colorFields) field->ActivateVictoryAnimation();
        const LevelTimerModel* timer = PlayScreenView::current().levelTimer();
        result = timer ? timer->currentLevelTime() : 0;
    }
    play::PlayEvents::current().levelCompleted.emit(result);
}

void LevelGameplayManager::SkipLevel() { LevelCompleted(0); }

void LevelGameplayManager::RunwayFailed() {
    isDisabled = true;
    play::PlayEvents::current().runwayFailed.emit();
}

void LevelGameplayManager::ShowTutorial() {
    tutorialCorrectAnswersCounter = 0;
    auto& scheduler = platform::Engine::instance().scheduler();
    // Cancelling the pending blink keeps a repeated call from running two blink chains on one
    // counter.
    if (p_tutorialHandle) scheduler.cancel(p_tutorialHandle);
    p_tutorialHandle = scheduler.invoke(this, 0.4f, [this] { TutorialShowCorrectAnswers(); });
}

void LevelGameplayManager::TutorialShowCorrectAnswers() {
    p_tutorialHandle = 0;
    // With 3 blinks the colours show about 0.4, 1.25 and 2.1 seconds after ShowTutorial, and the
    // call at 2.95 stops here without scheduling another.
    if (tutorialCorrectAnswersCounter >= PlayPort::TutorialCorrectColorsNumOfBlinks()) return;
    ++tutorialCorrectAnswersCounter;
    if (auto* checker = LevelProgressChecker::instance()) checker->ShowCorrectColors();
    p_tutorialHandle = platform::Engine::instance().scheduler().invoke(this, 0.85f, [this] { TutorialShowCorrectAnswers(); });
}

// Blanks the tiles of all fields, the last one included, and then resets the checker so that its
// record matches the empty board.
void LevelGameplayManager::ClearColorFields() {
    for (ColorField* field : colorFields)
        for (const auto& line : field->tiles)
            for (Tile* tile : line)
                if (tile) tile->SetFillColor(blankColor, true, false, false, false);
    auto* checker = LevelProgressChecker::instance();
    if (checker && firstColorField()) checker->ResetCorrectColors(firstColorField()->rows(), firstColorField()->columns());
}

// Writes the size and then one code per cell, row by row, as the player has painted field 0: a
// board of 2 rows and 3 columns gives "2_3" followed by six codes. The level's own cells serve
// only to count rows and columns.
std::string LevelGameplayManager::ExportColorField() {
    const LevelDataPtr level = currentLevelData();
    if (!level) return "";
    std::string data = std::to_string(level->rows()) + "_" + std::to_string(level->columns());
    const auto& cells = level->colorsPerTile();
    for (size_t r = 0; r < cells.size(); ++r)
        for (size_t c = 0; c < cells[r].size(); ++c) {
            const std::string code = GetPlayerSelectedColor(0, static_cast<int>(r), static_cast<int>(c));
            if (code == ColorsDB::COLOR_TYPE_FILL)
                data += "_" + ColorsDB::EDITOR_FILL;
            else if (code == ColorsDB::COLOR_TYPE_FILL_GEM)
                data += "_" + ColorsDB::EDITOR_FILL_GEM;
            else
                data += "_" + ColorsDB::EDITOR_BLANK;
        }
    platform::Log::info("exportData:" + data);
    return data;
}

Color LevelGameplayManager::GetColorByType(const std::string& colorType) const {
    return ColorsDB::IsFillType(colorType) ? fillColor : blankColor;
}

std::string LevelGameplayManager::GetPlayerSelectedColor(int colorFieldID, int row, int column) const {
    auto* checker = LevelProgressChecker::instance();
    // Without a checker a tile reads as blank, so callers need no null check of their own.
    return checker ? checker->GetPlayerSelectedColor(colorFieldID, row, column) : ColorsDB::COLOR_TYPE_BLANK;
}

void LevelGameplayManager::SetPlayerSelectedColor(int colorFieldID, int row, int column,
                                                  const std::string& colorType) {
    if (auto* checker = LevelProgressChecker::instance())
        checker->SetPlayerSelectedColor(colorFieldID, row, column, colorType);
}

std::string LevelGameplayManager::GetCorrectColor(int colorFieldID, int row, int column) const {
    auto* checker = LevelProgressChecker::instance();
    // The correct colour depends on row and column alone, so the same answer holds for each field.
    return checker ? checker->GetCorrectColorType(row, column) : ColorsDB::COLOR_TYPE_BLANK;
}

void LevelGameplayManager::MouseHandler() {
    using platform::Input;
    if (Worlds::isWorldNotSet()) {
        MouseUp(false);
        return;
    }
    if (!isLevelInteractable()) return;
    const Vec2 pointer = Input::mousePosition();
    if (Input::getMouseButtonDown()) {
        // A press at or above the start of the top bar begins no stroke; mouseDown stays false,
        // and dragging down from there paints nothing.
        if (pointer.y < PlayScreenView::current().topBarYStartPos()) {
            mouseDown = true;
            mousePressedNow = true;
            // A new stroke starts as painting; the first tile it touches may turn it into erasing.
            isErasing = false;
            isErasingGem = false;
            // The probe first settles where it was parked, so a tile it left a moment ago
            // counts as entered again; then the stroke starts where the finger lands, not on
            // a sweep from the parking place.
            FlushMouseColliderContacts();
            MoveMouseCollider(pointer);
            if (MouseCollider* probe = MouseCollider::probe())
                if (probe->_collider) probe->_collider->breakSweep();
            FlushMouseColliderContacts();
        }
    } else if (Input::getMouseButtonUp()) {
        if (mouseDown) {
            // The last stretch is followed before the finger counts as lifted, so tiles crossed
            // just before the release are still painted.
            FollowPointer(pointer);
            // The last stretch may have completed or failed the level: then the release is
            // no longer the player's to judge.
            if (!isLevelInteractable()) return;
        }
        // Passing true makes the release count as the player's own, which can fail a one-touch
        // level.
        MouseUp(true);
    } else if (mouseDown) {
        FollowPointer(pointer);
    }
}

void LevelGameplayManager::FollowPointer(Vec2 pointer) {
    // Through every sample of this frame, so the probe's path bends where the finger did;
    // without new samples the same place is mapped again (the camera may have moved).
    const std::vector<Vec2>& path = platform::Input::mousePath();
    if (path.empty()) MoveMouseCollider(pointer);
    for (Vec2 sample : path) MoveMouseCollider(sample);
    // Checked now rather than at the next fixed step: a tile colours in the frame the
    // finger reaches it, whichever way the fixed steps fall between frames.
    FlushMouseColliderContacts();
}

void LevelGameplayManager::MoveMouseCollider(Vec2 screen) {
    auto* probe = MouseCollider::probe();
    auto* camera = platform::Camera::main();
    if (!probe || !camera) return;
    MouseCollider::MoveProbe(probe->node(), camera->screenToWorld(screen));
}

// Runs the collider step at once instead of waiting for the next fixed step. Contacts it reports
// can complete or fail the level, so callers must check the state again afterwards.
void LevelGameplayManager::FlushMouseColliderContacts() { platform::Collider2D::Step(); }

// Ends the stroke and parks the probe away from the tiles. Internal clean-up passes false, so
// building, removing or completing a level never counts as lifting the finger.
void LevelGameplayManager::MouseUp(bool checkForOneTouchFail) {
    mouseDown = false;
    if (auto* probe = MouseCollider::probe()) MouseCollider::ParkProbe(probe->node());
    // Without a touched tile there is no stroke to fail, so a tap beside the board costs nothing.
    if (checkForOneTouchFail && atLeastOneTileTouched && Worlds::current().oneTouchFailures)
        OneTouchFailed("oneTouchFingerUp");
}

// Applies the current stroke to one tile. The checker holds the colour codes; the tile only
// displays them.
void LevelGameplayManager::TileTouched(int colorFieldID, int row, int column) {
    if (levelCompleted) return;
    auto* checker = LevelProgressChecker::instance();
    if (!checker) return;
    if (Worlds::current().lockedCells && checker->IsTileLocked(colorFieldID, row, column)) return;
    if (colorFieldID < 0 || colorFieldID >= static_cast<int>(colorFields.size())) return;
    Tile* tile = colorFields[static_cast<size_t>(colorFieldID)]->GetTileInRowColumn(row, column);
    if (!tile) return;

    const std::string code = GetPlayerSelectedColor(colorFieldID, row, column);
    // The first tile sets the mode for the whole stroke: a gem starts gem erasing, a plain fill
    // starts erasing, a blank leaves it painting. Tiles of another kind crossed later keep their
    // colour.
    if (mousePressedNow) {
        mousePressedNow = false;
        if (code == ColorsDB::COLOR_TYPE_FILL_GEM) {
            isErasing = true;
            isErasingGem = true;
        } else if (code == ColorsDB::COLOR_TYPE_FILL) {
            isErasing = true;
        }
    }

    bool cleared = false;
    bool colored = false;
    if (isErasingGem) {
        if (code == ColorsDB::COLOR_TYPE_FILL_GEM) {
            // Erasing a gem leaves the plain fill beneath it. In a gem world three separate
            // strokes over one tile therefore take it from blank to gem, from gem to fill and from
            // fill to blank.
            SetPlayerSelectedColor(colorFieldID, row, column, ColorsDB::COLOR_TYPE_FILL);
            cleared = true;
        }
    } else if (isErasing) {
        if (code == ColorsDB::COLOR_TYPE_FILL) {
            SetPlayerSelectedColor(colorFieldID, row, column, ColorsDB::COLOR_TYPE_BLANK);
            cleared = true;
        }
    } else if (code == ColorsDB::COLOR_TYPE_BLANK) {
        SetPlayerSelectedColor(colorFieldID, row, column,
                               Worlds::useGems() ? ColorsDB::COLOR_TYPE_FILL_GEM : ColorsDB::COLOR_TYPE_FILL);
        colored = true;
    } else {
        // A painting stroke passes over tiles that are already filled without repainting or
        // judging them.
        return;
    }

    // Read back from the checker, so the tile shows what was stored and not what was asked for.
    const std::string newCode = GetPlayerSelectedColor(colorFieldID, row, column);
    const Color color = GetColorByType(newCode);
    const bool fillMask = ColorsDB::IsFillType(newCode);
    const bool gem = newCode == ColorsDB::COLOR_TYPE_FILL_GEM;
    tile->SetFillColor(color, true, fillMask, false, gem);
    if (tile->node()) tile->node()->setAsLastSibling();
    // Taken now: a completion may hand the board over to the level flow.
    const Vec2 screen = ScreenPositionOf(*tile);

    // One of three things follows: editing copies the tile to the other fields without judging it,
    // a wrong tile in a one-touch world fails at once, and otherwise the board is tested for
    // completion.
    if (Worlds::current().editing)
        UpdateInactiveColorFieldsInEditor(row, column, color, fillMask, gem);
    else if (Worlds::current().oneTouchFailures && newCode != GetCorrectColor(colorFieldID, row, column))
        OneTouchFailed("oneTouchWrongTile");
    else
        CheckForLevelCompletion();

    // Sent after the judging, so on the last tile the completion signal comes before this one.
    if (cleared)
        play::PlayEvents::current().tileCleared.emit({screen, isErasingGem});
    else if (colored)
        play::PlayEvents::current().tilePainted.emit({screen, gem});
    atLeastOneTileTouched = true;
}

void LevelGameplayManager::OneTouchFailed(const std::string& reason) {
    isDisabled = true;
    play::PlayEvents::current().oneTouchFailed.emit(reason);
}

void LevelGameplayManager::CountdownOver() {
    // Where running out of time is not a failure, the player can paint on; the signal goes out
    // either way.
    if (Worlds::current().timeUpFails) isDisabled = true;
    play::PlayEvents::current().levelTimeEnded.emit();
}

void LevelGameplayManager::ResetColorFields() {
    // The fields are told to remove themselves while they are still owned. Both lists are then
    // emptied, so colorFields keeps no pointers to destroyed fields.
    for (const auto& field : p_ownedColorFields)
        if (field) field->RemoveMe();
    p_ownedColorFields.clear();
    colorFields.clear();
}

// Gives the player's fields their starting look, completely filled or completely blank depending
// on the world.
void LevelGameplayManager::ResetActiveColorFields() {
    const bool fillAll = Worlds::fillAll();
    const bool gems = Worlds::useGems();
    // The last field is the answer and is left alone: of three fields, 0 and 1 are reset. Writing
    // f + 1 also keeps the unsigned size from wrapping when the list is empty.
    for (size_t f = 0; f + 1 < colorFields.size(); ++f)
        for (const auto& line : colorFields[f]->tiles)
            for (Tile* tile : line) {
                if (!tile) continue;
                if (fillAll)
                    tile->SetFillColor(fillColor, false, true, false, gems);
                else
                    tile->SetFillColor(blankColor, false, false, false, false);
            }
}

void LevelGameplayManager::UpdateInactiveColorFieldsInEditor(int row, int column, Color color, bool fillMask,
                                                             bool gem) {
    // Field 0 is the one being edited; the others, the answer included, repeat its colour at the
    // same row and column.
    for (size_t f = 1; f < colorFields.size(); ++f)
        if (Tile* tile = colorFields[f]->GetTileInRowColumn(row, column)) tile->SetFillColor(color, true, fillMask, false, gem);
}

// Fits the existing board to a changed screen without rebuilding it, so painted tiles and the
// checker's record survive.
void LevelGameplayManager::RefitLevel() {
    if (!isLevelActive || colorFields.empty()) return;
    auto* scaling = LevelScaleAndBordersManager::instance();
    const LevelDataPtr level = currentLevelData();
    if (!scaling || !level) return;
    // A Runway board under way keeps how far it has come: the judging line's place on the
    // board, in the board's own units, is the same after the refit as before.
    RunwayManager* runway = Worlds::current().scrollingBoard ? RunwayManager::instance() : nullptr;
    platform::Node* holder = scaling->colorFieldsHolder;
    const platform::Camera* camera = platform::Camera::main();
    // The board slides along x for this mirror type and along y for the others; the conversions
    // and the final shift use that one axis.
    const bool alongX = level->mirrorsType() == LevelData::MIRRORS_TYPE_1_HORIZONTAL;
    // Turns a screen coordinate on the sliding axis into the holder's local units. It uses the
    // camera and holder unchecked, so it may be called only when keepSlide is true.
    auto lineOnBoard = [&](float lineScreen) {
        const platform::Vec2 screen = alongX ? platform::Vec2{lineScreen, 0} : platform::Vec2{0, lineScreen};
        const platform::Vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
        const platform::Vec2 local = holder->inverseTransformPoint({world.x, world.y});
        return alongX ? local.x : local.y;
    };
    // The screen has its new size already. The line stands 150 canvas units up a canvas
    // scaled by the screen's height, so its place in the world hardly moves; the new one,
    // read on the board as it still lies, is where the line was.
    const bool keepSlide = runway && runway->runwayActive && holder && camera;
    // Has to be read before the holder is reset below, because the old slide is lost after that.
    const float lineBefore = keepSlide ? lineOnBoard(scaling->runwayBottomBorderScreenYPos()) : 0;

    scaling->UpdateGameAreaCorners();
    scaling->ResetColorFieldsHolder();
    scaling->SetLevelDimentionsPositionsAndBorders(colorFields, level);
    if (!keepSlide) return;

    runway->bottomBorderScreenYPos = scaling->runwayBottomBorderScreenYPos();
    // Moves the holder so that the line meets the board where it did before. If the line was at 2
    // and now falls at 3.5 with a scale of 2, the holder moves by (3.5 - 2) * 2 = 3 world units,
    // which brings the line back to 2.
    const float shift = (lineOnBoard(runway->bottomBorderScreenYPos) - lineBefore) * holder->lossyScale().x;
    platform::Vec3 p = holder->position();
    if (alongX)
        p.x += shift;
    else
        p.y += shift;
    holder->setPosition(p);
}
