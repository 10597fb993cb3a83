// Level share codes: every shape and mirror type survives the trip to text and back, a code
// inside a link reads the same, and a damaged, foreign or future code is refused with a
// message and leaves My Levels as it was.
#include "flow/LevelShareCode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/CommandLine.h"
#include "content/LevelData.h"
#include "flow/EditorFlowManager.h"
#include "flow/MyLevelsFlowManager.h"
#include "flow/PlayerData.h"
#include "tests/flow/FlowHarness.h"

namespace {

// Builds a saved level whose raw string is rows, columns and then one letter per cell, repeating
// the given pattern: "bw" on a 4 by 4 square gives 4_4_b_w_b_w and so on for 16 cells. The number
// of cells depends on the shape. The pattern must not be empty, as its length is the divisor. The
// results passed last are not zero, so a test can tell that they do not travel with the code.
SavedLevelData Level(const std::string& name, const std::string& tile, const std::string& mirror, int rows, int cols,
                     const std::string& cells) {
    std::string raw = std::to_string(rows) + "_" + std::to_string(cols);
    const int count = LevelData::CellCount(tile, rows, cols);
    for (int i = 0; i < count; ++i) raw += std::string("_") + cells[static_cast<std::size_t>(i) % cells.size()];
    SavedLevelData l;
    l.SetData(name, tile, mirror, rows, cols, raw, 2, 12345);
    return l;
}

// Compares what a code carries. The grade and the best value are left out, because a decoded level
// starts without results.
void ExpectSameLevel(const SavedLevelData& a, const SavedLevelData& b) {
    EXPECT_EQ(a.name(), b.name());
    EXPECT_EQ(a.tileType(), b.tileType());
    EXPECT_EQ(a.mirrorType(), b.mirrorType());
    EXPECT_EQ(a.rows(), b.rows());
    EXPECT_EQ(a.columns(), b.columns());
    EXPECT_EQ(a.rawData(), b.rawData());
}

// A size the validator takes for each shape and mirror type.
std::pair<int, int> SizeFor(const std::string& tile, const std::string& mirror) {
    // Tries sizes row by row and returns the first one for which Validate has no complaint, an
    // empty message. The string holds only the size and no cells. When nothing fits, the pair of
    // zeros makes the caller's assertion fail.
    for (int r = 2; r <= 21; ++r)
        for (int c = 2; c <= 21; ++c)
            if (LevelData::Validate(mirror, tile, std::to_string(r) + "_" + std::to_string(c)).empty()) return {r, c};
    return {0, 0};
}

// A code around bytes of the test's choosing, checksum and all, to reach the checks
// behind the checksum.
std::string CodeOf(std::vector<std::uint8_t> bytes) {
    // A CRC-32 worked out bit by bit. The term 0u - (crc & 1u) is all ones when the lowest bit is
    // set and zero otherwise, so the polynomial is mixed in only when a one is shifted out.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    crc = ~crc;
    // The checksum goes behind the data with its highest byte first.
    for (int k = 3; k >= 0; --k) bytes.push_back(static_cast<std::uint8_t>(crc >> (8 * k)));
    const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out = "GL1-";
    std::uint32_t acc = 0;
    int bits = 0;
    // Regroups bytes of 8 bits into letters of 6 bits, highest bits first. The bytes 0, 4, 4
    // become the values 0, 0, 16, 4 and so the letters AAQE. Old bits shifted out at the top of
    // the accumulator do no harm, since only the lowest ones are read.
    for (std::uint8_t b : bytes) {
        acc = (acc << 8) | b;
        for (bits += 8; bits >= 6; bits -= 6) out += abc[(acc >> (bits - 6)) & 63u];
    }
    // Bits left over are filled up with zeros on the right and no padding character follows, so
    // the last letter can hold bits that carry no data.
    if (bits > 0) out += abc[(acc << (6 - bits)) & 63u];
    return out;
}

} // namespace

