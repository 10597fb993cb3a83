#pragma once
// The desktop front end: a resizable, high-DPI aware window that presents the engine's
// draw list, turns mouse and keyboard into engine input, plays the mixer through SDL audio
// and reports focus changes.
#include <functional>
#include <memory>
#include <string>

#include "platform/Render.h"

struct SDL_Window;
struct SDL_Renderer;

namespace platform::headless {
class DrawListPresenter;
class TtfFonts;
}

namespace platform::sdl {

struct WindowOptions {
    int width = 540; // window points; portrait by default
    int height = 960;
    std::string title = "Glintpuzzle";
    bool audio = true;
};

class SdlWindow {
public:
    SdlWindow();
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Opens the window and audio; returns false with a reason on failure.
    bool open(const WindowOptions& options, std::string& error);
    // Runs until the window is closed or `tick` returns false. `tick` runs once per
    // displayed frame before the engine frame (automation commands, for example).
    void run(const std::function<bool()>& tick);
    void requestQuit() { p_quit = true; }
    void toggleFullscreen();
    // Draws the current frame into the window (also used by automation screenshots).
    void present();
    // Saves what the window shows now as a PNG.
    bool screenshot(const std::string& path, std::string& error);

    SDL_Window* window() const { return p_window; }
    SDL_Renderer* renderer() const { return p_renderer; }

private:
    void pumpEvents();
    void updateScreenSize();

    std::shared_ptr<headless::TtfFonts> p_fonts;
    std::unique_ptr<headless::DrawListPresenter> p_presenter;
    DrawList p_list;
    SDL_Window* p_window = nullptr;
    SDL_Renderer* p_renderer = nullptr;
    unsigned p_audioDevice = 0;
    bool p_quit = false;
    bool p_fullscreen = false;
    float p_pointScaleX = 1, p_pointScaleY = 1;
    int p_pixelW = 0, p_pixelH = 0;
};

} // namespace platform::sdl
