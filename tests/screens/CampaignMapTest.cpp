// The campaign map: locked missions and their stars, focusing the current mission,
// dragging with inertia, the click threshold, side tiles and the edge pointers.
#include <cmath>

#include "content/LevelCreator.h"
#include "flow/GameFlowManager.h"
#include "flow/PlayerData.h"
#include "interface/CampaignDisplayer.h"
#include "interface/CampaignMapSideTiles.h"
#include "interface/CampaignMissionButton.h"
#include "interface/InterfaceManager.h"
#include "interface/MyStars.h"
#include "interface/PointerArrow.h"
#include "interface/Star.h"
#include "platform/Node.h"
#include "platform/Ui.h"
#include "tests/screens/ScreenFixture.h"

namespace {

bool shown(const platform::Component* c) { return c && c->node()->activeSelf(); }

// The tests call the map directly through its pointer and read the scroll position from the
// holder's anchored y. Expected positions come from OffsetOf, which works from the mission data
// and applies the map's own BoundedOffset.
class CampaignMap : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        BootScreens(1080, 1920, true);
        // GTEST_SKIP returns from SetUp and keeps the test body from running, so the world is
        // never set when the pool cannot supply map objects.
        if (!PoolWorks()) GTEST_SKIP() << "the object pool does not hand out map objects yet";
        SetWorld("campaignRegular");
        // Leave the main menu the way entering a world does.
        if (Integrated()) im()->PrepareForCampaignMap(false);
    }
    float Offset() { return map->campaignMapHolder->anchoredPosition.y; }
    // Where the map rests with mission m at the view's focus height.
    float OffsetOf(int m) {
        // Missions are numbered from 1 and the data from 0, so m must lie between 1 and
        // MissionCount().
        const auto& missions = LevelCreator::instance()->currentCampaignMissionsData();
        const float scale = map->campaignMapHolder->node()->localScale().y;
        // Mission heights are in the holder's own units, hence the scale. A mission at height 1000
        // under a scale of 0.5 lies 500 up, so the holder goes to MISSION_VIEW_OFFSET - 500 before
        // the bounds are applied.
        return map->BoundedOffset(CampaignDisplayer::MISSION_VIEW_OFFSET - missions[m - 1].position().y * scale);
    }
    // Must outlast the self-scroll: the checks after it expect the final offset and the player's
    // control restored.
    void Settle() { Wait(3000); }
    platform::Vec2 Centre(CampaignMissionButton* b) {
        auto* rt = b->node()->getComponent<platform::RectTransform>();
        // The layout is applied first so that the rectangle reflects the current scroll offset,
        // even when no frame has run since the map was opened.
        rt->applyLayoutChain();
        return rt->screenRect().center();
    }
    int MissionCount() { return static_cast<int>(LevelCreator::instance()->currentCampaignMissionsData().size()); }
};

TEST_F(CampaignMap, MissionsUnlockInTurnAndShowTheirStars) {
    const int grades[] = {3, 2, 1};
    for (int m = 1; m <= 3; ++m) player().CampaignMissionCompleted("campaignRegular", m, grades[m - 1], 30000);
    // Mission 4 played and failed: 5 stays locked.
    player().CampaignMissionCompleted("campaignRegular", 4, 0, 30000);
    map->ShowCampaign(false, false);
    ASSERT_EQ(static_cast<int>(map->missionButtons.size()), MissionCount());
    // Six missions cover each state: 1 to 3 completed with falling grades, 4 open but without a
    // star, 5 and 6 locked.
    for (int m = 1; m <= 6; ++m) {
        CampaignMissionButton* b = map->missionButtons[m - 1];
        SCOPED_TRACE(m);
        EXPECT_EQ(b->missionID(), m);
        EXPECT_EQ(b->CampaignNumberText->text, std::to_string(m));
        const bool locked = m >= 6 || m == 5;
        EXPECT_EQ(b->isLocked, locked);
        EXPECT_EQ(shown(b->Lock), locked);
        // Stars fill from the left: grade 2 on mission 2 fills stars 0 and 1 and leaves star 2
        // empty. Mission 4 shows three empty stars.
        const int full = m <= 3 ? grades[m - 1] : 0;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(shown(b->stars[i]), !locked);
            if (!locked) {
                EXPECT_EQ(shown(b->stars[i]->Fill), i < full);
            }
        }
        // One star is enough for the completed sprite; the failed mission 4 keeps the incomplete
        // one although it is unlocked.
        EXPECT_EQ(b->ButtonImage->sprite, locked ? b->LockedMission
                                                 : (full > 0 ? b->CompletedMission : b->IncompleteMission));
    }
    // A locked button does not enter its mission.
    game().clickedMissionID = 0;
    // Index 5 is mission 6. The ID was zeroed just before, so any entered mission would show up as
    // a non-zero value.
    map->missionButtons[5]->Clicked();
    EXPECT_EQ(game().clickedMissionID, 0);
    map->HideCampaign();
    EXPECT_TRUE(map->missionButtons.empty());
    EXPECT_TRUE(map->campaignMapSideTiles.empty());
}

