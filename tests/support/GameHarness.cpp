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
struct Shots : app::Automation::FrontEnd {
    platform::headless::HeadlessFrontEnd* f;
    explicit Shots(platform::headless::HeadlessFrontEnd* fe) : f(fe) {}
    std::string screenshot(const std::string& path) override { return f->screenshot(path); }
};
} // namespace

GameHarness::GameHarness() = default;
GameHarness::~GameHarness() = default;

void GameHarness::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dataDir = std::filesystem::temp_directory_path() /
              ("glint-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    platform::Application::setPersistentDataPath(dataDir.string());
    platform::Application::setSystemLanguage("en");
}

void GameHarness::TearDown() {
    Shutdown();
    std::filesystem::remove_all(dataDir);
}

void GameHarness::WriteSettings(const nlohmann::json& settings) {
    settingsFile = (dataDir / "settings-given.json").string();
    std::ofstream(settingsFile) << settings.dump();
}

void GameHarness::Boot(int width, int height) {
    p_width = width;
    p_height = height;
    clock = std::make_shared<platform::ManualClock>();
    platform::Clock::install(clock);
    platform::Engine::reset();
    platform::Random::seed(12345);
    platform::services::Ads::reset();
    platform::services::Analytics::clearSent();
    platform::services::Attribution::reset();
    platform::services::RemoteSettings::ClearSubscribers();
    app::Options options;
    options.headless = true;
    options.dataDir = dataDir.string();
    options.settingsFile = settingsFile;
    app::ConfigureServices(options);
    p_frontEnd = std::make_unique<platform::headless::HeadlessFrontEnd>();
    p_frontEnd->init(width, height);
    p_shots = std::make_unique<Shots>(p_frontEnd.get());
    p_automation = std::make_unique<app::Automation>(p_shots.get(), clock);
    app::BuildGameScene();
    platform::Engine::instance().frame();
}

void GameHarness::Shutdown() {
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
    nlohmann::json j = nlohmann::json::parse(answer, nullptr, false);
    if (!mayFail) {
        EXPECT_TRUE(j.is_object() && j.value("ok", false)) << line << " -> " << answer;
    }
    return j;
}

bool GameHarness::HasButton(const std::string& name) {
    for (const auto& b : State()["buttons"])
        if (b["name"] == name) return true;
    return false;
}

bool GameHarness::HasScreen(const std::string& className) {
    for (const auto& s : State()["screens"])
        if (s == className) return true;
    return false;
}

void GameHarness::SolveCurrentLevel() {
    nlohmann::json s = State();
    ASSERT_TRUE(s["level"].is_object()) << "no level to solve";
    const auto& answer = s["level"]["answer"];
    int fields = s["level"]["fields"].get<int>();
    for (int f = 0; f < fields - 1; ++f) {
        const auto& player = s["level"]["player"][f];
        for (size_t r = 0; r < answer.size(); ++r)
            for (size_t c = 0; c < answer[r].size(); ++c) {
                std::string want = answer[r][c];
                std::string have = player[r][c];
                if (want == have) continue;
                Cmd("stroke " + std::to_string(f) + " " + std::to_string(r) + " " + std::to_string(c));
            }
    }
}
