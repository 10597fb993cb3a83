/*
 * Builds the interface scene in code: one function creates the canvas, the managers and the
 * layers, and stores what the small builders return in the InterfaceManager's fields. Backdrops,
 * shadows and the splash logo are drawn from polygons made here. Screens needed from the start are
 * built at once, while menus and popups only leave a builder behind that runs when they are first
 * asked for. Both ways take the drawing order from one list of node names, so a layer's name and
 * its entry in that list must stay the same.
 */
#include "interface/InterfaceSceneLayout.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/ColorsDB.h"
#include "interface/AudioSourcesManager.h"
#include "interface/CampaignDisplayer.h"
#include "interface/EditorMenu.h"
#include "interface/LevelTimer.h"
#include "interface/MainMenu.h"
#include "interface/MyLevelsMenu.h"
#include "interface/MyStars.h"
#include "interface/InterfaceManager.h"
#include "interface/LanguageSelectionScreen.h"
#include "interface/ObjectPoolManager.h"
#include "interface/RunwayStatus.h"
#include "interface/SaveProblemNotice.h"
#include "interface/ScreenLayouts.h"
#include "interface/Sounds.h"
#include "interface/SplashScreen.h"
#include "interface/Style.h"
#include "interface/TopBar.h"
#include "interface/UIParticlesManager.h"
#include "interface/layouts/LayoutKit.h"
#include "interface/popups/PopupConfirmation.h"
#include "interface/popups/PopupGameReview.h"
#include "interface/popups/PopupGuide.h"
#include "interface/popups/PopupLevelComplete.h"
#include "interface/popups/PopupLevelFailed.h"
#include "interface/popups/PopupLevelOptions.h"
#include "interface/popups/PopupMyLevelSelected.h"
#include "interface/popups/PopupSaveEditorLevel.h"
#include "play/LevelColorsAndBackgroundsDisplayer.h"
#include "play/LevelScaleAndBordersManager.h"
#include "play/PlaySceneLayout.h"
#include "platform/Node.h"
#include "platform/Templates.h"
#include "platform/Ui.h"

using namespace platform;
using namespace Style;

namespace {

// ---- small helpers ---------------------------------------------------------------------------

Node* stretchTop(Node* parent, const std::string& name, float height) {
    // Both anchors lie on the parent's top edge and the pivot is the strip's own top, so the
    // height grows downwards and a width delta of 0 means the parent's full width.
    Node* n = Node::create(name, parent);
    auto* rt = n->addComponent<RectTransform>();
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    rt->sizeDelta = {0, height};
    return n;
}

// The counterpart for the lower edge: the pivot is the strip's bottom, so the height grows upwards
// and y lifts the whole strip off the parent's edge.
Node* stretchBottom(Node* parent, const std::string& name, float height, float y = 0) {
    Node* n = Node::create(name, parent);
    auto* rt = n->addComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 0};
    rt->pivot = {0.5f, 0};
    rt->anchoredPosition = {0, y};
    rt->sizeDelta = {0, height};
    return n;
}

// A horizontal bar spanning the parent from `left` to `right` inset (canvas units), centred at y.
Node* stretchRow(Node* parent, const std::string& name, float left, float right, float y, float height) {
    // The width delta takes both insets off the parent's width, and half their difference shifts
    // the centre. With left 270 and right 60 on a parent 1080 wide, the row is 1080 - 330 = 750
    // wide and its centre moves 105 to the right, so it runs from 270 to 1020.
    Node* n = Node::create(name, parent);
    auto* rt = n->addComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 0};
    rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = {-(left + right), height};
    rt->anchoredPosition = {(left - right) * 0.5f, y};
    return n;
}

// The corners start at (x0, y0) and go round by way of (x1, y0). Edge 0 is therefore the bottom
// and edge 2 the top, and gradientSprite names its edges by these numbers, so keep the order.
Polygon quad(float x0, float y0, float x1, float y1, Color c) {
    return Polygon{{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, c, {}};
}

// Builds the outline from four quarter arcs of four points each, 30 degrees apart, 16 points in
// all. The centres go lower right, upper right, upper left, lower left, which matches the arcs'
// start angles of -90, 0, 90 and 180 degrees; another order would make the outline cross itself.
// The radius r must not exceed half of size, or the corner centres pass each other.
Polygon roundedSquare(float cx, float cy, float size, float r, Color c) {
    Polygon p;
    p.color = c;
    const float h = size / 2;
    const Vec2 centres[4] = {{cx + h - r, cy - h + r}, {cx + h - r, cy + h - r}, {cx - h + r, cy + h - r},
                             {cx - h + r, cy - h + r}};
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i <= 3; ++i) {
            const float a = (-90.0f + 90.0f * k + 30.0f * i) * 3.14159265f / 180.0f;
            p.points.push_back({centres[k].x + r * std::cos(a), centres[k].y + r * std::sin(a)});
        }
    return p;
}

// The same outline as roundedSquare, but given by its lower left and upper right corners, so width
// and height may differ. It needs x0 < x1 and y0 < y1, and r at most half the shorter side.
Polygon roundedSquareBox(float x0, float y0, float x1, float y1, float r, Color c) {
    Polygon p;
    p.color = c;
    const Vec2 centres[4] = {{x1 - r, y0 + r}, {x1 - r, y1 - r}, {x0 + r, y1 - r}, {x0 + r, y0 + r}};
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i <= 3; ++i) {
            const float a = (-90.0f + 90.0f * k + 30.0f * i) * 3.14159265f / 180.0f;
            p.points.push_back({centres[k].x + r * std::cos(a), centres[k].y + r * std::sin(a)});
        }
    return p;
}

