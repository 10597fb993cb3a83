#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "localisation/LanguageManager.h"
#include "localisation/TextArrangement.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"

using namespace TextArrangement;

namespace {

std::size_t codePoints(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// Monospaced stand-in for font metrics: every character is half the font size wide.
const TextMeasurer kMono = [](std::string_view text, float fontSize) {
    return static_cast<float>(codePoints(text)) * fontSize * 0.5f;
};

} // namespace

TEST(TextFitting, SingleLineShrinksOnlyWhenWiderThanItsBox) {
    struct Case {
        bool multiline;
        float scale, boxW, boxH, prefW, prefH;
        bool expected;
    };
    const std::vector<Case> cases = {
        {false, 1, 200, 50, 200, 999, false}, // exactly the box width still fits
        {false, 1, 200, 50, 201, 999, true},  // one unit wider is shrunk
        {false, 2, 200, 50, 101, 0, true},    // the field's scale counts
        {false, 0.5f, 200, 50, 400, 0, false},
        {true, 1, 10, 120, 999, 120, false}, // multiline looks at the height only
        {true, 1, 10, 120, 0, 121, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NeedsBestFit(c.multiline, c.scale, c.boxW, c.boxH, c.prefW, c.prefH), c.expected)
            << c.multiline << " " << c.prefW << " " << c.prefH;
}

TEST(TextFitting, ArrangeKeepsAFittingTextAndShrinksAnOverflowingOneToTheLargestFit) {
    FieldSettings field{40, 10, 40, 1.0f, nullptr};
    // 10 characters at 40 = 200 units: fits a 200 box exactly.
    auto fits = ArrangeText("0123456789", false, 1, 200, 60, field, kMono);
    EXPECT_FALSE(fits.bestFit);
    EXPECT_EQ(fits.fontSize, 40);
    EXPECT_EQ(fits.lines, std::vector<std::string>{"0123456789"});

    // 11 characters: 220 at 40; the largest whole size with 11 x s/2 <= 200 is 36.
    auto shrunk = ArrangeText("0123456789A", false, 1, 200, 60, field, kMono);
    EXPECT_TRUE(shrunk.bestFit);
    EXPECT_EQ(shrunk.fontSize, 36);

    // Far too long: best-fit stops at its minimum.
    auto clamped = ArrangeText(std::string(200, 'x'), false, 1, 200, 60, field, kMono);
    EXPECT_TRUE(clamped.bestFit);
    EXPECT_EQ(clamped.fontSize, 10);

    // Multiline: three 40-high lines need 120 > 100; at 33 they still wrap to three lines
    // (99 high), at 34 they would not fit.
    FieldSettings para{40, 10, 40, 1.0f, nullptr};
    auto wrapped = ArrangeText("aaaa bbbb cccc", true, 1, 100, 100, para, kMono);
    EXPECT_TRUE(wrapped.bestFit);
    EXPECT_EQ(wrapped.fontSize, 33);
    EXPECT_EQ(wrapped.lines, (std::vector<std::string>{"aaaa", "bbbb", "cccc"}));
    // With the font's own line height (1.2 em, spacing 1.25 -> 1.5 em a line) the fit is smaller.
    para.lineSpacing = 1.25f;
    para.lineHeight = [](float size) { return size * 1.2f; };
    EXPECT_EQ(ArrangeText("aaaa bbbb cccc", true, 1, 100, 100, para, kMono).fontSize, 22);
}

TEST(TextFitting, BreakLinesWrapsAtSpacesHonoursNewlinesAndCutsLongWordsWhole) {
    // width per character at size 10 is 5; a 40-unit line holds 8 characters.
    EXPECT_EQ(BreakLines("one two three four", 10, 40, kMono),
              (std::vector<std::string>{"one two", "three", "four"}));
    EXPECT_EQ(BreakLines("one\n\ntwo", 10, 40, kMono), (std::vector<std::string>{"one", "", "two"}));
    EXPECT_EQ(BreakLines("abcdefghijkl xy", 10, 40, kMono), (std::vector<std::string>{"abcdefgh", "ijkl xy"}));
    EXPECT_TRUE(BreakLines("", 10, 40, kMono).empty());
    // A box narrower than one character still ends, one character per line.
    EXPECT_EQ(BreakLines("abc", 10, 1, kMono), (std::vector<std::string>{"a", "b", "c"}));
    // Hebrew (two bytes a letter) is cut between letters, never inside one.
    auto hebrew = BreakLines("םישדחםיבלשרוציל", 10, 20, kMono);
    ASSERT_EQ(hebrew.size(), 4u);
    for (const auto& line : hebrew) {
        EXPECT_EQ(line.size() % 2, 0u) << line;
        EXPECT_LE(codePoints(line), 4u);
    }
    EXPECT_FLOAT_EQ(PreferredHeight("one two three four", 10, 40, 12.0f, kMono), 36.0f);
    EXPECT_FLOAT_EQ(PreferredWidth("ab\nabcd", 10, kMono), 20.0f);
}

TEST(TextFitting, IconAndLabelAreCentredAsOneGroup) {
    // Label fits: p = 200, s = 1, iw = 60.
    IconLabelInput in{400, 1, 300, 200, 60, 1};
    auto fit = ArrangeIconAndLabel(in);
    EXPECT_FALSE(fit.labelBestFit);
    EXPECT_FLOAT_EQ(fit.iconX, -(100 + 9 + 5));
    EXPECT_FLOAT_EQ(fit.labelX, fit.iconX + 30 + 10 + 150);
    // The label box starts 10 units right of the icon's right edge.
    EXPECT_FLOAT_EQ((fit.labelX - 150) - (fit.iconX + 30), 10);

    // Label wider than its box: shrunk and laid out at 85% of the box.
    in.labelPreferredWidth = 350;
    auto shrunk = ArrangeIconAndLabel(in);
    EXPECT_TRUE(shrunk.labelBestFit);
    EXPECT_FLOAT_EQ(shrunk.iconX, -(300 * 0.85f * 0.5f + 9 + 5));

    // Scales of label and icon enter as the layout formula has them.
    IconLabelInput scaled{400, 0.5f, 300, 200, 40, 1.5f};
    auto s = ArrangeIconAndLabel(scaled);
    EXPECT_FLOAT_EQ(s.iconX, -(0.5f * 200 * 0.5f + 0.15f * 60 + 5));
    EXPECT_FLOAT_EQ(s.labelX, s.iconX + 30 + 10 + 0.5f * 300 * 0.5f);
}

TEST(DisplayOrder, RightToLeftTextIsReversedWithLeftToRightRunsKept) {
    struct Case {
        std::string logical, visual;
    };
    const std::vector<Case> cases = {
        {"זמן: %TIME%", "%TIME% :ןמז"},
        {"שלב %X% / %Y%", "%X% / %Y% בלש"},
        {"שלב %X%", "%X% בלש"},
        {"(שיא)", "(איש)"},                                   // brackets are mirrored
        {"מה דעתך על Glintpuzzle עד עכשיו?", "?וישכע דע Glintpuzzle לע ךתעד המ"},
        {"אנא המתן...", "...ןתמה אנא"},
        {"Reset progress", "Reset progress"},                 // no right-to-left content: unchanged
        {"50% הנחה", "החנה 50%"},                             // a lone % is not a placeholder
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToVisualOrder(c.logical), c.visual) << c.logical;
        EXPECT_EQ(ToVisualOrder(c.visual), c.logical) << c.visual;
    }
    // Malformed bytes are carried along, not dropped or split further.
    const std::string bad = "א\xFF" "ב";
    EXPECT_EQ(ToVisualOrder(bad).size(), bad.size());
    EXPECT_EQ(ToVisualOrder(ToVisualOrder(bad)), bad);
}

TEST(ResolveText, AKeyWinsOverTheLiteral) {
    platform::Clock::install(std::make_shared<platform::ManualClock>());
    platform::Engine::reset();
    {
        platform::LogCapture log;
        EXPECT_EQ(ResolveText("general_ok", ""), "NA"); // no manager yet: the scene is still being laid out
        EXPECT_EQ(log.count(platform::LogLevel::Error), 0);
    }
    auto* lm = platform::Node::create("LanguageManager")->addComponent<LanguageManager>();
    lm->Initialize();
    lm->SetLanguage(LanguageManager::GERMAN);
    EXPECT_EQ(ResolveText("general_quit", "ignored"), "Beenden");
    EXPECT_EQ(ResolveText("", "01:23"), "01:23");
    EXPECT_EQ(ResolveText("unknown", "x"), "NA");
    platform::Engine::reset();
}
