/*
 * Exercises one board tile at a time, from its template through scaling, colours, overlays and
 * animations to removal. The fixture sets up a hand-driven clock, a fresh engine and a board
 * context before each test, and Make hands out a tile that is already initialised and at rest.
 * Time moves in two ways: StepsWhile calls the tile's fixedUpdate directly to count animation
 * steps, while frame advances the clock and runs an engine frame, which is what makes delayed
 * starts come due. The context reads the gem colour from the fixture, so a test can change the
 * theme between two calls on the same tile.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardContext.h"
#include "board/FieldGeometry.h"
#include "board/Tile.h"
#include "board/TileArt.h"
#include "board/TileTemplates.h"
#include "content/ColorsDB.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Physics.h"
#include "platform/Templates.h"

using namespace platform;

namespace {

// The shape tables and loops below use these strings as template keys, so a shape missing here
// escapes the template test.
const std::vector<std::string> kAllTypes = {"square",       "triangle",     "triangleHalf",  "hexagon",
                                            "hexagonHalf4", "hexagonHalf5", "hexagonQuarter"};

class TileTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock = std::make_shared<ManualClock>();
        Clock::install(clock);
        Engine::reset();
        BoardContext::reset();
        gemColor = "blue";
        BoardContext ctx;
        // The lambda reads the member on each call, so assigning gemColor in a test takes effect
        // at the next lookup without installing the context again.
        ctx.gemColor = [this] { return gemColor; };
        BoardContext::install(ctx);
        TileTemplates::Register();
        frame(0);
    }
    // The installed context holds a lambda that captured this fixture, so it has to be dropped
    // before the fixture is destroyed.
    void TearDown() override {
        BoardContext::reset();
        Engine::reset();
    }
    // The clock moves before the frame runs, so a delay that ends within these milliseconds is due
    // in this same frame.
    void frame(int ms) {
        clock->advance(ms);
        Engine::instance().frame();
    }
    // Made without the entry pop, so each test starts from a tile at rest.
    Tile* Make(const std::string& type, bool flipH = false, bool flipV = false, float delay = 0, float width = 1) {
        Node* n = Templates::instantiate(FieldGeometry::GetResourceNameByType(type));
        Tile* t = n->getComponent<Tile>();
        // The 2, 3 and 4 come back as colorFieldID, row and column. The false just before the
        // flips switches the entry pop off, and delay is in seconds.
        t->Init(type, true, ColorsDB::BLANK_BLUE, false, 2, 3, 4, width, 1, false, flipH, flipV, delay);
        return t;
    }
    // Fixed steps until the predicate turns false; returns how many ran.
    template <class F>
    static int StepsWhile(Tile* t, F running) {
        // The predicate is asked before each step, so an animation that is already over counts 0.
        // The cap of 1000 keeps one that never ends from hanging the run; the caller's expected
        // count then fails instead.
        int n = 0;
        while (running() && n < 1000) {
            t->fixedUpdate();
            ++n;
        }
        return n;
    }
    // The order matters: light and shadow alternate, and the pairs run plain, horizontal,
    // vertical, both, so index / 2 can be compared with the integer value of Tile::Orientation. An
    // entry is null where the shape has no such picture.
    static std::vector<SpriteRenderer*> Overlays(Tile* t) {
        return {t->sr_light,         t->sr_shadow,         t->sr_lightFlipHor,    t->sr_shadowFlipHor,
                t->sr_lightFlipVer,  t->sr_shadowFlipVer,  t->sr_lightFlipHorVer, t->sr_shadowFlipHorVer};
    }
    // Looks at each node's own active flag, not at its parents, and skips the orientations a shape
    // lacks. A filled tile gives 2, one light and one shadow.
    static int ShownOverlays(Tile* t) {
        int n = 0;
        for (SpriteRenderer* r : Overlays(t))
            if (r && r->node()->activeSelf()) ++n;
        return n;
    }
    std::shared_ptr<ManualClock> clock;
    std::string gemColor;
};

} // namespace

TEST_F(TileTest, TemplatesCarryEveryImageAndATriggerCollider) {
    for (const std::string& type : kAllTypes) {
        SCOPED_TRACE(type);
        Node* n = Templates::instantiate(FieldGeometry::GetResourceNameByType(type));
        ASSERT_NE(n, nullptr);
        Tile* t = n->getComponent<Tile>();
        ASSERT_NE(t, nullptr);
        // The light and shadow of every orientation the shape can show, and only those.
        const std::vector<SpriteRenderer*> overlays = Overlays(t);
        // Bit 0 of f is the horizontal flip and bit 1 the vertical one. A triangle yields only
        // Plain and FlipVer over the four combinations, so its other two pairs must be null.
        bool used[4] = {false, false, false, false};
        for (int f = 0; f < 4; ++f) used[static_cast<int>(Tile::LightOrientation(type, f & 1, f & 2))] = true;
        for (size_t i = 0; i < overlays.size(); ++i) {
            SCOPED_TRACE(i);
            SpriteRenderer* r = overlays[i];
            ASSERT_EQ(r != nullptr, used[i / 2]);
            if (r) {
                EXPECT_NE(r->sprite, nullptr);
            }
        }
        for (SpriteRenderer* r : {t->sr_fill, t->sr_fillForEffect, t->sr_frame, t->sr_marker, t->sr_gem})
            ASSERT_NE(r, nullptr);
        EXPECT_NE(t->fillGO, nullptr);
        EXPECT_EQ(t->sr_fill->node(), t->fillGO);
        EXPECT_EQ(t->sr_fill->alphaMode, AlphaMode::ZeroMeansOpaque);
        ASSERT_NE(t->spriteMask, nullptr);
        EXPECT_NE(t->spriteMask->sprite, nullptr);
        for (const SpritePtr& gem :
             {t->gem_red, t->gem_redFlipHor, t->gem_redFlipVer, t->gem_redFlipHorVer, t->gem_blue, t->gem_blueFlipHor,
              t->gem_blueFlipVer, t->gem_blueFlipHorVer, t->gem_green, t->gem_greenFlipHor, t->gem_greenFlipVer,
              t->gem_greenFlipHorVer, t->gem_orange, t->gem_orangeFlipHor, t->gem_orangeFlipVer,
              t->gem_orangeFlipHorVer, t->gem_purple, t->gem_purpleFlipHor, t->gem_purpleFlipVer,
              t->gem_purpleFlipHorVer})
            EXPECT_NE(gem, nullptr);
        auto* collider = n->getComponent<Collider2D>();
        ASSERT_NE(collider, nullptr);
        EXPECT_EQ(collider->shape, Collider2D::Shape::Polygon);
        EXPECT_TRUE(collider->isTrigger);
        EXPECT_GE(collider->points.size(), 3u);
        // The frame is the whole cell: full shapes 1 wide, halves and quarters half.
        const float expectedWidth = (type == "triangleHalf" || type == "hexagonHalf4" || type == "hexagonQuarter") ? 0.5f : 1.0f;
        // The picture is drawn k times the nominal size, so every width measured on a sprite is
        // compared with a multiple of k.
        const float k = TileArt::ArtScale(type);
        EXPECT_NEAR(t->sr_frame->sprite->bounds.w, expectedWidth * k, 1e-5f);
        // The visible shape keeps a gap inside the cell.
        EXPECT_LT(t->sr_fill->sprite->bounds.w, (expectedWidth - 0.05f) * k);
        // Init brings the frame to the nominal width: hexagons are drawn small and scaled up.
        t->Init(type, true, ColorsDB::BLANK_BLUE, false, 0, 0, 0, expectedWidth, 1, false, false, false, 0);
        EXPECT_NEAR(t->tileBounds().size().x, expectedWidth, 1e-5f);
        // The scale is nominal width over picture width: for a quarter hexagon 0.5 / (0.5 * k),
        // which leaves 1 / k whatever the width.
        EXPECT_NEAR(t->node()->localScale().x, 1 / k, 1e-5f);
    }
    // A colour without a picture gives null, not a substitute.
    EXPECT_EQ(TileArt::GemSprite("pink", false, false), nullptr);
}

TEST_F(TileTest, InitScalesToTheNominalWidthAndFlipsByNegativeScale) {
    Tile* t = Make("triangleHalf", true, true, 0, 0.5f);
    EXPECT_EQ(t->tileType(), "triangleHalf");
    EXPECT_EQ(t->colorFieldID(), 2);
    EXPECT_EQ(t->row(), 3);
    EXPECT_EQ(t->column(), 4);
    EXPECT_TRUE(t->interactable());
    EXPECT_FLOAT_EQ(t->node()->localScale().x, -1);
    EXPECT_FLOAT_EQ(t->node()->localScale().y, -1);
    // The picture is 0.5 * HEXAGON_ART_SCALE wide and has to become 0.5 wide, which gives 1 /
    // HEXAGON_ART_SCALE; the horizontal flip only adds the sign.
    EXPECT_FLOAT_EQ(Make("hexagonHalf4", true, false, 0, 0.5f)->node()->localScale().x, -1 / TileArt::HEXAGON_ART_SCALE);
    // Width sets the scale of both axes: a square drawn 1 wide and asked to be 2 wide gets 2 and,
    // with the vertical flip, -2.
    Tile* wide = Make("square", false, true, 0, 2);
    EXPECT_FLOAT_EQ(wide->node()->localScale().x, 2);
    EXPECT_FLOAT_EQ(wide->node()->localScale().y, -2);
    EXPECT_NEAR(wide->tileBounds().size().x, 2, 1e-5f);
    // Frame and flash start hidden, the blank colour has no light.
    EXPECT_FALSE(t->sr_frame->node()->activeSelf());
    EXPECT_FALSE(t->sr_fillForEffect->node()->activeSelf());
    EXPECT_EQ(ShownOverlays(t), 0);
    t->DisableInteraction();
    EXPECT_FALSE(t->interactable());
}

TEST_F(TileTest, SpawnDelayHidesTheFillUntilItIsDue) {
    Tile* now = Make("square", false, false, 0);
    Tile* later = Make("square", false, false, 0.3f);
    EXPECT_TRUE(now->isFillShown());
    EXPECT_FALSE(later->isFillShown());
    // The delay is 0.3 s: at 290 ms the fill must still be hidden, and 20 ms more brings the clock
    // to 310 ms, just past it.
    frame(290);
    EXPECT_FALSE(later->isFillShown());
    frame(20);
    EXPECT_TRUE(later->isFillShown());
}

TEST_F(TileTest, FillPopTakesNineStepsAndRestoresTheScale) {
    Tile* t = Make("hexagon");
    // Read before the colour is set, because starting a pop enlarges the fill at once, without
    // waiting for a step.
    const Vec3 origin = t->fillGO->localScale();
    // The flags after the colour are pop, filled, marker and gem, in that order.
    t->SetFillColor(ColorsDB::FILL_BLUE, true, true, false, false);
    EXPECT_TRUE(t->fillAnimationActive());
    EXPECT_NEAR(t->fillGO->localScale().x, origin.x * 1.4f, 1e-5f);
    EXPECT_EQ(t->sr_fill->sortingOrder, Tile::FILL_ANIMATION_SORTING_ORDER);
    EXPECT_EQ(StepsWhile(t, [&] { return t->fillAnimationActive(); }), 9);
    EXPECT_EQ(t->fillGO->localScale(), origin);
    EXPECT_EQ(t->sr_fill->sortingOrder, Tile::FILL_SORTING_ORDER);

    // Without the reset flag the fill keeps its raised order; a pop restarts from 1.4.
    t->StartFillColorAnimation(0, false);
    // One step takes the fill off its starting size. A restart that multiplied the current scale
    // would then miss origin * 1.4, so this shows that the rest scale is remembered.
    t->fixedUpdate();
    t->StartFillColorAnimation(0, false);
    EXPECT_NEAR(t->fillGO->localScale().x, origin.x * 1.4f, 1e-5f);
    EXPECT_EQ(StepsWhile(t, [&] { return t->fillAnimationActive(); }), 9);
    EXPECT_EQ(t->sr_fill->sortingOrder, Tile::FILL_ANIMATION_SORTING_ORDER);
}

TEST_F(TileTest, FillPopWaitsWhileTheFillIsHiddenAndHonoursItsDelay) {
    Tile* t = Make("square", false, false, 0.5f);
    t->StartFillColorAnimation(0, true); // held until the tile shows
    // Twenty steps are more than twice what a pop needs, so it can still be active only because a
    // hidden fill does not advance it. The full nine steps counted after ShowMe show that none
    // were used up while waiting.
    for (int i = 0; i < 20; ++i) t->fixedUpdate();
    EXPECT_TRUE(t->fillAnimationActive());
    t->ShowMe();
    EXPECT_EQ(StepsWhile(t, [&] { return t->fillAnimationActive(); }), 9);

    // A delayed pop is not active until its 0.1 s have passed; the 120 ms frame carries the clock
    // beyond that.
    t->StartFillColorAnimation(0.1f, true);
    EXPECT_FALSE(t->fillAnimationActive());
    frame(120);
    EXPECT_TRUE(t->fillAnimationActive());
}

TEST_F(TileTest, RunsItsAnimationsOnTheEngineFixedStep) {
    Tile* t = Make("square");
    t->SetFillColor(ColorsDB::FILL_BLUE, true, true, false, false);
    t->Rotate(0);
    // Nothing here calls fixedUpdate directly. The spin is the longer animation with 36 steps, so
    // these 800 ms have to contain at least that many engine steps.
    for (int i = 0; i < 40; ++i) frame(20);
    EXPECT_FALSE(t->fillAnimationActive());
    EXPECT_FALSE(t->isRotating());
    // The angle stops at a full 360 and is not wrapped back to 0.
    EXPECT_GE(t->node()->localRotation(), 360);
}

TEST_F(TileTest, FlashFadesOutInThirtyThreeSteps) {
    Tile* t = Make("square");
    const Color effect(0.9f, 0.8f, 0.2f, 1);
    t->ShowColorEffect(effect);
    EXPECT_TRUE(t->sr_fillForEffect->node()->activeSelf());
    EXPECT_EQ(StepsWhile(t, [&] { return t->colorEffectActive(); }), 33);
    EXPECT_FALSE(t->sr_fillForEffect->node()->activeSelf());
    EXPECT_FLOAT_EQ(t->sr_fillForEffect->color.r, 0.9f);

    // A second flash during a fade starts again at full opacity.
    t->ShowColorEffect(effect);
    for (int i = 0; i < 10; ++i) t->fixedUpdate();
    // Losing 0.3 in ten steps is 0.03 a step, so 33 steps take off 0.99 and the flash counts as
    // over there, without a 34th step for the last hundredth.
    EXPECT_NEAR(t->sr_fillForEffect->color.a, 0.7f, 1e-4f);
    t->ShowColorEffect(effect);
    EXPECT_FLOAT_EQ(t->colorEffectAlpha(), 1);
    // Had the second flash merely continued the first, 23 steps would be left instead of 33.
    EXPECT_EQ(StepsWhile(t, [&] { return t->colorEffectActive(); }), 33);
}

TEST_F(TileTest, SpinIsAFullTurnInThirtySixStepsAndCannotRestart) {
    Tile* t = Make("triangle", false, true);
    t->Rotate(0);
    EXPECT_TRUE(t->isRotating());
    // Ten steps turn the tile by 100 degrees, 10 a step. The ignored second call must not reset
    // that, which leaves (360 - 100) / 10 = 26 steps.
    for (int i = 0; i < 10; ++i) t->fixedUpdate();
    t->Rotate(0); // ignored: still spinning
    EXPECT_FLOAT_EQ(t->rotationAngle(), 100);
    EXPECT_EQ(StepsWhile(t, [&] { return t->isRotating(); }), 26);
    EXPECT_FLOAT_EQ(t->rotationAngle(), 360);
    EXPECT_FLOAT_EQ(t->node()->localScale().y, -1); // the flip stays

    t->Rotate(0.2f);
    EXPECT_FALSE(t->isRotating());
    frame(210);
    EXPECT_TRUE(t->isRotating());
    // The count is again the full 36, so the frame in which the delay ends must start the spin
    // without also taking a step of it.
    EXPECT_EQ(StepsWhile(t, [&] { return t->isRotating(); }), 36);
}

TEST_F(TileTest, ASpinningTileIsDrawnAboveItsNeighboursUntilItsTurnEnds) {
    Tile* spinning = Make("square");
    Tile* neighbour = Make("square");
    auto layers = [](Tile* t) {
        std::vector<SpriteRenderer*> rs;
        t->node()->getComponentsInChildren<SpriteRenderer>(rs);
        std::vector<int> out;
        for (SpriteRenderer* r : rs) out.push_back(r->sortingLayer);
        return out;
    };
    const std::vector<int> before = layers(spinning);
    spinning->Rotate(0);
    spinning->fixedUpdate();
    // The starting values lie far outside the layers in use, so the first layer read replaces
    // them. Comparing the lowest spinning layer with the highest neighbouring one demands that the
    // whole stack is lifted, not just some of its images.
    int lowestSpinning = 1 << 20, highestNeighbour = -(1 << 20);
    for (int l : layers(spinning)) lowestSpinning = std::min(lowestSpinning, l);
    for (int l : layers(neighbour)) highestNeighbour = std::max(highestNeighbour, l);
    EXPECT_GT(lowestSpinning, highestNeighbour);
    StepsWhile(spinning, [&] { return spinning->isRotating(); });
    // Compared as a list, so each renderer has to get its own former layer back, not merely a
    // common one.
    EXPECT_EQ(layers(spinning), before);
}

TEST_F(TileTest, ANewTileGrowsIntoItsCellWithoutOvershooting) {
    Node* n = Templates::instantiate(FieldGeometry::GetResourceNameByType("square"));
    Tile* t = n->getComponent<Tile>();
    // The true before the flips asks for the entry pop that Make leaves out.
    t->Init("square", true, ColorsDB::BLANK_BLUE, false, 0, 0, 0, 1, 1, true, false, false, 0);
    ASSERT_TRUE(t->fillAnimationActive());
    // The tile's whole stack of images grows, and never past its rest size.
    Node* grown = t->imagesGO ? t->imagesGO : t->fillGO;
    // Init has already shrunk the node to its starting size, so dividing by GROW_IN_START recovers
    // the size it should end at.
    const float rest = grown->localScale().x / Tile::GROW_IN_START;
    const float fillRest = t->fillGO->localScale().x;
    EXPECT_EQ(t->sr_fill->sortingOrder, Tile::FILL_SORTING_ORDER);
    // Painted before it has grown (the answer's colours as the level is built): no pop.
    t->SetFillColor(ColorsDB::FILL_BLUE, true, false, false, false);
    float largest = 0, largestFill = 0;
    // The predicate doubles as a probe: it runs before each step and once more after the last, so
    // both the first and the final scale count towards the maximum.
    const int steps = StepsWhile(t, [&] {
        largest = std::max(largest, grown->localScale().x);
        largestFill = std::max(largestFill, t->fillGO->localScale().x);
        return t->fillAnimationActive();
    });
    EXPECT_EQ(steps, 9);
    // The small factor allows for float rounding only; a real overshoot such as the 1.4 of a
    // repaint would fail.
    EXPECT_LE(largest, rest * 1.0001f);
    EXPECT_FLOAT_EQ(grown->localScale().x, rest);
    if (grown != t->fillGO) {
        EXPECT_FLOAT_EQ(largestFill, fillRest);
    }
    // A later repaint still pops.
    t->SetFillColor(ColorsDB::BLANK_BLUE, true, false, false, false);
    EXPECT_NEAR(t->fillGO->localScale().x, fillRest * 1.4f, 1e-5f);
}

TEST_F(TileTest, LightAndShadowOrientationPerShape) {
    using O = Tile::Orientation;
    struct Case {
        std::string type;
        O plain, hor, ver, both; // for flips none, H, V, H+V
    };
    // Where a shape looks the same after a flip, that flip is dropped from the orientation.
    // hexagonHalf4 ignores the vertical flip, so both flips together give FlipHor, while
    // hexagonHalf5 ignores the horizontal one and gives FlipVer.
    const std::vector<Case> cases = {
        {"square", O::Plain, O::Plain, O::Plain, O::Plain},
        {"triangle", O::Plain, O::Plain, O::FlipVer, O::FlipVer},
        {"triangleHalf", O::Plain, O::FlipHor, O::FlipVer, O::FlipHorVer},
        {"hexagon", O::Plain, O::Plain, O::Plain, O::Plain},
        {"hexagonHalf4", O::Plain, O::FlipHor, O::Plain, O::FlipHor},
        {"hexagonHalf5", O::Plain, O::Plain, O::FlipVer, O::FlipVer},
        {"hexagonQuarter", O::Plain, O::FlipHor, O::FlipVer, O::FlipHorVer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(Tile::LightOrientation(c.type, false, false), c.plain);
        EXPECT_EQ(Tile::LightOrientation(c.type, true, false), c.hor);
        EXPECT_EQ(Tile::LightOrientation(c.type, false, true), c.ver);
        EXPECT_EQ(Tile::LightOrientation(c.type, true, true), c.both);
    }

    // On a real tile: a filled tile shows exactly the matching pair, a blank one none.
    Tile* half = Make("triangleHalf", true, false, 0, 0.5f);
    // The tile is flipped horizontally, so the pair shown must be the FlipHor one, and the count
    // of 2 rules out a plain pair left on beneath it.
    half->SetFillColor(ColorsDB::FILL_GREEN, false, true, false, false);
    EXPECT_EQ(ShownOverlays(half), 2);
    EXPECT_TRUE(half->sr_lightFlipHor->node()->activeSelf());
    EXPECT_TRUE(half->sr_shadowFlipHor->node()->activeSelf());
    Tile* tri = Make("triangle", false, true);
    tri->SetFillColor(ColorsDB::FILL_GREEN, false, true, false, false);
    EXPECT_TRUE(tri->sr_lightFlipVer->node()->activeSelf());
    EXPECT_TRUE(tri->sr_shadowFlipVer->node()->activeSelf());
    EXPECT_EQ(ShownOverlays(tri), 2);
    tri->SetFillColor(ColorsDB::BLANK_GREEN, false, false, false, false);
    EXPECT_EQ(ShownOverlays(tri), 0);
    // Colours and draw orders come back on every SetFillColor.
    for (SpriteRenderer* r : Overlays(tri)) {
        if (r) {
            EXPECT_EQ(r->sortingOrder, 10);
        }
    }
    // This tile uses the vertical pair and is blank by now, yet the hidden plain pair must carry
    // the colours too. The alphas 0.4 and 0.1 are what applies when the context supplies none.
    EXPECT_EQ(tri->sr_light->color, Color(1, 1, 1, 0.4f));
    EXPECT_EQ(tri->sr_shadow->color, Color(0, 0, 0, 0.1f));
    EXPECT_EQ(tri->lightSortingOrder(), 10);
}

TEST_F(TileTest, InterfaceAlphasComeThroughTheContext) {
    // Starts from a copy of the current context so that the other entries, such as the gem colour,
    // survive. Only two alphas change, and the shadow must keep its 0.1.
    BoardContext ctx = BoardContext::current();
    ctx.generalLightAlpha = [] { return 0.5f; };
    ctx.markerLightAlpha = [] { return 0.25f; };
    BoardContext::install(ctx);
    Tile* t = Make("square");
    t->SetFillColor(ColorsDB::FILL_PINK, false, true, true, false);
    EXPECT_EQ(t->sr_light->color, Color(1, 1, 1, 0.5f));
    EXPECT_EQ(t->sr_marker->color, Color(1, 1, 1, 0.25f));
    EXPECT_EQ(t->shadowColor(), Color(0, 0, 0, 0.1f));
}

TEST_F(TileTest, FillKeepsItsPaletteColourWithAlphaZero) {
    Tile* t = Make("hexagonHalf5");
    // Whatever alpha comes in, 0.7 included, is stored as 0. The fill renderer's ZeroMeansOpaque
    // mode draws that as solid, and IsBlankColor still has to tell the palette colours apart in
    // this form.
    for (Color c : {ColorsDB::FILL_ORANGE, ColorsDB::BLANK_ORANGE, Color(0.2f, 0.3f, 0.4f, 0.7f)}) {
        t->SetFillColor(c, false, false, false, false);
        EXPECT_EQ(t->color(), Color(c.r, c.g, c.b, 0));
    }
    t->SetFillColor(ColorsDB::BLANK_ORANGE, false, false, false, false);
    EXPECT_TRUE(ColorsDB::IsBlankColor(t->color()));
    t->SetFillColor(ColorsDB::FILL_ORANGE, false, false, false, false);
    EXPECT_FALSE(ColorsDB::IsBlankColor(t->color()));
}

TEST_F(TileTest, MarkerGemAndMaskFollowTheFlags) {
    Tile* t = Make("square");
    t->SetFillColor(ColorsDB::FILL_BLUE, false, true, true, true);
    EXPECT_TRUE(t->sr_marker->node()->activeSelf());
    EXPECT_EQ(t->sr_marker->color, Color(1, 1, 1, 0.3f));
    EXPECT_EQ(t->sr_marker->sortingOrder, 10);
    EXPECT_TRUE(t->sr_gem->node()->activeSelf());
    EXPECT_TRUE(t->spriteMask->enabled);
    EXPECT_TRUE(t->spriteMask->isCustomRangeActive);
    // The mask's range depends on the tile's state: 2 to 4 for this filled tile, 0 to 2 once it is
    // blank.
    EXPECT_EQ(t->spriteMask->frontSortingOrder, 4);
    EXPECT_EQ(t->spriteMask->backSortingOrder, 2);
    t->SetFillColor(ColorsDB::BLANK_BLUE, false, false, false, false);
    EXPECT_FALSE(t->sr_marker->node()->activeSelf());
    EXPECT_FALSE(t->sr_gem->node()->activeSelf());
    EXPECT_EQ(t->spriteMask->frontSortingOrder, 2);
    EXPECT_EQ(t->spriteMask->backSortingOrder, 0);
}

TEST_F(TileTest, GemSpriteIsChosenOnceForTheTileFlips) {
    struct Case {
        bool h, v;
        // A pointer to member lets the table name the expected sprite before any tile exists; it
        // is read from the tile under test with t->*c.expected.
        SpritePtr Tile::*expected;
    };
    const std::vector<Case> cases = {{false, false, &Tile::gem_blue},
                                     {true, false, &Tile::gem_blueFlipHor},
                                     {false, true, &Tile::gem_blueFlipVer},
                                     {true, true, &Tile::gem_blueFlipHorVer}};
    for (const Case& c : cases) {
        gemColor = "blue";
        Tile* t = Make("hexagonQuarter", c.h, c.v, 0, 0.5f);
        t->SetFillColor(ColorsDB::FILL_BLUE, false, true, false, true);
        EXPECT_TRUE(t->gemSpriteSet());
        EXPECT_EQ(t->sr_gem->sprite, t->*c.expected) << c.h << c.v;
        // A later theme does not change a tile's gem.
        gemColor = "red";
        // The gem was settled by the first call, so the red theme must not reach a tile that
        // already shows blue.
        t->SetFillColor(ColorsDB::FILL_PURPLE, false, true, false, true);
        EXPECT_EQ(t->sr_gem->sprite, t->*c.expected);
    }
}

TEST_F(TileTest, UnknownGemColourIsLoggedAndLeavesTheGemAlone) {
    gemColor = "pink";
    Tile* t = Make("square");
    LogCapture log;
    t->SetFillColor(ColorsDB::FILL_BLUE, false, true, false, true);
    EXPECT_TRUE(log.contains(LogLevel::Error, "unknown color pink"));
    EXPECT_EQ(t->sr_gem->sprite, nullptr);
    // A failed lookup must not count as the one choice a tile makes. If the flag were set here,
    // the later green could never be picked up.
    EXPECT_FALSE(t->gemSpriteSet());
    gemColor = "green";
    t->SetFillColor(ColorsDB::FILL_BLUE, false, true, false, true);
    EXPECT_EQ(t->sr_gem->sprite, t->gem_green);
}

TEST_F(TileTest, RunwayCoversSitOverThePaletteColour) {
    Tile* t = Make("square");
    t->SetFillColor(ColorsDB::FILL_BLUE, false, true, false, false);
    // The cover takes over the fill's own renderer, so the palette colour moves to a separate
    // backing behind it. Without that backing, half-transparent white would show the board instead
    // of the blue.
    t->SetWhiteFillWithAlpha(0.5f);
    EXPECT_EQ(t->color(), Color(1, 1, 1, 0.5f));
    EXPECT_EQ(t->sr_fill->sortingOrder, 20);
    ASSERT_NE(t->sr_fillBacking, nullptr);
    EXPECT_TRUE(t->sr_fillBacking->node()->activeInHierarchy());
    EXPECT_EQ(t->sr_fillBacking->color, Color(ColorsDB::FILL_BLUE.r, ColorsDB::FILL_BLUE.g, ColorsDB::FILL_BLUE.b, 0));
    t->SetBlackFillWithAlpha(0.25f);
    EXPECT_EQ(t->color(), Color(0, 0, 0, 0.25f));
    EXPECT_EQ(t->sr_fill->sortingOrder, 20);
    // Setting a normal colour ends the cover, so the backing has to go as well.
    t->SetFillColor(ColorsDB::BLANK_BLUE, false, false, false, false);
    EXPECT_FALSE(t->sr_fillBacking->node()->activeSelf());
}

TEST_F(TileTest, RemoveMeDestroysTheTile) {
    Node* holder = Node::create("holder");
    Node* n = Templates::instantiate("TileSquare", holder);
    Tile* t = n->getComponent<Tile>();
    t->Init("square", true, ColorsDB::BLANK_BLUE, false, 0, 0, 0, 1, 1, false, false, false, 0);
    t->RemoveMe();
    // The destroyed flag and the parent's child count are read before the next frame, so removal
    // must take effect at once. The frame afterwards checks that the engine runs on without the
    // tile.
    EXPECT_TRUE(n->destroyed());
    EXPECT_EQ(holder->childCount(), 0);
    frame(20);
}
