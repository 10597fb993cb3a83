// The real program as a process: it saves when the system or the window tells it to end,
// and a script that cannot be read ends it before the game loads or saves anything.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "flow/save/SaveData.h"
#include "flow/save/SaveFileIO.h"

namespace fs = std::filesystem;

namespace {

// The build directory is compiled in, so the tests start the program of their own build tree and
// need it to be built first.
const std::string PROGRAM = std::string(GLINT_BINARY_DIR) + "/app/glintpuzzle";

// The program with its standard input and output on pipes.
class Child {
public:
    // Forks and replaces the child with the program. If a pipe or the fork fails, p_pid stays at
    // -1 and started() answers false, which callers check before they go on.
    explicit Child(std::vector<std::string> args, bool window = false) {
        int in[2], out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0) return;
        p_pid = ::fork();
        if (p_pid == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            // Error output is thrown away. If /dev/null cannot be opened, the child keeps the
            // test's own error stream.
            const int devnull = ::open("/dev/null", O_WRONLY);
            if (devnull >= 0) ::dup2(devnull, 2);
            ::close(in[1]);
            ::close(out[0]);
            // Set after the fork, so only the child sees these variables. SDL's dummy drivers let
            // the window cases run on a machine without display or sound.
            if (window) {
                ::setenv("SDL_VIDEODRIVER", "dummy", 1);
                ::setenv("SDL_AUDIODRIVER", "dummy", 1);
                ::setenv("GLINT_RENDERER", "software", 1);
            }
            std::vector<char*> argv{const_cast<char*>(PROGRAM.c_str())};
            for (std::string& a : args) argv.push_back(a.data());
            // execv finds the end of the list by this null pointer. It returns only on failure,
            // and the child then leaves with 127 through _exit, which skips the exit handlers
            // inherited from the test program.
            argv.push_back(nullptr);
            ::execv(PROGRAM.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        // The parent keeps one end of each pipe. Its copy of the output's write end is closed
        // above, so that reading can report end of file once the child is gone.
        p_in = in[1];
        p_out = out[0];
    }
    ~Child() {
        // A test that stops at a failed assertion gets here with the game still running. It is
        // killed and then waited for, so that no zombie stays behind.
        if (p_pid > 0 && !p_reaped) {
            ::kill(p_pid, SIGKILL);
            Wait();
        }
        if (p_in >= 0) ::close(p_in);
        if (p_out >= 0) ::close(p_out);
    }
    // Sends one command and returns its answer line ("" after 30 s without one).
    std::string Ask(const std::string& line) {
        const std::string text = line + "\n";
        if (::write(p_in, text.data(), text.size()) != static_cast<ssize_t>(text.size())) return "";
        std::string answer;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < until) {
            // Polling in slices of 200 ms lets the loop look at the deadline even when nothing
            // arrives.
            pollfd p{p_out, POLLIN, 0};
            if (::poll(&p, 1, 200) <= 0) continue;
            char c;
            // One byte at a time, so nothing after the newline is taken from the next answer. End
            // of file or an error ends the wait early, and a half-read line is dropped.
            if (::read(p_out, &c, 1) != 1) break;
            if (c == '\n') return answer;
            answer += c;
        }
        return "";
    }
    // Needs a started child: kill with -1 would address every process the user may signal.
    void Signal(int signal) { ::kill(p_pid, signal); }
    // The wait status, after at most 30 s.
    int Wait() {
        int status = 0;
        for (int i = 0; i < 300; ++i) {
            // WNOHANG returns at once while the child runs, so 300 tries 100 ms apart make up the
            // 30 s. After that the answer is -1.
            if (::waitpid(p_pid, &status, WNOHANG) == p_pid) {
                // Once reaped, the process id may be given to another process, so the destructor
                // must not send its kill any more.
                p_reaped = true;
                return status;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return -1;
    }
    bool started() const { return p_pid > 0; }

private:
    pid_t p_pid = -1;
    int p_in = -1, p_out = -1;
    bool p_reaped = false;
};

class ProgramEnd : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/glint-end-XXXXXX";
        // mkdtemp writes the final name over the X characters, which is why the pattern is a local
        // array and not a pointer to a literal.
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // A file that merely exists is not enough. It must decode to data, so a save cut short on the
    // way out counts as missing.
    bool SaveReadable() const {
        std::vector<std::uint8_t> bytes;
        if (!save::ReadWholeFile((dir / "save.dat").string(), bytes).ok) return false;
        return save::Decode(bytes).data.has_value();
    }
    fs::path dir;
};

} // namespace

// The save file is taken away while the game runs; only a save on the way out brings it back.
TEST_F(ProgramEnd, AnEndSignalSavesBeforeTheProgramGoes) {
    const struct {
        const char* name;
        bool window;
        int signal;
        // Without a window the signal itself must be the cause of death the parent sees; with one,
        // the program must leave normally with code 0.
        bool diesBySignal;
    } cases[] = {
        {"headless, SIGTERM", false, SIGTERM, true},
        {"headless, SIGINT", false, SIGINT, true},
        {"window, SIGTERM (a close to the window library)", true, SIGTERM, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one folder, so the save of the case before must go, or the start-up
        // check below would pass without a new one.
        fs::remove(dir / "save.dat");
        std::vector<std::string> args{"--data-dir", dir.string(), "--script", "-"};
        if (!c.window) args.insert(args.begin(), "--headless");
        Child game(args, c.window);
        ASSERT_TRUE(game.started());
        // An answer shows that start-up is over and commands are being read, so the signal does
        // not arrive halfway through loading.
        ASSERT_NE(game.Ask("wait 500"), "") << "the game answers";
        ASSERT_TRUE(fs::exists(dir / "save.dat")) << "the start-up saves";
        fs::remove(dir / "save.dat");
        game.Signal(c.signal);
        const int status = game.Wait();
        if (c.diesBySignal) {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << status;
        } else {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        }
        EXPECT_TRUE(SaveReadable()) << "saved on the way out";
    }
}

TEST_F(ProgramEnd, AScriptThatCannotBeReadEndsTheRunBeforeAnythingIsWritten) {
    for (bool window : {false, true}) {
        SCOPED_TRACE(window ? "window" : "headless");
        std::vector<std::string> args{"--data-dir", dir.string(), "--script", (dir / "missing.txt").string()};
        if (!window) args.insert(args.begin(), "--headless");
        Child game(args, window);
        ASSERT_TRUE(game.started());
        const int status = game.Wait();
        // A normal exit with code 1 is wanted; a death by signal or a timeout in Wait fails here
        // as well.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
        EXPECT_FALSE(fs::exists(dir / "save.dat"));
        EXPECT_FALSE(fs::exists(dir / "analytics.jsonl"));
    }
}

// An unreadable save is kept as save.dat.corrupt-<unix seconds> of the real time, headless too.
TEST_F(ProgramEnd, AnUnreadableSaveIsKeptAsideUnderTheRealTime) {
    {
        std::FILE* f = std::fopen((dir / "save.dat").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("not a save", f);
        std::fclose(f);
    }
    const auto seconds = [] {
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
    // The clock is read before the program starts and after it has ended. The stamp has whole
    // seconds too, so it must lie between the two, both ends included.
    const long long before = seconds();
    Child game({"--headless", "--data-dir", dir.string(), "--script", "-"});
    ASSERT_NE(game.Ask("wait 100"), "");
    ASSERT_NE(game.Ask("quit"), "");
    // The program must be gone before the second reading and the listing, or the folder could
    // still change.
    game.Wait();
    const long long after = seconds();
    std::vector<std::string> aside;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().rfind("save.dat.corrupt-", 0) == 0) aside.push_back(entry.path().filename());
    ASSERT_EQ(aside.size(), 1u);
    // What follows the prefix is the number: save.dat.corrupt-1700000000 gives 1700000000. A name
    // without digits there makes stoll throw, which also fails the test.
    const long long stamp = std::stoll(aside[0].substr(std::string("save.dat.corrupt-").size()));
    EXPECT_GE(stamp, before);
    EXPECT_LE(stamp, after);
}
