// The editor set-up screen's sliders and size note, the My Levels rows and the save popup.
#include <cmath>

#include "content/LevelConstraints.h"
#include "flow/GameFlowManager.h"
#include "flow/PlayerData.h"
#include "interface/EditorMenu.h"
#include "interface/InterfaceManager.h"
#include "interface/MyLevelsMenu.h"
#include "interface/SavedLevelRow.h"
#include "interface/Star.h"
#include "interface/popups/PopupMyLevelSelected.h"
#include "interface/popups/PopupSaveEditorLevel.h"
#include "localisation/LanguageManager.h"
#include "platform/Node.h"
#include "platform/Ui.h"
#include "tests/screens/ScreenFixture.h"

namespace {

// Answers false for a null pointer, so the hidden checks below do not tell a missing widget from
// an inactive one.
bool shown(const platform::Component* c) { return c && c->node()->activeSelf(); }

// Tests that need only one screen call Activate on it directly and read its widgets. Those that go
// through the interface manager, named taps or the game state need the integrated scene and skip,
// or stop early, without it.
class EditorScreens : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        BootScreens(1080, 1920, true);
    }
    // The result is dereferenced at once, so pass only mirror and tile pairs that have
    // constraints.
    LevelConstraints Limits(const std::string& mirror, const std::string& tile) {
        return *LevelConstraints::ForLevel(mirror, tile);
    }
};

TEST_F(EditorScreens, SlidersAreBoundedByTheChosenShapeAndMirrors) {
    editorMenu->Activate();
    EXPECT_EQ(editorMenu->selectedTileType, "square");
    EXPECT_EQ(editorMenu->selectedMirrorType, "1horizontal");
    for (const char* mirror : {"1horizontal", "1vertical", "2"}) {
        for (const char* tile : {"square", "triangle", "hexagon"}) {
            SCOPED_TRACE(std::string(mirror) + " " + tile);
            editorMenu->SelectMirrorType(mirror);
            editorMenu->SelectTileType(tile);
            const LevelConstraints l = Limits(mirror, tile);
            EXPECT_EQ(editorMenu->RowsSlider->minValue, l.rowsMin);
            EXPECT_EQ(editorMenu->RowsSlider->maxValue, l.rowsMax);
            EXPECT_EQ(editorMenu->ColumnsSlider->minValue, l.columnsMin);
            EXPECT_EQ(editorMenu->ColumnsSlider->maxValue, l.columnsMax);
            // A player cannot drag past the ends.
            editorMenu->RowsSlider->setValue(1000);
            // Both sliders are pushed out of range, rows above and columns below, so one pass
            // covers the clamp at either end as well as the text that follows the clamped value.
            editorMenu->ColumnsSlider->setValue(-5);
            EXPECT_EQ(editorMenu->RowsSlider->value(), l.rowsMax);
            EXPECT_EQ(editorMenu->ColumnsSlider->value(), l.columnsMin);
            EXPECT_EQ(editorMenu->RowsText->text, std::to_string(l.rowsMax));
            EXPECT_EQ(editorMenu->ColumnsText->text, std::to_string(l.columnsMin));
            // A shape change keeps the slider's relative place, so leaving the rows at the top
            // would start the next pass there. From the bottom, setting 1000 is a real move again.
            editorMenu->RowsSlider->setValue(l.rowsMin);
        }
    }
}

