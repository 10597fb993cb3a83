#include "platform/backend/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Render.h"
#include "platform/Fonts.h"
#include "platform/backend/headless/Png.h"
#include "platform/backend/headless/Presenter.h"
#include "platform/backend/headless/TtfFonts.h"

namespace platform::sdl {
namespace {
void audioCallback(void*, Uint8* stream, int len) {
    auto* out = reinterpret_cast<float*>(stream);
    int frames = len / static_cast<int>(sizeof(float));
    std::fill(out, out + frames, 0.0f);
    Mixer::instance().mix(out, frames, 44100);
}
} // namespace

SdlWindow::SdlWindow() = default;

SdlWindow::~SdlWindow() {
    p_presenter.reset();
    if (p_audioDevice) SDL_CloseAudioDevice(p_audioDevice);
    if (p_renderer) SDL_DestroyRenderer(p_renderer);
    if (p_window) SDL_DestroyWindow(p_window);
    if (p_window || p_audioDevice) SDL_Quit();
}

bool SdlWindow::open(const WindowOptions& options, std::string& error) {
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1"); // touches arrive as the mouse pointer
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return false;
    }
    p_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!p_window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    p_renderer = SDL_CreateRenderer(p_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!p_renderer) p_renderer = SDL_CreateRenderer(p_window, -1, SDL_RENDERER_SOFTWARE);
    if (!p_renderer) {
        error = std::string("cannot create a renderer: ") + SDL_GetError();
        return false;
    }
    SDL_SetRenderDrawBlendMode(p_renderer, SDL_BLENDMODE_BLEND);
    updateScreenSize();
    std::string fontError;
    p_fonts = headless::TtfFonts::open(&fontError);
    if (p_fonts) Fonts::install(p_fonts);
    else Log::warning("no font found, text will not show: " + fontError);
    p_presenter = std::make_unique<headless::DrawListPresenter>(p_renderer, p_fonts);

    if (options.audio && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        SDL_AudioSpec want{}, have{};
        want.freq = 44100;
        want.format = AUDIO_F32SYS;
        want.channels = 1;
        want.samples = 1024;
        want.callback = audioCallback;
        p_audioDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (p_audioDevice) SDL_PauseAudioDevice(p_audioDevice, 0);
        else Log::warning(std::string("no sound: ") + SDL_GetError());
    }
    SDL_StartTextInput();
    return true;
}

void SdlWindow::updateScreenSize() {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(p_window, &ww, &wh);
    SDL_GetRendererOutputSize(p_renderer, &p_pixelW, &p_pixelH);
    p_pointScaleX = ww > 0 ? float(p_pixelW) / float(ww) : 1;
    p_pointScaleY = wh > 0 ? float(p_pixelH) / float(wh) : 1;
    Screen::set(p_pixelW, p_pixelH);
}

void SdlWindow::toggleFullscreen() {
    p_fullscreen = !p_fullscreen;
    SDL_SetWindowFullscreen(p_window, p_fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    updateScreenSize();
}

void SdlWindow::pumpEvents() {
    SDL_Event e;
    auto toScreen = [this](int x, int y) {
        return Vec2{float(x) * p_pointScaleX, float(p_pixelH) - float(y) * p_pointScaleY};
    };
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: p_quit = true; break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED: updateScreenSize(); break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: Engine::instance().setApplicationFocus(true); break;
            case SDL_WINDOWEVENT_FOCUS_LOST: Engine::instance().setApplicationFocus(false); break;
            default: break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) Input::queuePress(toScreen(e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) Input::queueRelease(toScreen(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION: Input::queueMove(toScreen(e.motion.x, e.motion.y)); break;
        case SDL_TEXTINPUT: Input::queueText(e.text.text); break;
        case SDL_KEYDOWN:
            switch (e.key.keysym.sym) {
            case SDLK_ESCAPE: Input::queueKey(Key::Escape); break;
            case SDLK_AC_BACK: Input::queueKey(Key::Escape); break;
            case SDLK_BACKSPACE: Input::queueKey(Key::Backspace); break;
            case SDLK_RETURN:
            case SDLK_KP_ENTER: Input::queueKey(Key::Enter); break;
            case SDLK_LEFT: Input::queueKey(Key::Left); break;
            case SDLK_RIGHT: Input::queueKey(Key::Right); break;
            case SDLK_DELETE: Input::queueKey(Key::Delete); break;
            case SDLK_HOME: Input::queueKey(Key::Home); break;
            case SDLK_END: Input::queueKey(Key::End); break;
            case SDLK_F11: toggleFullscreen(); break;
            default: break;
            }
            break;
        default: break;
        }
    }
}

void SdlWindow::present() {
    Renderer::buildDrawList(p_list); // reuses the list's buffers frame to frame
    p_presenter->present(p_list);
    SDL_RenderPresent(p_renderer);
}

bool SdlWindow::screenshot(const std::string& path, std::string& error) {
    Renderer::buildDrawList(p_list);
    p_presenter->present(p_list);
    std::vector<unsigned char> rgba(static_cast<size_t>(p_pixelW) * p_pixelH * 4);
    if (SDL_RenderReadPixels(p_renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, rgba.data(), p_pixelW * 4) != 0) {
        error = std::string("cannot read the window: ") + SDL_GetError();
        return false;
    }
    SDL_RenderPresent(p_renderer);
    error = headless::writePng(rgba.data(), p_pixelW, p_pixelH, p_pixelW * 4, path);
    return error.empty();
}

void SdlWindow::run(const std::function<bool()>& tick) {
    // Vsync paces presenting; the explicit wait keeps an idle menu from spinning a core
    // where the driver does not block (software renderers, virtual displays).
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const Uint64 frameTicks = freq / 60;
    Uint64 last = SDL_GetPerformanceCounter();
    while (!p_quit) {
        pumpEvents();
        if (tick && !tick()) break;
        if (p_quit) break;
        Engine::instance().frame();
        present();
        Uint64 now = SDL_GetPerformanceCounter();
        Uint64 spent = now - last;
        if (spent < frameTicks) SDL_Delay(static_cast<Uint32>((frameTicks - spent) * 1000 / freq));
        last = SDL_GetPerformanceCounter();
    }
}

} // namespace platform::sdl
