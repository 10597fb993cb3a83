// Saving survives the process dying at any moment: a child process saves two different
// full progress records in turn as fast as it can and is killed with SIGKILL at a random
// moment, many times over; after every kill the save file must load and hold exactly one
// of the two records, never a mix, a torn file or nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "flow/PlayerData.h"
#include "flow/SavedDataManager.h"
#include "flow/save/SaveData.h"
#include "flow/save/SaveFileIO.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "tests/crashsafety/FullProgress.h"

using platform::LogCapture;
using platform::LogLevel;

namespace {

// GLINT_CRASH_KILLS sets the number of kills for a long run (see README, "Reliability").
int Kills() {
    const char* v = std::getenv("GLINT_CRASH_KILLS");
    const int n = v ? std::atoi(v) : 0;
    return n > 0 ? n : 200;
}

SaveData ReadSave(const std::string& path, std::string& why) {
    std::vector<std::uint8_t> bytes;
    const save::IoResult read = save::ReadWholeFile(path, bytes);
    if (!read.ok) {
        why = read.error;
        return {};
    }
    save::DecodeResult d = save::Decode(bytes);
    if (!d.data) why = d.error;
    return d.data.value_or(SaveData{});
}

class SaveCrashTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/glint-crash-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
        platform::Engine::reset();
        platform::Clock::install(std::make_shared<platform::ManualClock>());
        platform::Application::setPersistentDataPath(dir);
        manager = platform::Node::create("SavedDataManager")->addComponent<SavedDataManager>();
        fullprogress::Fill(a, 0);
        fullprogress::Fill(b, 1);
    }
    void TearDown() override {
        platform::Engine::reset();
        platform::Clock::install(std::make_shared<platform::RealClock>());
        platform::Application::setPersistentDataPath("");
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    void BindA() {
        manager->Bind(&a, [] { return true; }, [](bool) {});
    }
    void BindB() {
        manager->Bind(&b, [] { return false; }, [](bool) {});
    }
    std::string SavePath() const { return dir + "/save.dat"; }

    std::string dir;
    SavedDataManager* manager = nullptr;
    PlayerData a, b;
};

} // namespace

TEST_F(SaveCrashTest, AKillAtAnyMomentLeavesOneWholeRecord) {
    // What each record looks like on disk, and how long one save takes here.
    std::string why;
    BindB();
    ASSERT_EQ(manager->SaveFile("crash test"), SavedDataManager::SaveStatus::Saved);
    const SaveData onDiskB = ReadSave(SavePath(), why);
    ASSERT_TRUE(why.empty()) << why;
    BindA();
    const auto t0 = std::chrono::steady_clock::now();
    ASSERT_EQ(manager->SaveFile("crash test"), SavedDataManager::SaveStatus::Saved);
    const auto saveTime = std::chrono::steady_clock::now() - t0;
    const SaveData onDiskA = ReadSave(SavePath(), why);
    ASSERT_TRUE(why.empty()) << why;
    ASSERT_NE(onDiskA, onDiskB);
    ASSERT_GT(std::filesystem::file_size(SavePath()), 30000u) << "the record should be a large one";

    // Kills land anywhere in the first two or three saves after the child is ready.
    const auto window = std::chrono::duration_cast<std::chrono::microseconds>(saveTime * 2).count() + 50;
    std::mt19937 rng(20261222);
    std::uniform_int_distribution<long long> delay(0, window);
    int heldA = 0, heldB = 0, leftovers = 0;
    const int kills = Kills();
    for (int kill = 0; kill < kills; ++kill) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            // Saves forever, A and B in turn; tells the parent once the first is written.
            for (bool first = true;; first = false) {
                BindA();
                manager->SaveFile("crash test A");
                if (first) {
                    const char c = 1;
                    if (::write(ready[1], &c, 1) != 1) ::_exit(3);
                }
                BindB();
                manager->SaveFile("crash test B");
            }
        }
        ::close(ready[1]);
        char c = 0;
        ASSERT_EQ(::read(ready[0], &c, 1), 1) << "the saving child did not start";
        ::close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(rng)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended by itself: " << status;

        if (std::filesystem::exists(SavePath() + ".tmp")) ++leftovers;
        const SaveData held = ReadSave(SavePath(), why);
        ASSERT_TRUE(why.empty()) << "after kill " << kill << ": " << why;
        if (held == onDiskA) ++heldA;
        else if (held == onDiskB) ++heldB;
        else FAIL() << "after kill " << kill << " the file holds neither record";

        // The game's own start-up reads it without complaint and keeps nothing aside.
        LogCapture log;
        PlayerData loaded;
        manager->Bind(&loaded, [] { return true; }, [](bool) {});
        ASSERT_FALSE(manager->LoadFile()) << "after kill " << kill << " the file did not load";
        EXPECT_EQ(log.count(LogLevel::Error), 0) << "after kill " << kill;
        EXPECT_EQ(log.count(LogLevel::Warning), 0) << "after kill " << kill;
        EXPECT_EQ(loaded.stars(), held.stars);
        EXPECT_EQ(loaded.savedLevelsData().size(), static_cast<std::size_t>(fullprogress::SAVED_LEVELS));
    }
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        EXPECT_TRUE(name == "save.dat" || name == "save.dat.tmp") << "unexpected file " << name;
    }
    std::cout << kills << " kills within " << window << " us of the first save: " << heldA << " held A, " << heldB
              << " held B; " << leftovers << " landed mid-write (a save.dat.tmp not yet renamed was left beside it)\n";
    EXPECT_GT(heldA, 0);
    EXPECT_GT(heldB, 0);
    // A run whose kills all fall between saves proves nothing about the write itself.
    EXPECT_GT(leftovers, 0) << "no kill landed while a save was being written";
}