// Top to bottom, a gentle lift of the colour: the backdrop of menus and the splash.
SpritePtr gradientSprite(const std::string& name, Color bottom, Color top, int bands = 32) {
    // The bands fill a 1 x 1 box that the image stretches to its own size. Each band takes the
    // colour at its middle, so the exact end colours are approached but not reached: with 32 bands
    // the lowest is 1/64 of the way from bottom to top.
    std::vector<Polygon> polys;
    for (int i = 0; i < bands; ++i) {
        const float t0 = static_cast<float>(i) / bands, t1 = static_cast<float>(i + 1) / bands;
        Polygon p = quad(0, t0, 1, t1, lerp(bottom, top, (t0 + t1) * 0.5f));
        // Only edges shared by two neighbouring bands are marked hard. The bottom of the first
        // band and the top of the last are the sprite's outline and stay unmarked.
        if (i > 0) p.hardEdges.push_back(0);
        if (i + 1 < bands) p.hardEdges.push_back(2);
        polys.push_back(std::move(p));
    }
    return Sprite::make(name, std::move(polys));
}

// Faint tiles laid out in mirror image about the vertical centre line, 1080 x 1920.
SpritePtr menuPatternSprite() {
    std::vector<Polygon> polys;
    // An invisible quad over the full area, so the sprite's extent does not depend on which tiles
    // the scatter below happens to keep.
    polys.push_back(quad(-540, -960, 540, 960, Color::clear()));
    // Tiles of 96 on a step of 120 leave gaps of 24. The first column is centred at 60 and its
    // mirror image at -60, which gives the same gap of 24 across the centre line. The last column
    // ends at 420 + 48 = 468, inside the half width of 540.
    const float size = 96, step = 120;
    for (int row = 0; row < 16; ++row)
        for (int col = 0; col < 4; ++col) {
            // A fixed scatter, so the backdrop is the same on every start.
            const unsigned h = static_cast<unsigned>(row * 7919 + col * 104729) * 2654435761u;
            // The top four bits give 0 to 15, and values below 8 leave the cell empty; row 0,
            // column 0 hashes to 0 and is one of these. Three other bits choose one of eight
            // alphas from 0.025 to 0.06. The multiplication is unsigned, so its overflow wraps in
            // a defined way.
            if ((h >> 28) < 8) continue;
            const float alpha = 0.025f + 0.035f * static_cast<float>((h >> 20) & 7) / 7.0f;
            const float x = 60 + step * static_cast<float>(col);
            const float y = -900 + step * static_cast<float>(row);
            polys.push_back(roundedSquare(x, y, size, 16, Color::white().withAlpha(alpha)));
            polys.push_back(roundedSquare(-x, y, size, 16, Color::white().withAlpha(alpha)));
        }
    return Sprite::make("MenuPattern", std::move(polys));
}

// The splash logo: a small shape of tiles in the five theme colours above the mirror, and
// its reflection below it, dimmer.
SpritePtr logoTilesSprite(bool reflection) {
    static const char* rows[] = {"...#...", "..###..", ".#####."};
    // One theme colour per row, warm at the tip, cool next to the mirror.
    static const Color colours[] = {ColorsDB::FILL_ORANGE, ColorsDB::FILL_PURPLE, ColorsDB::FILL_BLUE};
    std::vector<Polygon> polys;
    const float size = 84, step = 96;
    // An invisible box of 7 by 3 cells, 672 x 288, the size buildSplash gives the logo images. A
    // change to step or to the number of rows must be carried over there, or the tiles are
    // stretched.
    polys.push_back(quad(-3.5f * step, 0, 3.5f * step, 3 * step, Color::clear()));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 7; ++c) {
            const bool filled = rows[r][c] == '#';
            const float x = (static_cast<float>(c) - 3.0f) * step;
            // Row 2 lies next to the mirror; the reflection turns the rows over.
            const float y = (reflection ? static_cast<float>(r) : static_cast<float>(2 - r)) * step + step / 2;
            // Empty cells are drawn too, as very faint white tiles, so the whole grid shows
            // through. In the reflection the alpha is halved after this choice, which takes an
            // empty cell from 0.07 to 0.035 and a solid colour to 0.5.
            Color col = filled ? colours[r] : Color::white().withAlpha(0.07f);
            if (reflection) col = col.withAlpha(col.a * 0.5f);
            polys.push_back(roundedSquare(x, y, size, 14, col));
            if (filled && !reflection) // a gloss on the upper half of each filled tile
                polys.push_back(roundedSquareBox(x - size / 2 + 9, y + 6, x + size / 2 - 9, y + size / 2 - 7, 8,
                                                 Color::white().withAlpha(0.2f)));
        }
    return Sprite::make(reflection ? "LogoReflection" : "LogoTiles", std::move(polys));
}

