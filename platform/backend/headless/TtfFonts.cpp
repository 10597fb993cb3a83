/*
 * Finds a font file, loads its bytes into memory and answers size questions from faces opened out
 * of those bytes. locate() picks the paths, open() reads them and proves the regular face usable,
 * and font() then opens one face per whole pixel size and weight when first asked. The metric
 * methods go through font(), so they share its cache, and widths have a second cache of their own.
 * The loaded bytes must stay unchanged while faces are open, since the faces read from them.
 */
#include "platform/backend/headless/TtfFonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/Log.h"

namespace platform::headless {
namespace fs = std::filesystem;

namespace {
// The error_code overload keeps an unreadable path from throwing; it just counts as no file.
bool isFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// "/x/Face.ttf" -> "/x/Face-Bold.ttf" when that file exists.
std::string boldSibling(const std::string& regular) {
    fs::path p(regular);
    fs::path bold = p.parent_path() / (p.stem().string() + "-Bold" + p.extension().string());
    return isFile(bold.string()) ? bold.string() : std::string();
}

// Faces that carry Latin and Hebrew, best first (regular, bold).
const std::pair<const char*, const char*> kKnownFaces[] = {
    {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"},
    {"FreeSans.ttf", "FreeSansBold.ttf"},
    {"NotoSans-Regular.ttf", "NotoSans-Bold.ttf"},
    {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf"},
};

// The order matters: search() keeps the first path it meets for a file name, so the system folders
// win over those under the home directory.
std::vector<fs::path> fontFolders() {
    std::vector<fs::path> dirs = {"/usr/share/fonts", "/usr/local/share/fonts"};
    std::string data = env("XDG_DATA_HOME"), home = env("HOME");
    if (!data.empty()) dirs.emplace_back(fs::path(data) / "fonts");
    if (!home.empty()) {
        dirs.emplace_back(fs::path(home) / ".local/share/fonts");
        dirs.emplace_back(fs::path(home) / ".fonts");
    }
    return dirs;
}

TtfFonts::Files search() {
    // One walk of each folder, remembering every file name we know.
    std::map<std::string, std::string> found;
    std::vector<std::string> anyTtf;
    for (const fs::path& dir : fontFolders()) {
        std::error_code ec;
        if (!fs::is_directory(dir, ec)) continue;
        fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end;
        for (; !ec && it != end; it.increment(ec)) {
            // Entries directly in the folder have depth 0, so files down to depth 5 are considered
            // and deeper directories are not entered.
            if (it.depth() > 5) {
                it.disable_recursion_pending();
                continue;
            }
            std::error_code fec;
            if (!it->is_regular_file(fec)) continue;
            std::string name = it->path().filename().string();
            if (!found.count(name)) found[name] = it->path().string();
            if (it->path().extension() == ".ttf") anyTtf.push_back(it->path().string());
        }
    }
    for (const auto& [regular, bold] : kKnownFaces) {
        auto r = found.find(regular);
        if (r == found.end()) continue;
        auto b = found.find(bold);
        return {r->second, b != found.end() ? b->second : std::string()};
    }
    // No known face turned up, so any .ttf will do. Sorting makes the choice independent of the
    // order in which the directories list their files.
    if (!anyTtf.empty()) {
        std::sort(anyTtf.begin(), anyTtf.end());
        return {anyTtf.front(), {}};
    }
    return {};
}

bool readFile(const std::string& path, std::vector<unsigned char>& out) {
    // One read of the known size: a font is several hundred KiB, and a character-wise
    // copy of that is a visible part of start-up.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    // The stream was opened at its end, so the position is the file size; an empty file counts as
    // a failure.
    const std::streamoff size = in.tellg();
    if (size <= 0) return false;
    out.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    return static_cast<bool>(in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(size)));
}

// SDL reads straight from `data` without copying it, so the vector must outlive the font. The 1
// hands the stream to SDL_ttf, which closes it with the font.
TTF_Font* openFace(const std::vector<unsigned char>& data, int size) {
    SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    return rw ? TTF_OpenFontRW(rw, 1, size) : nullptr;
}
} // namespace

TtfFonts::Files TtfFonts::locate() {
    if (std::string regular = env("GLINT_FONT"); !regular.empty()) {
        if (isFile(regular)) {
            std::string bold = env("GLINT_FONT_BOLD");
            return {regular, isFile(bold) ? bold : boldSibling(regular)};
        }
        Log::warning("GLINT_FONT is not a font file, using the default font: " + regular);
    }
    const std::string dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (isFile(dejavu)) return {dejavu, boldSibling(dejavu)};
    return search();
}

std::shared_ptr<TtfFonts> TtfFonts::open(std::string* error) { return open(locate(), error); }

std::shared_ptr<TtfFonts> TtfFonts::open(const Files& files, std::string* error) {
    auto fail = [&](std::string why) -> std::shared_ptr<TtfFonts> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (files.regular.empty()) return fail("no TrueType font found (set GLINT_FONT to a .ttf file)");
    if (TTF_Init() != 0) return fail(std::string("font engine: ") + TTF_GetError());
    std::shared_ptr<TtfFonts> fonts(new TtfFonts()); // from here its destructor pairs the TTF_Init
    fonts->p_files = files;
    if (!readFile(files.regular, fonts->p_regularData)) return fail("cannot read font " + files.regular);
    // An unreadable bold file does not fail the open; its path is dropped from files().
    if (!files.bold.empty() && !readFile(files.bold, fonts->p_boldData)) fonts->p_files.bold.clear();
    // Opening one size now shows up a file that is readable but no font, and leaves that face in
    // the cache.
    if (!fonts->font(16, false)) return fail("cannot open font " + files.regular + ": " + TTF_GetError());
    return fonts;
}

// The faces must be closed before TTF_Quit. The font bytes are members, so they are still there
// while this body runs.
TtfFonts::~TtfFonts() {
    for (auto& [key, f] : p_fonts)
        if (f) TTF_CloseFont(f);
    p_fonts.clear();
    TTF_Quit();
}

// The negated test also sends NaN to 1. Otherwise 15.5 gives 16, and anything above 2000 is held
// at 2000.
int TtfFonts::pixelSize(float px) {
    if (!(px >= 1)) return 1;
    return static_cast<int>(std::lround(std::min(px, 2000.0f)));
}

TTF_Font* TtfFonts::font(float px, bool bold) const {
    const int size = pixelSize(px);
    // Size 16 gives key 32 for regular and 33 for bold, so the two weights never collide.
    const int key = size * 2 + (bold ? 1 : 0);
    auto it = p_fonts.find(key);
    if (it != p_fonts.end()) return it->second;
    const bool ownBold = bold && !p_boldData.empty();
    // At 72 dpi a point is a pixel, so the size is the em height in pixels.
    TTF_Font* f = openFace(ownBold ? p_boldData : p_regularData, size);
    if (f && bold && !ownBold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    // A null is stored too, so a size that failed to open is not tried again.
    p_fonts[key] = f;
    return f;
}

int TtfFonts::glyphHeight(float px, bool bold) const {
    TTF_Font* f = font(px, bold);
    return f ? TTF_FontHeight(f) : pixelSize(px);
}

float TtfFonts::measureWidth(std::string_view utf8, float px, bool bold) const {
    if (utf8.empty() || px <= 0) return 0;
    // Layout measures the same words over and over (best fit tries every size).
    std::string key;
    key.reserve(utf8.size() + 8);
    key.append(utf8);
    // The zero byte separates text from number: without it "a1" with key 32 and "a" with key 132
    // would both become "a132".
    key.push_back('\0');
    key.append(std::to_string(pixelSize(px) * 2 + (bold ? 1 : 0)));
    if (auto it = p_widths.find(key); it != p_widths.end()) return it->second;
    TTF_Font* f = font(px, bold);
    int w = 0, h = 0;
    float width = 0;
    if (f && TTF_SizeUTF8(f, std::string(utf8).c_str(), &w, &h) == 0) width = static_cast<float>(w);
    // Bounds the memory used by changing texts such as counters: the whole cache is dropped and
    // fills again on demand.
    if (p_widths.size() > 50000) p_widths.clear();
    p_widths.emplace(std::move(key), width);
    return width;
}

float TtfFonts::lineHeight(float px) const {
    if (px <= 0) return 0;
    TTF_Font* f = font(px, false);
    return f ? static_cast<float>(TTF_FontLineSkip(f)) : px * 1.2f;
}

} // namespace platform::headless
