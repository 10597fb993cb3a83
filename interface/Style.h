#pragma once
// The interface's look in one place: palette, font sizes and builders for the pieces every
// screen is made of (panels, rounded buttons with their "Light" overlay, texts, stars and
// vector icons). Builders create nodes under a parent and return the component a screen
// keeps; sizes are canvas units of the 1080 x 1920 reference canvas.
//
// Button structure (the text fitting and the disabled look rely on it):
//   <name>        Image (rounded, sliced) + Button, targetGraphic = that image
//     Shade       dark lip along the bottom edge (first child)
//     Text        the label (first Text of the button)
//     Icon        optional icon (first image after the background, "Light" and "Shade" skipped)
//     Light       white gloss over the upper half, alpha generalLightAlpha (last child)
#include <string>

#include "platform/Math.h"
#include "platform/Render.h"
#include "platform/Ui.h"

namespace platform {
class Node;
}
class Star;

namespace Style {

using platform::Color;
using platform::Vec2;

// ---- palette -----------------------------------------------------------------------------
inline constexpr Color GOLD = Color::hex(0xF6C343);
inline constexpr Color GOLD_DARK = Color::hex(0xD99A1E);
inline constexpr Color TEXT_LIGHT = Color::white();
inline constexpr Color TEXT_DARK = Color::hex(0x2B2F3A);
inline constexpr Color PANEL = Color::hex(0xFBFBFD);
inline constexpr Color SHADOW{0, 0, 0, 0.22f};
// Translucent black for icon details: reads on every tint.
inline constexpr Color DETAIL{0, 0, 0, 0.32f};
inline constexpr Color DISABLED_GREY = Color::hex(0x9AA0AA);
inline constexpr Color SUCCESS = Color::hex(0x5CC46A);
inline constexpr Color DANGER = Color::hex(0xE4574E);

// The current theme (the game flow's fill, blank and back colours), or the first theme's
// look before any theme is applied.
struct Theme {
    Color fill, blank, back;
};
Theme CurrentTheme();
Color Lighten(Color c, float t);
Color Darken(Color c, float t);

// ---- type sizes ----------------------------------------------------------------------------
inline constexpr int FONT_TITLE = 84;
inline constexpr int FONT_HEADING = 64;
inline constexpr int FONT_BUTTON = 56;
inline constexpr int FONT_BODY = 46;
inline constexpr int FONT_SMALL = 34;

// ---- metrics --------------------------------------------------------------------------------
inline constexpr float BUTTON_HEIGHT = 150;
inline constexpr float BUTTON_RADIUS = 44;
inline constexpr float PANEL_RADIUS = 48;
inline constexpr float ICON_BUTTON = 120;

// ---- anchors --------------------------------------------------------------------------------
inline constexpr Vec2 TOP_LEFT{0, 1}, TOP{0.5f, 1}, TOP_RIGHT{1, 1}, LEFT{0, 0.5f}, CENTRE{0.5f, 0.5f},
    RIGHT{1, 0.5f}, BOTTOM_LEFT{0, 0}, BOTTOM{0.5f, 0}, BOTTOM_RIGHT{1, 0};

// ---- builders -------------------------------------------------------------------------------
platform::RectTransform* RectOf(const platform::Component* c);
platform::RectTransform* RectOf(const platform::Node* n);

// A node with a RectTransform anchored (and pivoted) at `anchor`, offset `pos`.
platform::Node* MakeNode(platform::Node* parent, const std::string& name, Vec2 size, Vec2 anchor = CENTRE,
                         Vec2 pos = {0, 0});
// A node stretched over its parent.
platform::Node* MakeFill(platform::Node* parent, const std::string& name);

// A rounded (sliced) panel; a radius of 0 gives a plain rectangle.
platform::Image* MakePanel(platform::Node* parent, const std::string& name, Vec2 size, Color color,
                           float cornerRadius);
// An image of a sprite with its aspect kept; not a press target.
platform::Image* MakeImage(platform::Node* parent, const std::string& name, Vec2 size, platform::SpritePtr sprite,
                           Color color = Color::white());
// An icon of Icon(icon) in a square box.
platform::Image* MakeIcon(platform::Node* parent, const std::string& name, const std::string& icon, float size,
                          Color color = Color::white());
// A single-line text; its best-fit limits run from a third of fontSize up to fontSize
// (the text fitting switches best fit on only when the text overflows).
platform::Text* MakeText(platform::Node* parent, const std::string& name, Vec2 size, int fontSize, Color color,
                         platform::TextAnchor alignment = platform::TextAnchor::MiddleCenter);
// A rounded button (structure above). `label` is a translation key when the table knows it,
// else shown as written; an empty icon gives a label-only button with a centred label.
platform::Button* MakeButton(platform::Node* parent, const std::string& name, Vec2 size, Color color,
                             const std::string& label, const std::string& icon = "", int fontSize = FONT_BUTTON);
// A round button holding only an icon.
platform::Button* MakeIconButton(platform::Node* parent, const std::string& name, float size, Color color,
                                 const std::string& icon);
// A star widget: "Background" (the empty star) and "Fill" (gold) images on a Star component.
Star* MakeStar(platform::Node* parent, const std::string& name, float size);
// A full-screen image (covers, backgrounds), press target so it blocks what lies below.
platform::Image* MakeCover(platform::Node* parent, const std::string& name, Color color);

// ---- icons ----------------------------------------------------------------------------------
// Clear vector icons drawn in a 100 x 100 box around the origin, white (an image's colour
// tints them) with translucent dark details; the star is gold. Names: basic, oneTouch,
// jungle, gems, runway, endless, myLevels, editor, lock, star, starOutline, clock, soundOn,
// soundOff, options, save, clear, play, delete, back, arrow, check, close, square, triangle,
// hexagon, flagEnglish, flagGerman, flagSpanish, flagChinese. Null for an unknown name.
platform::SpritePtr Icon(const std::string& name);
// A soft round particle and the tile-shape particles.
platform::SpritePtr ParticleDot();
platform::SpritePtr ParticleSquare();
platform::SpritePtr ParticleTriangle();
platform::SpritePtr ParticleHexagon();
platform::SpritePtr ParticleStar();

} // namespace Style
