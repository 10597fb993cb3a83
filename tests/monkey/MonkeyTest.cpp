// The monkey: long seeded streams of random input on whatever the game shows, with the
// game's promises checked after every event: it answers every line, no guard logs an
// error, stars never go negative, the save file always reads, and a restart brings back
// what the file holds.
//
// CI runs MONKEY_SEEDS streams of GLINT_MONKEY_EVENTS events each (default below), one
// CTest entry per seed so they run in parallel. A longer hunt is one command, e.g.
//   GLINT_MONKEY_EVENTS=200000 build/dev/tests/test_monkey --gtest_filter='*Seed/3'
// and GLINT_MONKEY_SEED=N runs one extra stream with that seed (MonkeyHunt.FromEnvironment).
// A failure names the seed and the event, and writes every line sent to
// <build>/monkey-<seed>.script, which replays in the program:
//   glintpuzzle --headless --seed 12345 --screen WxH --data-dir EMPTY_DIR --script FILE
// (a "#reboot" line there marks where the stream restarted the game).
// GLINT_MONKEY_BYTES=1 adds lines of raw bytes (not UTF-8) to the careless ones.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "flow/save/SaveData.h"
#include "flow/save/SaveFileIO.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "tests/support/GameHarness.h"
#include "tools/monkey/Monkey.h"

using nlohmann::json;
using platform::LogCapture;
using platform::LogLevel;

namespace {

// 100 000 events per build. The sanitiser build is several times slower per event, so it
// splits them into more, shorter streams (about a minute each on a CI core) that CTest
// runs side by side; each screen size still gets several streams.
#if defined(__SANITIZE_ADDRESS__)
constexpr int MONKEY_SEEDS = 32;
constexpr int DEFAULT_EVENTS = 3125;
#else
constexpr int MONKEY_SEEDS = 8;
constexpr int DEFAULT_EVENTS = 12500;
#endif

// Error lines of faults already reported and not yet fixed, by a fragment of the message.
// A stream that meets one notes it and goes on; GLINT_MONKEY_STRICT=1 fails on them too.
// Remove an entry once its fault is fixed.
struct KnownFault {
    const char* fragment;
    const char* what;
};
// None open at the moment; the one found so far is fixed and kept as a regression below.
const std::vector<KnownFault> KNOWN_FAULTS = {};

bool envOn(const char* name) {
    const char* v = std::getenv(name);
    return v && *v && std::string(v) != "0";
}

bool strict() { return envOn("GLINT_MONKEY_STRICT"); }

const KnownFault* knownFault(const std::string& message) {
    if (strict()) return nullptr;
    for (const KnownFault& k : KNOWN_FAULTS)
        if (message.find(k.fragment) != std::string::npos) return &k;
    return nullptr;
}

int eventsPerStream() {
    if (const char* v = std::getenv("GLINT_MONKEY_EVENTS"); v && *v) {
        const long n = std::strtol(v, nullptr, 10);
        if (n > 0) return static_cast<int>(n);
    }
    return DEFAULT_EVENTS;
}

struct ScreenSize {
    int w, h;
};
// Phones of several sizes, a tablet and a landscape window.
const ScreenSize SCREENS[] = {{1080, 1920}, {720, 1280}, {1920, 1080}, {480, 800},
                              {1536, 2048}, {1242, 2688}, {800, 600},  {2160, 3840}};

bool noBrowser(const std::string&) { return true; }

} // namespace

class Monkey : public GameHarness {
protected:
    void TearDown() override {
        // The harness names the data folder after the test, and the "/" in a parameterised
        // test's names makes that folders inside folders: remove the outer ones too (if empty).
        const std::filesystem::path temp = std::filesystem::temp_directory_path();
        std::filesystem::path outer = dataDir.parent_path();
        GameHarness::TearDown();
        std::error_code ec;
        for (; !outer.empty() && outer != temp && outer != outer.root_path(); outer = outer.parent_path())
            if (!std::filesystem::remove(outer, ec)) break;
    }
    void RunStream(std::uint64_t seed, int events);

private:
    // Sends one line, keeps it for the reproduction, and checks the answer is one JSON
    // object with a boolean "ok" (true when `mustSucceed`). False after a failure.
    bool Send(const monkey::Line& line);
    bool CheckInvariants(const nlohmann::json& state);
    nlohmann::json Observe();
    std::string Reproduction() const;
    void WriteScript() const;

    std::uint64_t p_seed = 0;
    int p_event = 0;
    std::string p_eventKind;
    ScreenSize p_screen{1080, 1920};
    std::vector<std::string> p_sent;
    std::unique_ptr<LogCapture> p_log;
    std::set<std::string> p_knownSeen;
    std::size_t p_errorsSeen = 0;
    std::int32_t p_lastSavedStars = 0;
    bool p_haveSave = false;
};

