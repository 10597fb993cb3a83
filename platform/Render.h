#pragma once
// Sprites, sprite renderers, sprite masks, the orthographic camera and the draw list.
//
// Sprites are vector pictures: convex polygons with colours in the sprite's local units.
// Every frame the engine flattens the scene (through the main camera) and then the
// interface canvases into a DrawList of coloured triangles, text runs and clip
// rectangles; front ends only present that list. Polygon edges are anti-aliased in the
// engine by a one-pixel feathered fringe, so every front end looks the same.
//
// A renderer whose sprite, colour and place on screen are what they were last frame hands
// the list the same triangles as then, without making them again, and the list marks them
// as the same (DrawPiece), so that comparing a frame with the last one skips them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

// One convex polygon of a sprite, counter-clockwise, in sprite units.
struct Polygon {
    std::vector<Vec2> points;
    Color color = Color::white();
    // Edges listed here are drawn without feathering (inner seams between polygons of
    // one picture); index i is the edge points[i] -> points[i+1].
    std::vector<int> hardEdges;
};

struct Sprite;
using SpritePtr = std::shared_ptr<const Sprite>;

struct Sprite {
    std::string name;
    std::vector<Polygon> polygons;
    Rect bounds; // local bounding box (x, y = lower-left)

    // Builds a sprite and computes its bounds from the polygons.
    static std::shared_ptr<const Sprite> make(std::string name, std::vector<Polygon> polygons);
    // Handy shapes, centred on the origin.
    static std::shared_ptr<const Sprite> rect(std::string name, float w, float h, Color c = Color::white());
    static std::shared_ptr<const Sprite> roundedRect(std::string name, float w, float h, float radius,
                                                     Color c = Color::white(), int cornerSegments = 6);
    static std::shared_ptr<const Sprite> circle(std::string name, float radius, Color c = Color::white(),
                                                int segments = 32);
    static std::shared_ptr<const Sprite> regularPolygon(std::string name, int sides, float radius, float rotationDeg,
                                                        Color c = Color::white());
};

// Coordinates in the draw list are screen pixels with the origin at the TOP-left corner
// and y growing downwards (what every presenter expects).
struct DrawVertex {
    Vec2 pos;
    Color color; // straight (not premultiplied) alpha
};

enum class MaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

// How a renderer turns its colour's alpha into coverage. ZeroMeansOpaque draws a colour
// whose alpha is exactly 0 as opaque (tiles keep their palette colour with alpha 0) and
// any other alpha as it is.
enum class AlphaMode { Normal, ZeroMeansOpaque };

class SpriteRenderer : public Component {
public:
    SpriteRenderer() : Component(DrawRole::Renderer) {}
    SpritePtr sprite;
    Color color = Color::white(); // multiplies the sprite's polygon colours
    int sortingLayer = 0;         // draws before higher layers
    int sortingOrder = 0;         // within a layer; ties keep scene order (both: -32768..32767)
    bool flipX = false, flipY = false;
    MaskInteraction maskInteraction = MaskInteraction::None;
    AlphaMode alphaMode = AlphaMode::Normal;

    // World-space axis-aligned bounds of the sprite under the node's transform (zero
    // size at the node's position when there is no sprite).
    Bounds bounds() const;
    // Shown only when enabled and the node is active in the hierarchy.
    bool isVisible() const { return isActiveAndEnabled() && sprite != nullptr; }

    // The draw list's own: the triangles it was given for this renderer the last time and
    // what they were made from. Used again while the sprite, the colour and the transform
    // to the screen are the same to the bit (so they are the same triangles).
    struct Retained {
        std::uint64_t stamp = 0, generation = 0;
        SpritePtr sprite; // held, so a new sprite at a freed one's address is not taken for it
        Affine toDraw;
        Color color;
        std::vector<DrawVertex> vertices;
        std::uint8_t corners = 0; // DrawPiece::corners
    };
    mutable Retained retained;
};

