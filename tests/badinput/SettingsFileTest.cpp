// Settings files (--settings) that are wrong: values of the wrong type, negative counts
// and costs, files that are not JSON objects at all. The game starts and keeps
// running, a value it cannot use takes its default with a warning naming the key, and a
// broken file leaves the last good cached copy in place.
#include <gtest/gtest.h>

#include <fstream>
#include <limits>

#include "flow/RemoteConfigManager.h"
#include "platform/services/RemoteSettings.h"
#include "platform/services/ServiceSettings.h"
#include "tests/badinput/BadInputHarness.h"

using nlohmann::json;
using platform::LogCapture;
using platform::LogLevel;
using platform::services::ServiceSettings;

namespace {

struct IntKey {
    const char* key;
    int (RemoteConfigManager::*get)() const;
    int fallback;
};
using RC = RemoteConfigManager;
const IntKey INT_KEYS[] = {
    {"ads_campaign_mission_frequency", &RC::adsCampaignMissionFrequency, RC::ADS_CAMPAIGN_MISSION_FREQUENCY_DEFAULT},
    {"ads_campaign_regular_min_mission", &RC::adsCampaignRegularMinMission, RC::ADS_CAMPAIGN_REGULAR_MIN_MISSION_DEFAULT},
    {"ads_endless_mission_frequency", &RC::adsEndlessMissionFrequency, RC::ADS_ENDLESS_MISSION_FREEQUENCY_DEFAULT},
    {"ads_my_level_frequency", &RC::adsMyLevelFrequency, RC::ADS_MY_LEVEL_FREQUENCY_DEFAULT},
    {"feature_cost_editor", &RC::featureCostEditor, RC::FEATURE_COST_EDITOR_DEFAULT},
    {"feature_cost_endless", &RC::featureCostEndless, RC::FEATURE_COST_ENDLESS_DEFAULT},
    {"feature_cost_mixed", &RC::featureCostMixed, RC::FEATURE_COST_MIXED_DEFAULT},
    {"feature_cost_one_touch", &RC::featureCostOneTouch, RC::FEATURE_COST_ONE_TOUCH_DEFAULT},
    {"feature_cost_runway", &RC::featureCostRunway, RC::FEATURE_COST_RUNWAY_DEFAULT},
    {"feature_cost_reverse", &RC::featureCostReverse, RC::FEATURE_COST_REVERSE_DEFAULT},
    {"game_review_campaign_regular_mission_id", &RC::gameReviewCampaignRegularMissionID,
     RC::GAME_REVIEW_CAMPAIGN_REGULAR_MISSION_ID_DEFAULT},
};

// Values of every wrong kind, one per key in turn.
const json WRONG_VALUES[] = {"12", 1.5, nullptr, json::array({1}), json::object({{"v", 1}}), true, 1e20,
                             9999999999LL, -9999999999LL, "", "\xe2\x80\xae" "7"};

} // namespace

class SettingsFileTest : public BadInputHarness {
protected:
    RemoteConfigManager& Config() { return *RemoteConfigManager::instance(); }
    void BootAndFetch() {
        Boot();
        Wait(200); // the settings answer arrives on a later frame
    }
};

TEST_F(SettingsFileTest, ValuesOfTheWrongTypeTakeTheirDefaultsAndSaySo) {
    json settings = json::object();
    std::size_t v = 0;
    for (const IntKey& k : INT_KEYS) settings[k.key] = WRONG_VALUES[v++ % std::size(WRONG_VALUES)];
    settings["game_review_app_store_link"] = 42;
    settings["game_review_google_play_link"] = json::array({"https://example.org"});
    settings["ads_game_id_android"] = 3971250;
    settings["attribution_dev_key"] = "";
    settings["ad_load_delay_ms"] = "soon";
    settings["ad_duration_ms"] = -5;
    WriteSettings(settings);
    LogCapture log;
    BootAndFetch();

    for (const IntKey& k : INT_KEYS) {
        EXPECT_EQ((Config().*k.get)(), k.fallback) << k.key << " = " << settings[k.key].dump();
        EXPECT_TRUE(log.contains(LogLevel::Warning, k.key)) << "no warning names " << k.key;
    }
    EXPECT_EQ(Config().gameReviewAppStoreLink(), "");
    EXPECT_EQ(Config().gameReviewGooglePlayLink(), "");
    for (const char* key : {"game_review_app_store_link", "game_review_google_play_link", "ads_game_id_android",
                            "attribution_dev_key", "ad_load_delay_ms", "ad_duration_ms"})
        EXPECT_TRUE(log.contains(LogLevel::Warning, key)) << "no warning names " << key;
    const ServiceSettings defaults;
    EXPECT_EQ(ServiceSettings::current().adsGameIdAndroid, defaults.adsGameIdAndroid);
    EXPECT_EQ(ServiceSettings::current().attributionDevKey, defaults.attributionDevKey);
    EXPECT_EQ(ServiceSettings::current().adLoadDelayMs, defaults.adLoadDelayMs);
    EXPECT_EQ(ServiceSettings::current().adDurationMs, defaults.adDurationMs);
    PlayAWhile(300, dataDir.string());
}

