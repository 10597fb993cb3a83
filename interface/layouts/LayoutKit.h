#pragma once
// Small building blocks the screen layouts are written with: placed nodes, panels, buttons,
// texts, icons and stars, plus theme tints that follow the level theme whenever a screen
// opens. Shapes and icons come from the shared style kit.
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Render.h"
#include "platform/Ui.h"

class Star;

namespace LayoutKit {

using platform::Vec2;

// Canvas anchors.
inline constexpr Vec2 TOP_LEFT{0, 1}, TOP{0.5f, 1}, TOP_RIGHT{1, 1}, LEFT{0, 0.5f}, CENTRE{0.5f, 0.5f},
    RIGHT{1, 0.5f}, BOTTOM_LEFT{0, 0}, BOTTOM{0.5f, 0}, BOTTOM_RIGHT{1, 0};

// Which theme colour an element takes when its screen opens.
enum class Role { Fill, Blank, Back, FillLight, BackDark, Text };

class ThemeTint : public platform::Component {
public:
    Role role = Role::Fill;
    float alpha = 1;
};

// Recolours every tinted element below `root` with the game flow's current theme.
void ApplyTheme(platform::Node* root);
// The theme colour of a role right now (the first theme when no game flow runs).
platform::Color ThemeColor(Role role);
platform::Image* Tint(platform::Image* image, Role role, float alpha = 1);
platform::Text* Tint(platform::Text* text, Role role, float alpha = 1);

platform::RectTransform* RectOf(const platform::Component* c);
platform::RectTransform* RectOf(const platform::Node* n);

// A node with a rectangle: anchored at `anchor` (pivot the same unless given), offset `pos`.
platform::Node* MakeNode(platform::Node* parent, const std::string& name, Vec2 size, Vec2 anchor = CENTRE,
                         Vec2 pos = {0, 0});
platform::Node* MakeNode(platform::Node* parent, const std::string& name, Vec2 size, Vec2 anchor, Vec2 pos,
                         Vec2 pivot);
// Stretched over the whole parent.
platform::Node* MakeFill(platform::Node* parent, const std::string& name);
// The portrait column a screen is laid out in: 1080 units wide, centred, scaled down as a
// whole where the screen is narrower and always as tall as the screen, so what hangs from
// its top and bottom follows the screen's edges.
platform::Node* MakeColumn(platform::Node* parent, const std::string& name = "Column");
// A centred group of `size` (a popup's card) kept `margin` clear of the parent's sides,
// scaled down as a whole where it cannot fit.
platform::Node* MakeFitted(platform::Node* parent, const std::string& name, Vec2 size, Vec2 margin = {24, 24});
// A piece beside the column (the stars counter, the language flag) shrinks with it.
void ShrinkWithColumn(platform::Component* piece);
// A bar's content row, `height` high: as wide as the bar, its buttons and texts shrinking
// with the column on narrow screens, centred on the bar's lower `height` units.
platform::Node* MakeBarRow(platform::Node* bar, const std::string& name, float height);
void Place(const platform::Component* c, Vec2 anchor, Vec2 pos);

platform::Image* MakePanel(platform::Node* parent, const std::string& name, Vec2 size, platform::Color color,
                           float cornerRadius);
platform::Image* MakeImage(platform::Node* parent, const std::string& name, Vec2 size, platform::SpritePtr sprite,
                           platform::Color color = platform::Color::white());
platform::Image* MakeIcon(platform::Node* parent, const std::string& name, const std::string& icon, float size,
                          platform::Color color = platform::Color::white());
platform::Text* MakeText(platform::Node* parent, const std::string& name, Vec2 size, int fontSize,
                         platform::Color color, platform::TextAnchor alignment = platform::TextAnchor::MiddleCenter);
// A rounded button with the white "Light" overlay and a label; with an icon the label sits
// to its right (the icon-and-label layout re-centres both when the text is set).
platform::Button* MakeButton(platform::Node* parent, const std::string& name, Vec2 size, platform::Color color,
                             const std::string& text, const std::string& icon = "", int fontSize = 56);
// A round icon-only button.
platform::Button* MakeIconButton(platform::Node* parent, const std::string& name, float size, platform::Color color,
                                 const std::string& icon);
Star* MakeStar(platform::Node* parent, const std::string& name, float size);

platform::SpritePtr Icon(const std::string& name);
// The gold of stars and rewards.
inline constexpr platform::Color GOLD{0.965f, 0.765f, 0.263f, 1};

} // namespace LayoutKit
