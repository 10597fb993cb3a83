#pragma once
// A frame kept in memory and brought up to date by the software fill: only the areas where
// the new draw list differs from the one shown are cleared and filled again (a pulsing tile,
// the timer bar), and a frame equal to the one shown costs a comparison and no pixel. The
// window's software path shows this frame; the whole-frame benchmarks time it.
//
// What lies under everything that moves (the theme background, its see-through rays and
// rings: the start of the list that has stayed the same for a while) is also kept as a
// picture of its own, so that an area is brought up to date by copying that picture and
// filling only what lies above it, instead of blending every layer of the background
// again. The picture is filled block by block where an area first needs it, so making it
// anew (the list's start changed) costs no more than filling those areas without it. It
// costs one more frame of memory.
#include <cstdint>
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
    // How many triangles at the start of the list the kept background picture holds (0:
    // none).
    std::size_t backgroundTriangles() const { return p_baseTriangles; }
    // ARGB8888, null before the first update.
    SDL_Surface* surface() const;

    // A start of the list shared by this many frames in a row becomes the background
    // picture, once it holds at least BASE_MIN_TRIANGLES.
    static constexpr std::size_t BASE_FRAMES = 10;
    static constexpr std::size_t BASE_MIN_TRIANGLES = 16;
    static constexpr int BASE_BLOCK = 32; // pixels a side

private:
    bool ensure(int width, int height);
    void useBackground(const DrawList& next, const std::size_t* lead);
    void fillBackground(const DrawList& next, const SDL_Rect& area);

    std::shared_ptr<const TtfFonts> p_fonts;
    std::unique_ptr<SoftwareCanvas> p_canvas;
    std::unique_ptr<DrawListPresenter> p_presenter;
    DrawList p_partial; // the part of a frame that changed
    bool p_full = false;
    std::vector<SDL_Rect> p_changed;

    // The background picture: the clear colour and the first p_baseTriangles triangles of
    // the first command, filled in each block whose entry in p_blocks is p_baseMade.
    SDL_Surface* p_base = nullptr;
    std::size_t p_baseTriangles = 0;
    Color p_baseClear;
    std::uint32_t p_baseMade = 0;
    std::vector<std::uint32_t> p_blocks;
    int p_blockColumns = 0;
    // How many triangles at the start each of the last frames shared with the one before.
    std::vector<std::size_t> p_leads;
    std::size_t p_leadAt = 0;
};

} // namespace platform::headless
