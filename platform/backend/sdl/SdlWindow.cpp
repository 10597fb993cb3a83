#include "platform/backend/sdl/SdlWindow.h"

#include <SDL.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "platform/Application.h"
#include "platform/Audio.h"
#include "platform/Clipboard.h"
#include "platform/Engine.h"
#include "platform/Fonts.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Render.h"
#include "platform/Ui.h"
#include "platform/backend/headless/Png.h"
#include "platform/backend/headless/FrameDamage.h"
#include "platform/backend/sdl/RendererMemory.h"
#include "platform/backend/sdl/RendererProbe.h"
#include "platform/backend/sdl/WindowState.h"
#include "platform/backend/headless/Presenter.h"
#include "platform/backend/headless/SoftwareFrame.h"
#include "platform/backend/headless/TtfFonts.h"

namespace platform::sdl {
using headless::dropHidden;
using headless::sameDrawList;
namespace {
constexpr int AUDIO_RATE = 44100;
// While the window is hidden or minimised nothing is drawn and the game steps slowly.
constexpr double HIDDEN_FRAME_SECONDS = 0.1;
// A screen that has not changed for this many frames is static: the game steps at the
// hidden rate until something moves or any event arrives (which wakes the loop at once),
// so a menu or a popup at rest costs next to nothing. Still for longer, it steps four times
// a second; what a timer starts on such a screen shows within a quarter of a second.
constexpr int STATIC_AFTER_FRAMES = 30;
constexpr int LONG_STATIC_FRAMES = 30 + 25; // three seconds: 30 at the display's rate, 25 slow ones
constexpr double LONG_STATIC_FRAME_SECONDS = 0.25;

void audioCallback(void* userdata, Uint8* stream, int len) {
    const int rate = *static_cast<const int*>(userdata);
    auto* out = reinterpret_cast<float*>(stream);
    const int frames = len / static_cast<int>(sizeof(float));
    std::fill(out, out + frames, 0.0f);
    Mixer::instance().mix(out, frames, rate);
    // Voices add up; keep a loud moment from wrapping in the device's integer format.
    for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}
int g_audioRate = AUDIO_RATE; // read by the callback; set before the device starts
// How long a first start waits for the child asking OpenGL (loading a software rasteriser
// takes a tenth of a second; a driver that takes this long is not one to draw with).
constexpr int PROBE_TIMEOUT_MS = 5000;

// The one-line input that holds the selection, if any.
InputField* focusedInputField() {
    EventSystem* es = EventSystem::current();
    Node* selected = es ? es->currentSelectedGameObject() : nullptr;
    InputField* field = selected ? selected->getComponent<InputField>() : nullptr;
    return field && field->isFocused() ? field : nullptr;
}
} // namespace

struct AutomaticChoice {
    bool gpuDevice = true; // the kernel offers one (or it cannot tell)
    std::string memoryPath;
    RendererKey key;
    std::string remembered; // "gpu", "software" or "": ask
    ChildProbe probe;
};

namespace {
// Before the video system starts, so a child asking OpenGL can start its own meanwhile.
void beginAutomaticChoice(AutomaticChoice& a, const WindowOptions& options, bool quiet) {
    a.gpuDevice = kernelOffersGpu(options.deviceRoot);
    if (!a.gpuDevice) return;
    a.memoryPath = options.rendererMemory;
    if (!a.memoryPath.empty()) {
        a.key = currentRendererKey(Application::version(), options.deviceRoot);
        a.remembered = rememberedChoice(a.memoryPath, a.key);
    }
    // The child starts a video system of its own: it cannot share one already running.
    if (a.remembered.empty() && SDL_WasInit(SDL_INIT_VIDEO) == 0) a.probe.start(askAcceleratedRenderer, quiet);
}
} // namespace

SdlWindow::SdlWindow() = default;

SdlWindow::~SdlWindow() {
    if (p_audioDevice) {
        SDL_CloseAudioDevice(p_audioDevice);
        Mixer::instance().detachDevice(); // voices follow the engine clock again
    }
    saveWindowState();
    p_presenter.reset(); // its textures belong to the renderer
    p_frame.reset();
    if (p_renderer) SDL_DestroyRenderer(p_renderer);
    if (p_window) SDL_DestroyWindow(p_window);
    Clipboard::reset();
    if (p_sdlStarted) SDL_Quit();
}

bool SdlWindow::open(const WindowOptions& options, std::string& error) {
    const char* forced = std::getenv("GLINT_RENDERER");
    const std::string choice = forced && *forced ? forced : options.renderer;
    AutomaticChoice automatic;
    if (choice != "software" && choice != "gpu") beginAutomaticChoice(automatic, options, !options.verbose);
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");   // the first finger arrives as the mouse pointer
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");   // and the mouse is not echoed back as touches
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1"); // the click that focuses the window counts
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "1");   // a drag that leaves the window still ends
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return false;
    }
    p_sdlStarted = true;

    int w = std::max(options.width, 64), h = std::max(options.height, 64);
    int x = int(SDL_WINDOWPOS_CENTERED), y = int(SDL_WINDOWPOS_CENTERED);
    p_stateFile = options.stateFile;
    p_verbose = options.verbose;
    const std::optional<WindowState> remembered =
        p_stateFile.empty() ? std::nullopt : readWindowState(p_stateFile);
    // The display the window will be on: the one holding the remembered position, if any.
    int display = 0;
    if (remembered && options.useRememberedSize) {
        w = remembered->w;
        h = remembered->h;
        for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
            SDL_Rect area;
            if (SDL_GetDisplayUsableBounds(d, &area) == 0 &&
                titleBarOn({area.x, area.y, area.w, area.h}, remembered->x, remembered->y, remembered->w)) {
                display = d;
                x = remembered->x;
                y = remembered->y;
                break;
            }
        }
    }
    SDL_Rect usable;
    if (options.fitToDisplay && SDL_GetDisplayUsableBounds(display, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // Leave room for the title bar; keep the requested shape.
        fitInto({usable.x, usable.y, usable.w, usable.h}, 40, w, h);
        if (x != int(SDL_WINDOWPOS_CENTERED) && !titleBarOn({usable.x, usable.y, usable.w, usable.h}, x, y, w))
            x = y = int(SDL_WINDOWPOS_CENTERED);
    }
    p_window = SDL_CreateWindow(options.title.c_str(), x, y, w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!p_window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(p_window, 160, 160);
    Clipboard::install([](const std::string& text) { SDL_SetClipboardText(text.c_str()); },
                       [] {
                           char* text = SDL_GetClipboardText();
                           std::string out = text ? text : "";
                           SDL_free(text);
                           return out;
                       });
    std::string fontError;
    p_fonts = headless::TtfFonts::open(&fontError);
    if (p_fonts) Fonts::install(p_fonts);
    else Log::warning("no font found, text will not show: " + fontError);

    std::string gl;
    const bool gpu = choice == "software" ? false
                     : choice == "gpu"    ? openGpuRenderer(true, gl)
                                          : chooseGpuAutomatically(automatic);
    if (gpu) {
        p_presenter = std::make_unique<headless::DrawListPresenter>(p_renderer, p_fonts);
    } else {
        // Frames are filled in memory and copied into the window's own surface; SDL must
        // not put that surface on a GPU texture of its own.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (!SDL_GetWindowSurface(p_window)) {
            error = std::string("cannot draw into the window: ") + SDL_GetError();
            return false;
        }
        Log::info("window renderer: the game's own software fill");
    }
    updateScreenSize();
    updateRefreshRate();

    // The sound device opens in run() once the first frame is shown: connecting to the
    // sound server is not something the first frame should wait for, nothing sounds
    // before the player can see the game, and a run that ends at once never opens it.
    p_wantAudio = options.audio;
    // SDL starts text input with the video system on desktops; it is wanted only while
    // the name field has the selection (an input method would otherwise pop up).
    SDL_StopTextInput();
    p_textInput = false;
    noteWindowedRect();
    if (remembered && remembered->fullscreen && options.useRememberedSize) toggleFullscreen();
    return true;
}

