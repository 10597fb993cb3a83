// Sprites, bounds, the camera and the scene half of the draw list.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/DrawGeometry.h"
#include "platform/Render.h"
#include "tests/render/DrawProbe.h"

using namespace platform;
using namespace renderprobe;

namespace {
// Expected pixel values rest on this scale, so they hold only while SetUp keeps the screen 1920
// pixels tall and the cameras keep their default orthographic size. One world unit is 192 pixels,
// and the 540 and 960 used below are the screen centre.
constexpr float PPU = 192; // 1920 px / (2 * orthographic size 5)

// The engine and screen are global, so each test starts from a reset engine with one camera as its
// scene. Tests add nodes through the helpers, build a draw list and look up their shapes in it by
// colour.
class SceneDraw : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::reset();
        Clock::install(std::make_shared<ManualClock>());
        Screen::set(1080, 1920);
        Node* camNode = Node::create("Camera");
        camera = camNode->addComponent<Camera>();
        camera->backgroundColor = Color(0.1f, 0.2f, 0.3f, 1);
    }
    void TearDown() override { Engine::reset(); }

    // The position is local to the parent and the size is in world units, with the sprite centred
    // on its node. The colour goes into the sprite and the renderer's own tint keeps its default,
    // so the vertices carry exactly c.
    SpriteRenderer* square(const char* name, Vec2 pos, float size, Color c, Node* parent = nullptr) {
        Node* n = Node::create(name, parent);
        n->setLocalPosition({pos.x, pos.y, 0});
        auto* r = n->addComponent<SpriteRenderer>();
        r->sprite = Sprite::rect(name, size, size, c);
        return r;
    }
    // The clip shape comes from the mask's sprite and its node's transform. Rotation is in
    // degrees, and the parent decides which renderers the mask can reach.
    SpriteMask* mask(Vec2 pos, float size, Node* parent, float rotation = 0) {
        Node* n = Node::create("Mask", parent);
        n->setLocalPosition({pos.x, pos.y, 0});
        n->setLocalRotation(rotation);
        auto* m = n->addComponent<SpriteMask>();
        m->sprite = Sprite::rect("mask", size, size);
        return m;
    }

    // Points into the engine's scene and is not owned here. It must not be used once a test has
    // destroyed the camera's node or reset the engine; from then on go through Camera::main().
    Camera* camera = nullptr;
};

// Numbers in hard are edge indices, where edge i runs from point i to point i + 1 and the last
// edge wraps back to point 0. In a four-point polygon, edge 3 joins point 3 to point 0. Edges not
// listed get the soft fringe.
Polygon polygon(std::vector<Vec2> pts, Color c = Color::white(), std::vector<int> hard = {}) {
    Polygon p;
    p.points = std::move(pts);
    p.color = c;
    p.hardEdges = std::move(hard);
    return p;
}

// The probe helpers pick shapes out of a draw list by these colours, so sprites that are measured
// apart in one scene need different ones.
const Color RED(1, 0, 0), GREEN(0, 1, 0), BLUE(0, 0, 1), YELLOW(1, 1, 0);

