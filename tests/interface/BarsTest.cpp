// The bars of a level: the top bar's label and buttons, and the Runway points bar.
#include <string>
#include <vector>

#include "flow/GameFlowManager.h"
#include "interface/InterfaceManager.h"
#include "interface/RunwayStatus.h"
#include "interface/Style.h"
#include "interface/TopBar.h"
#include "platform/Audio.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Ui.h"
#include "tests/interface/InterfaceScene.h"

using namespace platform;

// Checks the bars on a built interface scene, reading what a player would see or hear: label text,
// shown buttons, star sprites, positions on screen and played sounds.
class BarsTest : public InterfaceScene {
protected:
    // Full, empty, or "mixed" when a group shows both.
    static std::string Stars(const RectTransform* group, const SpritePtr& full) {
        // Counts the images showing the full sprite: all of them gives "full", none gives "empty".
        // The full case is tested first, so a group without images would also read "full".
        std::vector<Image*> images;
        group->node()->getComponentsInChildren<Image>(images);
        int f = 0;
        for (Image* i : images) f += i->sprite == full;
        return f == static_cast<int>(images.size()) ? "full" : f == 0 ? "empty" : "mixed";
    }
    // Counts over the mixer's whole log, not since the last call, so the totals a test expects add
    // up from step to step.
    int StarSounds() const {
        int n = 0;
        for (const std::string& name : Mixer::instance().playedLog()) n += name == "star";
        return n;
    }
};

// The index counts from 0 and the label from 1, so 4 of 10 reads "Level 5 / 10". A total of 1
// gives "Level 1" whatever the index, and a total of -1 keeps the number but drops the total:
// index 6 reads "Level 7".
TEST_F(BarsTest, LevelLabelNamesThePlaceInTheSeries) {
    struct Case {
        int index, total;
        const char* want;
    };
    flow->SetCurrentWorld("campaignRegular");
    for (const Case& c : {Case{4, 10, "Level 5 / 10"}, Case{0, 1, "Level 1"}, Case{3, 1, "Level 1"},
                          Case{6, -1, "Level 7"}, Case{0, 5, "Level 1 / 5"}}) {
        SCOPED_TRACE(c.want);
        im->topBar->Activate(c.index, c.total, false);
        EXPECT_EQ(im->topBar->CurrentLevelText->text, c.want);
    }
}

TEST_F(BarsTest, TopBarButtonsFollowTheWorld) {
    TopBar* bar = im->topBar;
    struct Case {
        const char* world;
        bool editor, sound, saveAndClear, shadow;
        const char* label;
    };
    // The sound button gives way to save and clear in the editor, and the bottom shadow belongs to
    // Runway alone among these three.
    for (const Case& c : {Case{"campaignRegular", false, true, false, false, "Level 2 / 3"},
                          Case{"campaignRunway", false, true, false, true, "Level 2 / 3"},
                          Case{"editor", true, false, true, false, "Editor"}}) {
        SCOPED_TRACE(c.world);
        flow->SetCurrentWorld(c.world);
        // Index 1 of 3 gives "Level 2 / 3"; with the editor flag set, the same numbers are ignored
        // and the label reads "Editor".
        bar->Activate(1, 3, c.editor);
        Run(700); // the buttons bounce in
        EXPECT_EQ(bar->CurrentLevelText->text, c.label);
        EXPECT_EQ(Shown(bar->SoundButton), c.sound);
        EXPECT_EQ(Shown(bar->SaveButton), c.saveAndClear);
        EXPECT_EQ(Shown(bar->ClearButton), c.saveAndClear);
        EXPECT_FALSE(Shown(bar->SkipLevelButton));
        EXPECT_TRUE(Shown(bar->OptionsButton));
        EXPECT_EQ(Shown(bar->BottomShadow), c.shadow);
    }
}

TEST_F(BarsTest, SoundButtonShowsTheSoundSetting) {
    // Looks the sprite up afresh at each call, so it can be compared before and after a change.
    auto icon = [&] { return im->topBar->SoundButton->node()->find("Icon")->getComponent<Image>()->sprite; };
    flow->setSoundEnabled(false);
    im->topBar->Activate(0, 1, false);
    EXPECT_EQ(icon(), im->topBar->SoundDisabledSprite);
    flow->setSoundEnabled(true);
    // Activate reads the setting by itself, as the first half shows. For a change while the bar is
    // already up, the test asks for the update explicitly.
    im->topBar->UpdateSoundButtonSprite();
    EXPECT_EQ(icon(), im->topBar->SoundEnabledSprite);
}

TEST_F(BarsTest, TheRunwayBarLetsTheJudgedRowsShowThrough) {
    flow->SetCurrentWorld("campaignRunway");
    im->ShowRunwayTopAndBottomBars(0, 3, 200, 50, 100, 150);
    // Stops the test here if the fill is missing, since the next line reads through the pointer.
    ASSERT_TRUE(im->runwayStatus->BackgroundFill);
    const float runway = im->runwayStatus->BackgroundFill->color.a;
    // The range asks for a clearly see-through fill without fixing the exact alpha; the top bar
    // must stay fully opaque.
    EXPECT_GT(runway, 0.3f);
    EXPECT_LT(runway, 0.7f);
    EXPECT_FLOAT_EQ(im->topBar->BackgroundFill->color.a, 1.0f);
    im->HideTopAndBottomBars();
}

