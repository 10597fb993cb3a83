// Saving and loading "save.dat" in the data folder: the first start, round trips, files
// from older versions, unreadable files kept aside, and saves that fail or are cut short.
#include <gtest/gtest.h>

#include <filesystem>

#include "content/LevelCreator.h"
#include "flow/PlayerData.h"
#include "flow/SavedDataManager.h"
#include "flow/save/SaveData.h"
#include "flow/save/SaveFileIO.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "tests/save/SaveTestSupport.h"

using namespace savetest;
using platform::LogCapture;
using platform::LogLevel;

namespace {

// 2026-01-01 15:25:45 UTC.
constexpr std::int64_t NOW_MS = 1767281145000;
// Midnight UTC of that day, in seconds while the clock counts milliseconds: 1767281145 less 55545
// seconds (15:25:45) is 1767225600.
constexpr std::int64_t TODAY = 1767225600;

// Gives each test its own folder, a clock that moves only when told to, and a manager bound to a
// new player. Tests go through the manager to save and load, then check the result in the folder,
// the log or the bound player.
class SavedDataManagerTest : public ::testing::Test {
protected:
    // The engine, the clock and the data path are global to the process, so they are set for each
    // test before the manager is created.
    void SetUp() override {
        platform::Engine::reset();
        clock = std::make_shared<platform::ManualClock>(NOW_MS);
        platform::Clock::install(clock);
        platform::Application::setPersistentDataPath(dir.path());
        manager = platform::Node::create("SavedDataManager")->addComponent<SavedDataManager>();
        bind(player, sound);
    }
    // Puts back the real clock and an empty path, so that a later test in the same process sees
    // neither a stopped clock nor the path of this test's folder, which is deleted once the
    // fixture is destroyed.
    void TearDown() override {
        platform::Engine::reset();
        platform::Clock::install(std::make_shared<platform::RealClock>());
        platform::Application::setPersistentDataPath("");
    }

    // The manager gets a pointer to the data and closures that refer to the flag, not copies. Both
    // must therefore be alive at every save or load until something else is bound. Binding again
    // redirects the same manager.
    void bind(PlayerData& data, bool& soundFlag) {
        data.Init();
        manager->Bind(&data, [&soundFlag] { return soundFlag; }, [&soundFlag](bool on) { soundFlag = on; });
    }
    std::string savePath() const { return dir.file("save.dat"); }
    // Decodes the file without the manager, so the check does not depend on its loading code. A
    // failed decode is reported and an empty record returned, because a fatal gtest assertion
    // cannot be used in a function that returns a value.
    SaveData onDisk() const {
        const save::DecodeResult d = save::Decode(readBytes(savePath()));
        EXPECT_TRUE(d.data) << d.error;
        return d.data.value_or(SaveData{});
    }
    // A fresh start of the game on the same folder.
    bool reload(PlayerData& data, bool& soundFlag) {
        // Only the bound data is new; the manager, engine and clock stay the same. The result is
        // LoadFile's: true means no save was read and play starts afresh, false means a record was
        // loaded.
        bind(data, soundFlag);
        return manager->LoadFile();
    }

    TempDir dir;
    std::shared_ptr<platform::ManualClock> clock;
    SavedDataManager* manager = nullptr;
    PlayerData player;
    bool sound = true;
};

TEST_F(SavedDataManagerTest, SavesUnderTheDataFolder) {
    EXPECT_EQ(SavedDataManager::SaveDestination(), dir.path() + "/save.dat");
}

TEST_F(SavedDataManagerTest, FirstStartLoadsNothingAndTheFirstSaveStampsToday) {
    LogCapture log;
    EXPECT_TRUE(manager->LoadFile());
    EXPECT_TRUE(log.contains(LogLevel::Info, "destination:" + savePath()));
    // A first start is no fault: reported as information, never as an error.
    EXPECT_TRUE(log.contains(LogLevel::Info, "File not found"));
    EXPECT_FALSE(log.contains(LogLevel::Error, "File not found"));

    // The player's first day is still unset here, so saving stamps it with the start of the
    // clock's day, both in memory and in the file.
    EXPECT_EQ(manager->SaveFile("gameFlowManager start"), SavedDataManager::SaveStatus::Saved);
    EXPECT_EQ(player.firstDayTime(), TODAY);
    EXPECT_EQ(onDisk().firstDayTime, TODAY);

    // Stamping again at this point would give 1767484800, three days after TODAY, so the check
    // below can tell the two apart.
    clock->advance(3LL * 86400 * 1000); // a later save keeps the first day
    manager->SaveFile("gameFlowManager levelCompleted");
    EXPECT_EQ(onDisk().firstDayTime, TODAY);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"save.dat"}); // no temporary file left
}

