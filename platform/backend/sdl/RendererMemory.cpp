#include "platform/backend/sdl/RendererMemory.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace platform::sdl {
namespace {

const std::string HEADER = "glintpuzzle window renderer 1";
// Larger files are not ours.
constexpr std::uintmax_t MAX_FILE_BYTES = 16 * 1024;

// One line, no control characters: a value can never start a record line of its own.
std::string oneLine(std::string s) {
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    return s;
}

bool validName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return (c >= 'a' && c <= 'z') || c == '-'; });
}

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

std::string firstLine(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// Each DRM card and the kernel driver behind it ("card0=amdgpu card1=i915"), and the
// NVIDIA driver's version where that driver is loaded.
std::string gpuDevices() {
    namespace fs = std::filesystem;
    std::vector<std::string> cards;
    std::error_code ec;
    for (fs::directory_iterator it("/sys/class/drm", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind("card", 0) != 0 || name.find('-') != std::string::npos) continue; // connectors
        std::error_code linkError;
        const fs::path driver = fs::read_symlink(it->path() / "device" / "driver", linkError);
        cards.push_back(name + "=" + (linkError ? std::string("?") : driver.filename().string()));
    }
    std::sort(cards.begin(), cards.end());
    std::string out;
    for (const std::string& c : cards) out += (out.empty() ? "" : " ") + c;
    if (std::string nvidia = firstLine("/proc/driver/nvidia/version"); !nvidia.empty())
        out += (out.empty() ? "" : " ") + ("nvidia=" + nvidia);
    return out.empty() ? "none" : out;
}

// When the Mesa driver folder last changed: a driver package update rewrites it.
std::string mesaDrivers() {
    namespace fs = std::filesystem;
    for (const char* dir : {"/usr/lib/x86_64-linux-gnu/dri", "/usr/lib/aarch64-linux-gnu/dri",
                            "/usr/lib/arm-linux-gnueabihf/dri", "/usr/lib/i386-linux-gnu/dri", "/usr/lib64/dri",
                            "/usr/lib/dri"}) {
        std::error_code ec;
        const auto when = fs::last_write_time(dir, ec);
        if (!ec) return std::string(dir) + " " + std::to_string(when.time_since_epoch().count());
    }
    return "none";
}

// The variables that change which OpenGL gets loaded or how it draws.
std::string glEnvironment() {
    std::string out;
    for (const char* name : {"LIBGL_ALWAYS_SOFTWARE", "GALLIUM_DRIVER", "MESA_LOADER_DRIVER_OVERRIDE", "LIBGL_DRIVERS_PATH",
                             "__GLX_VENDOR_LIBRARY_NAME", "__EGL_VENDOR_LIBRARY_FILENAMES", "DRI_PRIME",
                             "SDL_RENDER_DRIVER", "SDL_VIDEO_X11_FORCE_EGL", "LD_LIBRARY_PATH", "LD_PRELOAD"}) {
        const std::string v = env(name);
        if (!v.empty()) out += (out.empty() ? "" : " ") + (name + ("=" + v));
    }
    return out;
}

} // namespace

std::string formatRemembered(const RememberedRenderer& record) {
    std::string out = HEADER + "\n";
    for (const auto& [name, value] : record.key) out += name + " " + oneLine(value) + "\n";
    out += "choice " + record.choice + "\n";
    out += "gl " + oneLine(record.gl) + "\n";
    return out;
}

std::optional<RememberedRenderer> parseRemembered(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != HEADER) return std::nullopt;
    RememberedRenderer r;
    bool haveChoice = false, haveGl = false;
    while (std::getline(in, line)) {
        const std::size_t space = line.find(' ');
        const std::string name = line.substr(0, space);
        const std::string value = space == std::string::npos ? "" : line.substr(space + 1);
        if (!validName(name)) return std::nullopt;
        // The choice and what the probe saw close the record; nothing may follow them.
        if (haveGl) return std::nullopt;
        if (name == "choice") {
            if (haveChoice || (value != "gpu" && value != "software")) return std::nullopt;
            r.choice = value;
            haveChoice = true;
        } else if (name == "gl") {
            if (!haveChoice) return std::nullopt;
            r.gl = value;
            haveGl = true;
        } else {
            if (haveChoice) return std::nullopt;
            r.key.emplace_back(name, value);
        }
    }
    // A file cut short (no final newline, or no gl line) was not written by us in full.
    if (!haveGl || text.empty() || text.back() != '\n') return std::nullopt;
    return r;
}

std::optional<RememberedRenderer> readRemembered(const std::string& path) {
    if (path.empty()) return std::nullopt;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > MAX_FILE_BYTES) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text(static_cast<std::size_t>(size), '\0');
    if (!in.read(text.data(), static_cast<std::streamsize>(text.size()))) return std::nullopt;
    return parseRemembered(text);
}

std::string rememberedChoice(const std::string& path, const RendererKey& key) {
    const std::optional<RememberedRenderer> r = readRemembered(path);
    if (!r) return "";
    // Compared as written, so a value that had to be made one line still matches.
    RendererKey written = key;
    for (auto& [name, value] : written) value = oneLine(value);
    return r->key == written ? r->choice : "";
}

bool writeRemembered(const std::string& path, const RememberedRenderer& record) {
    if (path.empty()) return false;
    const std::string tmp = path + ".tmp." + std::to_string(static_cast<long>(getpid()));
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << formatRemembered(record);
        out.flush();
        if (!out) {
            out.close();
            std::error_code ignored;
            std::filesystem::remove(tmp, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(tmp, ignored);
        return false;
    }
    return true;
}

RendererKey currentRendererKey(const std::string& programVersion) {
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* screen = SDL_GetDisplayName(0);
    std::string display = env("WAYLAND_DISPLAY");
    if (display.empty()) display = env("DISPLAY");
    return {
        {"version", programVersion},
        {"video", driver ? driver : ""},
        {"display", display},
        {"screen", screen ? screen : ""},
        {"gpus", gpuDevices()},
        {"mesa", mesaDrivers()},
        {"env", glEnvironment()},
    };
}

bool isSoftwareGl(const std::string& gl) {
    for (const char* name : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast", "SWR "})
        if (gl.find(name) != std::string::npos) return true;
    return false;
}

} // namespace platform::sdl
