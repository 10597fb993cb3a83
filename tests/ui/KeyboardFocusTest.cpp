// Menus from the keyboard (and a controller, whose keys arrive the same way): the focus
// visits the buttons that can be pressed where they are shown, in reading order, shows on
// the focused one, and Enter or Space presses it; a pointer press or a text field being
// edited takes the keys back.
#include <vector>

#include "UiFixture.h"

using namespace uitest;

namespace {
class KeyboardFocus : public UiFixture {
protected:
    void key(Key k) {
        Input::queueKey(k);
        frame();
    }
    Button* focus() { return events->keyboardFocus(); }
};
} // namespace

TEST_F(KeyboardFocus, TabAndArrowsVisitTheButtonsInReadingOrderAndEnterOrSpacePresses) {
    int topLeft = 0, topRight = 0, middle = 0, covered = 0, bottom = 0;
    Button* a = button("TopLeft", {200, 100}, {-200, 300}, topLeft);
    Button* b = button("TopRight", {200, 100}, {200, 310}, topRight); // a little higher: same row
    Button* c = button("Middle", {200, 100}, {0, 0}, middle);
    Button* hidden = button("Covered", {200, 100}, {0, -200}, covered);
    image("Cover", {400, 200}, {0, -200}); // drawn over it, takes its presses
    Button* d = button("Bottom", {200, 100}, {0, -400}, bottom);
    Button* off = button("Disabled", {200, 100}, {300, -400}, bottom);
    off->interactable = false;
    frame();

    EXPECT_EQ(events->focusableButtons(), (std::vector<Button*>{a, b, c, d}));
    EXPECT_EQ(focus(), nullptr);
    key(Key::Tab);
    EXPECT_EQ(focus(), a);
    ASSERT_NE(events->focusRing(), nullptr);
    EXPECT_EQ(events->focusRing()->parent(), a->node()) << "the focus shows round the button";
    EXPECT_EQ(events->focusableButtons().size(), 4u) << "the ring takes no presses";
    key(Key::Right);
    EXPECT_EQ(focus(), b);
    EXPECT_EQ(events->focusRing()->parent(), b->node());
    EXPECT_EQ(a->node()->find("KeyboardFocusRing"), nullptr) << "one ring only";
    key(Key::Down);
    EXPECT_EQ(focus(), c);
    key(Key::Enter);
    EXPECT_EQ(middle, 1);
    key(Key::Tab);
    EXPECT_EQ(focus(), d);
    key(Key::Space);
    EXPECT_EQ(bottom, 1);
    key(Key::Tab);
    EXPECT_EQ(focus(), a) << "wraps round";
    key(Key::BackTab);
    EXPECT_EQ(focus(), d);
    key(Key::Up);
    EXPECT_EQ(focus(), c);
    EXPECT_EQ(covered, 0);
    (void)hidden;

    // The focused button going away (a screen closing) drops the focus; Enter then does nothing.
    c->node()->setActive(false);
    frame();
    EXPECT_EQ(focus(), nullptr);
    key(Key::Enter);
    EXPECT_EQ(middle, 1);
    c->node()->setActive(true);

    // A pointer press ends keyboard use.
    key(Key::Tab);
    ASSERT_NE(focus(), nullptr);
    tap({5, 5});
    EXPECT_EQ(focus(), nullptr);
    EXPECT_EQ(events->focusRing(), nullptr);
}

TEST_F(KeyboardFocus, AFieldBeingEditedKeepsTheKeys) {
    int clicks = 0;
    Button* ok = button("OK", {200, 100}, {0, -300}, clicks);
    RectTransform* rt = element("Name", {600, 100}, {0, 100});
    rt->node()->addComponent<Image>();
    auto* field = rt->node()->addComponent<InputField>();
    field->textComponent = Node::create("Text", rt->node())->addComponent<Text>();
    frame();
    key(Key::Tab);
    ASSERT_EQ(focus(), ok);
    field->activate();
    frame();
    key(Key::Space);
    key(Key::Tab);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(focus(), ok) << "Tab stays in the field";
    key(Key::Enter); // ends the edit
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(clicks, 0);
    key(Key::Enter);
    EXPECT_EQ(clicks, 1);
}
