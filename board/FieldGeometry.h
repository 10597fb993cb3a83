#pragma once
// Where the tiles of one colour field go, which cut shape each gets and how it is flipped.
// Pure functions with no scene behind them, so the level-authoring tool and the tests can
// lay out a board (and reason about which tiles touch) without building one.
//
// Board units: a full tile is 1 wide, x grows to the right and y upward, the vertical
// mirror lies on x = 0 and the horizontal mirror on y = 0. Row indices count away from a
// horizontal mirror and column indices away from a vertical one.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace FieldGeometry {

// Mirror axes: the side of the field on which its mirror lies.
inline const std::string AXIS_BOTTOM = "bottom";
inline const std::string AXIS_TOP = "top";
inline const std::string AXIS_LEFT = "left";
inline const std::string AXIS_RIGHT = "right";
inline const std::string AXIS_BOTTOM_RIGHT = "bottomRight";
inline const std::string AXIS_BOTTOM_LEFT = "bottomLeft";
inline const std::string AXIS_TOP_RIGHT = "topRight";
inline const std::string AXIS_TOP_LEFT = "topLeft";

bool IsTopAxis(const std::string& axis);       // "top", "topLeft", "topRight"
bool IsBottomAxis(const std::string& axis);    // "bottom", "bottomLeft", "bottomRight"
bool IsRightSideAxis(const std::string& axis); // "right", "bottomRight", "topRight"
bool IsLeftSideAxis(const std::string& axis);  // "left", "bottomLeft", "topLeft"
// "1horizontal" for top/bottom, "1vertical" for left/right, "2" for anything else.
std::string MirrorTypeForAxis(const std::string& axis);

// Where a field's tiles start and how far apart they are. The board works in float; the
// level tool asks for the same placement in double, so float rounding never decides between
// two equally near tiles in its search.
template <class Real>
struct BasicPositionsAndDirectionModifiers {
    int rowDirectionModifier = 1;
    int columnDirectionModifier = 1;
    Real tileWidth = 1;
    Real tileHeight = 1;
    Real baseXPos = 0;
    Real baseYPos = 0;
    Real xJump = 1;
    Real yJump = 1;
};
using PositionsAndDirectionModifiers = BasicPositionsAndDirectionModifiers<float>;

template <class Real>
struct BasicTileCreationInfo {
    std::string finalTileType;
    bool flipHorizontally = false;
    bool flipVertically = false;
    Real width = 1;
    Real height = 1;
    Real finalXPos = 0;
    Real finalYPos = 0;
    bool createTile = true;
};
using TileCreationInfo = BasicTileCreationInfo<float>;

// The field being laid out: a level shape ("square", "triangle", "hexagon"), its size and
// its mirror axis.
struct FieldSpec {
    std::string tileType;
    int rows = 0;
    int columns = 0;
    std::string mirrorAxis;
    std::string mirrorType() const { return MirrorTypeForAxis(mirrorAxis); }
};

float GetBaseXPos(const FieldSpec& field, float xJump);
float GetBaseYPos(const FieldSpec& field, float yJump);
PositionsAndDirectionModifiers GetPositionsAndDirectionModifiers(const FieldSpec& field);
bool GetTriangleHalfFlipHorizontally(const FieldSpec& field, int column);
TileCreationInfo GetTileCreationInfo(const FieldSpec& field, const PositionsAndDirectionModifiers& modifiers,
                                     int row, int column);
// The same placement in double precision.
BasicPositionsAndDirectionModifiers<double> GetPrecisePositionsAndDirectionModifiers(const FieldSpec& field);
BasicTileCreationInfo<double> GetTileCreationInfo(const FieldSpec& field,
                                                  const BasicPositionsAndDirectionModifiers<double>& modifiers,
                                                  int row, int column);
// Template name for a tile type ("TileSquare" …); the empty name for anything else.
std::string GetResourceNameByType(const std::string& tileType);

// ---- shapes ---------------------------------------------------------------------------
// The outline of each tile type as its template draws it, unflipped, around the tile's
// anchor, counter-clockwise. Full shapes are 1 wide; the cut shapes are the upper half
// ("hexagonHalf5"), right half ("hexagonHalf4") and upper-right quarter ("hexagonQuarter")
// of the hexagon and the right half of the upward triangle ("triangleHalf"), each keeping
// the full shape's centre as anchor, so every straight cut lies on the field's edge or on
// a mirror. Triangles are as tall as their row step and hexagons four thirds of theirs,
// so neighbouring outlines meet edge to edge.
constexpr float TRIANGLE_HEIGHT = 0.867f * 0.95f;
constexpr float HEXAGON_HEIGHT = 1.154f * 0.76f / 0.75f;
std::vector<platform::Vec2> ShapeOutline(const std::string& tileType);
// Centre of the largest circle inside the unflipped outline, and its radius: where a gem
// or marker sits.
platform::Vec2 ShapeInnerCentre(const std::string& tileType);
float ShapeInnerRadius(const std::string& tileType);

// ---- whole fields -----------------------------------------------------------------------
struct CellLayout {
    int row = 0;
    int column = 0;
    TileCreationInfo info;
    // The outline placed on the board (flips applied), counter-clockwise.
    std::vector<platform::Vec2> outline;
    platform::Vec2 centre; // the inner centre placed on the board
};

// Every tile the field creates, in creation order (row by row, column by column).
std::vector<CellLayout> LayoutField(const FieldSpec& field);
// The outline of one tile placed on the board.
std::vector<platform::Vec2> PlacedOutline(const TileCreationInfo& info);
// Length of the boundary two placed outlines share (0 when they only meet at a point or
// not at all).
float SharedEdgeLength(const std::vector<platform::Vec2>& a, const std::vector<platform::Vec2>& b);
// Tiles that share an edge: a stroke can pass from one to the other without touching a
// third tile.
bool AreNeighbours(const CellLayout& a, const CellLayout& b);

// For each cell of `cells`, the indices of the cells it shares an edge with.
std::vector<std::vector<int>> NeighbourIndices(const std::vector<CellLayout>& cells);
// Whether the cells of the field for which `inSet(row, column)` holds form one group
// joined by shared edges (true for an empty set). A One Touch stroke may cross filled
// tiles again, so such a group can always be filled in one stroke.
bool IsEdgeConnected(const FieldSpec& field, const std::function<bool(int row, int column)>& inSet);

// ---- field sets ---------------------------------------------------------------------------
// Axes of the fields of a level in field-index order (the last field shows the answer);
// empty for an unknown mirror type. In the Runway world the vertical pair is exchanged.
std::vector<std::string> FieldAxes(const std::string& mirrorType, bool runwayWorld);
// Whether field `index` of a level with this mirror type accepts touches.
bool FieldAcceptsTouches(const std::string& mirrorType, int index, bool allFieldsInteractable, bool editorWorld);
// Seconds between two tiles showing up while a level is built.
float GetTileSpawnDelayTimeAddon(int rows, int columns);

} // namespace FieldGeometry
