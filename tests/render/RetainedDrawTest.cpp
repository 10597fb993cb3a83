// Renderers hand the draw list the triangles they made last frame while nothing they are
// made from changed. Every change must show in the next list, exactly as a list built from
// nothing has it, also in the list a window kept from two frames ago; and comparing lists
// by their pieces must give what comparing their vertices gives.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Fonts.h"
#include "platform/Node.h"
#include "platform/Render.h"
#include "platform/Ui.h"
#include "platform/backend/headless/FrameDamage.h"

using namespace platform;
using platform::headless::damageBetween;
using platform::headless::dropHidden;
using platform::headless::FrameDamage;
using platform::headless::sameDrawList;

namespace {
// Builds one small scene, changes one thing in it at a time and compares the draw lists from
// before and after. Lists come from Renderer::buildDrawList, which reuses triangles held by the
// renderer itself, outside any list; fresh() drops those to get a reference. Vertices are compared
// byte for byte by identical(), and the piece-based answers of sameDrawList, damageBetween and
// dropHidden are checked against the same calls on lists stripped of their pieces. Lists that
// stand for earlier frames have to be built before the change is applied.
const Color RED(1, 0, 0), GREEN(0, 1, 0), BLUE(0, 0, 1);

// Everything a presenter reads, compared exactly (vertices byte for byte).
::testing::AssertionResult identical(const DrawList& a, const DrawList& b) {
    if (a.width != b.width || a.height != b.height || !(a.clearColor == b.clearColor))
        return ::testing::AssertionFailure() << "size or clear colour differs";
    if (a.commands.size() != b.commands.size())
        return ::testing::AssertionFailure() << a.commands.size() << " commands against " << b.commands.size();
    for (std::size_t i = 0; i < a.commands.size(); ++i) {
        const DrawCommand &p = a.commands[i], &q = b.commands[i];
        // Pieces and their stamps are left out on purpose: a list made anew may carry other stamps
        // and still be identical. The vertex counts are compared first so that memcmp stays inside
        // both arrays, and empty arrays skip it because their data pointer may be null.
        const bool same = p.kind == q.kind && p.vertices.size() == q.vertices.size() &&
                          (p.vertices.empty() ||
                           std::memcmp(p.vertices.data(), q.vertices.data(), p.vertices.size() * sizeof(DrawVertex)) == 0) &&
                          p.text == q.text && p.fontSize == q.fontSize && p.bold == q.bold && p.origin.x == q.origin.x &&
                          p.origin.y == q.origin.y && p.color == q.color && p.clip == q.clip;
        if (!same) return ::testing::AssertionFailure() << "command " << i << " differs";
    }
    return ::testing::AssertionSuccess();
}

// Takes the list by value, so the caller's list keeps its pieces. With none left, comparisons have
// to read the vertices.
DrawList withoutPieces(DrawList list) {
    for (DrawCommand& c : list.commands) c.pieces.clear();
    return list;
}

// The vertex comparison serves as the reference. The piece comparison may be quicker but must give
// the same rectangles, the same full and lead values and the same verdict on equality.
void expectSameDamage(const DrawList& shown, const DrawList& next) {
    const FrameDamage byPieces = damageBetween(shown, next, nullptr);
    const FrameDamage byVertices = damageBetween(withoutPieces(shown), withoutPieces(next), nullptr);
    EXPECT_EQ(byPieces.full, byVertices.full);
    EXPECT_EQ(byPieces.rects, byVertices.rects);
    EXPECT_EQ(byPieces.lead, byVertices.lead);
    EXPECT_EQ(sameDrawList(shown, next), sameDrawList(withoutPieces(shown), withoutPieces(next)));
}

// Members are public because the Change functions reach them through a RetainedDraw reference, and
// the looping tests call SetUp and TearDown themselves.
class RetainedDraw : public ::testing::Test {
public:
    void SetUp() override {
        Engine::reset();
        Clock::install(std::make_shared<ManualClock>());
        Screen::set(540, 960);
        Fonts::install(std::make_shared<EstimatedFonts>());
        cameraNode = Node::create("Camera");
        camera = cameraNode->addComponent<Camera>();
        holder = Node::create("Holder");
        // A and B hang below the holder and C does not, so moving the holder must renew two
        // squares and leave the third. A spans x from -1.5 to -0.5 and B from -1 to 0; they
        // overlap, so their order matters.
        a = square("A", {-1, 0}, RED, holder);
        b = square("B", {-0.5f, 0.2f}, GREEN, holder);
        c = square("C", {1, -1}, BLUE);
        Node* maskNode = Node::create("Mask", holder);
        mask = maskNode->addComponent<SpriteMask>();
        mask->sprite = Sprite::rect("mask", 0.8f, 0.8f);
        // The mask covers y from -0.1 to 0.7 while A covers -0.5 to 0.5, so drawing A only inside
        // or only outside it each leaves a part of A. Until a change sets a mask interaction, it
        // cuts nothing.
        maskNode->setLocalPosition({-1, 0.3f, 0});
        Node* canvasNode = Node::create("Canvas");
        canvasNode->addComponent<Canvas>();
        canvasNode->addComponent<RectTransform>();
        Node* imageNode = Node::create("Image", canvasNode);
        auto* rt = imageNode->addComponent<RectTransform>();
        rt->sizeDelta = {200, 80};
        rt->anchoredPosition = {0, -300};
        image = imageNode->addComponent<Image>();
        image->color = Color(1, 1, 0);
        Node* textNode = Node::create("Text", canvasNode);
        textNode->addComponent<RectTransform>()->sizeDelta = {400, 80};
        text = textNode->addComponent<Text>();
        text->text = "Level 1";
    }
    void TearDown() override {
        Engine::reset();
        Screen::set(1080, 1920);
        Fonts::install(nullptr);
    }
    SpriteRenderer* square(const char* name, Vec2 pos, Color color, Node* parent = nullptr) {
        Node* n = Node::create(name, parent);
        n->setLocalPosition({pos.x, pos.y, 0});
        auto* r = n->addComponent<SpriteRenderer>();
        r->sprite = Sprite::roundedRect(name, 1, 1, 0.2f, color);
        return r;
    }
    // Forgets the renderer's retained triangles and then builds into an empty list, so nothing
    // from earlier frames can get into the result. The renderer is left with the newly made
    // pieces, which later builds may reuse.
    static DrawList fresh() {
        Renderer::forgetRetained();
        DrawList list;
        Renderer::buildDrawList(list);
        return list;
    }