// A line of light with tapered ends, in a 1 x 1 box (stretched by its image).
SpritePtr mirrorGlowSprite() {
    // Three hexagons with pointed left and right ends, laid over one another from the tallest and
    // faintest to the thin opaque core, which must come last to lie on top. In the splash's image,
    // 30 units high, the core is 2 x 0.09 x 30 = 5.4 units thick.
    std::vector<Polygon> polys;
    const float halfHeights[] = {0.5f, 0.26f, 0.09f};
    const float alphas[] = {0.12f, 0.22f, 1.0f};
    for (int i = 0; i < 3; ++i) {
        const float h = halfHeights[i], w = 0.5f - 0.04f * static_cast<float>(i), taper = 0.22f;
        // Each layer is 0.04 shorter at either end than the one under it, so the light thins out
        // towards the tips as well as upwards and downwards.
        polys.push_back(Polygon{{{-w, 0}, {-w + taper, -h}, {w - taper, -h}, {w, 0}, {w - taper, h}, {-w + taper, h}},
                                Color::white().withAlpha(alphas[i]),
                                {}});
    }
    return Sprite::make("MirrorGlow", std::move(polys));
}

// ---- the flag template -------------------------------------------------------------------------

constexpr Vec2 FLAG_BUTTON{112, 72};

// Fills an empty root node as the template for a flag button. buildLanguageMenu later looks up the
// Button on the root and the child by the name "Flag", so both must survive a change here.
void buildLanguageSelection(Node& root) {
    auto* rt = root.addComponent<RectTransform>();
    rt->sizeDelta = FLAG_BUTTON;
    rt->anchorMin = rt->anchorMax = rt->pivot = TOP_LEFT;
    auto* frame = root.addComponent<Image>();
    frame->color = Color::white().withAlpha(0.92f);
    frame->sliced = true;
    frame->cornerRadius = 12;
    auto* button = root.addComponent<Button>();
    button->targetGraphic = frame;
    Image* flag = MakeImage(&root, "Flag", {FLAG_BUTTON.x - 12, FLAG_BUTTON.y - 12}, Icon("flagEnglish"));
    // The flag fills the 100 x 60 area inside the frame, leaving a border of 6 on each side, even
    // when the icon has other proportions.
    flag->preserveAspect = false;
}

// Registers the flag template only when it is missing, so building the layout again does not add
// it twice. The template is then instantiated once as the menu's root button, which is also the
// only entry in the buttons list at this point.
LanguageSelectionScreen* buildLanguageMenu(Node* canvas) {
    if (!Templates::has("LanguageSelection")) Templates::add("LanguageSelection", buildLanguageSelection);
    Node* n = MakeFill(canvas, "LanguageSelectionMenu");
    auto* screen = n->addComponent<LanguageSelectionScreen>();
    screen->flagImages = {Icon("flagEnglish"), Icon("flagGerman"), Icon("flagSpanish"), Icon("flagChinese")};
    Node* root = Templates::instantiate("LanguageSelection", n);
    root->setName("MenuRoot");
    RectOf(root)->anchoredPosition = {40, -48};
    LayoutKit::ShrinkWithColumn(RectOf(root));
    screen->MenuRootButton = root->getComponent<Button>();
    screen->MenuRootImage = root->find("Flag")->getComponent<Image>();
    // The first flag is only the starting picture; it has to be an entry of flagImages, which is
    // filled above.
    screen->MenuRootImage->sprite = screen->flagImages[0];
    screen->buttons = {screen->MenuRootButton};
    return screen;
}

// ---- bars ----------------------------------------------------------------------------------------

constexpr float TOP_BAR_HEIGHT = 180;

// The bars' own panel; it takes a darker shade of the level theme whenever a bar opens.
Image* barPanel(Node* bar) {
    Node* n = MakeFill(bar, "BarPanel");
    auto* img = n->addComponent<Image>();
    img->color = Darken(ColorsDB::BACK_BLUE, 0.4f);
    return img;
}

// A soft shadow the bottom bar casts on the board above it.
void topShadow(Node* bar) {
    // The pivot is the shadow's lower edge and the anchors lie on the bar's top edge, so the strip
    // stands outside the bar and reaches 24 units up over the board. It is darkest next to the
    // bar.
    Node* n = Node::create("TopShadow", bar);
    auto* rt = n->addComponent<RectTransform>();
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 0};
    rt->sizeDelta = {0, 24};
    auto* img = n->addComponent<Image>();
    img->sprite = gradientSprite("BarTopShadow", Color(0, 0, 0, 0.3f), Color(0, 0, 0, 0), 8);
    // The strip covers part of the board, so it must not catch touches meant for the tiles there.
    img->raycastTarget = false;
}
// This is 18 units short of the Runway line at 150 described below. A height above 150 would cover
// rows that are still being judged.
constexpr float BOTTOM_BAR_HEIGHT = 132;

