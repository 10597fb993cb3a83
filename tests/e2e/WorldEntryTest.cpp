// Entering each world through the game flow chooses that world's record, and the board play
// builds follows it: the start codes, the locked cells and the clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "content/Worlds.h"
#include "flow/EditorFlowManager.h"
#include "flow/GameFlowManager.h"
#include "flow/MyLevelsFlowManager.h"
#include "flow/PlayerData.h"
#include "interface/popups/PopupGuide.h"
#include "play/LevelProgressChecker.h"
#include "tests/support/GameHarness.h"

using nlohmann::json;

namespace {

// Looks the instance up afresh at each call, because the loop below boots and shuts the game down
// for every entry. Call it only while the game is booted.
GameFlowManager& game() { return *GameFlowManager::instance(); }

struct Entry {
    std::string world;
    // Run only after the boot. The lambdas capture nothing and find the managers when called, so
    // one static table serves every restart.
    std::function<void()> enter;
    // What the first board shows a player.
    bool startsWithGems; // every player cell starts as a gem
    // At least one locked cell is enough: the test compares locked > 0, not a number of cells.
    bool someCellsLocked;
    bool clockRuns;
};

const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = {
        {"campaignRegular", [] { game().EnterCampaignRegular(); }, false, false, true},
        {"campaignOneTouch", [] { game().EnterOneTouch(); }, false, false, true},
        {"campaignReverse", [] { game().EnterReverse(); }, true, false, true},
        {"campaignRunway", [] { game().EnterRunway(); }, false, false, false},
        {"campaignMixed", [] { game().EnterMixed(); }, false, true, true},
        {"endless", [] { game().EnterEndless(); }, false, false, true},
        {"custom",
         [] {
             // This world plays saved levels, so one is added first. Its string holds 4, 4 and
             // then 16 codes, in step with the 4 by 4 passed before it.
             game().playerData()->AddSaveLevelData("mine", "square", "1horizontal", 4, 4,
                                                   "4_4_w_b_b_w_w_b_b_w_w_b_b_w_w_w_w_w", 0, 0);
             MyLevelsFlowManager::instance()->PlayAllMyLevels();
         },
         false, false, true},
        {"editor", [] { EditorFlowManager::instance()->CreateEditorLevel(4, 4, "square", "1horizontal", false); },
         false, false, false},
    };
    return entries;
}

class WorldEntry : public GameHarness {};

} // namespace

TEST_F(WorldEntry, EnteringAWorldChoosesItsRecordAndTheBoardFollowsIt) {
    OpenEveryWorld();
    for (const Entry& e : Entries()) {
        SCOPED_TRACE(e.world);
        BootReturning();
        // Checked before entering, so a world left over from the previous entry fails here and
        // cannot pass for this one's choice.
        ASSERT_TRUE(Worlds::isWorldNotSet()) << "the main menu plays no world";
        e.enter();
        Wait(2500);
        EXPECT_EQ(game().currentWorld(), e.world);
        // Compares addresses, not contents: a copy of the record with equal fields would fail.
        EXPECT_EQ(&Worlds::current(), Worlds::Find(e.world)) << "the flow chose the table's own record";
        const json s = State();
        EXPECT_EQ(s["world"], e.world);
        ASSERT_TRUE(s["level"].is_object()) << s.dump();

        const LevelProgressChecker* checker = LevelProgressChecker::instance();
        ASSERT_NE(checker, nullptr);
        int cells = 0, gems = 0;
        for (const auto& grid : checker->playerSelectedColors)
            for (const auto& row : grid)
                for (const std::string& code : row) {
                    ++cells;
                    gems += code == "fillGem";
                }
        // Without this an empty board would pass either branch below, as 0 gems equal 0 cells.
        ASSERT_GT(cells, 0);
        // All or nothing: with 16 player cells a gem start needs 16 gems, and 15 fail; in the
        // other worlds a single gem fails.
        if (e.startsWithGems) {
            EXPECT_EQ(gems, cells);
        } else {
            EXPECT_EQ(gems, 0);
        }
        int locked = 0;
        for (const auto& grid : checker->lockedTilesInColorFields)
            for (const auto& row : grid)
                for (bool cell : row) locked += cell;
        EXPECT_EQ(locked > 0, e.someCellsLocked) << locked << " locked cells";
        EXPECT_EQ(s["timer"]["active"].get<bool>(), e.clockRuns);
        // Ends this entry's game before the next boot; after the last entry it also sets up the
        // check that follows the loop.
        Shutdown();
    }
    EXPECT_EQ(Worlds::currentWorld(), Worlds::NONE) << "without a game flow no world is played";
}

// The table's menu buttons and unlock guides are ones the screens have.
TEST_F(WorldEntry, MenuButtonsAndUnlockGuidesOfTheTableExist) {
    OpenEveryWorld();
    BootReturning();
    // Kept by hand: a guide newly named in the table must be added here too, or the search below
    // fails for its world.
    const std::vector<std::string> guides = {
        PopupGuide::GUIDE_FEATURE_UNLOCKED_WORLD_CUSTOM,  PopupGuide::GUIDE_FEATURE_UNLOCKED_WORLD_ONE_TOUCH,
        PopupGuide::GUIDE_FEATURE_UNLOCKED_WORLD_ENDLESS, PopupGuide::GUIDE_FEATURE_UNLOCKED_WORLD_MIXED,
        PopupGuide::GUIDE_FEATURE_UNLOCKED_WORLD_RUNWAY,  PopupGuide::GUIDE_FEATURE_UNLOCKED_WORLD_REVERSE};
    for (const WorldRecord& w : Worlds::all()) {
        SCOPED_TRACE(w.name);
        // An empty name means the record has no menu button, so there is nothing to look for; the
        // guide below is treated alike.
        if (!w.menuButton.empty()) {
            EXPECT_TRUE(HasButton(w.menuButton));
        }
        if (!w.unlockGuide.empty()) {
            EXPECT_NE(std::find(guides.begin(), guides.end(), w.unlockGuide), guides.end());
        }
    }
}
