/*
 * Checks how the level catalogue orders, numbers, looks up and caches levels, using small tables
 * made up for each test. Build loads such a table, after which the unsorted list keeps the table's
 * order and levelsData holds the levels in playing order with ids from 1. Lookups depend on the
 * fixture's current world as well as on their arguments, so tests set world before calling
 * GetLevelData. Saved levels come from the fixture's saved list, and log captures verify what is
 * reported when input does not fit.
 */
#include <algorithm>

#include "content/ColorsDB.h"
#include "platform/Log.h"
#include "tests/content/ContentFixture.h"

using namespace content_test;
using platform::LogLevel;

namespace {
const std::string& BASIC = LevelCreator::WORLD_CAMPAIGN_REGULAR;
const std::string& RUNWAY = LevelCreator::WORLD_CAMPAIGN_RUNWAY;
const std::string& H = LevelCreator::CATEGORY_1_MIRROR_HORIZONTAL;
const std::string& V = LevelCreator::CATEGORY_1_MIRROR_VERTICAL;
const std::string& P = LevelCreator::CATEGORY_2_MIRRORS;
} // namespace

TEST_F(CatalogueTest, HorizontalSquaresAlonePlayInTableOrder) {
    Build(Squares(BASIC, 4, {1, 2, 3, 4}));
    const auto& levels = catalogue->levelsData(BASIC);
    ASSERT_EQ(levels.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(levels[i], catalogue->unsortedLevelsData(BASIC)[i]);
        EXPECT_EQ(levels[i]->levelID(), i + 1);
        EXPECT_EQ(levels[i]->totalColoredTiles(), i + 1);
        EXPECT_TRUE(levels[i]->wasAddedToLevelsList());
    }
    // With a single group, each pass places one level, so four levels take four passes.
    EXPECT_EQ(catalogue->orderingPasses(BASIC), 4);
}

TEST_F(CatalogueTest, LevelNoPassReachesKeepsNoIdAfterFiveThousandPasses) {
    // Runway orders vertical levels only; a horizontal one is never placed.
    Build({{RUNWAY, V, "square", MakeRaw("square", 8, 2, 2)},
           {RUNWAY, H, "square", MakeRaw("square", 4, 4, 2)},
           {RUNWAY, V, "square", MakeRaw("square", 8, 2, 3)}});
    // The total covers placed levels only; the horizontal one remains in the unsorted list.
    EXPECT_EQ(catalogue->GetTotalLevels(RUNWAY), 2);
    // Ordering repeats until every level is placed, which cannot happen here, so the limit of 5000
    // passes is what ends it.
    EXPECT_EQ(catalogue->orderingPasses(RUNWAY), 5000);
    EXPECT_EQ(catalogue->unsortedLevelsData(RUNWAY)[1]->levelID(), -1);
    // Ids follow the placing, not the table position: the third entry becomes level 2, and the
    // skipped one keeps -1 without leaving a gap.
    EXPECT_EQ(catalogue->unsortedLevelsData(RUNWAY)[2]->levelID(), 2);
}

TEST_F(CatalogueTest, FirstOfMirrorTypeOnlyInBasicTableOrder) {
    std::vector<TableLevel> table;
    for (const std::string& w : {BASIC, LevelCreator::WORLD_CAMPAIGN_MIXED}) {
        table.push_back({w, H, "square", MakeRaw("square", 4, 4, 2)});
        table.push_back({w, H, "triangle", MakeRaw("triangle", 4, 9, 2)});
        table.push_back({w, V, "square", MakeRaw("square", 8, 2, 2)});
        table.push_back({w, P, "hexagon", MakeRaw("hexagon", 7, 4, 2)});
        table.push_back({w, V, "triangle", MakeRaw("triangle", 7, 4, 2)});
    }
    Build(table);
    std::vector<bool> flags;
    for (const auto& l : catalogue->unsortedLevelsData(BASIC)) flags.push_back(l->firstOfMirrorType());
    // Only the mirror type counts, not the shape. The horizontal triangle comes after a horizontal
    // square and gets no flag, and the last vertical triangle follows a vertical square.
    EXPECT_EQ(flags, (std::vector<bool>{true, false, true, true, false}));
    for (const auto& l : catalogue->unsortedLevelsData(LevelCreator::WORLD_CAMPAIGN_MIXED))
        EXPECT_FALSE(l->firstOfMirrorType());
}

