// Text arrangement: wrapping, best fit and alignment with the installed font metrics.
// Sizes are canvas units; the font is measured at size x canvas ratio pixels, which is
// what the presenter draws, and the result converted back.
#include <algorithm>

#include "platform/Fonts.h"
#include "platform/Node.h"
#include "platform/Ui.h"

namespace platform {
namespace {

// Small slack so that a text measured exactly as wide as its box still fits.
constexpr float kFitSlack = 1e-3f;

// Steps over UTF-8 continuation bytes (10xxxxxx), so a cut at the returned index does not split a
// character. `i` must be below `s.size()`, otherwise the result lies past the end.
size_t nextCodePoint(std::string_view s, size_t i) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    return i;
}

// The parts are views into `text`, which must outlive them. Blank lines are kept: "a\r\n\nb" gives
// "a", "" and "b", and a closing newline adds an empty last part.
std::vector<std::string_view> splitParagraphs(std::string_view text) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (;;) {
        size_t nl = text.find('\n', start);
        std::string_view part = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (!part.empty() && part.back() == '\r') part.remove_suffix(1);
        out.push_back(part);
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return out;
}

} // namespace

float Text::canvasRatio() const {
    Canvas* c = node() ? node()->getComponentInParent<Canvas>() : nullptr;
    return c ? c->screenSizeRatio() : 1.0f;
}

Vec2 Text::box() const {
    RectTransform* rt = rectTransform();
    return rt ? rt->size() : Vec2{};
}

float Text::measure(std::string_view line, int size) const {
    float r = canvasRatio();
    return Fonts::current().measureWidth(line, float(size) * r, bold) / r;
}

float Text::lineBox(int size) const {
    float r = canvasRatio();
    return Fonts::current().lineHeight(float(size) * r) / r;
}

float Text::blockHeight(size_t lines, int size) const {
    // `lines - 1` is unsigned and would wrap round to a huge count for zero lines.
    if (lines == 0) return 0;
    // The first line takes its full box and each further one adds a box scaled by the spacing: 3
    // lines of 20 at spacing 1.5 give 20 * (1 + 2 * 1.5) = 80.
    return lineBox(size) * (1 + float(lines - 1) * lineSpacing);
}

namespace {
// "a b c" -> "c b a": the words keep their letters, the spaces stay single.
std::string reverseWords(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    // `<=` lets a trailing space yield a final empty word, so reversing twice restores the line.
    while (i <= line.size()) {
        const size_t sp = line.find(' ', i);
        words.push_back(line.substr(i, sp == std::string_view::npos ? std::string_view::npos : sp - i));
        if (sp == std::string_view::npos) break;
        i = sp + 1;
    }
    std::string out;
    for (auto it = words.rbegin(); it != words.rend(); ++it) {
        // The iterator test matters when the last word is empty: `out` is then still empty at the
        // second word, yet the space is due ("a " becomes " a").
        if (!out.empty() || it != words.rbegin()) out += ' ';
        out += *it;
    }
    return out;
}
} // namespace

std::vector<std::string> Text::wrap(int size, float width) const {
    std::vector<std::string> out;
    // Empty text has no lines at all, whereas an empty paragraph inside a text still takes one.
    if (text.empty()) return out;
    for (std::string_view shown : splitParagraphs(text)) {
        if (!multiline || width <= 0) {
            out.emplace_back(shown);
            continue;
        }
        // Right to left in display order: the words are taken from the right end, which is
        // wrapping the reversed word order and turning each line back.
        std::string reversedWords;
        // With room for two words, "a b c" is wrapped as "c b a" into "c b" and "a", then turned
        // back into "b c" and "a".
        if (rightToLeftLines) reversedWords = reverseWords(shown);
        std::string_view para = rightToLeftLines ? std::string_view(reversedWords) : shown;
        const size_t firstLine = out.size();
        std::string current;
        size_t i = 0;
        while (i <= para.size()) {
            size_t sp = para.find(' ', i);
            std::string_view word = para.substr(i, sp == std::string_view::npos ? std::string_view::npos : sp - i);
            std::string candidate = current.empty() ? std::string(word) : current + " " + std::string(word);
            // The first word of a line is taken unmeasured; if it is too wide, the loop below
            // breaks it up.
            if (current.empty() || measure(candidate, size) <= width + kFitSlack) {
                current = std::move(candidate);
            } else {
                out.push_back(std::move(current));
                current = std::string(word);
            }
            // A word wider than the box is broken between characters.
            while (measure(current, size) > width + kFitSlack) {
                std::string_view cv = current;
                // At least one whole character is cut off per pass, so the loop advances even when
                // a single character is wider than the box.
                size_t cut = nextCodePoint(cv, 0), next = cut;
                // `next` is assigned inside the condition and `cut` follows it only while the
                // longer prefix still fits.
                while (next < cv.size() && measure(cv.substr(0, next = nextCodePoint(cv, cut)), size) <= width + kFitSlack)
                    cut = next;
                // A single character remains and can't be split, so it stays wider than the box.
                if (cut >= cv.size()) break;
                out.emplace_back(cv.substr(0, cut));
                // `cv` points into `current`, so the rest is copied to a new string before
                // `current` is replaced.
                current = std::string(cv.substr(cut));
            }
            if (sp == std::string_view::npos) break;
            i = sp + 1;
        }
        out.push_back(std::move(current));
        if (rightToLeftLines)
            for (size_t k = firstLine; k < out.size(); ++k) out[k] = reverseWords(out[k]);
    }
    return out;
}

