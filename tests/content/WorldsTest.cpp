// The world table: each world's rules as a player meets them, and the world predicates as
// reads of the record the game flow chose.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/LevelCreator.h"
#include "content/Worlds.h"
#include "tests/support/WorldChoice.h"

namespace {

using L = WorldLevels;
using T = WorldTimer;
using G = WorldGems;

// What each world is, written from the game's rules rather than from the table.
struct Expected {
    std::string name;
    bool campaign;
    // Where the world's levels come from. The five campaign worlds share one value; the other rows
    // each have their own.
    L levels;
    bool fillAll;
    // Three states and not a bool, because in the editor the answer is a setting that can change
    // at run time.
    G gems;
    bool lockedCells;
    bool oneTouchFailures;
    bool editing;
    T timer;
    // Separate from timer, since a clock need not mean losing by it: custom has T::Clock with this
    // false.
    bool timeUpFails;
    bool bareTimerBar;
    bool scrollingBoard;
    bool animateTiles;
    // Empty for a world that stars do not unlock; the table test checks this against unlockRank.
    std::string costKey;
    std::string unlockGuide;
    float ceremonyDelay;
    // Must be empty or end in "level", because the table test swaps the last five characters for
    // "mission" to get the expected mission event.
    std::string levelEvent;
    std::string valueName;
    std::string menuButton;
    // Scales the time allowed per coloured tile, so 0.5 halves it and 1.3 adds 30 percent.
    float secondsPerTileFactor;
    // True gives missions of 1, 2 and 2, then twelve of 3 before the 4s begin; false reaches 5 at
    // the eleventh mission.
    bool slowMissionGrowth;
    WorldTutorial tutorial;
};

const std::vector<Expected>& ExpectedWorlds() {
    using WT = WorldTutorial;
    // Rows are filled by position, so values must stay in the order of Expected's fields; two
    // neighbouring bools swapped would still compile. The list is built on the first call and
    // shared by the tests.
    static const std::vector<Expected> worlds = {
        {"none", false, L::None, false, G::Never, false, false, false, T::None, false, false, false, true, "", "", 0.3f, "", "",
         "", 1.0f, false, WT::None},
        {"campaignRegular", true, L::Campaign, false, G::Never, false, false, false, T::Clock, true, false, false, true, "", "",
         0.3f, "completed_campaign_regular_level", "completion_time", "CampaignButton", 1.0f, false, WT::Basic},
        {"campaignOneTouch", true, L::Campaign, false, G::Never, false, true, false, T::Clock, true, false, false, true,
         "feature_cost_one_touch", "featureUnlockedOneTouch", 0.5f, "completed_campaign_one_touch_level",
         "completion_time", "OneTouchButton", 0.5f, false, WT::OneTouch},
        {"campaignReverse", true, L::Campaign, true, G::Always, false, false, false, T::Clock, true, false, false, true,
         "feature_cost_reverse", "featureUnlockedReverse", 0.4f, "completed_campaign_reverse_level", "completion_time",
         "ReverseButton", 1.3f, true, WT::None},
        {"campaignRunway", true, L::Campaign, false, G::Never, false, false, false, T::Runway, false, false, true, false,
         "feature_cost_runway", "featureUnlockedRunway", 0.3f, "completed_campaign_runway_level", "completion_points",
         "RunwayButton", 1.0f, true, WT::Runway},
        {"campaignMixed", true, L::Campaign, false, G::Never, true, false, false, T::Clock, true, false, false, true,
         "feature_cost_mixed", "featureUnlockedMixed", 0.3f, "completed_campaign_mixed_level", "completion_time",
         "MixedButton", 1.0f, false, WT::Basic},
        {"endless", false, L::Random, false, G::Never, false, false, false, T::Clock, true, false, false, true,
         "feature_cost_endless", "featureUnlockedEndless", 0.6f, "", "", "EndlessButton", 1.0f, false, WT::None},
        {"custom", false, L::Saved, false, G::Never, false, false, false, T::Clock, false, false, false, true,
         "feature_cost_editor", "featureUnlockedCustom", 0.4f, "", "", "MyLevelsButton", 1.0f, false, WT::None},
        {"editor", false, L::Editor, false, G::EditorChoice, false, false, true, T::None, false, true, false, true, "", "", 0.3f,
         "", "", "", 1.0f, false, WT::None},
    };
    return worlds;
}

} // namespace

