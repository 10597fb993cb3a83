// Fitting a level into the screen, its frame and mirrors, and the theme backgrounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/ColorField.h"
#include "board/Tile.h"
#include "content/ColorsDB.h"
#include "content/LevelCreator.h"
#include "interface/InterfaceManager.h"
#include "interface/TopBar.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Render.h"
#include "platform/Ui.h"
#include "play/LevelColorsAndBackgroundsDisplayer.h"
#include "play/LevelGameplayManager.h"
#include "play/LevelProgressChecker.h"
#include "play/LevelScaleAndBordersManager.h"
#include "tests/play/PlayHarness.h"

using namespace playtest;
using platform::LogCapture;
using platform::Vec2;
using platform::Vec3;

namespace {

// Writes a level as rows, columns and then its cells, with a filled cell wherever row plus column
// is a multiple of 4. Blank(2, 3) gives "2_3_b_w_w_w_w_w". The row length is asked of LevelCreator
// because it can depend on the tile type and row.
std::string Blank(int rows, int columns, const std::string& tileType = "square") {
    std::string raw = std::to_string(rows) + "_" + std::to_string(columns);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < LevelCreator::GetMaxColumnsInRow(tileType, r, columns); ++c) raw += (r + c) % 4 ? "_w" : "_b";
    return raw;
}

// The level's extent on screen as the fields stand now.
platform::Rect ScreenBox(const PlayHarness& h) {
    // The limits start inside out so that the first tile replaces all four; a board without tiles
    // would give a negative size.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const ColorField* f : h.gameplay->colorFields)
        for (const auto& line : f->tiles)
            for (const Tile* t : line) {
                if (!t) continue;
                const platform::Bounds b = t->tileBounds();
                // Both corners go through the same min and max, so the result does not depend on
                // which corner is lower on the screen.
                for (Vec3 p : {b.min(), b.max()}) {
                    const Vec2 s = platform::Camera::main()->worldToScreen(p.xy());
                    x0 = std::min(x0, s.x);
                    x1 = std::max(x1, s.x);
                    y0 = std::min(y0, s.y);
                    y1 = std::max(y1, s.y);
                }
            }
    return {x0, y0, x1 - x0, y1 - y0};
}

// One screen and level shape. The name becomes part of the test's name, so it has to be unique and
// free of spaces.
struct FitCase {
    const char* name;
    int width, height;
    std::string mirrorType, tileType;
    int rows, columns;
    bool widthBound; // the level fills the available width (else the height)
};

class Fitting : public ::testing::TestWithParam<FitCase> {};

