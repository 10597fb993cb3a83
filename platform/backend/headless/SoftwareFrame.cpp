#include "platform/backend/headless/SoftwareFrame.h"

#include "platform/Log.h"
#include "platform/backend/headless/FrameDamage.h"
#include "platform/backend/headless/Presenter.h"
#include "platform/backend/headless/SoftwareCanvas.h"
#include "platform/backend/headless/TtfFonts.h"

namespace platform::headless {

SoftwareFrame::SoftwareFrame(std::shared_ptr<const TtfFonts> fonts) : p_fonts(std::move(fonts)) {}

SoftwareFrame::~SoftwareFrame() {
    p_presenter.reset(); // its text textures belong to the canvas's renderer
    p_canvas.reset();
}

SDL_Surface* SoftwareFrame::surface() const { return p_canvas ? p_canvas->surface() : nullptr; }

bool SoftwareFrame::ensure(int width, int height) {
    if (p_canvas && p_canvas->width() == width && p_canvas->height() == height) return true;
    p_presenter.reset();
    p_canvas.reset();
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

bool SoftwareFrame::update(const DrawList& next, const DrawList* shown) {
    p_changed.clear();
    p_full = false;
    const bool sized = p_canvas && p_canvas->width() == next.width && p_canvas->height() == next.height;
    if (!ensure(next.width, next.height)) return false;
    const FrameDamage damage = !sized || !shown ? FrameDamage{} : damageBetween(*shown, next, p_fonts.get());
    auto fill = [&](const DrawList& l, const SDL_Rect* area) {
        std::string err = p_presenter->present(l, area);
        if (!err.empty()) Log::warning("drawing the frame: " + err);
    };
    if (damage.full) {
        fill(next, nullptr);
        p_changed.push_back(SDL_Rect{0, 0, next.width, next.height});
        p_full = true;
    } else {
        // The rest of the frame is kept: each area is cleared and filled on its own.
        for (const PixelRect& r : damage.rects) {
            clipToArea(next, r, p_partial);
            const SDL_Rect area{r.x, r.y, r.w, r.h};
            fill(p_partial, &area);
            p_changed.push_back(area);
        }
    }
    p_canvas->flush();
    return true;
}

} // namespace platform::headless
