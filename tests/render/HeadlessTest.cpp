// The headless front end: TrueType metrics, presenting a draw list in software, PNG files.
#include <gtest/gtest.h>

#include <SDL.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Fonts.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Render.h"
#include "platform/Ui.h"
#include "platform/backend/headless/HeadlessFrontEnd.h"
#include "platform/backend/headless/Png.h"
#include "platform/backend/headless/TtfFonts.h"

using namespace platform;
using namespace platform::headless;
namespace fs = std::filesystem;

namespace {
// Drives the headless front end from scene to file: a test builds nodes, takes a screenshot and
// reads the PNG back to check its pixels. The fixture gives each such test a reset engine, a
// manual clock and its own temporary directory, and its helpers make the canvas and the elements
// below it. A front end has to be initialised before its screenshot, and init also sets the screen
// size that the expected pixel positions are worked out from. The font and PNG tests need no scene
// and run without the fixture.
class Headless : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::reset();
        Clock::install(std::make_shared<ManualClock>());
        // Process id and test name together keep test runs going on at the same time out of each
        // other's files.
        dir = fs::temp_directory_path() / ("glint-render-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override {
        // Engine, screen size and fonts are shared by the whole process, so they are put back here
        // for the tests that follow. Front ends are locals of the test bodies and are already gone
        // by now.
        Engine::reset();
        Screen::set(1080, 1920);
        Fonts::install(nullptr);
        // With an error code, a directory that can't be removed does not throw out of the
        // teardown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    Node* canvas() {
        Node* n = Node::create("Canvas");
        n->addComponent<Canvas>();
        n->addComponent<RectTransform>();
        return n;
    }
    // The position is in canvas units with y pointing up, so a positive y lands nearer the top row
    // of the image.
    RectTransform* element(Node* parent, Vec2 size, Vec2 pos) {
        Node* n = Node::create("E", parent);
        auto* rt = n->addComponent<RectTransform>();
        rt->sizeDelta = size;
        rt->anchoredPosition = pos;
        return rt;
    }
    fs::path dir;
};

struct Rgb {
    int r, g, b;
};
// Row 0 is the top of the image. Alpha is dropped, so a test that cares about it reads the fourth
// byte itself.
Rgb pixel(const PngImage& img, int x, int y) {
    const auto* p = img.at(x, y);
    return {p[0], p[1], p[2]};
}

TEST(TtfFonts, MetricsAreSane) {
    std::string why;
    auto fonts = TtfFonts::open(&why);
    if (!fonts) GTEST_SKIP() << why;
    EXPECT_FALSE(fonts->files().regular.empty());
    const float a = fonts->measureWidth("W", 40), ab = fonts->measureWidth("WW", 40), abc = fonts->measureWidth("WWW", 40);
    EXPECT_GT(a, 10);
    EXPECT_GT(ab, a);
    EXPECT_GT(abc, ab);
    // Doubling the size must double the width; a tenth of the width is left as slack.
    EXPECT_NEAR(fonts->measureWidth("Glint puzzle", 80), 2 * fonts->measureWidth("Glint puzzle", 40), 0.1f * fonts->measureWidth("Glint puzzle", 80));
    EXPECT_GE(fonts->measureWidth("Level", 40, true), fonts->measureWidth("Level", 40, false));
    EXPECT_GT(fonts->measureWidth("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", 40), 20); // Hebrew "shalom"
    EXPECT_EQ(fonts->measureWidth("", 40), 0);
    EXPECT_GE(fonts->lineHeight(40), 40);
    EXPECT_LE(fonts->lineHeight(40), 60);
    // Sizes round to whole pixels but never down to 0: 0.2 gives 1, where plain rounding would
    // give 0.
    EXPECT_EQ(TtfFonts::pixelSize(0.2f), 1);
    EXPECT_EQ(TtfFonts::pixelSize(19.6f), 20);
    // A missing file is reported, not crashed on.
    EXPECT_EQ(TtfFonts::open(TtfFonts::Files{(fs::temp_directory_path() / "no-such-font.ttf").string(), {}}, &why), nullptr);
    EXPECT_NE(why.find("no-such-font.ttf"), std::string::npos);
}

