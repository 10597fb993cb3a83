/*
 * Sends pointer, key and text input to buttons, input fields, scroll views and a slider, and
 * checks their state and what they report to listeners. Input is queued and takes effect when a
 * frame runs, so the helpers pair the two, and tests that queue by hand must run the frame
 * themselves. Elements made without an offset sit around pixel 540, 960, with y growing upwards,
 * and the expected numbers follow from that. Input fields and scroll views have fixtures of their
 * own that build the control and keep what its listeners saw.
 */
#include <string>
#include <vector>

#include "UiFixture.h"

using namespace uitest;

namespace {

class ControlsTest : public UiFixture {};

// The middle of an element without an offset. A button 200 by 100 there covers x 440 to 640 and y
// 910 to 1010.
constexpr Vec2 kIn{540, 960};
// 440 pixels above the middle, clear of such a button.
constexpr Vec2 kOut{540, 1400};

} // namespace

// ---- buttons ----------------------------------------------------------------------------

TEST_F(ControlsTest, ButtonClicksOnlyOnAReleaseInsideAfterAPressInside) {
    // Each case is a pointer path written as steps, played on a button of its own.
    enum Step { PressIn, PressOut, MoveIn, MoveOut, ReleaseIn, ReleaseOut };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int clicks;
    };
    const Case cases[] = {
        {"tap", {PressIn, ReleaseIn}, 1},
        {"slide off", {PressIn, MoveOut, ReleaseOut}, 0},
        {"slide on", {PressOut, MoveIn, ReleaseIn}, 0},
        {"off and back on", {PressIn, MoveOut, MoveIn, ReleaseIn}, 1},
        {"release outside", {PressIn, ReleaseOut}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int clicks = 0;
        Button* b = button("B", {200, 100}, {}, clicks);
        for (Step s : c.steps) {
            switch (s) {
            case PressIn: press(kIn); break;
            case PressOut: press(kOut); break;
            case MoveIn: move(kIn); break;
            case MoveOut: move(kOut); break;
            case ReleaseIn: release(kIn); break;
            case ReleaseOut: release(kOut); break;
            }
        }
        EXPECT_EQ(clicks, c.clicks);
        // Whichever way the path went, the button must not be left in its pressed state.
        EXPECT_FALSE(b->isPressed());
        // The button goes before the next case puts its own in the same place, so that a case
        // never meets the button of the one before.
        b->node()->destroy();
        frame();
    }
}

TEST_F(ControlsTest, ButtonTintsItsGraphicWhilePressedAndWhenDisabled) {
    int clicks = 0;
    Button* b = button("B", {200, 100}, {}, clicks);
    Graphic* g = b->targetGraphic;
    g->color = Color(0.2f, 0.4f, 0.6f, 1); // the game's own colour is never overwritten
    frame();
    EXPECT_EQ(g->tintColor, b->normalColor);
    press(kIn);
    EXPECT_TRUE(b->isPressed());
    EXPECT_EQ(g->tintColor, b->pressedColor);
    // The pointer is still down but off the button, so the pressed tint goes: a release here would
    // not click.
    move(kOut);
    EXPECT_EQ(g->tintColor, b->normalColor);
    release(kOut);
    b->interactable = false;
    // The flag is a plain member, and the disabled tint is expected once the next frame has run.
    frame();
    EXPECT_EQ(g->tintColor, b->disabledColor);
    EXPECT_EQ(g->color, Color(0.2f, 0.4f, 0.6f, 1));
    // Own colour and tint are combined for drawing. The graphic's own alpha is 1, so the disabled
    // tint's alpha is what remains.
    EXPECT_FLOAT_EQ(g->effectiveColor().a, b->disabledColor.a);
}

