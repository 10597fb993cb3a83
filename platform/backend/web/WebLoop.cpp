// The browser's frame loop: one engine frame per animation frame on the real clock. Once
// the screen has been still for half a second the page stops asking for animation frames
// and steps the game ten times a second (after three seconds four times), until input, a
// command, a resize or a change on screen brings the animation frames back. The page drives
// the automation protocol through window.glint.command(line), which answers with a Promise
// of the JSON text; on the web "wait MS" never blocks: its answer simply arrives MS
// milliseconds later, while the game keeps running. app/web boots the game and hands the
// loop its side (see WebLoop.h).
#include "platform/backend/web/WebLoop.h"

#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "platform/Engine.h"
#include "platform/backend/web/WebFrontEnd.h"

namespace platform::web {
namespace {

Game g_game;

// The page keeps the screen awake while a level is being played.
EM_JS(void, glint_js_set_in_level, (int playing), { GlintWeb.setInLevel(playing); });

// A level link (#level=CODE) the page was opened with or moved to; the outcome is shown
// on the page.
EM_JS(char*, glint_js_take_level_link, (), { return GlintWeb.takeLevelLink(); });
EM_JS(void, glint_js_level_link_done, (int ok, const char* message),
      { GlintWeb.levelLinkDone(ok, UTF8ToString(message)); });
EM_JS(char*, glint_js_page_address, (), {
    var a = window.location.origin + window.location.pathname;
    var n = lengthBytesUTF8(a) + 1, p = _malloc(n);
    stringToUTF8(a, p, n);
    return p;
});
EM_JS(void, glint_js_copy, (const char* text), { GlintWeb.copyText(UTF8ToString(text)); });

void importLevelLinks() {
    char* link = glint_js_take_level_link();
    if (!link) return;
    const std::string text = link;
    std::free(link);
    if (!g_game.openLevelLink) return;
    g_game.openLevelLink(text, [](bool ok, const std::string& message) {
        glint_js_level_link_done(ok ? 1 : 0, message.c_str());
    });
}

void reportLevelPlay() {
    static int reported = -1;
    int playing = g_game.inLevel && g_game.inLevel() ? 1 : 0;
    if (playing == reported) return;
    reported = playing;
    glint_js_set_in_level(playing);
}

// One automation command per frame, before the frame runs, as the desktop window does.
void runCommand() {
    std::string line;
    if (!takeCommand(line)) return;
    long long waitMs = 0;
    std::string answer = g_game.command ? g_game.command(line, waitMs) : std::string();
    answerCommand(answer.empty() ? std::string("{\"ok\":true}") : answer, waitMs);
}

constexpr int STILL_FRAMES = 30;       // frames that drew nothing before the loop rests
constexpr int LONG_STILL_FRAMES = 55;  // 30 at the display's rate and 25 slow steps: 3 s
int g_still = 0;                       // frames in a row that drew nothing
bool g_looping = false;                // the animation-frame loop runs
long g_timeout = 0;                    // the slow step pending, or 0

// One frame; true when the screen is still and nothing waits, so the loop may rest.
bool step() {
    fitScreen();
    runCommand();
    feedInput();
    platform::Engine::instance().frame();
    syncTextFocus();
    g_still = present() ? 0 : g_still + 1;
    afterFrame();
    reportLevelPlay();
    importLevelLinks();
    return g_still >= STILL_FRAMES && !busy();
}

void startLoop();

void slowStep(void*) {
    g_timeout = 0;
    if (!step()) {
        startLoop();
        return;
    }
    g_timeout = emscripten_set_timeout(slowStep, g_still >= LONG_STILL_FRAMES ? 250 : 100, nullptr);
}

EM_BOOL tick(double, void*) {
    if (!step()) return EM_TRUE;
    g_looping = false;
    g_timeout = emscripten_set_timeout(slowStep, 100, nullptr);
    return EM_FALSE;
}

void startLoop() {
    if (g_looping) return;
    g_looping = true;
    emscripten_request_animation_frame_loop(tick, nullptr);
}

void wake() {
    g_still = 0;
    if (g_timeout) {
        emscripten_clear_timeout(g_timeout);
        g_timeout = 0;
    }
    startLoop();
}

} // namespace

std::string pageAddress() {
    char* page = glint_js_page_address();
    if (!page) return std::string();
    std::string address = page;
    std::free(page);
    return address;
}

void copyText(const std::string& text) { glint_js_copy(text.c_str()); }

void run(Game game) {
    g_game = std::move(game);
    setWake(wake);
    // The first frame is drawn now instead of at the next animation frame (up to a display
    // interval later): the picture is then ready for that frame.
    step();
    startLoop();
}

} // namespace platform::web
