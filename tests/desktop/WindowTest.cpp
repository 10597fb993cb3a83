// The desktop window on SDL's display-less video driver: SDL events in, engine input and
// focus out; text input only while a field holds the selection; unchanged frames not drawn;
// the drawing path remembered between starts; what a full-screen layer hides not filled.
// tests/desktop/run.sh plays the real program in a real X server.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Fonts.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Render.h"
#include "platform/Ui.h"
#include "platform/backend/headless/Png.h"
#include "platform/backend/headless/Presenter.h"
#include "platform/backend/headless/SoftwareCanvas.h"
#include "platform/backend/headless/TtfFonts.h"
#include "platform/backend/headless/FrameDamage.h"
#include "platform/backend/sdl/RendererMemory.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/backend/sdl/WindowState.h"

namespace {
using namespace platform;
using platform::headless::damageBetween;
using platform::headless::FrameDamage;
using platform::headless::PixelRect;
using platform::headless::clipToArea;

// Writes down each focus callback in order. The vector is borrowed and must be set before a focus
// change arrives, because the callback uses the pointer unchecked.
struct FocusProbe : Component {
    std::vector<bool>* seen = nullptr;
    void onApplicationFocus(bool hasFocus) override { seen->push_back(hasFocus); }
};

// Gives each test an empty engine with a camera, a canvas and an event system, behind a 300 by 500
// window. Time moves only when frame() advances the manual clock, so results do not depend on the
// machine's speed.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to be set before the window opens, since SDL picks its video driver when the video
        // subsystem starts.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        clock = std::make_shared<ManualClock>();
        Clock::install(clock);
        Engine::reset();
        Input::reset();
        window = std::make_unique<sdl::SdlWindow>();
        sdl::WindowOptions o;
        o.width = 300;
        o.height = 500;
        o.audio = false;
        // Keeps the window at exactly 300 by 500 whatever the display reports; the pointer, wheel
        // and pixel checks count on those numbers.
        o.fitToDisplay = false;
        std::string error;
        ASSERT_TRUE(window->open(o, error)) << error;
        events = Node::create("EventSystem")->addComponent<EventSystem>();
        Node* cam = Node::create("Main Camera");
        cam->setLocalPosition({0, 0, -10});
        // The blue of 0.4 is what the screenshot test looks for in the corner: 0.4 * 255 = 102.
        cam->addComponent<Camera>()->backgroundColor = Color(0.1f, 0.2f, 0.4f);
        canvasNode = Node::create("Canvas");
        canvasNode->addComponent<Canvas>();
        canvasNode->addComponent<RectTransform>();
        frame();
    }
    void TearDown() override {
        Engine::reset();
        Input::reset();
        window.reset();
        // The clock is installed globally, so the real one goes back for whatever runs next in
        // this process.
        Clock::install(std::make_shared<RealClock>());
    }
    // One loop pass of the window: events, engine frame, text input state.
    void frame() {
        // The order matters: events come first so that the engine frame can act on them, and the
        // text input state comes last because that frame may have changed the selection.
        window->processEvents();
        clock->advance(16);
        Engine::instance().frame();
        window->syncTextInput();
    }
    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on error. The assertion leaves only this helper; the calling test is marked failed
    // but goes on.
    static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // SDL_Event is a union in which motion and button events lay out their fields differently, so
    // the coordinates must go into the member that matches the type.
    static SDL_Event mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    static SDL_Event windowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }
    // The modifiers stay zero here; a test that needs Shift sets them on the returned event.
    static SDL_Event key(SDL_Keycode sym, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }

    // The same object is installed as the global clock, so advancing it here moves the engine's
    // time.
    std::shared_ptr<ManualClock> clock;
    std::unique_ptr<sdl::SdlWindow> window;
    // These two pointers are borrowed from the scene and are valid only until Engine::reset in
    // TearDown.
    EventSystem* events = nullptr;
    Node* canvasNode = nullptr;
};

TEST_F(WindowTest, ScreenIsTheDrawableAndTheMouseIsThePointerWithYFromTheBottom) {
    EXPECT_EQ(Screen::width(), 300);
    EXPECT_EQ(Screen::height(), 500);
    push(mouse(SDL_MOUSEBUTTONDOWN, 40, 100));
    frame();
    EXPECT_TRUE(Input::getMouseButtonDown());
    EXPECT_EQ(Input::mousePosition().x, 40);
    // SDL counts y from the top and the engine from the bottom: 500 - 100 = 400, and after the
    // move 500 - 120 = 380.
    EXPECT_EQ(Input::mousePosition().y, 400);
    push(mouse(SDL_MOUSEMOTION, 60, 120));
    frame();
    EXPECT_TRUE(Input::getMouseButton());
    EXPECT_EQ(Input::mousePosition().y, 380);
    push(mouse(SDL_MOUSEBUTTONUP, 60, 120));
    frame();
    EXPECT_TRUE(Input::getMouseButtonUp());

    // Other buttons are not the pointer.
    SDL_Event right = mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    right.button.button = SDL_BUTTON_RIGHT;
    push(right);
    frame();
    EXPECT_FALSE(Input::getMouseButton());
}

// One notch is 500 / 8 = 62.5 pixels. A positive notch gives a negative delta, so two notches the
// other way give 125, and a flipped wheel reverses the sign once more.
TEST_F(WindowTest, TheWheelScrollsAnEighthOfTheWindowPerNotchInTheDirectionShown) {
    struct Case {
        float notches;
        Uint32 direction;
        float pixels; // + = content up
    } cases[] = {{1, SDL_MOUSEWHEEL_NORMAL, -62.5f}, {-2, SDL_MOUSEWHEEL_NORMAL, 125},
                 {1, SDL_MOUSEWHEEL_FLIPPED, 62.5f}, {0.2f, SDL_MOUSEWHEEL_NORMAL, -12.5f}};
    for (const Case& c : cases) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.preciseY = c.notches;
        // The whole-number field becomes 0 for the 0.2 notch, so that row can only give -12.5 if
        // the window reads preciseY.
        e.wheel.y = int(c.notches);
        e.wheel.direction = c.direction;
        push(e);
        frame();
        EXPECT_FLOAT_EQ(Input::scrollDelta(), c.pixels) << c.notches;
        // No event is pushed for this pass; a delta that stayed would keep the content scrolling.
        frame();
        EXPECT_EQ(Input::scrollDelta(), 0) << "one frame only";
    }
}

