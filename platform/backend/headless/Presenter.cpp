/*
 * Plays a draw list back in order through SDL. present prepares the background, then walks the
 * commands while tracking the clip in force, and finally frees text textures that have gone
 * unused. Triangles are written straight into the software surface when there is one and go
 * through the renderer otherwise, while text uses the renderer in both cases. Because the renderer
 * queues its work, it is flushed before direct writes, or layers would land in the wrong order.
 * The count of presents serves as the clock for the text cache.
 */
#include "platform/backend/headless/Presenter.h"

#include <SDL_ttf.h>

#include "platform/backend/headless/Rasterizer.h"

#include <algorithm>
#include <cmath>

namespace platform::headless {
namespace {
// Out-of-range values are clamped before scaling, so the cast can't wrap; 0.5 gives 127.5, which
// rounds to 128.
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
} // namespace

SDL_Color sdlColor(const Color& c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

DrawListPresenter::DrawListPresenter(SDL_Renderer* renderer, std::shared_ptr<const TtfFonts> fonts,
                                     SDL_Surface* softwareTarget)
    : p_renderer(renderer), p_fonts(std::move(fonts)), p_target(softwareTarget) {}

DrawListPresenter::~DrawListPresenter() { dropCachedText(); }

void DrawListPresenter::dropCachedText() {
    for (auto& [key, t] : p_text)
        if (t.texture) SDL_DestroyTexture(t.texture);
    // Emptying the map keeps the destructor from freeing the same textures again after an explicit
    // call.
    p_text.clear();
}

// Looks the line up by text, size and weight, rendering it on a miss. Colour is left out of the
// key because the tint is applied per draw, so one texture serves all colours. The caller must
// have checked that p_fonts is set.
const DrawListPresenter::CachedText* DrawListPresenter::textTexture(const DrawCommand& cmd) {
    const int size = TtfFonts::pixelSize(cmd.fontSize);
    std::string key = cmd.text;
    key.push_back('\0');
    // Size and weight share one number: size 20 gives 40 regular and 41 bold. The zero byte before
    // it keeps a text ending in digits from running into the number.
    key.append(std::to_string(size * 2 + (cmd.bold ? 1 : 0)));
    auto it = p_text.find(key);
    if (it == p_text.end()) {
        CachedText entry;
        if (TTF_Font* font = p_fonts->font(cmd.fontSize, cmd.bold)) {
            // White glyphs with coverage in alpha; the colour is applied when drawing.
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, cmd.text.c_str(), SDL_Color{255, 255, 255, 255})) {
                entry.texture = SDL_CreateTextureFromSurface(p_renderer, s);
                entry.w = s->w;
                entry.h = s->h;
                SDL_FreeSurface(s);
                if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
            }
        }
        // A failed rendering is stored too, with a null texture, so a line that can't be drawn
        // isn't tried again at each present while it stays in use.
        it = p_text.emplace(std::move(key), entry).first;
    }
    it->second.lastUsed = p_frame;
    return it->second.texture ? &it->second : nullptr;
}

// A texture last used at present 10 survives present 130 (difference 120) and goes at 131. Those
// drawn in the current present have a difference of 0, so they stay.
void DrawListPresenter::evictText() {
    for (auto it = p_text.begin(); it != p_text.end();) {
        if (p_frame - it->second.lastUsed > TEXT_CACHE_FRAMES) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = p_text.erase(it);
        } else {
            ++it;
        }
    }
}

