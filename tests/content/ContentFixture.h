/*
 * Builds level tables in memory and a catalogue filled from them, so that ordering and numbering
 * can be checked without the real tables. ShippedWorlds is the common description:
 * SyntheticShippedTables expands its runs into levels, Build hands levels to the catalogue, and
 * ExpectShippedOrdering compares the outcome with the counts and opening from that same
 * description. Two-letter groups tie both ends together, decoded by CategoryOfGroup on the way in
 * and encoded by GroupOf on the way out. SetUp must run before Build because it creates the
 * catalogue, and TearDown unhooks the provider that reads the fixture's saved levels.
 */
#pragma once
// A catalogue on its own node, with the current world and the saved levels under the
// test's control, and small hand-made level tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "content/LevelCreator.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "tests/support/WorldChoice.h"

namespace content_test {

// A level string of the given size whose first `colored` cells are "b".
inline std::string MakeRaw(const std::string& tileType, int rows, int columns, int colored) {
    // The text is rows, columns, then one code per cell: a 4 x 4 square board with 3 coloured
    // cells starts 4_4_b_b_b_w.
    std::string raw = std::to_string(rows) + "_" + std::to_string(columns);
    // The count comes from LevelData because it is not rows times columns for hexagons: a 3 x 3
    // hexagon board has 7 cells, not 9. If `colored` exceeds the count, the whole board is "b".
    const int cells = LevelData::CellCount(tileType, rows, columns);
    for (int i = 0; i < cells; ++i) raw += i < colored ? "_b" : "_w";
    return raw;
}

// One row of a hand-made table. The mirrors type is not stored, since Build derives it from the
// category through MirrorTypeOf.
struct TableLevel {
    std::string world;
    std::string category;
    std::string tileType;
    std::string raw;
};

// A category that is neither vertical nor two-mirror falls through to the horizontal type, so an
// unknown one is not reported here.
inline std::string MirrorTypeOf(const std::string& category) {
    if (category == LevelCreator::CATEGORY_1_MIRROR_VERTICAL) return LevelData::MIRRORS_TYPE_1_VERTICAL;
    if (category == LevelCreator::CATEGORY_2_MIRRORS) return LevelData::MIRRORS_TYPE_2;
    return LevelData::MIRRORS_TYPE_1_HORIZONTAL;
}

// Joins with single spaces and no trailing one, because ExpectShippedOrdering counts words by
// counting spaces. Zero times gives an empty string.
inline std::string Repeat(const std::string& item, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += (i ? " " : "") + item;
    return out;
}

// What the shipped tables hold and what the catalogue makes of them. Runs are groups of
// equal kind and size in table order: "Hs 4x4 3" = three horizontal 4 x 4 square levels
// ("V" vertical, "P" two mirrors; "t" triangles, "h" hexagons).
struct ShippedWorld {
    std::string name;
    std::vector<std::string> runs;
    // Passes are not the number of levels: the regular runs add up to 245 levels, while 289 passes
    // are expected.
    int passes, missions;
    std::string opening; // the first levels in playing order
};

// Built once on the first call and returned by reference after that, so callers share one
// read-only table. The regular and mixed worlds take the same runs and opening, so editing
// basicRuns or basicOpening changes the expectations of both.
inline const std::vector<ShippedWorld>& ShippedWorlds() {
    static const std::vector<std::string> basicRuns = {
        "Hs 4x4 3",   "Hs 5x5 4",   "Hs 6x6 7",   "Hs 7x7 9",   "Hs 8x8 8",  "Vs 8x2 2",   "Vs 11x3 7",  "Vs 15x4 7",
        "Vs 19x5 11", "Ps 6x3 5",   "Ps 8x4 7",   "Ps 9x5 6",   "Ps 11x6 10", "Ht 4x9 5",  "Ht 5x11 6",  "Ht 6x13 13",
        "Vt 7x4 4",   "Vt 9x5 9",   "Vt 11x6 7",  "Vt 13x7 9",  "Pt 4x5 4",  "Pt 5x6 6",   "Pt 6x7 7",   "Pt 7x7 4",
        "Pt 8x8 9",   "Hh 4x4 2",   "Hh 5x5 4",   "Hh 6x6 6",   "Hh 7x7 7",  "Hh 9x9 12",  "Vh 10x3 4",  "Vh 14x4 10",
        "Vh 18x5 10", "Ph 7x4 6",   "Ph 9x5 8",   "Ph 11x6 7"};
    static const std::string basicOpening =
        Repeat("Hs", 6) + " Ht Hs Ht Hs Ht Vs Vt Vh Hs Ht Hh Vs Vt Vh Hs Ht Hh Vs Vt Vh Ps Pt Ph Hs Ht Hh Vs Vt Vh Ps Pt Ph";
    static const std::vector<ShippedWorld> worlds = {
        {LevelCreator::WORLD_CAMPAIGN_REGULAR, basicRuns, 289, 53, basicOpening},
        {LevelCreator::WORLD_CAMPAIGN_ONE_TOUCH,
         {"Hs 6x6 7", "Vs 12x4 6", "Ps 6x4 6", "Ht 4x11 5", "Vt 8x5 4", "Pt 5x7 5", "Hh 6x6 5", "Vh 14x4 5", "Ph 7x4 3"},
         89, 13, Repeat("Hs", 6) + " Ht Hs Ht Ht Ht Vs Vt Vh Vs Vt Vh Ht Hh"},
        {LevelCreator::WORLD_CAMPAIGN_REVERSE,
         {"Hs 5x5 3", "Hs 6x6 5", "Hs 7x7 7", "Hs 8x8 4", "Vs 15x4 6", "Ps 8x4 4", "Ps 9x5 5", "Ht 6x11 5", "Ht 7x13 4",
          "Vt 13x7 5", "Pt 7x8 7", "Hh 7x7 4", "Hh 9x9 5", "Vh 13x4 3", "Vh 17x5 4", "Ph 9x5 4"},
         120, 23, Repeat("Hs", 4) + " Ht Hs Ht Hh Hs Ht Hh Vs Vt Vh Hs Ht Hh"},
        {LevelCreator::WORLD_CAMPAIGN_RUNWAY,
         {"Vs 13x2 1", "Vs 13x3 2", "Vs 16x3 2", "Vs 19x4 4", "Vs 26x5 13", "Vt 14x5 2", "Vt 21x5 1", "Vt 16x6 3",
          "Vt 20x6 6", "Vt 20x7 7", "Vh 17x4 1", "Vh 22x4 3", "Vh 22x5 6", "Vh 24x5 10"},
         64, 20, Repeat("Vs", 4) + " Vh Vs Vh Vs Vh Vt Vs Vh Vt Vs Vh Vt"},
        {LevelCreator::WORLD_CAMPAIGN_MIXED, basicRuns, 289, 53, basicOpening},
    };
    return worlds;
}

// Any letter other than 'V' or 'P' is taken as horizontal, so a mistyped run would silently become
// a horizontal one.
inline std::string CategoryOfGroup(char mirror) {
    return mirror == 'V' ? LevelCreator::CATEGORY_1_MIRROR_VERTICAL
           : mirror == 'P' ? LevelCreator::CATEGORY_2_MIRRORS
                           : LevelCreator::CATEGORY_1_MIRROR_HORIZONTAL;
}

// Reverse of CategoryOfGroup, plus the tile's first letter: two mirrors on "triangle" gives "Pt".
// An unknown category becomes '?', which then shows up in the compared text. The tile type must
// not be empty, as front() needs a character.
inline std::string GroupOf(const LevelData& level) {
    const std::string& c = level.category();
    const char mirror = c == LevelCreator::CATEGORY_1_MIRROR_HORIZONTAL ? 'H'
                        : c == LevelCreator::CATEGORY_1_MIRROR_VERTICAL ? 'V'
                        : c == LevelCreator::CATEGORY_2_MIRRORS         ? 'P'
                                                                        : '?';
    return std::string(1, mirror) + level.tileType().front();
}

// Made-up levels with the group structure of the shipped tables.
inline std::vector<TableLevel> SyntheticShippedTables() {
    std::vector<TableLevel> out;
    for (const ShippedWorld& w : ShippedWorlds())
        for (const std::string& run : w.runs) {
            int rows = 0, columns = 0, count = 0;
            // Two letters and the terminating zero, which is why the scan below limits the group
            // to two characters.
            char group[3] = {};
            // "Vs 11x3 7" yields group "Vs", 11 rows, 3 columns and 7 levels. The scan result is
            // not checked; a run whose count cannot be read keeps count 0 and adds no levels.
            std::sscanf(run.c_str(), "%2s %dx%d %d", group, &rows, &columns, &count);
            const std::string tile = group[1] == 's' ? "square" : group[1] == 't' ? "triangle" : "hexagon";
            // Coloured cells cycle through 2, 3, 4, 5, 6 within a run, so neighbouring levels
            // differ although their kind and size are equal.
            for (int i = 0; i < count; ++i) out.push_back({w.name, CategoryOfGroup(group[0]), tile, MakeRaw(tile, rows, columns, 2 + i % 5)});
        }
    return out;
}

inline std::string Groups(const std::vector<LevelDataPtr>& levels, size_t count) {
    std::string out;
    // The smaller of the two limits stops the loop, so a world with too few levels gives a shorter
    // text and a readable mismatch instead of a read past the end.
    for (size_t i = 0; i < std::min(count, levels.size()); ++i) out += (i ? " " : "") + GroupOf(*levels[i]);
    return out;
}

// Playing order, numbering, passes and missions of tables shaped like the shipped ones.
inline void ExpectShippedOrdering(const LevelCreator& catalogue) {
    for (const ShippedWorld& w : ShippedWorlds()) {
        SCOPED_TRACE(w.name);
        const auto& levels = catalogue.levelsData(w.name);
        EXPECT_EQ(levels.size(), catalogue.unsortedLevelsData(w.name).size()); // every table level is placed
        // IDs start at 1 and follow playing order without gaps or repeats.
        for (size_t i = 0; i < levels.size(); ++i) EXPECT_EQ(levels[i]->levelID(), static_cast<int>(i) + 1);
        EXPECT_EQ(catalogue.orderingPasses(w.name), w.passes);
        EXPECT_EQ(static_cast<int>(catalogue.campaignMissionsData(w.name).size()), w.missions);
        // One more word than there are spaces, so just as many levels are compared as the opening
        // lists.
        const size_t words = static_cast<size_t>(std::count(w.opening.begin(), w.opening.end(), ' ')) + 1;
        EXPECT_EQ(Groups(levels, words), w.opening);
        std::vector<int> flagged;
        for (const auto& l : levels)
            if (l->firstOfMirrorType()) flagged.push_back(l->levelID());
        // In the regular opening, positions 1, 12 and 27 are the first Hs, the first Vs and the
        // first Ps. The other worlds must flag no level at all.
        const std::vector<int> expected =
            w.name == LevelCreator::WORLD_CAMPAIGN_REGULAR ? std::vector<int>{1, 12, 27} : std::vector<int>{};
        EXPECT_EQ(flagged, expected);
    }
}

class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Engine::reset();
        // The provider reads `saved` when it is called, so a test may fill the vector after SetUp.
        // An index outside the vector means there is no such saved level.
        LevelCreator::setSavedLevelProvider([this](int index) -> std::optional<LevelCreator::SavedLevelSource> {
            if (index < 0 || index >= static_cast<int>(saved.size())) return std::nullopt;
            return saved[index];
        });
        catalogue = platform::Node::create("LevelCreator")->addComponent<LevelCreator>();
    }
    void TearDown() override {
        // The provider is static and holds this fixture's address, so it has to be cleared before
        // the fixture is destroyed.
        LevelCreator::setSavedLevelProvider({});
        platform::Engine::reset();
    }

    // Every world gets at least one level of its own so that none is empty.
    void Build(std::vector<TableLevel> levels) {
        for (const std::string& w : LevelCreator::campaignWorlds()) {
            bool has = false;
            for (const auto& l : levels) has = has || l.world == w;
            if (has) continue;
            // The runway filler is vertical because the runway runs listed above use vertical
            // groups only.
            const bool runway = w == LevelCreator::WORLD_CAMPAIGN_RUNWAY;
            levels.push_back({w, runway ? LevelCreator::CATEGORY_1_MIRROR_VERTICAL : LevelCreator::CATEGORY_1_MIRROR_HORIZONTAL,
                              "square", runway ? MakeRaw("square", 8, 2, 3) : MakeRaw("square", 4, 4, 3)});
        }
        // The levels are captured by copy, so the loader does not depend on this function's
        // parameter staying alive. Table order is kept.
        catalogue->Initiate([levels](LevelCreator& c) {
            for (const auto& l : levels) c.AddSpecificLevelData(l.world, l.category, MirrorTypeOf(l.category), l.tileType, l.raw);
        });
    }

    // `count` horizontal square levels with the given coloured cells (cycled).
    static std::vector<TableLevel> Squares(const std::string& world, int count, std::vector<int> colored = {3}) {
        // `colored` must not be empty, because its size is the divisor when cycling. Four levels
        // with {2, 3} get 2, 3, 2 and 3 coloured cells.
        std::vector<TableLevel> out;
        for (int i = 0; i < count; ++i)
            out.push_back({world, LevelCreator::CATEGORY_1_MIRROR_HORIZONTAL, "square",
                           MakeRaw("square", 5, 5, colored[i % colored.size()])});
        return out;
    }

    // `perGroup` levels of each mirror arrangement and tile shape, in table group order.
    static std::vector<TableLevel> AllGroups(const std::string& world, int perGroup, int colored = 2) {
        struct Group {
            std::string category, tileType;
            int rows, columns;
        };
        // Nine groups, so the result holds nine times `perGroup` levels: squares, then triangles,
        // then hexagons, each in the order horizontal, vertical, two mirrors.
        const std::vector<Group> groups = {
            {LevelCreator::CATEGORY_1_MIRROR_HORIZONTAL, "square", 4, 4}, {LevelCreator::CATEGORY_1_MIRROR_VERTICAL, "square", 8, 2},
            {LevelCreator::CATEGORY_2_MIRRORS, "square", 6, 3},           {LevelCreator::CATEGORY_1_MIRROR_HORIZONTAL, "triangle", 4, 9},
            {LevelCreator::CATEGORY_1_MIRROR_VERTICAL, "triangle", 7, 4}, {LevelCreator::CATEGORY_2_MIRRORS, "triangle", 4, 5},
            {LevelCreator::CATEGORY_1_MIRROR_HORIZONTAL, "hexagon", 4, 4}, {LevelCreator::CATEGORY_1_MIRROR_VERTICAL, "hexagon", 10, 3},
            {LevelCreator::CATEGORY_2_MIRRORS, "hexagon", 7, 4}};
        std::vector<TableLevel> out;
        for (const Group& g : groups)
            for (int i = 0; i < perGroup; ++i)
                out.push_back({world, g.category, g.tileType, MakeRaw(g.tileType, g.rows, g.columns, colored)});
        return out;
    }

    WorldChoice world;
    std::vector<LevelCreator::SavedLevelSource> saved;
    // Set by SetUp and not deleted here; it must not be used after TearDown resets the engine.
    LevelCreator* catalogue = nullptr;
};

} // namespace content_test