TEST(WorldTable, EachWorldHasTheRulesItIsPlayedBy) {
    // The nine expected names all differ, so with equal counts the lookups by name below leave no
    // table row unchecked.
    ASSERT_EQ(Worlds::all().size(), ExpectedWorlds().size()) << "a world without an expected row, or the reverse";
    for (const Expected& e : ExpectedWorlds()) {
        SCOPED_TRACE(e.name);
        const WorldRecord* w = Worlds::Find(e.name);
        // Asserted, because the checks that follow read through w.
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->name, e.name);
        EXPECT_EQ(w->campaign, e.campaign);
        EXPECT_EQ(w->levels, e.levels);
        EXPECT_EQ(w->fillAll, e.fillAll);
        EXPECT_EQ(w->gems, e.gems);
        EXPECT_EQ(w->lockedCells, e.lockedCells);
        EXPECT_EQ(w->oneTouchFailures, e.oneTouchFailures);
        EXPECT_EQ(w->editing, e.editing);
        EXPECT_EQ(w->timer, e.timer);
        EXPECT_EQ(w->timeUpFails, e.timeUpFails);
        EXPECT_EQ(w->bareTimerBar, e.bareTimerBar);
        EXPECT_EQ(w->scrollingBoard, e.scrollingBoard);
        EXPECT_EQ(w->animateTiles, e.animateTiles);
        EXPECT_EQ(w->costKey, e.costKey);
        EXPECT_EQ(w->unlockGuide, e.unlockGuide);
        EXPECT_FLOAT_EQ(w->ceremonyDelay, e.ceremonyDelay);
        EXPECT_EQ(w->analyticsLevelEvent, e.levelEvent);
        EXPECT_EQ(w->analyticsValueName, e.valueName);
        // A world reports its missions exactly when it reports its levels, under the same word.
        std::string mission = e.levelEvent;
        // completed_campaign_regular_level becomes completed_campaign_regular_mission. Without the
        // empty check, size() - 5 would wrap round to a huge position and replace would throw.
        if (!mission.empty()) mission.replace(mission.size() - 5, 5, "mission");
        EXPECT_EQ(w->analyticsMissionEvent, mission);
        EXPECT_EQ(w->menuButton, e.menuButton);
        EXPECT_FLOAT_EQ(w->secondsPerTileFactor, e.secondsPerTileFactor);
        EXPECT_EQ(w->slowMissionGrowth, e.slowMissionGrowth);
        EXPECT_EQ(w->tutorial, e.tutorial);
        // Only a world that costs stars can be unlocked by them.
        EXPECT_EQ(w->unlockRank > 0, !e.costKey.empty());
    }
    EXPECT_EQ(Worlds::Find("Endless"), nullptr) << "names are exact";
    // Compares addresses, so noWorld() must be the table row itself and not an equal copy.
    EXPECT_EQ(&Worlds::noWorld(), Worlds::Find("none"));
}

TEST(WorldTable, OrdersForTheCatalogueAndForUnlocking) {
    const std::vector<std::string> campaign = {"campaignRegular", "campaignOneTouch", "campaignReverse",
                                               "campaignRunway", "campaignMixed"};
    // Vectors compare element by element, so the order counts as well as the names.
    EXPECT_EQ(Worlds::campaignWorlds(), campaign);
    EXPECT_EQ(LevelCreator::campaignWorlds(), campaign);
    std::vector<std::string> unlock;
    // campaignRegular, none and editor are absent from this order, and they are the rows with an
    // empty cost key.
    for (const WorldRecord* w : Worlds::unlockOrder()) unlock.push_back(w->name);
    EXPECT_EQ(unlock, (std::vector<std::string>{"campaignOneTouch", "custom", "endless", "campaignMixed",
                                                "campaignRunway", "campaignReverse"}));
}

