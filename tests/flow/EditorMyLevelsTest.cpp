// The editor and My Levels: building the blank level, saving the drawing, deleting,
// playing one level or all of them, and saved levels that no longer read as levels.
#include "content/Worlds.h"
#include "content/LevelCreator.h"
#include "flow/EditorFlowManager.h"
#include "flow/GameFlowManager.h"
#include "flow/LevelFlowManager.h"
#include "flow/MyLevelsFlowManager.h"
#include "flow/PlayerData.h"
#include "platform/Log.h"
#include "tests/flow/FlowHarness.h"

using platform::LogCapture;
using platform::LogLevel;

// Starts each test on the main menu of a game that already has a save file but no saved levels;
// tests add the levels they need.
class EditorMyLevelsTest : public FlowHarness {
protected:
    // The second boot matters: a first start would go straight into mission 1 instead of the main
    // menu.
    void SetUp() override {
        FlowHarness::SetUp();
        BootReturning();
        Wait(1300); // on the main menu
        ClearTrace();
    }
};

TEST_F(EditorMyLevelsTest, TheEditorBuildsABlankLevelWithoutTimerAndGuidesUntilALevelIsSaved) {
    myLevels().EnterMyLevelsMenu();
    editor().EnterEditorMenu();
    EXPECT_TRUE(Asked("CloseMyLevelsMenu"));
    EXPECT_TRUE(Asked("OpenEditorMenu"));

    ClearTrace();
    // Five rows, six columns, the tile type, the mirror type and whether the level uses gems. The
    // sizes differ so that swapped rows and columns would show up in the checks below.
    editor().CreateEditorLevel(5, 6, "square", "1vertical", true);
    EXPECT_EQ(game().currentWorld(), LevelCreator::WORLD_EDITOR);
    EXPECT_TRUE(Worlds::useGems());
    EXPECT_TRUE(Asked("ShowRegularTopAndBottomBars -1 -1 0 0 0"));
    // The screens have to be prepared before the level is built, so the position of the two
    // requests counts and not just their presence.
    EXPECT_LT(IndexOf("PrepareForLevel false false false false"), IndexOf("CreateLevel false"));
    // This guide opens while the player has no saved level; the second CreateEditorLevel further
    // down comes after a save and must not open it.
    EXPECT_TRUE(Asked("OpenGuidePopup firstEditorEntry 0"));
    const LevelDataPtr blank = catalogue().editorLevelData();
    ASSERT_TRUE(blank);
    EXPECT_EQ(blank->rows(), 5);
    EXPECT_EQ(blank->columns(), 6);

    // The player reads the guide first: with it open, Save does nothing.
    game().GuideOKClicked(false);
    // Nothing drawn: the empty-level notice, whose OK only closes it.
    ClearTrace();
    // The whole trace is compared, so Save on an empty drawing may ask for the notice and nothing
    // else, in particular no write to the file.
    editor().EditorSaveClicked();
    EXPECT_EQ(Trace(), std::vector<std::string>{"OpenConfirmationPopup editorLevelEmpty"});
    game().ConfirmationYesClicked();
    EXPECT_TRUE(Asked("CloseConfirmationPopup"));

    // An empty name becomes "New level"; the same name twice makes two levels.
    ClearTrace();
    // Called without EditorSaveClicked, which would stop at the empty-level notice; this way the
    // blank level can be stored and only the naming is tested.
    editor().EditorSaveConfirmed("");
    editor().CreateEditorLevel(5, 6, "square", "1vertical", false);
    EXPECT_FALSE(Worlds::useGems());
    // The trace was last cleared before the first save, so this count takes in both saves and the
    // second visit to the editor.
    EXPECT_EQ(Count("OpenGuidePopup firstEditorEntry 0"), 0) << "a level is saved now";
    editor().EditorSaveConfirmed("");
    // Stops the test on a wrong count, since the loop below would pass without checking anything
    // on an empty list.
    ASSERT_EQ(player().savedLevelsData().size(), 2u);
    for (const SavedLevelData& level : player().savedLevelsData()) {
        EXPECT_EQ(level.name(), "New level");
        EXPECT_EQ(level.tileType(), "square");
        EXPECT_EQ(level.mirrorType(), "1vertical");
        EXPECT_EQ(level.rows(), 5);
        EXPECT_EQ(level.columns(), 6);
        // A new level has never been played, so its record starts with no difficulty completed and
        // no best value.
        EXPECT_EQ(level.highestDifficultyCompleted(), 0);
        EXPECT_EQ(level.goalBestValue(), 0);
    }
    // One write for each confirmed save, so the same label appears twice.
    EXPECT_EQ(SaveLabels(), (std::vector<std::string>{"gameFlowManager editorSaveConfirmed",
                                                       "gameFlowManager editorSaveConfirmed"}));
    // OnDisk reads and decodes the file itself, which shows that both levels were written and are
    // not just in memory.
    EXPECT_EQ(OnDisk().savedLevelsData.size(), 2u);
    // Back on the My Levels screen, out of the editor world.
    EXPECT_EQ(game().currentWorld(), LevelCreator::WORLD_NONE);
    EXPECT_TRUE(Asked("PrepareForMainMenu false true"));
    EXPECT_TRUE(Asked("OpenMyLevelsMenu"));
}