TEST_F(CampaignMap, OpeningScrollsToTheFirstIncompleteMissionFromTheFarEnd) {
    // The scroll starts at the end farther from the target. With 1 mission done the target is 2
    // and the scroll starts at the last mission; with 11 done the target is 12 and it starts at
    // mission 1.
    struct Case {
        int completed;  // missions done before opening
        int startsFrom; // mission the self-scroll starts at (0: the last one)
    };
    for (const Case c : {Case{1, 0}, Case{11, 1}}) {
        SCOPED_TRACE(c.completed);
        // Progress from the previous case would otherwise carry over into this one.
        player().ResetData();
        CompleteMissions(c.completed, 1);
        const int target = c.completed + 1;
        map->ShowCampaign(true, false);
        // No frame has been waited for yet, so ShowCampaign itself must place the map at the
        // starting end.
        EXPECT_FLOAT_EQ(Offset(), OffsetOf(c.startsFrom == 0 ? MissionCount() : c.startsFrom));
        EXPECT_TRUE(map->playerControlDisabled);
        Settle();
        EXPECT_FLOAT_EQ(Offset(), OffsetOf(target));
        EXPECT_FALSE(map->playerControlDisabled);
        EXPECT_TRUE(shown(map->CurrentMissionPointer));
        map->HideCampaign();
    }
}

TEST_F(CampaignMap, EverythingAtThreeStarsOpensOnTheLastMissionWithoutPointer) {
    CompleteMissions(MissionCount(), 3);
    map->ShowCampaign(true, false);
    // Checked without any wait: with nothing left to improve, the map is placed directly although
    // the self-scroll was asked for.
    EXPECT_FLOAT_EQ(Offset(), OffsetOf(MissionCount()));
    EXPECT_FALSE(map->jumpFromMissionToMissionActive);
    EXPECT_FALSE(shown(map->CurrentMissionPointer));
}

TEST_F(CampaignMap, SideTilesAlternateSidesAndShapePerPair) {
    map->ShowCampaign(false, false);
    // Guards the indexing below. Given one tile per two missions, five tiles also mean at least
    // nine buttons, and the loop reaches button index 8.
    ASSERT_GE(map->campaignMapSideTiles.size(), 5u);
    const char* shapes[] = {"square", "square", "triangle", "triangle", "hexagon"};
    for (int k = 0; k < 5; ++k) {
        CampaignMapSideTiles* t = map->campaignMapSideTiles[k];
        SCOPED_TRACE(k);
        const bool right = k % 2 == 0;
        EXPECT_EQ(t->node()->getComponent<platform::RectTransform>()->anchoredPosition.x > 0, right);
        EXPECT_EQ(t->node()->localScale().x < 0, right); // the right ones are mirrored
        EXPECT_EQ(t->MainImage->sprite, k < 2   ? t->SquareSprite
                                        : k < 4 ? t->TriangleSprite
                                                : t->HexagonSprite)
            << shapes[k];
        // Each stands at the height of every second mission.
        EXPECT_FLOAT_EQ(t->node()->getComponent<platform::RectTransform>()->anchoredPosition.y,
                        map->missionButtons[2 * k]->node()->getComponent<platform::RectTransform>()->anchoredPosition.y);
    }
    // Rounded up, because an odd last mission still gets a tile: 9 missions and 10 missions both
    // give 5.
    EXPECT_EQ(map->campaignMapSideTiles.size(), (map->missionButtons.size() + 1) / 2);
}