TEST(Sprite, ShapesAndBounds) {
    auto tri = Sprite::make("tri", {polygon({{-1, -2}, {3, -2}, {3, 4}})});
    // Rect holds the lower corner and then the size: x from -1 to 3 gives width 4, and y from -2
    // to 4 gives height 6.
    EXPECT_EQ(tri->bounds, (Rect{-1, -2, 4, 6}));
    EXPECT_EQ(Sprite::make("empty", {})->bounds, (Rect{}));

    // A radius beyond half the short side is clamped: a stadium with no repeated points.
    auto pill = Sprite::roundedRect("pill", 2, 1, 5, Color::white(), 8);
    ASSERT_EQ(pill->polygons.size(), 1u);
    const auto& pts = pill->polygons[0].points;
    EXPECT_NEAR(pill->bounds.w, 2, 1e-5);
    EXPECT_NEAR(pill->bounds.h, 1, 1e-5);
    // With the radius clamped to 0.5 the short sides shrink to nothing, so neighbouring corner
    // arcs meet in one point that must appear once. The modulo also checks the closing edge from
    // the last point to the first.
    for (size_t i = 0; i < pts.size(); ++i) EXPECT_GT((pts[(i + 1) % pts.size()] - pts[i]).length(), 1e-4f) << i;
    float area2 = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
        // Shoelace sum: it adds up to twice the signed area and is positive only for
        // counter-clockwise winding, so one check covers both size and direction.
        area2 += a.x * b.y - a.y * b.x;
    }
    // The stadium is a 1 x 1 middle plus two half discs of radius 0.5, about 1.785 in total. The
    // tolerance leaves room for the chords that stand in for the arcs.
    EXPECT_NEAR(area2 / 2, 1 + 3.14159f * 0.25f, 0.01f); // counter-clockwise, close to the true area

    auto diamond = Sprite::regularPolygon("d", 4, 1, 45);
    EXPECT_NEAR(diamond->bounds.w, std::sqrt(2.0f), 1e-5);
    EXPECT_EQ(Sprite::circle("c", 2, RED, 24)->polygons[0].points.size(), 24u);
}

// Bounds are the axis-aligned world box around the transformed sprite, and extents are half sizes.
// A unit square scaled to 2 x 1 has extents (1, 0.5); a quarter turn swaps them because scale
// applies before rotation, and 45 degrees gives half the diagonal, 0.7071.
TEST_F(SceneDraw, RendererBoundsFollowTransformAndFlips) {
    struct Case {
        Vec2 pos, scale;
        float rotation;
        bool flipX;
        Vec3 center, extents;
    } cases[] = {
        {{2, 3}, {2, 1}, 0, false, {2, 3, 0}, {1, 0.5f, 0}},
        {{2, 3}, {2, 1}, 90, false, {2, 3, 0}, {0.5f, 1, 0}},
        {{0, 0}, {1, 1}, 45, false, {0, 0, 0}, {0.7071f, 0.7071f, 0}},
    };
    for (const Case& c : cases) {
        Node* n = Node::create("n");
        n->setLocalPosition({c.pos.x, c.pos.y, 0});
        n->setLocalScale({c.scale.x, c.scale.y, 1});
        n->setLocalRotation(c.rotation);
        auto* r = n->addComponent<SpriteRenderer>();
        r->sprite = Sprite::rect("r", 1, 1);
        Bounds b = r->bounds();
        EXPECT_NEAR(b.center.x, c.center.x, 1e-4);
        EXPECT_NEAR(b.center.y, c.center.y, 1e-4);
        EXPECT_NEAR(b.extents.x, c.extents.x, 1e-4);
        EXPECT_NEAR(b.extents.y, c.extents.y, 1e-4);
    }
    // Off-centre sprite under a scaled parent, mirrored by flipX.
    Node* parent = Node::create("parent");
    parent->setLocalScale({2, 2, 1});
    Node* n = Node::create("child", parent);
    n->setLocalPosition({1, 0, 4});
    auto* r = n->addComponent<SpriteRenderer>();
    r->sprite = Sprite::make("tri", {polygon({{0, 0}, {1, 0}, {0, 1}})});
    // The triangle's box is centred at (0.5, 0.5). Adding the child's offset gives x = 1.5, and
    // the parent's scale of 2 makes it 3.
    EXPECT_NEAR(r->bounds().center.x, 3, 1e-5);
    r->flipX = true;
    // The flip mirrors about the node and not about the sprite's centre: 0.5 becomes -0.5, so x is
    // (1 - 0.5) * 2 = 1.
    EXPECT_NEAR(r->bounds().center.x, 1, 1e-5);
    EXPECT_NEAR(r->bounds().center.y, 1, 1e-5);
    EXPECT_EQ(r->bounds().center.z, 4);
    r->sprite = nullptr;
    // Without a sprite the bounds shrink to a point at the node's world position, here (1 * 2, 0,
    // 4).
    EXPECT_EQ(r->bounds().center, (Vec3{2, 0, 4}));
    EXPECT_EQ(r->bounds().extents, (Vec3{}));
}