TEST_F(ControlsTest, NonInteractableButtonsDoNotClickButStillCoverWhatIsBelow) {
    struct Case {
        const char* name;
        bool ownFlag, groupInteractable, groupBlocks;
        int topClicks, belowClicks;
    };
    // The two group flags differ: without interactable the press still lands on the button and is
    // lost there, while without blocksRaycasts it passes through to the button below.
    const Case cases[] = {
        {"interactable", true, true, true, 1, 0},
        {"own flag off", false, true, true, 0, 0},
        {"group not interactable", true, false, true, 0, 0},
        {"group lets presses through", true, true, false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int below = 0, top = 0;
        Button* under = button("Under", {300, 300}, {}, below);
        // Created after the lower button, so the group and the button in it lie on top of it.
        auto* groupNode = element("Group", {400, 400})->node();
        auto* group = groupNode->addComponent<CanvasGroup>();
        group->interactable = c.groupInteractable;
        group->blocksRaycasts = c.groupBlocks;
        Button* over = button("Over", {200, 100}, {}, top, groupNode);
        over->interactable = c.ownFlag;
        EXPECT_EQ(over->IsInteractable(), c.ownFlag && c.groupInteractable);
        tap(kIn);
        EXPECT_EQ(top, c.topClicks);
        EXPECT_EQ(below, c.belowClicks);
        over->click(); // automation path: the same rule
        // A direct click has no position, so blocksRaycasts plays no part. In the last case the
        // count goes from 0 to 1, although the tap had gone to the button below.
        EXPECT_EQ(top, c.topClicks + (c.ownFlag && c.groupInteractable ? 1 : 0));
        under->node()->destroy();
        // This takes the upper button along, as it is a child of the group.
        groupNode->destroy();
        frame();
    }
}

TEST_F(ControlsTest, AHiddenButtonIsNeitherHitNorClicked) {
    int clicks = 0;
    Button* b = button("B", {200, 100}, {}, clicks);
    b->node()->setActive(false);
    tap(kIn);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(events->raycast(kIn), nullptr);
    // The direct call skips the raycast, so the button itself has to refuse while its node is
    // inactive.
    b->click();
    EXPECT_EQ(clicks, 0);
}

TEST_F(ControlsTest, AListenerMayDestroyItsOwnButton) {
    int clicks = 0;
    Button* b = button("B", {200, 100}, {}, clicks);
    // The node is destroyed while the button is still busy with its listeners, which must not
    // upset the call in progress. The second tap then finds nothing, so the count stays at 1.
    b->addListener([b] { b->node()->destroy(); });
    tap(kIn);
    EXPECT_EQ(clicks, 1);
    tap(kIn);
    EXPECT_EQ(clicks, 1);
}

// ---- raycast ----------------------------------------------------------------------------

TEST_F(ControlsTest, RaycastFindsTheTopmostTarget) {
    Image* first = image("First", {200, 200});
    Image* second = image("Second", {200, 200});
    EXPECT_EQ(events->raycast(kIn), second->node()); // later sibling draws on top
    first->node()->setAsLastSibling();
    EXPECT_EQ(events->raycast(kIn), first->node());

    Image* child = image("Child", {50, 50}, {}, second->node());
    // First is still on top at this point, so Second has to come forward before its child can be
    // hit.
    second->node()->setAsLastSibling();
    EXPECT_EQ(events->raycast(kIn), child->node()); // children draw above their parent
    // An image that is no raycast target lets the press through to what lies beneath it, here its
    // own parent.
    child->raycastTarget = false;
    EXPECT_EQ(events->raycast(kIn), second->node());
    auto* label = element("Label", {300, 300}, {}, second->node())->node()->addComponent<Text>();
    label->text = "texts take no presses";
    EXPECT_EQ(events->raycast(kIn), second->node());

    // A canvas sorted above wins regardless of creation order.
    Node* overlayNode = Node::create("Overlay");
    auto* overlay = overlayNode->addComponent<Canvas>();
    overlay->sortingOrder = 5;
    Image* top = image("Top", {100, 100}, {}, overlayNode);
    EXPECT_EQ(events->raycast(kIn), top->node());
    // Now sorted below the main canvas, the overlay loses, although it was created last and its
    // image still covers the point.
    overlay->sortingOrder = -1;
    EXPECT_EQ(events->raycast(kIn), second->node());

    EXPECT_EQ(events->raycast({10, 10}), nullptr);
    Input::queueMove({10, 10});
    // The raycast above takes any point, but this query answers for the pointer, whose queued move
    // counts only after a frame.
    frame();
    EXPECT_FALSE(events->IsPointerOverGameObject());
    Input::queueMove(kIn);
    frame();
    EXPECT_TRUE(events->IsPointerOverGameObject());
}

TEST_F(ControlsTest, MaskedChildrenAreOnlyHitInsideTheMask) {
    Image* view = image("View", {200, 200});
    view->node()->addComponent<RectMask2D>();
    Image* row = image("Row", {100, 100}, {0, 100}, view->node()); // half outside the view
    // The view ends at y 1060 and the row reaches from 1010 to 1110. So 1050 lies in both, while
    // 1090 is on the row but cut off by the mask.
    EXPECT_EQ(events->raycast({540, 1050}), row->node());
    EXPECT_EQ(events->raycast({540, 1090}), nullptr);
}

TEST_F(ControlsTest, PressAndSelectionAreKnownToComponentsCreatedLater) {
    // Reads the event system from its own update, in the very frame the button goes down. The
    // press must therefore be handled before components update, also for one created after the
    // event system. The values then stay until the next press.
    struct Reader : Component {
        Node* seenTarget = nullptr;
        Node* seenSelection = nullptr;
        bool pressed = false;
        void update() override {
            if (!Input::getMouseButtonDown()) return;
            pressed = true;
            seenTarget = EventSystem::current()->pressTarget();
            seenSelection = EventSystem::current()->currentSelectedGameObject();
        }
    };
    int clicks = 0;
    Button* b = button("B", {200, 100}, {}, clicks);
    auto* reader = Node::create("Game")->addComponent<Reader>();
    frame();
    press(kIn);
    EXPECT_TRUE(reader->pressed);
    EXPECT_EQ(reader->seenTarget, b->node());
    EXPECT_EQ(reader->seenSelection, b->node());
    release(kIn);
    // The release ends the press but not the selection, which lasts until a press somewhere else.
    EXPECT_EQ(events->currentSelectedGameObject(), b->node());
    press({10, 10}); // the scene: the selection goes
    EXPECT_EQ(reader->seenTarget, nullptr);
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
    release({10, 10});
}

// ---- input field ------------------------------------------------------------------------

namespace {
// Plain pointers for the tests' convenience; the components belong to their nodes.
struct Field {
    InputField* field;
    Text* text;
    Text* placeholder;
};
} // namespace

class InputFieldTest : public ControlsTest {
protected:
    // A limit of 0 means no limit: tests with makeField(0) go on to use texts such as the ten
    // characters of "Level Name".
    Field makeField(int limit) {
        Image* bg = image("NameInput", {600, 100});
        auto* f = bg->node()->addComponent<InputField>();
        f->characterLimit = limit;
        f->textComponent = element("Text", {580, 90}, {}, bg->node())->node()->addComponent<Text>();
        f->placeholder = element("Placeholder", {580, 90}, {}, bg->node())->node()->addComponent<Text>();
        // Both lists live in the fixture, so a test can compare the whole sequence of
        // notifications and notice a surplus or missing one.
        f->onValueChanged.push_back([this](const std::string& s) { changes.push_back(s); });
        f->onEndEdit.push_back([this](const std::string& s) { ends.push_back(s); });
        return {f, f->textComponent, f->placeholder};
    }
    // One frame for each call, so texts and keys reach the field one after the other and not in
    // one batch.
    void type(const std::string& s) {
        Input::queueText(s);
        frame();
    }
    void key(Key k) {
        Input::queueKey(k);
        frame();
    }
    std::vector<std::string> changes, ends;
};

TEST_F(InputFieldTest, TypingRespectsTheLimitInCodePointsAndBackspaceRemovesWholeCharacters) {
    Field f = makeField(4);
    type("ignored"); // not focused yet
    EXPECT_EQ(f.field->text(), "");
    tap(kIn);
    EXPECT_TRUE(f.field->isFocused());
    EXPECT_EQ(events->currentSelectedGameObject(), f.field->node());
    type("na\xC3\xAFve"); // naïve: five characters, six bytes
    // Four characters fit, with the two bytes of the third counted as one. A limit in bytes would
    // have stopped before the v.
    EXPECT_EQ(f.field->text(), "na\xC3\xAFv");
    EXPECT_EQ(f.text->text, "na\xC3\xAFv");
    key(Key::Backspace);
    EXPECT_EQ(f.field->text(), "na\xC3\xAF");
    // Both bytes of the character must go together; removing one would leave broken text.
    key(Key::Backspace);
    EXPECT_EQ(f.field->text(), "na");
    type("\xF0\x9F\x98\x80"); // an emoji is one character
    EXPECT_EQ(f.field->text(), "na\xF0\x9F\x98\x80");
    key(Key::Backspace);
    EXPECT_EQ(f.field->text(), "na");
    // One entry for each text or key that changed something: the four characters accepted together
    // count once, and the text typed without focus left no entry.
    EXPECT_EQ(changes, (std::vector<std::string>{"na\xC3\xAFv", "na\xC3\xAF", "na", "na\xF0\x9F\x98\x80", "na"}));
    EXPECT_TRUE(ends.empty());
}

TEST_F(InputFieldTest, MalformedAndControlInputIsDropped) {
    Field f = makeField(0);
    f.field->activate();
    // Dropped are a byte that cannot start a character, a lead byte without its continuation, two
    // control characters, an overlong form and a surrogate. The literal is split before b because
    // b is a hex digit and would otherwise be read as part of the escape.
    type(std::string("a\xFF\xC3" "b\n\tc\xE0\x80\x80") + "\xED\xA0\x80" + "d");
    EXPECT_EQ(f.field->text(), "abcd");
}

TEST_F(InputFieldTest, EnterOrAPressElsewhereEndsTheEdit) {
    Field f = makeField(0);
    f.field->setText("Level Name");
    EXPECT_FALSE(f.placeholder->enabled);
    tap(kIn);
    key(Key::Enter);
    EXPECT_FALSE(f.field->isFocused());
    // The end of the edit is reported even though the text did not change.
    EXPECT_EQ(ends, (std::vector<std::string>{"Level Name"}));
    type("x");
    EXPECT_EQ(f.field->text(), "Level Name");

    tap(kIn);
    // Ten backspaces for the ten characters of the text. Once it is empty, the placeholder comes
    // back.
    for (int i = 0; i < 10; ++i) key(Key::Backspace);
    EXPECT_TRUE(f.placeholder->enabled);
    // An empty spot: the press takes the focus away, which ends the edit as Enter does and reports
    // the empty text.
    tap({10, 10});
    EXPECT_FALSE(f.field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"Level Name", ""}));
}