TEST_F(WindowTest, MenuKeysAndAVirtualControllerMoveAndPressTheFocus) {
    // The keyboard's menu keys.
    SDL_Event shiftTab = key(SDLK_TAB);
    // The key symbol is the same as for plain Tab; only the Shift modifier turns it into BackTab.
    shiftTab.key.keysym.mod = KMOD_LSHIFT;
    const struct {
        SDL_Event e;
        Key k;
    } keys[] = {{key(SDLK_TAB), Key::Tab}, {shiftTab, Key::BackTab}, {key(SDLK_UP), Key::Up},
                {key(SDLK_DOWN), Key::Down}, {key(SDLK_SPACE), Key::Space}};
    for (const auto& c : keys) {
        push(c.e);
        frame();
        EXPECT_TRUE(Input::getKeyDown(c.k)) << SDL_GetKeyName(c.e.key.keysym.sym);
    }

    // Two buttons, and a controller plugged in.
    int first = 0, second = 0;
    // The buttons sit at y 100 and -100, and the canvas's y grows upwards, so "First" is the upper
    // one. The listener holds a reference to the caller's counter, which must live as long as the
    // button can be clicked.
    auto makeButton = [&](const char* name, float y, int& clicks) {
        Node* n = Node::create(name, canvasNode);
        auto* rt = n->addComponent<RectTransform>();
        rt->sizeDelta = {200, 80};
        rt->anchoredPosition = {0, y};
        auto* b = n->addComponent<Button>();
        b->targetGraphic = n->addComponent<Image>();
        b->addListener([&clicks] { ++clicks; });
        return b;
    };
    Button* top = makeButton("First", 100, first);
    Button* below = makeButton("Second", -100, second);
    frame();
    // The display-less window never has the focus, which SDL's controllers otherwise wait for.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // Declares all the standard axes and buttons and no hats. The return value is a device index,
    // or negative on failure.
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(index)) << "a virtual controller has the standard layout";
    // The test's own handle, used to feed values in. The window opens the device separately when
    // it handles the events of the next pass.
    SDL_Joystick* joy = SDL_JoystickOpen(index);
    ASSERT_NE(joy, nullptr);
    frame(); // the window opens it as a controller
    // Values set on a virtual joystick take effect only at SDL_JoystickUpdate. Press and release
    // each get a pass of their own, so the window sees two separate changes and the next call is a
    // new press.
    auto pressButton = [&](SDL_GameControllerButton b) {
        SDL_JoystickSetVirtualButton(joy, b, 1);
        SDL_JoystickUpdate();
        frame();
        SDL_JoystickSetVirtualButton(joy, b, 0);
        SDL_JoystickUpdate();
        frame();
    };
    EventSystem* es = EventSystem::current();
    // With nothing focused yet, the first press lands on the upper button; the second one moves
    // down from there.
    pressButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(es->keyboardFocus(), top);
    pressButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(es->keyboardFocus(), below);
    pressButton(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(second, 1);
    // The stick steps once per push past half way.
    SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_LEFTY, -30000);
    SDL_JoystickUpdate();
    frame();
    // Still the same push, only further out. The stick has not been back to the middle, so this
    // must not count as another step.
    SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_LEFTY, -32000);
    SDL_JoystickUpdate();
    frame();
    EXPECT_EQ(es->keyboardFocus(), top);
    // Back to the centre, so the stick is at rest before the A button is tried.
    SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_LEFTY, 0);
    SDL_JoystickUpdate();
    frame();
    pressButton(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(first, 1);
    // B backs out, as Escape does.
    SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_B, 1);
    SDL_JoystickUpdate();
    window->processEvents();
    clock->advance(16);
    // Stands in for the engine frame of frame(): the queued key becomes readable without the scene
    // being run.
    Input::takeSnapshot();
    EXPECT_TRUE(Input::getKeyDown(Key::Escape));
    // The handle is closed before its device is detached. The hint is reset as well, because it
    // applies to the whole process and not just to this window.
    SDL_JoystickClose(joy);
    SDL_JoystickDetachVirtual(index);
    SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
}

