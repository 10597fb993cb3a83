#pragma once
// The headless front end's drawing: a screen of a chosen size, text metrics from the real
// font, and screenshots of the current frame as PNG files. The caller owns the clock and
// steps the frames.
#include <memory>
#include <string>

#include "platform/Render.h"

struct SDL_Surface;

namespace platform::headless {

class TtfFonts;
class SoftwareCanvas;
class DrawListPresenter;

class HeadlessFrontEnd {
public:
    HeadlessFrontEnd();
    ~HeadlessFrontEnd();
    HeadlessFrontEnd(const HeadlessFrontEnd&) = delete;
    HeadlessFrontEnd& operator=(const HeadlessFrontEnd&) = delete;

    // Sets the engine's screen size and installs the TrueType metrics (Fonts::install).
    // Returns an empty string or the error. No font on the machine is not an error: the
    // estimate stays installed, a warning is logged and screenshots show no text.
    std::string init(int width, int height);
    // Flattens the current frame (Renderer::buildDrawList), draws it on the software
    // canvas and writes it to `path` as PNG. Returns an empty string or the error.
    std::string screenshot(const std::string& path);
    // The same without the file; the pixels are then in surface() (ARGB8888, top row first).
    std::string render();

    SDL_Surface* surface() const;
    bool hasFonts() const { return p_fonts != nullptr; }
    const std::shared_ptr<TtfFonts>& fonts() const { return p_fonts; }
    const DrawList& lastDrawList() const { return p_list; }

private:
    std::shared_ptr<TtfFonts> p_fonts;
    std::unique_ptr<SoftwareCanvas> p_canvas;
    std::unique_ptr<DrawListPresenter> p_presenter;
    DrawList p_list;
    DrawList p_visible; // p_list without what a full-screen opaque layer hides
    bool p_ready = false;
};

} // namespace platform::headless
