// The editor set-up screen and the My Levels list with its rows.
#include <string>

#include "interface/EditorMenu.h"
#include "interface/MyLevelsMenu.h"
#include "interface/SavedLevelRow.h"
#include "interface/Star.h"
#include "interface/layouts/LayoutKit.h"
#include "interface/layouts/ScreenLayoutParts.h"
#include "platform/Node.h"

using namespace platform;
using namespace LayoutKit;

namespace ScreenLayoutParts {

// Row in list units (380 x 60), drawn LIST_SCALE times larger by its container.
void BuildSavedLevelRow(Node& root) {
    auto* rt = root.addComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0.5f, 1};
    rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = {376, 60};
    // The anchor is the parent's top edge and the pivot the row's middle, so -30 puts the 60-high
    // row flush under that edge.
    rt->anchoredPosition = {0, -30};
    auto* row = root.addComponent<SavedLevelRow>();
    Image* bg = MakePanel(&root, "Background", {376, 60}, Color::white(), 14);
    Tint(bg, Role::Fill);
    bg->raycastTarget = false;
    row->Background = bg;
    // The whole row is one press target, drawn clear over the row's own look.
    Node* hit = MakeNode(&root, "HitAreaButton", {376, 60});
    auto* hitImage = hit->addComponent<Image>();
    hitImage->color = Color::clear();
    row->HitAreaButton = hit->addComponent<Button>();
    // The press area itself is invisible, so the press look goes to the row's background instead.
    row->HitAreaButton->targetGraphic = bg;

    row->SaveNameText = MakeText(&root, "SaveNameText", {230, 28}, 24, Color::white(), TextAnchor::MiddleLeft);
    Place(row->SaveNameText, LEFT, {14, 11});
    // Places a small icon on the row's lower line; x is its left edge, since Place uses LEFT as
    // the pivot as well.
    auto icon = [&](const char* name, const char* iconName, float x) {
        Image* img = MakeIcon(&root, name, iconName, 18, Color(1, 1, 1, 0.9f));
        Place(img, LEFT, {x, -14});
        return img;
    };
    // The three shapes share x 14 and the three mirror types share x 38. They are alternatives
    // stacked on one spot, so showing two of a kind at once would make them overlap.
    row->TileSquare = icon("TileSquare", "square", 14);
    row->TileTriangle = icon("TileTriangle", "triangle", 14);
    row->TileHexagon = icon("TileHexagon", "hexagon", 14);
    row->MirrorsTypeHorizontal = icon("MirrorsTypeHorizontal", "mirrorHorizontal", 38);
    row->MirrorsTypeVertical = icon("MirrorsTypeVertical", "mirrorVertical", 38);
    row->MirrorsTypePlus = icon("MirrorsTypePlus", "mirrorPlus", 38);
    row->RowsColumnsText = MakeText(&root, "RowsColumnsText", {70, 22}, 17, Color(1, 1, 1, 0.9f), TextAnchor::MiddleLeft);
    // The lower line is laid out without overlap: icons at 14 to 32 and 38 to 56, this text from
    // 62 to 132, the time from 136 to 246.
    Place(row->RowsColumnsText, LEFT, {62, -14});
    row->BestTimeText = MakeText(&root, "BestTimeText", {110, 22}, 17, Color(1, 1, 1, 0.9f), TextAnchor::MiddleLeft);
    Place(row->BestTimeText, LEFT, {136, -14});
    Star* stars[3];
    for (int i = 0; i < 3; ++i) {
        stars[i] = MakeStar(&root, "Star" + std::to_string(i + 1), 30);
        // Counts back from the right edge in steps of 32, leaving 2 between stars 30 wide: Star3
        // at -12, Star2 at -44, Star1 at -76. The leftmost edge is then at 270 of 376, clear of
        // the texts, which end by 246.
        Place(stars[i], RIGHT, {-12 - 32.0f * static_cast<float>(2 - i), 0});
    }
    row->Star1 = stars[0];
    row->Star2 = stars[1];
    row->Star3 = stars[2];
    row->stars = {stars[0], stars[1], stars[2]};
}

