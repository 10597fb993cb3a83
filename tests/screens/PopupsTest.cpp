// The level popups: titles by stars and reasons, times and points, guides and confirmations.
#include "flow/GameFlowManager.h"
#include "interface/InterfaceManager.h"
#include "interface/Star.h"
#include "interface/TextFit.h"
#include "interface/popups/PopupConfirmation.h"
#include "interface/popups/PopupGuide.h"
#include "interface/popups/PopupLevelComplete.h"
#include "interface/popups/PopupLevelFailed.h"
#include "platform/Node.h"
#include "platform/Ui.h"
#include "tests/screens/ScreenFixture.h"

namespace {

// Shows each popup with chosen arguments and reads back its texts, sprites and visible parts. Most
// tests call the popup object directly, while those that go through the interface manager and the
// automation state are skipped unless the scene is integrated. Every test starts from a fresh
// boot, but within a test the same popup is shown again and again. The expectations therefore also
// prove that nothing from the previous showing is left behind, which makes the order of the cases
// matter.
bool shown(const platform::Component* c) { return c && c->node()->activeSelf(); }
// Reads the text through the component that TextFit finds for the button, so the button must have
// a label.
std::string label(const platform::Button* b) { return TextFit::ButtonLabel(b)->text; }

class Popups : public ScreenFixture {
protected:
    void SetUp() override {
        // The base set-up has to run first, because BootScreens builds on the fixture it prepares.
        ScreenFixture::SetUp();
        BootScreens(1080, 1920, true);
    }
};

TEST_F(Popups, LevelCompleteTitleFollowsTheStarsAndOnlyEarnedStarsFill) {
    // Indexed by the number of stars, from 0 to 3.
    const char* titles[] = {"Nice!", "Great!", "Excellent!", "Amazing!"};
    for (int d = 0; d <= 3; ++d) {
        SCOPED_TRACE(d);
        levelComplete->ActivateForTimedMission(d, 30000, false);
        EXPECT_EQ(levelComplete->TitleText->text, titles[d]);
        // Compares pointers: titleText() must hand out this very widget, not another one with the
        // same words.
        EXPECT_EQ(levelComplete->titleText(), levelComplete->TitleText);
        EXPECT_EQ(label(levelComplete->ContinueButton), "Continue");
        EXPECT_EQ(label(levelComplete->QuitButton), "Quit");
        // The fills pop in with their sound well after the popup: wait for the last one.
        Wait(1500);
        Star* stars[] = {levelComplete->Star1, levelComplete->Star2, levelComplete->Star3};
        // All three stars stay visible and just the fills differ: with d = 2, Star1 and Star2 are
        // filled and Star3 is an empty outline.
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(shown(stars[i]));
            EXPECT_EQ(shown(stars[i]->Fill), i < d) << "star " << i + 1;
        }
    }
    // 7 is outside the range of 0 to 3 stars; the title must then be empty, not the "Amazing!"
    // left from the last round.
    levelComplete->ActivateForTimedMission(7, 30000, false);
    EXPECT_EQ(levelComplete->TitleText->text, "");
    // Continue and Quit pop in at their own fixed delays.
    EXPECT_FLOAT_EQ(levelComplete->manualButtonsDelay.at("ContinueButton"), 1.4f);
    EXPECT_FLOAT_EQ(levelComplete->manualButtonsDelay.at("QuitButton"), 1.6f);
}

