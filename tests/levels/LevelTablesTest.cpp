// The shipped campaign tables as content: what every table registers, in which order
// and size, and the rules their levels are designed to (fill, mirror contact, growth,
// uniqueness, gems, and One Touch levels playable in one stroke on the real tiles).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <set>
#include <string>
#include <vector>

#include "content/LevelData.h"
#include "content/tables/CampaignLevelsTable.h"
#include "tools/levelgen/LevelGeometry.h"
#include "tools/levelgen/OneTouch.h"
#include "tools/levelgen/Rules.h"

using namespace levelgen;

namespace {

// Runs the five campaign tables once, keeps what they register as plain strings in table order,
// and checks that content from several sides. The order and size tests work on the strings; the
// design tests first parse them into levels and hand these to the level generator's rules. Jungle
// repeats Basic, so it shares Basic's expected runs and is left out where shapes are compared.
// Further tests try the rules themselves on small hand-made boards, which helps to tell a bad
// level from a bad rule.
struct Registered {
    std::string world, category, mirrorType, tileType, raw;
};

// worldName is what the table says of itself, while each entry carries the world it was registered
// under. The two are checked separately.
struct Loaded {
    std::string worldName;
    std::vector<Registered> entries;
};

// Table is named by the caller and Build is deduced as a pointer to one of its member functions.
// The table gets a callback that appends to out, and calling the member then registers the levels.
template <class Table, class Build>
Loaded Load(Build build) {
    Loaded out;
    // The callback holds out by reference. That works because the table is local too and does not
    // outlive this call.
    Table table([&out](const std::string& world, const std::string& category, const std::string& mirrorType,
                       const std::string& tileType, const std::string& raw) {
        out.entries.push_back({world, category, mirrorType, tileType, raw});
    });
    out.worldName = table.worldName();
    (table.*build)();
    return out;
}

const std::map<std::string, Loaded>& Tables() {
    // Built at first use and shared by the tests after that. A map sorts its keys, so loops over
    // it visit basic, gems, jungle, onetouch, runway, not the order written here.
    static const std::map<std::string, Loaded> t = {
        {"basic", Load<CampaignRegularLevelsData>(&CampaignRegularLevelsData::CreateCampaignRegularLevels)},
        {"onetouch", Load<CampaignOneTouchLevelsData>(&CampaignOneTouchLevelsData::CreateCampaignOneTouchLevels)},
        {"jungle", Load<CampaignMixedLevelsData>(&CampaignMixedLevelsData::CreateCampaignMixedLevels)},
        {"gems", Load<CampaignReverseLevelsData>(&CampaignReverseLevelsData::CreateCampaignReverseLevels)},
        {"runway", Load<CampaignRunwayLevelsData>(&CampaignRunwayLevelsData::CreateCampaignRunwayLevels)},
    };
    return t;
}

// Group codes: H, V, P = one horizontal, one vertical, two mirrors; s, t, h = tile shape.
std::string GroupCode(const Registered& e) {
    // Whatever is neither H nor V counts as two mirrors, so an unknown mirror type would also read
    // as P.
    std::string g = e.mirrorType == MIRROR_H ? "H" : e.mirrorType == MIRROR_V ? "V" : "P";
    return g + e.tileType[0];
}

// Runs of one group and size in table order, as "Hs 4x4 3".
std::vector<std::string> Runs(const std::vector<Registered>& entries) {
    std::vector<std::string> runs;
    std::string last;
    int n = 0;
    for (const auto& e : entries) {
        // Cuts the string before its second underscore to get the size. For 15_4_w_b... the
        // underscores are at 2 and 4, so the first four characters, 15_4, remain, and a vertical
        // square level gets the key Vs 15x4 after the loop below.
        std::string key = GroupCode(e) + " " + e.raw.substr(0, e.raw.find('_', e.raw.find('_') + 1));
        for (char& c : key)
            if (c == '_') c = 'x';
        // A change of key closes the run before it. The test of n keeps the very first entry from
        // closing an empty run. A group and size that comes back later starts a new run, so levels
        // out of order show up in the list.
        if (key != last && n) {
            runs.push_back(last + " " + std::to_string(n));
            n = 0;
        }
        last = key;
        ++n;
    }
    // No change of key follows the last run, so it is added here. An empty table has n at 0 and
    // gives an empty list.
    if (n) runs.push_back(last + " " + std::to_string(n));
    return runs;
}

using Runs_ = std::vector<std::string>;
// Expected for both basic and jungle. A level added, removed or moved in either table has to be
// matched here, and in the total of the first test if the count changes.
const Runs_ BASIC_RUNS = {
    "Hs 4x4 3", "Hs 5x5 4", "Hs 6x6 7", "Hs 7x7 9", "Hs 8x8 8",                   //
    "Vs 8x2 2", "Vs 11x3 7", "Vs 15x4 7", "Vs 19x5 11",                            //
    "Ps 6x3 5", "Ps 8x4 7", "Ps 9x5 6", "Ps 11x6 10",                              //
    "Ht 4x9 5", "Ht 5x11 6", "Ht 6x13 13",                                         //
    "Vt 7x4 4", "Vt 9x5 9", "Vt 11x6 7", "Vt 13x7 9",                              //
    "Pt 4x5 4", "Pt 5x6 6", "Pt 6x7 7", "Pt 7x7 4", "Pt 8x8 9",                    //
    "Hh 4x4 2", "Hh 5x5 4", "Hh 6x6 6", "Hh 7x7 7", "Hh 9x9 12",                   //
    "Vh 10x3 4", "Vh 14x4 10", "Vh 18x5 10",                                       //
    "Ph 7x4 6", "Ph 9x5 8", "Ph 11x6 7"};
const Runs_ ONE_TOUCH_RUNS = {"Hs 6x6 7", "Vs 12x4 6", "Ps 6x4 6", "Ht 4x11 5", "Vt 8x5 4",
                              "Pt 5x7 5", "Hh 6x6 5", "Vh 14x4 5", "Ph 7x4 3"};
const Runs_ GEMS_RUNS = {"Hs 5x5 3", "Hs 6x6 5", "Hs 7x7 7", "Hs 8x8 4", "Vs 15x4 6", "Ps 8x4 4",  "Ps 9x5 5",
                         "Ht 6x11 5", "Ht 7x13 4", "Vt 13x7 5", "Pt 7x8 7", "Hh 7x7 4", "Hh 9x9 5", "Vh 13x4 3",
                         "Vh 17x5 4", "Ph 9x5 4"};
// The runs follow the table and are not sorted by size: 21x5 comes before the smaller 16x6.
const Runs_ RUNWAY_RUNS = {"Vs 13x2 1", "Vs 13x3 2", "Vs 16x3 2", "Vs 19x4 4",  "Vs 26x5 13", "Vt 14x5 2",
                           "Vt 21x5 1", "Vt 16x6 3", "Vt 20x6 6", "Vt 20x7 7", "Vh 17x4 1",  "Vh 22x4 3",
                           "Vh 22x5 6", "Vh 24x5 10"};

Level Parsed(const Registered& e) {
    Level l;
    std::string error;
    // EXPECT and not ASSERT, because a fatal check can only be used in a function returning void.
    // After a failed parse the test goes on with whatever l holds.
    EXPECT_TRUE(ParseRaw(e.tileType, e.mirrorType, e.raw, l, &error)) << e.raw << ": " << error;
    return l;
}

std::vector<Level> Levels(const std::string& world) {
    std::vector<Level> v;
    // at() throws for a misspelt world, where an empty list would let loops over the levels pass
    // without checking anything.
    for (const auto& e : Tables().at(world).entries) v.push_back(Parsed(e));
    return v;
}

} // namespace

