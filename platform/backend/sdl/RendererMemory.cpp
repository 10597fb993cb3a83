#include "platform/backend/sdl/RendererMemory.h"

#include <unistd.h>
#if defined(__linux__)
#include <link.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace platform::sdl {
namespace {

const std::string HEADER = "glintpuzzle window renderer 2";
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

std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::string trimmed(const std::string& s) {
    const std::size_t from = s.find_first_not_of(" \t\r\n");
    if (from == std::string::npos) return "";
    return s.substr(from, s.find_last_not_of(" \t\r\n") - from + 1);
}

std::vector<std::string> split(const std::string& s, const char* separators) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at <= s.size()) {
        const std::size_t end = std::min(s.find_first_of(separators, at), s.size());
        if (std::string part = trimmed(s.substr(at, end - at)); !part.empty()) out.push_back(part);
        at = end + 1;
    }
    return out;
}

// The file or folder a path names, however it is written (relative, doubled slashes, ".."
// or links); empty when there is none.
std::string existing(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path real = std::filesystem::canonical(path, ec);
    return ec ? "" : real.string();
}

void addOnce(std::vector<std::string>& list, const std::string& item) {
    if (!item.empty() && std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

std::string joined(const std::vector<std::string>& list, const char* separator) {
    std::string out;
    for (const std::string& item : list) out += (out.empty() ? "" : separator) + item;
    return out;
}

// Folders searched in order (LD_LIBRARY_PATH and the like): one that does not exist adds
// nothing, nor does one named twice.
std::string searchPath(const std::string& value, const char* separators) {
    std::vector<std::string> dirs;
    for (const std::string& d : split(value, separators)) addOnce(dirs, existing(d));
    return joined(dirs, ":");
}

// The libraries this process was started with, by file name and by real path.
std::vector<std::string> loadedLibraries() {
    std::vector<std::string> out;
#if defined(__linux__)
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            if (info->dlpi_name && *info->dlpi_name)
                static_cast<std::vector<std::string>*>(data)->push_back(info->dlpi_name);
            return 0;
        },
        &out);
#endif
    return out;
}

// LD_PRELOAD as what was preloaded: each entry (split at spaces and colons, as the loader
// does) as the real path of the library loaded for it; one that did not load preloads
// nothing. A bare name is found among the libraries loaded by that name.
std::string preloads(const std::string& value) {
    const std::vector<std::string> loaded = loadedLibraries();
    std::vector<std::string> out;
    for (const std::string& entry : split(value, " :\t")) {
        if (entry.find('/') != std::string::npos) {
            const std::string real = existing(entry);
            if (!real.empty() &&
                std::any_of(loaded.begin(), loaded.end(), [&](const std::string& l) { return existing(l) == real; }))
                addOnce(out, real);
            continue;
        }
        for (const std::string& l : loaded) {
            const std::string real = existing(l);
            if (std::filesystem::path(l).filename() == entry || std::filesystem::path(real).filename() == entry) {
                addOnce(out, real);
                break;
            }
        }
    }
    return joined(out, ":");
}

// Yes or no as the drivers read it: "1", "true", "yes", "y" (any case) mean yes; anything
// else leaves the default (no).
std::string mesaYes(const std::string& value) {
    const std::string v = lower(trimmed(value));
    return v == "1" || v == "true" || v == "yes" || v == "y" ? "1" : "";
}

// SDL's reading of a hint: only "0" and "false" mean no.
std::string sdlYes(const std::string& value) {
    const std::string v = lower(trimmed(value));
    return v.empty() || v == "0" || v == "false" ? "" : "1";
}

std::string prefixed(const std::string& root, const char* path) { return root + path; }

