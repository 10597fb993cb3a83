// The screen base: buttons bouncing in turn, the disabled look and texts from keys.
#include <map>
#include <string>
#include <vector>

#include "interface/InterfaceManager.h"
#include "interface/ScreenBase.h"
#include "interface/Style.h"
#include "localisation/LanguageManager.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Ui.h"
#include "tests/interface/InterfaceScene.h"

using namespace platform;

// Puts a screen base with named buttons on the scene's canvas and checks what its calls leave
// behind on the nodes: visibility, scale, colours, texts and logged errors. MakeScreen fills the
// button list, and the order of that list is the order of the turns. The bounce tests then move
// time on with Step or Run and look at the nodes in between. Hiding a button or fixing its delay
// comes before BounceElements, which works from the state it finds.
class ScreenBaseTest : public InterfaceScene {
protected:
    // Each name is passed twice, as the node name that find() and ShowTimes use and as the text
    // argument of the button.
    ScreenBase* MakeScreen(const std::vector<std::string>& names) {
        Node* n = Style::MakeFill(canvas, "TestScreen");
        auto* screen = n->addComponent<ScreenBase>();
        for (const std::string& name : names)
            screen->buttons.push_back(Style::MakeButton(n, name, {400, 140}, Style::SUCCESS, name));
        return screen;
    }
    // The first moment (seconds after now) each button is shown again, sampled every 10 ms.
    std::map<std::string, float> ShowTimes(ScreenBase* screen, int ms) {
        // Only the first sighting is stored. A button that stays hidden gets no entry, so a
        // missing key means it was not shown in the sampled time.
        std::map<std::string, float> when;
        for (int t = 10; t <= ms; t += 10) {
            Step(10);
            for (Button* b : screen->buttons)
                if (Shown(b) && !when.count(b->node()->name())) when[b->node()->name()] = t / 1000.0f;
        }
        return when;
    }
};

TEST_F(ScreenBaseTest, VisibleButtonsBounceInTurnAndFixedDelaysKeepTheirOwnTime) {
    ScreenBase* screen = MakeScreen({"First", "Hidden", "Second", "Manual", "Third"});
    // Neither Hidden nor Manual uses up a 0.1 s turn: First comes at 0.2, Second at 0.3 and Third
    // at 0.4, although both stand between them in the list.
    screen->buttons[1]->node()->setActive(false);
    screen->SetManualButtonDelay("Manual", 0.05f);
    // Were the later 0.9 to win, Manual would appear after the 600 ms that are sampled and have no
    // entry at all.
    screen->SetManualButtonDelay("Manual", 0.9f); // a name is entered once
    screen->BounceElements(false);
    // Delayed buttons are hidden until their turn.
    for (const char* name : {"First", "Second", "Manual", "Third"}) EXPECT_FALSE(Shown(screen->node()->find(name)));
    const auto when = ShowTimes(screen, 600);
    // A delay is over at the first fixed step after it (steps are 20 ms apart).
    const std::map<std::string, float> expected = {{"Manual", 0.05f}, {"First", 0.2f}, {"Second", 0.3f}, {"Third", 0.4f}};
    for (const auto& [name, delay] : expected) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(when.count(name));
        EXPECT_GE(when.at(name), delay);
        // A delay of 0.05 s ends at the 0.06 step, and sampling can add 10 ms more, so 0.04 leaves
        // a little room.
        EXPECT_LE(when.at(name), delay + 0.04f);
    }
    EXPECT_FALSE(when.count("Hidden")); // a hidden button takes no turn
    EXPECT_EQ(screen->node()->localScale().x, 1.0f);
}

TEST_F(ScreenBaseTest, ButtonsOnlyLeavesTheScreenItselfAlone) {
    ScreenBase* screen = MakeScreen({"A"});
    screen->BounceElements(true);
    Step(20);
    EXPECT_EQ(screen->node()->localScale().x, 1.0f);
    // One step in, the button is still hidden. This proves that the bounce has begun, so the
    // unchanged scale above is not just a call that did nothing.
    EXPECT_FALSE(Shown(screen->buttons[0]));
}

