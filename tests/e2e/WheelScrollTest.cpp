// The mouse wheel (and a trackpad's scrolling) on the campaign map and the My Levels list:
// the content under the pointer moves, never past its ends, and the wheel over something
// else leaves it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/PlayerData.h"
#include "flow/Utils.h"
#include "interface/CampaignDisplayer.h"
#include "interface/MyLevelsMenu.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Ui.h"
#include "tests/support/GameHarness.h"

namespace {
// The one shown (screens are built once and kept).
template <class T> T* Find() {
    std::vector<T*> found;
    platform::Engine::instance().root()->getComponentsInChildren<T>(found, false);
    for (T* t : found)
        if (t->node()->activeInHierarchy()) return t;
    return nullptr;
}

class WheelScroll : public GameHarness {
protected:
    void Scroll(float x, float y, float pixels) {
        Cmd("scroll " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(pixels));
        Wait(50);
    }
};
} // namespace

TEST_F(WheelScroll, TheWheelMovesTheCampaignMapWithinItsEnds) {
    BootReturning();
    // With the first mission done the world opens on its map.
    Utils::playerData()->CampaignMissionCompleted("campaignRegular", 1, 3, 1000);
    Tap("CampaignButton");
    Wait(2500);
    CampaignDisplayer* map = Find<CampaignDisplayer>();
    ASSERT_TRUE(map && map->campaignMapHolder);
    const float start = map->campaignMapHolder->anchoredPosition.y;
    Scroll(540, 960, -300); // wheel up: the map moves down, showing later missions above
    const float moved = map->campaignMapHolder->anchoredPosition.y;
    EXPECT_NE(moved, start);
    // Far past an end: held at the end, and a second push does not go further.
    Scroll(540, 960, -100000);
    const float end = map->campaignMapHolder->anchoredPosition.y;
    Scroll(540, 960, -100000);
    EXPECT_EQ(map->campaignMapHolder->anchoredPosition.y, end);
    Scroll(540, 960, 100000);
    const float other = map->campaignMapHolder->anchoredPosition.y;
    EXPECT_NE(other, end);
    EXPECT_EQ(map->BoundedOffset(other), other);
    EXPECT_EQ(map->BoundedOffset(end), end);
}

TEST_F(WheelScroll, TheWheelScrollsTheMyLevelsListOnlyWithThePointerOverIt) {
    WriteSettings({{"feature_cost_editor", 0}});
    BootReturning();
    for (int i = 0; i < 20; ++i) Utils::playerData()->AddSaveLevelData("L" + std::to_string(i), "square", "1horizontal", 4, 4, "4_4_b", 0, 0);
    Tap("MyLevelsButton");
    Wait(1500);
    MyLevelsMenu* menu = Find<MyLevelsMenu>();
    ASSERT_TRUE(menu && menu->LevelsScrollViewContent);
    platform::Node* view = menu->LevelsScrollViewContent->node()->parent();
    const platform::Rect r = view->getComponent<platform::RectTransform>()->screenRect();
    const float top = menu->LevelsScrollViewContent->anchoredPosition.y;

    Scroll(r.x + r.w / 2, r.y - 40, 400); // below the list: nothing moves
    EXPECT_NEAR(menu->LevelsScrollViewContent->anchoredPosition.y, top, 0.5f);
    Scroll(r.x + r.w / 2, r.y + r.h / 2, 400); // wheel down over the list: later rows come up
    const float down = menu->LevelsScrollViewContent->anchoredPosition.y;
    EXPECT_GT(down, top + 50);
    Scroll(r.x + r.w / 2, r.y + r.h / 2, -100000); // back past the top: held at the top
    EXPECT_NEAR(menu->LevelsScrollViewContent->anchoredPosition.y, top, 0.5f);
}