void SdlWindow::noteWindowedRect() {
    if (!p_window || p_fullscreen) return;
    const Uint32 flags = SDL_GetWindowFlags(p_window);
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) return;
    SDL_GetWindowSize(p_window, &p_windowedRect.w, &p_windowedRect.h);
    SDL_GetWindowPosition(p_window, &p_windowedRect.x, &p_windowedRect.y);
}

void SdlWindow::saveWindowState() const {
    if (p_stateFile.empty() || p_windowedRect.w <= 0) return;
    const WindowState state{p_windowedRect.x, p_windowedRect.y, p_windowedRect.w, p_windowedRect.h, p_fullscreen};
    if (!writeWindowState(p_stateFile, state)) Log::warning("cannot keep the window's size in " + p_stateFile);
}

namespace {
// The sound libraries below SDL print their own complaints (a machine without a sound card
// gets a dozen lines) straight to standard error; the game says "no sound" itself.
class QuietStandardError {
public:
    explicit QuietStandardError(bool quiet) {
        if (!quiet) return;
        std::fflush(stderr);
        p_saved = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (p_saved < 0 || null < 0 || dup2(null, STDERR_FILENO) < 0) {
            if (null >= 0) close(null);
            if (p_saved >= 0) close(p_saved);
            p_saved = -1;
            return;
        }
        close(null);
    }
    ~QuietStandardError() {
        if (p_saved < 0) return;
        std::fflush(stderr);
        dup2(p_saved, STDERR_FILENO);
        close(p_saved);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int p_saved = -1;
};
} // namespace

void SdlWindow::openAudio() {
    p_wantAudio = false;
    std::string problem;
    {
        const QuietStandardError quiet(!p_verbose);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            SDL_AudioSpec want{}, have{};
            want.freq = AUDIO_RATE;
            want.format = AUDIO_F32SYS;
            want.channels = 1;
            want.samples = 1024; // about 23 ms: short enough for taps to feel immediate
            want.callback = audioCallback;
            want.userdata = &g_audioRate;
            p_audioDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
            if (p_audioDevice) {
                g_audioRate = have.freq;
                SDL_PauseAudioDevice(p_audioDevice, 0);
            } else {
                problem = SDL_GetError();
            }
        } else {
            problem = SDL_GetError();
        }
    }
    if (!problem.empty()) Log::warning("no sound: " + problem);
}