TEST_F(CatalogueTest, ShippedGroupStructureGivesTheDocumentedOrder) {
    Build(SyntheticShippedTables());
    ExpectShippedOrdering(*catalogue);
}

TEST_F(CatalogueTest, TableStringsThatDoNotFitAreReportedAtStartUp) {
    // Has to exist before Build, since the strings are checked while the tables load.
    platform::LogCapture log;
    Build({{BASIC, H, "square", "4_4_b_w"},                   // missing codes
           {BASIC, H, "square", MakeRaw("square", 4, 4, 2) + "_b"}, // one too many
           {BASIC, V, "square", MakeRaw("square", 4, 4, 2)}});     // size of another mirror type
    const auto errors = log.messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 3u);
    // Entries are numbered from 1 in these messages. The third string has the right 16 codes and
    // fails on its size alone.
    EXPECT_EQ(errors[0], "level table campaignRegular entry 1: 2 cell codes for 16 cells");
    EXPECT_EQ(errors[1], "level table campaignRegular entry 2: 17 cell codes for 16 cells");
    EXPECT_EQ(errors[2], "level table campaignRegular entry 3: 4 x 4 is outside the 1vertical square board sizes");
    // The levels are still read as the trusting reader reads them.
    EXPECT_EQ(catalogue->unsortedLevelsData(BASIC).size(), 3u);
}

TEST_F(CatalogueTest, LookupFollowsTheCurrentWorld) {
    auto basic = AllGroups(BASIC, 12);
    basic.push_back({RUNWAY, V, "square", MakeRaw("square", 8, 2, 5)});
    Build(basic);
    catalogue->CreateEditorBlankLevel(4, 4, "square", "1horizontal");
    catalogue->SetRandomLevel(H, "2", "triangle", MakeRaw("triangle", 4, 5, 3));

    struct Case {
        std::string world, argumentWorld;
        int id;
        LevelDataPtr expected;
    };
    // In the editor, endless and none worlds both arguments are ignored. In a campaign world the
    // id counts from 1, so 0 and an id past the end give null.
    const std::vector<Case> cases = {
        {LevelCreator::WORLD_EDITOR, BASIC, 3, catalogue->editorLevelData()},
        {LevelCreator::WORLD_ENDLESS, RUNWAY, 1, catalogue->randomLevelData()},
        {LevelCreator::WORLD_NONE, RUNWAY, 1, catalogue->levelsData(BASIC)[99]},
        {BASIC, BASIC, 2, catalogue->levelsData(BASIC)[1]},
        // The argument names the list, whatever campaign world is current.
        {BASIC, RUNWAY, 1, catalogue->levelsData(RUNWAY)[0]},
        {BASIC, BASIC, 109, nullptr},
        {BASIC, BASIC, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.world + " " + c.argumentWorld + " " + std::to_string(c.id));
        world = c.world;
        EXPECT_EQ(catalogue->GetLevelData(c.argumentWorld, c.id), c.expected);
    }
    EXPECT_EQ(catalogue->levelsData(BASIC)[99]->levelID(), 100);

    // Started after the loop, so the list holds nothing but the message for the unknown world.
    platform::LogCapture log;
    world = "bogus";
    EXPECT_EQ(catalogue->GetLevelData(BASIC, 1), nullptr);
    EXPECT_EQ(log.messages(LogLevel::Error), std::vector<std::string>{"invalid levelID or world"});
}

TEST_F(CatalogueTest, MyLevelsRecordsAreCachedUntilTheSavedLevelsChange) {
    Build({});
    // Each saved level is mirror type, tile type and raw string. In the custom world the id is the
    // position in this list from 0, so id 1 is the hexagon.
    saved = {{"1horizontal", "square", MakeRaw("square", 4, 4, 5)},
             {"2", "hexagon", MakeRaw("hexagon", 7, 4, 9)},
             {"1horizontal", "square", "4_4_" + std::string("b_b")}};
    world = LevelCreator::WORLD_CUSTOM;

    const LevelDataPtr first = catalogue->GetLevelData("", 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->levelID(), 1);
    EXPECT_EQ(first->category(), "");
    EXPECT_EQ(first->mirrorsType(), "2");
    EXPECT_EQ(first->tileType(), "hexagon");
    EXPECT_EQ(first->totalColoredTiles(), 9);
    EXPECT_EQ(catalogue->GetLevelData("", 1), first);

    const LevelDataPtr other = catalogue->GetLevelData("", 0);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->totalColoredTiles(), 5);
    // The first record is still held here, so a newly made one cannot share its address and
    // comparing pointers is meaningful.
    EXPECT_NE(catalogue->GetLevelData("", 1), first); // the cache holds one record
    const LevelDataPtr again = catalogue->GetLevelData("", 1);
    EXPECT_EQ(catalogue->GetLevelData("", 1), again);
    catalogue->CustomLevelsAltered();
    EXPECT_EQ(catalogue->lastCustomLevelData(), nullptr);
    // Asking for the same id would otherwise return the cached record, even though the player may
    // have edited that level since.
    EXPECT_NE(catalogue->GetLevelData("", 1), again);
    // A record handed out earlier stays usable after it was replaced.
    EXPECT_EQ(first->colorsPerTile().size(), 7u);
}

