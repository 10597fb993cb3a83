// Each world's rules, played by screen position through the pointer probe.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/Tile.h"
#include "content/ColorsDB.h"
#include "content/LevelCreator.h"
#include "interface/InterfaceManager.h"
#include "platform/Log.h"
#include "play/LevelGameplayManager.h"
#include "play/LevelProgressChecker.h"
#include "interface/LevelTimer.h"
#include "tests/play/PlayHarness.h"

using namespace playtest;
using platform::LogCapture;
using Rows = std::vector<std::string>;

namespace {

// One world's level played to completion with the strokes a player would make.
struct CompletionCase {
    const char* name;
    std::string world;
    std::string mirrorType, tileType, raw;
    std::vector<std::vector<Cell>> strokes;
    Rows field0; // player grid 0 at the end
};

class WorldCompletion : public ::testing::TestWithParam<CompletionCase> {};

TEST_P(WorldCompletion, StrokesCompleteTheLevelOnce) {
    const CompletionCase& c = GetParam();
    PlayHarness h;
    h.SetWorld(c.world);
    h.UseLevel(c.mirrorType, c.tileType, c.raw);
    h.Build();
    h.timer->Activate(60, 40000, 20000);
    h.Wait(3000);
    for (size_t i = 0; i < c.strokes.size(); ++i) {
        EXPECT_EQ(h.CountReports("completed"), 0) << "completed before stroke " << i;
        h.Stroke(c.strokes[i]);
    }
    EXPECT_EQ(h.Grid(0), c.field0);
    ASSERT_EQ(h.reports.size(), 1u);
    EXPECT_EQ(h.reports[0].kind, "completed");
    // Outside Runway the result is the mission time so far.
    EXPECT_NEAR(static_cast<double>(h.reports[0].value), 3000.0 + 16.0 * 12, 600.0);
    EXPECT_TRUE(h.gameplay->levelCompleted);
    EXPECT_TRUE(h.gameplay->isDisabled);
    EXPECT_FALSE(h.gameplay->mouseDown);
}

const std::vector<std::vector<Cell>> kRowThenCorner = {{{0, 0, 0}, {0, 0, 1}}, {{0, 1, 2}}};

INSTANTIATE_TEST_SUITE_P(
    Worlds, WorldCompletion,
    ::testing::Values(
        CompletionCase{"Basic", LevelCreator::WORLD_CAMPAIGN_REGULAR, "1vertical", "square", "2_3_b_b_w_w_w_b",
                       kRowThenCorner, {"bbw", "wwb"}},
        CompletionCase{"Endless", LevelCreator::WORLD_ENDLESS, "1horizontal", "square", "2_3_b_b_w_w_w_b",
                       kRowThenCorner, {"bbw", "wwb"}},
        CompletionCase{"MyLevels", LevelCreator::WORLD_CUSTOM, "1vertical", "square", "2_3_b_b_w_w_w_b",
                       kRowThenCorner, {"bbw", "wwb"}},
        // Two mirrors: three fields to draw in.
        CompletionCase{"TwoMirrors", LevelCreator::WORLD_CAMPAIGN_REGULAR, "2", "square", "2_2_b_w_w_w",
                       {{{0, 0, 0}}, {{1, 0, 0}}, {{2, 0, 0}}}, {"bw", "ww"}},
        CompletionCase{"OneTouch", LevelCreator::WORLD_CAMPAIGN_ONE_TOUCH, "1vertical", "square", "2_3_b_b_w_w_b_w",
                       {{{0, 0, 0}, {0, 0, 1}, {0, 1, 1}}}, {"bbw", "wbw"}},
        // Gems: one stroke from a gem takes the gems off, a later stroke from a plain
        // filled tile takes the colour off.
        CompletionCase{"Gems", LevelCreator::WORLD_CAMPAIGN_REVERSE, "1vertical", "square", "1_3_g_b_w",
                       {{{0, 0, 1}, {0, 0, 2}}, {{0, 0, 2}}}, {"gbw"}},
        CompletionCase{"Triangles", LevelCreator::WORLD_CAMPAIGN_REGULAR, "1vertical", "triangle", "2_4_b_b_w_w_w_w_w_b",
                       {{{0, 0, 0}, {0, 0, 1}}, {{0, 1, 3}}}, {"bbww", "wwwb"}},
        // Hexagon rows 0 and 2 are one cell shorter: the missing cell stays blank.
        CompletionCase{"Hexagons", LevelCreator::WORLD_CAMPAIGN_REGULAR, "1horizontal", "hexagon",
                       "3_3_b_w_w_b_w_w_b", {{{0, 0, 0}}, {{0, 1, 1}}, {{0, 2, 1}}}, {"bw-", "wbw", "wb-"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- One Touch failures ---------------------------------------------------------------------

struct OneTouchCase {
    const char* name;
    std::vector<Cell> stroke;
    std::string reason; // empty: no failure
};

class OneTouchFailures : public ::testing::TestWithParam<OneTouchCase> {};

TEST_P(OneTouchFailures, ReportsAtMostOneFailure) {
    const OneTouchCase& c = GetParam();
    PlayHarness h;
    h.SetWorld(LevelCreator::WORLD_CAMPAIGN_ONE_TOUCH);
    // Answer: (0,0) (0,1) (1,1) filled, in one stroke.
    h.UseLevel("1vertical", "square", "2_3_b_b_w_w_b_w");
    h.Build();
    h.Stroke(c.stroke);
    if (c.reason.empty()) {
        EXPECT_EQ(h.CountReports("oneTouchFailed"), 0);
        EXPECT_FALSE(h.gameplay->isDisabled);
    } else {
        ASSERT_EQ(h.CountReports("oneTouchFailed"), 1);
        EXPECT_EQ(h.reports[0].reason, c.reason);
        EXPECT_TRUE(h.gameplay->isDisabled);
    }
    EXPECT_EQ(h.CountReports("completed"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Strokes, OneTouchFailures,
    ::testing::Values(
        OneTouchCase{"LiftAfterOneTile", {{0, 0, 0}, {0, 0, 1}}, "oneTouchFingerUp"},
        // The stroke goes on past the wrong tile: the rest of it changes nothing more.
        OneTouchCase{"WrongTile", {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 1, 2}}, "oneTouchWrongTile"},
        // Pressing on the answer field touches no tile of the player's.
        OneTouchCase{"LiftBeforeAnyTile", {{1, 0, 0}, {1, 1, 0}}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OneTouch, WrongTileStopsTheRestOfAFastSweep) {
    PlayHarness h;
    h.SetWorld(LevelCreator::WORLD_CAMPAIGN_ONE_TOUCH);
    h.UseLevel("1vertical", "square", "1_4_b_b_w_b");
    h.Build();
    // One move from the first tile to the last crosses a good, a wrong and another tile
    // in one sweep.
    h.Swipe({{0, 0, 0}, {0, 0, 3}});
    ASSERT_EQ(h.CountReports("oneTouchFailed"), 1);
    EXPECT_EQ(h.reports[0].reason, "oneTouchWrongTile");
    EXPECT_EQ(h.Grid(0), (Rows{"bbbw"}));
}

TEST(OneTouch, PassingBackOverAFilledTileNeitherFailsNorChangesIt) {
    PlayHarness h;
    h.SetWorld(LevelCreator::WORLD_CAMPAIGN_ONE_TOUCH);
    h.UseLevel("1vertical", "square", "2_3_b_b_w_w_b_w");
    h.Build();
    h.Stroke({{0, 0, 0}, {0, 0, 1}, {0, 0, 0}, {0, 0, 1}, {0, 1, 1}});
    EXPECT_EQ(h.Grid(0), (Rows{"bbw", "wbw"}));
    ASSERT_EQ(h.reports.size(), 1u);
    EXPECT_EQ(h.reports[0].kind, "completed"); // and the release after it is not a failure
}

// ---- strokes and modes ---------------------------------------------------------------------

TEST(Strokes, AStrokeDoesOneThing) {
    PlayHarness h;
    h.SetWorld(LevelCreator::WORLD_CAMPAIGN_REGULAR);
    h.UseLevel("1vertical", "square", "2_3_w_w_w_w_w_b");
    h.Build();
    h.Stroke({{0, 0, 0}, {0, 0, 1}});
    EXPECT_EQ(h.Grid(0), (Rows{"bbw", "www"}));
    // From a filled tile the stroke clears filled tiles only.
    h.Stroke({{0, 0, 1}, {0, 0, 2}, {0, 1, 2}});
    EXPECT_EQ(h.Grid(0), (Rows{"bww", "www"}));
    // From a blank tile it fills blank tiles only.
    h.Stroke({{0, 0, 1}, {0, 0, 0}, {0, 1, 0}});
    EXPECT_EQ(h.Grid(0), (Rows{"bbw", "bww"}));
    EXPECT_TRUE(h.reports.empty());
}

TEST(Strokes, AFastSwipeColoursEveryTileItCrosses) {
    PlayHarness h;
    h.SetWorld(LevelCreator::WORLD_CAMPAIGN_REGULAR);
    h.UseLevel("1vertical", "square", "2_5_w_w_w_w_w_w_w_w_w_b");
    h.Build();
    // Press on the first tile and jump to the last within one frame.
    h.Swipe({{0, 0, 0}, {0, 0, 4}, {0, 1, 4}});
    EXPECT_EQ(h.Grid(0), (Rows{"bbbbb", "wwwwb"}));
}

TEST(Strokes, APressOnTheTopBarStartsNothing) {
    PlayHarness h;
    h.SetWorld(LevelCreator::WORLD_CAMPAIGN_REGULAR);
    h.UseLevel("1vertical", "square", "2_2_b_w_w_b");
    h.Build();
    const float topBarY = h.ui->topBarYStartPos();
    EXPECT_FLOAT_EQ(topBarY, 1920 - 200);
    h.Press({540, topBarY + 5});
    EXPECT_FALSE(h.gameplay->mouseDown);
    h.Move(h.ScreenOf({0, 0, 0}));
    h.Release();
    EXPECT_EQ(h.Grid(0), (Rows{"ww", "ww"}));
}

TEST(Strokes, InputIsIgnoredOnALevelBuiltDisabled) {
    PlayHarness h;
    h.SetWorld(LevelCreator::WORLD_CAMPAIGN_REGULAR);
    h.UseLevel("1vertical", "square", "2_2_b_w_w_b");
    h.Build(true);
    h.Stroke({{0, 0, 0}, {0, 1, 1}});
    EXPECT_EQ(h.Grid(0), (Rows{"ww", "ww"}));
}

TEST(Strokes, ARebuiltBoardIgnoresAStrokeCutShortByTheEnd) {
    PlayHarness h;
    h.SetWorld(LevelCreator::WORLD_CAMPAIGN_REGULAR);
    h.UseLevel("1vertical", "square", "2_2_b_w_w_b");
    h.Build();
    h.timer->Activate(1, 0, 0);
    // The finger is down on a tile when time runs out, and stays there over the retry.
    h.Press(h.ScreenOf({0, 0, 1}));
    h.Wait(1200);
    ASSERT_EQ(h.CountReports("timeEnded"), 1);
    h.Remove();
    h.Build();
    EXPECT_EQ(h.Grid(0), (Rows{"ww", "ww"}));
}

// ---- hints ----------------------------------------------------------------------------------

TEST(Hints, AStrokeFromTheAnswerFieldFlashesTheHintThenFills) {
    for (bool allowed : {true, false}) {
        PlayHarness h;
        h.canShowCorrectAnswers = allowed;
        h.SetWorld(LevelCreator::WORLD_CAMPAIGN_REGULAR);
        h.UseLevel("1vertical", "square", "1_3_b_w_b");
        h.Build();
        h.Tap({0, 0, 0});
        ASSERT_EQ(h.Player({0, 0, 0}), ColorsDB::COLOR_TYPE_FILL);
        // From the answer field across the mirror onto the filled tile and on to a blank one.
        h.Stroke({{1, 0, 1}, {1, 0, 0}, {0, 0, 0}, {0, 0, 1}});
        EXPECT_EQ(h.Grid(0), (Rows{"bbw"})) << "fill mode, even over a filled tile";
        const Tile* hinted = h.TileAt({0, 0, 2});
        const Tile* notHinted = h.TileAt({0, 0, 1});
        EXPECT_EQ(hinted->colorEffectActive(), allowed);
        EXPECT_FALSE(notHinted->colorEffectActive());
    }
}

TEST(Hints, TheTutorialFlashesAsOftenAsTheFlowSaysAndStopsWithTheLevel) {
    PlayHarness h;
    h.tutorialBlinks = 2;
    h.SetWorld(LevelCreator::WORLD_CAMPAIGN_REGULAR);
    h.UseLevel("1vertical", "square", "1_2_b_w");
    h.Build();
    h.gameplay->ShowTutorial();
    h.Wait(300);
    EXPECT_EQ(h.gameplay->tutorialCorrectAnswersCounter, 0);
    h.Wait(200);
    EXPECT_EQ(h.gameplay->tutorialCorrectAnswersCounter, 1);
    EXPECT_TRUE(h.TileAt({0, 0, 0})->colorEffectActive());
    h.Wait(2000);
    EXPECT_EQ(h.gameplay->tutorialCorrectAnswersCounter, 2);

    h.gameplay->ShowTutorial();
    h.Remove();
    h.Wait(1000);
    EXPECT_EQ(h.gameplay->tutorialCorrectAnswersCounter, 0);
}

// ---- Jungle ---------------------------------------------------------------------------------

TEST(Jungle, EachFilledCellIsGivenInOneFieldAndLocked) {
    PlayHarness h;
    h.SetWorld(LevelCreator::WORLD_CAMPAIGN_MIXED);
    h.UseLevel("1vertical", "square", "1_2_g_w");
    h.Build();
    int given = -1;
    for (int f = 0; f < 2; ++f)
        if (h.checker->IsTileLocked(f, 0, 0)) {
            EXPECT_EQ(given, -1) << "locked in one field only";
            given = f;
        }
    ASSERT_NE(given, -1);
    // Stored as plain fill even for a gem answer, drawn with a marker.
    EXPECT_EQ(h.Player({given, 0, 0}), ColorsDB::COLOR_TYPE_FILL);
    EXPECT_TRUE(h.TileAt({given, 0, 0})->sr_marker->node()->activeSelf());
    EXPECT_FALSE(h.checker->IsTileLocked(given, 0, 1));

    // A stroke that starts on the locked cell changes nothing there and fills from the next.
    const int other = 1 - given;
    h.Stroke({{given, 0, 0}, {given, 0, 1}});
    EXPECT_EQ(h.Player({given, 0, 0}), ColorsDB::COLOR_TYPE_FILL);
    EXPECT_EQ(h.Player({given, 0, 1}), ColorsDB::COLOR_TYPE_FILL);
    h.Tap({given, 0, 1}); // clear the wrong one again
    EXPECT_EQ(h.CountReports("completed"), 0);
    // Every field must show the whole shape: the other field still lacks the cell. Its
    // answer cell is a gem, but Jungle fills plainly, so it never matches: the answer
    // model compares codes.
    h.Tap({other, 0, 0});
    EXPECT_EQ(h.Player({other, 0, 0}), ColorsDB::COLOR_TYPE_FILL);
}

TEST(Jungle, CompletesWhenEveryFieldShowsTheShape) {
    PlayHarness h;
    h.SetWorld(LevelCreator::WORLD_CAMPAIGN_MIXED);
    h.UseLevel("2", "square", "1_2_b_b");
    h.Build();
    int strokes = 0;
    for (int f = 0; f < 4; ++f)
        for (int c = 0; c < 2; ++c)
            if (!h.checker->IsTileLocked(f, 0, c)) {
                h.Tap({f, 0, c});
                ++strokes;
            }
    EXPECT_EQ(strokes, 6);
    EXPECT_EQ(h.CountReports("completed"), 1);
}

TEST(Jungle, TheGivenFieldIsDrawnAfreshForEveryBuild) {
    PlayHarness h;
    h.SetWorld(LevelCreator::WORLD_CAMPAIGN_MIXED);
    h.UseLevel("1vertical", "square", "1_1_b");
    int inFieldZero = 0;
    for (int i = 0; i < 16; ++i) {
        h.gameplay->CreateLevel(false);
        inFieldZero += h.checker->IsTileLocked(0, 0, 0) ? 1 : 0;
    }
    EXPECT_GT(inFieldZero, 0);
    EXPECT_LT(inFieldZero, 16);
}

// ---- Gems -----------------------------------------------------------------------------------

TEST(Gems, AStrokeFromAGemRemovesGemsOnly) {
    PlayHarness h;
    h.SetWorld(LevelCreator::WORLD_CAMPAIGN_REVERSE);
    h.UseLevel("1vertical", "square", "1_3_b_w_w");
    h.Build();
    EXPECT_EQ(h.Grid(0), (Rows{"ggg"}));
    h.Tap({0, 0, 0});
    EXPECT_EQ(h.Grid(0), (Rows{"bgg"}));
    // From a gem over the plain tile: the plain tile keeps its colour.
    h.Stroke({{0, 0, 1}, {0, 0, 0}, {0, 0, 1}, {0, 0, 2}});
    EXPECT_EQ(h.Grid(0), (Rows{"bbb"}));
    EXPECT_FALSE(h.TileAt({0, 0, 1})->sr_gem->node()->activeSelf());
    // From a plain tile: colour off, and across the row.
    h.Stroke({{0, 0, 1}, {0, 0, 2}});
    EXPECT_EQ(h.Grid(0), (Rows{"bww"}));
    EXPECT_EQ(h.CountReports("completed"), 1);
}

// ---- the timer running out -----------------------------------------------------------------

TEST(TimeUp, DisablesInputExceptInMyLevels) {
    for (const std::string& world : {LevelCreator::WORLD_CAMPAIGN_REGULAR, LevelCreator::WORLD_CUSTOM}) {
        PlayHarness h;
        h.SetWorld(world);
        h.UseLevel("1vertical", "square", "1_2_b_w");
        h.Build();
        h.timer->Activate(2, 1000, 500);
        h.Wait(2100);
        ASSERT_EQ(h.CountReports("timeEnded"), 1) << world;
        const bool custom = world == LevelCreator::WORLD_CUSTOM;
        EXPECT_EQ(h.gameplay->isDisabled, !custom);
        h.Tap({0, 0, 0});
        EXPECT_EQ(h.CountReports("completed"), custom ? 1 : 0) << world;
    }
}

TEST(TimeUp, ARemovedLevelNoLongerHearsTheTimer) {
    PlayHarness h;
    h.SetWorld(LevelCreator::WORLD_CAMPAIGN_REGULAR);
    h.UseLevel("1vertical", "square", "1_2_b_w");
    h.Build();
    h.Remove();
    h.timer->Activate(1, 0, 0);
    h.Wait(1100);
    EXPECT_EQ(h.CountReports("timeEnded"), 0);
    EXPECT_FALSE(h.gameplay->isLevelActive);
}

// ---- completion guard -------------------------------------------------------------------------

TEST(Completion, ASecondCheckIsLoggedAndIgnored) {
    PlayHarness h;
    h.SetWorld(LevelCreator::WORLD_CAMPAIGN_REGULAR);
    h.UseLevel("1vertical", "square", "1_2_b_w");
    h.Build();
    h.Tap({0, 0, 0});
    ASSERT_EQ(h.CountReports("completed"), 1);
    LogCapture log;
    h.gameplay->CheckForLevelCompletion();
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, "called more than once"));
    EXPECT_EQ(h.CountReports("completed"), 1);
    // The victory ripple turns the filled tiles.
    h.Wait(200);
    EXPECT_NE(h.TileAt({0, 0, 0})->rotationAngle(), 0.0f);
}

// ---- the editor -----------------------------------------------------------------------------

TEST(Editor, DrawingIsMirroredClearedAndExported) {
    PlayHarness h;
    h.SetWorld(LevelCreator::WORLD_EDITOR);
    h.UseLevel("2", "square", "2_2_w_w_w_w");
    h.Build();
    ASSERT_EQ(h.Fields(), 4);
    EXPECT_EQ(h.checker->totalPlayerColorSelections(), 0);
    h.Tap({0, 0, 0});
    h.Tap({0, 1, 1});
    h.Tap({0, 1, 1}); // one step per stroke: back to blank
    EXPECT_EQ(h.Grid(0), (Rows{"bw", "ww"}));
    for (int f = 1; f < 4; ++f) EXPECT_EQ(h.TileAt({f, 0, 0})->color().r, h.fill.r) << f;
    EXPECT_EQ(h.checker->totalPlayerColorSelections(), 1);
    EXPECT_EQ(h.gameplay->ExportColorField(), "2_2_b_w_w_w");
    EXPECT_TRUE(h.reports.empty()) << "the editor never completes";

    // A touch on a mirrored field flashes every tile of the drawing.
    h.Tap({3, 1, 0});
    for (Cell c : {Cell{0, 0, 0}, Cell{0, 1, 1}}) EXPECT_TRUE(h.TileAt(c)->colorEffectActive());

    h.gameplay->ClearColorFields();
    EXPECT_EQ(h.Grid(0), (Rows{"ww", "ww"}));
    EXPECT_EQ(h.gameplay->ExportColorField(), "2_2_w_w_w_w");
}

TEST(Editor, ExportOfAHexagonDrawingSkipsTheMissingCells) {
    PlayHarness h;
    h.SetWorld(LevelCreator::WORLD_EDITOR);
    h.UseLevel("1vertical", "hexagon", "3_3_w_w_w_w_w_w_w");
    h.Build();
    h.Tap({0, 1, 0});
    h.Tap({0, 2, 1});
    EXPECT_EQ(h.gameplay->ExportColorField(), "3_3_w_w_b_w_w_w_b");
}

} // namespace
