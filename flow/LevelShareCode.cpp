/*
 * Packs a saved level into bytes, appends a checksum and spells the result in letters a link can
 * carry; decoding runs the same steps backwards. Encode and Decode must agree on the byte order,
 * the two-bit cell values and the order of the shape and mirror tables. Decode checks in stages,
 * each making the next one's reads valid: version, letters, checksum, header, size, cells, and
 * last the whole level through LevelData.
 */
#include "flow/LevelShareCode.h"

#include <array>
#include <cstdint>
#include <vector>

#include "content/ColorsDB.h"
#include "content/LevelData.h"
#include "content/TileTypes.h"

namespace LevelShareCode {
namespace {

const std::string PREFIX = "GL";
std::string g_webPage = "https://glintpuzzle.example/play/";
const std::string LINK_KEY = "#level=";
// The position in this table is the number stored in the code, so reordering it or the mirror
// table would turn shared codes into different levels.
const std::array<const std::string*, 3> TILES = {&TileTypes::TYPE_SQUARE, &TileTypes::TYPE_TRIANGLE,
                                                 &TileTypes::TYPE_HEXAGON};
const std::array<const std::string*, 3> MIRRORS = {&LevelData::MIRRORS_TYPE_1_HORIZONTAL,
                                                   &LevelData::MIRRORS_TYPE_1_VERTICAL, &LevelData::MIRRORS_TYPE_2};
// A letter's position is its six-bit value. FromBase64 spells out the same mapping by hand, so the
// two must change together.
const char* const ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

std::uint32_t Crc32(const std::vector<std::uint8_t>& bytes, std::size_t count) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < count; ++i) {
        crc ^= bytes[i];
        // Negating the low bit gives a mask of all ones or zero, so the polynomial is applied only
        // when a one is shifted out.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Writes no padding characters. The single byte 255 gives 63, then its two remaining bits filled
// up with zeros give 48, so the text is "_w".
std::string ToBase64(const std::vector<std::uint8_t>& bytes) {
    std::string out;
    std::uint32_t acc = 0;
    int bits = 0;
    for (std::uint8_t b : bytes) {
        acc = (acc << 8) | b;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out += ALPHABET[(acc >> bits) & 63u];
        }
    }
    if (bits > 0) out += ALPHABET[(acc << (6 - bits)) & 63u];
    return out;
}

// Undoes ToBase64. A lone letter after groups of four carries six bits, too few for a byte, and
// fails the last test. "_w" leaves four zero bits and passes; "_x" leaves 0001 and fails.
bool FromBase64(const std::string& text, std::vector<std::uint8_t>& bytes) {
    std::uint32_t acc = 0;
    int bits = 0;
    for (char c : text) {
        int v = c >= 'A' && c <= 'Z'   ? c - 'A'
                : c >= 'a' && c <= 'z' ? c - 'a' + 26
                : c >= '0' && c <= '9' ? c - '0' + 52
                : c == '-'             ? 62
                : c == '_'             ? 63
                                       : -1;
        if (v < 0) return false;
        acc = ((acc << 6) | static_cast<std::uint32_t>(v)) & 0xFFFFFFu;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<std::uint8_t>(acc >> bits));
        }
    }
    // Only the form Encode writes: the unused low bits of the last letter are zero, so a
    // changed last letter is caught like any other.
    return bits < 6 && (acc & ((1u << bits) - 1u)) == 0;
}

template <std::size_t N> int IndexOf(const std::array<const std::string*, N>& names, const std::string& name) {
    for (std::size_t i = 0; i < N; ++i)
        if (*names[i] == name) return static_cast<int>(i);
    return -1;
}

std::string Trim(const std::string& s) {
    const char* blanks = " \t\r\n";
    const auto a = s.find_first_not_of(blanks);
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(blanks) - a + 1);
}

// The code part of a code or a link.
std::string CodePart(const std::string& text) {
    std::string t = Trim(text);
    const auto at = t.find(LINK_KEY);
    if (at != std::string::npos) t = t.substr(at + LINK_KEY.size());
    // None of these characters is in the alphabet, so the cut drops what follows a code in a link,
    // as in GL1-AB&x, but never part of the code.
    const auto end = t.find_first_of("&#? \t\r\n");
    return end == std::string::npos ? t : t.substr(0, end);
}

} // namespace

std::string Encode(const SavedLevelData& level) {
    std::string why;
    // Rows and columns come from this parse and not from the level's own fields, so the header
    // cannot disagree with the cells.
    const auto data = LevelData::TryParse("", level.mirrorType(), level.tileType(), level.rawData(), why);
    const int tile = IndexOf(TILES, level.tileType()), mirror = IndexOf(MIRRORS, level.mirrorType());
    if (!data || tile < 0 || mirror < 0 || data->rows() > 255 || data->columns() > 255 || level.name().size() > 255)
        return {};
    // Shape in the high four bits, mirror in the low four: hexagon (2) with the last mirror type
    // (2) gives 34.
    std::vector<std::uint8_t> bytes = {static_cast<std::uint8_t>(tile << 4 | mirror),
                                       static_cast<std::uint8_t>(data->rows()),
                                       static_cast<std::uint8_t>(data->columns()),
                                       static_cast<std::uint8_t>(level.name().size())};
    bytes.insert(bytes.end(), level.name().begin(), level.name().end());
    int filled = 0;
    std::uint8_t pending = 0;
    for (const auto& row : data->colorsPerTile()) {
        for (const std::string& code : row) {
            const std::uint8_t v = code == ColorsDB::COLOR_TYPE_FILL ? 1 : code == ColorsDB::COLOR_TYPE_FILL_GEM ? 2 : 0;
            // Four cells share a byte, the first in the lowest bits: blank, fill, gem, fill are 0,
            // 1, 2, 1 and give 0 + 4 + 32 + 64 = 100.
            pending = static_cast<std::uint8_t>(pending | v << (2 * filled));
            if (++filled == 4) {
                bytes.push_back(pending);
                pending = 0;
                filled = 0;
            }
        }
    }
    if (filled > 0) bytes.push_back(pending);
    const std::uint32_t crc = Crc32(bytes, bytes.size());
    for (int k = 3; k >= 0; --k) bytes.push_back(static_cast<std::uint8_t>(crc >> (8 * k)));
    return PREFIX + std::to_string(VERSION) + "-" + ToBase64(bytes);
}