TEST_F(Popups, LevelCompleteSplitsTheTimeAndShowsPointsOutOfTheMost) {
    struct Case {
        long long ms;
        const char* value;
        const char* unit;
    };
    // Below a minute the time is cut to tenths, not rounded: 59999 ms reads "59.9", where rounding
    // would give "60.0". From 60000 ms on it is minutes and seconds, so 600000 ms reads "10:00".
    for (const Case c : {Case{59999, "59.9", "sec"}, Case{60000, "1:00", "min"}, Case{600000, "10:00", "min"},
                         Case{12345, "12.3", "sec"}}) {
        SCOPED_TRACE(c.ms);
        // The last argument marks a best time, which adds "(best)" beside the value.
        levelComplete->ActivateForTimedMission(2, c.ms, true);
        EXPECT_EQ(levelComplete->missionType, "time");
        EXPECT_EQ(levelComplete->CompletionTimeValueText->text, c.value);
        EXPECT_EQ(levelComplete->CompletionTimeUnitText->text, c.unit);
        EXPECT_EQ(levelComplete->BestTimeText->text, "(best)");
        EXPECT_TRUE(shown(levelComplete->Clock));
        EXPECT_FALSE(shown(levelComplete->PointsPanel));
        EXPECT_FALSE(shown(levelComplete->PointsEarnedText));
    }
    // Follows the timed cases on the same popup, so it must clear their "(best)" and swap the
    // clock and time for the points panel.
    levelComplete->ActivateForRunwayMission(1, 850, 1000, false);
    EXPECT_EQ(levelComplete->missionType, "runway");
    EXPECT_EQ(levelComplete->PointsEarnedText->text, "850 / 1000");
    EXPECT_EQ(levelComplete->BestTimeText->text, "");
    EXPECT_TRUE(shown(levelComplete->PointsPanel));
    EXPECT_FALSE(shown(levelComplete->Clock));
    EXPECT_FALSE(shown(levelComplete->CompletionTimeValueText));
}

TEST_F(Popups, LevelFailedTitleSaysWhy) {
    struct Case {
        std::string reason, title;
        bool clock; // only running out of time shows the clock
    };
    // The time-up case comes first, so the later ones also show that its clock picture gets
    // replaced. The unknown reason at the end is kept as given but has no title.
    for (const Case& c : {Case{"timeUp", "Time is up", true}, Case{"oneTouchFingerUp", "You missed a spot", false},
                          Case{"oneTouchWrongTile", "Incorrect selection", false},
                          Case{"notEnoughPoints", "Not enough points", false}, Case{"somethingElse", "", false}}) {
        levelFailed->ShowMessage(c.reason);
        EXPECT_EQ(levelFailed->reason(), c.reason);
        EXPECT_EQ(levelFailed->titleText()->text, c.title);
        // The icon may be absent from the popup, and its picture is then not checked.
        if (levelFailed->ReasonIcon) {
            // Works in both directions: running out of time must use the clock sprite, and any
            // other reason in the table must not.
            EXPECT_EQ(levelFailed->ReasonIcon->sprite == levelFailed->TimeUpSprite, c.clock) << c.reason;
        }
        EXPECT_EQ(label(levelFailed->RetryButton), "Retry");
        EXPECT_EQ(label(levelFailed->QuitButton), "Quit");
    }
}

TEST_F(Popups, AutomationReportsTheFailedPopupWithItsReasonAndTitle) {
    if (!Integrated()) GTEST_SKIP() << "the game's scene has no interface yet";
    im()->OpenLevelFailedPopup("oneTouchWrongTile");
    // Gives the popup time to open before the state is read.
    Wait(500);
    nlohmann::json popup = State()["popup"];
    ASSERT_TRUE(popup.is_object());
    EXPECT_EQ(popup["name"], "PopupLevelFailed");
    // The reason comes back as it was passed in, while the title is the text derived from it.
    EXPECT_EQ(popup["reason"], "oneTouchWrongTile");
    EXPECT_EQ(popup["title"], "Incorrect selection");
    EXPECT_TRUE(ShowsButton("RetryButton"));
    EXPECT_TRUE(ShowsButton("QuitButton"));
}