TEST_F(EditorMyLevelsTest, QuittingTheEditorLevelReturnsToMyLevelsWithoutSaving) {
    editor().CreateEditorLevel(5, 6, "square", "1vertical", false);
    ClearTrace();
    // The same call that quits any other level; the current world decides where the player lands,
    // here the My Levels screen.
    game().LevelQuitConfirmed();
    EXPECT_EQ(game().currentWorld(), LevelCreator::WORLD_NONE);
    EXPECT_TRUE(Asked("OpenMyLevelsMenu"));
    EXPECT_TRUE(player().savedLevelsData().empty());
    // Leaving must not write anything: the trace was cleared after the level was created, so any
    // save since then would be listed.
    EXPECT_TRUE(SaveLabels().empty());
}

TEST_F(EditorMyLevelsTest, DeletingTheMiddleLevelShiftsTheLaterOneDownAndSaves) {
    for (const char* name : {"first", "second", "third"}) AddSavedLevel(name);
    myLevels().EnterMyLevelsMenu();
    // The click chooses the row that later calls act on: DeleteMySelectedLevel and
    // PlayMySelectedLevel take no index of their own.
    myLevels().SavedLevelRowClicked(1);
    EXPECT_TRUE(Asked("OpenMyLevelSelectedPopup 1 second"));
    ClearTrace();
    myLevels().DeleteMySelectedLevel();

    ASSERT_EQ(player().savedLevelsData().size(), 2u);
    // Levels are known by their position, so removing index 1 moves "third" from 2 to 1, and the
    // same index now means another level.
    EXPECT_EQ(player().savedLevelsData()[1].name(), "third");
    // The popup of the deleted level has to close first, before the list behind it is refreshed.
    EXPECT_EQ(Trace().front(), "CloseMyLevelSelectedPopup false");
    EXPECT_TRUE(Asked("RefreshMyLevelsList"));
    EXPECT_TRUE(Asked("ShowDefaultBlackCover false"));
    EXPECT_EQ(SaveLabels(), std::vector<std::string>{"gameFlowManager deleteMySelectedLevel"});
    EXPECT_EQ(OnDisk().savedLevelsData.size(), 2u);
    // Index 1 now belongs to another level, so custom level data held from before the deletion
    // would be out of date.
    EXPECT_EQ(catalogue().lastCustomLevelData(), nullptr);

    // The former third level plays at index 1 with its own record.
    myLevels().SavedLevelRowClicked(1);
    myLevels().PlayMySelectedLevel();
    EXPECT_EQ(game().currentWorld(), LevelCreator::WORLD_CUSTOM);
    EXPECT_EQ(level().currentLevelID(), 1);
    // This flag separates the two ways of playing: when it is false, Continue returns to the
    // screen; when true, it looks for the next level.
    EXPECT_FALSE(myLevels().isPlayingAllLevels());
    // Played alone, Continue goes back to the screen.
    ClearTrace();
    game().LevelCompletePopupContinueClicked();
    EXPECT_EQ(game().currentWorld(), LevelCreator::WORLD_NONE);
    EXPECT_TRUE(Asked("OpenMyLevelsMenu"));
}

TEST_F(EditorMyLevelsTest, PlayAllPlaysEveryLevelInOrderThenReturnsToMyLevels) {
    for (const char* name : {"a", "b", "c"}) AddSavedLevel(name);
    myLevels().PlayAllMyLevels();
    EXPECT_TRUE(myLevels().isPlayingAllLevels());
    // The run starts at index 0; each completed level followed by Continue adds the next index, so
    // two passes give 0, 1, 2.
    std::vector<int> played = {level().currentLevelID()};
    for (int i = 0; i < 2; ++i) {
        level().LevelCompleted(3000);
        game().LevelCompletePopupContinueClicked();
        played.push_back(level().currentLevelID());
    }
    EXPECT_EQ(played, (std::vector<int>{0, 1, 2}));
    ClearTrace();
    level().LevelCompleted(3000);
    // The third Continue finds no level after index 2 and so leaves for the screen instead of
    // starting one.
    game().LevelCompletePopupContinueClicked();
    EXPECT_EQ(game().currentWorld(), LevelCreator::WORLD_NONE);
    EXPECT_TRUE(Asked("PrepareForMainMenu false true"));
    EXPECT_TRUE(Asked("OpenMyLevelsMenu"));
    // Leaving for the screen removes the last level; no fourth one starts.
    EXPECT_NE(level().currentLevelID(), 3) << "no fourth level";

    // Quitting a My Levels level also lands on the screen.
    myLevels().PlayAllMyLevels();
    // Drops the OpenMyLevelsMenu recorded when the first run ended, so that the check below can
    // only be met by quitting.
    ClearTrace();
    game().LevelQuitConfirmed();
    EXPECT_TRUE(Asked("OpenMyLevelsMenu"));
    EXPECT_EQ(game().currentWorld(), LevelCreator::WORLD_NONE);
}

