// Runway: movement, judging at the line, scoring, early finish, pauses and the series.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "board/ColorField.h"
#include "board/Tile.h"
#include "content/ColorsDB.h"
#include "content/LevelCreator.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Ui.h"
#include "play/LevelGameplayManager.h"
#include "play/LevelProgressChecker.h"
#include "play/LevelScaleAndBordersManager.h"
#include "play/RunwayManager.h"
#include "tests/play/PlayHarness.h"

using namespace playtest;

namespace {

class RunwayTest : public ::testing::Test {
protected:
    PlayHarness h;
    RunwayManager& r = *h.runway;
    void SetUp() override { h.SetWorld(LevelCreator::WORLD_CAMPAIGN_RUNWAY); }
    // Frames until the condition holds (false after `maxMs`).
    bool WaitUntil(const std::function<bool()>& condition, int maxMs = 60000) {
        for (int t = 0; t < maxMs; t += 16) {
            if (condition()) return true;
            h.Frame(16);
        }
        return condition();
    }
    void Start(bool first = true, bool last = false) {
        h.Build();
        r.NewLevelStarted(first, last);
        ASSERT_TRUE(WaitUntil([&] { return !r.entrySpeedUpActive; }));
    }
    float HolderY() const { return h.scaling->colorFieldsHolder->position().y; }
};

TEST_F(RunwayTest, LinesAreJudgedAsTheyCrossAndTheScoreNeverDropsBelowZero) {
    // Row 0: two cells to fill; row 1: nothing; row 2: two cells the player leaves blank.
    h.UseLevel("1vertical", "square", "3_4_b_b_w_w_w_w_w_w_w_b_b_w");
    Start();
    h.Stroke({{0, 0, 0}, {0, 0, 1}});
    h.Tap({0, 1, 0}); // a blank cell filled
    ASSERT_TRUE(WaitUntil([&] { return r.targetLine == 1; }));
    EXPECT_EQ(r.playerPoints, 2);
    EXPECT_FALSE(h.TileAt({0, 0, 0})->interactable());
    EXPECT_TRUE(h.TileAt({0, 1, 0})->interactable());
    ASSERT_TRUE(WaitUntil([&] { return r.targetLine == 2; }));
    EXPECT_EQ(r.playerPoints, 1);
    // The wrongly filled cell is repainted blank; the player's selection is not changed.
    EXPECT_EQ(h.Player({0, 1, 0}), ColorsDB::COLOR_TYPE_FILL);
    ASSERT_TRUE(WaitUntil([&] { return !h.reports.empty(); }));
    EXPECT_EQ(r.playerPoints, 0);
    ASSERT_EQ(h.reports.size(), 1u);
    EXPECT_EQ(h.reports[0].kind, "completed");
    EXPECT_EQ(h.reports[0].value, 0);
    EXPECT_TRUE(r.exitSpeedUpActive);
    // The board leaves and stops.
    EXPECT_TRUE(WaitUntil([&] { return !r.runwayActive; }, 20000));
}

TEST_F(RunwayTest, DrawingEverythingEndsAtOnceWithTheRemainingCellsAsBonus) {
    h.UseLevel("1vertical", "square", "3_4_b_w_w_w_w_b_w_w_w_w_b_b");
    Start();
    h.Tap({0, 0, 0});
    h.Tap({0, 1, 1});
    h.Tap({0, 2, 2});
    EXPECT_TRUE(h.reports.empty());
    h.Tap({0, 2, 3});
    ASSERT_EQ(h.reports.size(), 1u);
    EXPECT_EQ(h.reports[0].value, 4);
    EXPECT_EQ(r.targetLine, 0) << "the remaining lines are not judged";
    EXPECT_FALSE(h.gameplay->isLevelInteractable());
    h.Wait(3000);
    EXPECT_EQ(h.reports.size(), 1u) << "a finished level never ends twice";
}

TEST_F(RunwayTest, APauseNeverMakesTheBoardJump) {
    h.UseLevel("1vertical", "square", "8_4_b_w_w_w_w_w_w_w_w_w_w_w_w_w_w_w_w_w_w_w_w_w_w_w_w_w_w_w_w_w_w_b");
    Start();
    h.Wait(500);
    r.PauseRunway();
    const float y = HolderY();
    h.Wait(4000);
    EXPECT_FLOAT_EQ(HolderY(), y);
    r.UnpauseRunway();
    h.Frame(16);
    EXPECT_NEAR(HolderY(), y - r.speed * 0.016f, 0.002f);
}

TEST_F(RunwayTest, TheBoardMovesByTheWallClock) {
    h.UseLevel("1vertical", "square", "8_4_b_w_w_w_w_w_w_w_w_w_w_w_w_w_w_w_w_w_w_w_w_w_w_w_w_w_w_w_w_w_w_b");
    Start();
    const float y = HolderY();
    h.Frame(250); // one slow frame
    EXPECT_NEAR(HolderY(), y - r.speed * 0.25f, 0.002f);
}

TEST_F(RunwayTest, AQuitLevelIsNeverEnded) {
    h.UseLevel("1vertical", "square", "1_4_b_w_w_w");
    Start();
    ASSERT_TRUE(WaitUntil([&] { return r.targetLine == 1; }));
    ASSERT_TRUE(h.reports.empty());
    // The ending waits 0.4 s after the last line; quitting within it stops everything.
    r.LevelQuit();
    h.Wait(2000);
    EXPECT_TRUE(h.reports.empty());
    EXPECT_FALSE(r.runwayActive);
}

struct SpeedCase {
    std::string tileType;
    int columns;
    float speed;
};

TEST_F(RunwayTest, BaseSpeedByShapeAndWidth) {
    for (const SpeedCase& c : {SpeedCase{"square", 4, 0.95f}, SpeedCase{"square", 5, 0.9f}, SpeedCase{"square", 6, 0.85f},
                               SpeedCase{"square", 8, 1.0f}, SpeedCase{"triangle", 4, 1.25f},
                               SpeedCase{"triangle", 6, 1.1f}, SpeedCase{"triangle", 8, 0.9f},
                               SpeedCase{"triangle", 9, 1.25f}, SpeedCase{"hexagon", 5, 1.0f}}) {
        h.UseLevel("1vertical", c.tileType, "2_" + std::to_string(c.columns));
        r.SetSpeed();
        EXPECT_FLOAT_EQ(r.speed, c.speed) << c.tileType << " " << c.columns;
    }
}

TEST_F(RunwayTest, PointsCarryThroughASeriesAndRestartWithIt) {
    h.UseLevel("1vertical", "square", "2_4");
    h.Build();
    r.pointsFromLastLevelsInSeries = 5;
    r.NewLevelStarted(false, false);
    EXPECT_EQ(r.playerPoints, 5);
    r.NewLevelStarted(true, false);
    EXPECT_EQ(r.playerPoints, 0);
}

TEST_F(RunwayTest, WrongCellsNeverTakeTheScoreBelowZero) {
    h.UseLevel("1vertical", "square", "2_4");
    h.Build();
    r.playerPoints = 1;
    for (int c = 0; c < 3; ++c) r.incorrectBlankTilesToRemove.emplace_back(0, c);
    r.ResolveTilesHandler();
    EXPECT_EQ(r.playerPoints, 0);
    EXPECT_TRUE(r.incorrectBlankTilesToRemove.empty());
}

// The last level of a mission: reaching the one-star points exactly completes it, one
// point fewer fails it. Played on the catalogue's first Runway mission without drawing,
// so every filled cell costs a point.
TEST_F(RunwayTest, TheLastLevelNeedsTheOneStarPoints) {
    for (int shortBy : {0, 1}) {
        PlayHarness g;
        g.SetWorld(LevelCreator::WORLD_CAMPAIGN_RUNWAY);
        g.UseCatalogueLevel(1, 1);
        const auto& missions = g.catalogue->campaignMissionsData(LevelCreator::WORLD_CAMPAIGN_RUNWAY);
        ASSERT_FALSE(missions.empty());
        g.levelID = missions.front().levelIDs().back();
        const int onePoints = g.catalogue->GetRunwayCampaignMissionPoints(1, 1);
        ASSERT_GT(onePoints, 0);
        g.Build();
        const LevelDataPtr level = g.gameplay->currentLevelData();
        int filled = 0;
        for (const auto& row : level->colorsPerTile())
            for (const auto& code : row) filled += ColorsDB::IsFillType(code) ? 1 : 0;
        g.runway->pointsFromLastLevelsInSeries = onePoints + filled - shortBy;
        g.runway->NewLevelStarted(false, true);
        for (int t = 0; t < 120000 && g.reports.empty(); t += 16) g.Frame(16);
        ASSERT_EQ(g.reports.size(), 1u) << shortBy;
        EXPECT_EQ(g.reports[0].kind, shortBy == 0 ? "completed" : "runwayFailed");
        EXPECT_EQ(g.runway->playerPoints, onePoints - shortBy);
    }
}

// What a player sees of a Runway board on a screen shape: the rows between the judging
// line and the top of the game area once the board has slid in, and how much of the first
// row is still on the screen at the moment it is judged (the Runway bottom bar lets the
// judged rows show through).
struct RunwaySight {
    float rowsAhead = 0;
    float judgedRowShowing = 0; // share of the row's height above the screen's bottom edge
};

RunwaySight LookAtRunway(int width, int height, int columns) {
    PlayHarness h(width, height);
    h.SetWorld(LevelCreator::WORLD_CAMPAIGN_RUNWAY);
    std::string raw = "30_" + std::to_string(columns);
    for (int i = 0; i < 30 * columns; ++i) raw += i % 3 ? "_w" : "_b";
    h.UseLevel("1vertical", "square", raw);
    h.Build();
    RunwayManager& r = *h.runway;
    r.NewLevelStarted(true, false);
    for (int t = 0; t < 60000 && r.entrySpeedUpActive; t += 16) h.Frame(16);
    RunwaySight sight;
    const float pitch = h.ScreenOf({0, 1, 0}).y - h.ScreenOf({0, 0, 0}).y; // row 0 leads
    const float top = h.scaling->gameAreaTopLeftCorner->position().y;
    sight.rowsAhead = (top - r.bottomBorderScreenYPos) / pitch;
    for (int t = 0; t < 60000 && r.targetLine == 0; t += 16) h.Frame(16);
    sight.judgedRowShowing = (h.ScreenOf({0, 0, 0}).y + pitch / 2) / pitch;
    return sight;
}

TEST(RunwaySight, WideScreensShowTheRowsAheadAPhoneShowsAndTheJudgedRowOnScreen) {
    for (int columns : {2, 6}) {
        const RunwaySight phone = LookAtRunway(1080, 1920, columns);
        for (auto [w, hgt] : {std::pair{1080, 1920}, std::pair{360, 780}, std::pair{1920, 1080}, std::pair{2560, 1080}}) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(hgt) + ", " + std::to_string(columns) + " columns");
            const RunwaySight s = LookAtRunway(w, hgt, columns);
            // Landscape spreads the board over a 3:4 shape of its height; the bars take a
            // larger share there, so a little fewer rows than a 9:16 phone shows.
            EXPECT_GE(s.rowsAhead, 0.6f * phone.rowsAhead) << s.rowsAhead << " rows against " << phone.rowsAhead;
            EXPECT_GE(s.judgedRowShowing, 0.9f);
        }
    }
}

