/*
 * Checks how analytics events reach their log, how remote settings choose between a file, a cached
 * copy and defaults, and how service settings are read from JSON. The fixture points the
 * application's data path at a fresh temporary folder and installs a manual clock, so a test moves
 * time itself. Most settings tests follow one path: write() creates a file, setSourceFile names
 * it, and fetch() runs one full request and returns the answer to examine.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/services/Analytics.h"
#include "platform/services/RemoteSettings.h"
#include "platform/services/ServiceSettings.h"

using namespace platform;
using namespace platform::services;
namespace fs = std::filesystem;

namespace {
class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep runs going on at the same time apart. The folder is
        // removed before it is created, because an earlier process with the same id may have left
        // one behind.
        dir = fs::temp_directory_path() / ("glint-services-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        Application::setPersistentDataPath(dir.string());
        clock = std::make_shared<ManualClock>();
        Clock::install(clock);
        Engine::reset();
        RemoteSettings::ClearSubscribers();
        RemoteSettings::setSourceFile("");
    }
    void TearDown() override {
        // Subscriptions are not tied to the folder or the engine, so they are dropped here to keep
        // callbacks from reaching the next test.
        RemoteSettings::ClearSubscribers();
        Engine::reset();
        fs::remove_all(dir);
    }
    std::string write(const std::string& name, const std::string& text) {
        fs::path p = dir / name;
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is returned. A file of the same name is overwritten.
        std::ofstream(p) << text;
        return p.string();
    }
    // Makes one request from start to finish: subscribe, ask, check that nothing has arrived yet,
    // then move the clock 16 ms and run a frame to receive the answer. The callback writes into
    // this call's locals, so the subscribers are cleared before returning; that also drops any a
    // test added itself.
    RemoteSettingsResponse fetch() {
        RemoteSettingsResponse got;
        bool delivered = false;
        const platform::Connection listening = RemoteSettings::Subscribe([&](const RemoteSettingsResponse& r) {
            got = r;
            delivered = true;
        });
        RemoteSettings::FetchConfigs({}, {});
        EXPECT_FALSE(delivered) << "a fetch answers on a later frame, never inside the call";
        clock->advance(16);
        Engine::instance().frame();
        EXPECT_TRUE(delivered);
        RemoteSettings::ClearSubscribers();
        return got;
    }
    fs::path dir;
    std::shared_ptr<ManualClock> clock;
};
} // namespace

TEST_F(ServicesTest, AnalyticsAppendsOneOrderedJsonLinePerEvent) {
    // The sent list lives in memory, outside the test's folder, so it is emptied for the count of
    // exactly two at the end.
    Analytics::clearSent();
    Analytics::CustomEvent("stars_update", {{"earned", 2}, {"total", 17}, {"source", std::string("campaignRegular")}});
    Analytics::CustomEvent("completed_campaign_regular_level",
                           {{"levelid", 3}, {"difficulty", 2}, {"completion_time", std::int64_t{41000}}});
    std::ifstream in(Analytics::logPath());
    std::string l1, l2;
    std::getline(in, l1);
    std::getline(in, l2);
    // Parsed as ordered_json because the plain json type sorts its keys by name, which would hide
    // the order they were written in.
    auto j1 = nlohmann::ordered_json::parse(l1);
    EXPECT_EQ(j1["event"], "stars_update");
    EXPECT_EQ(j1["params"].begin().key(), "earned"); // parameters keep their order
    EXPECT_EQ(j1["params"]["source"], "campaignRegular");
    EXPECT_EQ(nlohmann::json::parse(l2)["params"]["completion_time"], 41000);
    EXPECT_EQ(Analytics::sent().size(), 2u);
}

// The three fetches build on one another in one folder: the second leaves the cache that the third
// reads, so their order cannot change.
TEST_F(ServicesTest, RemoteSettingsOriginsFreshThenCachedThenDefaults) {
    // No file and no cache: defaults.
    EXPECT_EQ(fetch().origin, ConfigOrigin::Default);
    // A file: fresh, and cached for later runs.
    RemoteSettings::setSourceFile(write("s.json", R"({"feature_cost_runway": 3, "game_review_google_play_link": "https://x.test/a"})"));
    RemoteSettingsResponse fresh = fetch();
    EXPECT_EQ(fresh.origin, ConfigOrigin::Remote);
    EXPECT_EQ(fresh.GetInt("feature_cost_runway", 10), 3);
    // This key is not in the file, so the fallback passed by the caller comes back.
    EXPECT_EQ(fresh.GetInt("feature_cost_reverse", 20), 20);
    EXPECT_EQ(fresh.GetString("game_review_google_play_link", ""), "https://x.test/a");
    // Next run without a file: the cached copy.
    RemoteSettings::setSourceFile("");
    RemoteSettingsResponse cached = fetch();
    EXPECT_EQ(cached.origin, ConfigOrigin::Cached);
    // Getting 3 and not the fallback 10 shows that the value came from the copy kept by the
    // earlier fetch.
    EXPECT_EQ(cached.GetInt("feature_cost_runway", 10), 3);
}

TEST_F(ServicesTest, RemoteSettingsRejectsBadFilesAndWrongTypes) {
    // Created before the fetches, so that it is listening when the warnings are logged.
    LogCapture cap;
    RemoteSettings::setSourceFile(write("bad.json", "[1, 2"));
    EXPECT_EQ(fetch().origin, ConfigOrigin::Default);
    EXPECT_TRUE(cap.contains(LogLevel::Warning, "is not a JSON object"));
    // Valid JSON this time, with values that cannot be used as whole numbers: a string, and 1e30,
    // which is far beyond the range of an int. Each one falls back to its caller's default.
    RemoteSettings::setSourceFile(write("types.json", R"({"feature_cost_editor": "lots", "ads_my_level_frequency": 1e30})"));
    RemoteSettingsResponse r = fetch();
    EXPECT_EQ(r.GetInt("feature_cost_editor", 100), 100);
    EXPECT_EQ(r.GetInt("ads_my_level_frequency", 4), 4);
    EXPECT_TRUE(cap.contains(LogLevel::Warning, "feature_cost_editor should be a whole number"));
}

// Needs no fixture, since loadFrom takes the JSON text itself. The wrongly typed key sits between
// two good ones, and both of those are still read.
TEST(ServiceSettingsTest, KeysComeFromSettingsNotCode) {
    ServiceSettings s;
    s.loadFrom(R"({"ads_game_id_android": "7654321", "attribution_dev_key": 5, "ad_load_delay_ms": 6000})");
    EXPECT_EQ(s.adsGameIdAndroid, "7654321");
    EXPECT_EQ(s.attributionDevKey, ServiceSettings{}.attributionDevKey); // wrong type keeps the default
    EXPECT_EQ(s.adLoadDelayMs, 6000);
}

// The settings file's size limit, at the limit and one byte over it.
TEST_F(ServicesTest, RemoteSettingsRefuseAFileOneByteOverTheLimit) {
    const std::string head = R"({"feature_cost_runway": 3, "p": ")";
    const std::string tail = R"("})";
    for (const std::size_t size : {RemoteSettings::MAX_FILE_BYTES, RemoteSettings::MAX_FILE_BYTES + 1}) {
        LogCapture cap;
        // The filler brings the text to the exact size: head is 33 bytes and tail is 2, so size -
        // 35 letters go between them. The JSON stays valid at both sizes, which leaves length as
        // the only difference.
        const std::string text = head + std::string(size - head.size() - tail.size(), 'p') + tail;
        ASSERT_EQ(text.size(), size);
        RemoteSettings::setSourceFile(write("big.json", text));
        const bool over = size > RemoteSettings::MAX_FILE_BYTES;
        const RemoteSettingsResponse r = fetch();
        EXPECT_EQ(r.origin, over ? ConfigOrigin::Default : ConfigOrigin::Remote) << size;
        EXPECT_EQ(cap.contains(LogLevel::Warning, "is larger than"), over) << size;
        // The accepted file leaves a cached copy. Without this removal the oversized round would
        // answer Cached instead of Default.
        fs::remove(RemoteSettings::cachePath());
    }
}

// A pipe or a link to one as the cached copy is ignored with a warning, without waiting.
TEST_F(ServicesTest, AnalyticsAndTheSettingsCacheNeverWriteIntoAPipe) {
    // Opening a pipe for writing normally waits until something reads from it, so a plain open of
    // the log would hang the test here.
    ASSERT_EQ(::mkfifo(Analytics::logPath().c_str(), 0600), 0);
    LogCapture cap;
    Analytics::CustomEvent("stars_update", {{"earned", 1}});
    EXPECT_TRUE(cap.contains(LogLevel::Warning, "not a regular file"));
    // A fresh settings file replaces a pipe left where the cache goes.
    ASSERT_EQ(::mkfifo(RemoteSettings::cachePath().c_str(), 0600), 0);
    RemoteSettings::setSourceFile(write("s.json", R"({"feature_cost_runway": 3})"));
    EXPECT_EQ(fetch().origin, ConfigOrigin::Remote);
    // The origin shows that the pipe did not spoil the fetch; this shows that a real file now
    // stands in its place.
    EXPECT_TRUE(fs::is_regular_file(RemoteSettings::cachePath()));
}