TEST_F(EditorMyLevelsTest, PlayAllWithoutSavedLevelsStaysOnTheScreen) {
    myLevels().PlayAllMyLevels();
    EXPECT_EQ(game().currentWorld(), LevelCreator::WORLD_NONE);
    // Matched by its first word, so a CreateLevel request with any argument would be caught.
    EXPECT_FALSE(AskedStartingWith("CreateLevel"));
}

TEST_F(EditorMyLevelsTest, ASavedLevelSizedForAnotherMirrorTypeIsNotPlayedButKeptInTheFile) {
    // 30 x 2 suits a vertical mirror only; read as horizontal it would be a strip of tiny tiles.
    std::string raw = "30_2";
    // Writes 60 tiles, as many as 30 x 2 needs, with "_b" at 0, 3, 6 and so on. The drawing itself
    // is complete, so the level can only be turned down for its size.
    for (int i = 0; i < 60; ++i) raw += i % 3 ? "_w" : "_b";
    player().AddSaveLevelData("strip", "square", "1horizontal", 30, 2, raw, 0, 0);
    // Toggling the sound is used for its save: it writes the level added above, so the reboot can
    // find it.
    game().SoundEnableDisableClicked();
    Reboot();
    Wait(1300);

    // Opened only now because the warning under test comes from entering the My Levels menu.
    LogCapture log;
    myLevels().EnterMyLevelsMenu();
    EXPECT_TRUE(log.contains(LogLevel::Warning, "saved level 0 \"strip\" cannot be read (30 x 2 is outside the "
                                                "1horizontal square board sizes"));
    EXPECT_TRUE(MyLevelsFlowManager::PlayableLevelIndices().empty());
    // A further restart after the level was turned down shows that loading and skipping it does
    // not drop it from the file.
    Reboot();
    const SaveData disk = OnDisk();
    ASSERT_EQ(disk.savedLevelsData.size(), 1u);
    EXPECT_EQ(*disk.savedLevelsData[0].find("rawData"), raw);
    EXPECT_EQ(*disk.savedLevelsData[0].find("mirrorType"), "1horizontal");
}

TEST_F(EditorMyLevelsTest, AnUnreadableSavedLevelIsSkippedWithAWarningAndKeptInTheFile) {
    AddSavedLevel("good one");
    // The text has "x" where the column count belongs and only two tiles, so it cannot be read as
    // a level. Difficulty 2 and best value 9000 are there to be found again at the end.
    player().AddSaveLevelData("damaged", "square", "1horizontal", 4, 4, "4_x_w_b", 2, 9000);
    AddSavedLevel("good two");
    game().SoundEnableDisableClicked(); // any save point writes the file
    Reboot();
    Wait(1300);

    LogCapture log;
    myLevels().EnterMyLevelsMenu();
    EXPECT_TRUE(log.contains(LogLevel::Warning, "saved level 1 \"damaged\" cannot be read"));
    // The indices are positions in the full list and are not renumbered, so the gap at 1 stays.
    EXPECT_EQ(MyLevelsFlowManager::PlayableLevelIndices(), (std::vector<int>{0, 2}));

    ClearTrace();
    // A row that cannot be played opens no popup, so it cannot be chosen for playing or deleting
    // either.
    myLevels().SavedLevelRowClicked(1);
    EXPECT_FALSE(AskedStartingWith("OpenMyLevelSelectedPopup"));

    myLevels().PlayAllMyLevels();
    EXPECT_EQ(level().currentLevelID(), 0);
    level().LevelCompleted(3000);
    game().LevelCompletePopupContinueClicked();
    EXPECT_EQ(level().currentLevelID(), 2) << "the damaged level is passed over";
    level().LevelCompleted(3000);
    ClearTrace();
    // Index 2 is the last playable level, so the run ends here although the list has three
    // entries.
    game().LevelCompletePopupContinueClicked();
    EXPECT_TRUE(Asked("OpenMyLevelsMenu"));

    // Still in the file, byte for byte as it was, after saves and a restart.
    Reboot();
    const SaveData disk = OnDisk();
    // All three entries survive, and the damaged one keeps its place between the two good ones.
    ASSERT_EQ(disk.savedLevelsData.size(), 3u);
    const auto& damaged = disk.savedLevelsData[1];
    EXPECT_EQ(*damaged.find("name"), "damaged");
    EXPECT_EQ(*damaged.find("rawData"), "4_x_w_b");
    EXPECT_EQ(*damaged.find("highestDifficultyCompleted"), "2");
    // Entries on disk hold their values as text, which lets an unreadable level be written back
    // unchanged.
    EXPECT_EQ(*damaged.find("goalBestValue"), "9000");
}