TEST(LevelTables, EachTableRegistersItsGroupsInOrderUnderItsWorld) {
    const std::vector<std::tuple<std::string, std::string, Runs_>> worlds = {
        {"basic", "campaignRegular", BASIC_RUNS},   {"onetouch", "campaignOneTouch", ONE_TOUCH_RUNS},
        {"jungle", "campaignMixed", BASIC_RUNS},    {"gems", "campaignReverse", GEMS_RUNS},
        {"runway", "campaignRunway", RUNWAY_RUNS}};
    // The category is fixed by the mirror type alone, and at() throws if an entry has a mirror
    // type not listed here.
    const std::map<std::string, std::string> categoryOf = {
        {MIRROR_H, "1mirrorHorizontal"}, {MIRROR_V, "1mirrorVertical"}, {MIRROR_PLUS, "2mirrors"}};
    size_t total = 0;
    for (const auto& [key, name, runs] : worlds) {
        SCOPED_TRACE(key);
        const Loaded& t = Tables().at(key);
        EXPECT_EQ(t.worldName, name);
        EXPECT_EQ(Runs(t.entries), runs);
        for (const auto& e : t.entries) {
            EXPECT_EQ(e.world, name);
            EXPECT_EQ(e.category, categoryOf.at(e.mirrorType)) << e.raw;
        }
        total += t.entries.size();
    }
    // Basic has 245 levels and jungle the same again, then 46 one touch, 75 gems and 61 runway:
    // 490 + 46 + 75 + 61 = 672.
    EXPECT_EQ(total, 672u);
}

