/*
 * Plays one two-by-two level through the harness: a stroke over its two filled diagonal cells must
 * give the matching grid and exactly one completed report.
 */
#include <gtest/gtest.h>

#include "content/LevelCreator.h"
#include "play/LevelGameplayManager.h"
#include "tests/play/PlayHarness.h"

using namespace playtest;

TEST(PlaySmoke, StrokeCompletesALevel) {
    PlayHarness h;
    h.SetWorld(LevelCreator::WORLD_CAMPAIGN_REGULAR);
    h.UseLevel("1vertical", "square", "2_2_b_w_w_b");
    h.Build();
    ASSERT_EQ(h.Fields(), 2);
    h.Stroke({{0, 0, 0}, {0, 1, 1}});
    EXPECT_EQ(h.Grid(0), (std::vector<std::string>{"bw", "wb"}));
    ASSERT_EQ(h.CountReports("completed"), 1);
    h.Screenshot("/tmp/play_smoke.png");
}