// Turning the screen mid-run refits the board but keeps its slide: the judging line stays
// at the same place on the board, no row is judged twice or skipped, and the run goes on.
TEST_F(RunwayTest, AResizeMidRunKeepsTheBoardsSlide) {
    std::string raw = "30_3";
    for (int i = 0; i < 90; ++i) raw += i % 2 ? "_w" : "_b"; // unfilled: the run never ends early
    h.UseLevel("1vertical", "square", raw);
    Start();
    ASSERT_TRUE(WaitUntil([&] { return r.targetLine == 3; }));
    auto lineInRows = [&] {
        const float pitch = h.ScreenOf({0, 1, 0}).y - h.ScreenOf({0, 0, 0}).y;
        return (r.bottomBorderScreenYPos - h.ScreenOf({0, 0, 0}).y) / pitch;
    };
    const float before = lineInRows();
    for (auto [w, hgt] : {std::pair{1920, 1080}, std::pair{360, 780}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(hgt));
        platform::Screen::set(w, hgt);
        h.Frame(16);
        EXPECT_EQ(r.targetLine, 3);
        EXPECT_NEAR(lineInRows(), before, 0.15f);
        EXPECT_FLOAT_EQ(r.bottomBorderScreenYPos, h.scaling->runwayBottomBorderScreenYPos());
    }
    ASSERT_TRUE(WaitUntil([&] { return r.targetLine == 4; }, 10000)) << "the run goes on";
}

} // namespace