TEST_F(WindowTest, FocusChangesReachTheGameOnceAndAHeldPressIsReleased) {
    std::vector<bool> seen;
    Node::create("Probe")->addComponent<FocusProbe>()->seen = &seen;
    frame();
    // The button goes down and no release is ever pushed, so the release seen below can only come
    // from the loss of focus.
    push(mouse(SDL_MOUSEBUTTONDOWN, 50, 50));
    frame();
    ASSERT_TRUE(Input::getMouseButton());

    push(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    push(windowEvent(SDL_WINDOWEVENT_MINIMIZED)); // the same loss, reported twice
    frame();
    EXPECT_TRUE(Input::getMouseButtonUp()) << "the press ends with the focus";
    push(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    frame();
    // Three window events lead to two callbacks: the minimise after the focus loss adds no second
    // false.
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    EXPECT_TRUE(Engine::instance().hasFocus());
}

// A held Escape must not count as a new back press on each repeat, while Backspace and the arrows
// are expected to repeat during editing. The queued column says whether a key press should arrive.
TEST_F(WindowTest, EscapeIsOneBackPressAndEditingKeysRepeat) {
    struct Case {
        SDL_Keycode sym;
        bool repeat;
        Key key;
        bool queued;
    } cases[] = {
        {SDLK_ESCAPE, false, Key::Escape, true},     {SDLK_ESCAPE, true, Key::Escape, false},
        {SDLK_AC_BACK, false, Key::Escape, true},    {SDLK_BACKSPACE, true, Key::Backspace, true},
        {SDLK_RETURN, false, Key::Enter, true},      {SDLK_KP_ENTER, false, Key::Enter, true},
        {SDLK_LEFT, true, Key::Left, true},          {SDLK_DELETE, false, Key::Delete, true},
    };
    // No key-up is pushed between the rows. The repeated Escape directly follows a real one, so it
    // also shows that the first press did not last into the next pass.
    for (const Case& c : cases) {
        push(key(c.sym, c.repeat));
        frame();
        EXPECT_EQ(Input::getKeyDown(c.key), c.queued) << SDL_GetKeyName(c.sym) << " repeat " << c.repeat;
    }
}

TEST_F(WindowTest, TextInputRunsOnlyWhileAFieldHoldsTheSelection) {
    EXPECT_FALSE(window->textInputActive());
    EXPECT_FALSE(SDL_IsTextInputActive()) << "SDL's own start-up text input is switched off";

    Node* n = Node::create("NameInput", canvasNode);
    auto* rt = n->addComponent<RectTransform>();
    rt->sizeDelta = {600, 100};
    n->addComponent<Image>();
    auto* field = n->addComponent<InputField>();
    field->textComponent = Node::create("Text", n)->addComponent<Text>();
    frame();

    // A text event that arrives while no field is selected has to be dropped and not kept for the
    // field activated later.
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    std::snprintf(typed.text.text, sizeof typed.text.text, "%s", "ignored");
    push(typed);
    frame();
    EXPECT_EQ(field->text(), "");

    // Activation alone does not start SDL's text input. The pass that follows does so in
    // syncTextInput, which is why the text is pushed only after it.
    field->activate();
    frame();
    EXPECT_TRUE(window->textInputActive());
    EXPECT_TRUE(SDL_IsTextInputActive());
    std::snprintf(typed.text.text, sizeof typed.text.text, "%s", "Dana");
    push(typed);
    frame(); // the window queues the text
    frame(); // the field reads it
    EXPECT_EQ(field->text(), "Dana");

    push(key(SDLK_RETURN)); // Enter ends the edit and gives up the selection
    frame();
    frame();
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(window->textInputActive());
    EXPECT_FALSE(SDL_IsTextInputActive());
}

// present returns whether it drew. Passing true draws even when nothing has changed.
TEST_F(WindowTest, AnUnchangedFrameIsNotDrawnAgainAndAChangedOneIs) {
    EXPECT_TRUE(window->present()) << "the first frame is drawn";
    EXPECT_FALSE(window->present()) << "nothing changed";
    EXPECT_TRUE(window->present(true));

    Node* n = Node::create("Square");
    auto* sr = n->addComponent<SpriteRenderer>();
    sr->sprite = Sprite::rect("square", 2, 2, Color(1, 0.5f, 0));
    frame();
    EXPECT_TRUE(window->present());
    EXPECT_FALSE(window->present());
    // No engine pass runs between this change and present, so the comparison must use the scene as
    // it stands now and not as the last pass left it. The move below is tested in the same way.
    sr->color = Color(0, 1, 0);
    EXPECT_TRUE(window->present());
    n->setLocalPosition({0.5f, 0, 0});
    EXPECT_TRUE(window->present());

    // A window the system repainted over shows the frame again.
    push(windowEvent(SDL_WINDOWEVENT_EXPOSED));
    frame();
    // The scene is the same as at the last present, so only the expose event can be the cause of
    // this drawing.
    EXPECT_TRUE(window->present());
}

TEST_F(WindowTest, ScreenshotShowsWhatTheWindowDraws) {
    Node* n = Node::create("Square");
    n->addComponent<SpriteRenderer>()->sprite = Sprite::rect("square", 4, 4, Color(1, 0, 0));
    frame();
    const std::string path = std::string(GLINT_BINARY_DIR) + "/desktop_window_shot.png";
    std::string error;
    ASSERT_TRUE(window->screenshot(path, error)) << error;
    headless::PngImage img;
    ASSERT_EQ(headless::readPng(path, img), "");
    EXPECT_EQ(img.width, 300);
    EXPECT_EQ(img.height, 500);
    // The middle of the 300 by 500 picture, where the camera looks at the origin and the 4 by 4
    // square lies. The wide limits for red and green leave room for small rendering differences.
    const std::uint8_t* centre = img.at(150, 250);
    EXPECT_GT(centre[0], 200);
    EXPECT_LT(centre[1], 40);
    const std::uint8_t* corner = img.at(2, 2); // the camera's background
    // Index 2 is blue: the camera's 0.4 becomes 102 of 255, give or take 3.
    EXPECT_NEAR(corner[2], 102, 3);
    // A screenshot also counts as presenting, so the following present has nothing new to draw.
    EXPECT_FALSE(window->present()) << "the screenshot's frame is on screen";
}

TEST_F(WindowTest, RedrawingOnlyWhatChangedGivesTheSameFrameAsDrawingItAll) {
    // A precondition for the whole test: the frames are compared through the surface that the
    // software path draws into.
    ASSERT_TRUE(window->softwarePath()) << "the display-less driver has no GPU renderer";
    Node* back = Node::create("Back");
    // Translucent on purpose. A redrawn area that was not cleared first would blend this circle
    // over itself and come out darker or denser than in a full drawing.
    back->addComponent<SpriteRenderer>()->sprite = Sprite::circle("back", 4, Color(0.2f, 0.6f, 0.3f, 0.8f), 40);
    std::vector<SpriteRenderer*> squares;
    for (int i = 0; i < 4; ++i) {
        Node* n = Node::create("Square");
        // The squares stand at x -3, -1, 1 and 3, with y going between -1 and 1, so changes to the
        // first and the last lie far apart.
        n->setLocalPosition({-3.0f + 2.0f * float(i), 2.0f * float(i % 2) - 1, 0});
        auto* sr = n->addComponent<SpriteRenderer>();
        sr->sprite = Sprite::roundedRect("sq", 1.2f, 1.2f, 0.3f, Color(1, 1, 1, 1));
        sr->color = Color(0.9f, 0.3f, 0.2f, 0.9f);
        squares.push_back(sr);
    }
    Node* label = Node::create("Label", canvasNode);
    auto* rt = label->addComponent<RectTransform>();
    rt->sizeDelta = {800, 200};
    auto* text = label->addComponent<Text>();
    text->text = "0:59";
    text->fontSize = 120;
    frame();
    ASSERT_TRUE(window->present());

    // Copies the pixels, because the next present draws into the frame again. Pitch times height
    // takes in any padding at the ends of the rows.
    auto pixels = [this] {
        SDL_Surface* f = window->shownFrame();
        const auto* p = static_cast<const std::uint8_t*>(f->pixels);
        return std::vector<std::uint8_t>(p, p + static_cast<size_t>(f->pitch) * f->h);
    };
    // The changes add up: each step starts from the fully drawn frame that the step before it
    // ended with.
    struct Step {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"one square's colour", [&] { squares[1]->color = Color(0.1f, 0.2f, 0.9f, 0.5f); }},
        {"two far apart", [&] {
             squares[0]->color = Color(1, 1, 0, 1);
             squares[3]->color = Color(0, 1, 1, 0.7f);
         }},
        {"a square moves", [&] { squares[2]->node()->setLocalPosition({1.3f, 0.4f, 0}); }},
        {"a square goes", [&] { squares[2]->node()->setActive(false); }},
        {"the text", [&] { text->text = "0:58"; }},
    };
    for (const Step& s : steps) {
        s.change();
        frame();
        ASSERT_TRUE(window->present()) << s.what;
        // Must be taken before the forced present below, which replaces the partly redrawn frame
        // with a complete one to compare against.
        const std::vector<std::uint8_t> partial = pixels();
        ASSERT_TRUE(window->present(true));
        EXPECT_TRUE(partial == pixels()) << s.what << ": the partly redrawn frame differs from a full one";
    }
}

TEST(FrameDamage, OnlyTheChangedTrianglesAndTextAreRedrawn) {
    // Two triangles that share the diagonal from corner 0 to corner 2, six vertices in all.
    auto square = [](float x, float y, float size, Color c) {
        std::vector<DrawVertex> v;
        const Vec2 p[4] = {{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}};
        for (int i : {0, 1, 2, 0, 2, 3}) v.push_back({p[i], c});
        return v;
    };
    // Builds the same two commands each time, one with all the triangles and one with the text, so
    // two lists differ only in what the caller changed.
    auto list = [&](std::vector<std::vector<DrawVertex>> shapes, std::string label = "Play") {
        DrawList l;
        l.width = 1000;
        l.height = 1000;
        DrawCommand& tri = l.commands.emplace_back();
        for (auto& s : shapes) tri.vertices.insert(tri.vertices.end(), s.begin(), s.end());
        // Adding a second command may move the first one in memory, so tri is not used after this.
        DrawCommand& t = l.commands.emplace_back();
        t.kind = DrawCommand::Text;
        t.text = std::move(label);
        t.fontSize = 40;
        t.origin = {600, 900};
        return l;
    };
    const Color red(1, 0, 0), blue(0, 0, 1);
    // The first and third squares overlap, at 100 to 150 and 120 to 170 across; the second stands
    // far off at 800.
    const auto a = square(100, 100, 50, red), b = square(800, 100, 50, red), c = square(120, 130, 50, red);
    const DrawList base = list({a, b, c});
    EstimatedFonts fonts;

    FrameDamage none = damageBetween(base, base, &fonts);
    EXPECT_FALSE(none.full);
    EXPECT_TRUE(none.rects.empty());

    FrameDamage one = damageBetween(base, list({a, square(800, 100, 50, blue), c}), &fonts);
    ASSERT_FALSE(one.full);
    // The square at 800, 100 with side 50 is grown by 2 pixels on each side: 800 - 2 = 798, 100 -
    // 2 = 98 and 50 + 4 = 54.
    EXPECT_EQ(one.rects, (std::vector<PixelRect>{{798, 98, 54, 54}}));

    // Overlapping and nearby changes make one area; far ones stay apart.
    FrameDamage two = damageBetween(base, list({square(100, 100, 50, blue), square(800, 100, 50, blue),
                                                square(120, 130, 50, blue)}),
                                    &fonts);
    ASSERT_FALSE(two.full);
    // The two overlapping squares become one area and the distant one stays by itself.
    EXPECT_EQ(two.rects.size(), 2u);

    // A shape that appears between the others: only where it is.
    FrameDamage added = damageBetween(base, list({a, square(400, 400, 20, blue), b, c}), &fonts);
    ASSERT_FALSE(added.full);
    // The later squares sit six vertices further down the list but look the same, so they do not
    // count. The new one gives 400 - 2 = 398 and 20 + 4 = 24.
    EXPECT_EQ(added.rects, (std::vector<PixelRect>{{398, 398, 24, 24}}));

    FrameDamage text = damageBetween(base, list({a, b, c}, "Pause"), &fonts);
    ASSERT_FALSE(text.full);
    ASSERT_EQ(text.rects.size(), 1u);
    // The area has to start at or before the text's origin and reach past the measured end of the
    // new, longer word.
    EXPECT_LE(text.rects[0].x, 600);
    EXPECT_GE(text.rects[0].x + text.rects[0].w, 600 + int(fonts.measureWidth("Pause", 40)));
    EXPECT_TRUE(damageBetween(base, list({a, b, c}, "Pause"), nullptr).full) << "text without metrics";

    DrawList clipped = base;
    clipped.commands.emplace_back().kind = DrawCommand::Clip;
    EXPECT_TRUE(damageBetween(base, clipped, &fonts).full) << "another command";
    // A square of 990 by 990 covers about 98 percent of the 1000 by 1000 frame, where separate
    // areas would save nothing.
    EXPECT_TRUE(damageBetween(base, list({a, b, square(0, 0, 990, blue)}), &fonts).full) << "most of the screen";
    DrawList bigger = base;
    bigger.width = 1200;
    EXPECT_TRUE(damageBetween(base, bigger, &fonts).full) << "another size";
}

// A board's frame: many triangles changed in place (tiles being painted) and, after them,
// a tile whose triangles moved to the end of the list (raised above its neighbours). Only
// those are damaged, however many changed before the move.
TEST(FrameDamage, ATileMovedDownTheListAfterManyChangesDamagesOnlyThoseTiles) {
    // Draws 60 by 60 tiles of 14 pixels, spaced 16 apart. The first recoloured cells are red. The
    // raised cell keeps its place on screen, but its triangles go to the end of the list; -1
    // raises none.
    auto board = [](int recoloured, int raised) {
        DrawList l;
        l.width = 1000;
        l.height = 1000;
        std::vector<DrawVertex>& v = l.commands.emplace_back().vertices;
        std::vector<DrawVertex> last;
        for (int cell = 0; cell < 60 * 60; ++cell) {
            const float x = float(cell % 60) * 16 + 10, y = float(cell / 60) * 16 + 10;
            const Color c = cell < recoloured ? Color(1, 0, 0) : Color(0, 0, 1);
            const Vec2 p[4] = {{x, y}, {x + 14, y}, {x + 14, y + 14}, {x, y + 14}};
            std::vector<DrawVertex>& to = cell == raised ? last : v;
            for (int i : {0, 1, 2, 0, 2, 3}) to.push_back({p[i], c});
        }
        v.insert(v.end(), last.begin(), last.end());
        return l;
    };
    // Cell 2430 lies outside the 600 recoloured ones, so its colour is the same in both lists and
    // only its place in the drawing order differs.
    const int raised = 40 * 60 + 30; // row 40
    FrameDamage d = damageBetween(board(0, -1), board(600, raised), nullptr);
    ASSERT_FALSE(d.full);
    double area = 0;
    for (const PixelRect& r : d.rects) {
        area += double(r.w) * r.h;
        // The 600 red cells fill rows 0 to 9, which end at y = 9 * 16 + 10 + 14 = 168. The limit
        // of 174 leaves room for the margin around each area.
        const bool topRows = r.y + r.h <= 10 + 10 * 16 + 4;
        // Row 40 starts at 40 * 16 + 10 = 650 and its tile ends at 664, so damage between 646 and
        // 670 belongs to the raised tile.
        const bool raisedTile = r.y >= 10 + 40 * 16 - 4 && r.y + r.h <= 10 + 41 * 16 + 4;
        EXPECT_TRUE(topRows || raisedTile) << "damage at " << r.x << "," << r.y << " " << r.w << "x" << r.h;
    }
    // The ten red rows span about 958 by 158 pixels, some 151,000, and one more tile adds little.
    // The limit is 200,000, so damaging the untouched rows in between would go over it.
    EXPECT_LT(area, 0.2 * 1000 * 1000);
}

TEST(FrameDamage, AClippedListTouchesOnlyItsArea) {
    DrawList l;
    l.width = 500;
    l.height = 500;
    auto tri = [](float x, float y) {
        DrawCommand c;
        c.vertices = {{{x, y}, Color()}, {{x + 10, y}, Color()}, {{x, y + 10}, Color()}};
        return c;
    };
    l.commands.push_back(tri(10, 10));
    l.commands.push_back(tri(300, 300));
    DrawCommand& clip = l.commands.emplace_back();
    clip.kind = DrawCommand::Clip;
    clip.clip = Rect{0, 0, 250, 250};
    l.commands.push_back(tri(20, 20));
    l.commands.emplace_back().kind = DrawCommand::NoClip;

    // Used for both calls below, so clipToArea has to replace what the list held and not add to
    // it.
    DrawList out;
    clipToArea(l, PixelRect{0, 0, 100, 100}, out);
    // clip(area), first triangle, the far triangle dropped, clip(narrowed), triangle, clip(area)
    ASSERT_EQ(out.commands.size(), 5u);
    EXPECT_EQ(out.commands[0].clip, (Rect{0, 0, 100, 100}));
    EXPECT_EQ(out.commands[1].vertices.size(), 3u);
    // The list's own clip of 250 by 250 is cut down to the part inside the area.
    EXPECT_EQ(out.commands[2].clip, (Rect{0, 0, 100, 100}));
    EXPECT_EQ(out.commands[3].vertices[0].pos.x, 20);
    // The NoClip turns into a clip back to the area. Lifting the clip altogether would let later
    // commands draw outside the part being redrawn.
    EXPECT_EQ(out.commands[4].kind, DrawCommand::Clip);
    EXPECT_EQ(out.commands[4].clip, (Rect{0, 0, 100, 100}));

    // This time the far triangle at 300, 300 is the one kept and the one at 10, 10 is dropped, so
    // the narrowed clip is again at index 2. It ends at 250, before the area starts at 260.
    clipToArea(l, PixelRect{260, 260, 50, 50}, out);
    // The clipped triangle's clip no longer meets the area: it hides what follows.
    EXPECT_EQ(out.commands[2].clip.w, 0);
}

TEST(DrawListCompare, EveryFieldThatShowsCounts) {
    DrawCommand tri;
    tri.vertices = {{{0, 0}, Color(1, 0, 0)}, {{10, 0}, Color(1, 0, 0)}, {{0, 10}, Color(1, 0, 0)}};
    DrawCommand text;
    text.kind = DrawCommand::Text;
    text.text = "Play";
    text.fontSize = 40;
    DrawList base;
    base.width = 100;
    base.height = 200;
    base.commands = {tri, text};
    // Comes first because a comparison that always reported a difference would pass every check
    // below.
    ASSERT_TRUE(headless::sameDrawList(base, base));

    // Each entry changes one thing. Command 0 is the triangle and command 1 the text.
    std::vector<std::pair<const char*, void (*)(DrawList&)>> changes = {
        {"size", [](DrawList& l) { l.height = 201; }},
        {"clear colour", [](DrawList& l) { l.clearColor.g = 0.5f; }},
        {"vertex position", [](DrawList& l) { l.commands[0].vertices[1].pos.x = 10.5f; }},
        {"vertex alpha", [](DrawList& l) { l.commands[0].vertices[2].color.a = 0.5f; }},
        {"one vertex fewer", [](DrawList& l) { l.commands[0].vertices.pop_back(); }},
        {"text", [](DrawList& l) { l.commands[1].text = "Pla"; }},
        {"text colour", [](DrawList& l) { l.commands[1].color.r = 0.2f; }},
        {"text origin", [](DrawList& l) { l.commands[1].origin.y = 1; }},
        {"bold", [](DrawList& l) { l.commands[1].bold = true; }},
        {"font size", [](DrawList& l) { l.commands[1].fontSize = 41; }},
        {"a clip more", [](DrawList& l) { l.commands.emplace_back().kind = DrawCommand::Clip; }},
    };
    for (const auto& [what, change] : changes) {
        // A fresh copy for each entry, so a difference found can only be the one just made.
        DrawList other = base;
        change(other);
        EXPECT_FALSE(headless::sameDrawList(base, other)) << what;
    }
}

// ---- the remembered drawing path ----------------------------------------------------------

sdl::RememberedRenderer sampleRecord() {
    // The facts are an ordered list of names and values, followed by the choice and the
    // description of the GL driver. A test below changes the display by its index, so it has to
    // stay third.
    return {{{"version", "1.2.3"}, {"video", "x11"}, {"display", ":0"}, {"gpus", "card0=amdgpu"}, {"env", ""}},
            "software",
            "Mesa / llvmpipe (LLVM 15.0.6, 256 bits)"};
}

TEST(RendererMemory, ARecordReadsBackAndAnythingElseIsNoRecord) {
    const sdl::RememberedRenderer r = sampleRecord();
    const std::string text = sdl::formatRemembered(r);
    ASSERT_EQ(sdl::parseRemembered(text), r);
    sdl::RememberedRenderer gpu = r;
    gpu.choice = "gpu";
    // An empty description is valid and must survive the round trip; a record that lacks the gl
    // line altogether is refused below.
    gpu.gl = "";
    EXPECT_EQ(sdl::parseRemembered(sdl::formatRemembered(gpu)), gpu);

    // The text to replace must occur in the record. Otherwise find returns npos and replace
    // throws, so a changed format shows up here and does not silently test an unaltered record.
    auto replace = [&](const std::string& from, const std::string& to) {
        std::string t = text;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    // Each entry harms the record in one way. The binary one is built with an explicit length
    // because it starts with a zero byte, which would end an ordinary C string at once.
    const std::vector<std::pair<const char*, std::string>> corrupt = {
        {"empty", ""},
        {"an older header", replace("renderer 2", "renderer 1")},
        {"cut short", text.substr(0, text.size() / 2)},
        {"no final newline", text.substr(0, text.size() - 1)},
        {"unknown choice", replace("choice software", "choice vulkan")},
        {"no choice", replace("choice software\n", "")},
        {"no gl line", replace("gl Mesa / llvmpipe (LLVM 15.0.6, 256 bits)\n", "")},
        {"a fact after the choice", text + "video wayland\n"},
        {"a bad name", replace("video x11", "Video x11")},
        {"binary", std::string("\0\x01\xff", 3)},
    };
    for (const auto& [what, t] : corrupt) EXPECT_FALSE(sdl::parseRemembered(t)) << what;
}

TEST(RendererMemory, TheChoiceAppliesOnlyToTheSameFacts) {
    const std::filesystem::path dir = std::filesystem::path(GLINT_BINARY_DIR) / "desktop_renderer_memory";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "window-renderer.txt").string();
    const sdl::RememberedRenderer r = sampleRecord();
    EXPECT_EQ(sdl::rememberedChoice(path, r.key), "") << "no file";
    ASSERT_TRUE(sdl::writeRemembered(path, r));
    EXPECT_EQ(sdl::rememberedChoice(path, r.key), "software");
    // Changes one fact at a time, so each of them has to take part in the comparison.
    for (std::size_t i = 0; i < r.key.size(); ++i) {
        sdl::RendererKey other = r.key;
        other[i].second += "x";
        EXPECT_EQ(sdl::rememberedChoice(path, other), "") << "a changed " << other[i].first;
    }
    sdl::RendererKey fewer = r.key;
    // A record with one more fact than the current key is no match either, even though all the
    // shared facts agree.
    fewer.pop_back();
    EXPECT_EQ(sdl::rememberedChoice(path, fewer), "");
    // A value with a line break is kept on one line and still matches.
    sdl::RememberedRenderer odd = r;
    // Written as it stands, the second half of this value would look like a choice line of its
    // own. The check below expects the real choice, software.
    odd.key[2].second = ":0\nchoice gpu";
    ASSERT_TRUE(sdl::writeRemembered(path, odd));
    EXPECT_EQ(sdl::rememberedChoice(path, odd.key), "software");
    // Written beside and renamed: nothing is left next to it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);
    // The parent folder does not exist, and the failure is reported by the return value.
    EXPECT_FALSE(sdl::writeRemembered((dir / "no" / "such" / "folder.txt").string(), r));

    EXPECT_TRUE(sdl::isSoftwareGl("llvmpipe (LLVM 15.0.6, 256 bits)"));
    EXPECT_TRUE(sdl::isSoftwareGl("Mesa / softpipe"));
    // This driver string mentions LLVM as well, so that word alone must not mark a renderer as
    // software.
    EXPECT_FALSE(sdl::isSoftwareGl("AMD / AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.54)"));
    EXPECT_FALSE(sdl::isSoftwareGl(""));
}

// The window itself on the display-less driver, where there is no OpenGL: the child's
// probe finds no accelerated renderer, which is a software outcome like a software
// rasteriser's. The GPU devices are a made-up tree: one with a render node, one without.
class RendererChoiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        // The variable overrides the window's own choice, so one set in the developer's shell
        // would change the results.
        unsetenv("GLINT_RENDERER");
        // One folder per test: CTest runs them side by side.
        dir = std::filesystem::path(GLINT_BINARY_DIR) / "desktop_renderer_choice" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "gpu" / "dev" / "dri");
        // An empty file with the right name is enough to stand for a render node.
        std::ofstream(dir / "gpu" / "dev" / "dri" / "renderD128");
        std::filesystem::create_directories(dir / "none" / "dev");
        gpuRoot = (dir / "gpu").string();
        noGpuRoot = (dir / "none").string();
        path = (dir / "window-renderer.txt").string();
    }
    // Opens and closes a window; what the log says about the choice.
    std::string opened(const std::string& renderer = "", std::string root = "") {
        // Created before the window so that what open logs is captured.
        LogCapture log;
        sdl::SdlWindow w;
        sdl::WindowOptions o;
        o.width = 100;
        o.height = 160;
        o.audio = false;
        o.fitToDisplay = false;
        o.renderer = renderer;
        o.rendererMemory = path;
        o.deviceRoot = root.empty() ? gpuRoot : root;
        std::string error;
        // An EXPECT and not an ASSERT, since a function that returns a value cannot use gtest's
        // fatal checks.
        EXPECT_TRUE(w.open(o, error)) << error;
        EXPECT_TRUE(w.softwarePath());
        // Returns whichever reason was logged, or an empty string when none was, as happens when
        // the choice is forced.
        for (const char* how : {"no GPU device here", "remembered that OpenGL here is a software rasteriser",
                                "a child process found no accelerated renderer"})
            if (log.contains(how)) return how;
        return "";
    }
    bool openedFromMemory(const std::string& renderer = "") {
        return opened(renderer) == "remembered that OpenGL here is a software rasteriser";
    }
    // Built from the same version and device folder as the windows opened here; with another root
    // the facts could differ and the record would not match.
    sdl::RendererKey currentKey() const { return sdl::currentRendererKey(Application::version(), gpuRoot); }
    std::string file() const {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::filesystem::path dir;
    std::string gpuRoot, noGpuRoot, path;
};