bool Monkey::Send(const monkey::Line& line) {
    p_sent.push_back(line.text);
    json answer;
    try {
        answer = Cmd(line.text, true);
    } catch (const std::exception& e) {
        // In the program this ends the process (nothing catches it there).
        ADD_FAILURE() << "the game threw " << e.what() << "\n" << Reproduction();
        return false;
    }
    if (answer.is_discarded() || !answer.is_object() || !answer.contains("ok") || !answer["ok"].is_boolean()) {
        ADD_FAILURE() << "the game's answer is not a protocol answer: " << answer.dump() << "\n" << Reproduction();
        return false;
    }
    if (line.mustSucceed && !answer["ok"].get<bool>()) {
        ADD_FAILURE() << "the game refused an aimed line: " << answer.dump() << "\n" << Reproduction();
        return false;
    }
    return true;
}

bool Monkey::CheckInvariants(const json& s) {
    const auto& entries = p_log->entries();
    for (; p_errorsSeen < entries.size(); ++p_errorsSeen) {
        if (entries[p_errorsSeen].level != LogLevel::Error) continue;
        if (const KnownFault* k = knownFault(entries[p_errorsSeen].message)) {
            if (p_knownSeen.insert(k->fragment).second)
                std::cout << "known fault (reported, not yet fixed): " << entries[p_errorsSeen].message << " - " << k->what
                          << "\n  first met at seed " << p_seed << ", event " << p_event << std::endl;
            continue;
        }
        ADD_FAILURE() << "a guard logged an error: " << entries[p_errorsSeen].message << "\n" << Reproduction();
        return false;
    }
    if (!s.is_object() || !s.value("ok", false)) {
        ADD_FAILURE() << "state failed: " << s.dump() << "\n" << Reproduction();
        return false;
    }
    if (!s["stars"].is_number_integer() || s["stars"].get<long long>() < 0) {
        ADD_FAILURE() << "stars are " << s["stars"].dump() << "\n" << Reproduction();
        return false;
    }
    const std::string path = (dataDir / "save.dat").string();
    if (std::filesystem::exists(path)) {
        std::vector<std::uint8_t> bytes;
        const save::IoResult read = save::ReadWholeFile(path, bytes);
        const save::DecodeResult decoded = read.ok ? save::Decode(bytes) : save::DecodeResult{};
        if (!decoded.data) {
            ADD_FAILURE() << "save.dat does not read: " << (read.ok ? decoded.error : read.error) << "\n"
                          << Reproduction();
            return false;
        }
        if (decoded.data->stars < 0) {
            ADD_FAILURE() << "save.dat holds " << decoded.data->stars << " stars\n" << Reproduction();
            return false;
        }
        p_lastSavedStars = decoded.data->stars;
        p_haveSave = true;
    }
    return true;
}

// The state after the last event: checked, and the ground for choosing the next one.
json Monkey::Observe() {
    p_sent.push_back("state");
    return State();
}

std::string Monkey::Reproduction() const {
    std::ostringstream out;
    out << "seed " << p_seed << ", event " << p_event << " (" << p_eventKind << "), screen " << p_screen.w << "x"
        << p_screen.h << (p_seed % 2 == 0 ? ", every world open (--settings with the feature costs 0)" : "")
        << "; the last lines sent:\n";
    const std::size_t from = p_sent.size() > 30 ? p_sent.size() - 30 : 0;
    for (std::size_t i = from; i < p_sent.size(); ++i) out << "  " << p_sent[i].substr(0, 200) << "\n";
    out << "every line sent: " << GLINT_BINARY_DIR << "/monkey-" << p_seed << ".script";
    WriteScript();
    return out.str();
}

void Monkey::WriteScript() const {
    std::ofstream out(std::string(GLINT_BINARY_DIR) + "/monkey-" + std::to_string(p_seed) + ".script");
    for (const std::string& line : p_sent) out << line << "\n";
}