// A suggested value (the save popup's "Level Name") is selected when the field takes the
// selection: typing replaces it, a backspace deletes only it, and once the selection is
// gone editing goes on as usual. Input that types nothing leaves it selected.
TEST_F(InputFieldTest, WithSelectAllOnFocusTypingReplacesTheSuggestion) {
    Field f = makeField(0);
    f.field->selectAllOnFocus = true;
    // Made only 10 wide on purpose: the width above 100 checked below shows that the field has
    // fitted it to the text.
    f.field->selectionHighlight = image("Selection", {10, 90}, {}, f.field->node());
    f.field->setText("Level Name");
    tap(kIn);
    EXPECT_TRUE(f.field->isAllSelected());
    EXPECT_TRUE(f.field->selectionHighlight->enabled);
    EXPECT_GT(f.field->selectionHighlight->node()->getComponent<RectTransform>()->sizeDelta.x, 100.0f)
        << "the highlight covers the text";
    // A tab and a broken byte leave no character after filtering, so neither may replace the
    // selected text.
    type("\t");
    type(std::string("\t\xFF"));
    EXPECT_TRUE(f.field->isAllSelected()) << "nothing typed";
    type("Tower");
    EXPECT_EQ(f.field->text(), "Tower");
    EXPECT_FALSE(f.field->isAllSelected());
    EXPECT_FALSE(f.field->selectionHighlight->enabled);
    // With the selection gone, typing appends: "Tower" becomes "Towers", and the backspace takes
    // back just the s.
    type("s");
    key(Key::Backspace);
    EXPECT_EQ(f.field->text(), "Tower");

    // Leaving the field and entering it again selects the whole text once more, now "Tower".
    tap({10, 10});
    tap(kIn);
    key(Key::Backspace);
    EXPECT_EQ(f.field->text(), "") << "one backspace deletes the selected text";
    // On an empty field a backspace has nothing to remove and must do no harm.
    key(Key::Backspace);
    EXPECT_EQ(f.field->text(), "");
    type("x");
    EXPECT_EQ(f.field->text(), "x");

    tap({10, 10});
    f.field->setText("");
    tap(kIn);
    EXPECT_FALSE(f.field->isAllSelected()) << "an empty field has nothing to select";
}

