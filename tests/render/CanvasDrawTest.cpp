// The interface half of the draw list: images, text lines, groups and clipping.
#include <gtest/gtest.h>

#include <memory>

#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Fonts.h"
#include "platform/Node.h"
#include "platform/Render.h"
#include "platform/Ui.h"
#include "tests/render/DrawProbe.h"

using namespace platform;
using namespace renderprobe;

namespace {
// Builds small interfaces on a half-size screen and measures the draw list that
// Renderer::buildDrawList makes from them. The list is a snapshot, so it is built again after
// every change to a node or component. Shapes are recognised by colour: the probe helpers find the
// box, the covered area and the position in the list of everything in one colour, which is why
// shapes measured together need different ones. Expected positions are in pixels with y pointing
// down.
const Color RED(1, 0, 0), GREEN(0, 1, 0), BLUE(0, 0, 1);

// Half-size screen: canvas units are half a pixel.
class CanvasDraw : public ::testing::Test {
protected:
    // 540 x 960 is half of the 1080 x 1920 restored in TearDown, which gives the ratio 0.5 in all
    // the numbers below. The estimated fonts give text measurements that can be worked out by
    // hand.
    void SetUp() override {
        Engine::reset();
        Clock::install(std::make_shared<ManualClock>());
        Screen::set(540, 960);
        Fonts::install(std::make_shared<EstimatedFonts>());
        canvasNode = Node::create("Canvas");
        canvas = canvasNode->addComponent<Canvas>();
        canvasNode->addComponent<RectTransform>();
    }
    // Screen and Fonts are set through static calls, so later tests would otherwise inherit the
    // half-size screen and the estimated fonts.
    void TearDown() override {
        Engine::reset();
        Screen::set(1080, 1920);
        Fonts::install(nullptr);
    }
    // Size and position are in canvas units, with y pointing up. The position is measured from the
    // parent's centre, so an element left at {} on the canvas is centred on pixel (270, 480).
    RectTransform* element(const char* name, Vec2 size, Vec2 pos = {}, Node* parent = nullptr) {
        Node* n = Node::create(name, parent ? parent : canvasNode);
        auto* rt = n->addComponent<RectTransform>();
        rt->sizeDelta = size;
        rt->anchoredPosition = pos;
        return rt;
    }
    Image* image(const char* name, Vec2 size, Vec2 pos, Color c, Node* parent = nullptr) {
        auto* img = element(name, size, pos, parent)->node()->addComponent<Image>();
        img->color = c;
        return img;
    }
    Node* canvasNode = nullptr;
    Canvas* canvas = nullptr;
};

// Both images have the same place and size, so only the order in the list decides that GREEN
// covers RED: later siblings draw later.
TEST_F(CanvasDraw, ImagesLandInPixelsAboveTheScene) {
    Node::create("Camera")->addComponent<Camera>();
    Node::create("Sprite")->addComponent<SpriteRenderer>()->sprite = Sprite::rect("s", 1, 1, BLUE);
    image("A", {200, 100}, {100, -200}, RED);
    image("B", {200, 100}, {100, -200}, GREEN);
    DrawList list = Renderer::buildDrawList();
    // Pivot at canvas (640, 760) -> screen (320, 380) -> list y 960 - 380.
    Box b = boxOf(list, RED);
    // 200 x 100 units are 100 x 50 px, so the shape spans 270 to 370 and 555 to 605. The vertices
    // reach half a pixel further on every side.
    EXPECT_NEAR(b.x0, 270 - 0.5f, 0.01);
    EXPECT_NEAR(b.x1, 370 + 0.5f, 0.01);
    EXPECT_NEAR(b.y0, 555 - 0.5f, 0.01);
    EXPECT_NEAR(b.y1, 605 + 0.5f, 0.01);
    // The covered area is that of the shape itself. Counting the half-pixel margin as solid would
    // give 101 x 51 = 5151, far outside the tolerance.
    EXPECT_NEAR(coverage(list, RED), 5000, 5);
    EXPECT_LT(firstIndex(list, BLUE), firstIndex(list, RED));
    EXPECT_LT(firstIndex(list, RED), firstIndex(list, GREEN));

    // A canvas with a lower sortingOrder draws first, still above the scene.
    Node* under = Node::create("Under");
    // This canvas is created last yet has to draw before the fixture's, so sortingOrder outweighs
    // the order of creation.
    under->addComponent<Canvas>()->sortingOrder = -1;
    under->addComponent<RectTransform>();
    Node* n = Node::create("C", under);
    n->addComponent<RectTransform>();
    n->addComponent<Image>()->color = Color(1, 1, 0);
    list = Renderer::buildDrawList();
    EXPECT_LT(firstIndex(list, BLUE), firstIndex(list, {1, 1, 0}));
    EXPECT_LT(firstIndex(list, {1, 1, 0}), firstIndex(list, RED));
}

TEST_F(CanvasDraw, SlicedSpriteAndFilledImages) {
    const float pxArea = 100 * 50;
    Image* sliced = image("Sliced", {200, 100}, {}, RED);
    sliced->sliced = true;
    // 40 units are a radius of 20 px. Squaring off a circle adds (4 - pi) r², so four rounded
    // corners take away about 343 of the 5000 square pixels.
    sliced->cornerRadius = 40;
    // The corners are chords a fraction of a pixel inside the true arcs.
    EXPECT_NEAR(coverage(Renderer::buildDrawList(), RED), pxArea - (4 - 3.14159f) * 20 * 20, 30);
    sliced->cornerRadius = 500; // clamped to a stadium
    // The radius stops at half the shorter side, 25 px, which removes about 537. Unclamped, 250 px
    // would remove more than the whole area.
    EXPECT_NEAR(coverage(Renderer::buildDrawList(), RED), pxArea - (4 - 3.14159f) * 25 * 25, 30);
    sliced->enabled = false;
    EXPECT_EQ(coverage(Renderer::buildDrawList(), RED), 0);

    Polygon tri;
    tri.points = {{0, 0}, {1, 0}, {0, 1}};
    tri.color = BLUE;
    // A white image leaves the sprite's own colours as they are, so the triangle is found as BLUE.
    // It is stretched over the 100 x 50 px box and covers half of it.
    Image* pic = image("Pic", {200, 100}, {}, Color::white());
    pic->sprite = Sprite::make("tri", {tri});
    EXPECT_NEAR(coverage(Renderer::buildDrawList(), BLUE), pxArea / 2, 5);
    pic->sprite = Sprite::rect("sq", 1, 1, BLUE);
    // The square now keeps its shape: it takes the shorter side, 50 px, and sits in the middle of
    // the box. With the margin that is 51 px wide, starting at 244.5.
    pic->preserveAspect = true;
    Box b = boxOf(Renderer::buildDrawList(), BLUE);
    EXPECT_NEAR(b.w(), 51, 0.01);
    EXPECT_NEAR(b.x0, 270 - 25.5f, 0.01);
    pic->enabled = false;

    Image* bar = image("Bar", {200, 100}, {}, GREEN);
    bar->fillMethod = Image::FillMethod::Horizontal;
    // The fill grows from the left edge: a quarter of 100 px runs from 220 to 245.
    bar->fillAmount = 0.25f;
    DrawList list = Renderer::buildDrawList();
    b = boxOf(list, GREEN);
    EXPECT_NEAR(b.x0, 220 - 0.5f, 0.01);
    EXPECT_NEAR(b.x1, 245 + 0.5f, 0.01);
    EXPECT_NEAR(coverage(list, GREEN), pxArea / 4, 3);
    bar->fillMethod = Image::FillMethod::Vertical;
    // The whole bar spans y 455 to 505, and the fill grows from the bottom edge, so half of it
    // starts at 480.
    bar->fillAmount = 0.5f;
    b = boxOf(Renderer::buildDrawList(), GREEN);
    EXPECT_NEAR(b.y0, 480 - 0.5f, 0.01); // the lower half: larger y in the list
    EXPECT_NEAR(b.y1, 505 + 0.5f, 0.01);
    bar->fillAmount = 0;
    EXPECT_EQ(coverage(Renderer::buildDrawList(), GREEN), 0);
}

TEST_F(CanvasDraw, GroupsAndInactiveNodes) {
    RectTransform* panel = element("Panel", {400, 400});
    auto* group = panel->node()->addComponent<CanvasGroup>();
    group->alpha = 0.5f;
    image("Child", {100, 100}, {}, RED, panel->node());
    // The highest alpha is compared because vertices on a shape's border may be fainter than its
    // inside.
    float maxAlpha = 0;
    for (const DrawVertex& v : allVertices(Renderer::buildDrawList())) maxAlpha = std::max(maxAlpha, v.color.a);
    EXPECT_FLOAT_EQ(maxAlpha, 0.5f);
    // At alpha 0 the child adds no vertices at all, rather than transparent ones.
    group->alpha = 0;
    EXPECT_TRUE(allVertices(Renderer::buildDrawList()).empty());
    // Each switch is put back before the next is tried, so that an empty list has only one
    // possible cause.
    group->alpha = 1;
    panel->node()->setActive(false);
    EXPECT_TRUE(allVertices(Renderer::buildDrawList()).empty());
    panel->node()->setActive(true);
    canvas->enabled = false;
    EXPECT_TRUE(Renderer::buildDrawList().commands.empty());
}

// The content is far larger than the view. It is not cut itself: a Clip command before it and a
// NoClip after it limit what shows, and the sibling "After" must fall outside that pair.
TEST_F(CanvasDraw, RectMaskClipsItsChildren) {
    RectTransform* view = element("View", {100, 100}, {0, 200});
    view->node()->addComponent<RectMask2D>();
    image("Content", {400, 400}, {}, RED, view->node());
    image("After", {10, 10}, {}, GREEN);
    DrawList list = Renderer::buildDrawList();
    int clip = -1, noClip = -1, red = -1, green = -1;
    for (int i = 0; i < static_cast<int>(list.commands.size()); ++i) {
        const DrawCommand& c = list.commands[static_cast<size_t>(i)];
        if (c.kind == DrawCommand::Clip) {
            clip = i;
            // The view is 50 x 50 px around (270, 380), so its left edge is 270 - 25.
            EXPECT_NEAR(c.clip.x, 245, 0.01);
            EXPECT_NEAR(c.clip.y, 480 - 100 - 25, 0.01); // top-left corner, y down
            EXPECT_NEAR(c.clip.w, 50, 0.01);
            EXPECT_NEAR(c.clip.h, 50, 0.01);
        }
        if (c.kind == DrawCommand::NoClip) noClip = i;
        // One command can hold many vertices, so RED is looked for at its start and GREEN at its
        // end. If both shared a command, their indices would be equal and the strict order below
        // would fail.
        if (c.kind == DrawCommand::Triangles && !c.vertices.empty()) {
            if (sameRgb(c.vertices[0].color, RED)) red = i;
            if (sameRgb(c.vertices.back().color, GREEN)) green = i;
        }
    }
    EXPECT_LT(clip, red);
    EXPECT_LT(red, noClip);
    EXPECT_LT(noClip, green);
}

TEST_F(CanvasDraw, TextLinesPlacedByAlignment) {
    RectTransform* rt = element("Label", {400, 200});
    auto* text = rt->node()->addComponent<Text>();
    text->text = "Hello\nWorld";
    text->fontSize = 40;
    text->alignment = TextAnchor::UpperLeft;
    text->color = Color(1, 1, 1, 0.75f);
    text->bold = true;
    // Screen 540 x 960 at ratio 0.5: the box is 200 x 100 px around (270, 480).
    struct Case {
        TextAnchor anchor;
        float x0, y0; // first line's origin
    } cases[] = {
        {TextAnchor::UpperLeft, 170, 430},
        {TextAnchor::MiddleCenter, 270 - 5 * 11 / 2.0f, 480 - 24},
        {TextAnchor::LowerRight, 370 - 5 * 11, 530 - 48},
    };
    // At 20 px each letter is estimated 11 px wide, so "Hello" takes 55, and two lines take 48 px
    // in height. LowerRight therefore starts at 370 - 55 = 315 and 530 - 48 = 482: the block of
    // lines is aligned as a whole, not each line by itself.
    for (const Case& c : cases) {
        text->alignment = c.anchor;
        DrawList list = Renderer::buildDrawList();
        auto lines = texts(list);
        // Each line of the string becomes a text entry of its own. The count is asserted because
        // both are indexed next.
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0]->text, "Hello");
        EXPECT_EQ(lines[1]->text, "World");
        EXPECT_FLOAT_EQ(lines[0]->fontSize, 20); // 40 canvas units at ratio 0.5
        EXPECT_TRUE(lines[0]->bold);
        EXPECT_EQ(lines[0]->color, text->color);
        EXPECT_NEAR(lines[0]->origin.x, c.x0, 0.01);
        EXPECT_NEAR(lines[0]->origin.y, c.y0, 0.01);
        EXPECT_NEAR(lines[1]->origin.y - lines[0]->origin.y, 24, 0.01); // estimate: 1.2 em
    }
    text->text.clear();
    EXPECT_TRUE(texts(Renderer::buildDrawList()).empty());
}
} // namespace
