// glintpuzzle in the browser: boots the game on the canvas front end and runs one engine
// frame per animation frame on the real clock. The page drives the automation protocol
// through window.glint.command(line), which answers with a Promise of the JSON text; on
// the web "wait MS" never blocks: its answer simply arrives MS milliseconds later, while
// the game keeps running. "quit" is answered and ignored (a page is closed by its user).
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/Automation.h"
#include "app/CommandLine.h"
#include "app/GameBoot.h"
#include "flow/FlowRequests.h"
#include "flow/LevelShareCode.h"
#include "flow/MyLevelsFlowManager.h"
#include "platform/Clipboard.h"
#include "platform/Engine.h"
#include "platform/backend/web/WebFrontEnd.h"

namespace {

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
    MyLevelsFlowManager::ImportAfterStart(text, [](bool ok, const std::string& message) {
        glint_js_level_link_done(ok ? 1 : 0, message.c_str());
    });
}

void reportLevelPlay() {
    static int reported = -1;
    int playing = PlayRequests::isLevelActive() ? 1 : 0;
    if (playing == reported) return;
    reported = playing;
    glint_js_set_in_level(playing);
}

struct CanvasScreenshots : app::Automation::FrontEnd {
    std::string screenshot(const std::string& path) override { return platform::web::screenshot(path); }
};

CanvasScreenshots g_screenshots;
std::unique_ptr<app::Automation> g_automation;

// One automation command per frame, before the frame runs, as the desktop window does.
void runCommand() {
    std::string line;
    if (!platform::web::takeCommand(line)) return;
    bool quit = false;
    long long waitMs = 0;
    std::string answer = g_automation->handle(line, quit, waitMs);
    platform::web::answerCommand(answer.empty() ? std::string("{\"ok\":true}") : answer, waitMs);
}

EM_BOOL tick(double, void*) {
    platform::web::fitScreen();
    runCommand();
    platform::web::feedInput();
    platform::Engine::instance().frame();
    platform::web::syncTextFocus();
    platform::web::present();
    platform::web::afterFrame();
    reportLevelPlay();
    importLevelLinks();
    return EM_TRUE;
}

} // namespace

int main() {
    platform::web::start();
    app::Options options;
    app::ConfigureServices(options);
    app::BuildGameScene();
    if (char* page = glint_js_page_address()) {
        LevelShareCode::SetWebPage(page);
        std::free(page);
    }
    platform::Clipboard::install([](const std::string& text) { glint_js_copy(text.c_str()); }, nullptr);
    g_automation = std::make_unique<app::Automation>(&g_screenshots, nullptr);
    emscripten_request_animation_frame_loop(tick, nullptr);
    return 0;
}