// Returns the bar hidden. The TopBar component and the panel sit on the outer node, which spans
// the full width, while the label and the buttons go into an inner row.
TopBar* buildTopBar(Node* canvas) {
    Node* n = stretchTop(canvas, "TopBar", TOP_BAR_HEIGHT);
    auto* bar = n->addComponent<TopBar>();

    // Added first, so it is drawn beneath the bar's other children.
    bar->BackgroundFill = barPanel(n);
    // In Runway the board slides up under the bar: a soft shadow below it.
    Node* shadow = stretchTop(n, "BottomShadow", 70);
    // The anchor is the bar's top edge, so the strip has to move down by the bar's full height. It
    // then covers 180 to 250 units below that edge, with its dark end against the bar.
    RectOf(shadow)->anchoredPosition = {0, -TOP_BAR_HEIGHT};
    auto* shadowImage = shadow->addComponent<Image>();
    shadowImage->sprite = gradientSprite("TopBarShadow", Color(0, 0, 0, 0), Color(0, 0, 0, 0.45f), 14);
    shadowImage->raycastTarget = false;
    bar->BottomShadow = shadowImage;

    // The label hangs from the bar's top edge, the buttons stand on its bottom edge; on a
    // narrow screen they shrink together, so the label keeps clear of the corner buttons.
    Node* panel = n;
    // From here on n is the inner row and panel is the bar itself. The bar is hidden through panel
    // at the end; hiding n instead would leave the background and its shadow on screen.
    n = LayoutKit::MakeBarRow(panel, "Row", TOP_BAR_HEIGHT);
    bar->CurrentLevelText = MakeText(n, "CurrentLevelText", {560, 110}, FONT_HEADING, TEXT_LIGHT);
    RectOf(bar->CurrentLevelText)->anchorMin = RectOf(bar->CurrentLevelText)->anchorMax = TOP;
    RectOf(bar->CurrentLevelText)->anchoredPosition = {0, -TOP_BAR_HEIGHT / 2};
    bar->CurrentLevelText->text = "Level 1";

    const Color buttonColor(1, 1, 1, 0.14f);
    // The x offset counts from the given bottom corner to the button's centre, so it is positive
    // for the left corner and negative for the right. The centre stands 90 units above the row's
    // lower edge.
    auto place = [](Button* b, Vec2 anchor, float x) {
        auto* rt = RectOf(b);
        rt->anchorMin = rt->anchorMax = anchor;
        rt->pivot = {0.5f, 0.5f};
        rt->anchoredPosition = {x, TOP_BAR_HEIGHT / 2};
    };
    bar->OptionsButton = MakeIconButton(n, "OptionsButton", ICON_BUTTON, buttonColor, "options");
    place(bar->OptionsButton, BOTTOM_LEFT, 100);
    bar->SoundButton = MakeIconButton(n, "SoundButton", ICON_BUTTON, buttonColor, "soundOn");
    place(bar->SoundButton, BOTTOM_RIGHT, -100);
    bar->SoundEnabledSprite = Icon("soundOn");
    bar->SoundDisabledSprite = Icon("soundOff");
    bar->SaveButton = MakeIconButton(n, "SaveButton", ICON_BUTTON, Color::hex(0x3FA45B), "save");
    place(bar->SaveButton, BOTTOM_RIGHT, -100);
    bar->ClearButton = MakeIconButton(n, "ClearButton", ICON_BUTTON, buttonColor, "clear");
    place(bar->ClearButton, BOTTOM_RIGHT, -240);
    bar->SkipLevelButton = MakeIconButton(n, "SkipLevelButton", ICON_BUTTON, buttonColor, "play");
    place(bar->SkipLevelButton, BOTTOM_RIGHT, -240);
    // Save shares its place with Sound at -100, and Clear shares its place with Skip at -240.
    // These three start hidden; whoever shows one must hide the button it shares a place with, or
    // the two overlap.
    for (Button* b : {bar->SaveButton, bar->ClearButton, bar->SkipLevelButton}) b->node()->setActive(false);
    bar->buttons = {bar->OptionsButton, bar->ClearButton, bar->SaveButton, bar->SoundButton, bar->SkipLevelButton};
    panel->setActive(false);
    return bar;
}

// A slider track with its fill: the bar of the timer and of the Runway points.
Slider* makeTrack(Node* row, Color fillColor) {
    // The row itself becomes the dark track and also carries the Slider, which sizes the child
    // "Fill" by its value. buildRunwayStatus finds that child by name.
    auto* track = row->addComponent<Image>();
    track->color = Color(0, 0, 0, 0.3f);
    track->sliced = true;
    track->cornerRadius = 18;
    track->raycastTarget = false;
    Node* fill = MakeFill(row, "Fill");
    auto* fillImage = fill->addComponent<Image>();
    fillImage->color = fillColor;
    fillImage->sliced = true;
    fillImage->cornerRadius = 18;
    fillImage->raycastTarget = false;
    auto* slider = row->addComponent<Slider>();
    // The slider only displays a value; the player must not be able to drag the time or the
    // points.
    slider->interactable = false;
    slider->fillRect = RectOf(fill);
    return slider;
}

// The group is just wide enough for its stars: three of 42 with gaps of 4 take 134 units, with
// centres at 21, 67 and 113. It starts hidden at x = 0 of the parent's left edge. Because the
// pivot is the middle, setting only x later centres the whole group on a point of the bar.
RectTransform* makeStarGroup(Node* parent, const std::string& name, int count, float y, float size = 42) {
    const float gap = 4;
    const float width = count * size + (count - 1) * gap;
    Node* group = MakeNode(parent, name, {width, size}, BOTTOM_LEFT, {0, y});
    RectOf(group)->pivot = {0.5f, 0.5f};
    for (int i = 0; i < count; ++i) {
        Image* star = MakeImage(group, "Star", {size, size}, Icon("star"));
        Vec2 anchor{0, 0.5f};
        RectOf(star)->anchorMin = RectOf(star)->anchorMax = anchor;
        RectOf(star)->anchoredPosition = {size / 2 + static_cast<float>(i) * (size + gap), 0};
    }
    group->setActive(false);
    return RectOf(group);
}

// A threshold mark placed like the star groups: hidden, at x = 0, centred on its pivot. At 52 high
// it sticks out 10 units above and below the 32-unit track.
RectTransform* makeSeparator(Node* parent, const std::string& name, float y) {
    Node* n = MakeNode(parent, name, {8, 52}, BOTTOM_LEFT, {0, y});
    RectOf(n)->pivot = {0.5f, 0.5f};
    auto* img = n->addComponent<Image>();
    img->color = Color::white().withAlpha(0.9f);
    img->sliced = true;
    img->cornerRadius = 4;
    img->raycastTarget = false;
    n->setActive(false);
    return RectOf(n);
}

