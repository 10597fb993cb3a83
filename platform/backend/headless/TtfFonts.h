#pragma once
// Text metrics and glyphs from a TrueType font through SDL2_ttf, so the interface measures
// text with the same rasteriser the presenter draws it with. No font ships with the game:
// the file is found at run time ($GLINT_FONT, else DejaVu Sans, else a search of the usual
// font folders).
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Fonts.h"

typedef struct _TTF_Font TTF_Font;

namespace platform::headless {

class TtfFonts : public Fonts {
public:
    struct Files {
        std::string regular;
        std::string bold; // empty: bold is synthesised from the regular face
    };
    // Where the fonts are: $GLINT_FONT (and $GLINT_FONT_BOLD, or the "-Bold" file next to
    // it), else DejaVu Sans in its Debian folder, else the first known face found below
    // the standard font folders. Empty regular path when there is none.
    static Files locate();
    // Opens the faces; null (with *error set) when the regular face cannot be read.
    static std::shared_ptr<TtfFonts> open(std::string* error = nullptr);
    static std::shared_ptr<TtfFonts> open(const Files& files, std::string* error = nullptr);
    ~TtfFonts() override;
    TtfFonts(const TtfFonts&) = delete;
    TtfFonts& operator=(const TtfFonts&) = delete;

    float measureWidth(std::string_view utf8, float px, bool bold = false) const override;
    float lineHeight(float px) const override;

    // Fonts are opened at whole pixel sizes; `px` is rounded (at least 1).
    static int pixelSize(float px);
    // The face at that size, opened once and cached; null if it cannot be opened.
    TTF_Font* font(float px, bool bold) const;
    // Height of the glyph box (ascent + descent) at that size.
    int glyphHeight(float px, bool bold) const;
    const Files& files() const { return p_files; }

private:
    TtfFonts() = default;
    Files p_files;
    std::vector<unsigned char> p_regularData, p_boldData;
    mutable std::map<int, TTF_Font*> p_fonts; // key: size * 2 + bold
    mutable std::unordered_map<std::string, float> p_widths;
};

} // namespace platform::headless
