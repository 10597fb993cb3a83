#pragma once
// Presents an engine draw list on any SDL_Renderer: the window renderer of the desktop
// front end, or the software renderer of the headless one. Triangles go through
// SDL_RenderGeometry (the edges are already feathered by the engine), text lines through
// cached textures rendered once in white by SDL2_ttf and tinted per draw, clip rectangles
// through SDL_RenderSetClipRect. Given the surface a software renderer draws into, the
// triangles are filled straight into it instead (see Rasterizer.h for why).
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "platform/Render.h"
#include "platform/backend/headless/TtfFonts.h"

namespace platform::headless {

// The colour SDL is given for `c` (what a clear and the text tint use).
SDL_Color sdlColor(const Color& c);

class DrawListPresenter {
public:
    // `fonts` may be null: text commands are then skipped. `softwareTarget`: the ARGB8888
    // surface that `renderer` (a software renderer) draws into, or null.
    DrawListPresenter(SDL_Renderer* renderer, std::shared_ptr<const TtfFonts> fonts,
                      SDL_Surface* softwareTarget = nullptr);
    ~DrawListPresenter();
    DrawListPresenter(const DrawListPresenter&) = delete;
    DrawListPresenter& operator=(const DrawListPresenter&) = delete;

    // Clears to the list's clear colour and draws every command. Does not call
    // SDL_RenderPresent (a window front end does that; the software canvas flushes).
    // Returns an empty string, or what went wrong (drawing carries on past a failure).
    // With `area`, only that rectangle is cleared: the list must keep itself inside it
    // (clipToArea), and the rest of the target is left as it was. `over`: nothing is
    // cleared and the first `skip` triangles of the first command are not drawn, since the
    // target already holds them (a kept picture of the list's start, SoftwareFrame).
    struct Over {
        std::size_t skip = 0;
    };
    std::string present(const DrawList& list, const SDL_Rect* area = nullptr, const Over* over = nullptr);

    // Frees the cached text textures (call before the renderer goes away or is reset).
    void dropCachedText();
    std::size_t cachedTextCount() const { return p_text.size(); }
    SDL_Renderer* renderer() const { return p_renderer; }

    // Text textures not drawn for this many presents are freed.
    static constexpr std::uint64_t TEXT_CACHE_FRAMES = 120;

private:
    struct CachedText {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::uint64_t lastUsed = 0;
    };
    const CachedText* textTexture(const DrawCommand& cmd);
    void evictText();

    SDL_Renderer* p_renderer;
    std::shared_ptr<const TtfFonts> p_fonts;
    SDL_Surface* p_target;
    std::vector<SDL_Vertex> p_vertices;
    std::unordered_map<std::string, CachedText> p_text;
    std::uint64_t p_frame = 0;
};

} // namespace platform::headless