// The Runway rows are judged on a line 150 units above the screen's lower edge: the bottom
// bar stays below it, so the rows can be seen and drawn on right down to the line.
constexpr float BAR_Y = 46; // centre of the bars above the bottom bar's lower edge
// With these values the track covers 30 to 62, the separators end at 72, and timer stars of size
// 42 centred at 46 + 54 = 100 cover 79 to 121. All of it fits in the bar's 132 units, so check
// these sums before changing one of the numbers.
constexpr float BAR_HEIGHT = 32;
constexpr float STARS_ABOVE = 54;

// Fills the whole bottom bar and brings its own panel and shadow, as buildRunwayStatus does. The
// two lie on top of each other, so both are returned hidden and only the one that suits the level
// should be shown.
LevelTimer* buildLevelTimer(Node* bottomBar) {
    Node* n = MakeFill(bottomBar, "LevelTimer");
    auto* timer = n->addComponent<LevelTimer>();
    timer->BackgroundFill = barPanel(n);
    topShadow(n);
    timer->ClockImage = MakeIcon(n, "ClockImage", "clock", 64);
    RectOf(timer->ClockImage)->anchorMin = RectOf(timer->ClockImage)->anchorMax = BOTTOM_LEFT;
    RectOf(timer->ClockImage)->pivot = {0.5f, 0.5f};
    RectOf(timer->ClockImage)->anchoredPosition = {70, BAR_Y};
    // The row is packed tightly: the clock covers 38 to 102, the text starts at 116 and ends at
    // 266, and the slider begins at 270. A wider text box would run into the slider.
    timer->TimeLeftText = MakeText(n, "TimeLeftText", {150, 76}, FONT_BUTTON, TEXT_LIGHT, TextAnchor::MiddleLeft);
    RectOf(timer->TimeLeftText)->anchorMin = RectOf(timer->TimeLeftText)->anchorMax = BOTTOM_LEFT;
    RectOf(timer->TimeLeftText)->pivot = {0, 0.5f};
    RectOf(timer->TimeLeftText)->anchoredPosition = {116, BAR_Y};
    timer->TimeLeftText->text = "0:00";
    // Ten minutes and more ("10:00") shrink to stay clear of the bar.
    timer->TimeLeftText->bestFit = true;
    timer->TimeLeftText->resizeTextMaxSize = FONT_BUTTON;
    timer->TimeLeftText->resizeTextMinSize = FONT_BUTTON * 2 / 3;
    timer->TimeLeftText->multiline = false;

    Node* row = stretchRow(n, "TimeSlider", 270, 60, BAR_Y, BAR_HEIGHT);
    timer->TimeSlider = makeTrack(row, Color::white().withAlpha(0.92f));
    // A full track, the state of a timer that has not started to run down.
    timer->TimeSlider->setValue(1);

    timer->HardSeparator = makeSeparator(n, "HardSeparator", BAR_Y);
    timer->VeryHardSeparator = makeSeparator(n, "VeryHardSeparator", BAR_Y);
    timer->HardStars = makeStarGroup(n, "HardStars", 2, BAR_Y + STARS_ABOVE);
    timer->VeryHardStars = makeStarGroup(n, "VeryHardStars", 3, BAR_Y + STARS_ABOVE);
    timer->FullStar = Icon("star");
    timer->EmptyStar = Icon("starEmpty");
    n->setActive(false);
    return timer;
}

// Without a clock and a text the track can use the bar's full width less 60 on each side. Like the
// timer, the status is returned hidden.
RunwayStatus* buildRunwayStatus(Node* bottomBar) {
    Node* n = MakeFill(bottomBar, "RunwayStatus");
    auto* status = n->addComponent<RunwayStatus>();
    status->BackgroundFill = barPanel(n);
    topShadow(n);
    Node* row = stretchRow(n, "PointsSlider", 60, 60, BAR_Y, BAR_HEIGHT);
    status->PointsSlider = makeTrack(row, GOLD);
    // The fill's image is kept beside the slider so that its colour can be reached directly. The
    // lookup depends on the name that makeTrack gives the child.
    status->SliderFill = row->find("Fill")->getComponent<Image>();
    status->NormalSeparator = makeSeparator(n, "NormalSeparator", BAR_Y);
    status->HardSeparator = makeSeparator(n, "HardSeparator", BAR_Y);
    status->VeryHardSeparator = makeSeparator(n, "VeryHardSeparator", BAR_Y);
    // The thresholds lie at 60, 85 and 95 per cent of the points: small stars keep the two
    // upper groups apart.
    status->NormalStars = makeStarGroup(n, "NormalStars", 1, BAR_Y + STARS_ABOVE, 34);
    // On a bar 1080 wide the track is 960 long, so 85 and 95 per cent lie 96 units apart. At size
    // 34 the two groups are 72 and 110 wide and need 36 + 55 = 91 between their centres. At the
    // default size of 42 they would need 44 + 67 = 111 and overlap.
    status->HardStars = makeStarGroup(n, "HardStars", 2, BAR_Y + STARS_ABOVE, 34);
    status->VeryHardStars = makeStarGroup(n, "VeryHardStars", 3, BAR_Y + STARS_ABOVE, 34);
    status->FullStar = Icon("star");
    status->EmptyStar = Icon("starEmpty");
    n->setActive(false);
    return status;
}

