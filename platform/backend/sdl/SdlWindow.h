#pragma once
// The desktop front end: a resizable, high-DPI aware window that presents the engine's
// draw list, turns mouse, touch and keyboard into engine input, plays the mixer through
// SDL audio and reports focus changes.
//
// Pacing: one engine frame per display refresh. Presenting waits for vsync where the
// driver does that; where it does not (software renderers, virtual displays) the loop
// sleeps out the rest of the refresh interval in the event wait, so input still wakes it.
// A frame whose draw list equals the one on screen is not drawn again, and once the screen
// has been still for half a second the game steps ten times a second until an event or a
// change wakes it, so an idle menu costs next to nothing.
//
// Drawing: SDL's GPU renderer where there is a GPU; where the only OpenGL is a software
// rasteriser (virtual machines, remote and virtual displays) the game's own exact fill draws
// into memory instead, redrawing only the areas that changed and skipping what an opaque
// full-screen layer hides, and the window shows that. Which of the two applies is the
// system's own answer where the kernel offers no GPU, and otherwise found out once in a
// child process and remembered (RendererMemory.h, RendererProbe.h).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Math.h"
#include "platform/Render.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
union SDL_Event;

namespace platform::headless {
class DrawListPresenter;
class SoftwareFrame;
class TtfFonts;
}

namespace platform::sdl {

struct AutomaticChoice;

struct WindowOptions {
    int width = 540; // window points; portrait by default
    int height = 960;
    std::string title = "Glintpuzzle";
    bool audio = true;
    // "gpu", "software" or "" (automatic: the GPU renderer unless the only OpenGL there is
    // is itself a software rasteriser, which is slower than the game's own). The
    // environment variable GLINT_RENDERER, when set, wins over this.
    std::string renderer;
    // Where the automatic choice is remembered between starts (RendererMemory.h); empty:
    // probe every time and remember nothing.
    std::string rendererMemory;
    // Put before /dev, /sys and /proc where the automatic choice looks for GPUs (tests give
    // a made-up tree); empty: the real ones.
    std::string deviceRoot;
    // Shrinks the first size (keeping its shape) when the display's usable area is smaller,
    // so the title bar stays on screen.
    bool fitToDisplay = true;
    // Where the window's size, position and full-screen state are kept between starts
    // (WindowState.h); empty: remember nothing. A remembered size wins over width/height
    // unless useRememberedSize is false (a size asked for on the command line).
    std::string stateFile;
    bool useRememberedSize = true;
    // The sound library's own messages on standard error (normally kept quiet).
    bool verbose = false;
};

class SdlWindow {
public:
    SdlWindow();
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Opens the window; returns false with a reason on failure. The sound device opens in
    // run(), on the loop's second pass (the first frame is on screen by then).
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

    // Takes every pending SDL event into the engine (run() does this each frame). Game
    // controllers are looked for from the second call on.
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
    // Null on the software path, where frames are filled into memory and copied to the window.
    SDL_Renderer* renderer() const { return p_renderer; }
    bool softwarePath() const { return p_renderer == nullptr && p_window != nullptr; }
    // Software path: the frame on screen (ARGB8888), kept between frames.
    SDL_Surface* shownFrame() const;

private:
    void updateScreenSize();
    void updateRefreshRate();
    // Opens SDL's accelerated renderer; `gl` gets the OpenGL renderer string (empty when
    // it is not OpenGL or did not open).
    bool openGpuRenderer(bool acceptSoftwareGl, std::string& gl);
    // The automatic choice, begun before the video system started: what the system says,
    // what is remembered, or what a child process found (and then remember it).
    bool chooseGpuAutomatically(AutomaticChoice& choice);
    // The software path: drops what a full-screen opaque layer hides from p_next.
    void dropHiddenFromNext();
    void drawGpu(const DrawList& list); // into the back buffer, not yet shown
    // Fills what changed since p_shown (everything when `full`) and shows it.
    void drawSoftware(const DrawList& list, bool full);
    void setFocus(bool focused);
    void openAudio();

    std::shared_ptr<headless::TtfFonts> p_fonts;
    std::unique_ptr<headless::DrawListPresenter> p_presenter;
    DrawList p_next, p_shown; // built this frame / on screen now
    bool p_haveShown = false;
    bool p_dirty = true; // the window lost what it showed (exposed, resized)
    SDL_Window* p_window = nullptr;
    SDL_Renderer* p_renderer = nullptr;
    std::unique_ptr<headless::SoftwareFrame> p_frame; // software path: the frame on screen, kept whole
    DrawList p_unculled;                                 // p_next before dropHiddenFromNext
    bool p_sdlStarted = false;
    unsigned p_audioDevice = 0;
    bool p_wantAudio = false; // the device is still to be opened
    bool p_controllersPending = true;
    int p_eventPasses = 0;
    bool p_quit = false;
    bool p_fullscreen = false;
    struct { int x = 0, y = 0, w = 0, h = 0; } p_windowedRect; // to return to from full screen
    // Windowed size and position as last seen (kept while full screen), for the state file.
    void noteWindowedRect();
    void saveWindowState() const;
    std::string p_stateFile;
    int p_stickX = 0, p_stickY = 0; // the left stick's held direction (-1, 0, 1)
    bool p_verbose = false;
    bool p_focused = true;
    bool p_buttonHeld = false;
    bool p_textInput = false;
    Rect p_textRect;
    float p_pointScaleX = 1, p_pointScaleY = 1;
    int p_pixelW = 0, p_pixelH = 0;
    double p_refreshInterval = 1.0 / 60.0;
    bool p_vsyncBlocks = false; // presenting was seen to wait for the display
    std::uint64_t p_presented = 0, p_skipped = 0;
    int p_unchangedFrames = 0; // frames in a row that drew nothing
};

} // namespace platform::sdl
