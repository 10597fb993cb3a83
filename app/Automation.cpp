#include "app/Automation.h"

#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/Clock.h"
#include "platform/Engine.h"

namespace app {
using nlohmann::json;

Automation::Automation(std::shared_ptr<platform::ManualClock> clock) : p_clock(std::move(clock)) {}

void Automation::boot(const Options& options) { platform::Engine::instance().frame(); }

void Automation::wait(long long ms) {
    // 60 Hz frames; the remainder is one shorter frame so the clock moves by exactly ms.
    const long long frameMs[3] = {17, 17, 16};
    long long done = 0;
    int i = 0;
    while (done < ms) {
        long long step = std::min(frameMs[i++ % 3], ms - done);
        p_clock->advance(step);
        done += step;
        platform::Engine::instance().frame();
    }
}

std::string Automation::handle(const std::string& line, bool& quit) {
    std::istringstream in(line);
    std::string cmd;
    in >> cmd;
    json out;
    if (cmd.empty()) return {};
    if (cmd == "quit") {
        quit = true;
        out = {{"ok", true}};
    } else if (cmd == "wait") {
        long long ms = -1;
        if (!(in >> ms) || ms < 0) out = {{"ok", false}, {"error", "wait needs milliseconds"}};
        else {
            wait(ms);
            out = {{"ok", true}};
        }
    } else if (cmd == "state") {
        out = {{"ok", true}, {"world", "none"}, {"screens", json::array()}, {"popup", nullptr}, {"level", nullptr},
               {"buttons", json::array()}};
    } else {
        out = {{"ok", false}, {"error", "unknown command " + cmd}};
    }
    return out.dump();
}

int Automation::runScript(std::istream& in, std::ostream& out) {
    std::string line;
    bool quit = false;
    while (!quit && std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string answer = handle(line, quit);
        if (!answer.empty()) out << answer << '\n' << std::flush;
    }
    return 0;
}

} // namespace app