// Negative counts, costs and missions cannot mean anything: each takes its default with a
// warning naming the key. Zero is a real value (a world that is open, every start due).
TEST_F(SettingsFileTest, NegativeAndZeroValuesTakeTheirDefaultsAndSaySo) {
    std::uint64_t seed = 1;
    for (const int value : {-1, 0, std::numeric_limits<int>::min()}) {
        json settings = json::object();
        for (const IntKey& k : INT_KEYS) settings[k.key] = value;
        WriteSettings(settings);
        LogCapture log;
        BootAndFetch();
        for (const IntKey& k : INT_KEYS) {
            const bool usable = value == 0;
            EXPECT_EQ((Config().*k.get)(), usable ? 0 : k.fallback) << k.key << " = " << value;
            EXPECT_EQ(log.contains(LogLevel::Warning, k.key), !usable) << k.key << " = " << value;
        }
        EXPECT_EQ(GuardErrors(log), std::vector<std::string>{}) << value;
        PlayAWhile(300, dataDir.string(), seed++);
        Shutdown();
    }
}

TEST_F(SettingsFileTest, ABrokenFileKeepsTheLastGoodCopyAndTheDefaults) {
    // One good run leaves its copy in the cache.
    WriteSettings({{"feature_cost_editor", 5}});
    BootAndFetch();
    ASSERT_EQ(Config().featureCostEditor(), 5);
    Shutdown();
    std::ifstream in(platform::services::RemoteSettings::cachePath());
    const std::string goodCache((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(goodCache.empty());

    // Valid JSON, every brace closed: only the depth is wrong.
    const auto nested = [](int depth) {
        std::string text;
        for (int i = 1; i < depth; ++i) text += "{\"a\":";
        text += "{\"feature_cost_editor\": 5}";
        return text + std::string(static_cast<std::size_t>(depth - 1), '}');
    };
    const std::string deep = nested(100000);
    ASSERT_FALSE(json::parse(deep, nullptr, false).is_discarded()) << "the deep case must be valid JSON";
    const struct {
        const char* label;
        std::string text;
    } broken[] = {
        {"an array", "[1, 2, 3]"},
        {"cut short", "{\"feature_cost_editor\": 5,"},
        {"binary", std::string("\x00\xff\xfe\x01{}", 6)},
        {"empty", ""},
        {"nested 100000 deep", deep},
        {"nested 60000 deep", nested(60000)},
        {"nested one level too deep", nested(platform::services::RemoteSettings::MAX_NESTING + 1)},
        {"a number", "12"},
    };
    for (const auto& b : broken) {
        settingsFile = (dataDir / "settings-given.json").string();
        std::ofstream(settingsFile, std::ios::binary | std::ios::trunc) << b.text;
        LogCapture log;
        BootAndFetch();
        EXPECT_TRUE(log.contains(LogLevel::Warning, "settings")) << b.label << ": no warning about the file";
        EXPECT_EQ(GuardErrors(log), std::vector<std::string>{}) << b.label;
        // Only a fresh answer changes the tuning values; a cached one leaves the defaults.
        EXPECT_EQ(Config().featureCostEditor(), RC::FEATURE_COST_EDITOR_DEFAULT) << b.label;
        Shutdown();
        std::ifstream again(platform::services::RemoteSettings::cachePath());
        const std::string cache((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>());
        EXPECT_EQ(cache, goodCache) << b.label << ": the broken file replaced the last good copy";
    }
    // A settings path that is a folder, or names nothing.
    for (const std::string& path : {dataDir.string(), (dataDir / "missing.json").string()}) {
        settingsFile = path;
        LogCapture log;
        BootAndFetch();
        EXPECT_TRUE(log.contains(LogLevel::Warning, "settings")) << path;
        PlayAWhile(100, dataDir.string());
        Shutdown();
    }
}

// The depth limit: a file nested exactly as deep as allowed is used, one level more is
// refused; a cached copy nested too deep (written by hand) is refused the same way.
TEST_F(SettingsFileTest, NestingUpToTheLimitIsReadAndBeyondItRefused) {
    using platform::services::RemoteSettings;
    const auto withDepth = [](int depth) {
        std::string inner = "1";
        for (int i = 1; i < depth; ++i) inner = "[" + inner + "]";
        return "{\"feature_cost_editor\": 5, \"x\": " + inner + "}";
    };
    for (const int depth : {RemoteSettings::MAX_NESTING, RemoteSettings::MAX_NESTING + 1}) {
        settingsFile = (dataDir / "settings-given.json").string();
        std::ofstream(settingsFile, std::ios::trunc) << withDepth(depth);
        LogCapture log;
        BootAndFetch();
        const bool refused = depth > RemoteSettings::MAX_NESTING;
        EXPECT_EQ(Config().featureCostEditor(), refused ? RC::FEATURE_COST_EDITOR_DEFAULT : 5) << depth;
        EXPECT_EQ(log.contains(LogLevel::Warning, "nests deeper than"), refused) << depth;
        Shutdown();
    }
    settingsFile.clear();
    std::string deep = "1";
    for (int i = 0; i < 60000; ++i) deep = "[" + deep;
    deep = "{\"a\": " + deep + std::string(60000, ']') + "}";
    std::ofstream(RemoteSettings::cachePath(), std::ios::trunc) << deep;
    LogCapture log;
    BootAndFetch();
    EXPECT_TRUE(log.contains(LogLevel::Warning, "the cached copy is ignored"));
    EXPECT_EQ(GuardErrors(log), std::vector<std::string>{});
    PlayAWhile(100, dataDir.string());
}