TEST(TtfFonts, FontFileFromTheEnvironment) {
    const TtfFonts::Files usual = TtfFonts::locate();
    if (usual.regular.empty()) GTEST_SKIP() << "no font on this machine";
    const std::string copy = (fs::temp_directory_path() / ("glint-font-" + std::to_string(::getpid()) + ".ttf")).string();
    fs::copy_file(usual.regular, copy, fs::copy_options::overwrite_existing);
    // The value is copied because setenv may invalidate the pointer getenv returned. Later the
    // pointer is only tested for null, to tell an unset variable from an empty one.
    const char* before = std::getenv("GLINT_FONT");
    const std::string saved = before ? before : "";
    ::setenv("GLINT_FONT", copy.c_str(), 1);
    // The variable is read on every call to locate, so a change takes effect without a restart.
    TtfFonts::Files chosen = TtfFonts::locate();
    EXPECT_EQ(chosen.regular, copy);
    EXPECT_EQ(chosen.bold, ""); // no "-Bold" file beside it: bold is synthesised
    auto fonts = TtfFonts::open(chosen);
    ASSERT_NE(fonts, nullptr);
    EXPECT_GT(fonts->measureWidth("Bold", 30, true), 0);
    {
        LogCapture log;
        ::setenv("GLINT_FONT", "/nonexistent/font.ttf", 1);
        // A path that does not exist falls back to the usual font and leaves a warning that names
        // the path.
        EXPECT_EQ(TtfFonts::locate().regular, usual.regular);
        EXPECT_TRUE(log.contains(LogLevel::Warning, "/nonexistent/font.ttf"));
    }
    // The environment outlives this test, so the variable is set back, or unset if it was not
    // there before.
    if (before)
        ::setenv("GLINT_FONT", saved.c_str(), 1);
    else
        ::unsetenv("GLINT_FONT");
    fs::remove(copy);
}

TEST_F(Headless, ScreenshotPixels) {
    HeadlessFrontEnd fe;
    // Calls that can fail return a message, and an empty string means success.
    ASSERT_EQ(fe.init(200, 100), "");
    EXPECT_EQ(Screen::width(), 200);
    if (fe.hasFonts()) {
        EXPECT_NE(dynamic_cast<const TtfFonts*>(&Fonts::current()), nullptr);
    }
    Camera* cam = Node::create("Camera")->addComponent<Camera>();
    // The size is half the view height, so 2 units span the 100 rows.
    cam->orthographicSize = 1; // 50 px per unit
    cam->backgroundColor = Color(0, 0, 1);
    Node* n = Node::create("Left");
    // The sprite is 2 wide, so its right edge is at -0.99 + 1 = 0.01 units, which is 100 + 0.5 px.
    n->setLocalPosition({-0.99f, 0, 0}); // right edge at x = 100.5 px
    n->addComponent<SpriteRenderer>()->sprite = Sprite::rect("r", 2, 2, Color(1, 0, 0));

    const std::string path = (dir / "shot.png").string();
    ASSERT_EQ(fe.screenshot(path), "");
    PngImage img;
    ASSERT_EQ(readPng(path, img), "");
    ASSERT_EQ(img.width, 200);
    ASSERT_EQ(img.height, 100);
    // Columns 50 and 150 lie well inside each colour. Column 100 spans 100 to 101 px and is red up
    // to 100.5, so its red should come out near 128; the wide bounds below leave room for
    // rounding.
    Rgb red = pixel(img, 50, 50), blue = pixel(img, 150, 50), edge = pixel(img, 100, 50);
    EXPECT_EQ(red.r, 255);
    EXPECT_EQ(red.b, 0);
    EXPECT_EQ(blue.r, 0);
    EXPECT_EQ(blue.b, 255);
    // The half-covered column is a blend, not a hard step.
    EXPECT_GT(edge.r, 40);
    EXPECT_LT(edge.r, 215);
    EXPECT_EQ(img.at(10, 10)[3], 255);

    // Saving into a directory that does not exist must report an error and must not create the
    // directory.
    EXPECT_NE(fe.screenshot((dir / "missing" / "shot.png").string()), "");
    EXPECT_FALSE(fs::exists(dir / "missing"));
    // Without init there is nothing to draw with, and screenshot has to say so.
    HeadlessFrontEnd cold;
    EXPECT_NE(cold.screenshot(path), "");
}