TEST_F(SavedDataManagerTest, WritesFiveWorldsWhateverWasPlayed) {
    // Missions are numbered from 1 here but stored from 0: mission 1 at difficulty 3 becomes the
    // entry {0, 3}, and mission 2 at difficulty 2 becomes {1, 2}.
    player.CampaignMissionCompleted("campaignRegular", 1, 3, 21000);
    player.CampaignMissionCompleted("campaignRegular", 2, 2, 31500);
    manager->SaveFile("test");
    const SaveData d = onDisk();
    ASSERT_EQ(d.highestDifficultyCompletedPerMission.size(), 5u);
    ASSERT_EQ(d.bestTimePerMission.size(), 5u);
    const std::vector<std::string> worlds = LevelCreator::campaignWorlds();
    std::size_t i = 0;
    // The map is walked in its own order, so this also pins that the worlds are written in the
    // order campaignWorlds gives them.
    for (const auto& [world, missions] : d.highestDifficultyCompletedPerMission) {
        EXPECT_EQ(world, worlds[i++]);
        if (world == "campaignRegular") EXPECT_EQ(missions, (OrderedMap<std::int32_t, std::int32_t>{{0, 3}, {1, 2}}));
        else EXPECT_TRUE(missions.empty()) << world;
    }
}

TEST_F(SavedDataManagerTest, EverythingRoundTripsIntoAFreshStart) {
    player.setStars(17);
    player.setGameReviewStatus(PlayerData::GAME_REVIEW_STATUS_DECLINED);
    player.CampaignMissionCompleted("campaignRegular", 3, 2, 45000);
    player.CampaignMissionCompleted("campaignRunway", 1, 3, 12);
    player.AddSaveLevelData("Schloß", "hexagon", "2", 7, 4, "7_4_b_w", 2, 41000);
    // An empty name and zero results are valid values and must come back as a level, not be taken
    // for missing data.
    player.AddSaveLevelData("", "square", "1vertical", 4, 4, "4_4_w", 0, 0);
    sound = false;
    manager->SaveFile("test");

    PlayerData loaded;
    // Starts as the opposite of the saved value, so false can only have come from the file.
    bool loadedSound = true;
    EXPECT_FALSE(reload(loaded, loadedSound));
    EXPECT_EQ(loaded.stars(), 17);
    EXPECT_EQ(loaded.gameReviewStatus(), "declined");
    EXPECT_EQ(loaded.firstDayTime(), TODAY);
    EXPECT_FALSE(loadedSound);
    for (const std::string& world : LevelCreator::campaignWorlds())
        EXPECT_EQ(loaded.campaignMissionsStatus(world), player.campaignMissionsStatus(world)) << world;
    ASSERT_EQ(loaded.savedLevelsData().size(), 2u);
    EXPECT_EQ(loaded.savedLevelsDataForExport(), player.savedLevelsDataForExport());
}

TEST_F(SavedDataManagerTest, AnOlderFileLoadsAndIsWrittenBackInTheCurrentForm) {
    writeBytes(savePath(), readBytes(fixture("migrated.dat")));
    LogCapture log;
    EXPECT_FALSE(manager->LoadFile());
    EXPECT_TRUE(log.contains(LogLevel::Info, "MIGRATED"));
    ASSERT_EQ(player.savedLevelsData().size(), 1u);
    EXPECT_EQ(player.savedLevelsData()[0].goalBestValue(), 41000);
    EXPECT_EQ(player.stars(), 3);
    // Eleven days before the test clock's TODAY. If the save below stamped the day afresh instead
    // of keeping the loaded one, the last check would fail.
    EXPECT_EQ(player.firstDayTime(), 1766275200);

    manager->SaveFile("gameFlowManager start");
    const SaveData d = onDisk();
    ASSERT_EQ(d.savedLevelsData.size(), 1u);
    // The value that was loaded is written under goalBestValue, and the bestTime key is gone from
    // the level.
    EXPECT_EQ(*d.savedLevelsData[0].find("goalBestValue"), "41000");
    EXPECT_FALSE(d.savedLevelsData[0].contains("bestTime"));
    EXPECT_EQ(d.firstDayTime, 1766275200);
}