TEST_F(CampaignMap, PressMovingMoreThan25PixelsIsADragNotAClick) {
    CompleteMissions(3, 1);
    // The drag case runs first because it leaves the map open and can be hidden and reopened; the
    // case that enters a mission comes last.
    for (const int travel : {26, 25}) {
        SCOPED_TRACE(travel);
        map->ShowCampaign(false, false);
        Wait(50);
        game().clickedMissionID = 0;
        const platform::Vec2 p = Centre(map->missionButtons[1]);
        Cmd("press " + std::to_string(p.x) + " " + std::to_string(p.y));
        Wait(16);
        // Up and back down: the total travel counts, not the distance from the start.
        Cmd("move " + std::to_string(p.x) + " " + std::to_string(p.y + travel / 2.0f));
        Wait(16);
        // For 26 the pointer goes 13 up and 13 back, for 25 it goes 12.5 each way. Both end where
        // they began, over the button, so only the summed travel can tell them apart.
        Cmd("move " + std::to_string(p.x) + " " + std::to_string(p.y + travel / 2.0f - (travel - travel / 2.0f)));
        Wait(16);
        Cmd("release");
        Wait(16);
        EXPECT_EQ(game().clickedMissionID, travel <= 25 ? 2 : 0);
        EXPECT_FALSE(map->ignoreMouseUpButtonClick); // cleared on release either way
        if (game().clickedMissionID == 0) map->HideCampaign();
    }
}

TEST_F(CampaignMap, DragScrollsTheMapAndItGlidesOnWithinItsBounds) {
    map->ShowCampaign(false, false);
    Wait(50);
    const float start = Offset();
    // Each pointer command runs one frame of its own.
    Cmd("press 540 600");
    // Six steps of 40 pixels take the pointer from 600 to 360, with the map following frame by
    // frame.
    for (int i = 1; i <= 6; ++i) Cmd("move 540 " + std::to_string(600 - 40 * i));
    const float draggedTo = Offset();
    EXPECT_LT(draggedTo, start); // dragging down shows the missions above
    Cmd("release");
    // Read after the release, so the next comparison measures only the glide and not the drag.
    const float released = Offset();
    Wait(200);
    EXPECT_LT(Offset(), released); // inertia carries it on
    Wait(3000);
    const float rest = Offset();
    Wait(500);
    EXPECT_FLOAT_EQ(Offset(), rest); // and it stops
    // Zero is the upper limit of the offset, where the map's bottom rests; higher missions need
    // more negative values.
    EXPECT_LE(Offset(), 0.0f);

    // A long drag up never takes the map past its bottom.
    Cmd("press 540 200");
    // Thirty steps of 60 add up to 1800 pixels of upward travel, far more than the earlier drag
    // and glide need to be undone.
    for (int i = 1; i <= 30; ++i) Cmd("move 540 " + std::to_string(200 + 60 * i));
    Cmd("release");
    Wait(1000);
    EXPECT_FLOAT_EQ(Offset(), 0.0f);
}