TEST_F(RendererChoiceTest, TheChildsAnswerIsRememberedAndUsedNextTime) {
    // The folder starts empty, so the first window has to ask a child. The second finds the record
    // and gives the other reason.
    EXPECT_EQ(opened(), "a child process found no accelerated renderer");
    const auto record = sdl::readRemembered(path);
    ASSERT_TRUE(record) << file();
    EXPECT_EQ(record->choice, "software");
    EXPECT_EQ(record->key, currentKey());
    EXPECT_TRUE(openedFromMemory());
}

TEST_F(RendererChoiceTest, WithoutAGpuDeviceNothingIsAskedOrRemembered) {
    EXPECT_EQ(opened("", noGpuRoot), "no GPU device here");
    // No child was asked, so there is no answer to store.
    EXPECT_FALSE(std::filesystem::exists(path));
    // Even a GPU remembered from before (the card since removed) is not tried.
    opened();
    // The window opened just above must have written a record, as the result is used here without
    // a check.
    sdl::RememberedRenderer gpu = *sdl::readRemembered(path);
    gpu.choice = "gpu";
    ASSERT_TRUE(sdl::writeRemembered(path, gpu));
    EXPECT_EQ(opened("", noGpuRoot), "no GPU device here");
    // The stored GPU choice is neither used nor overwritten, so it is still there if the card
    // comes back.
    EXPECT_EQ(sdl::readRemembered(path), gpu);
}

