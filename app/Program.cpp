#include "app/Program.h"

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>
#include <thread>

#include <signal.h>

#include "app/Automation.h"
#include "app/GameBoot.h"
#include "flow/MyLevelsFlowManager.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/backend/headless/HeadlessFrontEnd.h"
#include "platform/backend/headless/Png.h"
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

// Lines of a script, read on a thread of their own so the window never waits for them.
// The thread shares only `State`, so it may outlive the reader while blocked in a read of
// standard input (getline cannot be interrupted; the process ends with it).
class LineReader {
public:
    explicit LineReader(std::istream& in) : p_state(std::make_shared<State>()) {
        std::thread([state = p_state, &in] {
            std::string line;
            while (std::getline(in, line)) {
                std::lock_guard<std::mutex> lock(state->mutex);
                state->lines.push_back(line);
            }
            std::lock_guard<std::mutex> lock(state->mutex);
            state->done = true;
        }).detach();
    }
    // A script file is read whole at once: no thread keeps it open.
    explicit LineReader(std::ifstream& file) : p_state(std::make_shared<State>()) {
        for (std::string line; std::getline(file, line);) p_state->lines.push_back(line);
        p_state->done = true;
    }
    bool next(std::string& line) {
        std::lock_guard<std::mutex> lock(p_state->mutex);
        if (p_state->lines.empty()) return false;
        line = std::move(p_state->lines.front());
        p_state->lines.pop_front();
        return true;
    }
    bool finished() {
        std::lock_guard<std::mutex> lock(p_state->mutex);
        return p_state->done && p_state->lines.empty();
    }

private:
    struct State {
        std::mutex mutex;
        std::deque<std::string> lines;
        bool done = false;
    };
    std::shared_ptr<State> p_state;
};

// A request to end (SIGTERM from the system, SIGINT, SIGHUP from a closed terminal) lets the
// session stop between two commands and save, instead of dying with the progress of the
// last moments unsaved. No SA_RESTART: a read of standard input waiting for a command
// returns at once.
volatile std::sig_atomic_t g_endSignal = 0;

void noteEndSignal(int signal) { g_endSignal = signal; }

void catchEndSignals() {
    struct sigaction action {};
    action.sa_handler = &noteEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

// The session's end, however it came: the game saves, and a signal ends the process
// with the status it would have had.
int endSession(int status) {
    platform::Engine::instance().applicationEnding();
    if (const int signal = g_endSignal) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    }
    return status;
}

// --import: the level joins My Levels once the save file has been read.
void importOnStart(const Options& options) {
    if (!options.importCode.empty()) MyLevelsFlowManager::ImportAfterStart(options.importCode);
}

int runHeadless(const Options& options) {
    // A script that cannot be read ends the run before the game loads or saves anything.
    std::ifstream in;
    if (!options.script.empty() && options.script != "-") {
        in.open(options.script);
        if (!in) {
            std::fprintf(stderr, "glintpuzzle: cannot read script %s\n", options.script.c_str());
            return 1;
        }
    }
    // Stepped by the script, but from the real time: the dates the game writes (the day the
    // save was first written, the name an unreadable save is kept under) are real ones.
    auto clock = std::make_shared<platform::ManualClock>(platform::RealClock().nowMs());
    platform::Clock::install(clock);
    platform::headless::HeadlessFrontEnd frontEnd;
    std::string err = frontEnd.init(options.screenWidth ? options.screenWidth : 1080,
                                    options.screenHeight ? options.screenHeight : 1920);
    if (!err.empty()) platform::Log::warning(err);
    BuildGameScene();
    importOnStart(options);
    platform::Engine::instance().frame(); // start-up sequence
    HeadlessScreenshots shots(&frontEnd);
    Automation automation(&shots, clock);
    if (options.script.empty()) return 0;
    catchEndSignals();
    const auto stop = [] { return g_endSignal != 0; };
    return endSession(automation.runScript(options.script == "-" ? static_cast<std::istream&>(std::cin) : in, std::cout, stop));
}

