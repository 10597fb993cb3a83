#pragma once
// A frame kept in memory and brought up to date by the software fill: only the areas where
// the new draw list differs from the one shown are cleared and filled again (a pulsing tile,
// the timer bar), and a frame equal to the one shown costs a comparison and no pixel. The
// window's software path shows this frame; the whole-frame benchmarks time it.
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/Render.h"

namespace platform::headless {

class DrawListPresenter;
class SoftwareCanvas;
class TtfFonts;

class SoftwareFrame {
public:
    explicit SoftwareFrame(std::shared_ptr<const TtfFonts> fonts);
    ~SoftwareFrame();
    SoftwareFrame(const SoftwareFrame&) = delete;
    SoftwareFrame& operator=(const SoftwareFrame&) = delete;

    // Fills where `next` differs from `shown`, the list this frame was last brought up to
    // (null, or a change of size: everything). The areas filled are in changed() (none: the
    // frame is as it was). False when the frame cannot be made.
    bool update(const DrawList& next, const DrawList* shown);
    const std::vector<SDL_Rect>& changed() const { return p_changed; }
    // Whether the last update filled the whole frame.
    bool wasFull() const { return p_full; }
    // ARGB8888, null before the first update.
    SDL_Surface* surface() const;

private:
    bool ensure(int width, int height);

    std::shared_ptr<const TtfFonts> p_fonts;
    std::unique_ptr<SoftwareCanvas> p_canvas;
    std::unique_ptr<DrawListPresenter> p_presenter;
    DrawList p_partial; // the part of a frame that changed
    bool p_full = false;
    std::vector<SDL_Rect> p_changed;
};

} // namespace platform::headless
