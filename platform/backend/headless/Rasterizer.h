#pragma once
// Exact triangle filling for the software canvas. SDL's software renderer rounds
// SDL_RenderGeometry vertices down to whole pixels, which would undo the engine's
// sub-pixel feathering (edges a half pixel too wide and always half covered); this fills
// at pixel centres from 1/256-pixel vertices with the top-left rule, so triangles that
// share an edge neither overlap nor leave a gap.
#include <cstddef>

#include <SDL.h>

#include "platform/Render.h"

namespace platform::headless {

// Blends triangles (every three vertices; colours interpolated, straight alpha, "over")
// into an ARGB8888 surface, inside `clip` (null: the whole surface).
void fillTriangles(SDL_Surface* target, const DrawVertex* vertices, std::size_t count, const SDL_Rect* clip);

} // namespace platform::headless