TEST_P(Fitting, TheLevelFillsTheFreeAreaInItsTighterDirection) {
    const FitCase& c = GetParam();
    PlayHarness h(c.width, c.height);
    h.SetWorld(LevelCreator::WORLD_CAMPAIGN_REGULAR);
    h.UseLevel(c.mirrorType, c.tileType, Blank(c.rows, c.columns, c.tileType));
    h.Build();
    const platform::Rect box = ScreenBox(h);
    const float maxW = 0.92f * static_cast<float>(c.width);
    // This limit comes from the class under test, so here only the use of it is checked; its own
    // value is pinned down in the test without the top bar.
    const float maxH = h.scaling->GetLevelMaxScreenHeight();
    // The corner box of the fitting is measured on the outer tiles, so it matches the tiles'
    // extent to within the tile outline.
    if (c.widthBound) {
        // The tight direction must come within 3% of its limit, while the other one may only stay
        // below it. At a width of 1080 the limit is 993.6 pixels, give or take 29.8.
        EXPECT_NEAR(box.w, maxW, maxW * 0.03f);
        EXPECT_LE(box.h, maxH * 1.01f);
    } else {
        EXPECT_NEAR(box.h, maxH, maxH * 0.03f);
        EXPECT_LE(box.w, maxW * 1.01f);
    }
    // Centred between the bars.
    const float ratio = h.ui->screenSizeRatio();
    // The bars are equally high, so their share cancels out and the centre is half the screen
    // height, 960 on a 1920 screen, whatever the ratio.
    const float centreY = (200 * ratio + (static_cast<float>(c.height) - 200 * ratio)) / 2;
    EXPECT_NEAR(box.y + box.h / 2, centreY, 0.03f * static_cast<float>(c.height));
    EXPECT_NEAR(box.x + box.w / 2, static_cast<float>(c.width) / 2, 2.0f);

    // The frame surrounds the level and never exceeds the available size plus its margin.
    const platform::Vec2 frame = h.scaling->levelFrame->size();
    // The frame is measured in interface units, so pixel sizes are divided by the ratio, while the
    // margin of 394 is in those units already. The extra half unit absorbs rounding.
    EXPECT_LE(frame.x, maxW / ratio + 394 + 0.5f);
    EXPECT_LE(frame.y, maxH / ratio + 394 + 0.5f);
    EXPECT_GE(frame.x, box.w / ratio + 394 - 2);
    EXPECT_TRUE(h.scaling->levelFrame->node()->activeSelf());

    // The mirrors of the level's type, trimmed to the level.
    const bool horizontal = c.mirrorType != "1vertical";
    const bool vertical = c.mirrorType != "1horizontal";
    EXPECT_EQ(h.scaling->horizontalMirror->activeSelf(), horizontal);
    EXPECT_EQ(h.scaling->verticalMirror->activeSelf(), vertical);
    if (horizontal) {
        const float maskW = h.scaling->horizontalMirrorMask->bounds().size().x;
        // The mask's bounds are in world units, so the measured pixel width is converted before
        // comparing.
        const float levelW = platform::Camera::main()->worldUnitsPerPixel() * box.w;
        EXPECT_GT(maskW, levelW * 0.85f);
        EXPECT_LT(maskW, levelW * 1.01f);
    }
}

