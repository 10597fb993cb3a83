/*
 * Pairs an ARGB8888 surface with a software renderer that draws into it, and owns both until the
 * destructor runs.
 */
#include "platform/backend/headless/SoftwareCanvas.h"

namespace platform::headless {

std::unique_ptr<SoftwareCanvas> SoftwareCanvas::create(int width, int height, std::string* error) {
    std::unique_ptr<SoftwareCanvas> c(new SoftwareCanvas());
    if (width > 0 && height > 0) c->p_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (c->p_surface) c->p_renderer = SDL_CreateSoftwareRenderer(c->p_surface);
    // A bad size, a failed surface and a failed renderer all end here; the destructor copes with
    // either pointer being null.
    if (!c->p_renderer) {
        if (error) *error = std::string("software renderer: ") + (width > 0 && height > 0 ? SDL_GetError() : "bad size");
        return nullptr;
    }
    return c;
}

SoftwareCanvas::~SoftwareCanvas() {
    // The renderer draws into the surface, so it goes first.
    if (p_renderer) SDL_DestroyRenderer(p_renderer);
    if (p_surface) SDL_FreeSurface(p_surface);
}

void SoftwareCanvas::flush() { SDL_RenderFlush(p_renderer); }

} // namespace platform::headless
