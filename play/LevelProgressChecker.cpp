/*
 * Holds the answer of a level as one grid of colour codes beside a selection grid per player
 * field, and calls the level complete when they agree. ResetCorrectColors sizes these grids and
 * has to run first; UpdateCorrectColors then copies the answer in from the level record and paints
 * it on the answer fields, or in a world with locked cells deals each filled cell to one random
 * field. Fields and level record are looked up again on each call, so no field pointer is kept
 * here between levels.
 */
#include "play/LevelProgressChecker.h"

#include <algorithm>

#include "board/ColorField.h"
#include "board/Tile.h"
#include "content/ColorsDB.h"
#include "content/Worlds.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "play/LevelColorsAndBackgroundsDisplayer.h"
#include "play/LevelGameplayManager.h"
#include "play/PlayPort.h"

namespace {

// Fields the player works on: every field where the answer shows as locked cells (Jungle), all but the answer elsewhere.
int PlayerFieldCount(int fieldCount) { return Worlds::current().lockedCells ? fieldCount : fieldCount - 1; }

template <class Grid>
bool InGrid(const Grid& grid, int row, int column) {
    return row >= 0 && column >= 0 && row < static_cast<int>(grid.size()) &&
           column < static_cast<int>(grid[static_cast<size_t>(row)].size());
}

} // namespace

// One selection grid is made per player field but the answer grid only once, while i is 0. With
// three fields outside a locked-cell world that gives two selection grids and one answer grid;
// with no player field both stay empty.
void LevelProgressChecker::ResetCorrectColors(int totalRows, int totalColumns) {
    correctColorTypes.clear();
    playerSelectedColors.clear();
    const auto& fields = colorFields();
    const int players = PlayerFieldCount(static_cast<int>(fields.size()));
    const bool fillAll = Worlds::fillAll();
    const std::string& startFill = Worlds::useGems() ? ColorsDB::COLOR_TYPE_FILL_GEM : ColorsDB::COLOR_TYPE_FILL;
    for (int i = 0; i < players; ++i) {
        auto& grid = playerSelectedColors.emplace_back();
        const ColorField* field = fields[static_cast<size_t>(i)];
        for (int r = 0; r < totalRows; ++r) {
            auto& row = grid.emplace_back();
            if (i == 0) correctColorTypes.emplace_back();
            for (int c = 0; c < totalColumns; ++c) {
                if (i == 0) correctColorTypes[static_cast<size_t>(r)].push_back(ColorsDB::COLOR_TYPE_BLANK);
                // A cell without a tile starts blank even where the board starts full: there is
                // nothing in it to clear, yet outside Runway didCompleteLevel still compares it
                // with the answer.
                const bool hasTile = field && field->GetTileInRowColumn(r, c) != nullptr;
                row.push_back(fillAll && hasTile ? startFill : ColorsDB::COLOR_TYPE_BLANK);
            }
        }
    }
}

void LevelProgressChecker::UpdateCorrectColors() {
    // Must come before the loop: dealing a cell writes into the lock grid of the chosen field,
    // which has to exist by then. It also drops old locks when there is no level.
    ResetLockedTiles();
    const LevelDataPtr level = currentLevelData();
    if (!level) return;
    const auto& cells = level->colorsPerTile();
    for (size_t r = 0; r < cells.size(); ++r)
        for (size_t c = 0; c < cells[r].size(); ++c) UpdateSpecificCorrectColor(static_cast<int>(r), static_cast<int>(c));
}

void LevelProgressChecker::UpdateSpecificCorrectColor(int row, int column) {
    const LevelDataPtr level = currentLevelData();
    if (!level || !InGrid(level->colorsPerTile(), row, column) || !InGrid(correctColorTypes, row, column)) {
        platform::Log::error("invalid index");
        return;
    }
    const std::string code = level->colorsPerTile()[static_cast<size_t>(row)][static_cast<size_t>(column)];
    const bool fillMask = ColorsDB::IsFillType(code);
    correctColorTypes[static_cast<size_t>(row)][static_cast<size_t>(column)] = code;
    const auto& fields = colorFields();
    const int n = static_cast<int>(fields.size());
    if (!Worlds::current().lockedCells) {
        for (int f = 0; f < n; ++f)
            if (IsAnswersColorField(f))
                fields[static_cast<size_t>(f)]->ColorTile(row, column, GetColorByType(code), fillMask, false,
                                                          code == ColorsDB::COLOR_TYPE_FILL_GEM);
        return;
    }
    if (!fillMask || n <= 0) return;
    // One field drawn at random gets the cell as a gift. didCompleteLevel wants the fill in every
    // field of such a world, so with three fields the player still has to paint the other two.
    // Earlier locks are not undone here; ResetLockedTiles clears them.
    const int f = platform::Random::Range(0, n);
    if (InGrid(lockedTilesInColorFields[static_cast<size_t>(f)], row, column))
        lockedTilesInColorFields[static_cast<size_t>(f)][static_cast<size_t>(row)][static_cast<size_t>(column)] = true;
    SetPlayerSelectedColor(f, row, column, ColorsDB::COLOR_TYPE_FILL);
    fields[static_cast<size_t>(f)]->ColorTile(row, column, GetColorByType(code), fillMask, true, false);
}