TEST_F(InputFieldTest, ASaveButtonReadsTheTextAfterTheEditEnded) {
    Field f = makeField(0);
    std::string saved;
    int clicks = 0;
    Button* save = button("SaveButton", {200, 100}, {0, -300}, clicks);
    save->addListener([&] { saved = f.field->text(); });
    tap(kIn);
    type("My castle");
    // The button sits 300 below the middle, at y 660. Its press moves the selection and ends the
    // edit, and the click follows on release, so the listener reads the finished text.
    tap({540, 660});
    EXPECT_EQ(ends, (std::vector<std::string>{"My castle"}));
    EXPECT_EQ(saved, "My castle");
}

TEST_F(InputFieldTest, SetTextAppliesTheLimit) {
    Field f = makeField(3);
    f.field->setText("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"); // four Hebrew letters
    // Each letter takes two bytes, so a limit of three characters keeps six of the eight bytes.
    EXPECT_EQ(f.field->text(), "\xD7\xA9\xD7\x9C\xD7\x95");
    f.field->interactable = false;
    // A field that is not interactable takes no focus from a tap, although its text can still be
    // set by code.
    tap(kIn);
    EXPECT_FALSE(f.field->isFocused());
}

// ---- scroll view ------------------------------------------------------------------------

class ScrollTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        Image* view = image("LevelsScrollView", {400, 400}); // pixels 340..740 x 760..1160
        view->node()->addComponent<RectMask2D>();
        scroll = view->node()->addComponent<ScrollRect>();
        // Anchored along the view's top edge with a width of 0, so it is as wide as the view and
        // hangs down from the top. At 1000 high in a view of 400 it can scroll by 600: anchored y
        // is 0 at the top end and 600 at the bottom end.
        content = element("Content", {0, 1000}, {}, view->node(), {0, 1}, {1, 1}, {0.5f, 1});
        scroll->content = content;
        row = button("Row", {380, 60}, {0, -150}, clicks, content->node());
        // Moved to the content's top edge, which is at y 1160 on screen. The offset of -150 then
        // puts the row's centre at 1010, the point kept in rowCentre.
        row->node()->getComponent<RectTransform>()->anchorMin = {0.5f, 1};
        row->node()->getComponent<RectTransform>()->anchorMax = {0.5f, 1};
        frame();
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Button* row = nullptr;
    int clicks = 0;
    const Vec2 rowCentre{540, 1010};
};