TEST_F(EditorScreens, SliderKeepsItsPlaceInTheRangeWhenTheShapeChanges) {
    editorMenu->Activate();
    const LevelConstraints square = Limits("1horizontal", "square");
    const LevelConstraints hexagon = Limits("1horizontal", "hexagon");
    // Halfway (rounded up to a whole row) along the square range.
    const int rows = square.rowsMin + (square.rowsMax - square.rowsMin + 1) / 2;
    // For example, a square range of 4 to 12 gives rows 8 and a ratio of 4 / 8 = 0.5.
    editorMenu->RowsSlider->setValue(static_cast<float>(rows));
    const float ratio = static_cast<float>(rows - square.rowsMin) / static_cast<float>(square.rowsMax - square.rowsMin);
    EXPECT_FLOAT_EQ(editorMenu->rowsLastValueRatio, ratio);
    editorMenu->SelectTileType("hexagon");
    // The place in the new range is rounded up to a whole row. With the ratio 0.5 and a hexagon
    // range of 3 to 8, ceil(2.5) = 3 gives 6 rows.
    EXPECT_EQ(editorMenu->RowsSlider->value(),
              hexagon.rowsMin + std::ceil(ratio * static_cast<float>(hexagon.rowsMax - hexagon.rowsMin)));
    // The screen's own change leaves the remembered ratio alone.
    EXPECT_FLOAT_EQ(editorMenu->rowsLastValueRatio, ratio);
    // Reopening starts from squares again, at the same place in the range.
    editorMenu->Activate();
    EXPECT_EQ(editorMenu->selectedTileType, "square");
    // This is why the ratio must survive the switch. Taken again from the rounded hexagon value it
    // would be 3 / 5, and ceil(0.6 * 8) = 5 would give 9 rows instead of the 8 first chosen.
    EXPECT_EQ(editorMenu->RowsSlider->value(),
              square.rowsMin + std::ceil(ratio * static_cast<float>(square.rowsMax - square.rowsMin)));
    EXPECT_FALSE(shown(editorMenu->CreateWithGemsButton));
}

TEST_F(EditorScreens, SizeNoteTurnsPastNearlyHalfOfEitherRange) {
    editorMenu->Activate();
    EXPECT_EQ(editorMenu->LevelSizeWarningText->text, "Level size optimal");
    EXPECT_EQ(editorMenu->LevelSizeWarningText->color, editorMenu->WarningGoodColor);
    // The ratios are written straight into the fields, which moves no slider, so the note has to
    // be updated by hand.
    editorMenu->rowsLastValueRatio = 0.45f;
    editorMenu->columnsLastValueRatio = 0.1f;
    editorMenu->UpdateLevelSizeWarning();
    EXPECT_EQ(editorMenu->LevelSizeWarningText->text, "Level size optimal");
    // Rows stay at 0.45, which was still fine, so the columns alone turn the note. The limit is
    // thus at least 0.45 and below 0.46.
    editorMenu->columnsLastValueRatio = 0.46f;
    editorMenu->UpdateLevelSizeWarning();
    EXPECT_EQ(editorMenu->LevelSizeWarningText->text, "Best to play on a tablet");
    EXPECT_EQ(editorMenu->LevelSizeWarningText->color, editorMenu->WarningBadColor);
    // Moving a slider to its top end says so too.
    editorMenu->columnsLastValueRatio = 0;
    // Columns are back at 0, so only the rows can cause the warning, and no explicit update is
    // called: the slider's own change must refresh the note.
    editorMenu->RowsSlider->setValue(editorMenu->RowsSlider->maxValue);
    EXPECT_EQ(editorMenu->LevelSizeWarningText->text, "Best to play on a tablet");
}

TEST_F(EditorScreens, CreateBuildsTheLevelOfTheChosenSize) {
    if (!Integrated()) GTEST_SKIP() << "the game's scene has no interface yet";
    im()->OpenEditorMenu();
    Wait(1500);
    // Shape and mirrors come before the sliders, because choosing them changes the ranges and
    // moves the sliders.
    editorMenu->SelectTileType("square");
    editorMenu->SelectMirrorType("1vertical");
    const LevelConstraints l = Limits("1vertical", "square");
    // One above the minimum, so a level built at the smallest size regardless of the slider would
    // fail.
    editorMenu->RowsSlider->setValue(static_cast<float>(l.rowsMin + 1));
    editorMenu->ColumnsSlider->setValue(static_cast<float>(l.columnsMin));
    Tap("CreateButton");
    Wait(500);
    nlohmann::json level = State()["level"];
    ASSERT_TRUE(level.is_object());
    EXPECT_EQ(level["rows"], l.rowsMin + 1);
    EXPECT_EQ(level["columns"], l.columnsMin);
    EXPECT_EQ(level["mirrorType"], "1vertical");
    EXPECT_EQ(game().currentWorld(), "editor");
}