TEST_F(SavedDataManagerTest, StrayBytesAfterTheRecordStillLoad) {
    std::vector<std::uint8_t> bytes = readBytes(fixture("progress.dat"));
    bytes.insert(bytes.end(), {0xDE, 0xAD, 0xBE, 0xEF});
    writeBytes(savePath(), bytes);
    EXPECT_FALSE(manager->LoadFile());
    EXPECT_EQ(player.stars(), 17);
    // The flag starts as true, so this shows that the record was really applied despite the extra
    // bytes.
    EXPECT_FALSE(sound);
}

// An unreadable file is never overwritten: it is kept aside and the game starts afresh.
TEST_F(SavedDataManagerTest, UnreadableFilesAreKeptAsideAndPlayStartsAfresh) {
    const std::vector<std::uint8_t> progress = readBytes(fixture("progress.dat"));
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    // The last case takes the first 4000 bytes by iterator, so the progress fixture must stay at
    // least that long.
    const std::vector<Case> cases = {
        {"garbage", {'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'}},
        {"empty", {}},
        {"cut short", std::vector<std::uint8_t>(progress.begin(), progress.begin() + 4000)},
    };
    // Moves on by one second per case because the name of the kept file ends in the clock's
    // seconds: .corrupt-1767281145, then .corrupt-1767281146. Without that, later cases would get
    // a suffixed name and the lookup would find the first case's file.
    std::int64_t second = NOW_MS / 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clock->set(second * 1000);
        writeBytes(savePath(), c.bytes);
        PlayerData fresh;
        bool freshSound = true;
        LogCapture log;
        EXPECT_TRUE(reload(fresh, freshSound)); // like a first start
        const std::string aside = savePath() + ".corrupt-" + std::to_string(second);
        EXPECT_TRUE(log.contains(LogLevel::Error, "Save file deserialization failed"));
        EXPECT_TRUE(log.contains(LogLevel::Warning, aside));
        EXPECT_EQ(readBytes(aside), c.bytes);
        // The file was moved, not copied, which leaves the name free for the save below.
        EXPECT_FALSE(std::filesystem::exists(savePath()));
        EXPECT_EQ(fresh.stars(), 0);
        EXPECT_TRUE(freshSound);

        EXPECT_EQ(manager->SaveFile("gameFlowManager start"), SavedDataManager::SaveStatus::Saved);
        // Checked again after the save, since the new file must not touch the one kept aside.
        EXPECT_EQ(readBytes(aside), c.bytes);
        ++second;
    }
}