TEST_F(ScrollTest, ADragBecomesAScrollAndCancelsTheClick) {
    press(rowCentre);
    move({540, 1013}); // within the threshold: still a tap
    release({540, 1013});
    EXPECT_EQ(clicks, 1);

    press(rowCentre);
    // These 20 pixels exceed the threshold and start the drag. Scrolling counts from here, so the
    // next move gives 1080 - 1030 = 50 and not 70.
    move({540, 1030});
    move({540, 1080});
    EXPECT_TRUE(scroll->isDragging());
    // Once the drag begins, the row loses its press, so the release over it does not click.
    EXPECT_FALSE(row->isPressed());
    EXPECT_NEAR(content->anchoredPosition.y, 50, 0.01f); // follows the finger after the threshold
    release({540, 1080}); // still over the row, which moved with the content
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(scroll->isDragging());
}

TEST_F(ScrollTest, NormalizedPositionRunsFromBottomToTop) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    scroll->setVerticalNormalizedPosition(0);
    // Position 1 is the top and 0 the bottom, which is the full range of 1000 - 400 = 600; halfway
    // is 300.
    EXPECT_NEAR(content->anchoredPosition.y, 600, 0.01f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-5f);
    scroll->setVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->anchoredPosition.y, 300, 0.01f);
    // Content shorter than the view rests at its pivot (the top) whatever is asked.
    content->sizeDelta.y = 100;
    // At 100 high the content fits into the view, so there is no range to divide and the request
    // changes nothing.
    scroll->setVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->anchoredPosition.y, 0, 0.01f);
}

