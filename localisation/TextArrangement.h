#pragma once
// The decisions around a text field that need no font: which text it shows, whether it
// must shrink, where an icon and its label go, and right-to-left display order. Wrapping
// and the best-fit size itself are the canvas text field's (platform::Text), which has the
// real font metrics.
#include <string>
#include <string_view>

namespace TextArrangement {

// The text a set-and-arrange call shows: a non-empty key wins and is looked up in the
// current language; an empty key shows the literal (numbers and times built by the caller).
std::string ResolveText(const std::string& textCode, const std::string& text);

// --- fitting a text field -----------------------------------------------------------

// The shrink decision of a text field: best-fit is switched on only when the text needs
// more than the box, measured at the set font size. `scaleX` is the field's horizontal
// local scale. Equal is still a fit.
bool NeedsBestFit(bool multiline, float scaleX, float boxWidth, float boxHeight, float preferredWidth,
                  float preferredHeight);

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