// Every string has exactly one code per cell (hexagon even rows one shorter), reads the
// same through the game's own reader, and writes itself back unchanged.
TEST(LevelTables, EveryStringHasExactlyTheCodesOfItsSize) {
    for (const auto& [key, t] : Tables())
        for (const auto& e : t.entries) {
            SCOPED_TRACE(key + " " + e.raw);
            Level l = Parsed(e);
            const bool gems = key == "gems";
            // Works both ways: each level of the gems world needs at least one gem, and a gem in
            // any other world is an error.
            EXPECT_EQ(l.Count('g') > 0, gems);
            LevelData record;
            // The same string now goes through the game's reader, so the generator's parser and
            // the game have to agree on size, row lengths and coloured tiles.
            record.SetData(e.category, e.mirrorType, e.tileType, false, e.raw);
            EXPECT_EQ(record.rows(), l.rows);
            EXPECT_EQ(record.columns(), l.columns);
            EXPECT_EQ(record.totalColoredTiles(), l.Colored());
            // Fatal, since the loop below indexes the game's rows by the parsed row count.
            ASSERT_EQ(static_cast<int>(record.colorsPerTile().size()), l.rows);
            // RowLength and not columns, because hexagon rows alternate. A 4_4 hexagon board has
            // rows of 3, 4, 3 and 4 cells, so its string holds 14 codes and not 16.
            for (int r = 0; r < l.rows; ++r) EXPECT_EQ(static_cast<int>(record.colorsPerTile()[r].size()), l.RowLength(r));
            EXPECT_EQ(record.ToRawString(), e.raw);
        }
}

// The fixed first levels: world, group code, level string.
const std::vector<std::tuple<std::string, std::string, std::string>>& Telling() {
    static const std::vector<std::tuple<std::string, std::string, std::string>> telling = {
        {"basic", "Hs", "4_4_w_b_b_w_w_b_b_w_w_b_b_w_w_w_w_w"},
        {"basic", "Vs", "8_2_w_b_w_b_w_w_b_b_w_w_b_b_w_w_b_w"},
        {"basic", "Ps", "6_3_w_b_w_b_b_w_w_w_w_w_b_b_b_b_w_w_w_w"},
        {"basic", "Hh", "4_4_b_b_b_w_b_b_w_w_b_w_w_w_w_w"},
        {"basic", "Pt", "4_5_w_w_b_b_w_w_b_b_w_w_b_b_w_w_w_b_w_w_w_w"},
        {"onetouch", "Ps", "6_4_b_b_b_w_b_b_w_w_b_w_w_w_w_w_w_w_w_w_w_w_w_w_w_w"},
        {"gems", "Hs", "5_5_w_w_w_w_w_w_b_b_b_w_w_b_g_b_w_w_b_b_b_w_w_w_w_w_w"},
        {"gems", "Ps", "8_4_g_g_g_g_g_g_g_b_g_g_b_b_g_b_b_b_b_b_b_w_b_b_w_w_b_w_w_w_w_w_w_w"},
        {"runway", "Vs", "13_2_w_b_w_b_b_w_b_w_w_w_w_b_b_w_w_w_b_w_w_b_w_w_w_b_b_b"},
    };
    return telling;
}