bool Text::fits(int size, Vec2 b) const {
    std::vector<std::string> ls = wrap(size, b.x);
    // Wrapping doesn't guarantee the width: unwrapped paragraphs and single wide characters can
    // still stick out.
    for (const auto& l : ls)
        if (measure(l, size) > b.x + kFitSlack) return false;
    return blockHeight(ls.size(), size) <= b.y + kFitSlack;
}

const Text::Cache& Text::arranged() const {
    Vec2 b = box();
    float ratio = canvasRatio();
    const void* fonts = &Fonts::current();
    Cache& c = p_cache;
    // Whatever the arrangement depends on is compared here; a new property that affects wrapping
    // or measuring must be added both here and to the assignments below.
    if (c.valid && c.text == text && c.box == b && c.fontSize == fontSize && c.minSize == resizeTextMinSize &&
        c.maxSize == resizeTextMaxSize && c.bold == bold && c.multiline == multiline && c.bestFit == bestFit &&
        c.lineSpacing == lineSpacing && c.ratio == ratio && c.fonts == fonts && c.rightToLeft == rightToLeftLines)
        return c;
    c.valid = true;
    c.text = text;
    c.box = b;
    c.fontSize = fontSize;
    c.minSize = resizeTextMinSize;
    c.maxSize = resizeTextMaxSize;
    c.bold = bold;
    c.multiline = multiline;
    c.rightToLeft = rightToLeftLines;
    c.bestFit = bestFit;
    c.lineSpacing = lineSpacing;
    c.ratio = ratio;
    c.fonts = fonts;
    c.resolved = fontSize;
    if (bestFit) {
        // Limits given in the wrong order are swapped and sizes start at 1: min 20 and max 10
        // search 20 down to 10.
        int lo = std::max(1, std::min(resizeTextMinSize, resizeTextMaxSize));
        int hi = std::max(1, std::max(resizeTextMinSize, resizeTextMaxSize));
        // The smallest size stands when none fits, so the text may then overflow its box.
        c.resolved = lo;
        for (int s = hi; s >= lo; --s)
            if (fits(s, b)) {
                c.resolved = s;
                break;
            }
    }
    c.lines = wrap(c.resolved, b.x);
    return c;
}

int Text::resolvedFontSize() const { return arranged().resolved; }

std::vector<std::string> Text::lines() const { return arranged().lines; }

// Widest paragraph at `fontSize`, without wrapping or best fit.
float Text::preferredWidth() const {
    float w = 0;
    if (text.empty()) return 0;
    for (std::string_view para : splitParagraphs(text)) w = std::max(w, measure(para, fontSize));
    return w;
}

// Wraps at the current box width, so the width has to be settled before this is asked; best fit is
// ignored here.
float Text::preferredHeight() const { return blockHeight(wrap(fontSize, box().x).size(), fontSize); }

float Text::lineAdvance() const { return lineBox(resolvedFontSize()) * lineSpacing; }

std::vector<Text::Line> Text::arrangedLines() const {
    const Cache& c = arranged();
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    int size = c.resolved;
    float advance = lineBox(size) * lineSpacing;
    float block = blockHeight(c.lines.size(), size);
    float top = 0;
    switch (alignment) {
    case TextAnchor::UpperLeft:
    case TextAnchor::UpperCenter:
    case TextAnchor::UpperRight: top = r.yMax(); break;
    case TextAnchor::MiddleLeft:
    case TextAnchor::MiddleCenter:
    // The block is centred with y pointing up: for y 0, height 100 and a block of 40, the top is
    // 70 and the bottom 30.
    case TextAnchor::MiddleRight: top = r.y + r.h / 2 + block / 2; break;
    default: top = r.y + block; break;
    }
    std::vector<Line> out;
    out.reserve(c.lines.size());
    for (size_t i = 0; i < c.lines.size(); ++i) {
        float w = measure(c.lines[i], size);
        float x = r.x;
        switch (alignment) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        // A line wider than the rectangle sticks out equally on both sides.
        case TextAnchor::LowerCenter: x = r.x + (r.w - w) / 2; break;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight: x = r.xMax() - w; break;
        default: break;
        }
        // The position is the left end and top of the line; later lines have a smaller y.
        out.push_back({c.lines[i], {x, top - float(i) * advance}, w});
    }
    return out;
}

} // namespace platform