TEST_F(Headless, TextAndClipOnTheCanvas) {
    HeadlessFrontEnd fe;
    ASSERT_EQ(fe.init(540, 960), "");
    if (!fe.hasFonts()) GTEST_SKIP() << "no font on this machine";
    Node::create("Camera")->addComponent<Camera>()->backgroundColor = Color(0, 0, 0);
    Node* c = canvas();
    // Canvas units are half a pixel here.
    RectTransform* label = element(c, {800, 200}, {0, 400});
    auto* text = label->node()->addComponent<Text>();
    text->text = "Glint";
    text->fontSize = 120;
    text->color = Color(1, 1, 1);
    RectTransform* view = element(c, {200, 200}, {0, -300});
    view->node()->addComponent<RectMask2D>();
    // The child is 500 x 500 px and would reach from x = 20 to 520 and y = 380 to 880 uncut, so
    // the dark samples outside the view prove that the mask works.
    element(view->node(), {1000, 1000}, {})->node()->addComponent<Image>()->color = Color(0, 1, 0);

    const std::string path = (dir / "ui.png").string();
    ASSERT_EQ(fe.screenshot(path), "");
    PngImage img;
    ASSERT_EQ(readPng(path, img), "");
    // Text: lit pixels inside its box, none far outside it.
    int lit = 0, stray = 0;
    for (int y = 0; y < 960; ++y)
        for (int x = 0; x < 540; ++x) {
            Rgb p = pixel(img, x, y);
            // Asking for green as well as red finds the white text and passes over the pure green
            // image, whose red is 0.
            if (p.r > 128 && p.g > 128) {
                // The label is 800 x 200 units, so 400 x 100 px, and its centre is 400 units above
                // the middle: 480 - 200 = 280.
                bool inBox = x >= 70 && x < 470 && y >= 280 - 50 && y < 280 + 50;
                (inBox ? lit : stray)++;
            }
        }
    EXPECT_GT(lit, 300);
    EXPECT_EQ(stray, 0);
    // The green image is cut to the 100 x 100 px view centred at (270, 630).
    EXPECT_EQ(pixel(img, 270, 630).g, 255);
    EXPECT_EQ(pixel(img, 230, 590).g, 255);
    EXPECT_EQ(pixel(img, 210, 630).g, 0);
    EXPECT_EQ(pixel(img, 270, 690).g, 0);
    EXPECT_EQ(pixel(img, 330, 630).g, 0);
}

TEST(Png, RoundTrip) {
    std::vector<std::uint8_t> rgba(3 * 2 * 4, 0);
    rgba[0] = 10, rgba[1] = 20, rgba[2] = 30, rgba[3] = 255;
    // Pixel 5 is the last of the 3 x 2, at column 2 of row 1. Its alpha of 128 shows that colours
    // are stored as given: premultiplying would turn the 200 into about 100.
    rgba[4 * 5 + 0] = 200, rgba[4 * 5 + 3] = 128;
    const std::string path = (fs::temp_directory_path() / ("glint-png-" + std::to_string(::getpid()) + ".png")).string();
    // The 12 is the row length in bytes, 3 pixels of 4.
    ASSERT_EQ(writePng(rgba.data(), 3, 2, 12, path), "");
    PngImage img;
    ASSERT_EQ(readPng(path, img), "");
    EXPECT_EQ(img.width, 3);
    EXPECT_EQ(img.height, 2);
    EXPECT_EQ(img.rgba, rgba);
    fs::remove(path);
    EXPECT_NE(readPng(path, img), "");
}