// Jungle has no rows of its own in the list, so this is false for its groups although they open
// with the same levels as Basic's.
bool IsTelling(const std::string& world, const std::string& group) {
    for (const auto& [key, code, raw] : Telling())
        if (key == world && code == group) return true;
    return false;
}

TEST(LevelTables, TellingLevelsOpenTheirGroupsAndJungleRepeatsBasic) {
    for (const auto& [key, group, raw] : Telling()) {
        const auto& entries = Tables().at(key).entries;
        // A group's levels stand together in the table, as the expected runs require, so the first
        // match is the level that opens the group.
        auto first = std::find_if(entries.begin(), entries.end(), [&](const Registered& e) { return GroupCode(e) == group; });
        // Fatal, because first must not be read when the group is missing.
        ASSERT_NE(first, entries.end()) << key << " " << group;
        EXPECT_EQ(first->raw, raw) << key << " " << group;
    }
    // Basic mission 2 (the second and third horizontal squares) rests on these counts.
    const auto basic = Levels("basic");
    EXPECT_EQ(basic[1].Colored(), 9);
    EXPECT_EQ(basic[2].Colored(), 10);

    const auto& b = Tables().at("basic").entries;
    const auto& j = Tables().at("jungle").entries;
    // Equal sizes first, as the loop uses one index for both tables.
    ASSERT_EQ(b.size(), j.size());
    for (size_t i = 0; i < b.size(); ++i) {
        EXPECT_EQ(b[i].raw, j[i].raw) << i;
        // Tile and mirror type are compared too, since equal strings alone do not make equal
        // levels.
        EXPECT_EQ(b[i].mirrorType + b[i].tileType, j[i].mirrorType + j[i].tileType) << i;
    }
}

// Some of the shape lies in the half of the field next to each of its mirrors.
bool OnTheMirrorSide(const Level& l) {
    bool nearH = false, nearV = false;
    for (int r = 0; r < l.rows; ++r)
        for (int c = 0; c < l.RowLength(r); ++c)
            if (l.IsFilled(r, c)) {
                // Row 0 lies at the horizontal mirror and column 0 at the vertical one. Doubling
                // avoids a rounded half: with 5 rows, rows 0, 1 and 2 pass (2 * 2 < 5), so the
                // middle row counts as near.
                nearH = nearH || 2 * r < l.rows;
                nearV = nearV || 2 * c < l.columns;
            }
    if (l.mirrorType == MIRROR_H) return nearH;
    if (l.mirrorType == MIRROR_V) return nearV;
    // With two mirrors the two flags may come from different cells; no single cell has to be near
    // both. A level without filled cells fails for every mirror type.
    return nearH && nearV;
}