// Covers both outcomes of the fit: the wide board and the hexagons are limited by the width, the
// other three by the height.
INSTANTIATE_TEST_SUITE_P(
    Screens, Fitting,
    ::testing::Values(FitCase{"WideTwoMirrorsOnATallScreen", 1080, 1920, "2", "square", 3, 9, true},
                      FitCase{"TallVerticalOnATallScreen", 1080, 1920, "1horizontal", "square", 8, 5, false},
                      FitCase{"HexagonsOnATallScreen", 1080, 1920, "1vertical", "hexagon", 6, 4, true},
                      FitCase{"TrianglesOnAWideScreen", 1920, 1080, "1vertical", "triangle", 5, 6, false},
                      FitCase{"TwoMirrorsOnAWideScreen", 1920, 1080, "2", "square", 4, 4, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Fitting, ARunwayBoardFitsTheWidthAndStartsAboveTheGameArea) {
    PlayHarness h;
    h.SetWorld(LevelCreator::WORLD_CAMPAIGN_RUNWAY);
    h.UseLevel("1vertical", "square", Blank(26, 5));
    h.Build();
    const platform::Rect box = ScreenBox(h);
    EXPECT_NEAR(box.w, 0.92f * 1080, 0.92f * 1080 * 0.03f);
    // Only the width is fitted here: the board may be taller than the screen because its lines
    // enter from above.
    EXPECT_GT(box.h, 1920);
    // Screen y grows upwards, so box.y is the lower edge of the board. It must be at 1718 or
    // higher, the bar's edge at 1720 less 2 pixels of tolerance.
    EXPECT_GE(box.y, 1920 - 200 - 2) << "the first line starts at the top of the game area";
    // Judging line, arrows at the leading line, finish line at the last.
    EXPECT_TRUE(h.scaling->runwayBottomLine->node()->activeSelf());
    EXPECT_NEAR(h.scaling->runwayBottomLine->rectTransform()->position().y, 150, 0.5f);
    EXPECT_TRUE(h.scaling->runwayPathArrows->activeSelf());
    // The tile type picks the finish line, so a square board shows one variant and hides the
    // other.
    EXPECT_TRUE(h.scaling->runwayFinishLineSquares->activeSelf());
    EXPECT_FALSE(h.scaling->runwayFinishLineHexagons->activeSelf());
    // lossyScale includes the parents, so the arrows must come out at their own size whatever
    // scale was given to the level.
    EXPECT_NEAR(h.scaling->runwayPathArrows->lossyScale().x, 1.0f, 1e-4f);
}

TEST(Fitting, WithoutTheTopBarTheWholeHeightIsFree) {
    PlayHarness h;
    // With the top bar 1881.6 - 392 = 1489.6 pixels are free; with it hidden the full 1881.6 are,
    // and the level is no longer shifted vertically.
    EXPECT_FLOAT_EQ(h.scaling->GetLevelMaxScreenHeight(), 1920 * 0.98f - 400 * 0.98f);
    h.topBar->node()->setActive(false);
    EXPECT_FLOAT_EQ(h.scaling->GetLevelMaxScreenHeight(), 1920 * 0.98f);
    EXPECT_FLOAT_EQ(h.scaling->GetLevelAnchoredYPos(), 0);
}

TEST(Fitting, HexagonRatioTableEndsAtItsLastEntry) {
    PlayHarness h;
    // Counts 7 and 9 share 0.7, so a count past the end of the table takes its last entry. The
    // width passed in is 2, so a count of 1 gives 1.36.
    for (auto [count, ratio] : std::vector<std::pair<int, float>>{{1, 0.68f}, {3, 0.685f}, {7, 0.7f}, {9, 0.7f}})
        EXPECT_FLOAT_EQ(h.scaling->ApplyLevelWidthHeightHexagonAddedRatio(2, count), 2 * ratio) << count;
}

TEST(Fitting, RunwayDistancesAreForRunwayOnly) {
    PlayHarness h;
    h.SetWorld(LevelCreator::WORLD_CAMPAIGN_REGULAR);
    LogCapture log;
    (void)h.scaling->runwayDistanceFromInitialEntry();
    (void)h.scaling->runwayDistanceFromFullExit();
    // Each getter logs one error outside the runway world and still returns, so the calls go on to
    // the second.
    EXPECT_EQ(log.count(platform::LogLevel::Error), 2);
    EXPECT_TRUE(log.contains("function should run only in runway world"));
}

TEST(Fitting, GameAreaMarkersFollowTheBarsOnAnyScreen) {
    PlayHarness h(1920, 1080);
    // The bars shrink with the screen height: 200 becomes 112.5, which puts the markers at 967.5
    // and 112.5.
    const float ratio = 1080.0f / 1920;
    EXPECT_NEAR(h.scaling->gameAreaTopLeftCorner->position().y, 1080 - 200 * ratio, 0.5f);
    EXPECT_NEAR(h.scaling->gameAreaBottomRightCorner->position().y, 200 * ratio, 0.5f);
    EXPECT_NEAR(h.scaling->gameAreaBottomRightCorner->position().x, 1920, 0.5f);
}

// ---- themes -----------------------------------------------------------------------------------

TEST(Theme, ThemesAdvanceWithEveryLevelBuilt) {
    PlayHarness h;
    auto& t = *h.theme;
    // The theme lists are read with one shared index, so the three are brought to the same length
    // before it is allowed to run through them.
    t.blankLayerSprites.resize(3, t.blankLayerSprites.front());
    t.fillLayerSprites.resize(3);
    t.effectColorsByFillLayer.resize(3);
    t.backgroundSpriteIndex = 0;
    h.SetWorld(LevelCreator::WORLD_CAMPAIGN_REGULAR);
    h.UseLevel("1vertical", "square", "1_2_b_w");
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        // The index moves on before the background is shown, so the first build gives 1, not 0,
        // and the third wraps from 2 to 0. That third build is the one made with true.
        h.gameplay->CreateLevel(i == 2); // disabled builds move on too
        seen.push_back(t.backgroundSpriteIndex);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1}));
    EXPECT_EQ(t.LevelBackgroundFillLayer->sprite, t.fillLayerSprites[1]);
}