bool SdlWindow::openGpuRenderer(bool acceptSoftwareGl, std::string& gl) {
    gl.clear();
    p_renderer = SDL_CreateRenderer(p_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!p_renderer) return false;
    SDL_RendererInfo info;
    SDL_GetRendererInfo(p_renderer, &info);
    gl = glRendererOf(p_renderer);
    if (isSoftwareGl(gl) && !acceptSoftwareGl) {
        SDL_DestroyRenderer(p_renderer);
        p_renderer = nullptr;
        return false;
    }
    Log::info(std::string("window renderer: ") + info.name + (gl.empty() ? "" : " on " + gl) +
              ((info.flags & SDL_RENDERER_PRESENTVSYNC) ? " (vsync)" : " (no vsync)"));
    SDL_SetRenderDrawBlendMode(p_renderer, SDL_BLENDMODE_BLEND);
    return true;
}

bool SdlWindow::chooseGpuAutomatically(AutomaticChoice& a) {
    if (!a.gpuDevice) {
        Log::info("window renderer: no GPU device here, so OpenGL could only be a software rasteriser");
        return false;
    }
    if (a.remembered == "software") {
        // OpenGL here was a software rasteriser last time: do not load it again.
        Log::info("window renderer: remembered that OpenGL here is a software rasteriser");
        return false;
    }
    std::string gl;
    bool gpu = false;
    if (!a.probe.started()) {
        // A remembered GPU: its renderer is the one used, so asking it costs nothing. (Or
        // no child could be made: ask here.)
        gpu = openGpuRenderer(false, gl);
    } else {
        RendererAnswer answer;
        switch (a.probe.finish(PROBE_TIMEOUT_MS, answer)) {
        case ChildProbe::End::Answered:
            Log::info("window renderer: a child process found " +
                      (answer.renderer.empty() ? std::string("no accelerated renderer")
                                               : answer.renderer + (answer.gl.empty() ? "" : " on " + answer.gl)));
            if (!answer.renderer.empty() && !isSoftwareGl(answer.gl)) gpu = openGpuRenderer(false, gl);
            else gl = answer.gl;
            break;
        case ChildProbe::End::TimedOut:
            // Not remembered: it may answer in time next start.
            Log::warning("window renderer: OpenGL did not answer in time; the game's own software fill this time");
            return false;
        case ChildProbe::End::Failed:
        case ChildProbe::End::NotStarted:
            // A driver that crashes when asked would crash the game too: remembered.
            Log::warning("window renderer: asking OpenGL crashed; the game's own software fill");
            break;
        }
    }
    if (a.memoryPath.empty()) return gpu;
    const RememberedRenderer record{a.key, gpu ? "gpu" : "software", gl};
    if (readRemembered(a.memoryPath) != record && !writeRemembered(a.memoryPath, record))
        Log::info("window renderer not remembered: cannot write " + a.memoryPath);
    return gpu;
}

