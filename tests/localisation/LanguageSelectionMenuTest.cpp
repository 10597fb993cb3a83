/*
 * Drives LanguageSelectionMenu through taps and checks what it tells its view, with a recording
 * view standing in for the real one. Calls are noted as short texts in order, so comparing a whole
 * list catches missing, extra and misplaced calls alike. The menu works with a real
 * LanguageManager, which must be initialized before the menu is activated. Tests take the recorded
 * calls after each step, so that the next comparison covers only the next step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "localisation/LanguageManager.h"
#include "localisation/LanguageSelectionMenu.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Node.h"

namespace {

struct RecordingView : LanguageSelectionMenu::View {
    std::vector<std::string> calls;
    void SetMenuShown(bool shown) override { calls.push_back(shown ? "menu on" : "menu off"); }
    void SetRootFlag(int flag) override { calls.push_back("root flag " + std::to_string(flag)); }
    void BounceRoot() override { calls.push_back("bounce root"); }
    void CreateEntry(int index, const LanguageSelectionMenu::Entry& e) override {
        // The offset is cut to a whole number so that the recorded text stays short and exact to
        // compare.
        calls.push_back("create " + std::to_string(index) + " lang " + std::to_string(e.selection.languageID()) +
                        " flag " + std::to_string(e.selection.flagIndex()) + " y " +
                        std::to_string(static_cast<int>(e.offsetY)));
    }
    void BounceEntry(int index, float delay) override {
        // The delay is recorded times 1000, so an expected "after 20" stands for a delay of 0.02.
        calls.push_back("bounce " + std::to_string(index) + " after " + std::to_string(static_cast<int>(delay * 1000)));
    }
    void HideEntry(int index) override { calls.push_back("hide " + std::to_string(index)); }
    void LanguageChanged() override { calls.push_back("language changed"); }
};

class LanguageSelectionMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Clock::install(std::make_shared<platform::ManualClock>());
        platform::Engine::reset();
        lm = platform::Node::create("LanguageManager")->addComponent<LanguageManager>();
        lm->Initialize();
        // Activation makes the view calls of a first showing, and these are cleared below so that
        // tests begin with an empty record and a visible, folded menu.
        menu.Deactivate(); // as when the menu is first created
        menu.Activate();
        view.calls.clear();
    }
    void TearDown() override { platform::Engine::reset(); }
    // Hands over the recorded calls and leaves the list empty. Calling it without using the result
    // discards the calls of a preparing step.
    std::vector<std::string> take() { return std::exchange(view.calls, {}); }

    LanguageManager* lm = nullptr;
    // Declared before the menu, which keeps a pointer to it: members are destroyed in reverse
    // order, so the view outlives the menu.
    RecordingView view;
    LanguageSelectionMenu menu{&view};
};

} // namespace

// Flag order differs from ID order: 2 maps to 2 but 3 maps to 1. IDs outside the menu, such as 5,
// 0 and 9, share sprite 0 with English.
TEST(LanguageFlags, SpriteIndexOfEachLanguage) {
    const std::vector<std::pair<int, int>> cases = {{1, 0}, {2, 2}, {3, 1}, {4, 3}, {5, 0}, {0, 0}, {9, 0}};
    for (auto [id, flag] : cases) EXPECT_EQ(LanguageSelection::FlagSpriteIndex(id), flag) << id;
}

TEST_F(LanguageSelectionMenuTest, RootTapsDropDownFourFlagsOnceAndFoldThemUp) {
    menu.MenuRootClicked();
    // Entries are all created before the first one bounces. Entry i sits at -75 * (i + 1) and
    // starts after 20 * i, so the last, i = 3, gets -300 and 60.
    EXPECT_EQ(take(), (std::vector<std::string>{
                          "create 0 lang 1 flag 0 y -75", "create 1 lang 2 flag 2 y -150",
                          "create 2 lang 3 flag 1 y -225", "create 3 lang 4 flag 3 y -300",
                          "bounce 0 after 0", "bounce 1 after 20", "bounce 2 after 40", "bounce 3 after 60"}));
    EXPECT_TRUE(menu.languageSelectionOpened());

    menu.MenuRootClicked();
    EXPECT_EQ(take(), (std::vector<std::string>{"hide 0", "hide 1", "hide 2", "hide 3"}));
    EXPECT_FALSE(menu.languageSelectionOpened());

    menu.MenuRootClicked(); // the same four entries again, nothing new built
    EXPECT_EQ(take(), (std::vector<std::string>{"bounce 0 after 0", "bounce 1 after 20", "bounce 2 after 40",
                                                "bounce 3 after 60"}));
    // Still four after opening twice, so folding hides the entries and keeps them for reuse.
    ASSERT_EQ(menu.languageSelections().size(), 4u);
    for (const auto& e : menu.languageSelections()) EXPECT_TRUE(e.shown);
}

TEST_F(LanguageSelectionMenuTest, ChoosingALanguageSetsItForTheRunFoldsAndRefreshes) {
    menu.MenuRootClicked();
    take();
    // The argument is a position in the list, not a language ID: entry 1 is language 2. The list
    // folds before the root flag changes, and the language change is announced last.
    menu.EntryClicked(1); // Spanish: its flag on the root, texts stay English
    EXPECT_EQ(take(), (std::vector<std::string>{"hide 0", "hide 1", "hide 2", "hide 3", "root flag 2",
                                                "language changed"}));
    EXPECT_EQ(lm->languageID(), LanguageManager::SPANISH);
    EXPECT_EQ(menu.MenuRoot().languageID(), LanguageManager::SPANISH);
    EXPECT_EQ(lm->GetText("title_campaign"), "Basic");
    EXPECT_FALSE(menu.languageSelectionOpened());

    // Choosing a language folded the list, so it has to be opened again before the next choice.
    menu.MenuRootClicked();
    take();
    menu.EntryClicked(2); // German
    EXPECT_EQ(lm->GetText("title_campaign"), "Kampagne");
    take();

    // The current language again still folds the list and refreshes the world buttons.
    menu.MenuRootClicked();
    take();
    // Takes a language ID directly, unlike EntryClicked, which takes a position. German is ID 3
    // and shows flag 1.
    menu.LanguageSelected(LanguageManager::GERMAN);
    EXPECT_EQ(take(), (std::vector<std::string>{"hide 0", "hide 1", "hide 2", "hide 3", "root flag 1",
                                                "language changed"}));

    // An entry that does not exist changes nothing.
    menu.EntryClicked(7);
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(lm->languageID(), LanguageManager::GERMAN);
}

TEST_F(LanguageSelectionMenuTest, HidingWhileOpenKeepsTheListOpenForNextTime) {
    menu.MenuRootClicked();
    take();
    menu.Deactivate(); // e.g. the player opens the campaign map
    // No hide calls are expected: only the menu as a whole goes off, and the entries keep their
    // shown state.
    EXPECT_EQ(take(), std::vector<std::string>{"menu off"});
    EXPECT_FALSE(menu.isShown());
    EXPECT_TRUE(menu.languageSelectionOpened());

    // The language is changed on the manager while the menu is hidden, so the menu hears nothing
    // of it. Activate must read the current language again to show flag 1.
    lm->SetLanguage(LanguageManager::GERMAN);
    menu.Activate(); // back on the main menu: root bounces in with the current flag
    EXPECT_EQ(take(), (std::vector<std::string>{"menu on", "bounce root", "root flag 1"}));
    for (const auto& e : menu.languageSelections()) EXPECT_TRUE(e.shown);

    // Because the list was kept open, this tap hides the entries; had Deactivate folded it, the
    // same tap would bounce them in.
    menu.MenuRootClicked(); // the first tap folds it up
    EXPECT_EQ(take(), (std::vector<std::string>{"hide 0", "hide 1", "hide 2", "hide 3"}));
}
