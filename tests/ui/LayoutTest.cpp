/*
 * Checks how canvas units, anchors, pivots, scale and rotation turn into screen pixels, and how
 * canvas groups combine along the parent chain. The tests build their elements under the canvas
 * from UiFixture and compare positions and rectangles with values worked out by hand. The canvas
 * stays 1920 units high whatever the screen, so at the fixture's 1080 x 1920 one unit is one
 * pixel. Some tests call the layout themselves between steps, because they check what survives it.
 */
#include "UiFixture.h"

using namespace uitest;

namespace {

class LayoutTest : public UiFixture {};

struct ScreenCase {
    int w, h;
};
// Ratios 1, 2/3, 1.21875 and 0.625. The second has the first one's shape, the third is narrower
// and the fourth is wider than it is high.
const ScreenCase kScreens[] = {{1080, 1920}, {720, 1280}, {1080, 2340}, {1600, 1200}};

} // namespace

TEST_F(LayoutTest, CanvasScalesByScreenHeight) {
    for (auto sc : kScreens) {
        SCOPED_TRACE(testing::Message() << sc.w << "x" << sc.h);
        Screen::set(sc.w, sc.h);
        float ratio = float(sc.h) / 1920.0f;
        EXPECT_FLOAT_EQ(canvas->screenSizeRatio(), ratio);
        EXPECT_FLOAT_EQ(canvas->size().y, 1920);
        // The width is what varies: 1600 x 1200 has ratio 0.625, so the canvas is 2560 units wide
        // there.
        EXPECT_NEAR(canvas->size().x * ratio, float(sc.w), 0.01f);
        // The canvas node itself covers the screen in pixels.
        auto* full = element("Full", {0, 0}, {}, nullptr, {0, 0}, {1, 1});
        // Anchors in opposite corners with a zero size delta make the element exactly as large as
        // its parent, so its rectangle shows the canvas's own.
        expectRect(full->screenRect(), 0, 0, float(sc.w), float(sc.h));
        full->node()->destroy();
    }
}

TEST_F(LayoutTest, AnchorsPivotsAndStretchPlaceElementsInTheParent) {
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, pos, sizeDelta;
        Rect expected; // canvas units relative to the parent's lower-left corner
    };
    // In the 400 x 300 parent, "centre" puts the pivot at (200 + 10, 150 + 20) and the corner half
    // a size below and left of it, at (160, 145). Between stretched anchors sizeDelta is added to
    // the span, so -20 gives 400 - 20 = 380.
    const Case cases[] = {
        {"centre", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {10, 20}, {100, 50}, {160, 145, 100, 50}},
        {"lower-left", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {100, 50}, {5, 5, 100, 50}},
        {"upper-right pivot corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {290, 240, 100, 50}},
        {"off-centre pivot", {.5f, .5f}, {.5f, .5f}, {0, 1}, {0, 0}, {100, 50}, {200, 100, 100, 50}},
        {"stretch both", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}, {10, 20, 380, 260}},
        {"top strip", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 60}, {0, 240, 400, 60}},
        {"left column, moved", {0, 0}, {0, 1}, {0, .5f}, {30, -10}, {50, 0}, {30, -10, 50, 300}},
    };
    for (auto sc : kScreens) {
        Screen::set(sc.w, sc.h);
        float r = canvas->screenSizeRatio();
        Vec2 cs = canvas->size();
        auto* parent = element("Parent", {400, 300});
        Vec2 origin{cs.x / 2 - 200, cs.y / 2 - 150};
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << sc.w << "x" << sc.h << " " << c.name);
            auto* rt = element(c.name, c.sizeDelta, c.pos, parent->node(), c.anchorMin, c.anchorMax, c.pivot);
            EXPECT_NEAR(rt->width(), c.expected.w, 0.01f);
            EXPECT_NEAR(rt->height(), c.expected.h, 0.01f);
            // screenRect() is in pixels while width() and height() stay in canvas units, so only
            // the rectangle is multiplied by the ratio.
            expectRect(rt->screenRect(), (origin.x + c.expected.x) * r, (origin.y + c.expected.y) * r,
                       c.expected.w * r, c.expected.h * r, 0.02f);
        }
        parent->node()->destroy();
    }
}

TEST_F(LayoutTest, StretchedChildrenFollowAParentResize) {
    auto* parent = element("Parent", {400, 300});
    auto* child = element("Child", {-20, -20}, {}, parent->node(), {0, 0}, {1, 1});
    EXPECT_FLOAT_EQ(child->width(), 380);
    // No layout or frame follows the resize, so the child must work from the parent's present
    // size: 600 - 20 = 580.
    parent->setSize({600, 300});
    EXPECT_FLOAT_EQ(child->width(), 580);
    expectRect(child->screenRect(), 540 - 290, 960 - 140, 580, 280);
}

