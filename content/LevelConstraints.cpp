/*
 * Looks up the allowed board size by comparing the mirror type first and the tile shape second.
 */
#include "content/LevelConstraints.h"

#include "content/LevelData.h"
#include "content/TileTypes.h"

std::optional<LevelConstraints> LevelConstraints::ForLevel(const std::string& mirrorType, const std::string& tileType) {
    const bool square = tileType == TileTypes::TYPE_SQUARE;
    const bool triangle = tileType == TileTypes::TYPE_TRIANGLE;
    const bool hexagon = tileType == TileTypes::TYPE_HEXAGON;
    if (mirrorType == LevelData::MIRRORS_TYPE_1_HORIZONTAL) {
        if (square) return LevelConstraints(4, 12, 4, 12);
        if (triangle) return LevelConstraints(4, 9, 9, 19);
        if (hexagon) return LevelConstraints(4, 14, 4, 14);
    } else if (mirrorType == LevelData::MIRRORS_TYPE_1_VERTICAL) {
        // Arguments run rows first, then columns: a square field here has 8 to 30 rows and 2 to 8
        // columns.
        if (square) return LevelConstraints(8, 30, 2, 8);
        if (triangle) return LevelConstraints(7, 21, 4, 11);
        if (hexagon) return LevelConstraints(10, 27, 3, 7);
    } else if (mirrorType == LevelData::MIRRORS_TYPE_2) {
        if (square) return LevelConstraints(6, 18, 3, 10);
        if (triangle) return LevelConstraints(4, 12, 5, 12);
        if (hexagon) return LevelConstraints(7, 16, 4, 8);
    }
    // Also reached when a known mirror type meets a cut shape such as a half hexagon, since no
    // inner test matches.
    return std::nullopt;
}
