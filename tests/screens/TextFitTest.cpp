// Fitting texts into canvas fields and icon buttons: shrink only what overflows.
#include "interface/TextFit.h"
#include "interface/layouts/LayoutKit.h"
#include "localisation/LanguageManager.h"
#include "platform/Node.h"
#include "platform/Ui.h"
#include "tests/screens/ScreenFixture.h"

namespace {

using namespace platform;

class TextFitting : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        BootScreens(1080, 1920, true);
        canvas = Node::create("FitCanvas");
        canvas->addComponent<Canvas>();
        canvas->addComponent<RectTransform>();
    }
    Node* canvas = nullptr;
};

TEST_F(TextFitting, ShrinksOnlyAFieldWhoseTextIsWiderThanItsBox) {
    Text* t = LayoutKit::MakeText(canvas, "Field", {400, 80}, 50, Color::white());
    TextFit::SetAndArrangeText(t, "", "Level size optimal", false);
    const float exact = t->preferredWidth();
    auto* rt = t->node()->getComponent<RectTransform>();
    rt->sizeDelta.x = exact;
    TextFit::RearrangeText(t, false);
    EXPECT_FALSE(t->bestFit);
    rt->sizeDelta.x = exact - 1;
    TextFit::RearrangeText(t, false);
    EXPECT_TRUE(t->bestFit);
    EXPECT_LE(t->resizeTextMaxSize, 50); // never grows past the set size
    // A key wins over the literal text.
    TextFit::SetAndArrangeText(t, LanguageManager::GENERAL_RETRY, "ignored", false);
    EXPECT_EQ(t->text, "Retry");
}

TEST_F(TextFitting, IconAndLabelAreCentredAsOneGroup) {
    Button* b = LayoutKit::MakeButton(canvas, "IconButton", {600, 150}, Color::white(), "", "play");
    TextFit::SetAndArrangeButtonWithTextAndIcon(b, LanguageManager::GENERAL_PLAY, "");
    Text* label = TextFit::ButtonLabel(b);
    auto* icon = b->node()->find("Icon")->getComponent<RectTransform>();
    auto* lrt = label->node()->getComponent<RectTransform>();
    const float iw = icon->size().x, p = label->preferredWidth(), tw = lrt->size().x;
    EXPECT_FALSE(label->bestFit);
    EXPECT_NEAR(icon->anchoredPosition.x, -(p / 2 + 0.15f * iw + 5), 0.01f);
    EXPECT_NEAR(lrt->anchoredPosition.x, icon->anchoredPosition.x + iw / 2 + 10 + tw / 2, 0.01f);

    // A label wider than its box shrinks and is laid out as if 85% of the box wide.
    TextFit::SetAndArrangeButtonWithTextAndIcon(b, "", "A label far too long for this small button");
    EXPECT_TRUE(label->bestFit);
    EXPECT_NEAR(icon->anchoredPosition.x, -(tw * 0.85f / 2 + 0.15f * iw + 5), 0.01f);
}

} // namespace
