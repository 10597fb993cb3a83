// Estimated metrics: a character is 0.55 em wide and a line 1.2 em high, so every size
// below can be checked by hand.
#include <cmath>

#include "UiFixture.h"

using namespace uitest;

namespace {

class TextTest : public UiFixture {
protected:
    Text* text(const std::string& s, Vec2 box, int size = 20) {
        auto* t = element("Text", box)->node()->addComponent<Text>();
        t->text = s;
        t->fontSize = size;
        return t;
    }
};

using Lines = std::vector<std::string>;

} // namespace

TEST_F(TextTest, WrapsAtWordsAndBreaksWordsWiderThanTheBox) {
    struct Case {
        const char* text;
        Lines expected;
    };
    // 20 units per character x 0.55 = 11 units; a 100-unit box holds 9 characters.
    const Case cases[] = {
        {"one two three\nfour", {"one two", "three", "four"}},
        {"abcdefghijkl", {"abcdefghi", "jkl"}},
        {"a\n\nb", {"a", "", "b"}},
        {"nine char", {"nine char"}}, // exactly 99 units
        {"", {}},
        // Hebrew (two bytes a letter) is cut between letters, never inside one.
        {"אבגדהוזחטיכלמ", {"אבגדהוזחט", "יכלמ"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Text* t = text(c.text, {100, 500});
        EXPECT_EQ(t->lines(), c.expected);
        t->multiline = false;
        Lines unwrapped;
        if (*c.text) {
            std::string s = c.text;
            size_t start = 0, nl;
            while ((nl = s.find('\n', start)) != std::string::npos) {
                unwrapped.push_back(s.substr(start, nl - start));
                start = nl + 1;
            }
            unwrapped.push_back(s.substr(start));
        }
        EXPECT_EQ(t->lines(), unwrapped);
        t->node()->destroy();
    }
}

TEST_F(TextTest, ABoxNarrowerThanOneCharacterStillEndsOneCharacterALine) {
    Text* t = text("abc", {1, 500});
    EXPECT_EQ(t->lines(), (Lines{"a", "b", "c"}));
}

TEST_F(TextTest, BestFitPicksTheLargestWholeSizeThatFits) {
    struct Case {
        const char* name;
        const char* text;
        bool multiline;
        Vec2 box;
        int minSize, maxSize, expected;
    };
    const Case cases[] = {
        // 10 characters in 220 units: 5.5 s <= 220.
        {"single line, width bound", "ABCDEFGHIJ", false, {220, 100}, 10, 60, 40},
        // Height bound: 1.2 s <= 30.
        {"single line, height bound", "AB", false, {500, 30}, 10, 60, 25},
        // Two words a line fit up to 22 (9 chars in 110) but four one-word lines fit up
        // to 27 (4 x 1.2 s <= 130): the larger size wins although it wraps more.
        {"multiline, more lines at a larger size", "aaaa bbbb cccc dddd", true, {110, 130}, 10, 40, 27},
        {"fits at the maximum", "ok", true, {500, 500}, 10, 40, 40},
        {"nothing fits: the minimum", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", false, {100, 100}, 12, 40, 12},
    };
    for (auto sc : {Vec2{1080, 1920}, Vec2{720, 1280}}) {
        Screen::set(int(sc.x), int(sc.y)); // sizes are canvas units on every screen
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " at " << sc.x << "x" << sc.y);
            Text* t = text(c.text, c.box);
            t->multiline = c.multiline;
            t->bestFit = true;
            t->resizeTextMinSize = c.minSize;
            t->resizeTextMaxSize = c.maxSize;
            EXPECT_EQ(t->resolvedFontSize(), c.expected);
            t->bestFit = false;
            EXPECT_EQ(t->resolvedFontSize(), 20);
            t->node()->destroy();
        }
    }
}

TEST_F(TextTest, BestFitCountsLineSpacing) {
    Text* t = text("a\nb\nc", {500, 100});
    t->bestFit = true;
    t->resizeTextMinSize = 5;
    t->resizeTextMaxSize = 100;
    // Block height 1.2 s (1 + 2 x spacing).
    EXPECT_EQ(t->resolvedFontSize(), 27); // 1.2 s x 3 <= 100
    t->lineSpacing = 0.5f;
    EXPECT_EQ(t->resolvedFontSize(), 41); // 1.2 s x 2 <= 100
}

TEST_F(TextTest, PreferredSizeUsesTheSetFontSize) {
    Text* t = text("abc\nabcdef", {60, 10}, 20);
    t->bestFit = true; // does not change the preferred size
    t->resizeTextMinSize = 5;
    EXPECT_FLOAT_EQ(t->preferredWidth(), 6 * 11.0f);
    // Wrapped at the box width (5 characters): "abc", "abcde", "f".
    EXPECT_FLOAT_EQ(t->preferredHeight(), 3 * 24.0f);
    t->multiline = false;
    EXPECT_FLOAT_EQ(t->preferredHeight(), 2 * 24.0f);
    t->text.clear();
    EXPECT_FLOAT_EQ(t->preferredWidth(), 0);
}

TEST_F(TextTest, MeasuresAtScreenPixelsWithTheInstalledFonts) {
    // Metrics that are not linear in the size: whole pixels, rounded down.
    struct PixelFonts : Fonts {
        float measureWidth(std::string_view s, float px, bool) const override {
            return float(s.size()) * std::floor(px * 0.5f);
        }
        float lineHeight(float px) const override { return std::floor(px); }
    };
    Fonts::install(std::make_shared<PixelFonts>());
    Screen::set(540, 960); // ratio 0.5
    Text* t = text("abcd", {100, 100}, 21);
    // 21 units -> 10.5 px -> 5 px a character -> 20 px -> 40 canvas units.
    EXPECT_FLOAT_EQ(t->preferredWidth(), 40);
}

TEST_F(TextTest, ArrangedLinesFollowTheAlignment) {
    Text* t = text("ab\nabcd", {100, 100}, 20); // widths 22 and 44, lines 24 high
    struct Case {
        TextAnchor anchor;
        float x0, x1, top0;
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, -50, -50, 50},
        {TextAnchor::MiddleCenter, -11, -22, 24},
        {TextAnchor::LowerRight, 50 - 22, 50 - 44, -50 + 48},
    };
    for (const Case& c : cases) {
        t->alignment = c.anchor;
        auto lines = t->arrangedLines();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_FLOAT_EQ(lines[0].topLeft.x, c.x0);
        EXPECT_FLOAT_EQ(lines[1].topLeft.x, c.x1);
        EXPECT_FLOAT_EQ(lines[0].topLeft.y, c.top0);
        EXPECT_FLOAT_EQ(lines[1].topLeft.y, c.top0 - 24);
        EXPECT_FLOAT_EQ(lines[1].width, 44);
    }
}