// The last field shows the answer; while editing, each field after the first does too. With four
// fields that is index 3 in play and 1, 2 and 3 in the editor.
bool LevelProgressChecker::IsAnswersColorField(int fieldID) const {
    const int n = static_cast<int>(colorFields().size());
    if (fieldID == n - 1) return true;
    return Worlds::current().editing && fieldID > 0;
}

// A position outside both grids is logged twice and reads as blank on both sides, which compares
// equal.
bool LevelProgressChecker::IsPlayerSelectionCorrect(int colorFieldID, int row, int column) const {
    return GetPlayerSelectedColor(colorFieldID, row, column) == GetCorrectColorType(row, column);
}

void LevelProgressChecker::ResetLockedTiles() {
    // Outside Jungle nothing is locked: a grid left from the last Jungle level must not linger.
    lockedTilesInColorFields.clear();
    if (!Worlds::current().lockedCells) return;
    const LevelDataPtr level = currentLevelData();
    for (size_t f = 0; f < colorFields().size(); ++f) {
        auto& grid = lockedTilesInColorFields.emplace_back();
        // Without a level each field still gets an empty grid, which keeps the index equal to the
        // field index; IsTileLocked finds no cell in it and answers false.
        if (!level) continue;
        for (const auto& recordRow : level->colorsPerTile()) grid.emplace_back(recordRow.size(), false);
    }
}