// Designed shapes: a fair share of the field, on the mirror side, fuller on bigger boards
// of a group, and never the same level twice in a world.
TEST(LevelTables, LevelsKeepTheDesignRules) {
    for (const auto& [key, t] : Tables()) {
        SCOPED_TRACE(key);
        std::set<std::string> seen;
        std::map<std::string, std::map<int, std::pair<double, int>>> bySize; // group -> cells -> (sum, n)
        for (const auto& e : t.entries) {
            Level l = Parsed(e);
            // Levels of a group are pooled by cell count, so boards of different shape but equal
            // area share one mean.
            auto& slot = bySize[GroupCode(e)][l.CellCount()];
            slot.first += l.Colored();
            slot.second++;
            // The string does not tell the mirror or tile type, so both go into the key; the same
            // codes under another mirror are a different level.
            EXPECT_TRUE(seen.insert(e.mirrorType + e.tileType + e.raw).second) << "twice: " << e.raw;
            // The cast comes before the division, which would otherwise be an integer one and give
            // 0. The first Basic level has 6 coloured of 16 cells, a share of 0.375.
            const double share = static_cast<double>(l.Colored()) / l.CellCount();
            EXPECT_GE(share, 0.2) << e.raw;
            EXPECT_LE(share, 0.7) << e.raw;
            EXPECT_TRUE(OnTheMirrorSide(l)) << "away from the mirror: " << e.raw;
            if (key == "runway") {
                EXPECT_EQ(e.mirrorType, MIRROR_V) << e.raw;
            }
            if (key == "gems") {
                EXPECT_GE(l.Count('g'), 1) << e.raw;
                EXPECT_LE(l.Count('g'), 42) << e.raw;
            }
        }
        for (const auto& [group, sizes] : bySize) {
            // Below any possible mean, so the smallest board always passes. The map is sorted by
            // cell count, and from there each larger board needs a strictly higher mean of
            // coloured cells.
            double last = -1;
            for (const auto& [cells, sn] : sizes) {
                double mean = sn.first / sn.second;
                EXPECT_GT(mean, last) << group << ": boards of " << cells << " cells";
                last = mean;
            }
        }
    }
}

TEST(LevelTables, EveryOneTouchLevelCanBeDrawnInOneStroke) {
    for (const auto& e : Tables().at("onetouch").entries) {
        Level l = Parsed(e);
        // The mirrors matter to this check as well as the cells: with two mirrors a connected
        // shape can still fail, as the cases of the next test show.
        const OneTouchResult res = CheckOneTouch(l);
        EXPECT_TRUE(res.ok) << e.mirrorType << " " << e.tileType << " " << e.raw << ": " << res.pieces
                            << " separate groups";
    }
}

// The one-stroke check itself, on shapes where the answer is plain.
TEST(LevelTables, TheOneStrokeCheckFollowsTheTiles) {
    struct Case {
        std::string what, tile, mirror;
        int rows, columns;
        // Cells as row and column, painted on a blank board. In the two-mirror cases a shape has
        // to reach both row 0 and column 0: cells 1,0 1,1 and 2,1 hang together and touch column
        // 0, but none is in row 0, so the expected answer is false.
        std::vector<std::pair<int, int>> filled;
        bool connected;
    };
    const std::vector<Case> cases = {
        {"squares sharing an edge", SQUARE, MIRROR_H, 4, 4, {{0, 0}, {0, 1}, {1, 1}}, true},
        {"squares meeting at a corner graze blank tiles", SQUARE, MIRROR_H, 4, 4, {{0, 0}, {1, 1}}, false},
        {"two mirrors: reaching both crosses into every player field", SQUARE, MIRROR_PLUS, 6, 3, {{0, 0}, {0, 1}, {1, 1}}, true},
        {"two mirrors: off the horizontal mirror", SQUARE, MIRROR_PLUS, 6, 3, {{1, 0}, {1, 1}, {2, 1}}, false},
        {"two mirrors: off the vertical mirror", SQUARE, MIRROR_PLUS, 6, 3, {{0, 1}, {1, 1}, {2, 1}}, false},
        {"offset hexagon rows: the upper-right neighbour", HEXAGON, MIRROR_H, 4, 4, {{0, 0}, {1, 1}}, true},
        {"offset hexagon rows: two apart", HEXAGON, MIRROR_H, 4, 4, {{0, 0}, {1, 2}}, false},
        {"the corner half triangle points its apex at the horizontal mirror", TRIANGLE, MIRROR_PLUS, 4, 5, {{0, 0}}, false},
        {"a pair of row-0 triangles has one flat side on the mirror", TRIANGLE, MIRROR_PLUS, 4, 5, {{0, 0}, {0, 1}}, true},
        {"a flat top under a flat base", TRIANGLE, MIRROR_H, 4, 9, {{0, 2}, {1, 2}}, true},
        {"apex to apex", TRIANGLE, MIRROR_H, 4, 9, {{0, 1}, {1, 1}}, false},
    };
    for (const Case& c : cases) {
        Level l = Level::Blank(c.tile, c.mirror, c.rows, c.columns);
        // Pairs are row first. An index outside the board is not caught here, so a new case has to
        // fit its rows and, for hexagons, its shorter even rows.
        for (auto [r, col] : c.filled) l.cells[r][col] = 'b';
        EXPECT_EQ(CheckOneTouch(l).ok, c.connected) << c.what;
    }
}