std::string Link(const std::string& code, const std::string& page) { return page + LINK_KEY + code; }
std::string Link(const std::string& code) { return Link(code, g_webPage); }
void SetWebPage(const std::string& page) { g_webPage = page; }

bool LooksLikeCode(const std::string& text) {
    const std::string code = CodePart(text);
    // The whole text must be free of spaces, because CodePart would cut "GL1-AB my level" down to
    // something that passes.
    return code.size() > PREFIX.size() + 2 && code.compare(0, PREFIX.size(), PREFIX) == 0 &&
           code.find('-') != std::string::npos && Trim(text).find(' ') == std::string::npos;
}

std::optional<SavedLevelData> Decode(const std::string& text, std::string& error) {
    const std::string code = CodePart(text);
    const auto dash = code.find('-');
    // A dash right after the prefix means an empty version, which the digits test below would take
    // for a number.
    if (code.compare(0, PREFIX.size(), PREFIX) != 0 || dash == std::string::npos || dash == PREFIX.size()) {
        error = "This is not a level code.";
        return std::nullopt;
    }
    const std::string version = code.substr(PREFIX.size(), dash - PREFIX.size());
    if (version != std::to_string(VERSION)) {
        error = version.find_first_not_of("0123456789") == std::string::npos
                    ? "This level code comes from a newer version of the game."
                    : "This is not a level code.";
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    // Four header bytes and four checksum bytes are the least a code can hold; the fixed reads
    // below rely on it.
    if (!FromBase64(code.substr(dash + 1), bytes) || bytes.size() < 4 + 4) {
        error = "This level code is incomplete or mistyped.";
        return std::nullopt;
    }
    const std::size_t body = bytes.size() - 4;
    std::uint32_t crc = 0;
    for (std::size_t k = 0; k < 4; ++k) crc = crc << 8 | bytes[body + k];
    if (crc != Crc32(bytes, body)) {
        error = "This level code is incomplete or mistyped.";
        return std::nullopt;
    }
    const int tile = bytes[0] >> 4, mirror = bytes[0] & 15;
    const int rows = bytes[1], columns = bytes[2];
    const std::size_t nameLength = bytes[3];
    // A matching checksum shows only that the bytes belong together, so the table indexes and name
    // length are still checked before use.
    if (tile >= static_cast<int>(TILES.size()) || mirror >= static_cast<int>(MIRRORS.size()) ||
        4 + nameLength > body) {
        error = "This level code does not hold a level this game knows.";
        return std::nullopt;
    }
    const std::string name(bytes.begin() + 4, bytes.begin() + 4 + static_cast<std::ptrdiff_t>(nameLength));
    const std::string& tileType = *TILES[static_cast<std::size_t>(tile)];
    const std::string& mirrorType = *MIRRORS[static_cast<std::size_t>(mirror)];
    // The size is checked before the cell count is trusted to walk the bytes.
    std::string why = LevelData::Validate(mirrorType, tileType, std::to_string(rows) + "_" + std::to_string(columns));
    const std::size_t cells = why.empty() ? static_cast<std::size_t>(LevelData::CellCount(tileType, rows, columns)) : 0;
    // The body must have exactly the expected length: five cells need (5 + 3) / 4 = 2 bytes, and a
    // missing or extra byte is refused.
    if (!why.empty() || 4 + nameLength + (cells + 3) / 4 != body) {
        error = "This level code does not hold a level this game knows.";
        return std::nullopt;
    }
    std::string raw = std::to_string(rows) + "_" + std::to_string(columns);
    for (std::size_t i = 0; i < cells; ++i) {
        // Takes cells out in packing order: in the byte 100, cell 2 is 100 >> 4 & 3 = 2, a gem.
        // Encode never writes 3.
        const int v = bytes[4 + nameLength + i / 4] >> (2 * (i % 4)) & 3;
        if (v == 3) {
            error = "This level code does not hold a level this game knows.";
            return std::nullopt;
        }
        raw += "_" + (v == 1 ? ColorsDB::EDITOR_FILL : v == 2 ? ColorsDB::EDITOR_FILL_GEM : ColorsDB::EDITOR_BLANK);
    }
    if (!LevelData::TryParse("", mirrorType, tileType, raw, why)) {
        error = "This level code does not hold a level this game knows.";
        return std::nullopt;
    }
    SavedLevelData level;
    level.SetData(name, tileType, mirrorType, rows, columns, raw, 0, 0);
    return level;
}

} // namespace LevelShareCode