bool LevelProgressChecker::IsTileLocked(int colorFieldID, int row, int column) const {
    if (colorFieldID < 0 || colorFieldID >= static_cast<int>(lockedTilesInColorFields.size())) return false;
    const auto& grid = lockedTilesInColorFields[static_cast<size_t>(colorFieldID)];
    return InGrid(grid, row, column) && grid[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

int LevelProgressChecker::GetRemainingFilledTilesFromLine(int line) const {
    if (!Worlds::current().scrollingBoard) platform::Log::error("function is for runway only");
    const LevelDataPtr level = currentLevelData();
    if (!level) return 0;
    const bool linesAreColumns = level->mirrorsType() == LevelData::MIRRORS_TYPE_1_HORIZONTAL;
    const int firstRow = linesAreColumns ? 0 : line;
    const int firstColumn = linesAreColumns ? line : 0;
    int total = 0;
    for (int r = std::max(0, firstRow); r < level->rows(); ++r)
        for (int c = std::max(0, firstColumn); c < level->columns(); ++c)
            if (InGrid(correctColorTypes, r, c) &&
                correctColorTypes[static_cast<size_t>(r)][static_cast<size_t>(c)] == ColorsDB::COLOR_TYPE_FILL)
                ++total;
    return total;
}

void LevelProgressChecker::ShowCorrectColors() {
    const auto& fields = colorFields();
    const bool editor = Worlds::current().editing;
    // The editor flashes field 0 only, but every tile of it that has an answer cell; in play each
    // player field flashes just the tiles whose answer is a plain fill.
    const int players = editor ? 1 : PlayerFieldCount(static_cast<int>(fields.size()));
    if (players <= 0 || fields.empty()) return;
    auto* theme = LevelColorsAndBackgroundsDisplayer::instance();
    const platform::Color effect = theme ? theme->TileEffectColor() : platform::Color::white();
    for (int f = 0; f < players && f < static_cast<int>(fields.size()); ++f) {
        const ColorField* field = fields[static_cast<size_t>(f)];
        for (int r = 0; r < field->rows(); ++r)
            for (int c = 0; c < field->columns(); ++c) {
                if (!InGrid(correctColorTypes, r, c)) continue;
                Tile* tile = field->GetTileInRowColumn(r, c);
                if (!tile) continue;
                if (!editor && correctColorTypes[static_cast<size_t>(r)][static_cast<size_t>(c)] != ColorsDB::COLOR_TYPE_FILL)
                    continue;
                tile->ShowColorEffect(effect);
            }
    }
}

bool LevelProgressChecker::didCompleteLevel() const {
    const auto& fields = colorFields();
    const int players = PlayerFieldCount(static_cast<int>(fields.size()));
    // No fields, or an answer field alone, leaves nothing to compare, so the result is true and a
    // caller has to know that a level exists.
    if (players <= 0) return true;
    const bool runway = Worlds::current().scrollingBoard;
    for (int i = 0; i < players; ++i) {
        for (size_t r = 0; r < correctColorTypes.size(); ++r)
            for (size_t c = 0; c < correctColorTypes[r].size(); ++c) {
                if (runway) {
                    const Tile* tile = i < static_cast<int>(fields.size())
                                           ? fields[static_cast<size_t>(i)]->GetTileInRowColumn(static_cast<int>(r), static_cast<int>(c))
                                           : nullptr;
                    // On Runway, cells whose tile is missing or not interactable are passed over,
                    // so true means only that the cells which can be played right now are right.
                    if (!tile || !tile->interactable()) continue;
                }
                if (correctColorTypes[r][c] != GetPlayerSelectedColor(i, static_cast<int>(r), static_cast<int>(c))) return false;
            }
    }
    return true;
}

// Looks at the first field alone. Cells filled by ResetCorrectColors at the start, or given in
// advance to that field, are counted like the player's own.
int LevelProgressChecker::totalPlayerColorSelections() const {
    if (playerSelectedColors.empty()) return 0;
    int total = 0;
    for (const auto& row : playerSelectedColors.front())
        for (const auto& code : row)
            if (ColorsDB::IsFillType(code)) ++total;
    return total;
}

const std::vector<ColorField*>& LevelProgressChecker::colorFields() const {
    // Gives the returned reference something lasting to point at when there is no gameplay
    // manager.
    static const std::vector<ColorField*> none;
    auto* gameplay = LevelGameplayManager::instance();
    return gameplay ? gameplay->colorFields : none;
}

LevelDataPtr LevelProgressChecker::currentLevelData() const { return PlayPort::CurrentLevelData(); }

platform::Color LevelProgressChecker::GetColorByType(const std::string& colorType) const {
    if (auto* gameplay = LevelGameplayManager::instance()) return gameplay->GetColorByType(colorType);
    return platform::Color::white();
}

std::string LevelProgressChecker::GetPlayerSelectedColor(int colorFieldID, int row, int column) const {
    if (colorFieldID < 0 || colorFieldID >= static_cast<int>(playerSelectedColors.size()) ||
        !InGrid(playerSelectedColors[static_cast<size_t>(colorFieldID)], row, column)) {
        platform::Log::error("invalid index");
        return ColorsDB::COLOR_TYPE_BLANK;
    }
    return playerSelectedColors[static_cast<size_t>(colorFieldID)][static_cast<size_t>(row)][static_cast<size_t>(column)];
}

void LevelProgressChecker::SetPlayerSelectedColor(int colorFieldID, int row, int column,
                                                  const std::string& colorType) {
    if (colorFieldID < 0 || colorFieldID >= static_cast<int>(playerSelectedColors.size()) ||
        !InGrid(playerSelectedColors[static_cast<size_t>(colorFieldID)], row, column)) {
        platform::Log::error("invalid index");
        return;
    }
    playerSelectedColors[static_cast<size_t>(colorFieldID)][static_cast<size_t>(row)][static_cast<size_t>(column)] = colorType;
}

std::string LevelProgressChecker::GetCorrectColorType(int row, int column) const {
    if (!InGrid(correctColorTypes, row, column)) {
        platform::Log::error("invalid index");
        return ColorsDB::COLOR_TYPE_BLANK;
    }
    return correctColorTypes[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

// Changes the recorded answer alone: no tile is repainted and the level record keeps its own code,
// which UpdateCorrectColors would copy back over this one.
void LevelProgressChecker::SetCorrectColorType(int row, int column, const std::string& colorType) {
    if (!InGrid(correctColorTypes, row, column)) {
        platform::Log::error("invalid index");
        return;
    }
    correctColorTypes[static_cast<size_t>(row)][static_cast<size_t>(column)] = colorType;
}
