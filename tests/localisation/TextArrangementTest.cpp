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

TEST(DisplayOrder, OnlyTextsWithRightToLeftLettersAreTurned) {
    for (auto [text, rtl] : std::vector<std::pair<std::string, bool>>{
             {"My level 2", false}, {"השלב שלי", true}, {"Level ש", true}, {"\u200F", false}, {"", false}, {"\xD7", false}}) {
        EXPECT_EQ(HasRightToLeft(text), rtl) << text;
        EXPECT_EQ(ForDisplay(text), rtl ? ToVisualOrder(text) : text) << text;
    }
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