// The clock stands still between the two loads, so both files ask for the same name; the second
// gets "-2" instead of replacing the first.
TEST_F(SavedDataManagerTest, TwoUnreadableFilesInOneSecondKeepBoth) {
    const std::string first = savePath() + ".corrupt-" + std::to_string(NOW_MS / 1000);
    writeBytes(savePath(), {1, 2, 3});
    EXPECT_TRUE(manager->LoadFile());
    writeBytes(savePath(), {4, 5, 6});
    EXPECT_TRUE(manager->LoadFile());
    EXPECT_EQ(readBytes(first), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(readBytes(first + "-2"), (std::vector<std::uint8_t>{4, 5, 6}));
}

// Whatever holds the name is moved as a whole. The save that follows succeeds only because the
// name is free again.
TEST_F(SavedDataManagerTest, AFolderInPlaceOfTheFileIsMovedAsideToo) {
    std::filesystem::create_directory(savePath());
    EXPECT_TRUE(manager->LoadFile());
    EXPECT_TRUE(std::filesystem::is_directory(savePath() + ".corrupt-" + std::to_string(NOW_MS / 1000)));
    EXPECT_EQ(manager->SaveFile("test"), SavedDataManager::SaveStatus::Saved);
}

TEST_F(SavedDataManagerTest, AFileReadOnlyInPartIsCopiedAsideAndTheRestKept) {
    SaveData d = save::Decode(readBytes(fixture("progress.dat"))).data.value();
    // The record itself stays well formed and decodes; it is turning this level back into game
    // data that fails. That is why the load returns false and keeps the stars and the other level.
    d.savedLevelsData[0].set("rows", "four"); // this level cannot be rebuilt
    writeBytes(savePath(), save::Encode(d));
    LogCapture log;
    EXPECT_FALSE(manager->LoadFile());
    EXPECT_EQ(player.stars(), 17);
    ASSERT_EQ(player.savedLevelsData().size(), 1u);
    EXPECT_EQ(player.savedLevelsData()[0].name(), "Hex");
    const std::string copy = savePath() + ".corrupt-" + std::to_string(NOW_MS / 1000);
    EXPECT_TRUE(log.contains(LogLevel::Warning, copy));
    // Unlike an unreadable file, this one stays in place and a copy is put beside it, so both must
    // exist with the same bytes.
    EXPECT_EQ(readBytes(copy), readBytes(savePath()));
}

// A save that cannot be written leaves the previous file as it was, says why, and the
// game goes on.
TEST_F(SavedDataManagerTest, AFailedSaveKeepsThePreviousFile) {
    player.setStars(5);
    manager->SaveFile("first");
    const std::vector<std::uint8_t> before = readBytes(savePath());

    // The temporary file cannot be made: something else holds its name.
    std::filesystem::create_directory(savePath() + ".tmp");
    player.setStars(6);
    LogCapture log;
    EXPECT_EQ(manager->SaveFile("second"), SavedDataManager::SaveStatus::Failed);
    EXPECT_EQ(manager->lastSaveStatus(), SavedDataManager::SaveStatus::Failed);
    // The error names the temporary file, because that is the step that failed; save.dat itself
    // was not yet touched.
    EXPECT_NE(manager->lastSaveError().find("save.dat.tmp"), std::string::npos);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "Saving failed (second)"));
    EXPECT_EQ(readBytes(savePath()), before);

    std::filesystem::remove(savePath() + ".tmp");
    EXPECT_EQ(manager->SaveFile("third"), SavedDataManager::SaveStatus::Saved);
    // A successful save clears the error text left by the failed one.
    EXPECT_EQ(manager->lastSaveError(), "");
    EXPECT_EQ(onDisk().stars, 6);
}

TEST_F(SavedDataManagerTest, AMissingFolderFailsWithoutThrowing) {
    // The data folder becomes a path below save.dat, which the next line creates as a plain file,
    // so the folder cannot exist or be made. savePath() is built from the test's own folder and is
    // not affected by this change.
    platform::Application::setPersistentDataPath(dir.file("save.dat") + "/not-a-folder");
    writeBytes(savePath(), {}); // a file where the folder should be
    LogCapture log;
    EXPECT_EQ(manager->SaveFile("test"), SavedDataManager::SaveStatus::Failed);
    // Exactly one warning: a failed save is reported once, not again at each step.
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
}

// A save cut off by a crash leaves at most a stale temporary file beside the real one:
// the next start reads the real file, and the next save replaces the leftover.
TEST_F(SavedDataManagerTest, ALeftoverFromACrashedSaveIsHarmless) {
    player.setStars(9);
    manager->SaveFile("before the crash");
    const std::vector<std::uint8_t> good = readBytes(savePath());
    // Takes the first 100 bytes of a good save, so the leftover looks like a write that stopped
    // midway.
    std::vector<std::uint8_t> partial(good.begin(), good.begin() + 100);
    writeBytes(savePath() + ".tmp", partial);

    PlayerData next;
    bool nextSound = true;
    EXPECT_FALSE(reload(next, nextSound));
    EXPECT_EQ(next.stars(), 9);
    EXPECT_EQ(manager->SaveFile("after"), SavedDataManager::SaveStatus::Saved);
    // The listing covers the whole folder, so it shows that the leftover is gone and also that
    // nothing was kept aside as unreadable.
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"save.dat"});
}