void Monkey::RunStream(std::uint64_t seed, int events) {
    p_seed = seed;
    p_screen = SCREENS[seed % std::size(SCREENS)];
    platform::Application::setUrlOpener(&noBrowser);
    // The stream's own log lines would drown the test's output; captures still see them.
    platform::Log::setPrintLevel(LogLevel::Error);
    // Even seeds play with every world open, odd ones earn their way as a player does.
    const bool openWorlds = seed % 2 == 0;
    if (openWorlds) WriteSettings(monkey::openWorldsSettings());
    Boot(p_screen.w, p_screen.h);
    // Captured from here: the first start's "File not found" is the expected answer to
    // an empty data folder, not a guard.
    p_log = std::make_unique<LogCapture>();

    monkey::Generator generator(seed, p_screen.w, p_screen.h, dataDir.string());
    // A restart costs as much as a few hundred other events; a few per stream suffice.
    generator.setRebootChance(1.0 / 1500);
    generator.setRawBytes(envOn("GLINT_MONKEY_BYTES"));
    const auto query = [this](const std::string& line) {
        p_sent.push_back(line);
        return Cmd(line, true);
    };

    std::map<std::string, int> kinds;
    std::map<std::string, double> kindSeconds;
    std::set<std::string> screens, popups, worlds;
    int reboots = 0, maxStars = 0;
    const auto started = std::chrono::steady_clock::now();
    json state = Observe();
    bool ok = CheckInvariants(state);
    for (p_event = 0; ok && p_event < events; ++p_event) {
        for (const auto& s : state["screens"]) screens.insert(s.get<std::string>());
        if (state["popup"].is_object()) popups.insert(state["popup"].value("name", std::string()));
        worlds.insert(state.value("world", std::string()));
        maxStars = std::max(maxStars, state.value("stars", 0));

        const monkey::Event event = generator.Next(state, query);
        p_eventKind = event.kind;
        ++kinds[event.kind];
        const auto eventStarted = std::chrono::steady_clock::now();
        for (const monkey::Line& line : event.lines) {
            if (line.text == monkey::REBOOT) {
                p_sent.push_back(line.text);
                Reboot();
                p_log->clear();
                p_errorsSeen = 0;
                ++reboots;
                const json after = State();
                if (p_haveSave && after.value("stars", -1) != p_lastSavedStars) {
                    ADD_FAILURE() << "after a restart the game shows " << after["stars"].dump()
                                  << " stars, the save file held " << p_lastSavedStars << "\n"
                                  << Reproduction();
                    ok = false;
                }
                continue;
            }
            if (!(ok = Send(line))) break;
        }
        if (ok) {
            state = Observe();
            ok = CheckInvariants(state);
        }
        kindSeconds[event.kind] += std::chrono::duration<double>(std::chrono::steady_clock::now() - eventStarted).count();
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    // What the stream reached, so a run that never left the first screen shows.
    std::ostringstream seen;
    seen << "seed " << seed << " (" << p_screen.w << "x" << p_screen.h << (openWorlds ? ", every world open" : "") << "): " << p_event << " events in "
         << seconds << " s, " << reboots << " restarts, at most " << maxStars << " stars\n  kinds:";
    for (const auto& [k, n] : kinds) seen << " " << k << "=" << n << " (" << int(kindSeconds[k] * 1000) << " ms)";
    seen << "\n  worlds:";
    for (const auto& w : worlds) seen << " " << w;
    seen << "\n  screens:";
    for (const auto& s : screens) seen << " " << s;
    seen << "\n  popups:";
    for (const auto& p : popups) seen << " " << p;
    std::cout << seen.str() << std::endl;

    p_log.reset();
    platform::Log::setPrintLevel(LogLevel::Info);
    platform::Application::setUrlOpener(nullptr);
}

class MonkeyStream : public Monkey, public ::testing::WithParamInterface<int> {};

TEST_P(MonkeyStream, Seed) { RunStream(static_cast<std::uint64_t>(GetParam()), eventsPerStream()); }

INSTANTIATE_TEST_SUITE_P(Monkey, MonkeyStream, ::testing::Range(1, MONKEY_SEEDS + 1),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param); });

class MonkeyHunt : public Monkey {};

TEST_F(MonkeyHunt, FromEnvironment) {
    const char* seed = std::getenv("GLINT_MONKEY_SEED");
    if (!seed || !*seed) GTEST_SKIP() << "set GLINT_MONKEY_SEED (and GLINT_MONKEY_EVENTS) for a stream of your own";
    RunStream(std::strtoull(seed, nullptr, 10), eventsPerStream());
}

// Faults the monkey found, as short scripts, so they stay fixed.
class MonkeyFound : public GameHarness {};

// Quitting to the map between a mission's last level and its level-complete popup once
// opened that popup on the map for mission -1, and Continue then started mission 0.
TEST_F(MonkeyFound, QuitBetweenTheLastLevelAndItsPopup) {
    LogCapture log;
    Boot(720, 1280);
    for (const char* line : {"wait 6000", "tap-button OKButton", "stroke 0 0 1", "stroke 0 0 2", "stroke 0 1 1",
                             "stroke 0 1 2", "stroke 0 2 1", "stroke 0 2 2", "tap-button OptionsButton", "wait 300",
                             "tap-button QuitButton", "wait 3000"})
        Cmd(line);
    const json s = State();
    EXPECT_TRUE(s["popup"].is_null() || s["popup"].value("name", "") != "PopupLevelComplete")
        << "a quit mission's popup opened on the map: " << s.dump();
    Cmd("tap-button ContinueButton", true);
    Wait(1000);
    std::vector<std::string> errors = log.messages(LogLevel::Error);
    std::erase(errors, std::string("File not found"));
    EXPECT_EQ(errors, std::vector<std::string>{});
}
