#pragma once
// The desktop front end: a resizable, high-DPI aware window that presents the engine's
// draw list, turns mouse, touch and keyboard into engine input, plays the mixer through
// SDL audio and reports focus changes.
//
// Pacing: one engine frame per display refresh. Presenting waits for vsync where the
// driver does that; where it does not (software renderers, virtual displays) the loop
// sleeps out the rest of the refresh interval in the event wait, so input still wakes it.
// A frame whose draw list equals the one on screen is not drawn again, so an idle menu
// costs one engine step per refresh and little else.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Math.h"
#include "platform/Render.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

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
    // Shrinks the first size (keeping its shape) when the display's usable area is smaller.
    bool fitToDisplay = true;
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
    // displayed frame, after the events and before the engine frame (automation commands).
    void run(const std::function<bool()>& tick);
    void requestQuit() { p_quit = true; }
    bool quitRequested() const { return p_quit; }
    void toggleFullscreen();
    // The window's icon from 8-bit RGBA rows (top first).
    void setIcon(const std::uint8_t* rgba, int width, int height);
    bool isFullscreen() const { return p_fullscreen; }

    // Takes every pending SDL event into the engine (run() does this each frame).
    void processEvents();
    void handleEvent(const SDL_Event& event);
    // Starts SDL text input while a one-line input field holds the selection, stops it
    // otherwise (run() does this after each engine frame).
    void syncTextInput();
    bool textInputActive() const { return p_textInput; }

    // Draws the current frame into the window when it differs from what is shown (or
    // `force`); returns whether it drew.
    bool present(bool force = false);
    // Saves what the window shows now as a PNG.
    bool screenshot(const std::string& path, std::string& error);

    // Window point (top-left origin) -> engine screen pixel (bottom-left origin).
    Vec2 toScreen(float windowX, float windowY) const;
    // Seconds between two display refreshes.
    double refreshInterval() const { return p_refreshInterval; }
    std::uint64_t framesPresented() const { return p_presented; }
    std::uint64_t framesSkipped() const { return p_skipped; }

    SDL_Window* window() const { return p_window; }
    SDL_Renderer* renderer() const { return p_renderer; }

private:
    void updateScreenSize();
    void updateRefreshRate();
    void setFocus(bool focused);

    std::shared_ptr<headless::TtfFonts> p_fonts;
    std::unique_ptr<headless::DrawListPresenter> p_presenter;
    DrawList p_next, p_shown; // built this frame / on screen now
    bool p_haveShown = false;
    bool p_dirty = true; // the window lost what it showed (exposed, resized)
    SDL_Window* p_window = nullptr;
    SDL_Renderer* p_renderer = nullptr;
    bool p_sdlStarted = false;
    unsigned p_audioDevice = 0;
    bool p_quit = false;
    bool p_fullscreen = false;
    bool p_focused = true;
    bool p_buttonHeld = false;
    bool p_textInput = false;
    Rect p_textRect;
    float p_pointScaleX = 1, p_pointScaleY = 1;
    int p_pixelW = 0, p_pixelH = 0;
    double p_refreshInterval = 1.0 / 60.0;
    bool p_vsyncBlocks = false; // presenting was seen to wait for the display
    std::uint64_t p_presented = 0, p_skipped = 0;
};

// True when two draw lists would put the same pixels on screen.
bool sameDrawList(const DrawList& a, const DrawList& b);

} // namespace platform::sdl
