#pragma once
// Tile shape names shared by the level record, the board and the generator. The board's
// Tile re-exports these (struct Tile : TileTypes, or using-declarations), so content code
// never has to include the board.
#include <string>

struct TileTypes {
    // Shapes a level can have.
    static inline const std::string TYPE_SQUARE = "square";
    static inline const std::string TYPE_TRIANGLE = "triangle";
    static inline const std::string TYPE_HEXAGON = "hexagon";
    // Cut shapes used along the edges of a colour field.
    static inline const std::string TYPE_TRIANGLE_HALF = "triangleHalf";
    static inline const std::string TYPE_HEXAGON_HALF4 = "hexagonHalf4";
    static inline const std::string TYPE_HEXAGON_HALF5 = "hexagonHalf5";
    static inline const std::string TYPE_HEXAGON_QUARTER = "hexagonQuarter";

    static bool IsTriangle(const std::string& type) {
        return type == TYPE_TRIANGLE || type == TYPE_TRIANGLE_HALF;
    }
    static bool IsHexagon(const std::string& type) {
        return type == TYPE_HEXAGON || type == TYPE_HEXAGON_HALF4 || type == TYPE_HEXAGON_HALF5 ||
               type == TYPE_HEXAGON_QUARTER;
    }
    // One of the three shapes a level record may carry.
    static bool IsLevelShape(const std::string& type) {
        return type == TYPE_SQUARE || type == TYPE_TRIANGLE || type == TYPE_HEXAGON;
    }
};
