#include "app/Program.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <thread>

#include "app/Automation.h"
#include "app/GameBoot.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/backend/headless/HeadlessFrontEnd.h"
#include "platform/backend/sdl/SdlWindow.h"

namespace app {
namespace {

struct HeadlessScreenshots : Automation::FrontEnd {
    platform::headless::HeadlessFrontEnd* frontEnd;
    explicit HeadlessScreenshots(platform::headless::HeadlessFrontEnd* f) : frontEnd(f) {}
    std::string screenshot(const std::string& path) override { return frontEnd->screenshot(path); }
};

struct WindowScreenshots : Automation::FrontEnd {
    platform::sdl::SdlWindow* window;
    explicit WindowScreenshots(platform::sdl::SdlWindow* w) : window(w) {}
    std::string screenshot(const std::string& path) override {
        std::string error;
        return window->screenshot(path, error) ? std::string() : error;
    }
};

// Lines of standard input, read on a thread of their own so the window never waits for them.
class LineReader {
public:
    explicit LineReader(std::istream& in) {
        p_thread = std::thread([this, &in] {
            std::string line;
            while (std::getline(in, line)) {
                std::lock_guard<std::mutex> lock(p_mutex);
                p_lines.push_back(line);
            }
            p_done = true;
        });
        p_thread.detach(); // getline cannot be interrupted; the process ends with it
    }
    bool next(std::string& line) {
        std::lock_guard<std::mutex> lock(p_mutex);
        if (p_lines.empty()) return false;
        line = std::move(p_lines.front());
        p_lines.pop_front();
        return true;
    }
    bool finished() {
        std::lock_guard<std::mutex> lock(p_mutex);
        return p_done && p_lines.empty();
    }

private:
    std::thread p_thread;
    std::mutex p_mutex;
    std::deque<std::string> p_lines;
    std::atomic<bool> p_done{false};
};

int runHeadless(const Options& options) {
    auto clock = std::make_shared<platform::ManualClock>();
    platform::Clock::install(clock);
    platform::headless::HeadlessFrontEnd frontEnd;
    std::string err = frontEnd.init(options.screenWidth ? options.screenWidth : 1080,
                                    options.screenHeight ? options.screenHeight : 1920);
    if (!err.empty()) platform::Log::warning(err);
    BuildGameScene();
    platform::Engine::instance().frame(); // start-up sequence
    HeadlessScreenshots shots(&frontEnd);
    Automation automation(&shots, clock);
    if (options.script.empty()) return 0;
    if (options.script == "-") return automation.runScript(std::cin, std::cout);
    std::ifstream in(options.script);
    if (!in) {
        std::fprintf(stderr, "glintpuzzle: cannot read script %s\n", options.script.c_str());
        return 1;
    }
    return automation.runScript(in, std::cout);
}

int runWindow(const Options& options) {
    platform::sdl::SdlWindow window;
    platform::sdl::WindowOptions wo;
    if (options.screenWidth) {
        wo.width = options.screenWidth;
        wo.height = options.screenHeight;
    }
    std::string error;
    if (!window.open(wo, error)) {
        std::fprintf(stderr, "glintpuzzle: %s\n", error.c_str());
        return 1;
    }
    BuildGameScene();

    std::unique_ptr<WindowScreenshots> shots;
    std::unique_ptr<Automation> automation;
    std::unique_ptr<LineReader> reader;
    std::unique_ptr<std::ifstream> scriptFile;
    if (!options.script.empty()) {
        shots = std::make_unique<WindowScreenshots>(&window);
        automation = std::make_unique<Automation>(shots.get(), nullptr);
        if (options.script == "-") reader = std::make_unique<LineReader>(std::cin);
        else {
            scriptFile = std::make_unique<std::ifstream>(options.script);
            if (!*scriptFile) {
                std::fprintf(stderr, "glintpuzzle: cannot read script %s\n", options.script.c_str());
                return 1;
            }
            reader = std::make_unique<LineReader>(*scriptFile);
        }
    }
    using Clock = std::chrono::steady_clock;
    Clock::time_point waitUntil = Clock::now();
    window.run([&]() {
        if (!automation) return true;
        // One command per displayed frame, so input commands see their frames pass.
        if (Clock::now() < waitUntil) return true;
        std::string line;
        if (!reader->next(line)) return !reader->finished();
        bool quit = false;
        long long waitMs = 0;
        std::string answer = automation->handle(line, quit, waitMs);
        if (waitMs > 0) waitUntil = Clock::now() + std::chrono::milliseconds(waitMs);
        if (!answer.empty()) std::cout << answer << '\n' << std::flush;
        return !quit;
    });
    return 0;
}

} // namespace

std::string programVersion() { return platform::Application::version(); }

int run(const Options& options) {
    if (!options.dataDir.empty()) platform::Application::setPersistentDataPath(options.dataDir);
    if (options.seed) platform::Random::seed(*options.seed);
    ConfigureServices(options);
    if (options.headless) return runHeadless(options);
    return runWindow(options);
}

} // namespace app
