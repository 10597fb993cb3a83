/*
 * Assigns playing-order ids to a world's levels and paints them as a labelled contact sheet saved
 * as a PNG. CatalogueIds deals the levels out by rotating over tile types and mirror categories
 * that join as ids are handed out. WriteSheet first lays out headers and cells without drawing,
 * because the image height is known only afterwards, then creates the Image and paints into it.
 * DrawBoard turns board geometry into pixel polygons, Image blends them in floating point, and
 * Save encodes the result through zlib. Painting order matters, since later shapes cover earlier
 * ones.
 */
#include "tools/levelgen/Sheet.h"

#include "tools/levelgen/Glyphs.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>

namespace levelgen {

// ------------------------------------------------------------------ catalogue order

std::vector<std::vector<int>> CatalogueIds(const WorldSpec& w, const WorldLevels& levels, int* passesOut) {
    // An id of -1 marks a level that has not been placed yet, and it stays -1 if the rotation
    // never reaches it.
    struct Entry {
        std::string category, tile;
        int group, index, id = -1;
    };
    // Any mirror type other than the horizontal or vertical one counts as two mirrors. The strings
    // must match those pushed into `cats` below.
    auto category = [](const std::string& mirror) {
        return mirror == MIRROR_H ? "1mirrorHorizontal" : mirror == MIRROR_V ? "1mirrorVertical" : "2mirrors";
    };
    // Filled group by group, then by index, so among levels of equal tile and category the earlier
    // one gets the lower id. Needs an entry in w.groups for each entry of levels.
    std::vector<Entry> table;
    for (size_t g = 0; g < levels.size(); ++g)
        for (size_t i = 0; i < levels[g].size(); ++i)
            table.push_back({category(w.groups[g].mirrorType), w.groups[g].tileType, static_cast<int>(g),
                             static_cast<int>(i)});
    // The rotation starts with one tile type and one category. A runway world never gains another
    // category, so its levels with other mirrors would keep id -1.
    std::vector<std::string> cats{w.runway ? "1mirrorVertical" : "1mirrorHorizontal"}, tiles{SQUARE};
    int triTrigger = 5, hexTrigger = 11;
    if (w.runway) triTrigger = 7, hexTrigger = 3;
    if (w.gems) triTrigger = 3, hexTrigger = 5;
    int placed = 0, j = 0;
    size_t t = 0, k = 0;
    // Each pass places at most one level. The pass limit ends the loop when some levels match no
    // category or tile in the rotation.
    while (j <= 4999 && placed < static_cast<int>(table.size())) {
        // The tile advances on each pass, the category only when the tiles wrap. With tiles S, T
        // and categories H, V the order is S-H, T-H, S-V, T-V.
        if (++t >= tiles.size()) {
            t = 0;
            k = (k + 1) % cats.size();
        }
        // The triggers test the count before this pass places anything, and the new type waits for
        // its turn. With triTrigger 5 and enough squares, the sixth pass adds triangles but still
        // places a square as id 6, and the seventh places a triangle as id 7. A pass that places
        // nothing leaves the count unchanged, so the same push happens again and gives that type
        // an extra turn.
        int n = placed;
        if (n == triTrigger) tiles.push_back(TRIANGLE);
        else if (n == hexTrigger) tiles.push_back(HEXAGON);
        if (!w.runway) {
            if (n == 10) cats.push_back("1mirrorVertical");
            else if (n == 20) cats.push_back("2mirrors");
        }
        for (Entry& e : table)
            if (e.id < 0 && e.tile == tiles[t] && e.category == cats[k]) {
                // Ids start at 1. Stopping at the first match keeps it to one level per pass.
                e.id = ++placed;
                break;
            }
        ++j;
    }
    // Passes that placed nothing are counted too, so this can exceed the number of levels.
    if (passesOut) *passesOut = j;
    std::vector<std::vector<int>> ids(levels.size());
    for (size_t g = 0; g < levels.size(); ++g) ids[g].assign(levels[g].size(), -1);
    for (const Entry& e : table) ids[e.group][e.index] = e.id;
    return ids;
}

// ------------------------------------------------------------------ image

namespace {

// Channels run from 0 to 1 and become bytes only in Save.
struct Rgb {
    double r, g, b;
};

struct Image {
    int w, h;
    std::vector<Rgb> px;
    Image(int w_, int h_, Rgb bg) : w(w_), h(h_), px(static_cast<size_t>(w_) * h_, bg) {}
    // Moves the pixel towards c by the share a, so 1 replaces it. Pixels outside the image are
    // dropped here, which lets callers draw across the edges.
    void Blend(int x, int y, Rgb c, double a) {
        if (x < 0 || y < 0 || x >= w || y >= h || a <= 0) return;
        Rgb& p = px[static_cast<size_t>(y) * w + x];
        p = {p.r + (c.r - p.r) * a, p.g + (c.g - p.g) * a, p.b + (c.b - p.b) * a};
    }
    // Convex polygon in pixel coordinates, anti-aliased by 4x4 supersampling.
    void Fill(const Polygon& poly, Rgb c) {
        double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
        for (Vec v : poly) {
            x0 = std::min(x0, v.x);
            x1 = std::max(x1, v.x);
            y0 = std::min(y0, v.y);
            y1 = std::max(y1, v.y);
        }
        // Works on a copy so the winding can be made uniform before the Inside tests. Outlines
        // mapped by DrawBoard arrive reversed by its vertical flip.
        Polygon p = poly;
        if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
        for (int y = static_cast<int>(std::floor(y0)); y <= static_cast<int>(std::ceil(y1)); ++y)
            for (int x = static_cast<int>(std::floor(x0)); x <= static_cast<int>(std::ceil(x1)); ++x) {
                // Counts how many of 16 sample points, at 1/8, 3/8, 5/8 and 7/8 of the pixel each
                // way, lie inside. Four hits give a coverage of 0.25.
                int in = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx) in += Inside(p, {x + (sx + 0.5) / 4, y + (sy + 0.5) / 4});
                Blend(x, y, c, in / 16.0);
            }
    }
    void Rect(double x0, double y0, double x1, double y1, Rgb c) { Fill({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, c); }

    // Compresses before opening the file, so a zlib failure leaves an existing file untouched.
    // Returns false when compressing, opening or closing fails.
    bool Save(const std::string& path) const {
        std::vector<unsigned char> raw;
        raw.reserve(static_cast<size_t>(h) * (w * 3 + 1));
        for (int y = 0; y < h; ++y) {
            // PNG expects a filter byte before each row; 0 means the row is stored unfiltered.
            raw.push_back(0);
            for (int x = 0; x < w; ++x) {
                const Rgb& p = px[static_cast<size_t>(y) * w + x];
                for (double ch : {p.r, p.g, p.b})
                    raw.push_back(static_cast<unsigned char>(std::lround(std::clamp(ch, 0.0, 1.0) * 255)));
            }
        }
        // compress2 needs the worst-case size up front and then sets len to the size used, hence
        // the resize after it.
        uLongf len = compressBound(static_cast<uLong>(raw.size()));
        std::vector<unsigned char> z(len);
        if (compress2(z.data(), &len, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK) return false;
        z.resize(len);
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) return false;
        // PNG integers are big-endian, so the high byte goes first whatever the machine's own
        // order.
        auto be32 = [](std::vector<unsigned char>& v, uint32_t x) {
            for (int i = 3; i >= 0; --i) v.push_back(static_cast<unsigned char>(x >> (i * 8)));
        };
        // The length field counts the data alone, while the CRC covers the four type letters and
        // the data.
        auto chunk = [&](const char* type, const std::vector<unsigned char>& data) {
            std::vector<unsigned char> out;
            be32(out, static_cast<uint32_t>(data.size()));
            std::vector<unsigned char> body;
            body.reserve(data.size() + 4);
            for (int i = 0; i < 4; ++i) body.push_back(static_cast<unsigned char>(type[i]));
            for (unsigned char b : data) body.push_back(b);
            for (unsigned char b : body) out.push_back(b);
            be32(out, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
            std::fwrite(out.data(), 1, out.size(), f);
        };
        static const unsigned char sig[8] = {137, 80, 78, 71, 13, 10, 26, 10};
        std::fwrite(sig, 1, 8, f);
        std::vector<unsigned char> ihdr;
        be32(ihdr, static_cast<uint32_t>(w));
        be32(ihdr, static_cast<uint32_t>(h));
        // Eight bits per channel, RGB without alpha, then the standard compression, the standard
        // filtering and no interlacing.
        for (unsigned char b : {8, 2, 0, 0, 0}) ihdr.push_back(b);
        chunk("IHDR", ihdr);
        chunk("IDAT", z);
        chunk("IEND", {});
        return std::fclose(f) == 0;
    }
};

void Text(Image& im, int x, int y, const std::string& s, int scale, Rgb c) {
    const auto& font = Font5x7();
    for (char ch : s) {
        // Letters are folded to capitals except 'x', which is looked up as itself; headers use it
        // in sizes such as 5x6.
        char up = (ch >= 'a' && ch <= 'z' && ch != 'x') ? static_cast<char>(ch - 32) : ch;
        auto it = font.find(up);
        if (it != font.end())
            for (int r = 0; r < 7; ++r)
                for (int col = 0; col < 5; ++col)
                    if (it->second[r][col] == '#')
                        for (int dy = 0; dy < scale; ++dy)
                            for (int dx = 0; dx < scale; ++dx) im.Blend(x + col * scale + dx, y + r * scale + dy, c, 1);
        // Five columns plus one of spacing. A character missing from the font still advances,
        // leaving a gap.
        x += 6 * scale;
    }
}

const Rgb BACK{0.06, 0.23, 0.43}, PANEL{0.045, 0.17, 0.33}, FILL{0.37, 0.60, 0.86}, ANSWER{0.55, 0.75, 0.97},
    BLANK{0.08, 0.30, 0.57}, GEM{0.98, 0.36, 0.42}, MIRROR{0.85, 0.92, 1.0}, INK{0.9, 0.95, 1.0};

// The fields of one level with the bounding box of all their tiles, in board units.
struct Board {
    std::vector<Field> fields;
    double x0, x1, y0, y1;
};
Board MakeBoard(const Level& l, bool runway) {
    // The box starts inside out so that the first corner sets all four limits.
    Board b{{}, 1e9, -1e9, 1e9, -1e9};
    for (const auto& axis : FieldGeometry::FieldAxes(l.mirrorType, runway)) b.fields.push_back(BuildField(l.tileType, l.rows, l.columns, axis));
    for (const auto& f : b.fields)
        for (const auto& row : f.tiles)
            for (const Tile& t : row)
                for (Vec v : t.outline) {
                    b.x0 = std::min(b.x0, v.x);
                    b.x1 = std::max(b.x1, v.x);
                    b.y0 = std::min(b.y0, v.y);
                    b.y1 = std::max(b.y1, v.y);
                }
    return b;
}

// The solved board: every field shows the shape; the answer field a little brighter.
void DrawBoard(Image& im, const Level& l, bool runway, double cx, double cy, double scale) {
    Board b = MakeBoard(l, runway);
    double mx = (b.x0 + b.x1) / 2, my = (b.y0 + b.y1) / 2;
    // Puts the middle of the box at (cx, cy) and flips Y, because board Y grows upwards and pixel
    // Y downwards.
    auto px = [&](Vec v) { return Vec{cx + (v.x - mx) * scale, cy - (v.y - my) * scale}; };
    for (size_t fi = 0; fi < b.fields.size(); ++fi) {
        // The last field is treated as the answer field.
        bool answer = fi + 1 == b.fields.size();
        for (const auto& row : b.fields[fi].tiles)
            for (const Tile& t : row) {
                char code = l.cells[t.row][t.column];
                Vec c = Centroid(t.outline);
                Polygon p;
                // Shrinks each tile towards its centroid so the panel shows through as a gap
                // between neighbours.
                for (Vec v : t.outline) p.push_back(px(c + (v - c) * 0.86));
                im.Fill(p, code == 'w' ? BLANK : answer ? ANSWER : FILL);
                if (code == 'g') {
                    Vec q = px(c);
                    // The lower limit keeps gems visible on very small boards.
                    double r = std::max(1.2, scale * 0.2);
                    im.Fill({{q.x, q.y - r}, {q.x + r, q.y}, {q.x, q.y + r}, {q.x - r, q.y}}, GEM);
                }
            }
    }
    double lw = std::max(1.0, scale * 0.08);
    // The mirrors lie on the board's axes. A level with two mirrors passes both this test and the
    // next, so it gets both lines.
    if (l.mirrorType != MIRROR_V) {
        Vec a = px({b.x0, 0}), c = px({b.x1, 0});
        im.Rect(a.x, a.y - lw / 2, c.x, a.y + lw / 2, MIRROR);
    }
    if (l.mirrorType != MIRROR_H) {
        // b.y1 comes first because the flip makes the largest board Y the top pixel, and Rect is
        // given its top edge first.
        Vec a = px({0, b.y1}), c = px({0, b.y0});
        im.Rect(a.x - lw / 2, a.y, a.x + lw / 2, c.y, MIRROR);
    }
}

std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return s;
}

} // namespace

bool WriteSheet(const std::string& path, const WorldSpec& w, const WorldLevels& levels, const std::vector<int>& only,
                double zoom) {
    // Computed over the whole world, so limiting the sheet to some groups does not change the ids
    // shown.
    auto ids = CatalogueIds(w, levels);
    const int width = 1600, margin = 16, label = 16;
    struct Placed {
        int g, i;
        int x, y, cw, ch;
        double scale;
    };
    std::vector<Placed> placed;
    std::vector<std::pair<int, std::string>> headers;
    int y = margin + 44;
    for (size_t g = 0; g < levels.size(); ++g) {
        if (!only.empty() && std::find(only.begin(), only.end(), static_cast<int>(g)) == only.end()) continue;
        const GroupSpec& gs = w.groups[g];
        std::string head = Upper(gs.title) + " -";
        for (const auto& s : gs.sizes) head += " " + std::to_string(s.rows) + "x" + std::to_string(s.columns) + "(" + std::to_string(s.count) + ")";
        headers.push_back({y, head});
        y += 22;
        // One scale per group, set by its biggest board, so sizes compare at a glance.
        double maxW = 0, maxH = 0;
        for (const auto& d : levels[g]) {
            Board b = MakeBoard(d.level, w.runway);
            maxW = std::max(maxW, b.x1 - b.x0);
            maxH = std::max(maxH, b.y1 - b.y0);
        }
        // Tall groups get more height. At zoom 1, a group whose largest extents are 10 wide and 20
        // high passes 20 > 16, so boardH is 260 and scale 13; cells are then 140 by 286 pixels and
        // ten fit in a row.
        int boardH = static_cast<int>((maxH > maxW * 1.6 ? 260 : 150) * zoom);
        double scale = boardH / maxH;
        int cw = std::max(64, static_cast<int>(maxW * scale) + 10), ch = boardH + 10 + label;
        int x = margin;
        for (size_t i = 0; i < levels[g].size(); ++i) {
            // Starts a new row when the cell would cross the right margin.
            if (x + cw > width - margin) {
                x = margin;
                y += ch + 6;
            }
            placed.push_back({static_cast<int>(g), static_cast<int>(i), x, y, cw, ch, scale});
            x += cw + 6;
        }
        // y still points at the last row's top, so its height is added before the next header.
        y += ch + 18;
    }
    Image im(width, y + margin, BACK);
    // Counts the levels of all groups, even when `only` leaves some out.
    std::string title = Upper(w.title) + " (" + Upper(w.worldName) + ") - " + std::to_string([&] {
                            size_t n = 0;
                            for (const auto& g : levels) n += g.size();
                            return n;
                        }()) + " LEVELS";
    if (!w.copyOf.empty()) title += ", THE SAME AS " + Upper(w.copyOf);
    Text(im, margin, margin, title, 3, INK);
    const std::string legend = "LEVEL ID (COLOURED CELLS), ANSWER FIELD BRIGHTER";
    // Right-aligned by its width: six columns per character at scale 2.
    Text(im, width - margin - static_cast<int>(legend.size()) * 6 * 2, margin + 6, legend, 2, INK);
    for (const auto& [hy, text] : headers) Text(im, margin, hy, text, 2, INK);
    for (const Placed& p : placed) {
        im.Rect(p.x, p.y, p.x + p.cw, p.y + p.ch, PANEL);
        const Level& l = levels[p.g][p.i].level;
        // Centred in the part of the cell above the label strip.
        DrawBoard(im, l, w.runway, p.x + p.cw / 2.0, p.y + (p.ch - label) / 2.0, p.scale);
        std::string id = std::to_string(ids[p.g][p.i]);
        if (ids[p.g][p.i] < 0) id = "-";
        std::string tag = id + " (" + std::to_string(l.Colored()) + ")";
        Text(im, p.x + 4, p.y + p.ch - label + 3, tag, 1, INK);
    }
    return im.Save(path);
}

} // namespace levelgen
