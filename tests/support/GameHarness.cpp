/*
 * Starts and stops the game inside the test process and turns test steps into text commands with
 * JSON answers. Boot resets the engine and the shared services, installs a new clock and a fixed
 * random seed, builds the scene and runs one frame; Shutdown takes this down so that another Boot
 * can follow on the same data folder. The query and input helpers go through Cmd and therefore
 * need a booted game. Settings work the other way round: they are written to a file that the next
 * Boot passes on.
 */
#include "tests/support/GameHarness.h"

#include <fstream>
#include <unistd.h>

#include "app/CommandLine.h"
#include "app/GameBoot.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/backend/headless/HeadlessFrontEnd.h"
#include "platform/services/Ads.h"
#include "platform/services/Analytics.h"
#include "platform/services/Attribution.h"
#include "platform/services/RemoteSettings.h"

namespace {
// Fits the headless front end to the interface that the automation expects. It borrows the
// pointer, so the front end must outlive it.
struct Shots : app::Automation::FrontEnd {
    platform::headless::HeadlessFrontEnd* f;
    explicit Shots(platform::headless::HeadlessFrontEnd* fe) : f(fe) {}
    std::string screenshot(const std::string& path) override { return f->screenshot(path); }
};
} // namespace

// Both are defined here, where HeadlessFrontEnd is a complete type, as the unique_ptr member needs
// that to delete it.
GameHarness::GameHarness() = default;
GameHarness::~GameHarness() = default;

void GameHarness::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dataDir = std::filesystem::temp_directory_path() /
              ("glint-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" + std::to_string(::getpid()));
    // Process ids come round again, so a folder left by an earlier run under the same name is
    // emptied first.
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    platform::Application::setPersistentDataPath(dataDir.string());
    // A fixed language keeps the texts independent of the machine the tests run on.
    platform::Application::setSystemLanguage("en");
}

void GameHarness::TearDown() {
    // Does nothing if the test never booted or has already shut down.
    Shutdown();
    std::filesystem::remove_all(dataDir);
}

void GameHarness::WriteSettings(const nlohmann::json& settings) {
    settingsFile = (dataDir / "settings-given.json").string();
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // Boot on the next line. The path stays set for later boots too.
    std::ofstream(settingsFile) << settings.dump();
}

void GameHarness::Boot(int width, int height) {
    p_width = width;
    p_height = height;
    clock = std::make_shared<platform::ManualClock>();
    platform::Clock::install(clock);
    platform::Engine::reset();
    platform::Random::seed(12345);
    // The services are static and outlive the engine, so they are cleared before the scene is
    // built; otherwise subscribers and sent events of an earlier boot would mix with the new ones.
    platform::services::Ads::reset();
    platform::services::Analytics::clearSent();
    platform::services::Attribution::reset();
    platform::services::RemoteSettings::ClearSubscribers();
    app::Options options;
    options.headless = true;
    options.dataDir = dataDir.string();
    options.settingsFile = settingsFile;
    app::ConfigureServices(options);
    // Each of the three objects points to the one made before it, so they are built in this order
    // and Shutdown releases them in reverse.
    p_frontEnd = std::make_unique<platform::headless::HeadlessFrontEnd>();
    p_frontEnd->init(width, height);
    p_shots = std::make_unique<Shots>(p_frontEnd.get());
    p_automation = std::make_unique<app::Automation>(p_shots.get(), clock);
    app::BuildGameScene();
    SceneBuilt();
    platform::Engine::instance().frame();
}

void GameHarness::Shutdown() {
    // The automation pointer doubles as the sign of a booted game, which makes a second call
    // harmless.
    if (!p_automation) return;
    p_automation.reset();
    platform::Engine::reset();
    platform::services::Ads::reset();
    platform::services::RemoteSettings::ClearSubscribers();
    p_shots.reset();
    p_frontEnd.reset();
}

