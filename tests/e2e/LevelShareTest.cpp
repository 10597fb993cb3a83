// Sharing a My Levels level through the headless front end: Share copies a link with the
// level's code, and pasting that link as the name in the editor's save popup adds the same
// level again; a damaged code is explained in the popup and saves nothing.
#include <gtest/gtest.h>

#include <string>

#include "flow/LevelShareCode.h"
#include "interface/popups/PopupSaveEditorLevel.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Ui.h"
#include "tests/support/GameHarness.h"

using nlohmann::json;

namespace {
class LevelShare : public GameHarness {
protected:
    // From My Levels into a new editor level with two cells drawn, up to the save popup.
    void OpenSavePopup() {
        Tap("EditorButton");
        Wait(1500);
        Tap("CreateButton");
        Wait(2500);
        DismissGuide();
        Cmd("stroke 0 0 0; 0 0 1");
        Wait(500);
        Tap("SaveButton"); // the top bar's
        Wait(1200);
        ASSERT_EQ(PopupName(), "PopupSaveEditorLevel");
    }
    json MyLevels() { return Cmd("my-levels")["levels"]; }
    PopupSaveEditorLevel* SavePopup() {
        std::vector<PopupSaveEditorLevel*> popups;
        platform::Engine::instance().root()->getComponentsInChildren<PopupSaveEditorLevel>(popups, false);
        return popups.size() == 1 ? popups[0] : nullptr;
    }
    // Taps the name field (which selects the offered name) and types over it.
    void TypeName(const std::string& text) {
        PopupSaveEditorLevel* popup = SavePopup();
        ASSERT_TRUE(popup && popup->LevelNameInputText);
        const platform::Vec2 at =
            popup->LevelNameInputText->node()->getComponent<platform::RectTransform>()->screenRect().center();
        Cmd("tap " + std::to_string(at.x) + " " + std::to_string(at.y));
        Cmd("type " + text);
        ASSERT_EQ(popup->LevelNameInputText->text(), text) << "a code is taken whole, past the name's limit";
    }
};
} // namespace

TEST_F(LevelShare, ShareCopiesALinkThatTheSavePopupImportsAsTheSameLevel) {
    WriteSettings({{"feature_cost_editor", 0}});
    Boot();
    Wait(500);
    Reboot();
    Wait(3000);
    Tap("MyLevelsButton");
    Wait(1500);
    OpenSavePopup();
    Tap("SaveButton"); // the popup's, keeping the offered name
    Wait(2000);
    ASSERT_EQ(MyLevels().size(), 1u);

    // Share from the level's popup.
    Tap("HitAreaButton");
    Wait(1200);
    ASSERT_EQ(PopupName(), "PopupMyLevelSelected");
    Tap("ShareButton");
    Wait(300);
    const std::string link = Cmd("clipboard")["text"];
    const std::string code = Cmd("level-code 0")["code"];
    EXPECT_EQ(link, LevelShareCode::Link(code));
    Tap("CloseButton");
    Wait(800);

    // A code with one letter wrong: the popup says so and stays; nothing is saved.
    OpenSavePopup();
    std::string damaged = link;
    damaged.back() = damaged.back() == 'A' ? 'B' : 'A';
    TypeName(damaged);
    Tap("SaveButton");
    Wait(800);
    EXPECT_EQ(PopupName(), "PopupSaveEditorLevel");
    ASSERT_TRUE(SavePopup() && SavePopup()->TitleText);
    EXPECT_EQ(SavePopup()->TitleText->text, "This level code is incomplete or mistyped.");
    EXPECT_EQ(MyLevels().size(), 1u);
    Tap("CloseButton");
    Wait(800);

    // The good link: the same level joins My Levels and the editor is left.
    Tap("SaveButton");
    Wait(1200);
    ASSERT_EQ(PopupName(), "PopupSaveEditorLevel");
    TypeName(link);
    Tap("SaveButton");
    Wait(2000);
    EXPECT_TRUE(HasScreen("MyLevelsMenu"));
    const json levels = MyLevels();
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[1], levels[0]);
    EXPECT_EQ(Cmd("level-code 1")["code"], code);

    // Kept across a restart.
    Reboot();
    Wait(1000);
    EXPECT_EQ(MyLevels().size(), 2u);
}