TEST_F(EditorScreens, MyLevelsListsEveryRowAndSwitchesPlayAllOffWhenEmpty) {
    myLevelsMenu->Activate();
    EXPECT_TRUE(myLevelsMenu->savedLevelRows.empty());
    EXPECT_TRUE(shown(myLevelsMenu->NoLevelsAvailableText));
    EXPECT_EQ(myLevelsMenu->NoLevelsAvailableText->text, "Use the Editor to create new levels");
    EXPECT_FALSE(myLevelsMenu->PlayAllButton->interactable);
    // The list is filled on activation, so the menu is closed before levels are added and opened
    // again after.
    myLevelsMenu->Deactivate();

    AddSavedLevel("My castle", 3, 41000);
    AddSavedLevel("Zigzag", 1, 75000);
    AddSavedLevel("Never done", 0, 0);
    myLevelsMenu->Activate();
    ASSERT_EQ(myLevelsMenu->savedLevelRows.size(), 3u);
    EXPECT_FALSE(shown(myLevelsMenu->NoLevelsAvailableText));
    EXPECT_TRUE(myLevelsMenu->PlayAllButton->interactable);
    struct Case {
        const char* name;
        const char* best;
        int stars;
    };
    // The numbers in the names are the index plus one. A time of 41000 stays in seconds with one
    // decimal, 75000 passes a minute and becomes 1:15, and a level without a completion shows a
    // word instead of a time.
    const Case cases[] = {{"1. My castle", "41.0 sec", 3}, {"2. Zigzag", "1:15 min", 1}, {"3. Never done", "Incomplete", 0}};
    float firstY = 0;
    for (int i = 0; i < 3; ++i) {
        SavedLevelRow* row = myLevelsMenu->savedLevelRows[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(row->index(), i);
        EXPECT_EQ(row->SaveNameText->text, cases[i].name);
        EXPECT_EQ(row->RowsColumnsText->text, "4 / 4");
        EXPECT_EQ(row->BestTimeText->text, cases[i].best);
        EXPECT_TRUE(shown(row->TileSquare));
        EXPECT_FALSE(shown(row->TileHexagon));
        EXPECT_TRUE(shown(row->MirrorsTypeHorizontal));
        EXPECT_FALSE(shown(row->MirrorsTypePlus));
        Star* stars[] = {row->Star1, row->Star2, row->Star3};
        for (int s = 0; s < 3; ++s) EXPECT_EQ(shown(stars[s]->Fill), s < cases[i].stars);
        const float y = row->node()->getComponent<platform::RectTransform>()->anchoredPosition.y;
        if (i == 0) firstY = y;
        // Rows step down by 65 from wherever the first one stands, so the third must be 130 below
        // it.
        EXPECT_FLOAT_EQ(y, firstY - 65.0f * static_cast<float>(i));
    }
    const float rowHeight = myLevelsMenu->savedLevelRows[0]->node()->getComponent<platform::RectTransform>()->size().y;
    // Three rows have two gaps of 5 between them, hence the 10. With rows 60 high that makes 190,
    // in line with the step of 65.
    EXPECT_FLOAT_EQ(myLevelsMenu->LevelsScrollViewContent->size().y, rowHeight * 3 + 10);

    // Rows are reused, never destroyed.
    myLevelsMenu->Deactivate();
    EXPECT_EQ(myLevelsMenu->unusedSavedLevelRows.size(), 3u);
    player().DeleteSavedLevelData(0);
    myLevelsMenu->Activate();
    EXPECT_EQ(myLevelsMenu->savedLevelRows.size(), 2u);
    // Two rows are in use and one is spare, which still adds up to the three made earlier.
    EXPECT_EQ(myLevelsMenu->unusedSavedLevelRows.size(), 1u);
    // The number follows the new index, so the level that was second is now numbered 1.
    EXPECT_EQ(myLevelsMenu->savedLevelRows[0]->SaveNameText->text, "1. Zigzag");
}

TEST_F(EditorScreens, RowOpensItsPopupAndDeleteRefreshesTheList) {
    if (!Integrated()) GTEST_SKIP() << "the game's scene has no interface yet";
    AddSavedLevel("First");
    AddSavedLevel("Second");
    AddSavedLevel("Third");
    im()->OpenMyLevelsMenu();
    Wait(600);
    myLevelsMenu->savedLevelRows[1]->HitAreaButton->click();
    Wait(600);
    ASSERT_EQ(State()["popup"]["name"], "PopupMyLevelSelected");
    EXPECT_EQ(myLevelSelected->levelPreview->SaveNameText->text, "2. Second");
    Tap("DeleteButton");
    Wait(300);
    // The menu is not reopened here: deleting from the popup must rebuild the list behind it and
    // renumber the third level.
    ASSERT_EQ(myLevelsMenu->savedLevelRows.size(), 2u);
    EXPECT_EQ(myLevelsMenu->savedLevelRows[1]->SaveNameText->text, "2. Third");
}

// 20 000 saved levels: only the rows in or near the view exist, at the top and after
// scrolling to the end, each where its index puts it; an absurd saved size shows as "?"
// instead of running over the row.
TEST_F(EditorScreens, ManySavedLevelsBindOnlyTheRowsInView) {
    if (!Integrated()) GTEST_SKIP() << "the game's scene has no interface yet";
    constexpr int LEVELS = 20000;
    // Saved first, so the oversized level lands in the top row, where it is bound as soon as the
    // menu opens.
    player().AddSaveLevelData("Huge", "square", "1horizontal", 100000, 100000, "4_4_b", 0, 0);
    // Starting at 1 makes each name match its row number: index 1 is L2 and index 19999 is L20000.
    // The loop over the bound rows further down relies on this.
    for (int i = 1; i < LEVELS; ++i) AddSavedLevel("L" + std::to_string(i + 1));
    im()->OpenMyLevelsMenu();
    Wait(600);
    // Counts rows in use and spare ones together, so rows created and then put aside are not
    // missed.
    const auto rowsMade = [&] { return myLevelsMenu->savedLevelRows.size() + myLevelsMenu->unusedSavedLevelRows.size(); };
    ASSERT_FALSE(myLevelsMenu->savedLevelRows.empty());
    EXPECT_LT(rowsMade(), 60u) << "rows for levels far out of view";
    SavedLevelRow* first = myLevelsMenu->savedLevelRows.front();
    EXPECT_EQ(first->index(), 0);
    EXPECT_EQ(first->RowsColumnsText->text, "? / ?") << "a size no board has runs into the best time";
    const float rowHeight = first->node()->getComponent<platform::RectTransform>()->size().y;
    // There is one gap fewer than there are rows. With rows 60 high, 20000 of them and 19999 gaps
    // of 5 make 1299995.
    EXPECT_FLOAT_EQ(myLevelsMenu->LevelsScrollViewContent->size().y, rowHeight * LEVELS + 5.0f * (LEVELS - 1))
        << "the content keeps the whole list's height, so scrolling is unchanged";
    // Kept as a number, because the row itself may be bound to another level once the list
    // scrolls.
    const float firstY = first->node()->getComponent<platform::RectTransform>()->anchoredPosition.y;

    platform::ScrollRect* scroll = nullptr;
    // Climbs from the content through its parents and stops at the nearest scroll view.
    for (platform::Node* n = myLevelsMenu->LevelsScrollViewContent->node()->parent(); n && !scroll; n = n->parent())
        scroll = n->getComponent<platform::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    scroll->setVerticalNormalizedPosition(0); // the end of the list
    // The rows in view are bound again while these frames run; the lists read below are only valid
    // after that.
    Wait(200);
    ASSERT_FALSE(myLevelsMenu->savedLevelRows.empty());
    SavedLevelRow* last = myLevelsMenu->savedLevelRows.back();
    EXPECT_EQ(last->index(), LEVELS - 1);
    EXPECT_EQ(last->SaveNameText->text, "20000. L20000");
    EXPECT_EQ(last->RowsColumnsText->text, "4 / 4");
    EXPECT_FLOAT_EQ(last->node()->getComponent<platform::RectTransform>()->anchoredPosition.y,
                    firstY - 65.0f * static_cast<float>(LEVELS - 1));
    // Scrolling across the whole list must not have added rows for the levels passed on the way.
    EXPECT_LT(rowsMade(), 60u);
    // A row left over from the top would be caught here too, since index 0 is named Huge and not
    // L1.
    for (SavedLevelRow* row : myLevelsMenu->savedLevelRows)
        EXPECT_EQ(row->SaveNameText->text, std::to_string(row->index() + 1) + ". L" + std::to_string(row->index() + 1));

    // A tap on a row bound after scrolling opens that level.
    last->HitAreaButton->click();
    Wait(600);
    ASSERT_EQ(State()["popup"]["name"], "PopupMyLevelSelected");
    EXPECT_EQ(myLevelSelected->levelPreview->SaveNameText->text, "20000. L20000");
}

TEST_F(EditorScreens, SavePopupStartsWithTheFieldNameAndSavesItUnchanged) {
    saveLevel->Activate();
    EXPECT_EQ(saveLevel->LevelNameInputText->text(), "Level Name");
    EXPECT_EQ(saveLevel->TitleText->text, "Level Name");
    // Everything from here on needs the real editor, so without the integrated scene only the
    // default texts are checked.
    if (!Integrated()) return;
    // Draw one cell in a new editor level, then save without touching the name.
    saveLevel->node()->setActive(false);
    im()->OpenEditorMenu();
    Wait(1500);
    Tap("CreateButton");
    Wait(600);
    // The tap is made only when a popup is open, as tapping a button that is not there would not
    // help the test.
    if (State()["popup"].is_object()) Tap("OKButton"); // the first-entry guide
    Wait(300);
    Cmd("stroke 0 0 0");
    Wait(300);
    im()->OpenSaveEditorLevelPopup();
    Wait(600);
    Tap("SaveButton");
    Wait(300);
    // Exactly one level must be saved, which also guards the read of index 0 that follows.
    ASSERT_EQ(player().savedLevelsData().size(), 1u);
    EXPECT_EQ(player().savedLevelsData()[0].name(), "Level Name");
}

} // namespace