TEST_F(ScreenBaseTest, DisabledLookDimsTheButtonAndSwitchesItsLightOff) {
    ScreenBase* screen = MakeScreen({"Save"});
    Button* b = screen->buttons[0];
    auto* image = b->node()->getComponent<Image>();
    auto* light = b->node()->find("Light")->getComponent<Image>();
    const Color before = image->color;
    screen->AddButtonDisabledVisuals(b);
    EXPECT_EQ(image->color, before.withAlpha(0.3f));
    EXPECT_EQ(light->color, Color::white().withAlpha(0));
    EXPECT_TRUE(b->interactable); // the look only; the caller decides about presses
    screen->RemoveButtonDisabledVisuals(b);
    // Only alpha differs from the colour read at the start. Removal sets it to 1, while the light
    // goes back to the manager's general light alpha.
    EXPECT_EQ(image->color, before.withAlpha(1));
    EXPECT_EQ(light->color, Color::white().withAlpha(im->generalLightAlpha()));
}

TEST_F(ScreenBaseTest, TextsComeFromTheTableAndMissingFieldsAreReported) {
    ScreenBase* screen = MakeScreen({"Quit"});
    LogCapture log;
    screen->SetButtonText(screen->buttons[0], "general_quit");
    EXPECT_EQ(screen->buttons[0]->node()->getComponentInChildren<Text>()->text, "Quit");
    Text* field = Style::MakeText(screen->node(), "Field", {400, 80}, 40, Style::TEXT_LIGHT);
    Text* rich = Style::MakeText(screen->node(), "Rich", {400, 80}, 40, Style::TEXT_LIGHT);
    rich->text = "unchanged";
    // With both fields given, the first one takes the text and the second is left as it was.
    screen->SetText(field, rich, "general_retry");
    EXPECT_EQ(field->text, "Retry");
    EXPECT_EQ(rich->text, "unchanged");
    screen->SetRichText(rich, "title_editor");
    EXPECT_EQ(rich->text, "Editor");
    language->setLanguageID(LanguageManager::GERMAN);
    // A null second field is no error as long as the first exists; the error count below is still
    // 0.
    screen->SetText(field, nullptr, "levelFailed_timeUp");
    EXPECT_EQ(field->text, "Zeit ist um");
    EXPECT_EQ(log.count(LogLevel::Error), 0);

    // The button sits on a node without any Text below it, so there is no label to write to.
    Node* bare = Style::MakeNode(screen->node(), "Bare", {100, 100});
    auto* noLabel = bare->addComponent<Button>();
    screen->SetButtonText(noLabel, "general_quit");
    // A missing first field is reported even though a second is given, and the text does not go to
    // the second instead: it still reads Editor at the end.
    screen->SetText(nullptr, rich, "general_quit");
    screen->SetRichText(nullptr, "general_quit");
    EXPECT_EQ(log.messages(LogLevel::Error),
              (std::vector<std::string>{"setButtonText failed", "setText failed", "setText failed"}));
    EXPECT_EQ(rich->text, "Editor");
}

TEST_F(ScreenBaseTest, ColoursAreKeptForTheScreen) {
    ScreenBase* screen = MakeScreen({});
    // Three different colours, so that two swapped arguments would show.
    screen->ColorElements(Color(1, 0, 0), Color(0, 1, 0), Color(0, 0, 1));
    EXPECT_EQ(screen->fillColor(), Color(1, 0, 0));
    EXPECT_EQ(screen->blankColor(), Color(0, 1, 0));
    EXPECT_EQ(screen->backColor(), Color(0, 0, 1));
}

TEST_F(ScreenBaseTest, ClosingAScreenDuringItsBounceKeepsItClosed) {
    ScreenBase* screen = MakeScreen({"A"});
    screen->Activate();
    screen->BounceElements(false);
    screen->Deactivate();
    // Long enough for a bounce that was still running to show the screen again. The scale must
    // also be back at 1, although the bounce was cut short.
    Run(200);
    EXPECT_FALSE(Shown(screen));
    EXPECT_EQ(screen->node()->localScale().x, 1.0f);
}