TEST_F(SceneDraw, CameraRegistryAndConversions) {
    EXPECT_EQ(Camera::main(), camera);
    Node* second = Node::create("Second");
    auto* other = second->addComponent<Camera>();
    camera->enabled = false;
    EXPECT_EQ(Camera::main(), other);
    camera->enabled = true;
    // Destruction takes effect at the flush, so the registry is checked after it. The camera was
    // enabled again first, which means that its removal, and not its enabled flag, makes the other
    // one main.
    camera->node()->destroy();
    Engine::instance().flushDestroyed();
    EXPECT_EQ(Camera::main(), other);
    second->setActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    second->setActive(true);

    other->node()->setLocalPosition({1, 2, -10});
    Vec3 s = other->WorldToScreenPoint({1, 2, 7});
    EXPECT_NEAR(s.x, 540, 1e-3);
    EXPECT_NEAR(s.y, 960, 1e-3);
    // The z of the input passes through unchanged. A depth measured from the camera at z = -10
    // would be 17.
    EXPECT_EQ(s.z, 7);
    // The point lies one unit right of and one unit above the camera, hence one PPU from the
    // centre on both axes: (732, 1152).
    EXPECT_NEAR(other->worldToScreen({2, 3}).x, 540 + PPU, 1e-3);
    EXPECT_NEAR(other->worldToScreen({2, 3}).y, 960 + PPU, 1e-3); // screen y grows upwards
    Vec3 w = other->ScreenToWorldPoint({0, 0, 3});
    // Pixel (0, 0) is the lower left corner. It is 540 / 192 = 2.8125 units left of the camera and
    // 5 units below it, which gives (-1.8125, -3).
    EXPECT_NEAR(w.x, 1 - 540 / PPU, 1e-4);
    EXPECT_NEAR(w.y, 2 - 5, 1e-4);
    EXPECT_EQ(w.z, 3);
    EXPECT_NEAR(other->worldUnitsPerPixel(), 10.0f / 1920, 1e-7);
    // Both points are outside the view, so the round trip also shows that the conversions do not
    // clamp to the screen.
    for (Vec2 p : {Vec2{13, -7}, Vec2{0.25f, 999}}) {
        Vec2 back = other->screenToWorld(other->worldToScreen(p));
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_NEAR(back.y, p.y, 1e-3);
    }
}

TEST_F(SceneDraw, SquareLandsInPixelsWithFeatheredEdges) {
    square("a", {1, 1}, 1, RED);
    DrawList list = Renderer::buildDrawList();
    EXPECT_EQ(list.width, 1080);
    EXPECT_EQ(list.height, 1920);
    EXPECT_EQ(list.clearColor, camera->backgroundColor);
    Box b = boxOf(list, RED);
    // World (1, 1) is right of and ABOVE the centre: smaller y in the draw list.
    EXPECT_NEAR((b.x0 + b.x1) / 2, 540 + PPU, 0.01);
    EXPECT_NEAR((b.y0 + b.y1) / 2, 960 - PPU, 0.01);
    EXPECT_NEAR(b.w(), PPU + 2 * draw::FEATHER, 0.01); // the fringe reaches half a pixel out
    // Feathering must not change the covered area. The tolerance is about 37 square pixels, while
    // a ramp lying wholly outside the edges would add about 4 * 192 * 0.5 / 2 = 192, so the ramp
    // has to straddle the edge.
    EXPECT_NEAR(coverage(list, RED), PPU * PPU, PPU * PPU * 0.001f);
    bool fadesOut = false;
    for (const DrawVertex& v : allVertices(list)) fadesOut |= v.color.a == 0;
    EXPECT_TRUE(fadesOut);
}