TEST_F(RendererChoiceTest, ACorruptOrForeignFileMeansAskingAgain) {
    // Covers plain text, bytes that are not text, and a well-formed record whose facts belong to
    // another setup. All three must lead to a new question and a new record.
    for (const std::string& bad : {std::string("garbage\n"), std::string(200, '\xff'),
                                   sdl::formatRemembered(sampleRecord())}) {
        { std::ofstream(path, std::ios::trunc) << bad; }
        EXPECT_EQ(opened(), "a child process found no accelerated renderer");
        const auto record = sdl::readRemembered(path);
        ASSERT_TRUE(record) << "written anew: " << file();
        EXPECT_EQ(record->key, currentKey());
    }
}

TEST_F(RendererChoiceTest, AnotherSpellingOfTheSameEnvironmentIsTheSameFacts) {
    // Starts from an unset variable, so the record written below holds no library folder.
    unsetenv("LD_LIBRARY_PATH");
    setenv("LIBGL_ALWAYS_SOFTWARE", "0", 1);
    opened();
    // A folder that does not exist and an empty entry add nothing, and "no" means the same as "0",
    // so the stored record still applies.
    setenv("LD_LIBRARY_PATH", "/nonexistent/lib::", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "no", 1);
    EXPECT_TRUE(openedFromMemory());
    setenv("LIBGL_ALWAYS_SOFTWARE", "yes", 1);
    EXPECT_FALSE(openedFromMemory()) << "software GL asked for";
    unsetenv("LD_LIBRARY_PATH");
    unsetenv("LIBGL_ALWAYS_SOFTWARE");
}