// ---- splash ----------------------------------------------------------------------------------------

SaveProblemNotice* buildSaveProblemNotice(Node* canvas) {
    // Below the top bar, clear of the level title and the buttons in its corners.
    Image* panel = MakePanel(canvas, "SaveProblemNotice", {920, 116}, Color(0.55f, 0.1f, 0.1f, 0.9f), 36);
    // The pivot is the panel's top edge as well, so -250 is the free space above it: the 180 units
    // of the top bar and the 70 of its shadow.
    RectOf(panel)->anchorMin = RectOf(panel)->anchorMax = RectOf(panel)->pivot = TOP;
    RectOf(panel)->anchoredPosition = {0, -250};
    panel->raycastTarget = false; // taps go through to whatever lies below
    auto* notice = panel->node()->addComponent<SaveProblemNotice>();
    notice->MessageText = MakeText(panel->node(), "Text", {860, 96}, FONT_BODY, TEXT_LIGHT);
    notice->MessageText->raycastTarget = false;
    panel->node()->setActive(false);
    return notice;
}

// Lays the logo out symmetrically about mirrorY, the height of the glowing line. The title and its
// reflection stand 420 above and below it, so moving the mirror means changing that one number.
// The screen is returned hidden.
SplashScreen* buildSplash(Node* canvas) {
    Node* n = MakeFill(canvas, "SplashScreen");
    auto* splash = n->addComponent<SplashScreen>();
    Node* bg = MakeFill(n, "Background");
    splash->Background = bg->addComponent<Image>();
    splash->Background->sprite = gradientSprite("SplashBackground", Darken(ColorsDB::BACK_BLUE, 0.35f), ColorsDB::BACK_BLUE);

    // One portrait column, centred on wide screens.
    Node* column = LayoutKit::MakeColumn(n);
    const float mirrorY = 80;
    Node* glow = MakeNode(column, "MirroringEffect", {860, 30}, CENTRE, {0, mirrorY});
    splash->MirroringEffect = glow->addComponent<Image>();
    splash->MirroringEffect->sprite = mirrorGlowSprite();
    // The glow sprite is white, so this colour tints all three of its layers at once.
    splash->MirroringEffect->color = Lighten(ColorsDB::FILL_BLUE, 0.5f);
    splash->MirroringEffect->raycastTarget = false;

    splash->Title = MakeText(column, "Title", {1000, 170}, 128, TEXT_LIGHT);
    RectOf(splash->Title)->anchoredPosition = {0, mirrorY + 420};
    splash->Title->text = "Glintpuzzle";
    Image* tiles = MakeImage(splash->Title->node(), "LogoTiles", {672, 288}, logoTilesSprite(false));
    // The tiles are a child of the title and move along with it. They are centred 420 - 244 = 176
    // above the mirror line, which puts their lower edge 32 above it.
    RectOf(tiles)->anchoredPosition = {0, -244};

    splash->TitleReflection = MakeText(column, "TitleReflection", {1000, 170}, 128, TEXT_LIGHT);
    RectOf(splash->TitleReflection)->anchoredPosition = {0, mirrorY - 420};
    Image* mirrored = MakeImage(splash->TitleReflection->node(), "LogoReflection", {672, 288}, logoTilesSprite(true));
    // The opposite sign of the title's offset: the reflected tiles end 32 below the mirror line,
    // as far from it as the real ones are above.
    RectOf(mirrored)->anchoredPosition = {0, 244};

    splash->Company = MakeText(column, "Company", {900, 70}, FONT_SMALL, TEXT_LIGHT.withAlpha(0.6f));
    RectOf(splash->Company)->anchoredPosition = {0, -760};
    splash->Company->text = "a game of mirrors";
    splash->Company->bold = false;

    // Added last, so that it covers the logo and the texts when shown. It starts hidden and lets
    // touches through.
    Node* black = MakeFill(n, "BlackCover");
    splash->BlackCover = black->addComponent<Image>();
    splash->BlackCover->color = Color::black();
    splash->BlackCover->raycastTarget = false;
    black->setActive(false);
    n->setActive(false);
    return splash;
}

// ---- particles -------------------------------------------------------------------------------------

UIParticlesManager* makeEmitter(Node* canvas, const std::string& name, SpritePtr sprite, Color colour) {
    // The node fills the canvas and also serves as the holder of the emitter's particles. The
    // values below are shared by the two tile emitters and the stars emitter, so a change here
    // alters all three, apart from the durations that the stars emitter sets for itself
    // afterwards.
    Node* n = MakeFill(canvas, name);
    auto* emitter = n->addComponent<UIParticlesManager>();
    emitter->effectsHolder = RectOf(n);
    emitter->effectSprite = std::move(sprite);
    emitter->durationMin = 0.55f;
    emitter->durationMax = 0.85f;
    emitter->spread = 18;
    emitter->scaleMin = 2.4f;
    emitter->scaleMax = 3.6f;
    emitter->speedMin = 5;
    emitter->speedMax = 9;
    emitter->deceleration = 0.96f;
    emitter->yBoostMin = 4;
    emitter->yBoostMax = 7;
    emitter->gravity = 0.55f;
    emitter->scaleOut = true;
    emitter->SetColorRange(colour);
    return emitter;
}

