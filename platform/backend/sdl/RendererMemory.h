#pragma once
// The window's drawing path, remembered between starts. Finding out whether OpenGL is a
// real GPU means creating a GL context; where it turns out to be a software rasteriser
// that context is thrown away, but loading it cost about a tenth of a second and tens of
// megabytes that stay mapped. So the outcome is kept in a small text file in the data
// folder, with what decided it:
//   - the SDL video driver and the display (DISPLAY / WAYLAND_DISPLAY, the screen's name);
//   - the GPUs the kernel offers (each DRM card's kernel driver, the NVIDIA driver's
//     version) and when the Mesa driver folder last changed, so a new driver or a new
//     graphics card probes again;
//   - the environment variables that steer which GL is loaded;
//   - the program's version.
// The GL vendor and renderer strings the probe saw are kept beside them. They cannot be
// part of the lookup (reading them is the cost to avoid), but a remembered GPU is
// probed on every start anyway (it is the renderer used), and a GPU that now reports a
// software rasteriser is remembered anew.
// A missing, unreadable, corrupt or foreign file, or one whose facts differ, means probe
// again.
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

// The facts above for the running SDL video system (SDL_Init(VIDEO) done).
RendererKey currentRendererKey(const std::string& programVersion);

// True for the GL renderer strings of the software rasterisers.
bool isSoftwareGl(const std::string& glRenderer);

} // namespace platform::sdl