// A small scene with the engine's usual shapes, written next to the build for a look by eye.
TEST_F(Headless, SampleScene) {
    HeadlessFrontEnd fe;
    ASSERT_EQ(fe.init(540, 960), "");
    Camera* cam = Node::create("Camera")->addComponent<Camera>();
    cam->backgroundColor = Color::hex(0x1d2333);
    Node* board = Node::create("Board");
    for (int r = 0; r < 4; ++r)
        for (int col = 0; col < 4; ++col) {
            Node* tile = Node::create("Tile", board);
            // Columns run from -1.65 to 1.65, centred on the board, and rows from 1.0 down to
            // -2.3.
            tile->setLocalPosition({-1.65f + 1.1f * static_cast<float>(col), 1.0f - 1.1f * static_cast<float>(r), 0});
            auto* frame = tile->addComponent<SpriteRenderer>();
            frame->sprite = Sprite::roundedRect("frame", 1, 1, 0.18f, Color::hex(0x2f3a55));
            Node* fill = Node::create("Fill", tile);
            auto* f = fill->addComponent<SpriteRenderer>();
            f->sprite = (r + col) % 2 ? Sprite::regularPolygon("hex", 6, 0.42f, 30) : Sprite::circle("dot", 0.38f);
            // The alpha is 0 on purpose: ZeroMeansOpaque below has to draw the fill solid all the
            // same.
            f->color = Color::hex((r * 4 + col) % 3 == 0 ? 0xf2b134 : 0x4fc3a1, 0);
            f->alphaMode = AlphaMode::ZeroMeansOpaque;
            f->sortingOrder = 1;
            f->maskInteraction = MaskInteraction::VisibleInsideMask;
            Node* maskNode = Node::create("Mask", tile);
            // Masks turn from 0 to 90 degrees over the board. A corner reaches about 0.495 from
            // the centre and a fill at most 0.42, so with tiles 1.1 apart a mask can't touch a
            // neighbour's fill.
            maskNode->setLocalRotation(static_cast<float>(15 * (r + col)));
            maskNode->addComponent<SpriteMask>()->sprite = Sprite::rect("m", 0.7f, 0.7f);
        }
    Node* bar = Node::create("Mirror");
    bar->setLocalPosition({0, -3.4f, 0});
    bar->setLocalRotation(-8);
    bar->addComponent<SpriteRenderer>()->sprite = Sprite::rect("bar", 4.5f, 0.05f, Color(1, 1, 1, 0.9f));

    Node* c = canvas();
    RectTransform* button = element(c, {560, 150}, {0, -700});
    auto* img = button->node()->addComponent<Image>();
    img->sliced = true;
    img->cornerRadius = 60;
    img->color = Color::hex(0xe85d75);
    RectTransform* label = element(button->node(), {560, 150}, {});
    auto* t = label->node()->addComponent<Text>();
    t->text = "Continue";
    t->fontSize = 64;
    t->bold = true;
    RectTransform* title = element(c, {1000, 300}, {0, 760});
    auto* tt = title->node()->addComponent<Text>();
    // The Hebrew letters are stored last letter first, the reverse of the order in the metrics
    // test, so that glyphs laid out from left to right show the word as it is read.
    tt->text = "Level 12 - mirror the shape\n\xD7\x9D\xD7\x95\xD7\x9C\xD7\xA9 (Hebrew)";
    tt->fontSize = 56;
    tt->color = Color::hex(0xf4f1e8);

    // This goes outside the fixture's directory, which the teardown deletes.
    const std::string path = std::string(GLINT_BINARY_DIR) + "/render_sample.png";
    ASSERT_EQ(fe.screenshot(path), "");
    PngImage png;
    ASSERT_EQ(readPng(path, png), "");
    EXPECT_EQ(png.width, 540);
}
} // namespace