TEST_F(CampaignMap, EdgePointerShowsWhenTheCurrentMissionIsOffScreenAndTapJumpsBack) {
    CompleteMissions(1, 1);
    map->ShowCampaign(false, false);
    Wait(50);
    // With mission 1 done the current mission is 2, which is in view at this offset, so no edge
    // pointer is needed.
    EXPECT_FALSE(shown(map->CurrentMissionBottomPointer));
    // Scroll far up the map: mission 2 is now well below the bottom edge.
    map->campaignMapHolder->anchoredPosition.y = OffsetOf(MissionCount());
    // The offset was written directly, without a drag, so frames have to run before the pointers
    // react to it.
    Wait(50);
    EXPECT_TRUE(shown(map->CurrentMissionBottomPointer));
    EXPECT_FALSE(shown(map->CurrentMissionTopPointer));
    // Tapping it scrolls back to the mission.
    auto* arrow = map->CurrentMissionBottomPointer->node()->getComponent<platform::RectTransform>();
    arrow->applyLayoutChain();
    const platform::Vec2 p = arrow->screenRect().center();
    Cmd("tap " + std::to_string(p.x) + " " + std::to_string(p.y));
    // The flag must be up as soon as the tap is handled; the scroll itself takes place during the
    // wait below.
    EXPECT_TRUE(map->jumpFromMissionToMissionActive);
    Wait(3000);
    EXPECT_FLOAT_EQ(Offset(), OffsetOf(2));
    EXPECT_FALSE(shown(map->CurrentMissionBottomPointer));
}

TEST_F(CampaignMap, InvalidJumpsAreLoggedAndLeaveTheMap) {
    map->ShowCampaign(false, false);
    const float before = Offset();
    platform::LogCapture log;
    // The first call has a bad start and the second a target one past the last mission, so each
    // reaches its own log message.
    map->JumpFromMissionToMission(-2, 3);
    map->JumpFromMissionToMission(1, MissionCount() + 1);
    EXPECT_TRUE(log.contains("JumpFromMissionToMission >> invalid value for _from parameter: -2"));
    EXPECT_TRUE(log.contains("JumpFromMissionToMission >> mission " + std::to_string(MissionCount() + 1) +
                             " does not exist"));
    EXPECT_FLOAT_EQ(Offset(), before);
    // An unchanged offset alone would not rule out a scroll about to begin, so the flag is checked
    // as well.
    EXPECT_FALSE(map->jumpFromMissionToMissionActive);
}

TEST_F(CampaignMap, EarnedStarsStartTheirFlightOnTheMissionButtonThatEarnedThem) {
    // Opened once far from where the stars will be earned, so the holder's old offset is
    // not the one the map focuses to.
    map->ShowCampaign(false, false);
    map->HideCampaign();
    CompleteMissions(9, 1);
    game().StarsEarned("campaignRegular", 9, 2);
    map->ShowCampaign(false, false);
    // Opening the map consumes the pending stars; if they were still held, no flight would have
    // been started.
    ASSERT_FALSE(game().starsEarnedData().has_value());
    const platform::Vec2 button = Centre(map->missionButtons[8]);
    platform::Node* holder = myStars->StarsAnimationHolder->node();
    ASSERT_EQ(holder->childCount(), 2);
    // Each star starts within its random 50-unit scatter of the button.
    const float scatter = 50.0f * im()->screenSizeRatio() + 1.0f;
    for (int i = 0; i < holder->childCount(); ++i) {
        auto* rt = holder->child(i)->getComponent<platform::RectTransform>();
        // No frame is waited for after opening, so the stars are still at their starting points.
        const platform::Vec2 start = rt->position();
        EXPECT_LE(std::hypot(start.x - button.x, start.y - button.y), scatter)
            << "star " << i << " at " << start.x << "," << start.y << ", button at " << button.x << "," << button.y;
    }
}

TEST_F(CampaignMap, PendingAnnouncementBlocksMissionsAndBackUntilTheGuideCloses) {
    map->ShowCampaign(false, true);
    game().clickedMissionID = 0;
    // The handlers are called directly, so the block has to work inside them and not merely by
    // covering the buttons.
    map->MissionButtonClicked(1);
    map->BackClicked();
    EXPECT_EQ(game().clickedMissionID, 0);
    EXPECT_EQ(game().currentWorld(), "campaignRegular");
    map->ReleaseEnteringMissionsAndExistingScreenBlock();
    // The same call that was ignored above now leaves the world, which shows that the block alone
    // had stopped it.
    map->BackClicked();
    EXPECT_EQ(game().currentWorld(), "none");
}

} // namespace
