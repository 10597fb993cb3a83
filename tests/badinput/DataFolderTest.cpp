// A data folder the game cannot write to (a file where the folder should be, a path
// under /proc, a name too long for the system) or one that is full. The game keeps
// running, reports that progress cannot be saved, and loses nothing already on disk.
//
// The tests run as root in CI, where permission bits stop nothing, so "read-only" is
// made of paths no one can create files under; "full" is a 64 KiB tmpfs when mounting is
// allowed (skipped otherwise) and, always, a file-size limit (RLIMIT_FSIZE).
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>

#include <sys/mount.h>
#include <sys/resource.h>

#include "flow/GameFlowManager.h"
#include "flow/PlayerData.h"
#include "flow/SavedDataManager.h"
#include "flow/save/SaveData.h"
#include "flow/save/SaveFileIO.h"
#include "interface/InterfaceManager.h"
#include "interface/SaveProblemNotice.h"
#include "platform/Application.h"
#include "platform/Ui.h"
#include "platform/services/Analytics.h"
#include "platform/services/RemoteSettings.h"
#include "tests/badinput/BadInputHarness.h"

namespace fs = std::filesystem;
using platform::LogCapture;
using platform::LogLevel;
using Status = SavedDataManager::SaveStatus;

namespace {

std::vector<std::uint8_t> ReadAll(const fs::path& p) {
    std::vector<std::uint8_t> bytes;
    save::ReadWholeFile(p.string(), bytes);
    return bytes;
}

std::int32_t StarsOnDisk(const fs::path& p) {
    const save::DecodeResult d = save::Decode(ReadAll(p));
    EXPECT_TRUE(d.data) << p << ": " << d.error;
    return d.data ? d.data->stars : -1;
}

// Limits the size of any file this process writes, and restores the limit when done.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &p_old);
        p_oldHandler = std::signal(SIGXFSZ, SIG_IGN); // a failed write, not a dead process
        rlimit limit = p_old;
        limit.rlim_cur = bytes;
        p_ok = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &p_old);
        std::signal(SIGXFSZ, p_oldHandler);
    }
    bool ok() const { return p_ok; }

private:
    rlimit p_old{};
    void (*p_oldHandler)(int) = nullptr;
    bool p_ok = false;
};

} // namespace

class DataFolderTest : public BadInputHarness {
protected:
    void SetUp() override {
        BadInputHarness::SetUp();
        p_home = dataDir;
    }
    void TearDown() override {
        Shutdown();
        if (!p_mount.empty()) ::umount2(p_mount.c_str(), MNT_DETACH);
        // The harness removes its own folder; a bad path may not even be removable.
        dataDir = p_home;
        platform::Application::setPersistentDataPath(dataDir.string());
        BadInputHarness::TearDown();
    }
    void UseDataFolder(const fs::path& p) {
        dataDir = p;
        platform::Application::setPersistentDataPath(p.string());
    }
    // A save point, as the flows reach it.
    Status SaveNow() { return SavedDataManager::instance()->SaveFile("bad input test"); }
    PlayerData& Player() { return *GameFlowManager::instance()->playerData(); }

    // The first start on a folder no file can be created in.
    void ExpectPlayWithoutSaving(const fs::path& folder) {
        UseDataFolder(folder);
        LogCapture log;
        Boot();
        ASSERT_NE(SavedDataManager::instance(), nullptr);
        EXPECT_EQ(SavedDataManager::instance()->lastSaveStatus(), Status::Failed);
        EXPECT_FALSE(SavedDataManager::instance()->lastSaveError().empty());
        EXPECT_TRUE(log.contains(LogLevel::Warning, "Saving failed")) << "the log says progress is not saved";
        EXPECT_EQ(GuardErrors(log), std::vector<std::string>{});
        ExpectNoticeShown("after the start-up save");
        PlayAWhile(300, p_home.string());
        Wait(static_cast<long long>(SaveProblemNotice::SHOW_SECONDS * 1000) + 500);
        EXPECT_FALSE(Notice()->isShowing()) << "the notice goes away by itself";
        EXPECT_EQ(SaveNow(), Status::Failed);
        ExpectNoticeShown("after a later save point");
    }

    SaveProblemNotice* Notice() { return InterfaceManager::instance()->saveProblemNotice; }
    // The player sees it on screen, not only in the log.
    void ExpectNoticeShown(const std::string& when) {
        ASSERT_NE(Notice(), nullptr);
        EXPECT_TRUE(Notice()->isShowing()) << when;
        EXPECT_TRUE(Notice()->node()->activeInHierarchy()) << when;
        EXPECT_EQ(Notice()->MessageText->text, "Progress cannot be saved") << when;
    }

    fs::path p_home;
    std::string p_mount;
};

TEST_F(DataFolderTest, AFileWhereTheFolderShouldBe) {
    const fs::path file = p_home / "not-a-folder";
    std::ofstream(file) << "x";
    ExpectPlayWithoutSaving(file);
    ExpectPlayWithoutSaving(file / "below");
}

