#pragma once
// Text fitting and right-to-left display order, free of any font or canvas so it can be
// checked with a fake measurer. The canvas text field supplies the real font metrics.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace TextArrangement {

// Width of `text` on one line at `fontSize`, in canvas units.
using TextMeasurer = std::function<float(std::string_view text, float fontSize)>;

// The text a set-and-arrange call shows: a non-empty key wins and is looked up in the
// current language; an empty key shows the literal (numbers and times built by the caller).
std::string ResolveText(const std::string& textCode, const std::string& text);

// --- line breaking ---------------------------------------------------------------

// Explicit "\n" breaks always; otherwise lines break at spaces so that no line is wider
// than `maxWidth`. A single word wider than the line is cut between characters (never
// inside a UTF-8 sequence). Spaces at a soft break are dropped.
std::vector<std::string> BreakLines(std::string_view text, float fontSize, float maxWidth, const TextMeasurer& measure);

// Width of the widest explicit line (no wrapping): what a single-line field needs.
float PreferredWidth(std::string_view text, float fontSize, const TextMeasurer& measure);

// Height of the text wrapped to `wrapWidth`: number of lines x `lineAdvance` (the distance
// between two lines at this font size).
float PreferredHeight(std::string_view text, float fontSize, float wrapWidth, float lineAdvance,
                      const TextMeasurer& measure);

// --- fitting a text field -----------------------------------------------------------

// The shrink decision of a text field: best-fit is switched on only when the text needs
// more than the box, measured at the set font size. `scaleX` is the field's horizontal
// local scale. Equal is still a fit.
bool NeedsBestFit(bool multiline, float scaleX, float boxWidth, float boxHeight, float preferredWidth,
                  float preferredHeight);

struct FieldSettings {
    float fontSize = 40.0f;  // the font size set in the layout
    int bestFitMinSize = 10; // best-fit limits of the field
    int bestFitMaxSize = 40;
    float lineSpacing = 1.0f;
    // The font's line height at a size (platform::Fonts::lineHeight); the size itself if unset.
    std::function<float(float fontSize)> lineHeight;

    // Distance between two lines at `size`: line height x line spacing.
    float lineAdvance(float size) const { return (lineHeight ? lineHeight(size) : size) * lineSpacing; }
};

// The size best-fit picks: the largest whole size within the limits at which the text fits
// the box (wrapped when multiline); the minimum when none does.
float BestFitFontSize(std::string_view text, bool multiline, float boxWidth, float boxHeight,
                      const FieldSettings& settings, const TextMeasurer& measure);

struct ArrangedText {
    bool bestFit = false;
    float fontSize = 0.0f; // size the text is drawn at
    std::vector<std::string> lines;
};

// Rearranging a field after its text was set: the decision above, then the size and lines
// the field draws.
ArrangedText ArrangeText(std::string_view text, bool multiline, float scaleX, float boxWidth, float boxHeight,
                         const FieldSettings& settings, const TextMeasurer& measure);

// --- icon and label in one button -------------------------------------------------

struct IconLabelInput {
    float backgroundWidth = 0;     // box width of the button's background image
    float labelScaleX = 1;         // label horizontal local scale
    float labelBoxWidth = 0;       // label box width
    float labelPreferredWidth = 0; // label text width at its set font size
    float iconBoxWidth = 0;
    float iconScaleX = 1;
};

struct IconLabelLayout {
    bool labelBestFit = false;
    float iconX = 0;  // anchored x of the icon (y unchanged)
    float labelX = 0; // anchored x of the label (y unchanged)
};

// Centres icon, a 10-unit gap and the label text as one group (shifted left by 0.15 of the
// icon width). A label wider than its box is shrunk and laid out as if 85% of the box wide.
// Assumes centred pivots and a left-aligned label.
IconLabelLayout ArrangeIconAndLabel(const IconLabelInput& in);

// --- right-to-left display order ----------------------------------------------------

// Turns a right-to-left text (Hebrew) from reading order into the order a left-to-right
// renderer must draw it in: the text is reversed, runs of left-to-right content (Latin,
// digits, "%NAME%" placeholders, and spacing or punctuation between two of those) keep
// their own order, and brackets inside right-to-left runs are mirrored. Applying it twice
// gives the input back. The translation table stores Hebrew already converted, so nothing
// runs at play time; this is the rule those texts were written with.
std::string ToVisualOrder(std::string_view logical);
// Whether the text holds letters of a right-to-left script (Hebrew, Arabic).
bool HasRightToLeft(std::string_view text);
// A text in reading order as it must be drawn: right-to-left ones in display order, any
// other unchanged. For what the player types (level names); the table is converted already.
std::string ForDisplay(std::string_view readingOrder);

} // namespace TextArrangement
