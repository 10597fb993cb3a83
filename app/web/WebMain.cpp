// glintpuzzle in the browser: boots the game on the canvas front end and hands the page's
// frame loop the game's side of it: automation commands, whether a level is being played,
// and level links. "quit" is answered and ignored (a page is closed by its user).
#include <memory>
#include <string>
#include <utility>

#include "app/Automation.h"
#include "app/CommandLine.h"
#include "app/GameBoot.h"
#include "flow/FlowRequests.h"
#include "flow/LevelShareCode.h"
#include "flow/MyLevelsFlowManager.h"
#include "platform/Clipboard.h"
#include "platform/backend/web/WebFrontEnd.h"
#include "platform/backend/web/WebLoop.h"

namespace {

struct CanvasScreenshots : app::Automation::FrontEnd {
    std::string screenshot(const std::string& path) override { return platform::web::screenshot(path); }
};

CanvasScreenshots g_screenshots;
std::unique_ptr<app::Automation> g_automation;

} // namespace

int main() {
    platform::web::start();
    app::Options options;
    app::ConfigureServices(options);
    app::BuildGameScene();
    const std::string page = platform::web::pageAddress();
    if (!page.empty()) LevelShareCode::SetWebPage(page);
    platform::Clipboard::install([](const std::string& text) { platform::web::copyText(text); }, nullptr);
    g_automation = std::make_unique<app::Automation>(&g_screenshots, nullptr);

    platform::web::Game game;
    game.command = [](const std::string& line, long long& waitMs) {
        bool quit = false;
        return g_automation->handle(line, quit, waitMs);
    };
    game.inLevel = [] { return PlayRequests::isLevelActive(); };
    game.openLevelLink = [](const std::string& link, platform::web::Game::LinkDone done) {
        MyLevelsFlowManager::ImportAfterStart(link, std::move(done));
    };
    platform::web::run(std::move(game));
    return 0;
}