    Node* cameraNode = nullptr;
    Camera* camera = nullptr;
    Node* holder = nullptr;
    SpriteRenderer *a = nullptr, *b = nullptr, *c = nullptr;
    SpriteMask* mask = nullptr;
    Image* image = nullptr;
    Text* text = nullptr;
};

// One edit to the scene; the text names it in failure messages.
struct Change {
    const char* what;
    std::function<void(RetainedDraw&)> apply;
};

class Changes : public RetainedDraw {
public:
    // Each entry must alter the draw list, since the test fails when the lists before and after
    // are equal. Entries work on a newly set up scene, so they can't build on one another.
    static std::vector<Change> all() {
        return {
            {"colour fading", [](RetainedDraw& t) { t.a->color = Color(1, 1, 1, 0.6f); }},
            {"colour tint", [](RetainedDraw& t) { t.b->color = Color(1, 0.5f, 1); }},
            {"parent moved", [](RetainedDraw& t) { t.holder->setLocalPosition({0.25f, 0, 0}); }},
            {"parent scaled", [](RetainedDraw& t) { t.holder->setLocalScale({1.1f, 1.1f, 1}); }},
            {"parent turned", [](RetainedDraw& t) { t.holder->setLocalRotation(10); }},
            {"node moved", [](RetainedDraw& t) { t.c->node()->setLocalPosition({1, -0.9f, 0}); }},
            {"sorting layer", [](RetainedDraw& t) { t.a->sortingLayer = 1; }},
            {"sorting order", [](RetainedDraw& t) { t.a->sortingOrder = 5; }},
            {"renderer disabled", [](RetainedDraw& t) { t.b->enabled = false; }},
            {"node hidden", [](RetainedDraw& t) { t.a->node()->setActive(false); }},
            {"parent hidden", [](RetainedDraw& t) { t.holder->setActive(false); }},
            {"sprite swapped", [](RetainedDraw& t) { t.b->sprite = Sprite::circle("round", 0.5f, GREEN); }},
            {"flipped", [](RetainedDraw& t) { t.c->flipX = true; }},
            {"faded out", [](RetainedDraw& t) { t.a->color = Color(1, 1, 1, 0); }},
            {"alpha zero drawn opaque",
             [](RetainedDraw& t) {
                 // C is drawn in spite of its alpha of 0. It is a blue square, so the tint has to
                 // lower blue to show; less red or green would change nothing.
                 t.c->color = Color(1, 1, 0.5f, 0);
                 t.c->alphaMode = AlphaMode::ZeroMeansOpaque;
             }},
            {"masked", [](RetainedDraw& t) { t.a->maskInteraction = MaskInteraction::VisibleInsideMask; }},
            {"masked outside", [](RetainedDraw& t) { t.a->maskInteraction = MaskInteraction::VisibleOutsideMask; }},
            {"renderer destroyed, another made",
             [](RetainedDraw& t) {
                 // D takes B's place, with the same parent and position, after a frame has run. It
                 // may even get the memory B had, and still must not be given B's triangles. The b
                 // pointer must not be used again until SetUp assigns it.
                 t.b->node()->destroy();
                 Engine::instance().frame();
                 t.square("D", {-0.5f, 0.2f}, Color(0.2f, 0.9f, 0.1f), t.holder);
             }},
            {"screen resized", [](RetainedDraw&) { Screen::set(600, 960); }},
            {"camera moved", [](RetainedDraw& t) { t.cameraNode->setLocalPosition({0.1f, 0, -10}); }},
            {"camera zoomed", [](RetainedDraw& t) { t.camera->orthographicSize = 4; }},
            {"image colour", [](RetainedDraw& t) { t.image->color = Color(1, 0.5f, 0); }},
            {"text changed", [](RetainedDraw& t) { t.text->text = "Level 2"; }},
        };
    }
};

// Like a window: two lists taking turns, each built over what it held two frames ago.
TEST_F(Changes, EveryChangeShowsInTheNextListAsInOneBuiltFromNothing) {
    for (const Change& change : all()) {
        SCOPED_TRACE(change.what);
        // The framework sets up once per test, not once per change, so each round tears down the
        // scene of the one before and builds a new one. The first round discards the framework's
        // own.
        TearDown();
        SetUp();
        DrawList older, shown;
        Renderer::buildDrawList(older);
        Renderer::buildDrawList(shown);
        ASSERT_TRUE(identical(older, shown));
        change.apply(*this);
        // The new list starts out holding the scene of two frames ago, so anything the builder
        // fails to overwrite shows up as a difference below.
        DrawList next = std::move(older);
        Renderer::buildDrawList(next);
        EXPECT_FALSE(sameDrawList(shown, next)) << "the change is not in the list";
        EXPECT_FALSE(identical(shown, next));
        // The reference is built after next. The other way round, next could take over pieces just
        // made for the reference and hide a stale one.
        EXPECT_TRUE(identical(next, fresh()));
        expectSameDamage(shown, next);
        // The list two frames old, brought up to date after the fresh build above.
        Renderer::buildDrawList(shown);
        // Until this build the list still held the scene from before the change, with stamps older
        // than the forgetting in fresh().
        EXPECT_TRUE(identical(shown, next));
        // And once more with nothing new: no piece is made again.
        DrawList again = shown;
        // Nothing has changed since the last build, so equal stamps in the loop below show that
        // the pieces were handed over rather than made again.
        Renderer::buildDrawList(again);
        EXPECT_TRUE(identical(again, shown));
        ASSERT_EQ(again.commands.size(), shown.commands.size());
        for (std::size_t i = 0; i < again.commands.size(); ++i) {
            const auto &p = again.commands[i].pieces, &q = shown.commands[i].pieces;
            ASSERT_EQ(p.size(), q.size());
            for (std::size_t k = 0; k < p.size(); ++k)
                EXPECT_EQ(p[k].stamp, q[k].stamp) << "piece " << k << " of command " << i << " was made again";
        }
    }
}

TEST_F(RetainedDraw, AnUnchangedSceneKeepsItsPiecesAndComparesWithoutReadingThem) {
    DrawList first, second;
    Renderer::buildDrawList(first);
    Renderer::buildDrawList(second);
    ASSERT_FALSE(first.commands.empty());
    const DrawCommand& tri = first.commands.front();
    ASSERT_EQ(tri.kind, DrawCommand::Triangles);
    ASSERT_TRUE(tri.hasPieces());
    // The mask draws no triangles, and the text is a command of its own.
    EXPECT_EQ(tri.pieces.size(), 4u) << "three squares and the image";
    EXPECT_TRUE(sameDrawList(first, second));

    // Equal stamps are taken as equal vertices; different stamps are read.
    DrawList altered = second;
    // The copy keeps its stamps although a vertex has moved. Comparing by pieces would trust those
    // stamps, so the difference is looked for with the pieces removed.
    altered.commands.front().vertices[0].pos.x += 1;
    EXPECT_FALSE(sameDrawList(withoutPieces(first), withoutPieces(altered)));
    // Changing the stamps forces the pieces to be read, which finds the moved vertex.
    for (DrawPiece& p : altered.commands.front().pieces) p.stamp = 0;
    EXPECT_FALSE(sameDrawList(first, altered));
    altered.commands.front().vertices[0].pos.x -= 1;
    EXPECT_TRUE(sameDrawList(first, altered)) << "same vertices under other stamps";
    // A list whose pieces no longer add up to its vertices is compared by its vertices.
    altered.commands.front().vertices.push_back(altered.commands.front().vertices.back());
    // The extra vertex belongs to no piece, so the counts disagree and the pieces no longer count
    // as a description of the command.
    EXPECT_FALSE(altered.commands.front().hasPieces());
    EXPECT_FALSE(sameDrawList(first, altered));
}

// A full-screen opaque rectangle under later pieces is found through the pieces as by
// reading every triangle, whether it is a piece of its own or lies inside a larger one.
TEST_F(RetainedDraw, ACoverIsFoundThroughThePiecesAsThroughTheVertices) {
    // Layer -1 puts the rectangle behind the squares, where it hides nothing, and layer 1 puts it
    // in front of them.
    for (int layer : {-1, 1}) {
        SCOPED_TRACE(layer);
        TearDown();
        SetUp();
        Node* back = Node::create("Back");
        auto* r = back->addComponent<SpriteRenderer>();
        Polygon rect;
        rect.points = {{-4, -6}, {4, -6}, {4, 6}, {-4, 6}};
        rect.color = Color(0.2f, 0.2f, 0.2f);
        // With all four edges hard there is no feathered fringe, so the rectangle is opaque right
        // up to its border.
        rect.hardEdges = {0, 1, 2, 3};
        r->sprite = Sprite::make("back", {rect});
        r->sortingLayer = layer;
        DrawList list;
        Renderer::buildDrawList(list);
        DrawList byPieces, byVertices;
        // The output lists are compared only when something was dropped; otherwise just the two
        // return values have to agree.
        const bool found = dropHidden(list, byPieces);
        EXPECT_EQ(found, dropHidden(withoutPieces(list), byVertices));
        EXPECT_EQ(found, layer > 0) << "a cover drawn last hides the squares";
        if (found) {
            EXPECT_TRUE(identical(byPieces, byVertices));
        }
    }
}
} // namespace
