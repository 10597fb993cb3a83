/*
 * Builds a board as a jagged grid of tile pointers, then paints, measures, animates and removes
 * the tiles through it. Init asks FieldGeometry about each cell and passes the answer to
 * CreateTile, which instantiates a template node and sets up its tile. Later calls use the
 * bounds-checked GetTileInRowColumn or walk the grid directly. A slot may be null after a failed
 * creation or RemoveMe, so a tile is checked before use.
 */
#include "board/ColorField.h"

#include "board/BoardContext.h"
#include "board/Tile.h"
#include "board/TileTemplates.h"
#include "content/ColorsDB.h"
#include "content/Worlds.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Physics.h"
#include "platform/Templates.h"

using platform::Color;
using platform::Vec3;

namespace {
// Runway builds and re-colours its tiles without the pop: the board is moving anyway.
bool AnimateTiles() { return Worlds::current().animateTiles; }
} // namespace

void ColorField::Init(int fieldID, const std::string& tileType_, int totalRows_, int totalColumns_,
                      const std::string& mirrorAxis, Color blankColor, bool isInteractable, float spawnDelayTime) {
    // Only the pointers go, no node is destroyed here; an earlier board has to pass through
    // RemoveMe first.
    tiles.clear();
    p_fieldID = fieldID;
    p_mirrorAxis = mirrorAxis;
    tileType = tileType_;
    totalRows = totalRows_;
    totalColumns = totalColumns_;

    const FieldGeometry::FieldSpec field{tileType, totalRows, totalColumns, mirrorAxis};
    const FieldGeometry::PositionsAndDirectionModifiers modifiers = FieldGeometry::GetPositionsAndDirectionModifiers(field);
    Placement placement;
    placement.holder = BoardContext::ColorFieldsHolder();
    const platform::Node* parent = placement.holder ? placement.holder : platform::Engine::instance().root();
    placement.origin = placement.holder ? placement.holder->position() : Vec3{};
    placement.toLocal = parent->worldMatrix().inverse();
    placement.originZ = parent->position().z;
    placement.scaleZ = parent->lossyScale().z;
    float delay = 0;
    for (int row = 0; row < totalRows; ++row) {
        tiles.emplace_back();
        for (int column = 0; column < totalColumns; ++column) {
            const FieldGeometry::TileCreationInfo info = FieldGeometry::GetTileCreationInfo(field, modifiers, row, column);
            // A skipped cell gets no slot and uses no delay: with 5 columns, a row that skips its
            // last cell holds 4 entries, and the next row starts one step after them.
            if (!info.createTile) continue;
            // A null result is stored too, so the tiles after it keep their column index.
            tiles.back().push_back(CreateTile(info, row, column, blankColor, isInteractable, delay, placement));
            delay += spawnDelayTime;
        }
    }
}

Tile* ColorField::CreateTile(const FieldGeometry::TileCreationInfo& info, int row, int column, Color blankColor,
                             bool isInteractable, float delay, Placement& placement) {
    const std::string* name = nullptr;
    for (const auto& [type, templateName] : placement.templates)
        if (type == info.finalTileType) {
            name = &templateName;
            break;
        }
    // First tile of this type in the field: the name is looked up and checked once, then cached
    // for the rest.
    if (!name) {
        std::string templateName = FieldGeometry::GetResourceNameByType(info.finalTileType);
        if (!platform::Templates::has(templateName)) TileTemplates::Register();
        placement.templates.emplace_back(info.finalTileType, std::move(templateName));
        // Points into the vector, so it must be taken after the emplace_back, which may move the
        // entries.
        name = &placement.templates.back().second;
    }
    platform::Node* node = platform::Templates::instantiate(*name, placement.holder);
    if (!node) return nullptr;
    // The same as setPosition(origin + (x, y)), without walking the holder's chain per tile.
    const Vec3 world = placement.origin + Vec3{info.finalXPos, info.finalYPos, 0};
    const platform::Vec2 local = placement.toLocal.apply({world.x, world.y});
    const float dz = world.z - placement.originZ;
    // Under a holder dz is 0, as both values are the holder's own z. Under the root, with z 4 and
    // scale 2, dz is -4 and the local z -2, which the parent's scale turns back into -4. A zero
    // scale skips the division.
    node->setLocalPosition({local.x, local.y, placement.scaleZ != 0 ? dz / placement.scaleZ : dz});
    Tile* tile = node->getComponent<Tile>();
    if (!tile) {
        platform::Log::error("template " + *name + " has no tile");
        node->destroy();
        return nullptr;
    }
    tile->Init(info.finalTileType, isInteractable, blankColor, false, p_fieldID, row, column, info.width, info.height,
               AnimateTiles(), info.flipHorizontally, info.flipVertically, delay);
    return tile;
}