void SdlWindow::updateScreenSize() {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(p_window, &ww, &wh);
    if (!p_renderer) SDL_GetWindowSizeInPixels(p_window, &p_pixelW, &p_pixelH);
    else if (SDL_GetRendererOutputSize(p_renderer, &p_pixelW, &p_pixelH) != 0) {
        p_pixelW = ww;
        p_pixelH = wh;
    }
    p_pointScaleX = ww > 0 ? float(p_pixelW) / float(ww) : 1;
    p_pointScaleY = wh > 0 ? float(p_pixelH) / float(wh) : 1;
    if (p_pixelW > 0 && p_pixelH > 0) Screen::set(p_pixelW, p_pixelH);
    p_dirty = true;
}

void SdlWindow::updateRefreshRate() {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(p_window);
    int hz = 0;
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0) hz = mode.refresh_rate;
    // Unknown (0) or implausible rates fall back to 60 Hz.
    p_refreshInterval = 1.0 / double(hz >= 24 && hz <= 500 ? hz : 60);
}

Vec2 SdlWindow::toScreen(float windowX, float windowY) const {
    return Vec2{windowX * p_pointScaleX, float(p_pixelH) - windowY * p_pointScaleY};
}

void SdlWindow::toggleFullscreen() {
    const bool entering = !p_fullscreen;
    if (entering) {
        SDL_GetWindowSize(p_window, &p_windowedRect.w, &p_windowedRect.h);
        SDL_GetWindowPosition(p_window, &p_windowedRect.x, &p_windowedRect.y);
    }
    if (SDL_SetWindowFullscreen(p_window, entering ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::warning(std::string("cannot switch full screen: ") + SDL_GetError());
        return;
    }
    p_fullscreen = entering;
    if (!entering && p_windowedRect.w > 0) {
        // Without a window manager nothing gives the window its old size back.
        SDL_SetWindowSize(p_window, p_windowedRect.w, p_windowedRect.h);
        SDL_SetWindowPosition(p_window, p_windowedRect.x, p_windowedRect.y);
    }
    updateScreenSize();
}

void SdlWindow::setIcon(const std::uint8_t* rgba, int width, int height) {
    if (!p_window || !rgba || width <= 0 || height <= 0) return;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba), width, height, 32, width * 4,
                                                        SDL_PIXELFORMAT_ABGR8888);
    if (!s) return;
    SDL_SetWindowIcon(p_window, s);
    SDL_FreeSurface(s);
}

