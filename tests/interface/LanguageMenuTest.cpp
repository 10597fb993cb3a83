// The flag menu as the player sees it on the main menu.
#include <vector>

#include "interface/InterfaceManager.h"
#include "interface/LanguageSelectionScreen.h"
#include "interface/Style.h"
#include "localisation/LanguageManager.h"
#include "platform/Node.h"
#include "platform/Ui.h"
#include "tests/interface/InterfaceScene.h"

using namespace platform;

class LanguageMenuTest : public InterfaceScene {
protected:
    // The base SetUp comes first because it creates im. The run afterwards gives the main menu 200
    // ms to settle before a test taps anything.
    void SetUp() override {
        InterfaceScene::SetUp();
        menu = im->languageSelectionMenu;
        im->PrepareForMainMenu(false, false);
        Run(200);
    }
    // The flags do not all appear at the moment of the click, so the tap is followed by 300 ms. A
    // test that needs a second tap in between clicks the button itself.
    void TapRoot() {
        menu->MenuRootButton->click();
        Run(300);
    }
    SpritePtr Flag(Node* entry) { return entry->find("Flag")->getComponent<Image>()->sprite; }
    int ShownEntries() {
        int n = 0;
        for (Node* e : menu->entryNodes) n += Shown(e);
        return n;
    }
    LanguageSelectionScreen* menu = nullptr;
};

TEST_F(LanguageMenuTest, RootDropsTheFourFlagsDownAndFoldsThemUp) {
    EXPECT_TRUE(Shown(menu));
    EXPECT_EQ(menu->MenuRootImage->sprite, Style::Icon("flagEnglish"));
    TapRoot();
    // ASSERT, because the loop below indexes four entries.
    ASSERT_EQ(menu->entryNodes.size(), 4u);
    EXPECT_EQ(ShownEntries(), 4);
    const std::vector<SpritePtr> flags = {Style::Icon("flagEnglish"), Style::Icon("flagSpanish"),
                                          Style::Icon("flagGerman"), Style::Icon("flagChinese")};
    const float rootY = RectOf(menu->MenuRootButton)->anchoredPosition.y;
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(Flag(menu->entryNodes[k]), flags[k]);
        // The entries hang 75 units apart below the root: 75 for the first, 300 for the fourth.
        EXPECT_EQ(menu->entryNodes[k]->getComponent<RectTransform>()->anchoredPosition.y, rootY - 75.0f * (k + 1));
    }
    // A copy of the node pointers, so that the comparison at the end shows whether the same nodes
    // came back.
    const std::vector<Node*> first = menu->entryNodes;
    TapRoot();
    EXPECT_EQ(ShownEntries(), 0);
    TapRoot();
    EXPECT_EQ(ShownEntries(), 4);
    EXPECT_EQ(menu->entryNodes, first); // made once, reused
}

TEST_F(LanguageMenuTest, ChoosingAFlagSetsTheLanguageAndShowsItOnTheRoot) {
    TapRoot();
    menu->entryNodes[1]->getComponent<Button>()->click(); // Spanish
    EXPECT_EQ(language->languageID(), LanguageManager::SPANISH);
    EXPECT_EQ(menu->MenuRootImage->sprite, Style::Icon("flagSpanish"));
    // Choosing a flag also folds the menu, with no further tap.
    EXPECT_EQ(ShownEntries(), 0);
    EXPECT_EQ(language->GetText("general_quit"), "Quit"); // Spanish falls back to English
}

// The second click comes 10 ms after the first, while flags are still due. The 300 ms that follow
// are as long as a normal unfolding gets, so a flag that was not cancelled would show by then.
TEST_F(LanguageMenuTest, FoldingUpAtOnceStopsTheLateFlagsFromPoppingIn) {
    menu->MenuRootButton->click();
    Step(10);
    menu->MenuRootButton->click();
    Run(300);
    EXPECT_EQ(ShownEntries(), 0);
}

// Hiding the menu must not fold it.
TEST_F(LanguageMenuTest, HiddenWithTheMenuAndBackAsItWas) {
    TapRoot();
    im->PrepareForCampaignMap(false);
    EXPECT_FALSE(Shown(menu));
    im->PrepareForMainMenu(true, false);
    Run(300);
    EXPECT_TRUE(Shown(menu));
    EXPECT_EQ(ShownEntries(), 4); // still open: the next tap folds it
    TapRoot();
    EXPECT_EQ(ShownEntries(), 0);
}
