/*
 * Draws the engine's current frame into a canvas in memory and saves it as a picture on request.
 * init has to succeed before render does any work, and screenshot calls render itself before it
 * writes the canvas's pixels. The canvas and the presenter are made by the first render and
 * replaced together when the draw list's size changes, because the presenter draws through that
 * canvas's renderer and surface.
 */
#include "platform/backend/headless/HeadlessFrontEnd.h"

#include "platform/Engine.h"
#include "platform/Fonts.h"
#include "platform/Log.h"
#include "platform/backend/headless/FrameDamage.h"
#include "platform/backend/headless/Png.h"
#include "platform/backend/headless/Presenter.h"
#include "platform/backend/headless/SoftwareCanvas.h"
#include "platform/backend/headless/TtfFonts.h"

namespace platform::headless {

HeadlessFrontEnd::HeadlessFrontEnd() = default;

HeadlessFrontEnd::~HeadlessFrontEnd() {
    // Textures belong to the canvas's renderer: free them first.
    p_presenter.reset();
    p_canvas.reset();
}

std::string HeadlessFrontEnd::init(int width, int height) {
    if (width <= 0 || height <= 0) return "screen size must be positive";
    Screen::set(width, height);
    // A repeated init keeps the font already open; after a failed open it tries again.
    if (!p_fonts) {
        std::string why;
        p_fonts = TtfFonts::open(&why);
        if (p_fonts)
            Fonts::install(p_fonts);
        else
            Log::warning("text is measured by estimate and not drawn: " + why);
    }
    p_ready = true;
    return {};
}

std::string HeadlessFrontEnd::render() {
    if (!p_ready) return "the headless front end is not initialised";
    Renderer::buildDrawList(p_list);
    if (!p_canvas || p_canvas->width() != p_list.width || p_canvas->height() != p_list.height) {
        // The old presenter's text textures need the old renderer, so it goes first. If creation
        // then fails, both stay null and the next render tries again.
        p_presenter.reset();
        p_canvas.reset();
        std::string why;
        p_canvas = SoftwareCanvas::create(p_list.width, p_list.height, &why);
        if (!p_canvas) return why;
        p_presenter = std::make_unique<DrawListPresenter>(p_canvas->renderer(), p_fonts, p_canvas->surface());
    }
    // The splash over the menu at start-up, a fade from black: same pixels, far less filling.
    std::string err = p_presenter->present(dropHidden(p_list, p_visible) ? p_visible : p_list);
    p_canvas->flush();
    return err;
}

std::string HeadlessFrontEnd::screenshot(const std::string& path) {
    if (path.empty()) return "no file name";
    if (std::string err = render(); !err.empty()) return err;
    return writePng(p_canvas->surface(), path);
}

// Null until a render has made the canvas; a change of size replaces the surface, so don't keep
// the pointer across renders.
SDL_Surface* HeadlessFrontEnd::surface() const { return p_canvas ? p_canvas->surface() : nullptr; }

} // namespace platform::headless