TEST_F(CatalogueTest, UnreadableOrMissingSavedLevelIsNotOffered) {
    Build({});
    // One string for each kind of failure: a column count that is not a number, 17 codes for 16
    // cells, and a size the horizontal type does not allow.
    saved = {{"1horizontal", "square", "4_x_b"},
             {"1horizontal", "square", MakeRaw("square", 4, 4, 16) + "_b"},
             {"1horizontal", "square", MakeRaw("square", 30, 2, 3)}}; // a vertical board's size
    world = LevelCreator::WORLD_CUSTOM;
    platform::LogCapture log;
    // Stricter than the built-in tables, which keep a level whose string does not fit: a saved one
    // is refused with a warning.
    EXPECT_EQ(catalogue->GetLevelData("", 0), nullptr);
    EXPECT_EQ(catalogue->GetLevelData("", 1), nullptr);
    EXPECT_EQ(catalogue->GetLevelData("", 2), nullptr);
    EXPECT_EQ(log.messages(LogLevel::Warning),
              (std::vector<std::string>{"saved level 0 cannot be read: column count \"x\" is not a number",
                                        "saved level 1 cannot be read: 17 cell codes for 16 cells",
                                        "saved level 2 cannot be read: 30 x 2 is outside the 1horizontal square board sizes"}));
    // A position past the end of the list is a wrong request, not an unreadable level, so it is
    // logged as an error.
    EXPECT_EQ(catalogue->GetLevelData("", 5), nullptr);
    EXPECT_TRUE(log.contains(LogLevel::Error, "invalid levelID or world"));
}

TEST_F(CatalogueTest, EditorBlankLevel) {
    Build({});
    catalogue->CreateEditorBlankLevel(5, 4, "hexagon", "2");
    const LevelDataPtr editor = catalogue->GetEditorLevelData();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->category(), "editor");
    EXPECT_EQ(editor->mirrorsType(), "2");
    EXPECT_EQ(editor->rows(), 5);
    EXPECT_EQ(editor->columns(), 4);
    EXPECT_EQ(editor->totalColoredTiles(), 0);
    std::vector<size_t> lengths;
    for (const auto& row : editor->colorsPerTile()) {
        lengths.push_back(row.size());
        EXPECT_TRUE(std::all_of(row.begin(), row.end(), [](const std::string& c) { return c == ColorsDB::COLOR_TYPE_BLANK; }));
    }
    // Hexagon rows alternate, the first one being a cell short of the column count: 5 rows of 4
    // columns hold 3 + 4 + 3 + 4 + 3 = 17 cells.
    EXPECT_EQ(lengths, (std::vector<size_t>{3, 4, 3, 4, 3}));

    catalogue->CreateEditorBlankLevel(8, 2, "square", "1vertical");
    // A new blank level is a new record; the one fetched before is left as it was for whoever
    // holds it.
    EXPECT_NE(catalogue->editorLevelData(), editor);
    EXPECT_EQ(catalogue->editorLevelData()->rows(), 8);
}

TEST_F(CatalogueTest, EveryWorldNeedsLevels) {
    platform::LogCapture log;
    // The callback supplies the tables in place of the shipped ones, so with this single level all
    // other worlds stay empty.
    catalogue->Initiate([](LevelCreator& c) {
        c.AddSpecificLevelData(BASIC, H, "1horizontal", "square", MakeRaw("square", 4, 4, 1));
    });
    EXPECT_EQ(catalogue->GetTotalLevels(BASIC), 1);
    EXPECT_TRUE(log.contains(LogLevel::Error, "no levels in world campaignRunway"));
    // An empty world is reported but still loads, with an empty mission list.
    EXPECT_TRUE(catalogue->campaignMissionsData(RUNWAY).empty());
}
