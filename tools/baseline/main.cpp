// glintbaseline: does only what any program must do to show a first frame, so the game's
// start-up can be measured against it.
//   glintbaseline [--headless] [--png FILE] [--screen WxH]
// Window (default): starts SDL's video, opens a window of the game's first size (540 x 960
// points, resizable, high-DPI, the size the game opens at) and presents one frame the way
// the game's software fill does (the window surface, filled and updated), then exits.
// --headless: starts the headless front end (screen size and font metrics, 1080 x 1920
// by default) and renders one empty frame on its software canvas; --png also writes it.
#include <cstdio>
#include <cstring>
#include <string>

#include <SDL.h>

#include "platform/backend/headless/HeadlessFrontEnd.h"

namespace {

int headless(int w, int h, const std::string& png) {
    platform::headless::HeadlessFrontEnd frontEnd;
    std::string err = frontEnd.init(w, h);
    if (!err.empty()) {
        std::fprintf(stderr, "glintbaseline: %s\n", err.c_str());
        return 1;
    }
    err = png.empty() ? frontEnd.render() : frontEnd.screenshot(png);
    if (!err.empty()) {
        std::fprintf(stderr, "glintbaseline: %s\n", err.c_str());
        return 1;
    }
    return 0;
}

int window(int w, int h) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "glintbaseline: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* win = SDL_CreateWindow("Glintpuzzle", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!win) {
        std::fprintf(stderr, "glintbaseline: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* surface = SDL_GetWindowSurface(win);
    int rc = 0;
    if (!surface) {
        std::fprintf(stderr, "glintbaseline: %s\n", SDL_GetError());
        rc = 1;
    } else {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        // The game's background colour.
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 15, 59, 110));
        if (SDL_UpdateWindowSurface(win) != 0) rc = 1;
    }
    SDL_DestroyWindow(win);
    SDL_Quit();
    return rc;
}

} // namespace

int main(int argc, char** argv) {
    bool useHeadless = false;
    std::string png;
    int w = 0, h = 0;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--headless")) useHeadless = true;
        else if (!std::strcmp(argv[i], "--png") && i + 1 < argc) png = argv[++i];
        else if (!std::strcmp(argv[i], "--screen") && i + 1 < argc && std::sscanf(argv[++i], "%dx%d", &w, &h) == 2) {
        } else {
            std::fprintf(stderr, "usage: glintbaseline [--headless] [--png FILE] [--screen WxH]\n");
            return 2;
        }
    }
    if (useHeadless) return headless(w > 0 ? w : 1080, h > 0 ? h : 1920, png);
    return window(w > 0 ? w : 540, h > 0 ? h : 960);
}
