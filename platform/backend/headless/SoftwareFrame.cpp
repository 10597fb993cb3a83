#include "platform/backend/headless/SoftwareFrame.h"

#include <algorithm>
#include <cstring>

#include "platform/Log.h"
#include "platform/backend/headless/FrameDamage.h"
#include "platform/backend/headless/Presenter.h"
#include "platform/backend/headless/Rasterizer.h"
#include "platform/backend/headless/SoftwareCanvas.h"
#include "platform/backend/headless/TtfFonts.h"

namespace platform::headless {

SoftwareFrame::SoftwareFrame(std::shared_ptr<const TtfFonts> fonts) : p_fonts(std::move(fonts)) {}

SoftwareFrame::~SoftwareFrame() {
    p_presenter.reset(); // its text textures belong to the canvas's renderer
    p_canvas.reset();
    if (p_base) SDL_FreeSurface(p_base);
}

SDL_Surface* SoftwareFrame::surface() const { return p_canvas ? p_canvas->surface() : nullptr; }

bool SoftwareFrame::ensure(int width, int height) {
    if (p_canvas && p_canvas->width() == width && p_canvas->height() == height) return true;
    p_presenter.reset();
    p_canvas.reset();
    if (p_base) SDL_FreeSurface(p_base);
    p_base = nullptr;
    p_baseTriangles = 0;
    p_blocks.clear();
    p_leads.clear();
    std::string why;
    p_canvas = SoftwareCanvas::create(width, height, &why);
    if (!p_canvas) {
        Log::warning("drawing the frame: " + why);
        return false;
    }
    SDL_SetSurfaceBlendMode(p_canvas->surface(), SDL_BLENDMODE_NONE);
    p_presenter = std::make_unique<DrawListPresenter>(p_canvas->renderer(), p_fonts, p_canvas->surface());
    return true;
}

// Keeps, drops or makes anew the background picture for `next`. `lead`: how many triangles
// at the start `next` shares with the list shown (null: no list to compare with). The
// picture is the start of the list shown, so it holds while the lead reaches past it.
void SoftwareFrame::useBackground(const DrawList& next, const std::size_t* lead) {
    if (!lead || *lead < p_baseTriangles || !(next.clearColor == p_baseClear)) p_baseTriangles = 0;
    if (!lead) {
        p_leads.clear();
        p_leadAt = 0;
        return;
    }
    if (p_leads.size() < BASE_FRAMES) p_leads.push_back(*lead);
    else p_leads[p_leadAt] = *lead;
    p_leadAt = (p_leadAt + 1) % BASE_FRAMES;
    if (p_leads.size() < BASE_FRAMES) return;
    // What the last frames all shared; made anew when that has grown well past the picture
    // (one made while a screen was still coming in).
    const std::size_t shared = *std::min_element(p_leads.begin(), p_leads.end());
    if (shared < BASE_MIN_TRIANGLES || (p_baseTriangles && shared < 2 * p_baseTriangles)) return;
    if (!p_base) {
        p_base = SDL_CreateRGBSurfaceWithFormat(0, next.width, next.height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!p_base) return;
        p_blockColumns = (next.width + BASE_BLOCK - 1) / BASE_BLOCK;
        p_blocks.assign(std::size_t(p_blockColumns) * std::size_t((next.height + BASE_BLOCK - 1) / BASE_BLOCK), 0);
    }
    ++p_baseMade; // every block is out of date
    p_baseClear = next.clearColor;
    p_baseTriangles = shared;
}

// Fills the background picture where `area` touches blocks that are out of date: the box
// around those blocks in one go (the blocks inside it already up to date get the same
// pixels again), since every fill walks every triangle of the background.
void SoftwareFrame::fillBackground(const DrawList& next, const SDL_Rect& area) {
    const int bx0 = area.x / BASE_BLOCK, bx1 = (area.x + area.w - 1) / BASE_BLOCK + 1;
    const int by0 = area.y / BASE_BLOCK, by1 = (area.y + area.h - 1) / BASE_BLOCK + 1;
    int x0 = bx1, y0 = by1, x1 = bx0, y1 = by0; // the out-of-date blocks, [x0, x1) x [y0, y1)
    for (int by = by0; by < by1; ++by) {
        std::uint32_t* row = &p_blocks[std::size_t(by) * std::size_t(p_blockColumns)];
        for (int bx = bx0; bx < bx1; ++bx)
            if (row[bx] != p_baseMade) {
                x0 = std::min(x0, bx), x1 = std::max(x1, bx + 1);
                y0 = std::min(y0, by), y1 = std::max(y1, by + 1);
            }
    }
    if (x0 >= x1) return;
    SDL_Rect px{x0 * BASE_BLOCK, y0 * BASE_BLOCK, 0, 0};
    px.w = std::min(x1 * BASE_BLOCK, p_base->w) - px.x;
    px.h = std::min(y1 * BASE_BLOCK, p_base->h) - px.y;
    const SDL_Color bg = sdlColor(p_baseClear);
    SDL_FillRect(p_base, &px, SDL_MapRGBA(p_base->format, bg.r, bg.g, bg.b, 255));
    fillTriangles(p_base, next.commands[0].vertices.data(), 3 * p_baseTriangles, &px);
    for (int by = y0; by < y1; ++by)
        std::fill_n(&p_blocks[std::size_t(by) * std::size_t(p_blockColumns) + std::size_t(x0)], x1 - x0, p_baseMade);
}

bool SoftwareFrame::update(const DrawList& next, const DrawList* shown) {
    p_changed.clear();
    p_full = false;
    const bool sized = p_canvas && p_canvas->width() == next.width && p_canvas->height() == next.height;
    if (!ensure(next.width, next.height)) return false;
    const bool compared = sized && shown;
    const FrameDamage damage = compared ? damageBetween(*shown, next, p_fonts.get()) : FrameDamage{};
    useBackground(next, compared ? &damage.lead : nullptr);
    auto fill = [&](const DrawList& l, const SDL_Rect* area) {
        std::string err;
        if (!p_baseTriangles) {
            err = p_presenter->present(l, area);
        } else {
            // The background's pixels, then what lies above them.
            const SDL_Rect r = area ? *area : SDL_Rect{0, 0, next.width, next.height};
            fillBackground(next, r);
            p_canvas->flush();
            SDL_Surface* to = p_canvas->surface();
            for (int y = r.y; y < r.y + r.h; ++y)
                std::memcpy(static_cast<std::uint8_t*>(to->pixels) + std::ptrdiff_t(y) * to->pitch + std::ptrdiff_t(r.x) * 4,
                            static_cast<const std::uint8_t*>(p_base->pixels) + std::ptrdiff_t(y) * p_base->pitch +
                                std::ptrdiff_t(r.x) * 4,
                            std::size_t(r.w) * 4);
            // A partial list has the background left out already (clipToArea).
            const DrawListPresenter::Over over{area ? 0 : p_baseTriangles};
            err = p_presenter->present(l, area, &over);
        }
        if (!err.empty()) Log::warning("drawing the frame: " + err);
    };
    if (damage.full) {
        fill(next, nullptr);
        p_changed.push_back(SDL_Rect{0, 0, next.width, next.height});
        p_full = true;
    } else {
        // The rest of the frame is kept: each area is cleared and filled on its own.
        for (const PixelRect& r : damage.rects) {
            clipToArea(next, r, p_partial, p_baseTriangles);
            const SDL_Rect area{r.x, r.y, r.w, r.h};
            fill(p_partial, &area);
            p_changed.push_back(area);
        }
    }
    p_canvas->flush();
    return true;
}

} // namespace platform::headless