std::string DrawListPresenter::present(const DrawList& list, const SDL_Rect* area, const Over* over) {
    ++p_frame;
    std::string error;
    // Keeps the first error only, since later failures may just follow from it.
    auto check = [&](int rc) {
        if (rc != 0 && error.empty()) error = SDL_GetError();
    };
    check(SDL_RenderSetClipRect(p_renderer, nullptr));
    const SDL_Color bg = sdlColor(list.clearColor);
    // The clear colour's own alpha is ignored, so the background is opaque.
    check(SDL_SetRenderDrawColor(p_renderer, bg.r, bg.g, bg.b, 255));
    if (over) {
        // The target holds the start of the picture already.
    } else if (!area) {
        check(SDL_RenderClear(p_renderer));
    } else if (p_target) {
        // Straight into the pixels: the renderer's clear would wipe the whole frame. The
        // software renderer leaves its last clip on the surface, where SDL_FillRect obeys it.
        check(SDL_RenderFlush(p_renderer));
        SDL_SetClipRect(p_target, nullptr);
        check(SDL_FillRect(p_target, area, SDL_MapRGBA(p_target->format, bg.r, bg.g, bg.b, 255)));
    } else {
        check(SDL_SetRenderDrawBlendMode(p_renderer, SDL_BLENDMODE_NONE));
        check(SDL_RenderFillRect(p_renderer, area));
    }
    // Geometry without a texture takes the renderer's draw blend mode, so translucent triangles
    // depend on this; the text textures carry their own mode.
    check(SDL_SetRenderDrawBlendMode(p_renderer, SDL_BLENDMODE_BLEND));

    // SDL treats an empty clip rectangle as "no clipping", so an empty clip is kept here
    // by skipping what it would hide.
    bool hidden = false;
    // Tells "no clip" apart from a clip rectangle, since fillTriangles expects null when nothing
    // limits it.
    bool clipped = false;
    SDL_Rect clip{0, 0, 0, 0};
    for (const DrawCommand& cmd : list.commands) {
        switch (cmd.kind) {
        case DrawCommand::Triangles: {
            // The skip counts triangles and applies to the first command alone: a skip of 10
            // starts at vertex 30. It is capped at the list's length, so the subtractions below
            // can't wrap.
            const std::size_t from = over && &cmd == &list.commands.front() ? std::min(3 * over->skip, cmd.vertices.size()) : 0;
            if (hidden || cmd.vertices.size() < from + 3) break;
            if (p_target) {
                // What the renderer has queued (clear, text) must land first.
                check(SDL_RenderFlush(p_renderer));
                fillTriangles(p_target, cmd.vertices.data() + from, cmd.vertices.size() - from, clipped ? &clip : nullptr);
                break;
            }
            // Leftover vertices that don't make a whole triangle are dropped: 8 remaining give 6.
            const std::size_t n = (cmd.vertices.size() - from) - (cmd.vertices.size() - from) % 3;
            p_vertices.resize(n);
            for (std::size_t i = 0; i < n; ++i) {
                const DrawVertex& v = cmd.vertices[from + i];
                p_vertices[i] = SDL_Vertex{{v.pos.x, v.pos.y}, sdlColor(v.color), {0, 0}};
            }
            check(SDL_RenderGeometry(p_renderer, nullptr, p_vertices.data(), static_cast<int>(n), nullptr, 0));
            break;
        }
        case DrawCommand::Text: {
            if (hidden || !p_fonts || cmd.text.empty() || cmd.color.a <= 0) break;
            const CachedText* t = textTexture(cmd);
            if (!t) break;
            const SDL_Color c = sdlColor(cmd.color);
            SDL_SetTextureColorMod(t->texture, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(t->texture, c.a);
            // The glyph box sits in the middle of the line box the layout measured.
            const float slack = p_fonts->lineHeight(cmd.fontSize) - static_cast<float>(t->h);
            // With a line height of 24 and a texture 20 high, the slack is 4 and the text starts 2
            // pixels lower. Whole-pixel positions and the texture's own size keep the glyphs from
            // being resampled.
            SDL_Rect dst{static_cast<int>(std::lround(cmd.origin.x)), static_cast<int>(std::lround(cmd.origin.y + slack / 2)),
                         t->w, t->h};
            check(SDL_RenderCopy(p_renderer, t->texture, nullptr, &dst));
            break;
        }
        case DrawCommand::Clip: {
            // Rounded outwards so partly covered pixels stay drawable: 10.4 to 20.2 becomes 10 to
            // 21, 11 pixels wide. Each clip replaces the one before; they don't nest.
            const int x0 = static_cast<int>(std::floor(cmd.clip.x)), y0 = static_cast<int>(std::floor(cmd.clip.y));
            const int x1 = static_cast<int>(std::ceil(cmd.clip.xMax())), y1 = static_cast<int>(std::ceil(cmd.clip.yMax()));
            hidden = x1 <= x0 || y1 <= y0;
            if (!hidden) {
                clip = SDL_Rect{x0, y0, x1 - x0, y1 - y0};
                clipped = true;
                check(SDL_RenderSetClipRect(p_renderer, &clip));
            }
            break;
        }
        case DrawCommand::NoClip:
            hidden = false;
            clipped = false;
            check(SDL_RenderSetClipRect(p_renderer, nullptr));
            break;
        }
    }
    check(SDL_RenderSetClipRect(p_renderer, nullptr));
    evictText();
    return error;
}

} // namespace platform::headless