// Makes a row directly under a parent, without the template registry. BuildSavedLevelRow anchors
// to the parent's top edge, so the anchors and position are reset to the parent's middle here;
// size and pivot stay as built.
SavedLevelRow* MakeSavedLevelRow(Node* parent, const std::string& name) {
    Node* n = Node::create(name, parent);
    BuildSavedLevelRow(*n);
    if (auto* rt = n->getComponent<RectTransform>()) {
        rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
        rt->anchoredPosition = {0, 0};
    }
    return n->getComponent<SavedLevelRow>();
}

} // namespace ScreenLayoutParts

namespace {

const Color MARKER = GOLD;

// pos is the middle of the text box, not of the words: with left alignment they begin half the box
// width to the left of it.
Text* Caption(Node* parent, const std::string& name, Vec2 pos, TextAnchor align = TextAnchor::MiddleCenter,
              Vec2 size = {800, 80}) {
    Text* t = MakeText(parent, name, size, 56, Color(1, 1, 1, 0.85f), align);
    Place(t, CENTRE, pos);
    return t;
}

Button* ChoiceButton(Node* parent, const std::string& name, const std::string& icon, Vec2 pos) {
    Button* b = MakeIconButton(parent, name, 220, Color::white(), icon);
    // The cast relies on the kit using an Image as the button's target graphic. A radius of 44 on
    // 220 units gives a rounded square.
    static_cast<Image*>(b->targetGraphic)->cornerRadius = 44;
    Tint(static_cast<Image*>(b->targetGraphic), Role::Fill);
    if (Node* ic = b->node()->find("Icon")) RectOf(ic)->sizeDelta = {120, 120};
    Place(b, CENTRE, pos);
    return b;
}

// Selection frame for a ChoiceButton: 258 against 220 shows a border of 19 on each side. Create it
// before the buttons it frames, or it would be drawn over them.
RectTransform* Marker(Node* parent, const std::string& name, Vec2 pos) {
    Image* m = MakePanel(parent, name, {258, 258}, MARKER, 60);
    Place(m, CENTRE, pos);
    m->raycastTarget = false;
    return RectOf(m);
}

Slider* MakeSlider(Node* parent, const std::string& name, Vec2 pos) {
    Image* track = MakePanel(parent, name, {760, 44}, Color(1, 1, 1, 0.16f), 22);
    Place(track, CENTRE, pos);
    auto* slider = track->node()->addComponent<Slider>();
    // Rows and columns are counts, so the value moves in whole steps.
    slider->wholeNumbers = true;
    Node* fill = Node::create("Fill", track->node());
    auto* frt = fill->addComponent<RectTransform>();
    // Both anchors on the left edge with no extra size give a fill of zero width and full track
    // height. The handle starts at the same end, and the slider gets both through fillRect and
    // handleRect.
    frt->anchorMin = {0, 0};
    frt->anchorMax = {0, 1};
    frt->sizeDelta = {0, 0};
    auto* fimg = fill->addComponent<Image>();
    fimg->sliced = true;
    fimg->cornerRadius = 22;
    fimg->raycastTarget = false;
    Tint(fimg, Role::Fill);
    Node* handle = Node::create("Handle", track->node());
    auto* hrt = handle->addComponent<RectTransform>();
    hrt->anchorMin = hrt->anchorMax = {0, 0.5f};
    // Taller than the 44-unit track, so it stands out 26 above and below; the radius of 48, half
    // its size, makes it a circle.
    hrt->sizeDelta = {96, 96};
    auto* himg = handle->addComponent<Image>();
    himg->sliced = true;
    himg->cornerRadius = 48;
    himg->color = Color::white();
    slider->fillRect = frt;
    slider->handleRect = hrt;
    return slider;
}

// The language flags drop down from the top-left corner over the first 152 units and 420
// down (the list shrinks with the column as the flag does); Back
// stands just right of them, so an open list never lies over it, and the title keeps clear
// of Back (shrinking to fit when a language needs more room).
Text* MakeTitle(Node* col) {
    // 460 wide and centred in the 1080 column, the title box covers 310 to 770. bestFit lets the
    // font go from 92 down to 56 to stay within it.
    Text* title = MakeText(col, "TitleText", {460, 130}, 92, Color::white());
    Place(title, TOP, {0, -150});
    title->bestFit = true;
    title->resizeTextMinSize = 56;
    title->resizeTextMaxSize = 92;
    return title;
}

Button* MakeBack(Node* col) {
    Button* back = MakeIconButton(col, "BackButton", 130, Color(0, 0, 0, 0.28f), "back");
    // 130 wide from 176, so its right edge at 306 stays 4 short of the title box.
    Place(back, TOP_LEFT, {176, -150});
    return back;
}

// Builds the editor set-up screen in a 1080 by 1920 column and returns it hidden. Apart from the
// title and Back, positions are offsets from the column's middle, with y growing upward.
EditorMenu* MakeEditorMenu(Node* canvas) {
    Node* screen = MakeFill(canvas, "EditorMenu");
    auto* e = screen->addComponent<EditorMenu>();
    Node* col = MakeColumn(screen);
    // Below the row of the language flag and the stars counter, which stay up on this screen.
    e->TitleText = MakeTitle(col);
    e->BackButton = MakeBack(col);

    e->TileTypeText = Caption(col, "TileTypeText", {0, 590});
    // Just below the reach of the dropped-down flags.
    e->SelectedTileTypeMarker = Marker(col, "SelectedTileTypeMarker", {-290, 428});
    e->SquareButton = ChoiceButton(col, "SquareButton", "square", {-290, 428});
    e->TriangleButton = ChoiceButton(col, "TriangleButton", "triangle", {0, 428});
    e->HexagonButton = ChoiceButton(col, "HexagonButton", "hexagon", {290, 428});

    e->MirrorTypeText = Caption(col, "MirrorTypeText", {0, 220});
    // Same spot as MirrorHorizontalButton, which is made next and so covers the middle of the
    // frame.
    e->SelectedMirrorTypeMarker = Marker(col, "SelectedMirrorTypeMarker", {-290, 60});
    e->MirrorHorizontalButton = ChoiceButton(col, "MirrorHorizontalButton", "mirrorHorizontal", {-290, 60});
    e->MirrorVerticalButton = ChoiceButton(col, "MirrorVerticalButton", "mirrorVertical", {0, 60});
    e->MirrorPlusButton = ChoiceButton(col, "MirrorPlusButton", "mirrorPlus", {290, 60});

    // A 400-wide box centred at -180 begins at -380, in line with the left end of the 760-wide
    // slider below it.
    e->RowsTitleText = Caption(col, "RowsTitleText", {-180, -140}, TextAnchor::MiddleLeft, {400, 80});
    e->RowsText = Caption(col, "RowsText", {330, -140}, TextAnchor::MiddleRight, {200, 80});
    e->RowsText->color = Color::white();
    e->RowsSlider = MakeSlider(col, "RowsSlider", {0, -225});
    e->ColumnsTitleText = Caption(col, "ColumnsTitleText", {-180, -340}, TextAnchor::MiddleLeft, {400, 80});
    e->ColumnsText = Caption(col, "ColumnsText", {330, -340}, TextAnchor::MiddleRight, {200, 80});
    e->ColumnsText->color = Color::white();
    e->ColumnsSlider = MakeSlider(col, "ColumnsSlider", {0, -425});
    e->LevelSizeWarningText = MakeText(col, "LevelSizeWarningText", {800, 70}, 48, Color::white());
    Place(e->LevelSizeWarningText, CENTRE, {0, -540});
    e->WarningGoodColor = Color(0.55f, 0.93f, 0.6f);
    e->WarningBadColor = Color(1.0f, 0.72f, 0.35f);

    e->CreateButton = MakeButton(col, "CreateButton", {700, 170}, Color::white(), "Create", "", 68);
    Tint(static_cast<Image*>(e->CreateButton->targetGraphic), Role::Fill);
    Place(e->CreateButton, CENTRE, {0, -720});
    e->CreateWithGemsButton = MakeButton(col, "CreateWithGemsButton", {700, 140}, Color::white(), "Gems", "gems", 56);
    Tint(static_cast<Image*>(e->CreateWithGemsButton->targetGraphic), Role::Blank);
    Place(e->CreateWithGemsButton, CENTRE, {0, -880});
    // Hidden at first, but it has its own room: its top at -810 is 5 below the end of CreateButton
    // at -805.
    e->CreateWithGemsButton->node()->setActive(false);

    e->buttons = {e->BackButton,  e->SquareButton,           e->TriangleButton,      e->HexagonButton,
                  e->MirrorHorizontalButton, e->MirrorVerticalButton, e->MirrorPlusButton, e->CreateButton};
    e->sliders = {e->RowsSlider, e->ColumnsSlider};
    e->sliderTexts = {e->RowsText, e->ColumnsText};
    // Called by hand once the widgets and lists above are assigned, and before the screen is
    // hidden. A widget added to this screen has to be assigned before this line for start to find
    // it.
    e->start();
    screen->setActive(false);
    return e;
}

MyLevelsMenu* MakeMyLevelsMenu(Node* canvas) {
    Node* screen = MakeFill(canvas, "MyLevelsMenu");
    auto* m = screen->addComponent<MyLevelsMenu>();
    Node* col = MakeColumn(screen);
    m->TitleText = MakeTitle(col);
    m->BackButton = MakeBack(col);

    // Its top just below the reach of the dropped-down flags.
    Image* view = MakePanel(col, "LevelsScrollView", {990, 1050}, Color(0, 0, 0, 0.22f), 40);
    // Spans 535 to -515 from the column's middle, which leaves 45 above PlayAllButton, whose top
    // is at -560.
    Place(view, CENTRE, {0, 10});
    // Clips the rows to the panel, so those scrolled past its edges do not show over the buttons
    // below.
    view->node()->addComponent<RectMask2D>();
    auto* scroll = view->node()->addComponent<ScrollRect>();
    const float s = ScreenLayoutParts::LIST_SCALE;
    // Dividing by s here and scaling by s below makes the content 960 wide on the column, 15 in
    // from each side of the 990 panel, while the rows inside keep their list units.
    Node* content = MakeNode(view->node(), "LevelsScrollViewContent", {960 / s, 10}, TOP, {0, -15});
    content->setLocalScale({s, s, 1});
    scroll->content = RectOf(content);
    m->LevelsScrollViewContent = RectOf(content);

    // A child of the view rather than of the content, so it stays put when the list scrolls and is
    // not enlarged by s.
    m->NoLevelsAvailableText = MakeText(view->node(), "NoLevelsAvailableText", {800, 300}, 64, Color(1, 1, 1, 0.8f));
    m->NoLevelsAvailableText->multiline = true;

    m->PlayAllButton = MakeButton(col, "PlayAllButton", {700, 160}, Color::white(), "Play All", "play", 64);
    Tint(static_cast<Image*>(m->PlayAllButton->targetGraphic), Role::Fill);
    Place(m->PlayAllButton, CENTRE, {0, -640});
    m->EditorButton = MakeButton(col, "EditorButton", {700, 150}, Color::white(), "Editor", "editor", 60);
    Tint(static_cast<Image*>(m->EditorButton->targetGraphic), Role::Blank);
    Place(m->EditorButton, CENTRE, {0, -820});
    m->buttons = {m->BackButton, m->PlayAllButton, m->EditorButton};
    // As in the editor menu, start comes after the fields are filled and before the screen is
    // hidden.
    m->start();
    screen->setActive(false);
    return m;
}

} // namespace

namespace ScreenLayoutParts {

EditorMenu* EditorScreen(Node* canvas) {
    RegisterTemplates();
    return MakeEditorMenu(canvas);
}

MyLevelsMenu* MyLevelsScreen(Node* canvas) {
    RegisterTemplates();
    return MakeMyLevelsMenu(canvas);
}

// Both calls register the templates, which does no harm as names already present are skipped. My
// Levels is built first, so the editor is the later child of canvas; both come back hidden.
EditorAndMyLevelsLayout EditorAndMyLevels(Node* canvas) {
    EditorAndMyLevelsLayout out;
    out.myLevelsMenu = MyLevelsScreen(canvas);
    out.editorMenu = EditorScreen(canvas);
    return out;
}

} // namespace ScreenLayoutParts
