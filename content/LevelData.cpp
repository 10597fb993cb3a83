/*
 * Turns raw level strings into level records and back. A string is split at its underscores, the
 * first two fields become the row and column counts, and the remaining codes fill a blank grid row
 * by row. SetData does this for whatever it is given, while TryParse lets Validate refuse the
 * string first and then hands it to SetData. The grid and the cell count both take their row
 * lengths from LevelCreator, so the number of codes Validate allows matches the cells SetData lays
 * out.
 */
#include "content/LevelData.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "content/ColorsDB.h"
#include "content/LevelConstraints.h"
#include "content/LevelCreator.h"
#include "content/TileTypes.h"
#include "platform/Log.h"

namespace {

// The result has at least one field, even for an empty string, so callers may read fields[0]
// unchecked. Neighbouring or trailing separators produce empty fields: "2_2_b_" has four, the last
// one empty. The views point into `data` and must not outlive it.
std::vector<std::string_view> SplitFields(std::string_view data) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (true) {
        const size_t sep = data.find('_', start);
        if (sep == std::string_view::npos) {
            fields.push_back(data.substr(start));
            return fields;
        }
        fields.push_back(data.substr(start, sep - start));
        start = sep + 1;
    }
}

// The whole field has to be a number: "3x" fails because parsing stops before the end, and a value
// too large for int fails through `ec`. A minus sign is accepted, so callers must deal with
// negative counts themselves.
std::optional<int> ParseCount(std::string_view field) {
    int value = 0;
    const char* end = field.data() + field.size();
    const auto [ptr, ec] = std::from_chars(field.data(), end, value);
    if (field.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

} // namespace

// For 3 hexagon rows of 4 columns the rows hold 3, 4 and 3 cells, 10 in all. The clamp keeps a
// shortened row of a zero-column board from counting as -1.
int LevelData::CellCount(const std::string& tileType, int rows, int columns) {
    int cells = 0;
    for (int r = 0; r < rows; ++r) cells += std::max(0, LevelCreator::GetMaxColumnsInRow(tileType, r, columns));
    return cells;
}

// Writes every cell in the order SetData reads them, so a short string comes back complete:
// "2_2_b" on a board with full rows returns as "2_2_b_w_w_w". A colour type other than the two
// fills is written as blank.
std::string LevelData::ToRawString() const {
    std::string raw = std::to_string(p_totalRows) + "_" + std::to_string(p_totalColumns);
    for (const auto& row : p_colorsPerTile)
        for (const std::string& code : row)
            raw += "_" + (code == ColorsDB::COLOR_TYPE_FILL       ? ColorsDB::EDITOR_FILL
                          : code == ColorsDB::COLOR_TYPE_FILL_GEM ? ColorsDB::EDITOR_FILL_GEM
                                                                  : ColorsDB::EDITOR_BLANK);
    return raw;
}

// Reusing a record resets it fully, including its level id and list flag, so it has to be numbered
// again afterwards.
void LevelData::SetData(const std::string& category, const std::string& mirrorsType, const std::string& tileType,
                        bool firstOfMirrorType, const std::string& data) {
    p_category = category;
    p_mirrorsType = mirrorsType;
    p_tileType = tileType;
    p_firstOfMirrorType = firstOfMirrorType;
    p_totalColoredTiles = 0;
    p_wasAddedToLevelsList = false;
    p_levelID = -1;

    const std::vector<std::string_view> fields = SplitFields(data);
    // A missing field, a non-number and a negative count all end up as 0, which gives an empty
    // grid instead of a negative size for the assign below.
    const auto readCount = [&](size_t index) {
        const std::optional<int> value = index < fields.size() ? ParseCount(fields[index]) : std::nullopt;
        if (!value || *value < 0) {
            platform::Log::error("invalid raw level data: \"" + data + "\"");
            return 0;
        }
        return *value;
    };
    p_totalRows = readCount(0);
    p_totalColumns = readCount(1);

    // The grid must exist before any code is placed, because the cursor moves by the actual row
    // lengths.
    p_colorsPerTile.assign(p_totalRows, {});
    for (int r = 0; r < p_totalRows; ++r)
        p_colorsPerTile[r].assign(std::max(0, LevelCreator::GetMaxColumnsInRow(tileType, r, p_totalColumns)),
                                  ColorsDB::COLOR_TYPE_BLANK);

    // The cursor skips rows without cells (a one-column hexagon board has some) and stops
    // at the last cell, so extra codes cannot write outside the grid.
    int row = 0, column = 0;
    // A loop is needed because the next row may be empty too. A one-column hexagon board has rows
    // of 0, 1, 0 and 1 cells: the call before the first code moves to row 1, and the call after it
    // passes row 2 to reach row 3.
    const auto skipEmptyRows = [&] {
        while (row < p_totalRows && column >= static_cast<int>(p_colorsPerTile[row].size())) {
            ++row;
            column = 0;
        }
    };
    skipEmptyRows();
    for (size_t i = 2; i < fields.size() && row < p_totalRows; ++i) {
        const std::string_view field = fields[i];
        const std::string& code = field == ColorsDB::EDITOR_BLANK      ? ColorsDB::COLOR_TYPE_BLANK
                                  : field == ColorsDB::EDITOR_FILL_GEM ? ColorsDB::COLOR_TYPE_FILL_GEM
                                                                       : ColorsDB::COLOR_TYPE_FILL;
        p_colorsPerTile[row][column] = code;
        // Gem cells count as coloured too. Only codes that landed in a cell are counted, so
        // surplus codes cannot raise the time limits and Runway points derived from this total.
        if (code != ColorsDB::COLOR_TYPE_BLANK) ++p_totalColoredTiles;
        ++column;
        skipEmptyRows();
    }
}

// Returns the first problem found, so the order matters: the length is checked before splitting,
// and the size before cells are counted.
std::string LevelData::Validate(const std::string& mirrorsType, const std::string& tileType,
                               const std::string& data, std::size_t* codesOut) {
    if (!TileTypes::IsLevelShape(tileType)) return "unknown tile type \"" + tileType + "\"";
    if (mirrorsType != MIRRORS_TYPE_1_HORIZONTAL && mirrorsType != MIRRORS_TYPE_1_VERTICAL &&
        mirrorsType != MIRRORS_TYPE_2)
        return "unknown mirror type \"" + mirrorsType + "\"";
    if (data.size() > MAX_RAW_DATA_CHARS)
        return std::to_string(data.size()) + " characters, more than a level's " + std::to_string(MAX_RAW_DATA_CHARS);
    const std::vector<std::string_view> fields = SplitFields(data);
    const std::optional<int> rows = ParseCount(fields[0]);
    if (!rows) return "row count \"" + std::string(fields[0]) + "\" is not a number";
    const std::optional<int> columns = fields.size() > 1 ? ParseCount(fields[1]) : std::nullopt;
    if (!columns)
        return "column count \"" + (fields.size() > 1 ? std::string(fields[1]) : std::string()) + "\" is not a number";
    // The size must suit the level's own mirror type: a board shaped for another one would be
    // fitted to the wrong mirror and play as a strip of tiny tiles.
    const auto constraints = LevelConstraints::ForLevel(mirrorsType, tileType);
    if (!constraints || !constraints->Allows(*rows, *columns))
        return std::to_string(*rows) + " x " + std::to_string(*columns) + " is outside the " + mirrorsType + " " +
               tileType + " board sizes";
    // Cannot wrap below zero, since a parsed column count proves there are at least two fields.
    // The count is handed out before the comparison, so a caller also gets it when there are too
    // many codes.
    const size_t codes = fields.size() - 2;
    if (codesOut) *codesOut = codes;
    const int cells = CellCount(tileType, *rows, *columns);
    if (codes > static_cast<size_t>(cells))
        return std::to_string(codes) + " cell codes for " + std::to_string(cells) + " cells";
    return {};
}

// On success `error` is left empty, overwriting any earlier message. The new record has no level
// id yet and is not marked as first of its mirror type.
std::optional<LevelData> LevelData::TryParse(const std::string& category, const std::string& mirrorsType,
                                             const std::string& tileType, const std::string& data,
                                             std::string& error) {
    error = Validate(mirrorsType, tileType, data);
    if (!error.empty()) return std::nullopt;
    LevelData level;
    level.SetData(category, mirrorsType, tileType, false, data);
    return level;
}