void SdlWindow::setFocus(bool focused) {
    if (focused == p_focused) return;
    p_focused = focused;
    // A press the window will never see released (the pointer went to another window).
    if (!focused && p_buttonHeld) {
        Input::queueRelease();
        p_buttonHeld = false;
    }
    Engine::instance().setApplicationFocus(focused);
}

void SdlWindow::handleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT: p_quit = true; break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            updateScreenSize();
            noteWindowedRect();
            break;
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
        case SDL_WINDOWEVENT_MOVED:
            updateRefreshRate();
            noteWindowedRect();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED: p_dirty = true; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: setFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED: setFocus(false); break;
        default: break;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) {
            Input::queuePress(toScreen(float(e.button.x), float(e.button.y)));
            p_buttonHeld = true;
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && p_buttonHeld) {
            Input::queueRelease(toScreen(float(e.button.x), float(e.button.y)));
            p_buttonHeld = false;
        }
        break;
    case SDL_MOUSEMOTION: Input::queueMove(toScreen(float(e.motion.x), float(e.motion.y))); break;
    case SDL_KEYUP:
        if (e.key.keysym.sym == SDLK_SPACE) Input::queueKeyUp(Key::Space);
        break;
    // Game controllers: the d-pad or left stick moves the menu focus, A presses, B (or
    // Back) backs out, as arrows, Enter and Escape would.
    case SDL_CONTROLLERDEVICEADDED:
        if (SDL_IsGameController(e.cdevice.which)) {
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
                Log::info(std::string("game controller: ") + (SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?"));
        }
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.cdevice.which)) SDL_GameControllerClose(pad);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
        switch (e.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: Input::queueKey(Key::Up); break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: Input::queueKey(Key::Down); break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: Input::queueKey(Key::Left); break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: Input::queueKey(Key::Right); break;
        case SDL_CONTROLLER_BUTTON_A: Input::queueKey(Key::Enter); break;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK: Input::queueKey(Key::Escape); break;
        default: break;
        }
        break;
    case SDL_CONTROLLERAXISMOTION:
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
            // One step each time the stick is pushed past half way; it must come back
            // under a quarter before the next.
            int& held = e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ? p_stickX : p_stickY;
            const int v = e.caxis.value;
            const int dir = v > 16384 ? 1 : v < -16384 ? -1 : 0;
            if (dir != 0 && held == 0) {
                held = dir;
                const bool x = e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX;
                Input::queueKey(x ? (dir > 0 ? Key::Right : Key::Left) : (dir > 0 ? Key::Down : Key::Up));
            } else if (v > -8192 && v < 8192) {
                held = 0;
            }
        }
        break;
    case SDL_MOUSEWHEEL: {
        // One notch moves the content an eighth of the window; a trackpad sends fractions.
        // Wheel up (away from the player) shows what is above: the content moves down.
        float notches = e.wheel.preciseY;
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
        if (notches != 0) Input::queueScroll(-notches * float(p_pixelH) * 0.125f);
        break;
    }
    case SDL_TEXTINPUT:
        if (p_textInput) Input::queueText(e.text.text);
        break;
    case SDL_KEYDOWN: {
        const SDL_Keycode key = e.key.keysym.sym;
        const bool repeat = e.key.repeat != 0;
        switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            if (!repeat) Input::queueKey(Key::Escape);
            break;
        case SDLK_F11:
            if (!repeat) toggleFullscreen();
            break;
        // Editing keys repeat while held, as in any text field.
        case SDLK_BACKSPACE: Input::queueKey(Key::Backspace); break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            if ((e.key.keysym.mod & KMOD_ALT) && !repeat) toggleFullscreen();
            else if (!repeat) Input::queueKey(Key::Enter);
            break;
        case SDLK_LEFT: Input::queueKey(Key::Left); break;
        case SDLK_RIGHT: Input::queueKey(Key::Right); break;
        case SDLK_UP: Input::queueKey(Key::Up); break;
        case SDLK_DOWN: Input::queueKey(Key::Down); break;
        case SDLK_TAB: Input::queueKey((e.key.keysym.mod & KMOD_SHIFT) ? Key::BackTab : Key::Tab); break;
        case SDLK_SPACE:
            if (!repeat) Input::queueKey(Key::Space);
            break;
        case SDLK_DELETE: Input::queueKey(Key::Delete); break;
        case SDLK_v:
        case SDLK_INSERT:
            // Paste into the name field (Ctrl+V, Shift+Insert): a level code, say.
            if (p_textInput && (key == SDLK_v ? (e.key.keysym.mod & KMOD_CTRL) : (e.key.keysym.mod & KMOD_SHIFT))) {
                const std::string text = Clipboard::get();
                if (!text.empty()) Input::queueText(text);
            }
            break;
        case SDLK_HOME: Input::queueKey(Key::Home); break;
        case SDLK_END: Input::queueKey(Key::End); break;
        default: break;
        }
        break;
    }
    default: break;
    }
}