// The design rules over each world's groups: no plain block past a group's first levels, no
// level repeating another's shape shifted or mirrored, no near copies on one board, and
// coloured cells that grow along a group with small dips only.
TEST(LevelTables, WorldsKeepTheAuthoringRules) {
    for (const auto& [key, t] : Tables()) {
        if (key == "jungle") continue; // Basic's levels again, checked there
        SCOPED_TRACE(key);
        std::vector<std::vector<Level>> groups;
        std::vector<std::string> codes;
        for (const auto& e : t.entries) {
            // A change of group code starts a new group. groups and codes grow together, so one
            // index serves both; testing for empty first keeps back() off an empty list.
            if (codes.empty() || GroupCode(e) != codes.back()) {
                groups.emplace_back();
                codes.push_back(GroupCode(e));
            }
            groups.back().push_back(Parsed(e));
        }
        const auto exempt = [&](int group, int index) {
            // Excuses only the opening level of a group, and only where that level is one of the
            // fixed ones; the levels after it get no exception.
            return index == 0 && IsTelling(key, codes[group]);
        };
        // group and index count from 0, so they can index codes directly, whereas the levels and
        // groups named inside the why text count from 1.
        for (const RuleBreak& b : CheckWorldRules(groups, exempt))
            ADD_FAILURE() << key << " group " << b.group << " (" << codes[b.group] << ") level " << b.index << ": "
                          << b.why;
    }
}

// Each world draws its own pictures: no shape (shifted or mirrored) of one world comes back
// in another, Jungle aside, which repeats Basic.
TEST(LevelTables, NoWorldReusesAnotherWorldsShapes) {
    std::map<std::string, std::string> owner; // shape key -> "world raw"
    for (const auto& [key, t] : Tables()) {
        if (key == "jungle") continue;
        // Holds this world's shapes until the world is finished. A repeat inside one world is
        // therefore not reported here; that is left to the world rules above.
        std::set<std::string> mine;
        std::string lastGroup;
        for (const auto& e : t.entries) {
            // The opening level of a group, if it is a fixed one, may resemble another world's
            // shape. lastGroup is empty at the start of each world, so the first entry also counts
            // as an opening.
            const bool telling = GroupCode(e) != lastGroup && IsTelling(key, GroupCode(e));
            lastGroup = GroupCode(e);
            const Level l = Parsed(e);
            if (!telling)
                for (const std::string& k : ShapeKeys(l)) {
                    const auto found = owner.find(k);
                    EXPECT_TRUE(found == owner.end()) << key << " " << e.raw << " repeats " << found->second;
                }
            // One key for each level is enough to store, since the lookup above tries all keys of
            // the new level, its mirrored forms included. Fixed levels are stored too, so later
            // worlds may not repeat them.
            mine.insert(ShapeKeys(l)[0]);
        }
        // emplace keeps the first owner if a key is already there, so a later message names the
        // earliest world with that shape.
        for (const std::string& k : mine) owner.emplace(k, key);
    }
}

