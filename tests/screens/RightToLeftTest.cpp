// Hebrew is stored in display order for a left-to-right renderer. Wrapped, its lines must
// still come in reading order (the sentence's start on the top line); what the player
// types is kept in reading order and drawn in display order.
#include <string>
#include <vector>

#include "interface/InterfaceManager.h"
#include "interface/MyLevelsMenu.h"
#include "interface/SavedLevelRow.h"
#include "interface/popups/PopupConfirmation.h"
#include "interface/popups/PopupSaveEditorLevel.h"
#include "localisation/LanguageManager.h"
#include "localisation/TextArrangement.h"
#include "platform/Node.h"
#include "platform/Ui.h"
#include "tests/screens/ScreenFixture.h"

namespace {

class RightToLeft : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        BootScreens(360, 780, true);
        if (!Integrated()) GTEST_SKIP() << "needs the game's own interface scene";
        LanguageManager::instance()->SetLanguage(LanguageManager::HEBREW);
    }
};

TEST_F(RightToLeft, WrappedLinesComeInReadingOrder) {
    const std::string reading = "לא ניתן לשמור שלב ריק"; // "Cannot save an empty level"
    im()->OpenConfirmationPopup(PopupConfirmation::CONFIRMATION_EDITOR_LEVEL_EMPTY);
    Wait(1500);
    platform::Text* title = confirmation->TitleText;
    ASSERT_EQ(title->text, TextArrangement::ToVisualOrder(reading));
    // Narrow enough for three lines, as on the smallest card.
    title->node()->getComponent<platform::RectTransform>()->sizeDelta.x = 300;
    const auto lines = title->lines();
    ASSERT_GE(lines.size(), 3u);
    // Each line turned back into reading order, top line first, gives the sentence.
    std::string read;
    for (const std::string& line : lines) read += (read.empty() ? "" : " ") + TextArrangement::ToVisualOrder(line);
    EXPECT_EQ(read, reading);
    // A left-to-right text wraps as before.
    title->text = "one two three four five six seven";
    title->rightToLeftLines = false;
    EXPECT_EQ(title->lines().front().rfind("one", 0), 0u);
}

TEST_F(RightToLeft, TypedNamesAreDrawnInDisplayOrder) {
    const std::string typed = "השלב שלי 2"; // "my level 2", as typed
    im()->OpenSaveEditorLevelPopup();
    Wait(800);
    platform::InputField* field = saveLevel->LevelNameInputText;
    // The suggested name is offered in reading order too.
    EXPECT_EQ(field->textComponent->text, TextArrangement::ToVisualOrder(field->text()));
    field->setText(typed);
    EXPECT_EQ(field->text(), typed);
    EXPECT_EQ(field->textComponent->text, TextArrangement::ToVisualOrder(typed));
    im()->CloseSaveEditorLevelPopup();

    AddSavedLevel(typed, 1, 30000);
    im()->OpenMyLevelsMenu();
    Wait(1500);
    bool found = false;
    std::vector<SavedLevelRow*> rows;
    myLevelsMenu->node()->getComponentsInChildren<SavedLevelRow>(rows, false);
    for (SavedLevelRow* row : rows) {
        const std::string& shown = row->SaveNameText->text;
        if (shown.find(TextArrangement::ToVisualOrder(typed)) != std::string::npos) found = true;
    }
    EXPECT_TRUE(found) << "the row shows the name in display order";
}

} // namespace