TEST_F(SceneDraw, HardEdgesAreNotFeathered) {
    Polygon p = polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, GREEN, {0, 1, 2, 3});
    Node::create("n")->addComponent<SpriteRenderer>()->sprite = Sprite::make("hard", {p});
    DrawList list = Renderer::buildDrawList();
    Box b = boxOf(list, GREEN);
    EXPECT_NEAR(b.w(), PPU, 1e-3);
    for (const DrawVertex& v : allVertices(list)) EXPECT_EQ(v.color.a, 1);
    // Two triangles with three corners each: without soft edges there is no fringe geometry.
    EXPECT_EQ(allVertices(list).size(), 6u);

    // One soft edge: only the left side grows.
    p.hardEdges = {0, 1, 2};
    // Edge 3, from (0, 1) down to (0, 0), is the one left soft. The green sprite is still in the
    // scene, which is why the box is looked up by blue.
    Node::create("m")->addComponent<SpriteRenderer>()->sprite = Sprite::make("soft", {polygon(p.points, BLUE, p.hardEdges)});
    Box s = boxOf(Renderer::buildDrawList(), BLUE);
    EXPECT_NEAR(s.x0, 540 - draw::FEATHER, 1e-3);
    EXPECT_NEAR(s.x1, 540 + PPU, 1e-3);
}

TEST_F(SceneDraw, SortsByLayerThenOrderThenSceneOrder) {
    auto* a = square("a", {0, 0}, 0.5f, RED);
    auto* b = square("b", {0, 0}, 0.5f, GREEN);
    auto* c = square("c", {0, 0}, 0.5f, BLUE);
    auto* d = square("d", {0, 0}, 0.5f, YELLOW);
    // The layer outranks the order: a has order 0, below the 5 of b and c, yet it comes last. The
    // full sequence is d, b, c, a, with b before c because they tie and b comes first in the
    // scene.
    a->sortingLayer = 1;
    b->sortingOrder = 5;
    c->sortingOrder = 5;
    d->sortingOrder = -1;
    DrawList list = Renderer::buildDrawList();
    int ia = firstIndex(list, RED), ib = firstIndex(list, GREEN), ic = firstIndex(list, BLUE), id = firstIndex(list, YELLOW);
    EXPECT_LT(id, ib);
    EXPECT_LT(ib, ic);
    EXPECT_LT(ic, ia);
    // Moving b after c in the scene swaps the tie.
    b->node()->setAsLastSibling();
    list = Renderer::buildDrawList();
    EXPECT_LT(firstIndex(list, BLUE), firstIndex(list, GREEN));
}

TEST_F(SceneDraw, ColourAlphaModeAndVisibility) {
    struct Case {
        Color renderer;
        AlphaMode mode;
        float expectAlpha; // of the interior; 0 = not drawn
    } cases[] = {
        {{1, 0.5f, 1, 0.5f}, AlphaMode::Normal, 0.5f},
        {{1, 0.5f, 1, 0}, AlphaMode::Normal, 0},
        {{1, 0.5f, 1, 0}, AlphaMode::ZeroMeansOpaque, 1},
        {{1, 0.5f, 1, 0.25f}, AlphaMode::ZeroMeansOpaque, 0.25f},
    };
    for (const Case& c : cases) {
        // Drops the previous case's square along with the fixture's camera, so a new camera is
        // needed before anything can be drawn.
        Engine::reset();
        Node::create("Camera")->addComponent<Camera>();
        auto* r = square("s", {0, 0}, 1, Color(0.5f, 1, 1, 1));
        r->color = c.renderer;
        r->alphaMode = c.mode;
        float maxAlpha = 0;
        for (const DrawVertex& v : allVertices(Renderer::buildDrawList())) {
            // Sprite and renderer colours multiply per channel: (0.5 * 1, 1 * 0.5, 1 * 1). The
            // fringe vertices must keep this colour too and differ in alpha alone.
            EXPECT_TRUE(sameRgb(v.color, {0.5f, 0.5f, 1}));
            // The fringe fades to 0, so the largest alpha is that of the interior. If nothing is
            // drawn the loop does not run and the value stays 0.
            maxAlpha = std::max(maxAlpha, v.color.a);
        }
        EXPECT_FLOAT_EQ(maxAlpha, c.expectAlpha);
    }
    auto* r = square("t", {0, 0}, 1, RED);
    r->enabled = false;
    EXPECT_EQ(coverage(Renderer::buildDrawList(), RED), 0);
    r->enabled = true;
    Node* holder = Node::create("holder");
    // Visibility also depends on the ancestors: the renderer stays enabled while its parent is
    // switched off.
    r->node()->setParent(holder);
    holder->setActive(false);
    EXPECT_EQ(coverage(Renderer::buildDrawList(), RED), 0);
    holder->setActive(true);
    EXPECT_GT(coverage(Renderer::buildDrawList(), RED), 0);
    Camera::main()->enabled = false;
    // Without an enabled camera the list has no vertices, even though visible renderers remain in
    // the scene.
    EXPECT_TRUE(allVertices(Renderer::buildDrawList()).empty());
}