TEST_F(RendererChoiceTest, AForcedChoiceNeitherReadsNorWritesTheMemory) {
    EXPECT_EQ(opened("software"), "");
    EXPECT_FALSE(std::filesystem::exists(path));
    opened();
    // Plants a choice that the window could not have made itself on this driver. Any write by a
    // forced start would replace it and be seen in the comparisons below.
    sdl::RememberedRenderer gpu = *sdl::readRemembered(path);
    gpu.choice = "gpu";
    ASSERT_TRUE(sdl::writeRemembered(path, gpu));
    // Asked for the GPU (here it cannot open, so the window still draws in software).
    EXPECT_FALSE(openedFromMemory("gpu"));
    EXPECT_EQ(sdl::readRemembered(path), gpu);
    setenv("GLINT_RENDERER", "software", 1);
    EXPECT_FALSE(openedFromMemory()) << "the variable wins over the memory";
    // Removed before the test ends, since later tests in this process would otherwise be forced to
    // software too.
    unsetenv("GLINT_RENDERER");
    EXPECT_EQ(sdl::readRemembered(path), gpu);
}

// ---- what a full-screen layer hides -------------------------------------------------------

std::vector<DrawVertex> quad(float x0, float y0, float x1, float y1, Color c, bool otherDiagonal = false) {
    // The corners go round the rectangle, and both orders of indices cover the same area, cut
    // along one diagonal or the other. In the default order vertices 4 and 5 are corners 2 and 3,
    // which the cases below rely on.
    const Vec2 p[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    std::vector<DrawVertex> v;
    static constexpr int ALONG_02[] = {0, 1, 2, 0, 2, 3}, ALONG_13[] = {0, 1, 3, 1, 2, 3};
    for (int i : otherDiagonal ? ALONG_13 : ALONG_02) v.push_back({p[i], c});
    return v;
}

TEST(DropHidden, AFullScreenOpaqueLayerHidesWhatLiesUnderItAndTheFrameStaysTheSame) {
    constexpr int W = 240, H = 400;
    auto fonts = std::shared_ptr<headless::TtfFonts>(headless::TtfFonts::open());
    // Draws a list on a fresh canvas and returns a copy of its bytes. The flush comes before the
    // surface is read, so that drawing still waiting is included.
    auto draw = [&](const DrawList& l) {
        auto canvas = headless::SoftwareCanvas::create(W, H);
        headless::DrawListPresenter presenter(canvas->renderer(), fonts, canvas->surface());
        presenter.present(l);
        canvas->flush();
        SDL_Surface* s = canvas->surface();
        const auto* p = static_cast<const std::uint8_t*>(s->pixels);
        return std::vector<std::uint8_t>(p, p + static_cast<std::size_t>(s->pitch) * s->h);
    };
    auto triangles = [](std::vector<DrawVertex> v) {
        DrawCommand c;
        c.vertices = std::move(v);
        return c;
    };
    auto text = [](const char* t, float x, float y) {
        DrawCommand c;
        c.kind = DrawCommand::Text;
        c.text = t;
        c.fontSize = 30;
        c.origin = {x, y};
        c.color = Color(1, 1, 1);
        return c;
    };
    auto clip = [](Rect r) {
        DrawCommand c;
        c.kind = DrawCommand::Clip;
        c.clip = r;
        return c;
    };
    DrawCommand noClip;
    noClip.kind = DrawCommand::NoClip;

    // A scene under a splash whose edges fall between pixel centres, so strips of the
    // scene show along them; a translucent ring and a title on top.
    DrawList scene;
    scene.width = W;
    scene.height = H;
    scene.clearColor = Color(0.1f, 0.1f, 0.3f);
    // The shapes are translucent, so a layer dropped or drawn twice inside the visible strips
    // changes the pixels. The noClip at the end matters: a splash drawn under a clip would not
    // count as a cover.
    scene.commands = {
        triangles(quad(-5, -5, 250, 410, Color(0.2f, 0.7f, 0.2f, 0.6f))),
        text("Level 1", 2, 0),
        clip(Rect{0, 300, 240, 100}),
        triangles(quad(10, 280, 230, 398, Color(0.9f, 0.2f, 0.1f, 0.8f))),
        noClip,
    };
    // Its background is a gradient: three strips, each with a feathered edge drawn after it.
    DrawCommand splash = triangles(quad(0, 0, 200, 200, Color(0.5f, 0.5f, 0.5f, 0.5f)));
    // Together with x from 1.3 to 238.4 these leave a border of about 1 to 3 pixels around the
    // splash. Each strip starts at exactly the value where the one before it ended, so there is no
    // gap between them.
    const float bands[] = {2.6f, 130.25f, 260.5f, 397.2f};
    for (int i = 0; i < 3; ++i) {
        // The middle strip is cut along the other diagonal, so the cover has to be recognised with
        // either cut.
        const auto band = quad(1.3f, bands[i], 238.4f, bands[i + 1], Color(0.05f, 0.2f + 0.1f * float(i), 0.43f), i == 1);
        splash.vertices.insert(splash.vertices.end(), band.begin(), band.end());
        // The edge colour has alpha 0: each small triangle fades from the strip's side at 1.3 out
        // to 0.3. They lie between the strips in the list, so the strips that form the cover do
        // not directly follow one another.
        const Color edge(0.05f, 0.2f, 0.43f, 0);
        splash.vertices.push_back({{1.3f, bands[i]}, band[0].color});
        splash.vertices.push_back({{0.3f, bands[i + 1]}, edge});
        splash.vertices.push_back({{0.3f, bands[i]}, edge});
    }
    // Drawn after the cover and translucent, so it must be kept.
    const auto ring = quad(20, 20, 220, 60, Color(1, 1, 1, 0.3f));
    splash.vertices.insert(splash.vertices.end(), ring.begin(), ring.end());
    scene.commands.push_back(splash);
    scene.commands.push_back(text("Glintpuzzle", 30, 150));

    // Pixels the fill visits: each triangle's box within the clip that applies.
    auto visited = [](const DrawList& l) {
        double sum = 0;
        Rect c{0, 0, float(l.width), float(l.height)};
        for (const DrawCommand& cmd : l.commands) {
            if (cmd.kind == DrawCommand::Clip) c = cmd.clip;
            if (cmd.kind == DrawCommand::NoClip) c = Rect{0, 0, float(l.width), float(l.height)};
            for (std::size_t i = 0; i + 3 <= cmd.vertices.size(); i += 3) {
                // Starts from an inside-out box at the clip's limits and widens it with each
                // vertex. A triangle wholly beside the clip ends with no width or height, and the
                // max below turns that into zero.
                float x0 = c.xMax(), y0 = c.yMax(), x1 = c.x, y1 = c.y;
                for (std::size_t k = i; k < i + 3; ++k) {
                    x0 = std::min(x0, cmd.vertices[k].pos.x), x1 = std::max(x1, cmd.vertices[k].pos.x);
                    y0 = std::min(y0, cmd.vertices[k].pos.y), y1 = std::max(y1, cmd.vertices[k].pos.y);
                }
                sum += std::max(0.0f, std::min(x1, c.xMax()) - std::max(x0, c.x)) *
                       std::max(0.0f, std::min(y1, c.yMax()) - std::max(y0, c.y));
            }
        }
        return sum;
    };
    DrawList culled;
    ASSERT_TRUE(headless::dropHidden(scene, culled));
    // Counting visited pixels shows that work was really saved; the comparison after it shows that
    // nothing visible was lost.
    EXPECT_LT(visited(culled), 0.5 * visited(scene)) << "the layers under the splash are kept only in the strips";
    EXPECT_TRUE(draw(culled) == draw(scene)) << "the culled frame differs from the full one";

    // What does not hide anything: a translucent layer, one drawn under a clip, a
    // rectangle too small, two triangles that are not one rectangle.
    const std::vector<std::pair<const char*, std::vector<DrawCommand>>> notCovers = {
        {"translucent", {triangles(quad(0, 0, W, H, Color(0, 0, 0, 0.99f)))}},
        {"clipped", {clip(Rect{0, 0, W, H}), triangles(quad(0, 0, W, H, Color(0, 0, 0)))}},
        {"small", {triangles(quad(0, 0, W, H * 0.7f, Color(0, 0, 0)))}},
        {"two colours", [&] {
             auto v = quad(0, 0, W, H, Color(0, 0, 0));
             // Vertex 4 belongs to the second triangle and sits at the lower right corner, so the
             // rectangle is no longer of one colour.
             v[4].color = Color(1, 0, 0);
             return std::vector<DrawCommand>{triangles(v)};
         }()},
        {"not a rectangle", [&] {
             auto v = quad(0, 0, W, H, Color(0, 0, 0));
             // Moves the second triangle's corner from x 0 to 30, which leaves a wedge along the
             // left side uncovered.
             v[5].pos.x += 30;
             return std::vector<DrawCommand>{triangles(v)};
         }()},
        {"strips with a gap", [&] {
             auto v = quad(0, 0, W, H / 2, Color(0, 0, 0));
             // The second half starts a thousandth of a pixel too low. Even so small a gap means
             // the halves do not join into one rectangle.
             const auto lower = quad(0, H / 2 + 0.001f, W, H, Color(0, 0, 0));
             v.insert(v.end(), lower.begin(), lower.end());
             return std::vector<DrawCommand>{triangles(v)};
         }()},
        {"overlapping halves", [&] {
             // One half from each way of cutting. Their areas add up to the full rectangle, but
             // they overlap, and the quarter between the lower corners and the centre stays open.
             // Adding up areas alone would take this for a cover.
             auto a = quad(0, 0, W, H, Color(0, 0, 0)), b = quad(0, 0, W, H, Color(0, 0, 0), true);
             std::vector<DrawVertex> v(a.begin(), a.begin() + 3);
             v.insert(v.end(), b.begin(), b.begin() + 3);
             return std::vector<DrawCommand>{triangles(v)};
         }()},
    };
    for (const auto& [what, commands] : notCovers) {
        DrawList l = scene;
        // Keeps the green layer and the text, so there is something that could be dropped. A false
        // below then means the shape was not taken for a cover.
        l.commands.resize(2);
        l.commands.insert(l.commands.end(), commands.begin(), commands.end());
        EXPECT_FALSE(headless::dropHidden(l, culled)) << what;
    }
    // A cover with nothing drawn under it (a screen's own background) leaves the list as
    // it is: nothing to drop, nothing copied.
    DrawList own = scene;
    // The clip commands and the empty triangle command draw nothing, so they do not count as
    // hidden content.
    own.commands = {clip(Rect{0, 0, W, H}), noClip, triangles({}), triangles(quad(0, 0, W, H, Color(0, 0, 0))),
                    text("Play", 40, 60)};
    EXPECT_FALSE(headless::dropHidden(own, culled));
    // Goes in after the noClip and before the cover, which gives dropHidden something to remove.
    own.commands.insert(own.commands.begin() + 2, text("under", 40, 60));
    EXPECT_TRUE(headless::dropHidden(own, culled));
}

// The program's window driven by a script: the first command is answered after the
// start-up frame, as headless answers it, so a first `state` sees the game's screens.
TEST(WindowScript, TheFirstCommandIsAnsweredAfterTheStartUpFrame) {
    namespace fs = std::filesystem;
    const fs::path program = fs::path(GLINT_BINARY_DIR) / "glintpuzzle";
    if (!fs::exists(program)) GTEST_SKIP() << "glintpuzzle is not built";
    const fs::path dir = fs::path(GLINT_BINARY_DIR) / "desktop_first_command";
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The temporary stream is closed at the end of this statement, so the whole script is on disk
    // before the program starts.
    std::ofstream(dir / "script.txt") << "state\nquit\n";
    // The single quotes keep paths with spaces in one piece for the shell. The data folder lies
    // inside the emptied test folder, so the program starts as if for the first time.
    const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + program.string() + "' --data-dir '" +
                                (dir / "data").string() + "' --script '" + (dir / "script.txt").string() + "' >'" +
                                (dir / "out.txt").string() + "' 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(dir / "out.txt");
    std::string first;
    // Only the first line matters, as it is the answer to the first command.
    ASSERT_TRUE(std::getline(in, first));
    // The first start opens Basic's first level with its guide.
    EXPECT_NE(first.find("\"screens\":[\""), std::string::npos) << first;
    EXPECT_NE(first.find("\"level\":{"), std::string::npos) << first;
    // Reached only when the assertions above passed; after one of those fails, the script and the
    // output stay for a look.
    fs::remove_all(dir);
}

} // namespace


