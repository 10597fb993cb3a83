// Asking OpenGL in a child process (its memory, output, crash or hang stay there), and the
// remembered facts reading environment variables by what they mean, not how they are spelt.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/sdl/RendererMemory.h"
#include "platform/backend/sdl/RendererProbe.h"

namespace {
using platform::sdl::ChildProbe;
using platform::sdl::RendererAnswer;

// Peak resident memory of this process so far, in KiB.
long peakKiB() {
    // The kernel's VmHWM is a high-water mark, so memory taken and freed again between two calls
    // still shows in their difference.
    std::ifstream in("/proc/self/status");
    std::string line;
    // The 6 skips the length of "VmHWM:". strtol then passes over the blanks and stops before the
    // unit.
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

TEST(ChildProbe, TheAnswerComesBackAndTheChildsMemoryStaysWithIt) {
    const long before = peakKiB();
    ChildProbe probe;
    ASSERT_TRUE(probe.start(
        [] {
            // What loading a driver does to memory: 96 MiB touched.
            std::vector<char> driver(96u << 20);
            // Writing each byte makes the block resident in the child. The value 1 also comes back
            // in the answer: to_string takes the char as an integer, so the text ends in "1".
            std::memset(driver.data(), 1, driver.size());
            std::puts("on the child's output, which is not ours");
            std::fflush(stdout);
            return RendererAnswer{"opengl", std::string("Vendor / Renderer ") + std::to_string(driver[12345])};
        },
        true));
    RendererAnswer answer;
    ASSERT_EQ(probe.finish(10000, answer), ChildProbe::End::Answered);
    EXPECT_EQ(answer.renderer, "opengl");
    EXPECT_EQ(answer.gl, "Vendor / Renderer 1");
    // The child's 96 MiB are 98304 KiB, three times the 32768 KiB allowed here, while small growth
    // from the test itself still passes.
    EXPECT_LT(peakKiB() - before, 32 * 1024) << "the child's memory counted in ours";
    // finish leaves the probe unstarted, which is what lets the same object start a second child
    // below.
    EXPECT_FALSE(probe.started());

    // An empty answer still ends as Answered, so a child that found no renderer can be told from
    // one that died.
    RendererAnswer none;
    ASSERT_TRUE(probe.start([] { return RendererAnswer{}; }, true));
    ASSERT_EQ(probe.finish(10000, none), ChildProbe::End::Answered);
    EXPECT_EQ(none.renderer, "");
}

TEST(ChildProbe, ACrashOrAHangEndsOnlyTheChild) {
    // Shared by all the cases below and checked near the end: finish may write to it only when the
    // child has answered.
    RendererAnswer answer{"untouched", ""};
    {
        ChildProbe probe;
        ASSERT_TRUE(probe.start([]() -> RendererAnswer { std::abort(); }, true));
        EXPECT_EQ(probe.finish(10000, answer), ChildProbe::End::Failed);
    }
    {
        ChildProbe probe;
        // An exit without any signal and without an answer counts as a failure too, just like the
        // abort above.
        ASSERT_TRUE(probe.start([]() -> RendererAnswer { ::_exit(3); }, true));
        EXPECT_EQ(probe.finish(10000, answer), ChildProbe::End::Failed);
    }
    {
        ChildProbe probe;
        ASSERT_TRUE(probe.start(
            [] {
                // Far longer than both the limit given to finish and the five seconds allowed
                // below, so a finish that waited for the child to wake would be noticed.
                std::this_thread::sleep_for(std::chrono::seconds(20));
                return RendererAnswer{"late", ""};
            },
            true));
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(probe.finish(200, answer), ChildProbe::End::TimedOut);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    }
    EXPECT_EQ(answer.renderer, "untouched");
    ChildProbe never;
    EXPECT_EQ(never.finish(10, answer), ChildProbe::End::NotStarted);
    // A probe dropped while its child runs kills and reaps it (no zombie left behind).
    {
        ChildProbe dropped;
        ASSERT_TRUE(dropped.start(
            [] {
                // The child is still asleep when the scope ends, so the destructor meets a running
                // process.
                std::this_thread::sleep_for(std::chrono::seconds(20));
                return RendererAnswer{};
            },
            true));
    }
}

// The variables given to normalGlEnvironment.
std::map<std::string, std::string> g_vars;
// Returns null for an absent variable, as getenv does, so unset and empty stay different. The
// pointer refers into g_vars and holds only until meaning replaces the map.
const char* fakeEnv(const char* name) {
    auto it = g_vars.find(name);
    return it == g_vars.end() ? nullptr : it->second.c_str();
}
// Replaces the whole set on each call, so no variable is carried over from one spelling to the
// next. The set goes through a global because fakeEnv is passed as a plain function and cannot
// capture.
std::string meaning(std::map<std::string, std::string> vars) {
    g_vars = std::move(vars);
    return platform::sdl::normalGlEnvironment(fakeEnv);
}

// A library this test program was started with, as the loader found it.
std::string loadedLibrary(const std::string& fragment) {
    std::ifstream in("/proc/self/maps");
    std::string line;
    while (std::getline(in, line)) {
        // The path is the last field of a maps line and starts at its first slash. Anonymous
        // mappings have no slash and are passed over.
        const std::size_t slash = line.find('/');
        if (slash != std::string::npos && line.find(fragment, slash) != std::string::npos) return line.substr(slash);
    }
    return "";
}

TEST(RendererFacts, EachVariableCountsByWhatItMeansNotHowItIsSpelt) {
    const std::string sdl = loadedLibrary("libSDL2-2.0.so");
    ASSERT_FALSE(sdl.empty());
    const std::string sdlName = std::filesystem::path(sdl).filename().string();
    const std::string sdlDir = std::filesystem::path(sdl).parent_path().string();
    const std::string tmp = std::filesystem::temp_directory_path().string();

    // The sets in one group must all read as the same string, and no two groups may read alike.
    struct Group {
        const char* what;
        std::vector<std::map<std::string, std::string>> same;
    };
    // The first three groups keep their places, since the checks after the loop pick them out by
    // index 0, 1 and 2.
    const std::vector<Group> groups = {
        {"nothing that matters",
         {{}, {{"LD_PRELOAD", ""}}, {{"LD_PRELOAD", " : "}}, {{"LD_PRELOAD", "/nonexistent/libx.so"}},
          {{"LD_PRELOAD", "libnot-loaded.so.1"}}, {{"LD_LIBRARY_PATH", "/nonexistent::/also/not"}},
          {{"LIBGL_ALWAYS_SOFTWARE", "0"}}, {{"LIBGL_ALWAYS_SOFTWARE", "no"}}, {{"LIBGL_ALWAYS_SOFTWARE", ""}},
          {{"SDL_VIDEO_X11_FORCE_EGL", "False"}}, {{"GALLIUM_DRIVER", "  "}}}},
        {"SDL preloaded",
         {{{"LD_PRELOAD", sdlName}},
          {{"LD_PRELOAD", sdl}},
          {{"LD_PRELOAD", "  " + sdlName + " "}},
          {{"LD_PRELOAD", sdlName + ":" + sdl}},
          {{"LD_PRELOAD", sdlName + " /nonexistent/libx.so"}},
          {{"LD_PRELOAD", sdlDir + "/../" + std::filesystem::path(sdlDir).filename().string() + "//" + sdlName}}}},
        {"a library folder",
         {{{"LD_LIBRARY_PATH", tmp}},
          {{"LD_LIBRARY_PATH", tmp + "/"}},
          {{"LD_LIBRARY_PATH", tmp + "/.:/nonexistent"}},
          {{"LD_LIBRARY_PATH", ":" + tmp + ";" + tmp}}}},
        {"software GL asked for",
         {{{"LIBGL_ALWAYS_SOFTWARE", "1"}},
          {{"LIBGL_ALWAYS_SOFTWARE", "true"}},
          {{"LIBGL_ALWAYS_SOFTWARE", "YES"}},
          {{"LIBGL_ALWAYS_SOFTWARE", " y"}}}},
        {"a driver named", {{{"GALLIUM_DRIVER", "llvmpipe"}}, {{"GALLIUM_DRIVER", " llvmpipe\t"}}}},
        {"SDL's renderer named", {{{"SDL_RENDER_DRIVER", "OpenGL"}}, {{"SDL_RENDER_DRIVER", "opengl "}}}},
        {"EGL forced", {{{"SDL_VIDEO_X11_FORCE_EGL", "1"}}, {{"SDL_VIDEO_X11_FORCE_EGL", "yes"}}}},
    };
    std::vector<std::string> meanings;
    for (const Group& g : groups) {
        const std::string first = meaning(g.same.front());
        for (const auto& vars : g.same) EXPECT_EQ(meaning(vars), first) << g.what;
        // Comparing with the earlier groups only is enough to meet each pair once: seven groups
        // give 21 comparisons.
        for (const std::string& other : meanings) EXPECT_NE(first, other) << g.what << " read like another group";
        meanings.push_back(first);
    }
    EXPECT_EQ(meanings.front(), "");
    // The bare name, the full path and the path with ".." and a double slash all come down to the
    // canonical file.
    EXPECT_EQ(meanings[1], "LD_PRELOAD=" + std::filesystem::canonical(sdl).string());
    // Another library preloaded, or a folder more, is another environment.
    const std::string cxx = loadedLibrary("libstdc++.so");
    ASSERT_FALSE(cxx.empty());
    // The second library is really loaded, unlike the /nonexistent one in the group above, so it
    // has to count.
    EXPECT_NE(meaning({{"LD_PRELOAD", sdlName + " " + std::filesystem::path(cxx).filename().string()}}), meanings[1]);
    EXPECT_NE(meaning({{"LD_LIBRARY_PATH", tmp + ":" + sdlDir}}), meanings[2]);
}

TEST(RendererFacts, OneDisplayHoweverItIsWritten) {
    const char* display = std::getenv("DISPLAY");
    // Copied because the setenv calls below may overwrite the storage getenv pointed to.
    const std::string before = display ? display : "";
    auto key = [](const char* d) {
        setenv("DISPLAY", d, 1);
        return platform::sdl::currentRendererKey("1");
    };
    const auto first = key(":0");
    EXPECT_EQ(key(":0.0"), first);
    EXPECT_EQ(key("unix:0.0"), first);
    EXPECT_EQ(key(" :0 "), first);
    EXPECT_NE(key(":1"), first);
    EXPECT_NE(key(":0.1"), first) << "another screen";
    EXPECT_NE(key("remote:0"), first);
    // The environment belongs to the whole process. An unset variable is removed again and not
    // left behind as an empty one.
    if (display) setenv("DISPLAY", before.c_str(), 1);
    else unsetenv("DISPLAY");
}

TEST(RendererFacts, TheSystemsOwnAnswerLooksForGpuDevices) {
    const std::filesystem::path root = std::filesystem::path(GLINT_BINARY_DIR) / "desktop_gpu_devices";
    // Devices left by an earlier run would otherwise answer for this one.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "dev" / "dri");
    EXPECT_FALSE(platform::sdl::kernelOffersGpu(root.string())) << "nothing there";
    // A display controller without a render node (a firmware frame buffer) draws nothing.
    std::ofstream(root / "dev" / "dri" / "card0");
    EXPECT_FALSE(platform::sdl::kernelOffersGpu(root.string()));
    // The dev folder is emptied on each turn, so each device has to be enough by itself.
    for (const char* device : {"dev/dri/renderD128", "dev/nvidia0", "dev/dxg"}) {
        std::filesystem::remove_all(root / "dev");
        std::filesystem::create_directories(root / "dev" / "dri");
        // The temporary stream creates an empty ordinary file, so a name in the right place is
        // what counts here.
        std::ofstream(root / device);
        EXPECT_TRUE(platform::sdl::kernelOffersGpu(root.string())) << device;
    }
}

} // namespace
