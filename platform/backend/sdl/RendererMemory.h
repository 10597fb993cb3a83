#pragma once
// The window's drawing path, remembered between starts. Finding out whether OpenGL is a
// real GPU means creating a GL context; where it turns out to be a software rasteriser
// that context is thrown away, but loading it cost about a tenth of a second and tens of
// megabytes that would stay mapped. So the question is answered in this order:
//   - the system's own answer: a kernel that offers no GPU device (no DRM render node, no
//     NVIDIA or WSL GPU device) leaves OpenGL nothing but a software rasteriser;
//   - the outcome remembered in a small text file in the data folder, with what decided it;
//   - otherwise a short child process asks (RendererProbe.h), so whatever OpenGL loads goes
//     away with it, and its answer is remembered.
// What decides it, the file's key:
//   - the program's version;
//   - the SDL video driver asked for and the display (DISPLAY / WAYLAND_DISPLAY);
//   - the GPUs the kernel offers (each DRM device's kernel driver, the NVIDIA driver's
//     version) and when the Mesa driver folder last changed, so a new driver or a new
//     graphics card asks again;
//   - the environment variables that steer which GL is loaded, each as what it means
//     rather than how it is written: lists split and resolved to the files and folders
//     they name (missing ones dropped, repeats dropped), a preloaded library as the file
//     actually loaded, yes/no values as 1 or unset, driver names trimmed.
// The GL vendor and renderer strings the probe saw are kept beside them. A missing,
// unreadable, corrupt or foreign file, or one whose facts differ, means asking again.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::sdl {

// Name and value, in a fixed order. Values are single lines.
using RendererKey = std::vector<std::pair<std::string, std::string>>;

struct RememberedRenderer {
    RendererKey key;
    std::string choice; // "gpu" or "software"
    std::string gl;     // "vendor / renderer" as the probe saw it; empty without OpenGL
    bool operator==(const RememberedRenderer&) const = default;
};

std::string formatRemembered(const RememberedRenderer& record);
// Null for text that is not a complete record of this format with a known choice.
std::optional<RememberedRenderer> parseRemembered(const std::string& text);

// The choice recorded in `path` for exactly this key: "gpu", "software", or "" when the
// file is missing, corrupt or about another machine, driver or version.
std::string rememberedChoice(const std::string& path, const RendererKey& key);
// The whole record in `path`, if it reads as one.
std::optional<RememberedRenderer> readRemembered(const std::string& path);
// Writes beside and renames, so a crash leaves the old file or the new one. False when the
// folder cannot take it (the next start probes again; nothing else depends on it).
bool writeRemembered(const std::string& path, const RememberedRenderer& record);

// The facts above. Nothing here starts SDL, so the key is known before the video system
// (and a child probe) starts. `root` is prefixed to /dev, /sys and /proc (tests use a
// made-up tree); empty: the real ones.
RendererKey currentRendererKey(const std::string& programVersion, const std::string& root = "");

// The system's own answer: whether the kernel offers any device a hardware OpenGL driver
// could draw with (a DRM render node, an NVIDIA device, a WSL GPU). Without one, OpenGL is
// a software rasteriser whatever is installed. True where it cannot tell (not Linux).
bool kernelOffersGpu(const std::string& root = "");

// The GL-steering variables as they act, one line ("NAME=value ..."); `get` reads a
// variable (null: unset). See the list above for what counts as the same.
std::string normalGlEnvironment(const char* (*get)(const char*));

// True for the GL renderer strings of the software rasterisers.
bool isSoftwareGl(const std::string& glRenderer);

} // namespace platform::sdl