TEST(LevelShareCode, EveryShapeAndMirrorTypeMakesTheRoundTrip) {
    for (const std::string tile : {"square", "triangle", "hexagon"}) {
        for (const std::string& mirror :
             {LevelData::MIRRORS_TYPE_1_HORIZONTAL, LevelData::MIRRORS_TYPE_1_VERTICAL, LevelData::MIRRORS_TYPE_2}) {
            const auto [rows, cols] = SizeFor(tile, mirror);
            SCOPED_TRACE(tile + " " + mirror);
            ASSERT_GT(rows, 0) << "no size found";
            // The name has spaces, a two-byte UTF-8 letter and a #, none of which could stand in a
            // link as they are, and the pattern uses three different cell values.
            const SavedLevelData level = Level("Zickzack \xC3\xBC #1", tile, mirror, rows, cols, "bwgwwb");
            const std::string code = LevelShareCode::Encode(level);
            ASSERT_FALSE(code.empty());
            EXPECT_EQ(code.rfind("GL1-", 0), 0u) << code;
            EXPECT_EQ(code.find_first_not_of("GL1-ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_"),
                      std::string::npos)
                << "safe in a link and a text field: " << code;
            EXPECT_LT(code.size(), level.rawData().size() + level.name().size()) << "shorter than name and raw string";
            std::string error;
            // Decode has to find the code on its own, inside a link, between white space, and in a
            // foreign address where another parameter follows it.
            for (const std::string& text : {code, LevelShareCode::Link(code), "  " + code + "\n",
                                            "https://example.org/x/?a=1#level=" + code + "&from=chat"}) {
                const auto back = LevelShareCode::Decode(text, error);
                ASSERT_TRUE(back) << text << ": " << error;
                ExpectSameLevel(*back, level);
                EXPECT_EQ(back->highestDifficultyCompleted(), 0) << "the sender's results stay with them";
                EXPECT_EQ(back->goalBestValue(), 0);
                EXPECT_TRUE(LevelShareCode::LooksLikeCode(text));
            }
        }
    }
}

TEST(LevelShareCode, BadCodesAreRefusedWithAMessage) {
    const std::string good = LevelShareCode::Encode(Level("L", "square", "1horizontal", 4, 4, "bw"));
    ASSERT_FALSE(good.empty());
    std::string flipped = good;
    // Index 8 is the fifth letter after the four-character prefix. Choosing between A and B makes
    // sure that the letter really changes, whatever it was.
    flipped[8] = flipped[8] == 'A' ? 'B' : 'A';
    // The helper writes what Encode writes.
    ASSERT_EQ(CodeOf({0x00, 4, 4, 1, 'L', 0x11, 0x11, 0x11, 0x11}), good);
    // The cases follow the order in which a code can fail: prefix and version, then letters and
    // checksum, then content. The later ones need CodeOf, since a wrong checksum would hide what
    // is behind it. In the row with 'a' the name claims five bytes and only one follows, and in
    // the next a 4 by 4 square gets five cell bytes where four are enough.
    const struct {
        std::string text, message;
    } cases[] = {
        {"", "This is not a level code."},
        {"My level", "This is not a level code."},
        {"XY1-" + good.substr(4), "This is not a level code."},
        {"GL9-" + good.substr(4), "This level code comes from a newer version of the game."},
        {"GLx-" + good.substr(4), "This is not a level code."},
        {flipped, "This level code is incomplete or mistyped."},
        {good.substr(0, good.size() - 3), "This level code is incomplete or mistyped."},
        {good + "A", "This level code is incomplete or mistyped."},
        // The last letter carries unused bits too: changing only those is caught as well.
        {good.substr(0, good.size() - 1) + char(good.back() + 1), "This level code is incomplete or mistyped."},
        {good.substr(0, 10) + "!" + good.substr(11), "This level code is incomplete or mistyped."},
        {"GL1-", "This level code is incomplete or mistyped."},
        // Right checksum over bytes that are no level: an unknown shape, and a size no
        // mirror type allows.
        {CodeOf({0x32, 4, 4, 0, 0, 0, 0, 0}), "This level code does not hold a level this game knows."},
        {CodeOf({0x00, 1, 200, 0, 0}), "This level code does not hold a level this game knows."},
        {CodeOf({0x00, 4, 4, 5, 'a'}), "This level code does not hold a level this game knows."},
        // Cells left over, and a cell value no level has (3).
        {CodeOf({0x00, 4, 4, 0, 0, 0, 0, 0, 0}), "This level code does not hold a level this game knows."},
        {CodeOf({0x00, 4, 4, 0, 0xFF, 0, 0, 0}), "This level code does not hold a level this game knows."},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(LevelShareCode::Decode(c.text, error)) << c.text;
        EXPECT_EQ(error, c.message) << c.text;
    }
    // Levels the code cannot carry are not written at all.
    SavedLevelData unreadable;
    // The raw string has no number where the columns belong, although the size fields look right.
    unreadable.SetData("x", "square", "1horizontal", 4, 4, "4_x_b", 0, 0);
    EXPECT_EQ(LevelShareCode::Encode(unreadable), "");
    // The length of the name takes one byte, so 255 is the longest that fits and 256 is one too
    // many.
    EXPECT_EQ(LevelShareCode::Encode(Level(std::string(256, 'n'), "square", "1horizontal", 4, 4, "b")), "");
}