TEST_F(SavedDataManagerTest, ResetSavedDataClearsTheFirstDay) {
    manager->SaveFile("first");
    manager->ResetSavedData();
    EXPECT_EQ(player.firstDayTime(), 0);
    // An ordinary save would have stamped a first day of 0 with today, so the reset must reach the
    // file without that stamp.
    EXPECT_EQ(onDisk().firstDayTime, 0);
}

TEST_F(SavedDataManagerTest, AProgressResetKeepsTheFirstDay) {
    player.CampaignMissionCompleted("campaignRegular", 1, 3, 1000);
    player.setStars(3);
    manager->SaveFile("first");
    // Clears the stars and the campaign results but leaves the first day, in contrast to
    // ResetSavedData.
    player.ResetData();
    manager->SaveFile("gameFlowManager resetProgress");
    const SaveData d = onDisk();
    EXPECT_EQ(d.firstDayTime, TODAY);
    EXPECT_EQ(d.stars, 0);
    // The world's key is still written after a reset, with an empty map, so the lookup finds an
    // entry to test.
    EXPECT_TRUE(d.highestDifficultyCompletedPerMission.find("campaignRegular")->empty());
}

} // namespace

// A file read only in part whose copy cannot be made (no room for it) is never saved
// over: saving waits, and the first save point where the copy succeeds keeps it and saves.
TEST_F(SavedDataManagerTest, APartlyReadFileIsNeverSavedOverBeforeItsCopyIsKept) {
    SaveData d = save::Decode(readBytes(fixture("progress.dat"))).data.value();
    d.savedLevelsData[0].set("rows", "four"); // this level cannot be rebuilt
    // Kept in memory because save.dat is replaced later in the test, and the copy must match what
    // was there before.
    const std::vector<std::uint8_t> original = save::Encode(d);
    writeBytes(savePath(), original);
    // The copy is written through a temporary file; a folder in its place makes it fail.
    const std::string copy = savePath() + ".corrupt-" + std::to_string(NOW_MS / 1000);
    std::filesystem::create_directory(copy + ".tmp");
    LogCapture log;
    EXPECT_FALSE(manager->LoadFile());
    EXPECT_TRUE(log.contains(LogLevel::Warning, "could not keep a copy"));
    // Blocked is distinct from Failed: no write was tried, because it would have destroyed the
    // level that could not be loaded.
    EXPECT_EQ(manager->SaveFile("first save point"), SavedDataManager::SaveStatus::Blocked);
    EXPECT_EQ(readBytes(savePath()), original) << "saved over the only copy of the dropped level";

    std::filesystem::remove(copy + ".tmp"); // room again
    // This save first makes the copy that failed at load time, then writes the file. The clock has
    // not moved, so the copy has the name computed above.
    EXPECT_EQ(manager->SaveFile("next save point"), SavedDataManager::SaveStatus::Saved);
    EXPECT_EQ(readBytes(copy), original);
    // The new file holds just the level that could be rebuilt; the other survives in the copy.
    EXPECT_EQ(onDisk().savedLevelsData.size(), 1u);
}

// The size limit of save.dat: a file of exactly the limit is read (the bytes after the
// record are ignored); one byte more is refused and kept aside like an unreadable one.
TEST_F(SavedDataManagerTest, AFileOneByteOverTheSizeLimitIsKeptAside) {
    std::vector<std::uint8_t> bytes = readBytes(fixture("progress.dat"));
    // Pads the record with zeros up to the limit. The fixture must be smaller than the limit, or
    // this would cut the record instead.
    bytes.resize(save::MAX_SAVE_FILE_BYTES, 0);
    writeBytes(savePath(), bytes);
    EXPECT_FALSE(manager->LoadFile());
    EXPECT_EQ(player.stars(), 17);

    // The record at the front is unchanged and still readable, so the refusal below comes from the
    // size alone.
    bytes.push_back(0);
    writeBytes(savePath(), bytes);
    LogCapture log;
    PlayerData fresh;
    bool freshSound = true;
    EXPECT_TRUE(reload(fresh, freshSound));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "is larger than"));
    EXPECT_TRUE(std::filesystem::exists(savePath() + ".corrupt-" + std::to_string(NOW_MS / 1000)));
}