nlohmann::json GameHarness::Cmd(const std::string& line, bool mayFail) {
    bool quit = false;
    std::string answer = p_automation->handle(line, quit);
    // With exceptions off, an unreadable answer becomes a discarded value. It is no object, so the
    // check below fails and prints the command with the raw answer.
    nlohmann::json j = nlohmann::json::parse(answer, nullptr, false);
    if (!mayFail) {
        EXPECT_TRUE(j.is_object() && j.value("ok", false)) << line << " -> " << answer;
    }
    return j;
}

bool GameHarness::HasButton(const std::string& name) {
    const nlohmann::json s = State(); // keep the answer alive while we walk it
    for (const auto& b : s["buttons"])
        if (b["name"] == name) return true;
    return false;
}

bool GameHarness::HasScreen(const std::string& className) {
    const nlohmann::json state = State();
    for (const auto& s : state["screens"])
        if (s == className) return true;
    return false;
}

void GameHarness::SolveCurrentLevel() {
    // A cell may need more than one stroke (Gems: the gem first, then the colour), so go over
    // the boards until they match or nothing is left to change.
    for (int pass = 0; pass < 3; ++pass) {
        // The references below point into this snapshot, which the strokes do not change. Their
        // effect is seen only when the next pass asks again.
        nlohmann::json s = State();
        if (!s["level"].is_object()) return; // solved and gone
        const auto& answer = s["level"]["answer"];
        const auto& players = s["level"]["player"];
        const auto& locked = s["level"]["locked"];
        bool changed = false;
        for (size_t f = 0; f < players.size(); ++f) {
            const auto& player = players[f];
            if (!player.is_array() || player.empty()) continue;
            for (size_t r = 0; r < answer.size() && r < player.size(); ++r)
                for (size_t c = 0; c < answer[r].size() && c < player[r].size(); ++c) {
                    if (answer[r][c] == player[r][c]) continue;
                    // A locked cell is left as it is, even if it differs. Where the lock data is
                    // absent or too short, the cell counts as free.
                    if (locked.is_array() && f < locked.size() && locked[f].is_array() && r < locked[f].size() &&
                        c < locked[f][r].size() && locked[f][r][c].get<bool>())
                        continue;
                    Cmd("stroke " + std::to_string(f) + " " + std::to_string(r) + " " + std::to_string(c));
                    changed = true;
                }
        }
        // Nothing was painted in this pass, so the boards match or differ only in locked cells,
        // and another pass would change nothing.
        if (!changed) return;
    }
}

void GameHarness::OpenEveryWorld() {
    WriteSettings({{"feature_cost_one_touch", 0}, {"feature_cost_mixed", 0}, {"feature_cost_reverse", 0},
                   {"feature_cost_runway", 0}, {"feature_cost_editor", 0}, {"feature_cost_endless", 0}});
}

void GameHarness::BootReturning() {
    Boot();
    // The first run gets half a second to record the first start in the data folder. The reboot
    // keeps that folder and is then given three seconds to reach the menu.
    Wait(500);
    Reboot();
    Wait(3000);
    ASSERT_TRUE(HasScreen("MainMenu")) << State().dump();
}

std::string GameHarness::PopupName() {
    const nlohmann::json p = State()["popup"];
    return p.is_null() ? "" : p["name"].get<std::string>();
}

void GameHarness::WaitForButton(const std::string& name, int ms) {
    // The button is looked up before each 100 ms step, so one that is already there costs no time.
    // Running out of time is not an error here; the Tap that follows reports it.
    for (int t = 0; t < ms && !HasButton(name); t += 100) Wait(100);
}

void GameHarness::DismissGuide(int settleMs) {
    // With no popup in five seconds, or a different one, this returns quietly and leaves the popup
    // alone.
    if (WaitForPopup(5000) != "PopupGuide") return;
    // Its button is pressable once the splash has faded and it has bounced in.
    WaitForButton("OKButton");
    Tap("OKButton");
    Wait(settleMs);
}

std::string GameHarness::WaitForPopup(int ms) {
    for (int t = 0; t < ms; t += 250) {
        std::string p = PopupName();
        if (!p.empty()) return p;
        Wait(250);
    }
    // One last look, because the popup may have opened during the final 250 ms step.
    return PopupName();
}