TEST(LevelShareCode, TheCommandLineChecksTheCodeBeforeStarting) {
    const std::string good = LevelShareCode::Encode(Level("L", "square", "1horizontal", 4, 4, "bw"));
    EXPECT_EQ(app::parseCommandLine({"--import", good}).options.importCode, good);
    // The parser decodes the code itself and puts the message of Decode into its own error. Four
    // letters hold only three bytes, fewer than the checksum alone needs.
    EXPECT_EQ(app::parseCommandLine({"--import", "GL1-zzzz"}).error,
              "--import: This level code is incomplete or mistyped. Nothing was changed.");
    EXPECT_EQ(app::parseCommandLine({"--import"}).error, "--import needs a value");
}

class LevelShareCodeFlow : public FlowHarness {
protected:
    void SetUp() override {
        FlowHarness::SetUp();
        // The wait lets the returning start play out before a test begins.
        BootReturning();
        Wait(1300);
    }
};

TEST_F(LevelShareCodeFlow, ImportingAddsTheLevelOnceAndABadCodeChangesNothing) {
    // This entry has no size and no cells. It shows that an import is added behind what is there,
    // and serves below as the saved level that cannot be encoded.
    player().AddSaveLevelData("Mine", "triangle", "1vertical", 0, 0, "", 0, 0);
    const SavedLevelData sent = Level("Sent", "hexagon", "2", 8, 6, "bgw");
    const std::string code = LevelShareCode::Encode(sent);
    ASSERT_FALSE(code.empty());

    std::string message;
    // One missing letter is enough to break the code, and the list must keep its single entry.
    EXPECT_FALSE(MyLevelsFlowManager::ImportLevelCode(code.substr(0, code.size() - 1), message));
    EXPECT_EQ(message, "This level code is incomplete or mistyped.");
    EXPECT_EQ(player().savedLevelsData().size(), 1u);

    ClearTrace();
    EXPECT_TRUE(MyLevelsFlowManager::ImportLevelCode(LevelShareCode::Link(code), message));
    EXPECT_EQ(message, "Level \"Sent\" added to My Levels.");
    ASSERT_EQ(player().savedLevelsData().size(), 2u);
    ExpectSameLevel(player().savedLevelsData()[1], sent);
    const std::vector<std::string> saves = SaveLabels();
    EXPECT_NE(std::find(saves.begin(), saves.end(), "myLevels importLevelCode"), saves.end());
    // The sender's level had results and the imported copy has none, yet both give the same text,
    // as results are no part of a code.
    EXPECT_EQ(MyLevelsFlowManager::SavedLevelCode(1), code) << "what was imported shares as the same code";
    EXPECT_EQ(MyLevelsFlowManager::SavedLevelCode(0), "") << "an unreadable saved level has no code";
    // There are only two saved levels, so index 7 is out of range and must give an empty string.
    EXPECT_EQ(MyLevelsFlowManager::SavedLevelCode(7), "");
}