TEST(Theme, GemParticleColourByName) {
    PlayHarness h;
    auto& t = *h.theme;
    // The name is looked up at the current background index. The last one, "teal", has no colour
    // of its own name and is expected to give the purple one.
    t.gemColorByFillLayer = {"red", "blue", "green", "orange", "teal"};
    const std::vector<platform::Color> expected = {t.gemRedParticleColor, t.gemBlueParticleColor,
                                                   t.gemGreenParticleColor, t.gemOrangeParticleColor,
                                                   t.gemPurpleParticleColor};
    for (int i = 0; i < 5; ++i) {
        t.backgroundSpriteIndex = i;
        EXPECT_EQ(t.GemEffectColor(), expected[static_cast<size_t>(i)]) << i;
    }
}

TEST(Theme, MissingThemeEntriesAreLogged) {
    PlayHarness h;
    // One entry short is enough: start compares the list lengths and reports the gap instead of
    // failing.
    h.theme->effectColorsByFillLayer.pop_back();
    LogCapture log;
    h.theme->start();
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, "Assets missing! need to select sprites / colors for all cases"));
}

TEST(Theme, TheCompletionFlashFadesTheUpperCoverThenTheLower) {
    PlayHarness h;
    auto& t = *h.theme;
    h.SetWorld(LevelCreator::WORLD_CAMPAIGN_REGULAR);
    h.UseLevel("1vertical", "square", "1_2_b_w");
    h.Build();
    EXPECT_FLOAT_EQ(t.FillLayerWhiteCover->color.a, 0);
    // The level has one filled cell and one blank, so this single tap completes it and starts the
    // flash.
    h.Tap({0, 0, 0});
    ASSERT_EQ(h.CountReports("completed"), 1);
    EXPECT_TRUE(t.fillCoverAnimationActive);
    EXPECT_FALSE(t.blankCoverAnimationActive);
    // By now the lower cover has started too and the upper one is already mostly gone, so the
    // lower must be the more opaque of the two.
    h.Wait(160);
    EXPECT_TRUE(t.blankCoverAnimationActive);
    EXPECT_LT(t.FillLayerWhiteCover->color.a, 0.3f);
    EXPECT_GT(t.BlankLayerWhiteCover->color.a, t.FillLayerWhiteCover->color.a);
    h.Wait(800);
    EXPECT_FALSE(t.fillCoverAnimationActive);
    EXPECT_FLOAT_EQ(t.FillLayerWhiteCover->color.a, 0);

    // A new background in the middle of a fade hides both covers at once.
    t.StartWhiteCoversAnimation();
    h.Wait(200);
    // The colours have to be clear as soon as this returns, whereas the two animation flags are
    // checked after one more frame.
    h.scaling->ShowLevelBackground();
    EXPECT_FLOAT_EQ(t.FillLayerWhiteCover->color.a, 0);
    EXPECT_FLOAT_EQ(t.BlankLayerWhiteCover->color.a, 0);
    h.Frame(20);
    EXPECT_FALSE(t.fillCoverAnimationActive);
    EXPECT_FALSE(t.blankCoverAnimationActive);
}

TEST(Theme, TheBackgroundCoversTheGameArea) {
    PlayHarness h(1920, 1080);
    h.SetWorld(LevelCreator::WORLD_CAMPAIGN_REGULAR);
    h.UseLevel("1vertical", "square", "1_2_b_w");
    h.Build();
    const platform::Bounds b = h.theme->LevelBackgroundFillLayer->bounds();
    const Vec3 tl = h.scaling->gameAreaTopLeftCornerWorldPos();
    const Vec3 br = h.scaling->gameAreaBottomRightCornerWorldPos();
    EXPECT_NEAR(b.min().x, tl.x, 1e-3f);
    EXPECT_NEAR(b.max().x, br.x, 1e-3f);
    // World y grows upwards, so the top left corner gives the largest y and the bottom right one
    // the smallest.
    EXPECT_NEAR(b.max().y, tl.y, 1e-3f);
    EXPECT_NEAR(b.min().y, br.y, 1e-3f);
    // A cover with a different scale from the background would leave part of it out of the flash.
    EXPECT_EQ(h.theme->BlankLayerWhiteCover->node()->localScale(), h.theme->LevelBackgroundFillLayer->node()->localScale());
}