// Every predicate, in every world, says what the chosen record says, and only the world of
// its name answers a "which world" question.
TEST(WorldTable, PredicatesReadTheChosenRecord) {
    // Assigning a name to this changes the current world for both Worlds and LevelCreator.
    WorldChoice world;
    struct Which {
        const char* name;
        // A plain function pointer is enough, because the predicates take no argument and look up
        // the current world themselves.
        bool (*is)();
    };
    // There is no entry for none, so in that world all eight must say no; isWorldNotSet covers it
    // separately.
    const Which which[] = {{"campaignRegular", Worlds::isCampaignRegularWorld},
                           {"campaignOneTouch", Worlds::isCampaignOneTouchWorld},
                           {"campaignMixed", Worlds::isCampaignMixedWorld},
                           {"campaignReverse", Worlds::isCampaignReverseWorld},
                           {"campaignRunway", Worlds::isCampaginRunwayWorld},
                           {"endless", Worlds::isEndlessWorld},
                           {"custom", Worlds::isCustomWorld},
                           {"editor", Worlds::isEditorWorld}};
    for (const Expected& e : ExpectedWorlds()) {
        SCOPED_TRACE(e.name);
        world = e.name;
        // The same address, not just equal values: current() hands out the very row that Find
        // returns.
        EXPECT_EQ(&Worlds::current(), Worlds::Find(e.name));
        EXPECT_EQ(Worlds::currentWorld(), e.name);
        EXPECT_EQ(LevelCreator::currentWorld(), e.name) << "the catalogue answers for the same world";
        EXPECT_EQ(Worlds::isWorldNotSet(), e.name == "none");
        EXPECT_EQ(Worlds::isAnyWorldSet(), e.name != "none");
        EXPECT_EQ(Worlds::isAnyCampaignWorld(), e.campaign);
        EXPECT_EQ(LevelCreator::IsCampaignWorld(e.name), e.campaign);
        EXPECT_EQ(Worlds::fillAll(), e.fillAll);
        // Eight predicates in nine worlds give 72 answers, eight of them yes, so two predicates
        // with swapped names would show up.
        for (const Which& w : which) EXPECT_EQ(w.is(), e.name == w.name) << w.name;
        // Gems: always in Gems, in the editor as chosen there, never elsewhere.
        for (bool chosen : {false, true}) {
            // The choice can be made while any world is current; worlds other than the editor have
            // to ignore it.
            Worlds::setEditorUsesGems(chosen);
            EXPECT_EQ(Worlds::useGems(), e.gems == G::Always || (e.gems == G::EditorChoice && chosen)) << chosen;
        }
        // Put back, since the choice would otherwise carry over into whatever runs next.
        Worlds::setEditorUsesGems(false);
    }
}

// A name no row has is no world's rules, but it is not "no world" either: asking the
// catalogue for its level is the error it always was.
TEST(WorldTable, AnUnknownNameHasNoRules) {
    WorldChoice world;
    world = std::string("bogus");
    // The name is kept as given although no row backs it. Its levels value is Unknown and not
    // None, so a wrong name can be told apart from no world.
    EXPECT_EQ(Worlds::currentWorld(), "bogus");
    EXPECT_EQ(Worlds::current().levels, WorldLevels::Unknown);
    EXPECT_FALSE(Worlds::isWorldNotSet());
    EXPECT_FALSE(Worlds::isAnyCampaignWorld());
    EXPECT_FALSE(Worlds::fillAll());
    EXPECT_FALSE(Worlds::useGems());
    EXPECT_FALSE(Worlds::current().lockedCells);
    // Choosing a real world afterwards must bring in that world's rules, with nothing left of the
    // unknown one.
    world = std::string("campaignMixed");
    EXPECT_TRUE(Worlds::current().lockedCells);
    EXPECT_EQ(Worlds::Find("bogus"), nullptr) << "entering it added no row";
}
