/*
 * Checks how a level string (row count, column count, then one code per cell, joined by
 * underscores) becomes a board. SetData reads leniently: it fills gaps with blanks and ignores
 * what is left over. TryParse checks sizes and codes first and gives back a level or an error
 * text. For a string TryParse accepts, both must produce the same cells. Smaller tests cover the
 * colour types, shape families and board size limits.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ColorsDB.h"
#include "content/LevelConstraints.h"
#include "content/LevelCreator.h"
#include "content/LevelData.h"
#include "content/TileTypes.h"
#include "platform/Log.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;
const std::string F = ColorsDB::COLOR_TYPE_FILL;
const std::string G = ColorsDB::COLOR_TYPE_FILL_GEM;
const std::string B = ColorsDB::COLOR_TYPE_BLANK;

struct ReadCase {
    const char* name;
    std::string tileType;
    std::string raw;
    Rows cells;
    // Fills and gems both count; blanks do not.
    int colored;
};

TEST(LevelDataRead, ReadsCellsRowByRow) {
    // Codes are dealt out row by row: w is a blank, g a gem, and other text, even W or an empty
    // field, a fill. The seven codes b_b_w_w_w_b_b make rows of 2, 3 and 2 on a hexagon board; on
    // a square one they fill two rows of 3 and one more cell, and the last two cells stay blank.
    const std::vector<ReadCase> cases = {
        {"one fill", "square", "1_1_b", {{F}}, 1},
        {"one blank", "square", "1_1_w", {{B}}, 0},
        {"gem and fill", "square", "2_2_g_w_w_b", {{G, B}, {B, F}}, 2},
        {"hexagon even rows shorter", "hexagon", "3_3_b_b_w_w_w_b_b", {{F, F}, {B, B, B}, {F, F}}, 4},
        {"same text as squares", "square", "3_3_b_b_w_w_w_b_b", {{F, F, B}, {B, B, F}, {F, B, B}}, 4},
        {"missing codes stay blank", "square", "2_2_b_b", {{F, F}, {B, B}}, 2},
        {"other letters and empty fields fill", "square", "2_2_W_x__w", {{F, F}, {F, B}}, 3},
        {"codes past the last cell are ignored", "square", "1_2_b_w_b_b", {{F, B}}, 1},
        {"one-column hexagon skips its empty rows", "hexagon", "3_1_b_w", {{}, {F}, {}}, 1},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        LevelData level;
        level.SetData("2mirrors", "2", c.tileType, true, c.raw);
        EXPECT_EQ(level.colorsPerTile(), c.cells);
        EXPECT_EQ(level.totalColoredTiles(), c.colored);
        EXPECT_EQ(level.levelID(), -1);
        EXPECT_FALSE(level.wasAddedToLevelsList());
        EXPECT_TRUE(level.firstOfMirrorType());
        EXPECT_EQ(level.category(), "2mirrors");
        EXPECT_EQ(level.mirrorsType(), "2");
        EXPECT_EQ(level.tileType(), c.tileType);
    }
    LevelData hexagon;
    // Writing back gives the board as read, not the text as given: rows of 2, 3 and 2 need seven
    // codes, so x comes out as b and the missing seventh as w.
    hexagon.SetData("", "1horizontal", "hexagon", false, "3_3_b_g_x_w_w_b");
    EXPECT_EQ(hexagon.ToRawString(), "3_3_b_g_b_w_w_b_w");
}

TEST(LevelDataRead, CountThatIsNotANumberGivesAnEmptyRecordAndAnError) {
    platform::LogCapture log;
    LevelData level;
    // The bad row count becomes 0, yet the column count after it is still read. With no rows, the
    // three codes have no cell to go to.
    level.SetData("", "1horizontal", "square", false, "x_3_b_b_b");
    EXPECT_EQ(level.rows(), 0);
    EXPECT_EQ(level.columns(), 3);
    EXPECT_TRUE(level.colorsPerTile().empty());
    EXPECT_EQ(level.totalColoredTiles(), 0);
    EXPECT_EQ(log.count(platform::LogLevel::Error), 1);
}

TEST(LevelDataRead, RowLengthRule) {
    // Even hexagon rows, counted from 0, are one cell shorter than the column count.
    EXPECT_EQ(LevelCreator::GetMaxColumnsInRow("hexagon", 0, 5), 4);
    EXPECT_EQ(LevelCreator::GetMaxColumnsInRow("hexagon", 1, 5), 5);
    EXPECT_EQ(LevelCreator::GetMaxColumnsInRow("hexagon", 4, 5), 4);
    EXPECT_EQ(LevelCreator::GetMaxColumnsInRow("triangle", 0, 5), 5);
    EXPECT_EQ(LevelCreator::GetMaxColumnsInRow("square", 3, 5), 5);
    // Rows 0, 2 and 4 hold 3 cells and rows 1 and 3 hold 4, so 9 + 8 = 17.
    EXPECT_EQ(LevelData::CellCount("hexagon", 5, 4), 17);
    EXPECT_EQ(LevelData::CellCount("square", 5, 4), 20);
}

// The number of codes is not tied to the size, so a caller can build a string that is short, full
// or too long for its board.
std::string Raw(int rows, int columns, int codes) {
    std::string raw = std::to_string(rows) + "_" + std::to_string(columns);
    for (int i = 0; i < codes; ++i) raw += "_b";
    return raw;
}

struct ParseCase {
    const char* name;
    std::string mirrorType;
    std::string tileType;
    std::string raw;
    std::string errorFragment; // empty: accepted
};

TEST(LevelDataTryParse, AcceptsGoodStringsAndRejectsInconsistentOnes) {
    const std::string full4x4 = "4_4_w_b_b_w_w_b_b_w_w_b_b_w_w_w_w_w";
    // A 4 x 4 hexagon has 3 + 4 + 3 + 4 = 14 cells, so 16 codes are too many; 27 x 7 has 14 rows
    // of 6 and 13 of 7, which is exactly 175. A negative count parses as a number and fails on the
    // size instead. The two length cases hold one huge code, so the cell count cannot catch them
    // and the length limit decides.
    const std::vector<ParseCase> cases = {
        {"table level", "1horizontal", "square", full4x4, ""},
        {"fewer codes", "1horizontal", "square", "4_4_b_b", ""},
        {"size only another mirror type allows", "1horizontal", "square", "30_2_b",
         "30 x 2 is outside the 1horizontal square board sizes"},
        {"vertical size on a vertical level", "1vertical", "square", "30_2_b", ""},
        {"two-mirror hexagon too wide", "2", "hexagon", "8_9_b", "8 x 9 is outside the 2 hexagon board sizes"},
        {"hexagon with full count", "1horizontal", "hexagon", "4_4_b_b_b_w_b_b_w_w_b_w_w_w_w_w", ""},
        {"row count not a number", "1horizontal", "square", "four_4_b", "row count \"four\" is not a number"},
        {"column count not a number", "1horizontal", "square", "4_4x_b", "column count \"4x\" is not a number"},
        {"no column count", "1horizontal", "square", "4", "column count \"\" is not a number"},
        {"empty string", "1horizontal", "square", "", "row count \"\" is not a number"},
        {"negative rows", "1horizontal", "square", "-4_4", "-4 x 4 is outside the 1horizontal square"},
        {"too small", "1horizontal", "square", "3_3_b", "3 x 3 is outside the 1horizontal square"},
        {"too big", "1vertical", "square", "31_4_b", "31 x 4 is outside the 1vertical square"},
        {"huge count", "1horizontal", "square", "99999999999_4", "row count"},
        {"one code too many", "1horizontal", "square", full4x4 + "_b", "17 cell codes for 16 cells"},
        {"trailing underscore", "1horizontal", "square", full4x4 + "_", "17 cell codes for 16 cells"},
        {"hexagon codes of a full rectangle", "1horizontal", "hexagon", Raw(4, 4, 16), "16 cell codes for 14 cells"},
        {"vertical hexagon exactly full", "1vertical", "hexagon", Raw(27, 7, 175), ""},
        {"unknown tile type", "1horizontal", "circle", full4x4, "unknown tile type \"circle\""},
        {"cut shape is not a level shape", "1horizontal", "triangleHalf", full4x4, "unknown tile type"},
        {"unknown mirror type", "3", "square", full4x4, "unknown mirror type \"3\""},
        {"as long as a raw string may be", "1horizontal", "square",
         "4_4_" + std::string(LevelData::MAX_RAW_DATA_CHARS - 4, 'b'), ""},
        {"one character longer", "1horizontal", "square", "4_4_" + std::string(LevelData::MAX_RAW_DATA_CHARS - 3, 'b'),
         "more than a level's"},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Leftover text here shows that success clears the error instead of leaving it alone.
        std::string error = "stale";
        const auto level = LevelData::TryParse("", c.mirrorType, c.tileType, c.raw, error);
        if (c.errorFragment.empty()) {
            ASSERT_TRUE(level.has_value()) << error;
            EXPECT_TRUE(error.empty());
            LevelData trusted;
            trusted.SetData("", c.mirrorType, c.tileType, false, c.raw);
            EXPECT_EQ(level->colorsPerTile(), trusted.colorsPerTile());
            EXPECT_EQ(level->totalColoredTiles(), trusted.totalColoredTiles());
        } else {
            EXPECT_FALSE(level.has_value());
            EXPECT_NE(error.find(c.errorFragment), std::string::npos) << error;
        }
    }
}

TEST(ColorsDB, FillTypes) {
    EXPECT_TRUE(ColorsDB::IsFillType("fill"));
    EXPECT_TRUE(ColorsDB::IsFillType("fillGem"));
    EXPECT_FALSE(ColorsDB::IsFillType("blank"));
    // This name begins with "fill" but is no fill type, so a prefix match would be wrong.
    EXPECT_FALSE(ColorsDB::IsFillType("fillLocked"));
}

TEST(ColorsDB, BlankColoursIgnoreAlpha) {
    EXPECT_TRUE(ColorsDB::IsBlankColor(ColorsDB::BLANK_GREEN.withAlpha(0)));
    EXPECT_TRUE(ColorsDB::IsBlankColor(ColorsDB::BLANK_BLUE.withAlpha(0.5f)));
    EXPECT_TRUE(ColorsDB::IsBlankColor(ColorsDB::BLANK_GREY));
    EXPECT_FALSE(ColorsDB::IsBlankColor(ColorsDB::FILL_GREEN));
    EXPECT_FALSE(ColorsDB::IsBlankColor(ColorsDB::BACK_PINK));
    // A near miss well above rounding noise is not blank.
    EXPECT_FALSE(ColorsDB::IsBlankColor({0.08f, 0.30f, 0.571f, 1.0f}));
}

TEST(TileTypes, ShapeFamilies) {
    // triangleHalf belongs to the triangle family here, although TryParse refuses it as the shape
    // of a level.
    for (const char* t : {"triangle", "triangleHalf"}) EXPECT_TRUE(TileTypes::IsTriangle(t)) << t;
    for (const char* t : {"hexagon", "hexagonHalf4", "hexagonHalf5", "hexagonQuarter"})
        EXPECT_TRUE(TileTypes::IsHexagon(t)) << t;
    EXPECT_FALSE(TileTypes::IsTriangle("square"));
    EXPECT_FALSE(TileTypes::IsHexagon("triangleHalf"));
}

TEST(LevelConstraints, TableAndUnknownCombinations) {
    // The numbers are least and greatest rows, then least and greatest columns, which is why 27 x
    // 7 passes above.
    EXPECT_EQ(LevelConstraints::ForLevel("1vertical", "hexagon"), LevelConstraints(10, 27, 3, 7));
    EXPECT_EQ(LevelConstraints::ForLevel("2", "triangle"), LevelConstraints(4, 12, 5, 12));
    // An unknown pair gives an empty optional, not a default range, so callers must check before
    // using it.
    EXPECT_FALSE(LevelConstraints::ForLevel("2", "triangleHalf").has_value());
    EXPECT_FALSE(LevelConstraints::ForLevel("1mirrorHorizontal", "square").has_value());
}

} // namespace