TEST_F(BarsTest, RunwayStarsFillAndEmptyAtTheirThresholdsWithOneSoundEach) {
    RunwayStatus* r = im->runwayStatus;
    // A maximum of 200, with the stars at 50, 100 and 150 points.
    r->Activate(200, 50, 100, 150);
    EXPECT_TRUE(Shown(r));
    for (const RectTransform* g : {r->NormalStars, r->HardStars, r->VeryHardStars}) {
        EXPECT_TRUE(Shown(g));
        EXPECT_EQ(Stars(g, r->FullStar), "empty");
    }
    // Below the first threshold of 50, so no stars fill and no sound is added to the count of 2
    // checked below.
    r->SetPlayerPoints(40);
    r->SetPlayerPoints(120); // crosses two thresholds in one call
    EXPECT_EQ(Stars(r->NormalStars, r->FullStar), "full");
    EXPECT_EQ(Stars(r->HardStars, r->FullStar), "full");
    EXPECT_EQ(Stars(r->VeryHardStars, r->FullStar), "empty");
    EXPECT_EQ(StarSounds(), 2);
    // The call sets the points rather than adding to them: 90 is under 100 but over 50, so only
    // the middle group empties.
    r->SetPlayerPoints(90);
    EXPECT_EQ(Stars(r->NormalStars, r->FullStar), "full");
    EXPECT_EQ(Stars(r->HardStars, r->FullStar), "empty");
    r->SetPlayerPoints(100); // back over the line: full again, no second sound
    EXPECT_EQ(Stars(r->HardStars, r->FullStar), "full");
    EXPECT_EQ(StarSounds(), 2);
    // A negative value is held at 0, which is below every threshold, so all three groups empty.
    r->SetPlayerPoints(-20);
    EXPECT_EQ(r->playerPoints, 0);
    for (const RectTransform* g : {r->NormalStars, r->HardStars, r->VeryHardStars})
        EXPECT_EQ(Stars(g, r->FullStar), "empty");
}

TEST_F(BarsTest, RunwayMarksSitAtTheirShareOfTheBarAndTheBarGlidesToThePoints) {
    RunwayStatus* r = im->runwayStatus;
    r->Activate(200, 50, 100, 150);
    const Rect bar = RectOf(r->PointsSlider)->screenRect();
    // A mark sits at its threshold divided by the maximum: 50 / 200 is a quarter of the bar, 100 /
    // 200 half and 150 / 200 three quarters.
    EXPECT_NEAR(ScreenPos(r->NormalSeparator).x, bar.x + bar.w * 0.25f, 0.01f);
    EXPECT_NEAR(ScreenPos(r->HardStars).x, bar.x + bar.w * 0.5f, 0.01f);
    EXPECT_NEAR(ScreenPos(r->VeryHardSeparator).x, bar.x + bar.w * 0.75f, 0.01f);
    r->SetPlayerPoints(100);
    Step(16);
    // The target is 100 / 200 = 0.5, so the first frame moves the slider from 0 to 0.05.
    EXPECT_NEAR(r->PointsSlider->value(), 0.05f, 1e-5f); // a tenth of the way per frame
    Run(1500);
    EXPECT_FALSE(r->sliderUpdateActive);
    // Compared exactly: steps of a tenth of the remaining way only come closer and closer, so the
    // glide has to end by landing on the target and switching itself off.
    EXPECT_EQ(r->PointsSlider->value(), 0.5f);
    // A new series starts from nothing.
    r->Activate(200, 50, 100, 150);
    EXPECT_EQ(r->playerPoints, 0);
    // The slider is at 0 without a frame in between, so the reset does not glide.
    EXPECT_EQ(r->PointsSlider->value(), 0.0f);
}

TEST_F(BarsTest, InconsistentRunwayThresholdsAreReportedAndStillShown) {
    LogCapture log;
    // Very hard (110) lies below hard (120), and both are over the maximum of 100.
    im->runwayStatus->Activate(100, 50, 120, 110);
    EXPECT_TRUE(log.contains(LogLevel::Error, "points values are incorrect"));
    EXPECT_TRUE(Shown(im->runwayStatus));
}

TEST_F(BarsTest, CloseRunwayThresholdsKeepTheirStarGroupsApartAndInsideTheBar) {
    for (const int width : {1080, 360}) {
        SCOPED_TRACE(width);
        Build(width, width == 1080 ? 1920 : 780);
        // Fetched again for each width, after Build has set up the scene at that size.
        RunwayStatus* r = im->runwayStatus;
        // The last two marks are only a tenth of the bar apart, and the last is close to its end,
        // so the star groups cannot all simply sit centred on their marks.
        r->Activate(100, 60, 85, 95);
        const Rect bar = RectOf(r->PointsSlider)->screenRect();
        const Rect normal = r->NormalStars->screenRect(), hard = r->HardStars->screenRect(),
                   veryHard = r->VeryHardStars->screenRect();
        // Half a pixel is allowed for rounding at the bar's right end.
        EXPECT_LE(veryHard.xMax(), bar.xMax() + 0.5f);
        EXPECT_GT(veryHard.x - hard.xMax(), 4.0f) << "the 2-star and 3-star groups read as one row";
        EXPECT_GT(hard.x - normal.xMax(), 4.0f);
        // The separators still mark the thresholds themselves.
        EXPECT_NEAR(ScreenPos(r->HardSeparator).x, bar.x + bar.w * 0.85f, 0.01f);
        // 95 / 100 of the bar: only the star groups may be shifted to make room, not the lines.
        EXPECT_NEAR(ScreenPos(r->VeryHardSeparator).x, bar.x + bar.w * 0.95f, 0.01f);
    }
}
