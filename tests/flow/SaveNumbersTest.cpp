// Numbers in a save file at the edges of their types, or outside what the game can use:
// each is brought into range with a warning naming it, the file is kept byte for byte
// before the first save over it, and play on the result cannot overflow.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>

#include "content/LevelCreator.h"
#include "flow/GameFlowManager.h"
#include "flow/PlayerData.h"
#include "flow/save/SaveData.h"
#include "platform/Log.h"
#include "tests/flow/FlowHarness.h"
#include "tests/save/SaveTestSupport.h"

namespace fs = std::filesystem;
using platform::LogCapture;
using platform::LogLevel;

namespace {

constexpr std::int32_t I32_MAX = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t I32_MIN = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t I64_MAX = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t I64_MIN = std::numeric_limits<std::int64_t>::min();
const std::string REGULAR = LevelCreator::WORLD_CAMPAIGN_REGULAR;

class SaveNumbersTest : public FlowHarness {
protected:
    // The kept copies of save.dat in the data folder.
    std::vector<fs::path> Copies() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dataDir))
            if (e.path().filename().string().starts_with("save.dat.corrupt-")) out.push_back(e.path());
        return out;
    }
    void ClearFolder() {
        for (const auto& e : fs::directory_iterator(dataDir)) fs::remove_all(e.path());
    }
};

struct Case {
    const char* label;
    const char* warned; // what the warning names; none: the value is used as it is, nothing kept
    std::function<void(SaveData&)> damage;
    std::function<void(PlayerData&)> check;
};

std::int32_t grade(const PlayerData& p, int mission) {
    return p.GetHighestDifficultyCompletedInCamapginMission(REGULAR, mission);
}
std::int64_t best(const PlayerData& p, int mission) {
    return p.campaignMissionsStatus(REGULAR)[static_cast<std::size_t>(mission - 1)].goalBestValue;
}

void setLevelValue(SaveData& d, const std::string& key, const std::string& value) {
    d.savedLevelsData[0].set(key, value);
}

} // namespace