// The canvas's layers from the bottom up: the map under the bars, the menus on the default
// cover, the stars counter over the map and the menus, the popups over both covers (the
// guide last: it can open over any other popup), the splash over everything. A screen built
// when first shown goes straight to its place here.
constexpr const char* CANVAS_ORDER[] = {
    "PlayLayer",         "TileShapeParticles",   "TileGemParticles",     "MainMenuBackground",
    "VersionText",       "CampaignMap",          "TopBar",               "BottomBar",
    "DefaultBlackCover", "MainMenu",             "EditorMenu",           "MyLevelsMenu",
    "MyStars",           "LanguageSelectionMenu", "ScreensBlackCover",   "PopupLevelOptions",
    "PopupLevelFailed",  "PopupLevelComplete",   "PopupConfirmation",    "PopupGameReview",
    "PopupSaveEditorLevel", "PopupMyLevelSelected", "PopupGuide",        "StarsParticles",
    "SplashScreen",      "SaveProblemNotice",    "ObjectPoolManager"};

// A layer's rank is the index of its name in CANVAS_ORDER: "PlayLayer" is 0 and "MainMenu" is 9. A
// name that is not listed gives -1, which callers must treat as having no place.
int canvasRank(const Node* n) {
    const auto it = std::find_if(std::begin(CANVAS_ORDER), std::end(CANVAS_ORDER),
                                 [n](const char* name) { return n->name() == name; });
    return it == std::end(CANVAS_ORDER) ? -1 : static_cast<int>(it - std::begin(CANVAS_ORDER));
}

} // namespace

// Puts one layer in its place among its siblings without touching the order of the others. It does
// nothing for a null layer, one without a parent or one whose name is not listed. It expects the
// listed siblings to be in order already, since it stops at the first one that ranks higher.
void PlaceInCanvasOrder(Node* layer) {
    Node* canvas = layer ? layer->parent() : nullptr;
    const int rank = layer ? canvasRank(layer) : -1;
    if (!canvas || rank < 0) return;
    // Just under the lowest layer that belongs above it; the top when there is none (a
    // cover lifted over everything stays above).
    for (const auto& child : canvas->children()) {
        Node* other = child.get();
        // Unlisted siblings have rank -1 and are passed over here with the lower ones. So is a
        // screens cover (14) that was lifted to the top: a new guide popup (22) still goes under
        // the stars particles (23), and therefore under the lifted cover.
        if (other == layer || canvasRank(other) <= rank) continue;
        const int at = other->siblingIndex();
        // When the layer comes from below, taking it out moves its target down by one. From index
        // 2 to a target at 5, the target slips to 4, so the layer goes to 4 and the target ends at
        // 5 just above it. From index 8 it goes to 5 and pushes the target up to 6.
        layer->setSiblingIndex(layer->siblingIndex() < at ? at - 1 : at);
        // Leave at once: the move has changed the very list of children that the loop is walking
        // through.
        return;
    }
    layer->setAsLastSibling();
}

