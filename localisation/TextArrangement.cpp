#include "localisation/TextArrangement.h"

#include <string>
#include <vector>

#include "localisation/LanguageManager.h"
#include "platform/Log.h"

namespace TextArrangement {
namespace {

// Length of the UTF-8 sequence starting at s[i]; a malformed byte counts as one unit so
// that reversing never splits or loses bytes of a well-formed character.
std::size_t sequenceLength(std::string_view s, std::size_t i, char32_t* codePoint = nullptr) {
    const auto lead = static_cast<unsigned char>(s[i]);
    std::size_t len = 1;
    char32_t cp = lead;
    if (lead >= 0xC2 && lead <= 0xDF) {
        len = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        len = 3;
        cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        len = 4;
        cp = lead & 0x07;
    }
    if (len > 1) {
        if (i + len > s.size()) len = 1;
        for (std::size_t k = 1; k < len; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) {
                len = 1;
                break;
            }
            cp = (cp << 6) | (c & 0x3F);
        }
        if (len == 1) cp = lead;
    }
    if (codePoint) *codePoint = cp;
    return len;
}

} // namespace

std::string ResolveText(const std::string& textCode, const std::string& text) {
    if (textCode.empty()) return text;
    if (auto* lm = LanguageManager::instance()) return lm->GetText(textCode);
    // The scene is laid out before the managers exist; each screen sets its texts again
    // when it opens, so this early answer is never what a player reads.
    return LanguageManager::MISSING_KEY_TEXT;
}

bool NeedsBestFit(bool multiline, float scaleX, float boxWidth, float boxHeight, float preferredWidth,
                  float preferredHeight) {
    if (multiline) return preferredHeight * scaleX > boxHeight;
    return preferredWidth * scaleX > boxWidth;
}

IconLabelLayout ArrangeIconAndLabel(const IconLabelInput& in) {
    IconLabelLayout out;
    const float s = in.labelScaleX;
    const float tw = in.labelBoxWidth;
    float p = in.labelPreferredWidth;
    if (p > tw) {
        out.labelBestFit = true;
        // The shrunk text's final width is not known here; lay the group out as if it took
        // 85% of the box.
        p = tw * 0.85f;
    }
    const float iw = in.iconBoxWidth * in.iconScaleX;
    // Group = icon, 10-unit gap, label text, centred within 90% of the background and shifted
    // left by 0.15 of the icon width (the closed form of the layout's centring sum).
    out.iconX = -(s * p * 0.5f + 0.15f * iw + 5.0f);
    out.labelX = out.iconX + iw * 0.5f + 10.0f + s * tw * 0.5f;
    return out;
}

// --- display order -----------------------------------------------------------------------

namespace {

enum class Dir { L, R, N };

struct Token {
    std::string_view text;
    Dir dir;
};

// Hebrew and Arabic letters, with their presentation forms.
bool isRightToLeftLetter(char32_t cp) {
    return (cp >= 0x0590 && cp <= 0x08FF) || (cp >= 0xFB1D && cp <= 0xFDFF) || (cp >= 0xFE70 && cp <= 0xFEFF);
}

bool isRightToLeft(char32_t cp) { return isRightToLeftLetter(cp) || cp == 0x200F; }

Dir classify(char32_t cp) {
    if (cp < 0x80) {
        const bool alnum = (cp >= '0' && cp <= '9') || (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z');
        return alnum ? Dir::L : Dir::N;
    }
    if (isRightToLeft(cp)) return Dir::R;
    // Latin-1 symbols and general punctuation carry no direction of their own.
    if ((cp >= 0x00A0 && cp <= 0x00BF) || cp == 0x00D7 || cp == 0x00F7 || (cp >= 0x2000 && cp <= 0x206F))
        return Dir::N;
    return Dir::L;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isPlaceholderChar(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; }

std::vector<Token> tokenize(std::string_view s) {
    std::vector<Token> out;
    std::size_t i = 0;
    while (i < s.size()) {
        if (s[i] == '%') {
            std::size_t j = i + 1;
            while (j < s.size() && isPlaceholderChar(s[j])) ++j;
            if (j > i + 1 && j < s.size() && s[j] == '%') {
                out.push_back({s.substr(i, j + 1 - i), Dir::L});
                i = j + 1;
                continue;
            }
        }
        char32_t cp = 0;
        const std::size_t len = sequenceLength(s, i, &cp);
        Dir dir = classify(cp);
        // A percent or currency sign touching a number reads with the number ("50%").
        if ((cp == '%' || cp == '$') &&
            ((i > 0 && isDigit(s[i - 1])) || (i + 1 < s.size() && isDigit(s[i + 1]))))
            dir = Dir::L;
        out.push_back({s.substr(i, len), dir});
        i += len;
    }
    return out;
}

std::string mirrored(std::string_view t) {
    if (t.size() == 1) {
        switch (t[0]) {
        case '(': return ")";
        case ')': return "(";
        case '[': return "]";
        case ']': return "[";
        case '{': return "}";
        case '}': return "{";
        case '<': return ">";
        case '>': return "<";
        default: break;
        }
    }
    if (t == "\u00AB") return "\u00BB";
    if (t == "\u00BB") return "\u00AB";
    return std::string(t);
}

} // namespace

std::string ToVisualOrder(std::string_view logical) {
    auto tokens = tokenize(logical);
    // Neutrals take the left-to-right direction only between two left-to-right neighbours;
    // otherwise they follow the right-to-left paragraph (both text ends count as right-to-left).
    for (std::size_t i = 0; i < tokens.size();) {
        if (tokens[i].dir != Dir::N) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < tokens.size() && tokens[j].dir == Dir::N) ++j;
        const Dir before = i == 0 ? Dir::R : tokens[i - 1].dir;
        const Dir after = j == tokens.size() ? Dir::R : tokens[j].dir;
        const Dir resolved = (before == Dir::L && after == Dir::L) ? Dir::L : Dir::R;
        for (std::size_t k = i; k < j; ++k) tokens[k].dir = resolved;
        i = j;
    }
    // Runs in reverse order; right-to-left runs reversed token by token with mirrored brackets.
    std::string out;
    out.reserve(logical.size());
    std::size_t end = tokens.size();
    while (end > 0) {
        std::size_t begin = end - 1;
        while (begin > 0 && tokens[begin - 1].dir == tokens[end - 1].dir) --begin;
        if (tokens[begin].dir == Dir::L) {
            for (std::size_t k = begin; k < end; ++k) out += tokens[k].text;
        } else {
            for (std::size_t k = end; k > begin; --k) out += mirrored(tokens[k - 1].text);
        }
        end = begin;
    }
    return out;
}

bool HasRightToLeft(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        i += sequenceLength(text, i, &cp);
        if (isRightToLeftLetter(cp)) return true;
    }
    return false;
}

std::string ForDisplay(std::string_view readingOrder) {
    return HasRightToLeft(readingOrder) ? ToVisualOrder(readingOrder) : std::string(readingOrder);
}

} // namespace TextArrangement