// The window's size, position and full-screen state between starts, on the display-less
// driver; and sizes larger than the display shrunk so the title bar stays on it.
class WindowStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        dir = std::filesystem::path(GLINT_BINARY_DIR) / "desktop_window_state" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        path = (dir / "window-state.txt").string();
    }
    // Leaves fitToDisplay at its default, unlike the other fixtures, because shrinking to the
    // display is part of what is tested. Passing false for remembered plays a size given on the
    // command line.
    std::unique_ptr<sdl::SdlWindow> open(int w = 300, int h = 500, bool remembered = true) {
        auto window = std::make_unique<sdl::SdlWindow>();
        sdl::WindowOptions o;
        o.width = w;
        o.height = h;
        o.audio = false;
        o.stateFile = path;
        o.useRememberedSize = remembered;
        std::string error;
        EXPECT_TRUE(window->open(o, error)) << error;
        // Handles the events that opening the window produced before a test looks at its size.
        window->processEvents();
        return window;
    }
    // Asks SDL for the size, so the checks see the real window and not what the class believes.
    static std::pair<int, int> sizeOf(sdl::SdlWindow& w) {
        int x = 0, y = 0;
        SDL_GetWindowSize(w.window(), &x, &y);
        return {x, y};
    }
    // Needs SDL's video subsystem to be running, so a caller without an open window has to start
    // it first.
    static SDL_Rect display() {
        SDL_Rect r{};
        EXPECT_EQ(SDL_GetDisplayUsableBounds(0, &r), 0) << SDL_GetError();
        return r;
    }
    std::filesystem::path dir;
    std::string path;
};