// ---- the answer model ---------------------------------------------------------------------------

TEST(AnswerModel, RemainingFilledCellsCountLinesFromTheMirrorType) {
    PlayHarness h;
    h.SetWorld(LevelCreator::WORLD_CAMPAIGN_RUNWAY);
    // Rows: b g w / w b b / b w w.
    h.UseLevel("1vertical", "square", "3_3_b_g_w_w_b_b_b_w_w");
    h.gameplay->CreateLevel(false);
    EXPECT_EQ(h.checker->GetRemainingFilledTilesFromLine(0), 4) << "gems do not count";
    EXPECT_EQ(h.checker->GetRemainingFilledTilesFromLine(1), 3);
    EXPECT_EQ(h.checker->GetRemainingFilledTilesFromLine(3), 0);
    h.UseLevel("1horizontal", "square", "3_3_b_g_w_w_b_b_b_w_w");
    h.gameplay->CreateLevel(false);
    // The same cells read by columns: from column 1 on, only the two in the middle row are filled.
    EXPECT_EQ(h.checker->GetRemainingFilledTilesFromLine(1), 2) << "lines are columns";

    h.SetWorld(LevelCreator::WORLD_CAMPAIGN_REGULAR);
    LogCapture log;
    // Outside the runway world the count is still returned along with the logged error, and the
    // level built above is still in place.
    EXPECT_EQ(h.checker->GetRemainingFilledTilesFromLine(1), 2);
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, "function is for runway only"));
}

TEST(AnswerModel, AJudgedRunwayCellNoLongerBlocksCompletion) {
    PlayHarness h;
    h.SetWorld(LevelCreator::WORLD_CAMPAIGN_RUNWAY);
    h.UseLevel("1vertical", "square", "2_2_b_w_w_b");
    h.gameplay->CreateLevel(false);
    // Fills the lower right cell and leaves the upper left one missing, so the level stays
    // incomplete until the tiles of row 0 are closed to input.
    h.checker->SetPlayerSelectedColor(0, 1, 1, ColorsDB::COLOR_TYPE_FILL);
    EXPECT_FALSE(h.checker->didCompleteLevel());
    for (int c = 0; c < 2; ++c) h.TileAt({0, 0, c})->DisableInteraction();
    EXPECT_TRUE(h.checker->didCompleteLevel());
}

TEST(AnswerModel, SelectionsCountFillsAndGemsAlike) {
    PlayHarness h;
    h.SetWorld(LevelCreator::WORLD_EDITOR);
    // Only the size is given, without cells, so the board starts with nothing selected.
    h.UseLevel("1vertical", "square", "2_2");
    h.gameplay->CreateLevel(false);
    EXPECT_EQ(h.checker->totalPlayerColorSelections(), 0);
    h.checker->SetPlayerSelectedColor(0, 0, 0, ColorsDB::COLOR_TYPE_FILL);
    h.checker->SetPlayerSelectedColor(0, 1, 0, ColorsDB::COLOR_TYPE_FILL_GEM);
    EXPECT_EQ(h.checker->totalPlayerColorSelections(), 2);
    LogCapture log;
    // Row 5 does not exist on a board of 2 rows; the answer falls back to blank and the bad index
    // is logged.
    EXPECT_EQ(h.checker->GetPlayerSelectedColor(0, 5, 0), ColorsDB::COLOR_TYPE_BLANK);
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, "invalid index"));
}

} // namespace