void SdlWindow::processEvents() {
    // Controllers start on the second pass, once the first frame is on screen (looking for
    // them takes a few milliseconds; one plugged in already arrives as an added device).
    // They are optional: without the subsystem the game simply has none.
    if (p_controllersPending && p_eventPasses++ > 0) {
        p_controllersPending = false;
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            Log::info(std::string("no game controllers: ") + SDL_GetError());
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleEvent(e);
}

void SdlWindow::syncTextInput() {
    InputField* field = focusedInputField();
    if (!field) {
        if (p_textInput) {
            SDL_StopTextInput();
            p_textInput = false;
        }
        return;
    }
    // Tell the input method where the field is, so its candidate window sits next to it.
    Rect r;
    if (auto* rt = field->node()->getComponent<RectTransform>()) r = rt->screenRect();
    if (!p_textInput || r.x != p_textRect.x || r.y != p_textRect.y || r.w != p_textRect.w || r.h != p_textRect.h) {
        p_textRect = r;
        SDL_Rect area{int(r.x / p_pointScaleX), int((float(p_pixelH) - r.yMax()) / p_pointScaleY),
                      std::max(1, int(r.w / p_pointScaleX)), std::max(1, int(r.h / p_pointScaleY))};
        SDL_SetTextInputRect(&area);
    }
    if (!p_textInput) {
        SDL_StartTextInput();
        p_textInput = true;
    }
}

SDL_Surface* SdlWindow::shownFrame() const { return p_frame ? p_frame->surface() : nullptr; }

void SdlWindow::drawSoftware(const DrawList& list, bool full) {
    if (!p_frame) p_frame = std::make_unique<headless::SoftwareFrame>(p_fonts);
    if (!p_frame->update(list, full ? nullptr : &p_shown)) return;
    const std::vector<SDL_Rect>& changed = p_frame->changed();
    SDL_Surface* frame = p_frame->surface();
    SDL_Surface* target = SDL_GetWindowSurface(p_window);
    if (!target) return;
    if (target->w != frame->w || target->h != frame->h || p_frame->wasFull()) {
        SDL_BlitSurface(frame, nullptr, target, nullptr);
        SDL_UpdateWindowSurface(p_window);
        return;
    }
    for (SDL_Rect r : changed) SDL_BlitSurface(frame, &r, target, &r);
    if (!changed.empty()) SDL_UpdateWindowSurfaceRects(p_window, changed.data(), static_cast<int>(changed.size()));
}

void SdlWindow::drawGpu(const DrawList& list) {
    std::string err = p_presenter->present(list);
    if (!err.empty()) Log::warning("drawing the frame: " + err);
}

void SdlWindow::dropHiddenFromNext() {
    if (p_renderer) return; // only the software fill pays for every hidden pixel
    if (dropHidden(p_next, p_unculled)) std::swap(p_next, p_unculled);
}

bool SdlWindow::present(bool force) {
    Renderer::buildDrawList(p_next); // reuses the list's buffers frame to frame
    dropHiddenFromNext();
    const bool redrawAll = force || p_dirty || !p_haveShown;
    if (!redrawAll && sameDrawList(p_next, p_shown)) {
        ++p_skipped;
        return false;
    }
    if (p_renderer) {
        drawGpu(p_next);
        SDL_RenderPresent(p_renderer);
    } else {
        drawSoftware(p_next, redrawAll);
    }
    std::swap(p_next, p_shown);
    p_haveShown = true;
    p_dirty = false;
    ++p_presented;
    return true;
}

bool SdlWindow::screenshot(const std::string& path, std::string& error) {
    Renderer::buildDrawList(p_next);
    dropHiddenFromNext();
    int w = 0, h = 0;
    bool read = false;
    std::vector<unsigned char> rgba;
    if (p_renderer) {
        drawGpu(p_next);
        if (SDL_GetRendererOutputSize(p_renderer, &w, &h) == 0 && w > 0 && h > 0) {
            rgba.resize(static_cast<size_t>(w) * h * 4);
            read = SDL_RenderReadPixels(p_renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, rgba.data(), w * 4) == 0;
        }
        // What was drawn is shown, screenshot or not.
        SDL_RenderPresent(p_renderer);
    } else {
        drawSoftware(p_next, true);
        if (SDL_Surface* f = shownFrame()) {
            w = f->w;
            h = f->h;
            rgba.resize(static_cast<size_t>(w) * h * 4);
            read = SDL_ConvertPixels(w, h, f->format->format, f->pixels, f->pitch,
                                     SDL_PIXELFORMAT_ABGR8888, rgba.data(), w * 4) == 0;
        }
    }
    if (!read) error = std::string("cannot read the window: ") + SDL_GetError();
    std::swap(p_next, p_shown);
    p_haveShown = true;
    p_dirty = false;
    if (!read) return false;
    error = headless::writePng(rgba.data(), w, h, w * 4, path);
    return error.empty();
}

void SdlWindow::run(const std::function<bool()>& tick) {
    const double freq = double(SDL_GetPerformanceFrequency());
    auto seconds = [freq] { return double(SDL_GetPerformanceCounter()) / freq; };
    bool first = true;
    while (!p_quit) {
        const double frameStart = seconds();
        processEvents();
        if (p_quit) break;
        if (tick && !tick()) break;
        if (p_quit) break;
        if (p_wantAudio && !first) openAudio();
        first = false;
        Engine::instance().frame();
        syncTextInput();
        const Uint32 flags = SDL_GetWindowFlags(p_window);
        const bool hidden = (flags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
        if (!hidden) p_unchangedFrames = present() ? 0 : p_unchangedFrames + 1;
        const bool resting = hidden || p_unchangedFrames >= STATIC_AFTER_FRAMES;
        // Presenting with vsync already waited for the display; otherwise (nothing to draw,
        // or a driver that does not wait) sleep out the rest of this refresh, or while at
        // rest until an event comes or the slow step is due.
        const double interval = !resting                                  ? p_refreshInterval
                                 : p_unchangedFrames >= LONG_STATIC_FRAMES ? LONG_STATIC_FRAME_SECONDS
                                                                           : HIDDEN_FRAME_SECONDS;
        const double left = frameStart + interval - seconds();
        if (left < 0.001) continue;
        if (!resting) {
            SDL_Delay(static_cast<Uint32>(left * 1000.0));
            continue;
        }
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, static_cast<int>(left * 1000.0))) {
            handleEvent(e);
            // Input (keys, pointer, touch, pads) or the window changing: back to the
            // display's rate at once, since what it starts may show a few frames later.
            if (e.type == SDL_WINDOWEVENT || (e.type >= SDL_KEYDOWN && e.type <= SDL_MULTIGESTURE)) p_unchangedFrames = 0;
        }
    }
}

} // namespace platform::sdl