// Drives the real window from automation commands, with the real clock. One command per
// displayed frame; a command's answer is written once what it asked for has happened: after
// the frames its input needs (a tap: press frame, release frame), after a `wait` has passed.
// A stroke is played with one pointer sample per frame, as a finger would.
class RealTimeDriver {
public:
    RealTimeDriver(Automation& automation, LineReader& reader, std::ostream& out)
        : p_automation(automation), p_reader(reader), p_out(out) {}

    // Runs before each engine frame; false ends the program.
    bool tick() {
        // The first frame is the start-up sequence: no command is answered before it has
        // run, as headless answers only after it (a first `state` would see no screens).
        if (!p_startedUp) {
            p_startedUp = true;
            return true;
        }
        if (!p_steps.empty()) {
            step();
            return true;
        }
        if (p_holdFrames > 0 && --p_holdFrames > 0) return true;
        if (p_waiting) {
            if (Clock::now() < p_waitUntil) return true;
            p_waiting = false;
        }
        if (!p_answer.empty()) {
            p_out << p_answer << '\n' << std::flush;
            p_answer.clear();
        }
        if (p_quit) return false;
        std::string line;
        if (!p_reader.next(line)) return !p_reader.finished();
        handle(line);
        if (p_holdFrames == 0 && !p_waiting && p_steps.empty() && !p_answer.empty()) {
            p_out << p_answer << '\n' << std::flush;
            p_answer.clear();
        }
        return !(p_quit && p_answer.empty());
    }

private:
    using Clock = std::chrono::steady_clock;

    static std::string firstWord(const std::string& line) {
        std::istringstream in(line);
        std::string w;
        in >> w;
        return w;
    }

    void handle(const std::string& line) {
        const std::string cmd = firstWord(line);
        if (cmd == "stroke") {
            planStroke(line);
            return;
        }
        long long waitMs = 0;
        p_answer = p_automation.handle(line, p_quit, waitMs);
        if (waitMs > 0) {
            p_waiting = true;
            p_waitUntil = Clock::now() + std::chrono::milliseconds(waitMs);
        }
        // Frames the engine needs to take the queued input (one button change per frame).
        if (cmd == "tap" || cmd == "tap-button" || cmd == "key") p_holdFrames = 2;
        else if (cmd == "press" || cmd == "move" || cmd == "release" || cmd == "type" || cmd == "scroll" || cmd == "key-down" ||
                 cmd == "key-up")
            p_holdFrames = 1;
    }

    // "stroke F R C; F R C; ...": the tiles' points now, then the press, the moves a
    // finger would make (Automation::strokeMoves) and the release, each on a frame of its own.
    void planStroke(const std::string& line) {
        std::vector<std::pair<float, float>> points;
        std::istringstream parts(line.substr(line.find("stroke") + 6));
        for (std::string part; std::getline(parts, part, ';');) {
            std::istringstream words(part);
            std::vector<std::string> t;
            for (std::string w; words >> w;) t.push_back(w);
            if (t.empty()) continue;
            bool quit = false;
            nlohmann::json tile = t.size() == 3 ? nlohmann::json::parse(p_automation.handle("tile " + t[0] + " " + t[1] + " " + t[2], quit), nullptr, false)
                                                : nlohmann::json();
            if (!tile.is_object() || !tile.value("ok", false) || !tile.value("exists", false)) {
                p_answer = nlohmann::json{{"ok", false}, {"error", "stroke: no tile at '" + part + "'"}}.dump();
                return;
            }
            points.emplace_back(tile["x"].get<float>(), tile["y"].get<float>());
        }
        if (points.empty()) {
            p_answer = nlohmann::json{{"ok", false}, {"error", "stroke wants F R C; F R C; ..."}}.dump();
            return;
        }
        auto at = [](const char* verb, std::pair<float, float> p) {
            std::ostringstream s;
            s << verb << ' ' << p.first << ' ' << p.second;
            return s.str();
        };
        std::vector<platform::Vec2> through;
        for (auto [x, y] : points) through.push_back({x, y});
        p_steps.push_back(at("press", points.front()));
        for (platform::Vec2 m : Automation::strokeMoves(through)) p_steps.push_back(at("move", {m.x, m.y}));
        p_steps.push_back("release");
        p_answer = nlohmann::json{{"ok", true}, {"tiles", points.size()}}.dump();
        step();
    }