// Creates the managers first, because the steps after that fill in the InterfaceManager's fields
// or hand the other managers on. The managers get nodes of their own without a parent, so they
// take no part in the canvas order. Returns the canvas node.
Node* BuildInterfaceSceneLayout() {
    // ---- the canvas and the scene-placed managers --------------------------------------------
    Node* canvasNode = Node::create("Canvas");
    auto* canvas = canvasNode->addComponent<Canvas>();
    canvasNode->addComponent<RectTransform>();

    // The fields are still empty when the component is added, so code that runs during its
    // creation must not rely on the canvas or a screen.
    auto* ui = Node::create("InterfaceManager")->addComponent<InterfaceManager>();
    ui->canvas = canvas;
    auto* audio = Node::create("AudioSourcesManager")->addComponent<AudioSourcesManager>();
    Sounds::Install(*audio);
    auto* scaling = Node::create("LevelScaleAndBordersManager")->addComponent<LevelScaleAndBordersManager>();
    auto* theme = Node::create("LevelColorsAndBackgroundsDisplayer")->addComponent<LevelColorsAndBackgroundsDisplayer>();

    // ---- drawn from the bottom up ----------------------------------------------------------------
    // The level's interface pieces (game-area markers, frame, Runway line) lie under everything.
    Node* playLayer = MakeFill(canvasNode, "PlayLayer");
    // The scaling and theme managers are passed in here, so they must have been created before
    // this step.
    PlaySceneLayout::Build(nullptr, playLayer, scaling, theme);
    ui->mouseCollider = PlaySceneLayout::BuildMouseCollider(nullptr);
    ui->tileShapeParticles = makeEmitter(canvasNode, "TileShapeParticles", Style::ParticleSquare(), ColorsDB::FILL_BLUE);
    ui->tileGemParticles = makeEmitter(canvasNode, "TileGemParticles", Style::ParticleHexagon(), GOLD);
    ui->particleSpriteSquare = Style::ParticleSquare();
    ui->particleSpriteTriangle = Style::ParticleTriangle();
    ui->particleSpriteHexagon = Style::ParticleHexagon();

    Node* background = MakeFill(canvasNode, "MainMenuBackground");
    auto* backgroundImage = background->addComponent<Image>();
    backgroundImage->sprite =
        gradientSprite("MenuBackground", Darken(ColorsDB::BACK_BLUE, 0.3f), Lighten(ColorsDB::BACK_BLUE, 0.12f));
    // The tile pattern keeps its proportions: copies side by side fill a wide screen.
    for (int k = -2; k <= 2; ++k) {
        // Five copies, centred from -2160 to 2160, cover a width of 5400. The tile grid stays in
        // step across a seam: the last column of one copy at 420 and the first of the next at 660
        // are two steps of 120 apart.
        Image* pattern = MakeImage(background, "Pattern", {1080, 1920}, menuPatternSprite());
        RectOf(pattern)->anchoredPosition = {1080.0f * static_cast<float>(k), 0};
    }
    ui->mainMenuBackgroundGO = background;
    ui->MenuColorDefault = Color::white();
    ui->MenuColorWithPopups = Color(0.7f, 0.7f, 0.76f);

    ui->VersionText = MakeText(canvasNode, "VersionText", {420, 56}, FONT_SMALL - 6, TEXT_LIGHT.withAlpha(0.45f),
                               TextAnchor::MiddleRight);
    RectOf(ui->VersionText)->anchorMin = RectOf(ui->VersionText)->anchorMax = RectOf(ui->VersionText)->pivot =
        BOTTOM_RIGHT;
    // Anchors and pivot are all the bottom right corner, so these are plain margins: 28 from the
    // right edge and 18 from the bottom.
    RectOf(ui->VersionText)->anchoredPosition = {-28, 18};
    ui->VersionText->bold = false;
    ui->VersionText->raycastTarget = false;

    const CampaignMapLayout map = BuildCampaignMapLayout(canvasNode);
    (void)map;

    ui->topBar = buildTopBar(canvasNode);
    // The bar node itself stays active while its two contents start hidden, so its height can be
    // read before either of them is shown.
    Node* bottomBar = stretchBottom(canvasNode, "BottomBar", BOTTOM_BAR_HEIGHT);
    ui->bottomBar = RectOf(bottomBar);
    ui->levelTimer = buildLevelTimer(bottomBar);
    ui->runwayStatus = buildRunwayStatus(bottomBar);

    ui->DefaultBlackCover = MakeCover(canvasNode, "DefaultBlackCover", Color(0, 0, 0, 0.4f));
    ui->DefaultBlackCover->node()->setActive(false);

    ui->myStars = BuildMyStars(canvasNode);
    // The menus and popups are built when first shown: the first frames show only the splash,
    // then the main menu or the first level.
    auto onDemand = [canvasNode](auto& field, auto build) {
        // The builder runs long after this function has returned, so it holds copies of the canvas
        // pointer and the build function. The canvas must live for as long as a screen may still
        // be asked for.
        field.setBuilder([canvasNode, build] {
            auto* screen = build(canvasNode);
            // By now the other layers are already sorted, so the new screen has to be moved into
            // its place. A null result is handed on without being placed.
            if (screen) PlaceInCanvasOrder(screen->node());
            return screen;
        });
    };
    onDemand(ui->mainMenu, BuildMainMenu);
    onDemand(ui->editorMenu, BuildEditorMenu);
    onDemand(ui->myLevelsMenu, BuildMyLevelsMenu);

    ui->languageSelectionMenu = buildLanguageMenu(canvasNode);
    // Unlike the bar builders, buildLanguageMenu leaves its node active, so the screen is switched
    // off here.
    ui->languageSelectionMenu->Deactivate();

    ui->ScreensBlackCover = MakeCover(canvasNode, "ScreensBlackCover", Color(0.02f, 0.04f, 0.09f, 0.82f));
    Text* loading = MakeText(ui->ScreensBlackCover->node(), "Text", {900, 140}, FONT_HEADING, TEXT_LIGHT);
    // The text is a child of the cover and appears together with it, so it stays empty until there
    // is a message; otherwise a cover laid for a popup would show it too.
    loading->text.clear();
    ui->ScreensBlackCover->node()->setActive(false);

    // These lines only store builders. Their order does not matter for drawing, because each popup
    // is placed by its rank once it is built.
    onDemand(ui->popupLevelOptions, BuildPopupLevelOptions);
    onDemand(ui->popupLevelFailed, BuildPopupLevelFailed);
    onDemand(ui->popupLevelComplete, BuildPopupLevelComplete);
    onDemand(ui->popupConfirmation, BuildPopupConfirmation);
    onDemand(ui->popupGuide, BuildPopupGuide);
    onDemand(ui->popupGameReview, BuildPopupGameReview);
    onDemand(ui->popupSaveEditorLevel, BuildPopupSaveEditorLevel);
    onDemand(ui->popupMyLevelSelected, BuildPopupMyLevelSelected);

    ui->starsParticles = makeEmitter(canvasNode, "StarsParticles", Style::ParticleStar(), GOLD);
    // Stars last a little longer than the 0.55 to 0.85 that makeEmitter sets, so this must come
    // after that call.
    ui->starsParticles->durationMin = 0.7f;
    ui->starsParticles->durationMax = 1.1f;

    ui->splashScreen = buildSplash(canvasNode);
    ui->saveProblemNotice = buildSaveProblemNotice(canvasNode);

    // The pool keeps its idle objects inside the canvas, so they come back with a layout.
    Node* pool = MakeFill(canvasNode, "ObjectPoolManager");
    pool->addComponent<ObjectPoolManager>();

    // The screen builders may have added their nodes anywhere; put the layers in order.
    for (const char* name : CANVAS_ORDER)
        if (Node* n = canvasNode->find(name)) n->setAsLastSibling();
    // Moving each layer to the end in list order has left them sorted, with unlisted children
    // beneath them. Menus and popups do not exist yet and were skipped; PlaceInCanvasOrder relies
    // on this sorted state when they are built.
    return canvasNode;
}