TEST_F(WindowStateTest, SizeAndFullScreenAreKeptAndTheCommandLineSizeWins) {
    {
        auto w = open();
        EXPECT_EQ(sizeOf(*w), std::make_pair(300, 500)) << "nothing remembered yet";
        SDL_SetWindowSize(w->window(), 420, 640);
        // Lets the window notice the new size. It is destroyed at the end of this scope, and the
        // file is read only after that.
        w->processEvents();
    }
    const auto kept = sdl::readWindowState(path);
    ASSERT_TRUE(kept);
    EXPECT_EQ(std::make_pair(kept->w, kept->h), std::make_pair(420, 640));
    EXPECT_FALSE(kept->fullscreen);
    {
        auto w = open();
        EXPECT_EQ(sizeOf(*w), std::make_pair(420, 640));
        // Left in full screen when the scope ends. The next window has to come back that way and
        // still know 420 by 640 as its size outside full screen.
        w->toggleFullscreen();
        w->processEvents();
        EXPECT_TRUE(w->isFullscreen());
    }
    {
        auto w = open();
        EXPECT_TRUE(w->isFullscreen()) << "full screen again";
        w->toggleFullscreen();
        w->processEvents();
        EXPECT_EQ(sizeOf(*w), std::make_pair(420, 640)) << "leaving full screen gives the kept size back";
    }
    {
        // The file still holds 420 by 640 at this point, so getting 360 by 600 shows that it was
        // passed over.
        auto w = open(360, 600, false);
        EXPECT_EQ(sizeOf(*w), std::make_pair(360, 600)) << "--screen wins over the kept size";
    }
}

TEST_F(WindowStateTest, ADamagedFileIsIgnoredAndTooLargeASizeIsShrunk) {
    // No window is open yet, so video is started just to read the display's usable area and
    // stopped again after.
    const SDL_Rect area = [] {
        EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        SDL_Rect r = display();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return r;
    }();
    ASSERT_GT(area.h, 100);
    // In turn: a size of 5 by 5, text without any fields, a 2 where the first number should be 1,
    // and a 7 as the last number. Each must be refused as a whole, and the window falls back to
    // the size it was asked for.
    for (const std::string bad : {"glintpuzzle-window 1 0 0 5 5 0\n", "garbage", "glintpuzzle-window 2 0 0 300 300 0\n",
                                  "glintpuzzle-window 1 0 0 300 300 7\n"}) {
        // Written anew on each turn, since the window opened in the turn before may have stored
        // its own state.
        std::ofstream(path) << bad;
        EXPECT_FALSE(sdl::readWindowState(path)) << bad;
        auto w = open();
        EXPECT_EQ(sizeOf(*w), std::make_pair(300, 500)) << bad;
    }
    // Twice the display's height, asked for on the command line: shrunk, keeping the shape,
    // with room above for the title bar.
    auto w = open(area.h, area.h * 2, false);
    const auto [ww, wh] = sizeOf(*w);
    EXPECT_LE(wh, area.h - 40);
    // The request is as wide as the display is high and twice as tall, a ratio of 0.5. If the
    // height were cut to 728, the width would have to be about 364; the tolerance covers rounding
    // to whole pixels.
    EXPECT_NEAR(double(ww) / wh, 0.5, 0.02);
    // A position off every display is not used.
    w.reset();
    // The previous window is already gone, so it cannot store its own state over this one. The
    // position lies far beyond the display, while the size is a usable one.
    sdl::writeWindowState(path, {area.x + 50000, area.y + 50000, 300, 400, false});
    w = open();
    int x = 0, y = 0;
    SDL_GetWindowPosition(w->window(), &x, &y);
    // The title bar must be reachable at the place SDL reports, wherever the window was put
    // instead.
    EXPECT_TRUE(sdl::titleBarOn({area.x, area.y, area.w, area.h}, x, y, 300)) << x << "," << y;
}
