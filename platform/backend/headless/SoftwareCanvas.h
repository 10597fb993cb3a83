#pragma once
// A surface in memory with SDL's software renderer drawing into it: screenshots without a
// display (no video subsystem, no X).
#include <memory>
#include <string>

#include <SDL.h>

namespace platform::headless {

class SoftwareCanvas {
public:
    // Null (with *error set) when SDL cannot make the surface or the renderer.
    static std::unique_ptr<SoftwareCanvas> create(int width, int height, std::string* error = nullptr);
    ~SoftwareCanvas();
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    SDL_Renderer* renderer() const { return p_renderer; }
    // ARGB8888. Call flush() after drawing before reading it.
    SDL_Surface* surface() const { return p_surface; }
    int width() const { return p_surface->w; }
    int height() const { return p_surface->h; }
    void flush();

private:
    SoftwareCanvas() = default;
    SDL_Surface* p_surface = nullptr;
    SDL_Renderer* p_renderer = nullptr;
};

} // namespace platform::headless
