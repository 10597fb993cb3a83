#include "app/Program.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/Automation.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace app {

std::string programVersion() { return platform::Application::version(); }

int run(const Options& options) {
    if (!options.dataDir.empty()) platform::Application::setPersistentDataPath(options.dataDir);
    if (options.seed) platform::Random::seed(*options.seed);

    if (options.headless || !options.script.empty()) {
        auto clock = std::make_shared<platform::ManualClock>();
        platform::Clock::install(clock);
        platform::Screen::set(options.screenWidth ? options.screenWidth : 1080,
                              options.screenHeight ? options.screenHeight : 1920);
        Automation automation(clock);
        automation.boot(options);
        if (options.script.empty()) return 0;
        if (options.script == "-") return automation.runScript(std::cin, std::cout);
        std::ifstream in(options.script);
        if (!in) {
            std::fprintf(stderr, "glintpuzzle: cannot read script %s\n", options.script.c_str());
            return 1;
        }
        return automation.runScript(in, std::cout);
    }
    std::fprintf(stderr, "glintpuzzle: the window front end is not built yet; use --headless --script -\n");
    return 1;
}

} // namespace app
