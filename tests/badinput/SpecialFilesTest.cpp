// Named pipes (and links to them) where the game keeps its files. Opening a pipe for
// reading or writing waits for the other end, so a game that opened one as a file would
// never show its first frame. Each is refused with a warning and the usual fallback.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "flow/SavedDataManager.h"
#include "tests/badinput/BadInputHarness.h"

namespace fs = std::filesystem;
using platform::LogCapture;
using platform::LogLevel;

namespace {

// Opens the pipe's other end if the game still waits on it after a while, so a hang
// fails the test instead of stopping the suite.
class PipeWatchdog {
public:
    explicit PipeWatchdog(std::string pipe) : p_pipe(std::move(pipe)), p_thread([this] { run(); }) {}
    ~PipeWatchdog() {
        p_done = true;
        p_thread.join();
    }
    bool fired() const { return p_fired; }

private:
    void run() {
        for (int i = 0; i < 200 && !p_done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (p_done) return;
        p_fired = true;
        // Both ends at once: wakes an open for reading or for writing.
        const int fd = ::open(p_pipe.c_str(), O_RDWR | O_NONBLOCK);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        if (fd >= 0) ::close(fd);
    }
    std::string p_pipe;
    std::atomic<bool> p_done{false}, p_fired{false};
    std::thread p_thread;
};

} // namespace

class SpecialFilesTest : public BadInputHarness {};

TEST_F(SpecialFilesTest, APipeInTheDataFolderNeverHoldsTheStart) {
    const struct {
        const char* name;
        bool viaLink;
        const char* warned;
    } cases[] = {
        {"save.dat", false, "not a regular file"},
        {"save.dat", true, "not a regular file"},
        {"save.dat.tmp", false, nullptr},
        {"settings-cache.json", false, "not a regular file"},
        {"settings-cache.json", true, "not a regular file"},
        {"analytics.jsonl", false, "not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.viaLink ? " (a link to a pipe)" : ""));
        for (const auto& e : fs::directory_iterator(dataDir)) fs::remove_all(e.path());
        const fs::path pipe = dataDir / (c.viaLink ? "elsewhere.fifo" : c.name);
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
        if (c.viaLink) fs::create_symlink(pipe, dataDir / c.name);

        LogCapture log;
        {
            PipeWatchdog watchdog(pipe.string());
            Boot();
            Wait(500);
            PlayAWhile(60, dataDir.string());
            EXPECT_FALSE(watchdog.fired()) << "the game waited on the pipe";
        }
        if (c.warned) {
            EXPECT_TRUE(log.contains(LogLevel::Warning, c.warned));
        }
        std::vector<std::string> errors = GuardErrors(log);
        if (std::string(c.name) == "save.dat") {
            // Kept aside under a new name, as an unreadable file is.
            std::erase(errors, std::string("Save file deserialization failed"));
            bool kept = false;
            for (const auto& e : fs::directory_iterator(dataDir))
                kept = kept || e.path().filename().string().starts_with("save.dat.corrupt-");
            EXPECT_TRUE(kept);
        }
        EXPECT_EQ(errors, std::vector<std::string>{});
        EXPECT_EQ(SavedDataManager::instance()->SaveFile("test"), SavedDataManager::SaveStatus::Saved);
        EXPECT_TRUE(fs::is_regular_file(dataDir / "save.dat")) << "progress is saved as usual";
        Shutdown();
    }
}
