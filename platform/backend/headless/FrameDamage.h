#pragma once
// What changed between two frames, and what a frame's opaque full-screen layer hides. The
// window's software path keeps the last frame and fills again only where the new draw list
// differs (a pulsing tile, the timer bar), since filling the whole screen sixty times a
// second would take a core of its own; the window and the headless screenshots both skip
// filling what lies under a splash or a fade.
#include <cstddef>
#include <vector>

#include "platform/Render.h"

namespace platform {
class Fonts;
}

namespace platform::headless {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0; // draw-list pixels, y down
    bool operator==(const PixelRect&) const = default;
};

struct FrameDamage {
    bool full = true;              // draw everything
    std::vector<PixelRect> rects;  // otherwise these areas (none: nothing changed)
    // Triangles at the start of the first command that both lists share (the theme
    // background and what else lies under everything that moves).
    std::size_t lead = 0;
};

// True when two draw lists would put the same pixels on screen. Here and below, pieces of
// triangles with one stamp (DrawPiece) are taken as the same without reading them.
bool sameDrawList(const DrawList& a, const DrawList& b);

// Where `next` differs from `shown`. Triangle lists of equal length are compared triangle
// by triangle; anything that changes the structure (command count, kinds, clips, size,
// clear colour) or covers most of the screen asks for a full redraw. `fonts` measures
// changed text (null: a changed text redraws everything).
FrameDamage damageBetween(const DrawList& shown, const DrawList& next, const Fonts* fonts);

// The commands of `list` that can touch `area`, with every clip narrowed to it, so that
// drawing `out` anywhere changes only the pixels inside `area`. The first `skip`
// triangles of the first command are left out (the caller has them drawn already).
void clipToArea(const DrawList& list, const PixelRect& area, DrawList& out, std::size_t skip = 0);

// The pixels a frame's last opaque screen-wide rectangle hides (a splash's background,
// a fade from black; also one made of strips sharing their edges, as a gradient is) need
// not be filled: `out` is `list` with everything drawn before that rectangle kept only in
// the strips along the screen's edges the rectangle leaves uncovered. Draws the same
// pixels. Returns false (and leaves `out` alone) when no such rectangle, drawn while no
// clip applies, covers at least MIN_COVER_SHARE of the screen.
inline constexpr double MIN_COVER_SHARE = 0.75;
bool dropHidden(const DrawList& list, DrawList& out);

} // namespace platform::headless
