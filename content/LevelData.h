#pragma once
// One level: size, tile shape, mirror arrangement, category and the colour type of every
// cell, read from a raw level string "R_C_code_code_…" (codes "b" fill, "g" fill with gem,
// "w" blank; in hexagon levels the even rows are one cell shorter).
#include <memory>
#include <optional>
#include <string>
#include <vector>

class LevelData {
public:
    static inline const std::string MIRRORS_TYPE_1_HORIZONTAL = "1horizontal";
    static inline const std::string MIRRORS_TYPE_1_VERTICAL = "1vertical";
    static inline const std::string MIRRORS_TYPE_2 = "2";

    // The trusting reader, for strings the game writes itself (tables, generator, editor
    // blank level). It never validates: missing codes stay "blank", unknown letters read
    // as "fill". Codes beyond the last cell are ignored and a count that is not a number
    // reads as 0 (logged), so even a bad string gives a record with consistent rows.
    void SetData(const std::string& category, const std::string& mirrorsType, const std::string& tileType,
                 bool firstOfMirrorType, const std::string& data);

    // The validating reader, for strings from outside the compiled tables (save file,
    // editor, tools). Rejects, with a message in `error`, an unknown tile or mirror type,
    // a row or column count that is not a number, a size outside the bounds of the level's
    // own mirror and tile type, and more codes than cells. Fewer codes are accepted (the rest is blank).
    static std::optional<LevelData> TryParse(const std::string& category, const std::string& mirrorsType,
                                             const std::string& tileType, const std::string& data,
                                             std::string& error);
    // The longest raw string read at all: the largest board has 240 cells, one short code
    // each, so anything near this is not a level (and is refused before it is split).
    static constexpr std::size_t MAX_RAW_DATA_CHARS = 8192;
    // TryParse's checks alone: why `data` would be rejected, or empty. `codes` receives the
    // number of cell codes once the counts and the size have passed.
    static std::string Validate(const std::string& mirrorsType, const std::string& tileType, const std::string& data,
                                std::size_t* codes = nullptr);

    // The record written back in the raw grammar ("b", "g", "w" per cell), as the
    // automation's catalogue and the tools show it.
    std::string ToRawString() const;

    // Cells of a level of this shape and size: R·C, less ⌈R/2⌉ for hexagons.
    static int CellCount(const std::string& tileType, int rows, int columns);

    int levelID() const { return p_levelID; }
    void setLevelID(int levelID) { p_levelID = levelID; }
    const std::string& category() const { return p_category; }
    const std::string& mirrorsType() const { return p_mirrorsType; }
    const std::string& tileType() const { return p_tileType; }
    int rows() const { return p_totalRows; }
    int columns() const { return p_totalColumns; }
    int totalColoredTiles() const { return p_totalColoredTiles; }
    bool wasAddedToLevelsList() const { return p_wasAddedToLevelsList; }
    void setWasAddedToLevelsList(bool added) { p_wasAddedToLevelsList = added; }
    bool firstOfMirrorType() const { return p_firstOfMirrorType; }
    // [row][column] colour-type codes; row r has GetMaxColumnsInRow(tileType, r, columns) cells.
    const std::vector<std::vector<std::string>>& colorsPerTile() const { return p_colorsPerTile; }

private:
    int p_levelID = -1;
    std::string p_category;
    std::string p_mirrorsType;
    std::string p_tileType;
    int p_totalRows = 0;
    int p_totalColumns = 0;
    int p_totalColoredTiles = 0;
    bool p_wasAddedToLevelsList = false;
    bool p_firstOfMirrorType = false;
    std::vector<std::vector<std::string>> p_colorsPerTile;
};

// Records are shared: the catalogue keeps them, and a screen or the board may still hold
// the editor, Endless or My Levels record after the catalogue has replaced it.
using LevelDataPtr = std::shared_ptr<LevelData>;
