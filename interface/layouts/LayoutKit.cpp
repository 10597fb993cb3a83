/*
 * Gives the screen builders one set of helpers for making nodes, images, texts and buttons. Many
 * calls go on to Style, and this layer then adjusts what comes back: pivots, button gloss and
 * icons the kit lacks. Colour by role goes through Tint, which paints at once and leaves a
 * ThemeTint on the node; ApplyTheme later walks those tags and repaints. A colour set directly on
 * a tagged graphic therefore lasts only until the next ApplyTheme reaches it.
 */
#include "interface/layouts/LayoutKit.h"

#include <vector>

#include "interface/Style.h"
#include "interface/Star.h"
#include "interface/layouts/ScreenIcons.h"
#include "platform/Node.h"

namespace LayoutKit {

using namespace platform;

// Reads the theme on each call, so a colour kept from an earlier call goes stale when the theme
// changes.
Color ThemeColor(Role role) {
    const Style::Theme theme = Style::CurrentTheme();
    switch (role) {
    case Role::Fill: return theme.fill;
    case Role::Blank: return theme.blank;
    case Role::Back: return theme.back;
    case Role::FillLight: return Style::Lighten(theme.fill, 0.55f);
    case Role::BackDark: return Style::Darken(theme.back, 0.35f);
    case Role::Text: return Style::Darken(theme.back, 0.15f);
    }
    // Reached only by a value outside the roles listed above.
    return theme.fill;
}

// Repaints the tagged graphics under root and keeps each tag's own alpha: a Fill tag at 0.35 gets
// the new fill colour, still at 0.35. A tag on a node without a graphic is passed over.
void ApplyTheme(Node* root) {
    if (!root) return;
    std::vector<ThemeTint*> tints;
    root->getComponentsInChildren<ThemeTint>(tints);
    for (ThemeTint* t : tints)
        if (auto* g = t->node()->getComponent<Graphic>()) g->color = ThemeColor(t->role).withAlpha(t->alpha);
}

Image* Tint(Image* image, Role role, float alpha) {
    if (!image) return image;
    auto* t = image->node()->getComponent<ThemeTint>();
    // Keeps one tag per node: a second Tint rewrites the tag it finds, so ApplyTheme does not meet
    // two roles for one graphic.
    if (!t) t = image->node()->addComponent<ThemeTint>();
    t->role = role;
    t->alpha = alpha;
    image->color = ThemeColor(role).withAlpha(alpha);
    return image;
}

Text* Tint(Text* text, Role role, float alpha) {
    if (!text) return text;
    auto* t = text->node()->getComponent<ThemeTint>();
    if (!t) t = text->node()->addComponent<ThemeTint>();
    t->role = role;
    t->alpha = alpha;
    text->color = ThemeColor(role).withAlpha(alpha);
    return text;
}

RectTransform* RectOf(const Component* c) { return Style::RectOf(c); }
RectTransform* RectOf(const Node* n) { return Style::RectOf(n); }

Node* MakeNode(Node* parent, const std::string& name, Vec2 size, Vec2 anchor, Vec2 pos, Vec2 pivot) {
    Node* n = Style::MakeNode(parent, name, size, anchor, pos);
    // Set after the node is placed, so the rectangle shifts about its anchored position, which
    // stays as given.
    RectOf(n)->pivot = pivot;
    return n;
}

Node* MakeNode(Node* parent, const std::string& name, Vec2 size, Vec2 anchor, Vec2 pos) {
    return Style::MakeNode(parent, name, size, anchor, pos);
}

Node* MakeFill(Node* parent, const std::string& name) { return Style::MakeFill(parent, name); }

Node* MakeColumn(Node* parent, const std::string& name) {
    Node* n = MakeNode(parent, name, {1080, 1920});
    auto* fit = n->addComponent<ScaleToFit>();
    fit->designSize = {1080, 1920};
    fit->fillHeight = true;
    return n;
}

void ShrinkWithColumn(Component* piece) {
    RectTransform* rt = RectOf(piece);
    if (!rt) return;
    auto* fit = piece->node()->addComponent<ScaleToFit>();
    // The size is read at this moment, so it has to be set before the call; a later resize does
    // not reach designSize.
    fit->designSize = rt->sizeDelta;
    fit->referenceWidth = 1080;
}

Node* MakeBarRow(Node* bar, const std::string& name, float height) {
    // Centred on the bar's lower `height` units: a bar grown for a notch carries it down.
    Node* n = MakeNode(bar, name, {1080, height}, BOTTOM, {0, height / 2}, CENTRE);
    auto* fit = n->addComponent<ScaleToFit>();
    fit->designSize = {1080, height};
    fit->fillWidth = true;
    return n;
}

Node* MakeFitted(Node* parent, const std::string& name, Vec2 size, Vec2 margin) {
    Node* n = MakeNode(parent, name, size);
    auto* fit = n->addComponent<ScaleToFit>();
    fit->designSize = size;
    fit->margin = margin;
    return n;
}

// The anchor serves as the pivot too, so pos runs from a point of the parent to the same point of
// the piece: TOP_LEFT with {36, -40} puts the piece's top-left corner 36 in and 40 down. A
// stretched piece loses its stretch, because both anchors become equal.
void Place(const Component* c, Vec2 anchor, Vec2 pos) {
    if (auto* rt = RectOf(c)) {
        rt->anchorMin = rt->anchorMax = anchor;
        rt->pivot = anchor;
        rt->anchoredPosition = pos;
    }
}

Image* MakePanel(Node* parent, const std::string& name, Vec2 size, Color color, float cornerRadius) {
    return Style::MakePanel(parent, name, size, color, cornerRadius);
}

Image* MakeImage(Node* parent, const std::string& name, Vec2 size, SpritePtr sprite, Color color) {
    return Style::MakeImage(parent, name, size, std::move(sprite), color);
}

Image* MakeIcon(Node* parent, const std::string& name, const std::string& icon, float size, Color color) {
    // The kit draws its star gold already.
    if (icon == "star" && color == GOLD) color = Color::white();
    return Style::MakeImage(parent, name, {size, size}, Icon(icon), color);
}

Text* MakeText(Node* parent, const std::string& name, Vec2 size, int fontSize, Color color, TextAnchor alignment) {
    return Style::MakeText(parent, name, size, fontSize, color, alignment);
}

namespace {
// The kit's bottom lip runs the full width; inset it so it stays inside the rounded corners.
void insetShade(Button* button) {
    Node* shade = button->node()->find("Shade");
    auto* bg = static_cast<Image*>(button->targetGraphic);
    if (!shade || !bg) return;
    // Takes one corner radius off each end: a width of 300 with radius 44 leaves 212.
    if (auto* rt = RectOf(shade)) rt->sizeDelta.x = RectOf(bg)->sizeDelta.x - 2 * bg->cornerRadius;
}
} // namespace

Button* MakeButton(Node* parent, const std::string& name, Vec2 size, Color color, const std::string& text,
                   const std::string& icon, int fontSize) {
    Button* b = Style::MakeButton(parent, name, size, color, text, icon, fontSize);
    // A label-only button keeps its label centred; the kit's own fitting is the screens' job.
    if (Text* label = b->node()->getComponentInChildren<Text>()) label->bestFit = false;
    // The test for an existing child keeps an icon the kit has drawn from being doubled.
    if (!icon.empty() && !b->node()->find("Icon")) {
        // Icons the kit does not draw (mirror types) come from the screens' own set.
        Style::MakeImage(b->node(), "Icon", {size.y * 0.55f, size.y * 0.55f}, Icon(icon));
    }
    // An icon without a label stands in the middle.
    if (!icon.empty() && text.empty())
        if (auto* ic = RectOf(b->node()->find("Icon"))) ic->anchoredPosition = {0, 0};
    insetShade(b);
    // The gloss is a band along the top drawn under the label, never a veil over its upper half.
    if (Node* light = b->node()->find("Light")) {
        light->setAsFirstSibling();
        // Only the height changes: a button 170 high gets a band of 27.2.
        if (auto* rt = RectOf(light)) rt->sizeDelta.y = size.y * 0.16f;
    }
    return b;
}

Button* MakeIconButton(Node* parent, const std::string& name, float size, Color color, const std::string& icon) {
    Button* b = Style::MakeIconButton(parent, name, size, color, icon);
    // On a round button the gloss is a small highlight inside the circle.
    if (auto* light = RectOf(b->node()->find("Light"))) {
        // For size 130 this is 52 by 10.4, set at -18.2, with a radius of 5.2, half the height,
        // that rounds its ends fully.
        light->sizeDelta = {size * 0.4f, size * 0.08f};
        light->anchoredPosition = {0, -size * 0.14f};
        if (auto* img = light->node()->getComponent<Image>()) img->cornerRadius = size * 0.04f;
    }
    // Fills in the picture only where the kit left the Icon child without a sprite; one it set
    // itself is kept.
    if (Node* ic = b->node()->find("Icon"))
        if (auto* img = ic->getComponent<Image>(); img && !img->sprite) img->sprite = Icon(icon);
    return b;
}

Star* MakeStar(Node* parent, const std::string& name, float size) {
    return Style::MakeStar(parent, name, size);
}

// The kit's own drawing wins when both sets know a name; ScreenIcons is asked only when the kit
// returns nothing.
SpritePtr Icon(const std::string& name) {
    if (SpritePtr kit = Style::Icon(name)) return kit;
    return ScreenIcons::Get(name);
}

} // namespace LayoutKit
