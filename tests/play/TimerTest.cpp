// The level timer, the countdown text and the time texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/LevelCreator.h"
#include "flow/Utils.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Ui.h"
#include "play/CountdownTimer.h"
#include "interface/LevelTimer.h"
#include "tests/play/PlayHarness.h"

using namespace playtest;
using platform::LogCapture;

namespace {

struct TimeText {
    std::int64_t ms;
    const char* text;
};

TEST(TimeTexts, ResultTextBySecondsOrMinutes) {
    // Below 60000 ms the text has tenths of a second, cut off and not rounded: 59999 gives 59.9,
    // never 60.0. From 60000 on it has minutes and two-digit whole seconds, so 65432 gives 1:05.
    for (const TimeText& t : {TimeText{12345, "12.3 sec"}, TimeText{65432, "1:05 min"}, TimeText{59999, "59.9 sec"},
                              TimeText{60000, "1:00 min"}, TimeText{0, "0.0 sec"}, TimeText{600000, "10:00 min"}})
        EXPECT_EQ(Utils::GetTimeByMinAndSec(t.ms), t.text) << t.ms;
}

TEST(TimeTexts, ClockHelpersReadTheInstalledClock) {
    PlayHarness h;
    // The base is a whole number of 86400-second days plus 123 ms, so the clock stands 4567
    // seconds into a UTC day. The start of today must therefore be a multiple of 86400 and at most
    // one day behind.
    h.clock->set(1767225600123 + 86400 * 1000LL * 3 + 4567000);
    EXPECT_EQ(Utils::CurrentTimestampMeeleSec(), h.clock->nowMs());
    EXPECT_EQ(Utils::CurrentTimestamp(), static_cast<int>(h.clock->nowMs() / 1000));
    EXPECT_EQ(Utils::GetTodayStartTimestamp() % 86400, 0);
    EXPECT_LE(h.clock->nowMs() / 1000 - Utils::GetTodayStartTimestamp(), 86400);
}

class LevelTimerTest : public ::testing::Test {
protected:
    PlayHarness h;
    // Bound from h while the fixture is constructed, so h has to stay declared above it.
    LevelTimer& t = *h.timer;
    std::string Text() const { return t.TimeLeftText->text; }
    // Judges a star group by the first image found under it; a group without images counts as not
    // full.
    bool Full(platform::RectTransform* group) const {
        std::vector<platform::Image*> images;
        group->node()->getComponentsInChildren<platform::Image>(images);
        return !images.empty() && images.front()->sprite == t.FullStar;
    }
    int overs = 0;
    platform::Connection counting;
    void SetUp() override {
        h.SetWorld(LevelCreator::WORLD_CAMPAIGN_REGULAR);
        counting = t.CountdownOver.connect([this] { ++overs; });
    }
};

TEST_F(LevelTimerTest, TextsAndBarFollowTheClock) {
    t.Activate(75, 60000, 30000);
    EXPECT_EQ(Text(), "1:15");
    EXPECT_FLOAT_EQ(t.TimeSlider->value(), 1);
    h.Wait(66 * 1000);
    EXPECT_EQ(Text(), "0:09");
    // 75 - 66 leaves 9 seconds, a fill of 0.12. The tolerance of 0.01 is worth 0.75 seconds, which
    // absorbs the frame step.
    EXPECT_NEAR(t.TimeSlider->value(), 9.0 / 75, 0.01);
    // Writes the text straight from its argument, so it can show more than the 75 seconds of the
    // running level.
    t.ShowTimeLeft(600);
    EXPECT_EQ(Text(), "10:00");
}

TEST_F(LevelTimerTest, StarsEmptyAtTheirLimitsEvenWhenFramesSkipSeconds) {
    t.Activate(60, 40000, 20000);
    EXPECT_TRUE(Full(t.HardStars));
    EXPECT_TRUE(Full(t.VeryHardStars));
    h.Wait(19000);
    EXPECT_TRUE(Full(t.VeryHardStars));
    // One late frame jumps from 41 s left to 16 s left: both limits lie inside the jump.
    h.clock->advance(25000);
    // A frame of zero length lets the timer see the advanced clock without adding time: 60 - 19 -
    // 25 leaves 16.
    h.Frame(0);
    EXPECT_FALSE(Full(t.VeryHardStars));
    EXPECT_FALSE(Full(t.HardStars));
    EXPECT_EQ(t.secondsLeft, 16);
    EXPECT_EQ(overs, 0);
}

TEST_F(LevelTimerTest, RunsOutOnceAndNeverShowsANegativeTime) {
    t.Activate(3, 2000, 1000);
    // The clock lands two seconds past the end in one step, so the text and the bar must be held
    // at zero and the event must still fire.
    h.clock->advance(5000);
    h.Frame(0);
    EXPECT_EQ(overs, 1);
    EXPECT_FALSE(t.timerActive);
    EXPECT_EQ(Text(), "0:00");
    EXPECT_FLOAT_EQ(t.TimeSlider->value(), 0);
    h.Wait(2000);
    EXPECT_EQ(overs, 1);
}

TEST_F(LevelTimerTest, PausesAreExcluded) {
    t.Activate(60, 40000, 20000);
    h.Wait(5008);
    const std::int64_t before = t.currentLevelTime();
    t.PauseTimer();
    h.Wait(10000);
    // Read while paused, the time still includes the pause so far.
    EXPECT_NEAR(static_cast<double>(t.currentLevelTime()), static_cast<double>(before) + 10000, 40);
    // The countdown stands still during the pause even though currentLevelTime keeps growing.
    // 54.992 seconds were left when it began, and that is held as 55.
    EXPECT_EQ(t.secondsLeft, 55);
    t.UnpauseTimer();
    h.Frame(0);
    // Unpausing takes the whole pause out of the elapsed time, which returns to its value from
    // before the pause.
    EXPECT_NEAR(static_cast<double>(t.currentLevelTime()), static_cast<double>(before), 40);
    EXPECT_EQ(t.secondsLeft, 55);
    EXPECT_TRUE(Full(t.VeryHardStars));
}

TEST_F(LevelTimerTest, ANewRunForgetsAnEarlierPause) {
    t.Activate(60, 40000, 20000);
    t.PauseTimer();
    h.Wait(3000);
    // Starts again without unpausing. Activate has to clear both the paused flag and the earlier
    // pause time, or the 3 seconds spent paused would distort the new run's elapsed time.
    t.Activate(30, 20000, 10000);
    h.Frame(0);
    EXPECT_EQ(t.secondsLeft, 30);
    EXPECT_EQ(t.currentLevelTime(), 0);
    EXPECT_FALSE(t.timerPaused);
}

TEST_F(LevelTimerTest, TicksSitWhereTheFillReachesEachLimit) {
    t.Activate(60, 45000, 15000);
    const platform::Rect bar = t.TimeSlider->node()->getComponent<platform::RectTransform>()->screenRect();
    // The fill is time left over total time, so it shrinks towards the left edge. With 60 seconds,
    // the two marks fall at 15/60 = 0.25 and 45/60 = 0.75; the hard stars last longer and so get
    // the lower mark.
    EXPECT_NEAR(t.HardSeparator->position().x, bar.x + bar.w * 0.25f, 0.5f);
    EXPECT_NEAR(t.VeryHardStars->position().x, bar.x + bar.w * 0.75f, 0.5f);
    EXPECT_TRUE(t.HardSeparator->node()->activeSelf());
}

TEST_F(LevelTimerTest, LimitsBeyondTheWholeTimeAreLoggedAndTheTimerStillRuns) {
    LogCapture log;
    // The whole time is 10000 ms, so the 20000 limit can't fall within it. The capture is created
    // first so that it sees the error logged here.
    t.Activate(10, 20000, 5000);
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, "timer values are incorrect"));
    EXPECT_TRUE(t.timerActive);
}