// A sprite mask clips the renderers with a mask interaction that lie under the mask
// node's parent (the mask's siblings and everything below them), to the mask's convex
// shape (the convex hull of its sprite, under the mask node's transform). With a custom
// range only renderers whose sortingOrder is > backSortingOrder and <= frontSortingOrder
// are affected. A renderer visible inside masks with no mask in reach is not drawn; with
// several masks in reach it shows inside any of them (outside all of them, respectively).
class SpriteMask : public Component {
public:
    SpriteMask() : Component(DrawRole::Mask) {}
    SpritePtr sprite;
    bool isCustomRangeActive = false;
    int frontSortingOrder = 0;
    int backSortingOrder = 0;
    Bounds bounds() const;
    // The clip polygon in world space (convex, counter-clockwise).
    std::vector<Vec2> worldPolygon() const;
    // The convex hull of the sprite in its own units (counter-clockwise), cached per sprite.
    const std::vector<Vec2>& localHull() const;
    // Whether a renderer with this sortingOrder falls in the mask's range.
    bool affectsSortingOrder(int sortingOrder) const {
        return !isCustomRangeActive || (sortingOrder > backSortingOrder && sortingOrder <= frontSortingOrder);
    }

private:
    mutable SpritePtr p_hullOf; // held, so a new sprite at a freed one's address is not taken for it
    mutable std::vector<Vec2> p_hull;
};

// Orthographic camera looking down -z. Screen pixels have their origin at the lower-left
// corner of the screen (Screen::width() x Screen::height()).
class Camera : public Component {
public:
    float orthographicSize = 5; // half the visible height in world units
    Color backgroundColor = Color(0, 0, 0, 1);

    static Camera* main(); // the first enabled camera, or null

    Vec3 ScreenToWorldPoint(Vec3 screen) const; // keeps z
    Vec3 WorldToScreenPoint(Vec3 world) const;  // keeps z
    Vec2 screenToWorld(Vec2 screen) const { return ScreenToWorldPoint({screen.x, screen.y, 0}).xy(); }
    Vec2 worldToScreen(Vec2 world) const { return WorldToScreenPoint({world.x, world.y, 0}).xy(); }
    float worldUnitsPerPixel() const;
    // World -> screen pixels (lower-left origin) for the current screen size.
    Affine worldToScreenMatrix() const;
    void awake() override;
    void onDestroy() override;
    ~Camera() override;
};

// ---- the draw list handed to front ends ---------------------------------------------

// A run of a Triangles command's vertices that one renderer or image emitted. Two pieces with
// the same stamp hold the same vertices, so two frames' lists can be compared without
// reading what they share; a piece made afresh gets a stamp never used before.
struct DrawPiece {
    std::uint32_t first = 0, count = 0; // vertices of the command
    std::uint64_t stamp = 0;
    // Where two consecutive triangles could be an opaque axis-aligned rectangle: only
    // triangles whose vertices are all opaque and take two x and two y values can be half
    // of one (draw::rectangleCorner). Bits: two such triangles follow each other inside the
    // piece (PAIR), the first (FIRST) or the last (LAST) triangle is one.
    enum : std::uint8_t { PAIR = 1, FIRST = 2, LAST = 4 };
    std::uint8_t corners = 0;
};

struct DrawCommand {
    enum Kind { Triangles, Text, Clip, NoClip } kind = Triangles;
    // Triangles: every three vertices form one triangle.
    std::vector<DrawVertex> vertices;
    // Triangles, when the builder made them: the pieces that `vertices` is made of, in
    // order. Code that changes `vertices` clears `pieces` (or keeps them true).
    std::vector<DrawPiece> pieces;
    // Whether `pieces` describes all of `vertices`.
    bool hasPieces() const {
        return !pieces.empty() && pieces.front().first == 0 &&
               std::size_t(pieces.back().first) + pieces.back().count == vertices.size();
    }
    // Text: one line of UTF-8 text drawn with its top-left corner at `origin`.
    std::string text;
    float fontSize = 0; // pixels
    bool bold = false;
    Vec2 origin;
    Color color;
    // Clip: later commands are clipped to this rectangle (x, y = top-left) until NoClip.
    Rect clip;
};

struct DrawList {
    int width = 0, height = 0;
    Color clearColor = Color(0, 0, 0, 1);
    std::vector<DrawCommand> commands;
};

class Renderer {
public:
    // Flattens the scene and the interface canvases into a draw list for the current screen.
    static DrawList buildDrawList();
    // The same into `out`, reusing its buffers (front ends that draw every frame keep one list).
    // Vertices `out` already holds from an earlier build are left where they are the same.
    static void buildDrawList(DrawList& out);
    // Every renderer makes its triangles afresh in the next build (a list built from
    // nothing, to compare with).
    static void forgetRetained();
};

} // namespace platform
