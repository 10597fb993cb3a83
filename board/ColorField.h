#pragma once
// One board of tiles on one side of a mirror. Tile (row, column) of two fields on opposite
// sides of a mirror are exact mirror images; the layout itself is in FieldGeometry.
#include <string>
#include <utility>
#include <vector>

#include "board/FieldGeometry.h"
#include "platform/Math.h"

class Tile;
namespace platform {
class Node;
}

class ColorField {
public:
    static inline const std::string AXIS_BOTTOM = FieldGeometry::AXIS_BOTTOM;
    static inline const std::string AXIS_TOP = FieldGeometry::AXIS_TOP;
    static inline const std::string AXIS_LEFT = FieldGeometry::AXIS_LEFT;
    static inline const std::string AXIS_RIGHT = FieldGeometry::AXIS_RIGHT;
    static inline const std::string AXIS_BOTTOM_RIGHT = FieldGeometry::AXIS_BOTTOM_RIGHT;
    static inline const std::string AXIS_BOTTOM_LEFT = FieldGeometry::AXIS_BOTTOM_LEFT;
    static inline const std::string AXIS_TOP_RIGHT = FieldGeometry::AXIS_TOP_RIGHT;
    static inline const std::string AXIS_TOP_LEFT = FieldGeometry::AXIS_TOP_LEFT;

    ColorField() = default;
    ColorField(const ColorField&) = delete;
    ColorField& operator=(const ColorField&) = delete;

    // Builds every tile under the colour-fields holder; the n-th created tile shows up
    // after n × spawnDelayTime seconds.
    void Init(int fieldID, const std::string& tileType, int totalRows, int totalColumns, const std::string& mirrorAxis,
              platform::Color blankColor, bool isInteractable, float spawnDelayTime);
    void ColorTile(int row, int column, platform::Color color, bool useFillMask, bool addMarker, bool addGem);
    // Null when the row does not exist, the column is beyond the row, or the tile is gone.
    Tile* GetTileInRowColumn(int row, int column) const;
    Tile* GetFirstTile() const;
    Tile* GetLastTile() const;
    // The field's outer corner in world units (see FieldGeometry for which tile gives it).
    platform::Vec3 GetCornerPosition() const;
    void ActivateVictoryAnimation();
    void RemoveMe();

    int rows() const { return totalRows; }
    int columns() const { return totalColumns; }
    int fieldID() const { return p_fieldID; }
    const std::string& mirrorAxis() const { return p_mirrorAxis; }
    std::string mirrorType() const { return FieldGeometry::MirrorTypeForAxis(p_mirrorAxis); }
    bool areColliderTiles() const;

    std::string tileType;
    int totalRows = 0;
    int totalColumns = 0;
    // tiles[row][column]; a hexagon field's even rows are one shorter. Removed tiles leave null.
    std::vector<std::vector<Tile*>> tiles;

private:
    // Where tiles go: the holder and what turns a world position into one under it, worked
    // out once per field rather than once per tile.
    struct Placement {
        platform::Node* holder = nullptr;
        platform::Vec3 origin;    // the holder's world position
        platform::Affine toLocal; // world -> the tile parent's space
        float originZ = 0, scaleZ = 1;
        // Tile type -> its template's name, for the types met so far (known to exist).
        std::vector<std::pair<std::string, std::string>> templates;
    };
    Tile* CreateTile(const FieldGeometry::TileCreationInfo& info, int row, int column, platform::Color blankColor,
                     bool isInteractable, float delay, Placement& placement);
    // The tile in the last column of a row, or the one before it in a short hexagon row.
    Tile* LastTileOfRow(int row) const;

    std::string p_mirrorAxis;
    int p_fieldID = 0;
};