void ColorField::ColorTile(int row, int column, Color color, bool useFillMask, bool addMarker, bool addGem) {
    // Logging doesn't stop the call; the lookup below returns null for such a cell.
    if (row >= totalRows) platform::Log::error("Row " + std::to_string(row) + "does not exist");
    if (column >= totalColumns) platform::Log::error("Column " + std::to_string(column) + "does not exist");
    // A cell without a tile (out of range, a short hexagon row, removed) has nothing to paint.
    Tile* tile = GetTileInRowColumn(row, column);
    if (!tile) return;
    tile->SetFillColor(color, AnimateTiles(), useFillMask, addMarker, addGem);
}

Tile* ColorField::GetTileInRowColumn(int row, int column) const {
    // Limits come from the grid itself, so short rows and a field before Init give null. Negatives
    // must be rejected before the casts to an unsigned type.
    if (row < 0 || column < 0 || row >= static_cast<int>(tiles.size())) return nullptr;
    const auto& line = tiles[static_cast<size_t>(row)];
    if (column >= static_cast<int>(line.size())) return nullptr;
    return line[static_cast<size_t>(column)];
}

Tile* ColorField::GetFirstTile() const {
    if (Tile* t = GetTileInRowColumn(0, 0)) return t;
    return GetTileInRowColumn(0, 1);
}

Tile* ColorField::GetLastTile() const {
    // With 14 columns and a last row of 13 tiles, column 13 is out of range and column 12 answers.
    if (Tile* t = GetTileInRowColumn(totalRows - 1, totalColumns - 1)) return t;
    return GetTileInRowColumn(totalRows - 1, totalColumns - 2);
}

Tile* ColorField::LastTileOfRow(int row) const {
    if (row < 0 || row >= static_cast<int>(tiles.size())) return nullptr;
    // Decided by the row's length, not by a null slot: if the end tile was removed the result is
    // null, never its neighbour.
    const bool fullRow = static_cast<int>(tiles[static_cast<size_t>(row)].size()) == totalColumns;
    return GetTileInRowColumn(row, fullRow ? totalColumns - 1 : totalColumns - 2);
}

Vec3 ColorField::GetCornerPosition() const {
    const int lastRow = totalRows - 1;
    const Tile* tile = nullptr;
    bool lowerLeft = true;
    if (p_mirrorAxis == AXIS_TOP) {
        tile = GetTileInRowColumn(lastRow, 0);
    } else if (p_mirrorAxis == AXIS_RIGHT) {
        tile = LastTileOfRow(0);
    } else if (p_mirrorAxis == AXIS_TOP_RIGHT) {
        tile = LastTileOfRow(lastRow);
    } else if (p_mirrorAxis == AXIS_BOTTOM || p_mirrorAxis == AXIS_LEFT || p_mirrorAxis == AXIS_BOTTOM_LEFT) {
        tile = LastTileOfRow(lastRow);
        lowerLeft = false;
    }
    // Reached with null when the axis matches no branch or the chosen tile is gone.
    if (!tile) return {0, 0, 0};
    const platform::Bounds b = tile->tileBounds();
    return lowerLeft ? b.min() : b.max();
}

void ColorField::ActivateVictoryAnimation() {
    float delay = 0;
    for (const auto& line : tiles)
        for (Tile* tile : line) {
            if (!tile) continue;
            if (!ColorsDB::IsBlankColor(tile->color())) tile->Rotate(delay);
            // Blank tiles advance the delay as well, so the ripple keeps its pace across them:
            // after a row of 10 tiles the next one starts 0.2 later.
            delay += 0.02f;
        }
}

void ColorField::RemoveMe() {
    for (auto& line : tiles)
        for (Tile*& tile : line) {
            if (tile) tile->RemoveMe();
            // The slots stay, so lookups return null and a second call does nothing.
            tile = nullptr;
        }
}

bool ColorField::areColliderTiles() const {
    // One tile stands for the whole field; once it is removed the answer is false.
    const Tile* first = GetTileInRowColumn(0, 0);
    return first && first->node() && first->node()->getComponent<platform::Collider2D>() != nullptr;
}