TEST_F(SaveNumbersTest, EveryNumberAtItsExtremesIsBroughtIntoRangeAndTheFileKept) {
    Boot(); // the catalogue, for the cases that need it
    const auto missions = static_cast<std::int32_t>(catalogue().campaignMissionsData(REGULAR).size());
    const auto stars = [](std::int32_t v, bool high) {
        return Case{"stars", "stars", [v](SaveData& d) { d.stars = v; },
                    [high](PlayerData& p) { EXPECT_EQ(p.stars(), high ? PlayerData::MaxStars() : 0); }};
    };
    const auto grades = [](std::int32_t v, std::int32_t expected) {
        return Case{"grade", "highestDifficultyCompletedPerMission",
                    [v](SaveData& d) { d.highestDifficultyCompletedPerMission.find(REGULAR)->set(1, v); },
                    [expected](PlayerData& p) { EXPECT_EQ(grade(p, 2), expected); }};
    };
    const auto bests = [](std::int64_t v, std::int64_t expected) {
        return Case{"best", "bestTimePerMission", [v](SaveData& d) { d.bestTimePerMission.find(REGULAR)->set(0, v); },
                    [expected](PlayerData& p) { EXPECT_EQ(best(p, 1), expected); }};
    };
    const auto levelNumber = [](const std::string& key, const std::string& v, std::int64_t expected) {
        return Case{"saved level", "savedLevelsData[0]", [key, v](SaveData& d) { setLevelValue(d, key, v); },
                    [key, expected](PlayerData& p) {
                        ASSERT_EQ(p.savedLevelsData().size(), 2u);
                        const SavedLevelData& l = p.savedLevelsData()[0];
                        EXPECT_EQ(key == "highestDifficultyCompleted" ? l.highestDifficultyCompleted() : l.goalBestValue(),
                                  expected);
                    }};
    };
    const std::vector<Case> cases = {
        stars(I32_MAX, true),
        stars(I32_MAX - 1, true),
        stars(-1, false),
        stars(I32_MIN, false),
        grades(I32_MAX, PlayerData::MAX_DIFFICULTY),
        grades(4, PlayerData::MAX_DIFFICULTY),
        grades(-1, 0),
        grades(I32_MIN, 0),
        bests(I64_MAX, PlayerData::MAX_BEST_VALUE),
        bests(I64_MIN, 0),
        bests(-1, 0),
        levelNumber("highestDifficultyCompleted", "2147483647", PlayerData::MAX_DIFFICULTY),
        levelNumber("highestDifficultyCompleted", "-2147483648", 0),
        levelNumber("goalBestValue", "9223372036854775807", PlayerData::MAX_BEST_VALUE),
        levelNumber("goalBestValue", "-1", 0),
        // Stored and written back, never computed with: any value is kept as it is.
        {"first day, lowest", nullptr, [](SaveData& d) { d.firstDayTime = I64_MIN; },
         [](PlayerData& p) { EXPECT_EQ(p.firstDayTime(), I64_MIN); }},
        {"first day, highest", nullptr, [](SaveData& d) { d.firstDayTime = I64_MAX; },
         [](PlayerData& p) { EXPECT_EQ(p.firstDayTime(), I64_MAX); }},
        // A size no board has: the level is kept (the list shows "?", playing it is refused).
        {"saved level size", nullptr, [](SaveData& d) { setLevelValue(d, "rows", "2147483647"); },
         [](PlayerData& p) { EXPECT_EQ(p.savedLevelsData()[0].rows(), I32_MAX); }},
        {"missions beyond the catalogue", "no such mission",
         [missions](SaveData& d) {
             // One past the catalogue's last mission, and the last index a file can name.
             auto* grades = d.highestDifficultyCompletedPerMission.find(REGULAR);
             auto* times = d.bestTimePerMission.find(REGULAR);
             for (const std::int32_t index : {missions, I32_MAX}) {
                 grades->set(index, 3);
                 times->set(index, 1000);
             }
         },
         [](PlayerData& p) { EXPECT_EQ(p.campaignMissionsStatus(REGULAR).size(), 4u); }},
    };

    const SaveData progress = save::Decode(savetest::readBytes(savetest::fixture("progress.dat"))).data.value();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Shutdown();
        ClearFolder();
        SaveData d = progress;
        c.damage(d);
        const std::vector<std::uint8_t> original = save::Encode(d);
        savetest::writeBytes((dataDir / "save.dat").string(), original);
        LogCapture log;
        Boot();
        if (c.warned) {
            EXPECT_TRUE(log.contains(LogLevel::Warning, c.warned)) << "no warning names the value";
        }
        c.check(player());
        EXPECT_EQ(player().stars(), std::clamp(d.stars, 0, PlayerData::MaxStars()));
        const std::vector<fs::path> copies = Copies();
        ASSERT_EQ(copies.size(), c.warned ? 1u : 0u) << "the original is kept once, when anything changed";
        if (copies.empty()) continue;
        EXPECT_EQ(savetest::readBytes(copies[0].string()), original) << "kept byte for byte";

        // Play on the values as read: finishing a mission at the best grade pays its stars
        // onto the total without overflowing (the sanitiser build would stop here).
        SetWorld(REGULAR);
        FinishMission(5, TimeLimit(5, 3));
        EXPECT_LE(player().stars(), PlayerData::MaxStars());
        EXPECT_EQ(savetest::readBytes(copies[0].string()), original);
    }
}

// A dictionary whose pairs member lost its name (one byte changed) is not "never filled":
// the grades of every world go with it, so the file is kept before the game saves.
TEST_F(SaveNumbersTest, ADictionaryWithoutItsPairsIsAPartialRead) {
    std::vector<std::uint8_t> bytes = savetest::readBytes(savetest::fixture("progress.dat"));
    const std::string name = "KeyValuePairs";
    const auto at = std::search(bytes.begin(), bytes.end(), name.begin(), name.end());
    ASSERT_NE(at, bytes.end());
    *(at + static_cast<std::ptrdiff_t>(name.size()) - 1) = 'z';
    savetest::writeBytes((dataDir / "save.dat").string(), bytes);
    LogCapture log;
    Boot();
    EXPECT_TRUE(log.contains(LogLevel::Warning, "highestDifficultyCompletedPerMission: its entries are missing"));
    const std::vector<fs::path> copies = Copies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(savetest::readBytes(copies[0].string()), bytes);
    EXPECT_EQ(player().stars(), 17) << "what could be read is kept";
}