    void step() {
        bool quit = false;
        p_automation.handle(p_steps.front(), quit);
        p_steps.pop_front();
        if (p_steps.empty()) p_holdFrames = 1; // the release's frame, then the answer
    }

    Automation& p_automation;
    LineReader& p_reader;
    std::ostream& p_out;
    std::deque<std::string> p_steps;
    std::string p_answer;
    int p_holdFrames = 0;
    bool p_waiting = false;
    bool p_quit = false;
    bool p_startedUp = false;
    Clock::time_point p_waitUntil;
};

// The icon the desktop entry names, for the window itself (task bars without the entry).
void setWindowIcon(platform::sdl::SdlWindow& window) {
    namespace fs = std::filesystem;
    std::vector<fs::path> candidates;
#ifdef GLINT_ICON_INSTALLED
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    const fs::path installed = GLINT_ICON_INSTALLED;
    if (installed.is_absolute()) candidates.push_back(installed);
    else if (!ec) candidates.push_back(exe.parent_path().parent_path() / installed);
#endif
#ifdef GLINT_ICON_SOURCE
    candidates.push_back(GLINT_ICON_SOURCE);
#endif
    for (const fs::path& p : candidates) {
        std::error_code exists;
        if (!fs::is_regular_file(p, exists)) continue;
        platform::headless::PngImage icon;
        if (platform::headless::readPng(p.string(), icon).empty()) {
            window.setIcon(icon.rgba.data(), icon.width, icon.height);
            return;
        }
    }
}

int runWindow(const Options& options) {
    std::unique_ptr<LineReader> reader;
    if (options.script == "-") {
        reader = std::make_unique<LineReader>(std::cin);
    } else if (!options.script.empty()) {
        // A script that cannot be read ends the run before the game loads or saves anything.
        std::ifstream file(options.script);
        if (!file) {
            std::fprintf(stderr, "glintpuzzle: cannot read script %s\n", options.script.c_str());
            return 1;
        }
        reader = std::make_unique<LineReader>(file);
    }
    platform::sdl::SdlWindow window;
    platform::sdl::WindowOptions wo;
    // The drawing path found on this machine, so the next start need not probe for it.
    wo.rendererMemory = platform::Application::persistentDataPath() + "/window-renderer.txt";
    wo.renderer = options.renderer;
    // Size, position and full screen as the player left them; a size asked for on the
    // command line wins (still shrunk to the display, so the title bar stays reachable).
    wo.stateFile = platform::Application::persistentDataPath() + "/window-state.txt";
    wo.verbose = options.verbose;
    if (options.screenWidth) {
        wo.width = options.screenWidth;
        wo.height = options.screenHeight;
        wo.useRememberedSize = false;
    }
    std::string error;
    if (!window.open(wo, error)) {
        std::fprintf(stderr, "glintpuzzle: %s\n", error.c_str());
        return 1;
    }
    setWindowIcon(window);
    BuildGameScene();
    importOnStart(options);

    // The window closed, or SIGTERM / SIGINT (which the window library turns into a close).
    if (!reader) {
        window.run(nullptr);
        platform::Engine::instance().applicationEnding();
        return 0;
    }
    WindowScreenshots shots(&window);
    Automation automation(&shots, nullptr);
    RealTimeDriver driver(automation, *reader, std::cout);
    window.run([&driver] { return driver.tick(); });
    platform::Engine::instance().applicationEnding();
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
