// Opening a link starts the system's opener with the link as a plain argument, and the
// opener is reaped once it is done: no finished process is left behind the game.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/Application.h"

TEST(Application, TheLinkOpenerIsReapedWhenItIsDone) {
    char pattern[] = "/tmp/glint-opener-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::filesystem::path dir = pattern;
    const std::filesystem::path opener = dir / "xdg-open";
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/opened\"\n";
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    const std::string savedPath = oldPath ? oldPath : "";
    ::setenv("PATH", (dir.string() + ":" + savedPath).c_str(), 1);
    ::unsetenv("GLINT_NO_BROWSER");
    platform::Application::setUrlOpener(nullptr);

    EXPECT_FALSE(platform::Application::openURL("https://example.org/a b")) << "no spaces";
    EXPECT_TRUE(platform::Application::openURL("https://example.org/glint?x=1;y=$(id)"));
    for (int i = 0; i < 50 && !std::filesystem::exists(dir / "opened"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ::setenv("PATH", savedPath.c_str(), 1);

    std::ifstream in(dir / "opened");
    std::string opened((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(opened, "https://example.org/glint?x=1;y=$(id)");
    // Anything left to reap here would be the opener, finished but never waited for.
    int status = 0;
    errno = 0;
    EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1) << "a finished opener was left unreaped";
    EXPECT_EQ(errno, ECHILD);
    std::filesystem::remove_all(dir);
}
