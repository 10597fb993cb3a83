// A fixed scene for checking the browser front end in a real browser (tests/web): opaque,
// translucent and masked sprites, a clipped interface image, text lines and a text field.
// It publishes where each piece landed (canvas pixels, y down) as window.glintCheck, so the
// test can read pixels at known places, and every frame what the engine's input saw
// (window.glintInput). Not part of the game's site.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/Render.h"
#include "platform/Ui.h"
#include "platform/backend/web/WebFrontEnd.h"

// The text becomes a JavaScript string during the call, so the buffer need only live that long;
// callers pass the c_str() of a temporary. Each call replaces the whole object.
EM_JS(void, glint_check_publish, (const char* json), { window.glintCheck = JSON.parse(UTF8ToString(json)); });
EM_JS(void, glint_check_input, (const char* json), { window.glintInput = JSON.parse(UTF8ToString(json)); });

namespace {
using namespace platform;
using nlohmann::json;

const Color BACKGROUND(0.06f, 0.23f, 0.43f, 1);
// World sizes: the scene fits a phone's portrait screen (about 4.6 x 10 units).
constexpr float SIDE = 1.6f, RADIUS = 0.8f, HOLE = 0.5f, VEIL = 0.8f;

struct Scene {
    Node* square = nullptr;
    Node* circle = nullptr;
    Node* masked = nullptr;
    Node* veilA = nullptr;
    Node* veilB = nullptr;
    RectTransform* view = nullptr;
    Text* label = nullptr;
    Text* hebrew = nullptr;
    InputField* field = nullptr;
} g_scene;

// What the engine's input saw so far.
struct Seen {
    int presses = 0, releases = 0;
    Vec2 lastPress, lastRelease, position;
    bool held = false;
    int moveFrames = 0; // frames in which the held pointer had moved
    Vec2 lastHeld{-1, -1};
} g_seen;

Node* sprite(const char* name, SpritePtr s, Vec2 at, Node* parent = nullptr) {
    Node* n = Node::create(name, parent);
    n->setLocalPosition({at.x, at.y, 0});
    n->addComponent<SpriteRenderer>()->sprite = std::move(s);
    return n;
}

RectTransform* element(const char* name, Node* parent, Vec2 size, Vec2 anchor, Vec2 pos) {
    Node* n = Node::create(name, parent);
    auto* rt = n->addComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->sizeDelta = size;
    rt->anchoredPosition = pos;
    return rt;
}

// Hangs a box of 700 x 120 units from the middle of the parent's top edge, so pos.y is negative to
// go down. The two lines sit at -120 and -260: 140 apart for boxes 120 high, which leaves a gap of
// 20.
Text* line(const char* name, Node* parent, const std::string& text, Vec2 pos, bool bold) {
    RectTransform* rt = element(name, parent, {700, 120}, {0.5f, 1}, pos);
    auto* t = rt->node()->addComponent<Text>();
    t->text = text;
    t->fontSize = 80;
    t->bold = bold;
    t->multiline = false;
    t->alignment = TextAnchor::MiddleLeft;
    t->color = Color::white();
    return t;
}

// Fills every pointer in g_scene. publish() and watchInput() use them without a null check, so
// this must run before the first tick.
void build() {
    Node::create("EventSystem")->addComponent<EventSystem>();
    Node* cameraNode = Node::create("Main Camera");
    cameraNode->setLocalPosition({0, 0, -10});
    auto* camera = cameraNode->addComponent<Camera>();
    // Half the visible height, so 10 world units fill the canvas from top to bottom: on a canvas
    // 780 pixels high one unit is 78 pixels.
    camera->orthographicSize = 5;
    camera->backgroundColor = BACKGROUND;

    g_scene.square = sprite("Square", Sprite::rect("square", SIDE, SIDE, Color(1, 0, 0)), {-1.2f, 2.5f});
    // The angle is repeated as a literal in publish(), as are the alphas of the circle and the
    // veils; change both places together or the test is told the wrong values.
    g_scene.square->setLocalRotation(30);
    g_scene.circle = sprite("Circle", Sprite::circle("circle", RADIUS, Color(0, 0, 1, 0.5f), 48), {1.2f, 2.5f});

    // A square with a round hole: the mask cuts it into convex pieces with hard seams.
    Node* group = Node::create("Holed");
    group->setLocalPosition({-1.2f, -0.5f, 0});
    g_scene.masked = sprite("Masked", Sprite::rect("green", SIDE, SIDE, Color(0, 1, 0)), {0, 0}, group);
    g_scene.masked->getComponent<SpriteRenderer>()->maskInteraction = MaskInteraction::VisibleOutsideMask;
    Node* hole = Node::create("Hole", group);
    hole->addComponent<SpriteMask>()->sprite = Sprite::circle("hole", HOLE, Color::white(), 32);
    sprite("Rounded", Sprite::roundedRect("rounded", SIDE, 1.2f, 0.3f, Color(1, 0.85f, 0.1f)), {1.2f, -0.5f});

    // Two translucent squares of one colour: where they overlap both must show.
    g_scene.veilA = sprite("VeilA", Sprite::rect("veil", VEIL, VEIL, Color(1, 1, 1, 0.4f)), {0.9f, -3.2f});
    g_scene.veilB = sprite("VeilB", Sprite::rect("veil", VEIL, VEIL, Color(1, 1, 1, 0.4f)), {1.4f, -3.2f});

    Node* canvasNode = Node::create("Canvas");
    canvasNode->addComponent<Canvas>();
    canvasNode->addComponent<RectTransform>();
    g_scene.view = element("View", canvasNode, {300, 200}, {0.5f, 0}, {-250, 260});
    g_scene.view->node()->addComponent<RectMask2D>();
    // Larger than the view in both directions (700 x 700 inside 300 x 200), so without the clip
    // magenta would show outside the rectangle published as "view".
    RectTransform* content = element("Content", g_scene.view->node(), {700, 700}, {0.5f, 0.5f}, {0, 0});
    content->node()->addComponent<Image>()->color = Color(1, 0, 1);
    g_scene.label = line("Label", canvasNode, "Glint 123 WAVE", {0, -120}, true);
    // Display order already (the game reverses right-to-left text itself).
    g_scene.hebrew = line("Hebrew", canvasNode, "\xD7\x90\xD7\x91\xD7\x92 abc", {0, -260}, false);

    RectTransform* fieldRect = element("Field", canvasNode, {380, 110}, {0.5f, 0}, {220, 90});
    fieldRect->node()->addComponent<Image>()->color = Color(0.9f, 0.9f, 0.95f);
    g_scene.field = fieldRect->node()->addComponent<InputField>();
    g_scene.field->characterLimit = 12;
    RectTransform* fieldText = element("Text", fieldRect->node(), {0, 0}, {0.5f, 0.5f}, {0, 0});
    fieldText->fillParent();
    Text* shown = fieldText->node()->addComponent<Text>();
    shown->fontSize = 60;
    shown->color = Color(0.1f, 0.1f, 0.1f);
    g_scene.field->textComponent = shown;
}

// Screen y runs upwards and canvas y downwards: with a height of 780, y = 200 becomes 580. The
// result is a JSON array of two numbers.
json canvasPoint(Vec2 screen) { return {screen.x, float(Screen::height()) - screen.y}; }

// The upper edge in screen space, yMax, becomes the canvas y. With a height of 780, a rectangle at
// y = 100 that is 50 high has yMax 150 and starts at 630.
json canvasRect(Rect r) { return {{"x", r.x}, {"y", float(Screen::height()) - r.yMax()}, {"w", r.w}, {"h", r.h}}; }

json textInfo(Text* t) {
    Rect r = t->rectTransform()->screenRect();
    return {{"box", canvasRect(r)}, {"width", t->preferredWidth() * t->canvasRatio()}};
}

// Does its work on the first call, since no screen is -1 wide, and again only when the screen size
// changes. Nothing here moves the scene, so the size alone decides where the pieces land.
void publish() {
    static int width = -1, height = -1;
    if (width == Screen::width() && height == Screen::height()) return;
    width = Screen::width();
    height = Screen::height();
    Camera* cam = Camera::main();
    const float ppu = 1 / cam->worldUnitsPerPixel();
    auto at = [&](Node* n) { return canvasPoint(cam->worldToScreen(n->position().xy())); };
    json out = {{"width", width},
                {"height", height},
                {"background", {BACKGROUND.r, BACKGROUND.g, BACKGROUND.b}},
                {"pixelsPerUnit", ppu},
                {"square", {{"center", at(g_scene.square)}, {"side", SIDE * ppu}, {"rotation", 30}}},
                {"circle", {{"center", at(g_scene.circle)}, {"radius", RADIUS * ppu}, {"alpha", 0.5}}},
                {"holed", {{"center", at(g_scene.masked)}, {"side", SIDE * ppu}, {"hole", HOLE * ppu}}},
                {"veils", {{"a", at(g_scene.veilA)}, {"b", at(g_scene.veilB)}, {"side", VEIL * ppu}, {"alpha", 0.4}}},
                {"view", canvasRect(g_scene.view->screenRect())},
                {"label", textInfo(g_scene.label)},
                {"hebrew", textInfo(g_scene.hebrew)},
                {"field", canvasRect(g_scene.field->node()->getComponent<RectTransform>()->screenRect())}};
    glint_check_publish(out.dump().c_str());
}

// A short tone played on every press, so the test can hear the mixer through Web Audio.
AudioClipPtr beep() {
    // Built once and shared by every press. It holds 5512 samples, a quarter of a second, and a
    // step of 0.12 radians per sample gives 0.12 * 22050 / 6.283, about 421 Hz, at half of full
    // scale.
    static AudioClipPtr clip = [] {
        auto c = std::make_shared<AudioClip>();
        c->name = "beep";
        c->sampleRate = 22050;
        c->samples.resize(22050 / 4);
        for (size_t i = 0; i < c->samples.size(); ++i) c->samples[i] = 0.5f * std::sin(float(i) * 0.12f);
        return AudioClipPtr(c);
    }();
    return clip;
}

// Called after the engine's frame, so the field text it reports already includes that frame's
// input. Positions are published as Input gives them, without the flip canvasPoint() makes.
void watchInput() {
    if (Input::getMouseButtonDown()) {
        ++g_seen.presses;
        g_seen.lastPress = Input::mousePosition();
        Mixer::instance().play(beep(), 1, false);
    }
    if (Input::getMouseButtonUp()) ++g_seen.releases, g_seen.lastRelease = Input::mousePosition();
    const Vec2 p = Input::mousePosition();
    // Here held and lastHeld still describe the previous frame, so their updates must stay below
    // this line. The frame of the press does not count as a move: press in frame 1, drag in frames
    // 2 and 3, and moveFrames is 2.
    if (Input::getMouseButton() && g_seen.held && (p.x != g_seen.lastHeld.x || p.y != g_seen.lastHeld.y)) ++g_seen.moveFrames;
    g_seen.held = Input::getMouseButton();
    g_seen.lastHeld = p;
    g_seen.position = p;
    json out = {{"presses", g_seen.presses},
                {"releases", g_seen.releases},
                {"lastPress", {g_seen.lastPress.x, g_seen.lastPress.y}},
                {"lastRelease", {g_seen.lastRelease.x, g_seen.lastRelease.y}},
                {"position", {p.x, p.y}},
                {"held", g_seen.held},
                {"moveFrames", g_seen.moveFrames},
                {"fieldText", g_scene.field->text()},
                {"fieldFocused", g_scene.field->isFocused()},
                {"focus", Engine::instance().hasFocus()}};
    glint_check_input(out.dump().c_str());
}

// The screen size and the input are brought up to date before the frame, so the engine works with
// this tick's values, and publish() then measures with the same size. Returning EM_TRUE keeps the
// animation loop going.
EM_BOOL tick(double, void*) {
    web::fitScreen();
    web::feedInput();
    Engine::instance().frame();
    watchInput();
    web::syncTextFocus();
    web::present();
    publish();
    web::afterFrame();
    return EM_TRUE;
}

} // namespace

int main() {
    web::start();
    build();
    // This only registers tick and returns; the browser calls it for each animation frame after
    // main has ended.
    emscripten_request_animation_frame_loop(tick, nullptr);
    return 0;
}