// Each DRM device and the kernel driver behind it ("card0=amdgpu renderD128=amdgpu"), and
// the NVIDIA driver's version where that driver is loaded.
std::string gpuDevices(const std::string& root) {
    namespace fs = std::filesystem;
    std::vector<std::string> devices;
    std::error_code ec;
    for (fs::directory_iterator it(prefixed(root, "/sys/class/drm"), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if ((name.rfind("card", 0) != 0 && name.rfind("renderD", 0) != 0) || name.find('-') != std::string::npos)
            continue; // connectors
        std::error_code linkError;
        const fs::path driver = fs::read_symlink(it->path() / "device" / "driver", linkError);
        devices.push_back(name + "=" + (linkError ? std::string("?") : driver.filename().string()));
    }
    std::sort(devices.begin(), devices.end());
    std::string out = joined(devices, " ");
    if (std::string nvidia = firstLine(prefixed(root, "/proc/driver/nvidia/version")); !nvidia.empty())
        out += (out.empty() ? "" : " ") + ("nvidia=" + nvidia);
    return out.empty() ? "none" : out;
}

// When the Mesa driver folder last changed: a driver package update rewrites it.
std::string mesaDrivers(const std::string& root) {
    namespace fs = std::filesystem;
    for (const char* dir : {"/usr/lib/x86_64-linux-gnu/dri", "/usr/lib/aarch64-linux-gnu/dri",
                            "/usr/lib/arm-linux-gnueabihf/dri", "/usr/lib/i386-linux-gnu/dri", "/usr/lib64/dri",
                            "/usr/lib/dri"}) {
        std::error_code ec;
        const auto when = fs::last_write_time(prefixed(root, dir), ec);
        if (!ec) return std::string(dir) + " " + std::to_string(when.time_since_epoch().count());
    }
    return "none";
}

// The X display without the parts that name the same server and screen twice: "unix:0.0"
// and ":0" are one display.
std::string xDisplay(std::string d) {
    d = trimmed(d);
    if (d.rfind("unix:", 0) == 0) d.erase(0, 4);
    const std::size_t colon = d.rfind(':');
    if (colon != std::string::npos) {
        const std::size_t dot = d.find('.', colon);
        if (dot != std::string::npos && d.substr(dot) == ".0") d.erase(dot);
    }
    return d;
}

// The Wayland socket a WAYLAND_DISPLAY names (a name in XDG_RUNTIME_DIR, or a path).
std::string waylandDisplay(const std::string& value, const std::string& runtimeDir) {
    const std::string v = trimmed(value);
    if (v.empty()) return "";
    const std::string path = v[0] == '/' || runtimeDir.empty() ? v : runtimeDir + "/" + v;
    const std::string real = existing(path);
    return real.empty() ? v : real;
}

} // namespace

std::string normalGlEnvironment(const char* (*get)(const char*)) {
    auto value = [&](const char* name) {
        const char* v = get(name);
        return std::string(v ? v : "");
    };
    struct Variable {
        const char* name;
        std::string (*meaning)(const std::string&);
    };
    static const Variable variables[] = {
        {"LIBGL_ALWAYS_SOFTWARE", mesaYes},
        {"GALLIUM_DRIVER", trimmed},
        {"MESA_LOADER_DRIVER_OVERRIDE", trimmed},
        {"LIBGL_DRIVERS_PATH", [](const std::string& v) { return searchPath(v, ":"); }},
        {"__GLX_VENDOR_LIBRARY_NAME", trimmed},
        {"__EGL_VENDOR_LIBRARY_FILENAMES", [](const std::string& v) { return searchPath(v, ":"); }},
        {"__EGL_VENDOR_LIBRARY_DIRS", [](const std::string& v) { return searchPath(v, ":"); }},
        {"DRI_PRIME", trimmed},
        {"SDL_RENDER_DRIVER", [](const std::string& v) { return lower(trimmed(v)); }},
        {"SDL_VIDEO_X11_FORCE_EGL", sdlYes},
        {"LD_LIBRARY_PATH", [](const std::string& v) { return searchPath(v, ":;"); }},
        {"LD_PRELOAD", preloads},
    };
    std::string out;
    for (const Variable& v : variables) {
        const std::string meaning = v.meaning(value(v.name));
        if (!meaning.empty()) out += (out.empty() ? "" : " ") + (v.name + ("=" + meaning));
    }
    return out;
}

bool kernelOffersGpu(const std::string& root) {
#if defined(__linux__)
    namespace fs = std::filesystem;
    std::error_code ec;
    for (fs::directory_iterator it(prefixed(root, "/dev/dri"), ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().rfind("renderD", 0) == 0) return true;
    // The NVIDIA driver's own devices, and the GPU a WSL virtual machine passes through.
    for (const char* device : {"/dev/nvidia0", "/dev/nvidiactl", "/dev/dxg", "/proc/driver/nvidia/version"})
        if (fs::exists(prefixed(root, device), ec)) return true;
    return false;
#else
    (void)root;
    return true;
#endif
}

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

RendererKey currentRendererKey(const std::string& programVersion, const std::string& root) {
    return {
        {"version", programVersion},
        {"video", lower(trimmed(env("SDL_VIDEODRIVER")))},
        {"x-display", xDisplay(env("DISPLAY"))},
        {"wayland-display", waylandDisplay(env("WAYLAND_DISPLAY"), env("XDG_RUNTIME_DIR"))},
        {"gpus", gpuDevices(root)},
        {"mesa", mesaDrivers(root)},
        {"env", normalGlEnvironment([](const char* name) -> const char* { return std::getenv(name); })},
    };
}

bool isSoftwareGl(const std::string& gl) {
    for (const char* name : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast", "SWR "})
        if (gl.find(name) != std::string::npos) return true;
    return false;
}

} // namespace platform::sdl