TEST_F(SceneDraw, FlipMirrorsAboutTheNode) {
    Node* n = Node::create("n");
    auto* r = n->addComponent<SpriteRenderer>();
    // The node sits on the triangle's right-angled corner, so a flip moves the shape to the other
    // side of the node, which a centred square could not show. Hard edges keep the box exact.
    r->sprite = Sprite::make("tri", {polygon({{0, 0}, {1, 0}, {0, 1}}, RED, {0, 1, 2})});
    r->flipX = true;
    Box b = boxOf(Renderer::buildDrawList(), RED);
    EXPECT_NEAR(b.x0, 540 - PPU, 1e-3);
    EXPECT_NEAR(b.x1, 540, 1e-3);
    r->flipY = true;
    b = boxOf(Renderer::buildDrawList(), RED);
    EXPECT_NEAR(b.y0, 960, 1e-3); // below the centre in the y-down list
    EXPECT_NEAR(b.y1, 960 + PPU, 1e-3);
}

TEST_F(SceneDraw, MaskClipsRenderersUnderItsParent) {
    Node* tile = Node::create("Tile");
    // The mask covers 1 square unit and each sprite 4. Inside therefore leaves 1, outside leaves 4
    // - 1 = 3, and the sprite without interaction keeps 4.
    mask({0, 0}, 1, tile);
    auto* inside = square("in", {0, 0}, 2, RED, tile);
    auto* outside = square("out", {0, 0}, 2, GREEN, tile);
    auto* plain = square("plain", {0, 0}, 2, BLUE, tile);
    auto* stranger = square("stranger", {0, 0}, 2, YELLOW); // not under the mask's parent
    inside->maskInteraction = MaskInteraction::VisibleInsideMask;
    outside->maskInteraction = MaskInteraction::VisibleOutsideMask;
    stranger->maskInteraction = MaskInteraction::VisibleInsideMask;
    (void)plain;

    DrawList list = Renderer::buildDrawList();
    const float unit = PPU * PPU, tol = unit * 0.01f;
    EXPECT_NEAR(coverage(list, RED), unit, tol);
    Box b = boxOf(list, RED);
    // One pixel of slack on either side leaves room for the soft fringe.
    EXPECT_GE(b.x0, 540 - PPU / 2 - 1);
    EXPECT_LE(b.x1, 540 + PPU / 2 + 1);
    EXPECT_NEAR(coverage(list, GREEN), 3 * unit, tol);
    EXPECT_NEAR(coverage(list, BLUE), 4 * unit, tol);
    EXPECT_EQ(coverage(list, YELLOW), 0); // nothing in reach: nothing visible inside

    // A new sprite on the mask takes effect at once.
    tile->find("Mask")->getComponent<SpriteMask>()->sprite = Sprite::rect("half", 0.5f, 1);
    EXPECT_NEAR(coverage(Renderer::buildDrawList(), RED), unit / 2, tol);

    // A mask on a switched-off node clips nothing.
    tile->find("Mask")->setActive(false);
    list = Renderer::buildDrawList();
    // Losing the mask works in opposite ways: what shows inside a mask vanishes, and what shows
    // outside one appears whole.
    EXPECT_EQ(coverage(list, RED), 0);
    EXPECT_NEAR(coverage(list, GREEN), 4 * unit, tol);
}