TEST_F(ScrollTest, PulledPastAnEndItResistsAndSpringsBack) {
    // Inside the view but below the row, which covers y 980 to 1040, so no button is involved.
    press({540, 900});
    move({540, 880});
    move({540, 680}); // 200 px down from the drag start, past the top end
    float pulled = content->anchoredPosition.y;
    EXPECT_LT(pulled, 0);
    // The content must move, but by less than the 200 pixels the pointer travelled.
    EXPECT_GT(pulled, -200); // resisted
    release({540, 680});
    // 120 frames are allowed for the way back, which must end within half a pixel of the top.
    for (int i = 0; i < 120; ++i) frame();
    EXPECT_NEAR(content->anchoredPosition.y, 0, 0.5f);
}

TEST_F(ScrollTest, AFlingCarriesOnAndStopsInsideTheBounds) {
    std::vector<float> reported;
    scroll->onValueChanged.push_back([&](Vec2 v) { reported.push_back(v.y); });
    press({540, 800});
    // Ten moves of 30 pixels. The first starts the drag and the other nine scroll, which stays
    // well short of the 600 limit and leaves room to coast after the release.
    for (int y = 830; y <= 1100; y += 30) move({540, float(y)});
    release({540, 1100});
    float atRelease = content->anchoredPosition.y;
    frame();
    frame();
    EXPECT_GT(content->anchoredPosition.y, atRelease); // inertia
    for (int i = 0; i < 600; ++i) frame();
    // The speed must reach exactly zero. A fling that only kept getting slower would go on moving
    // the content and notifying listeners.
    EXPECT_FLOAT_EQ(scroll->velocity(), 0);
    EXPECT_GE(content->anchoredPosition.y, -0.5f);
    EXPECT_LE(content->anchoredPosition.y, 600.5f);
    ASSERT_FALSE(reported.empty());
    // The top is 1, so a last report below it shows that listeners learned of the move away from
    // the top.
    EXPECT_LT(reported.back(), 1);
}

// ---- slider -----------------------------------------------------------------------------

TEST_F(ControlsTest, SliderClampsRoundsAndFollowsThePointer) {
    Image* track = image("RowsSlider", {200, 40}); // pixels 440..640
    auto* slider = track->node()->addComponent<Slider>();
    auto* handle = element("Handle", {20, 40}, {}, track->node());
    slider->handleRect = handle;
    slider->minValue = 4;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    std::vector<float> seen;
    slider->onValueChanged.push_back([&](float v) { seen.push_back(v); });
    // Whole numbers: 6.6 becomes 7.
    slider->setValue(6.6f);
    slider->setValue(7.2f); // rounds to the same value: no notification
    slider->setValue(99);
    // Brings the value back to the minimum without a report, so the list holds just 7 and the 10
    // to which 99 was clamped.
    slider->setValueWithoutNotify(4);
    EXPECT_EQ(seen, (std::vector<float>{7, 10}));
    EXPECT_FLOAT_EQ(slider->value(), 4);
    // The handle follows a silent change too: 4 is the minimum, so its anchor is at the left end.
    EXPECT_FLOAT_EQ(handle->anchorMin.x, 0);

    press({490, 960}); // a quarter along: 5.5 rounds to 6
    EXPECT_FLOAT_EQ(slider->value(), 6);
    // Well past the end of the track at 640. The slider keeps following the pointer it was pressed
    // with and stops at its maximum.
    move({700, 960});
    EXPECT_FLOAT_EQ(slider->value(), 10);
    EXPECT_FLOAT_EQ(handle->anchorMax.x, 1);
    release({700, 960});
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 1);

    slider->interactable = false;
    // The left end would mean 4 if the press counted, so an unchanged 10 shows that it was
    // ignored.
    press({440, 960});
    release({440, 960});
    EXPECT_FLOAT_EQ(slider->value(), 10);
}