TEST_F(LayoutTest, SetPositionRoundTripsThroughAnchoredPosition) {
    // Off the default screen, under a scaled parent, with an off-centre pivot.
    Screen::set(720, 1280);
    auto* parent = element("Parent", {400, 400}, {100, -50});
    parent->node()->setLocalScale({2, 2, 1});
    auto* rt = element("Child", {80, 40}, {}, parent->node(), {0, 1}, {0, 1}, {0.25f, 0.75f});
    const Vec2 target{300, 700};
    rt->setPosition(target);
    EXPECT_NEAR(rt->position().x, target.x, 0.01f);
    EXPECT_NEAR(rt->position().y, target.y, 0.01f);
    // Canvas units: parent pivot at canvas (640, 910) -> pixels x 2/3; its top-left anchor
    // is (-200, 200) from its pivot in its own units, which are scaled by 2.
    float r = 1280.0f / 1920.0f;
    Vec2 parentPivotPx{(1080 / 2.0f + 100) * r, (1920 / 2.0f - 50) * r};
    // Comes to (160, 873.33) pixels. One of the child's units is 2 x 2/3 pixels, so the anchored
    // position must be (105, -130). The child's pivot does not enter, since position() is where
    // the pivot lies.
    Vec2 anchorPx{parentPivotPx.x - 200 * 2 * r, parentPivotPx.y + 200 * 2 * r};
    EXPECT_NEAR(rt->anchoredPosition.x, (target.x - anchorPx.x) / (2 * r), 0.01f);
    EXPECT_NEAR(rt->anchoredPosition.y, (target.y - anchorPx.y) / (2 * r), 0.01f);

    // The same anchored position lands on the same pixel after a frame of layout...
    frame();
    EXPECT_NEAR(rt->position().x, target.x, 0.01f);
    // ...and scales with the screen when it changes.
    Screen::set(1080, 1920);
    // Both screens are 9:16, so the canvas stays 1080 units wide and pixel positions grow by 1920
    // / 1280 = 1.5: (300, 700) becomes (450, 1050).
    canvas->layout();
    EXPECT_NEAR(rt->position().x, target.x * 1.5f, 0.05f);
    EXPECT_NEAR(rt->position().y, target.y * 1.5f, 0.05f);
}

TEST_F(LayoutTest, ANodeMovedDirectlyKeepsItsPlace) {
    auto* parent = element("Parent", {400, 300});
    auto* rt = element("Moved", {50, 50}, {10, 10}, parent->node());
    canvas->layout();
    // The next layout has to take this move into anchoredPosition, or it would put the element
    // back. The parent's centre is at x = 540, which gives -440.
    rt->node()->setPosition({100, 200, 0}); // screen pixels at ratio 1
    canvas->layout();
    EXPECT_NEAR(rt->position().x, 100, 0.01f);
    EXPECT_NEAR(rt->position().y, 200, 0.01f);
    EXPECT_NEAR(rt->anchoredPosition.x, 100 - 540, 0.01f);

    // Re-parented keeping its world position: still where it was.
    auto* other = element("Other", {200, 200}, {-300, 300});
    canvas->layout();
    rt->node()->setParent(other->node(), true);
    canvas->layout();
    EXPECT_NEAR(rt->position().x, 100, 0.01f);
    EXPECT_NEAR(rt->position().y, 200, 0.01f);
}

TEST_F(LayoutTest, ScreenRectCoversScaleAndRotation) {
    auto* rt = element("Turned", {100, 50}, {0, 0});
    rt->node()->setLocalRotation(90);
    rt->node()->setLocalScale({-2, 1, 1});
    // 200 x 50 after scaling, then turned a quarter: 50 wide, 200 high, about the centre.
    expectRect(rt->screenRect(), 540 - 25, 960 - 100, 50, 200);
    // 95 above the centre is within the turned half-height of 100, and 30 to the right is beyond
    // the half-width of 25. Without the turn both answers would be the other way round.
    EXPECT_TRUE(rt->containsScreenPoint({540, 1055}));
    EXPECT_FALSE(rt->containsScreenPoint({570, 960}));
    rt->node()->setLocalScale({0, 0, 1});
    EXPECT_FALSE(rt->containsScreenPoint({540, 960})); // collapsed at the start of a bounce
}

TEST_F(LayoutTest, CanvasGroupsCombineDownTheTree) {
    auto* outer = element("Outer", {400, 400});
    auto* g1 = outer->node()->addComponent<CanvasGroup>();
    auto* inner = element("Inner", {200, 200}, {}, outer->node());
    auto* g2 = inner->node()->addComponent<CanvasGroup>();
    Image* img = image("Img", {50, 50}, {}, inner->node());
    img->color = Color(1, 0, 0, 0.8f);
    g1->alpha = 0.5f;
    g2->alpha = 0.5f;
    // 0.8 x 0.5 x 0.5: the groups multiply into the alpha and leave the colour channels alone.
    EXPECT_FLOAT_EQ(img->effectiveColor().a, 0.2f);
    EXPECT_FLOAT_EQ(img->effectiveColor().r, 1);
    g2->enabled = false; // a switched-off group has no effect
    EXPECT_FLOAT_EQ(img->effectiveColor().a, 0.4f);
    EXPECT_TRUE(CanvasGroup::interactableAt(img->node()));
    g1->interactable = false;
    EXPECT_FALSE(CanvasGroup::interactableAt(img->node()));
    EXPECT_TRUE(CanvasGroup::blocksRaycastsAt(img->node()));
    g1->blocksRaycasts = false;
    EXPECT_FALSE(CanvasGroup::blocksRaycastsAt(img->node()));
}