TEST_F(SceneDraw, MaskCustomRangeAndShape) {
    Node* tile = Node::create("Tile");
    // Turned by 45 degrees the mask still has area 1 and fits in the 2 x 2 sprite. Clipping to its
    // bounding box, 1.414 units on a side, would give 2 inside and 2 outside in place of 1 and 3.
    SpriteMask* m = mask({0, 0}, 1, tile, 45); // a diamond
    m->isCustomRangeActive = true;
    // The back end is exclusive and the front end inclusive: orders 3 and 4 are masked, 2 and 5
    // are not. A renderer out of range behaves as if there were no mask.
    m->backSortingOrder = 2;
    m->frontSortingOrder = 4;
    const float unit = PPU * PPU;
    struct Case {
        int order;
        MaskInteraction mode;
        float expect; // in world units squared
    } cases[] = {
        {2, MaskInteraction::VisibleInsideMask, 0}, {3, MaskInteraction::VisibleInsideMask, 1},
        {4, MaskInteraction::VisibleInsideMask, 1}, {5, MaskInteraction::VisibleInsideMask, 0},
        {2, MaskInteraction::VisibleOutsideMask, 4}, {3, MaskInteraction::VisibleOutsideMask, 3},
    };
    for (const Case& c : cases) {
        auto* r = square("r", {0, 0}, 2, RED, tile);
        r->sortingOrder = c.order;
        r->maskInteraction = c.mode;
        EXPECT_NEAR(coverage(Renderer::buildDrawList(), RED), c.expect * unit, unit * 0.01f) << c.order;
        // The cases share one scene and one colour, so this sprite must be gone before the next is
        // measured or their coverage would add up.
        r->node()->destroy();
        Engine::instance().flushDestroyed();
    }
}

TEST_F(SceneDraw, SeveralMasksShowTheirUnion) {
    Node* holder = Node::create("Holder");
    mask({-0.25f, 0}, 1, holder);
    mask({0.25f, 0}, 1, holder);
    auto* in = square("in", {0, 0}, 3, RED, holder);
    auto* out = square("out", {0, 0}, 3, GREEN, holder);
    in->maskInteraction = MaskInteraction::VisibleInsideMask;
    out->maskInteraction = MaskInteraction::VisibleOutsideMask;
    DrawList list = Renderer::buildDrawList();
    const float unit = PPU * PPU;
    // The masks span -0.75 to 0.25 and -0.25 to 0.75. Their union is 1.5 wide and the shared 0.5
    // counts once; drawing the sprite once per mask would give 2.
    EXPECT_NEAR(coverage(list, RED), 1.5f * unit, unit * 0.01f);
    // The 3 x 3 sprite less the union: 9 - 1.5.
    EXPECT_NEAR(coverage(list, GREEN), 7.5f * unit, unit * 0.01f);
}

TEST_F(SceneDraw, OffScreenRenderersAreSkippedAndListsReuse) {
    // The view reaches 540 / 192 = 2.8125 units to either side of the camera, so x = 100 is far
    // outside.
    square("far", {100, 0}, 1, RED);
    square("near", {0, 0}, 1, GREEN);
    DrawList list;
    Renderer::buildDrawList(list);
    EXPECT_EQ(coverage(list, RED), 0);
    const size_t vertices = allVertices(list).size();
    Renderer::buildDrawList(list); // the same list again: same content, not appended
    EXPECT_EQ(allVertices(list).size(), vertices);
    EXPECT_EQ(list.commands.size(), 1u);
}
} // namespace