TEST_F(DataFolderTest, AFolderUnderProc) { ExpectPlayWithoutSaving("/proc/self/glint-data"); }

TEST_F(DataFolderTest, ANameTooLongForTheSystem) { ExpectPlayWithoutSaving(p_home / std::string(5000, 'x')); }

TEST_F(DataFolderTest, AFileSizeLimitKeepsTheLastGoodFileAndSavingResumesAfter) {
    Boot();
    Player().setStars(7);
    ASSERT_EQ(SaveNow(), Status::Saved);
    const fs::path file = dataDir / "save.dat";
    const std::vector<std::uint8_t> good = ReadAll(file);
    Shutdown();
    {
        FileSizeLimit limit(good.size() / 2);
        ASSERT_TRUE(limit.ok());
        LogCapture log;
        Boot();
        EXPECT_EQ(Player().stars(), 7) << "reading is not affected";
        EXPECT_EQ(SavedDataManager::instance()->lastSaveStatus(), Status::Failed) << "the start-up save cannot fit";
        EXPECT_EQ(GuardErrors(log), std::vector<std::string>{});
        Player().setStars(9);
        PlayAWhile(300, p_home.string());
        EXPECT_EQ(SaveNow(), Status::Failed);
        ExpectNoticeShown("a file too big to write");
        EXPECT_EQ(ReadAll(file), good) << "a failed save leaves the last good file as it was";
        EXPECT_FALSE(fs::exists(dataDir / "save.dat.tmp")) << "no half-written file is left behind";
    }
    EXPECT_EQ(SaveNow(), Status::Saved);
    EXPECT_EQ(StarsOnDisk(file), Player().stars());
}

// The other files the game writes hold up the same way: the settings cache keeps its last
// good copy, and the analytics log never ends in half a line.
TEST_F(DataFolderTest, AFileSizeLimitLeavesTheSettingsCacheAndAnalyticsWhole) {
    WriteSettings({{"feature_cost_editor", 5}});
    Boot();
    Wait(200);
    PlayAWhile(100, p_home.string()); // some events in the log
    Shutdown();
    const fs::path cache = platform::services::RemoteSettings::cachePath();
    const fs::path analytics = platform::services::Analytics::logPath();
    const std::vector<std::uint8_t> goodCache = ReadAll(cache);
    ASSERT_FALSE(goodCache.empty());
    ASSERT_GT(fs::file_size(analytics), 0u);

    WriteSettings({{"feature_cost_editor", 6}, {"padding", std::string(20000, 'p')}});
    {
        FileSizeLimit limit(fs::file_size(analytics) + 20); // room for part of one line only
        ASSERT_TRUE(limit.ok());
        LogCapture log;
        Boot();
        Wait(200);
        PlayAWhile(100, p_home.string());
        EXPECT_TRUE(log.contains(LogLevel::Warning, "cannot cache the settings"));
        EXPECT_TRUE(log.contains(LogLevel::Warning, "analytics"));
        Shutdown();
    }
    EXPECT_EQ(ReadAll(cache), goodCache) << "a failed write left the cache cut short";
    std::ifstream in(analytics);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n') << "the log ends in half a line";
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        EXPECT_FALSE(nlohmann::json::parse(line, nullptr, false).is_discarded()) << line;
}

TEST_F(DataFolderTest, AFullFileSystemKeepsTheLastGoodFileAndSavingResumesAfter) {
    const fs::path mountPoint = p_home / "small";
    fs::create_directories(mountPoint);
    if (::mount("glint-full", mountPoint.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here: " << std::strerror(errno);
    p_mount = mountPoint.string();
    UseDataFolder(mountPoint);
    Boot();
    Player().setStars(5);
    ASSERT_EQ(SaveNow(), Status::Saved);
    const fs::path file = mountPoint / "save.dat";
    const std::vector<std::uint8_t> good = ReadAll(file);
    Shutdown();

    // Fill what is left.
    {
        std::ofstream filler(mountPoint / "filler", std::ios::binary);
        const std::string block(4096, 'f');
        for (int i = 0; i < 64 && filler; ++i) filler.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
    LogCapture log;
    Boot();
    EXPECT_EQ(Player().stars(), 5);
    EXPECT_EQ(SavedDataManager::instance()->lastSaveStatus(), Status::Failed);
    EXPECT_NE(SavedDataManager::instance()->lastSaveError().find("No space left"), std::string::npos)
        << SavedDataManager::instance()->lastSaveError();
    EXPECT_EQ(GuardErrors(log), std::vector<std::string>{});
    Player().setStars(8);
    PlayAWhile(300, p_home.string());
    EXPECT_EQ(SaveNow(), Status::Failed);
    EXPECT_EQ(ReadAll(file), good);

    fs::remove(mountPoint / "filler");
    EXPECT_EQ(SaveNow(), Status::Saved);
    EXPECT_EQ(StarsOnDisk(file), Player().stars());
}