// The flag menu stays up on these screens: a language chosen there shows at once.
TEST_F(EditorScreens, ALanguageChosenOnTheScreenShowsAtOnce) {
    if (!Integrated()) GTEST_SKIP() << "needs the game's own interface scene";
    im()->OpenMyLevelsMenu();
    Wait(500);
    ASSERT_EQ(myLevelsMenu->TitleText->text, "My Levels");
    LanguageManager::instance()->SetLanguage(LanguageManager::GERMAN);
    // No frame is waited for between this call and the check, so the open screen must replace its
    // texts within the call.
    im()->LanguageChanged();
    EXPECT_EQ(myLevelsMenu->TitleText->text, "Meine Level");
    im()->CloseMyLevelsMenu();

    // English is restored before the editor opens, because the first check there expects the
    // English title.
    LanguageManager::instance()->SetLanguage(LanguageManager::ENGLISH);
    im()->OpenEditorMenu();
    Wait(500);
    ASSERT_EQ(editorMenu->RowsTitleText->text, "Rows");
    LanguageManager::instance()->SetLanguage(LanguageManager::HEBREW);
    im()->LanguageChanged();
    // The expected text is the Hebrew word for rows with its letters in reverse order, so a label
    // holding the word in its normal letter order would fail.
    EXPECT_EQ(editorMenu->RowsTitleText->text, "תורוש");
}