// The rules themselves, on small pictures.
TEST(LevelTables, TheAuthoringRulesSeePlainBlocksAndRepeats) {
    const auto level = [](const std::string& tile, const std::vector<std::string>& rows) {
        // The width comes from the last row, because row 0 of a hexagon board is a short one. The
        // six-row pictures below start with 3 characters and end with 4, and 4 is the column
        // count.
        Level l = Level::Blank(tile, MIRROR_H, static_cast<int>(rows.size()), static_cast<int>(rows.back().size()));
        for (int r = 0; r < l.rows; ++r)
            for (int c = 0; c < l.RowLength(r); ++c) l.cells[r][c] = rows[r][c] == '#' ? 'b' : 'w';
        return l;
    };
    // A rectangle and a triangle-grid trapezoid are blocks; an L, a ring and a notched block
    // are not.
    EXPECT_TRUE(IsSolidBlock(level(SQUARE, {"....", ".##.", ".##.", "...."})));
    EXPECT_TRUE(IsSolidBlock(level(TRIANGLE, {"#########", ".#######.", ".........", "........."})));
    EXPECT_FALSE(IsSolidBlock(level(SQUARE, {"#...", "#...", "#...", "####"})));
    EXPECT_FALSE(IsSolidBlock(level(SQUARE, {"####", "#..#", "#..#", "####"})));
    EXPECT_FALSE(IsSolidBlock(level(SQUARE, {"####", "##.#", "####", "...."})));

    const Level a = level(SQUARE, {"##..", "#...", "....", "...."});
    const Level shifted = level(SQUARE, {"....", "....", ".##.", ".#.."});
    const Level mirrored = level(SQUARE, {"....", "..##", "...#", "...."});
    const Level other = level(SQUARE, {"##..", "#...", "#...", "...."});
    // Looks for the first key of x among all keys of y. It is the same lookup that the comparison
    // between worlds makes.
    const auto sameShape = [](const Level& x, const Level& y) {
        const auto keys = ShapeKeys(y);
        return std::find(keys.begin(), keys.end(), ShapeKeys(x)[0]) != keys.end();
    };
    EXPECT_TRUE(sameShape(a, shifted));
    EXPECT_TRUE(sameShape(a, mirrored));
    EXPECT_FALSE(sameShape(a, other));
    // Hexagon rows are offset: one row down is another shape, two rows down the same one.
    const Level hex = level(HEXAGON, {"##.", "....", "...", "....", "...", "...."});
    // One row down, the shape moves from a short row to a long one, where the cells below it are
    // offset to the other side.
    EXPECT_FALSE(sameShape(hex, level(HEXAGON, {"...", "##..", "...", "....", "...", "...."})));
    EXPECT_TRUE(sameShape(hex, level(HEXAGON, {"...", "....", "##.", "....", "...", "...."})));

    // Shared cells over cells used by either: a has 3 cells, all of them in other, which has 4, so
    // 3 / 4.
    EXPECT_DOUBLE_EQ(Jaccard(a, other), 0.75);

    // A world of one group: the repeat, the block past the first levels and the big dip are
    // reported; the first levels may be blocks.
    const Level block = level(SQUARE, {"###.", "###.", "....", "...."});
    // Eleven coloured cells, 4 + 2 + 2 + 3. This is the peak that the levels after it are measured
    // against.
    const Level big = level(SQUARE, {"####", "#..#", "#..#", "##.#"});
    // The coloured counts run 6, 3, 11, 3, 6, 4. A dip is measured from the highest count so far
    // and not from the level before: level 4 rises from 3 to 6 and is still reported as 6 after
    // 11. Nothing is exempt, yet the block at index 0 passes as a first level while its repeat at
    // index 4 breaks four rules. The 0.75 overlap between a and other is not reported, so near
    // copies start above that.
    const auto breaks = CheckWorldRules(std::vector<std::vector<Level>>{{block, a, big, mirrored, block, other}},
                                        [](int, int) { return false; });
    std::vector<std::string> found;
    for (const RuleBreak& b : breaks) found.push_back(std::to_string(b.index) + " " + b.why);
    // The order of the reports is compared as well: by level, and within a level in the order
    // shown for index 4.
    EXPECT_EQ(found, (std::vector<std::string>{"1 3 coloured cells after 6", "3 the same shape as level 2 of group 1",
                                               "3 3 coloured cells after 11", "4 a plain block",
                                               "4 the same shape as level 1 of group 1",
                                               "4 shares 100% of its cells with level 1", "4 6 coloured cells after 11",
                                               "5 4 coloured cells after 11"}));
}