TEST_F(LevelTimerTest, TheEditorShowsNoBar) {
    h.SetWorld(LevelCreator::WORLD_EDITOR);
    t.Activate(0, 0, 0);
    for (platform::Component* c : std::vector<platform::Component*>{t.TimeSlider, t.TimeLeftText, t.HardStars,
                                                                    t.VeryHardStars, t.HardSeparator,
                                                                    t.VeryHardSeparator, t.ClockImage})
        EXPECT_FALSE(c->node()->activeSelf()) << c->node()->name();
    EXPECT_FALSE(t.timerActive);
}

TEST_F(LevelTimerTest, StoppingAtTheEndOfAMissionKeepsTheVisuals) {
    t.Activate(30, 20000, 10000);
    // Passing false stops the count but leaves the bar on screen; Deactivate below is what hides
    // it. The 31-second wait outlasts the 30-second run, so a timer still counting would have
    // raised the event.
    t.DeactivateTimer(false);
    h.Wait(31000);
    EXPECT_EQ(overs, 0);
    EXPECT_TRUE(t.TimeSlider->node()->activeSelf());
    t.Deactivate();
    EXPECT_FALSE(t.TimeSlider->node()->activeSelf());
}

// ---- the countdown text ----------------------------------------------------------------------

TEST(Countdown, TextAndEvent) {
    PlayHarness h;
    platform::Node* n = h.canvasNode->createChild("Countdown");
    n->addComponent<platform::RectTransform>();
    auto* text = n->addComponent<platform::Text>();
    auto* countdown = n->addComponent<CountdownTimer>();
    countdown->txtTimer = text;
    int overs = 0;
    const platform::Connection counting = countdown->CountdownOver.connect([&] { ++overs; });

    for (auto [s, shown] : std::vector<std::pair<int, const char*>>{{7, "0:07"}, {42, "0:42"}, {125, "2:05"}, {60, "1:00"}})
        EXPECT_EQ(countdown->GetTimeText(s), shown);

    text->text = "before";
    // Starting with zero seconds neither touches the text nor raises the event, even as frames
    // pass.
    countdown->Activate(0);
    h.Wait(2000);
    EXPECT_EQ(text->text, "before");
    EXPECT_EQ(overs, 0);

    // The text is written at once, before a frame runs. After 1.1 seconds the remaining 0.9 still
    // shows as 0:01; after 2.1 the event fires and the text stays at 0:00.
    countdown->Activate(2);
    EXPECT_EQ(text->text, "Time left:<BR>0:02");
    h.Wait(1100);
    EXPECT_EQ(text->text, "Time left:<BR>0:01");
    h.Wait(1000);
    EXPECT_EQ(overs, 1);
    EXPECT_EQ(text->text, "Time left:<BR>0:00");
    h.Wait(3000);
    EXPECT_EQ(overs, 1);

    countdown->Activate(5);
    // Cancels the run and hides the node. The wait goes past the 5 seconds, so the unchanged count
    // proves that the event was dropped.
    countdown->Deactivate();
    h.Wait(6000);
    EXPECT_EQ(overs, 1);
    EXPECT_FALSE(n->activeSelf());
}

} // namespace