TEST_F(Popups, GuideShowsItsTypesExtras) {
    // The first-level guide takes its description from the current world: Endless has none, the
    // one-touch world explains its rule. The world must therefore be set before ShowGuide.
    game().SetCurrentWorld("endless");
    guide->ShowGuide(PopupGuide::GUIDE_FIRST_LEVEL, 0);
    EXPECT_EQ(guide->GuideTitle->text, "Tip");
    EXPECT_EQ(guide->GuideDescription->text, "");
    game().SetCurrentWorld("campaignOneTouch");
    guide->ShowGuide(PopupGuide::GUIDE_FIRST_LEVEL, 0);
    EXPECT_EQ(guide->GuideDescription->text, "Complete levels without lifting your finger");

    // The second argument is the cost, shown as text under the label.
    guide->ShowGuide(PopupGuide::GUIDE_FEATURE_LOCKED, 24);
    EXPECT_EQ(guide->guideType, "featureLocked");
    EXPECT_EQ(guide->GuideTitle->text, "Feature locked");
    EXPECT_EQ(guide->GuideDescription->text, "Stars required:");
    EXPECT_TRUE(shown(guide->StarIcon));
    EXPECT_TRUE(shown(guide->StarsRequiredText));
    EXPECT_EQ(guide->StarsRequiredText->text, "24");

    // Shown right after the locked guide, so the star and the number must be hidden again and one
    // world icon put in their place.
    guide->ShowGuide(PopupGuide::GUIDE_FEATURE_UNLOCKED_WORLD_MIXED, 0);
    EXPECT_EQ(guide->GuideTitle->text, "Feature unlocked");
    EXPECT_TRUE(shown(guide->GuideIcon)); // the Jungle icon
    EXPECT_FALSE(shown(guide->StarIcon));
    EXPECT_FALSE(shown(guide->StarsRequiredText));
    for (platform::Image* other : {guide->SaveIcon, guide->EndlessIcon, guide->CustomIcon, guide->OneTouchIcon,
                                   guide->RunwayIcon, guide->ReverseIcon})
        EXPECT_FALSE(shown(other));
    EXPECT_EQ(guide->GuideDescription->alignment, platform::TextAnchor::MiddleCenter);
}

TEST_F(Popups, ConfirmationShowsTheButtonsOfItsType) {
    struct Case {
        std::string type, title;
        bool yesNo, ok;
        std::string yes, no;
    };
    // The "rateUs" case renames both buttons, and the cases after it expect "Yes" and "No" again,
    // so every activation has to restore the default labels. The unknown type shows no title and
    // none of the three buttons.
    for (const Case& c : {Case{"resetProgress", "Reset progress?", true, false, "Yes", "No"},
                          Case{"rateUs", "Would you like to rate us in the store?", true, false, "Sure!", "No thanks"},
                          Case{"editorLevelEmpty", "Cannot save an empty level", false, true, "Yes", "No"},
                          Case{"thankYouForFeedback", "Thank you for your feedback!", false, true, "Yes", "No"},
                          Case{"other", "", false, false, "Yes", "No"}}) {
        SCOPED_TRACE(c.type);
        confirmation->Activate(c.type);
        EXPECT_EQ(confirmation->confirmationType(), c.type);
        EXPECT_EQ(confirmation->TitleText->text, c.title);
        EXPECT_EQ(shown(confirmation->YesButton), c.yesNo);
        EXPECT_EQ(shown(confirmation->NoButton), c.yesNo);
        EXPECT_EQ(shown(confirmation->OKButton), c.ok);
        // Labels are compared even on hidden buttons, so a stale "Sure!" is found before a later
        // type shows it.
        EXPECT_EQ(label(confirmation->YesButton), c.yes);
        EXPECT_EQ(label(confirmation->NoButton), c.no);
        EXPECT_EQ(label(confirmation->OKButton), "OK");
    }
}

TEST_F(Popups, OkOfTheEmptyLevelConfirmationAnswersLikeYes) {
    if (!Integrated()) GTEST_SKIP() << "the game's scene has no interface yet";
    im()->OpenConfirmationPopup(PopupConfirmation::CONFIRMATION_EDITOR_LEVEL_EMPTY);
    Wait(600);
    // This type has no Yes button on show, so OK is the way out; the tap must leave no popup open.
    Tap("OKButton");
    Wait(100);
    EXPECT_TRUE(State()["popup"].is_null());
}

TEST_F(Popups, LockedGuideShowsTheNumberAfterItsLabel) {
    guide->ShowGuide(PopupGuide::GUIDE_FEATURE_LOCKED, 24);
    // The positions are measured after the popup has had time to settle.
    Wait(1500);
    // Screen y grows upwards here, so the larger value is the higher one. This local variable
    // hides the label() helper inside the test.
    const float label = ScreenY(guide->GuideDescription->rectTransform());
    const float number = ScreenY(guide->StarsHolder);
    EXPECT_EQ(guide->StarsRequiredText->text, "24");
    EXPECT_GT(label, number) << "\"Stars required:\" comes first, the number below it";
    // Another guide puts its picture first again.
    guide->ShowGuide(PopupGuide::GUIDE_FEATURE_UNLOCKED_WORLD_ENDLESS, 0);
    // With a picture back above it, the description must sit lower than it did in the locked
    // guide.
    EXPECT_LT(ScreenY(guide->GuideDescription->rectTransform()), label);
}

} // namespace
