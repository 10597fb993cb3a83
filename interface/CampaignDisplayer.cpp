/*
 * Builds the mission map from pooled buttons and side tiles, scrolls it by moving
 * campaignMapHolder vertically, and takes it apart again. ShowCampaign creates the objects,
 * settles whether entering missions is blocked, focuses the map and then launches the star flight;
 * HideCampaign gives the objects back and resets the scroll state. While the map has buttons,
 * update handles dragging, inertia and the edge pointers, and fixedUpdate advances the
 * self-scroll. Both kinds of scrolling move the same holder offset, and playerControlDisabled and
 * jumpFromMissionToMissionActive decide which of them may do so.
 */
#include "interface/layouts/LayoutKit.h"
#include "content/Worlds.h"
#include "interface/CampaignDisplayer.h"

#include <cmath>
#include <optional>
#include <string>

#include "content/LevelCreator.h"
#include "flow/GameFlowManager.h"
#include "flow/LevelFlowManager.h"
#include "flow/PlayerData.h"
#include "interface/CampaignMapSideTiles.h"
#include "interface/CampaignMissionButton.h"
#include "interface/InterfaceManager.h"
#include "interface/MyStars.h"
#include "interface/ObjectPoolManager.h"
#include "interface/PointerArrow.h"
#include "interface/ScreenBase.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Ui.h"

namespace {

// Past this many pixels of travel a press is a drag and no longer opens a mission.
constexpr float DRAG_CLICK_THRESHOLD = 25.0f;
// Share of the scroll velocity kept per frame after release. A release at 10 pixels per frame
// glides about 90 pixels further (9 + 8.1 + 7.29 and so on) unless the map's bounds stop it.
constexpr float INERTIA = 0.9f;
// Pixels per frame. Decay alone never reaches zero, so a smaller velocity is set to 0.
constexpr float INERTIA_STOP = 0.01f;
// Self-scroll: eases 10% of the way per step, gives control back within 5 units.
constexpr float JUMP_EASE = 0.1f;
constexpr float JUMP_CONTROL_BACK = 5.0f;
// The easing only approaches its target, so the last stretch is closed in one go. From 1000 units
// away, 51 moves bring the map within 5 units and 88 within 0.1.
constexpr float JUMP_SNAP = 0.1f;

// Screen pixels per canvas unit. Pointer movement is divided by it to become holder movement.
// Without an interface manager it is worked out from the screen height, so a screen twice the
// reference height gives 2.
float ratio() {
    auto* im = InterfaceManager::instance();
    return im ? im->screenSizeRatio() : static_cast<float>(platform::Screen::height()) / platform::Canvas::REFERENCE_RESOLUTION.y;
}

float canvasHeightUnits() {
    auto* im = InterfaceManager::instance();
    return im ? im->canvasHeight() : platform::Canvas::REFERENCE_RESOLUTION.y;
}

// Null without a flow manager. Callers then treat the player as new: mission 1 is the target, the
// later ones are locked and difficulties are 0.
PlayerData* progress() {
    auto* g = GameFlowManager::instance();
    return g ? g->playerData() : nullptr;
}

std::string world() {
    auto* g = GameFlowManager::instance();
    return g ? g->currentWorld() : Worlds::NONE;
}

// Points at the level creator's own list rather than a copy, so fetch it again for each use
// instead of storing it.
const std::vector<CampaignMissionData>* missionsData() {
    auto* lc = LevelCreator::instance();
    return lc ? &lc->currentCampaignMissionsData() : nullptr;
}

platform::RectTransform* rectOf(const platform::Component* c) {
    return c && c->node() ? c->node()->getComponent<platform::RectTransform>() : nullptr;
}

bool ceremonyPending() {
    auto* g = GameFlowManager::instance();
    return g && g->hasPendingWorldUnlockCeremoney();
}

} // namespace

ScreenBase* CampaignDisplayer::screenBase() const {
    return node() ? node()->getComponent<ScreenBase>() : nullptr;
}

// A ratio of 2.7 pixels per unit gives scale 1, and 1.35 gives 0.5.
float CampaignDisplayer::resizeRatio() const {
    return ratio() / 2.7f;
}

// ---- showing and hiding ---------------------------------------------------------------

void CampaignDisplayer::ShowCampaign(bool animate, bool newFeatureUnlockedBeforeOpening) {
    if (BackgroundImage) BackgroundImage->node()->setActive(true);
    if (NewFeaturePointer) NewFeaturePointer->Deactivate();

    // Buttons come before side tiles, because CreateSideTiles reads its heights from
    // missionButtons.
    CreateMissionButtons();
    CreateSideTiles();
    UpdateMissionButtons();

    if (node()) node()->setActive(true);
    if (campaignMapHolder) campaignMapHolder->node()->setActive(true);
    LayoutKit::ApplyTheme(node());

    auto* flow = GameFlowManager::instance();
    std::optional<GameFlowManager::StarsEarnedData> earned;
    auto* im = InterfaceManager::instance();
    // The block flag must be settled on both paths before FocusOnRelevantMission, which withholds
    // the current mission pointer while it is set. HideCampaign does not clear it, so each showing
    // sets it afresh.
    if (flow && flow->starsEarnedData()) {
        // Copied before StarsGiven, so the star flight below does not depend on what the flow
        // manager still holds afterwards.
        earned = *flow->starsEarnedData();
        blockEnteringMissionsAndExistingScreen = im && !im->CheckForFeatureUnlockedPopup(earned->stars).empty();
        flow->StarsGiven();
    } else {
        blockEnteringMissionsAndExistingScreen = newFeatureUnlockedBeforeOpening;
    }

    if (ceremonyPending() && NewFeaturePointer) NewFeaturePointer->Activate(rectOf(BackButton), true, true);

    FocusOnRelevantMission(animate);

    // The flight starts where the earning mission's button stands once the map has moved
    // to its focus; read earlier, it would start where the previous offset left it.
    const int index = earned ? earned->campaignMissionID - 1 : -1;
    if (earned && im && index >= 0 && index < static_cast<int>(missionButtons.size())) {
        if (platform::RectTransform* rt = rectOf(missionButtons[index])) {
            // Brings the button's position up to date after the focus moved the holder, so that
            // the next line reads where it stands now.
            rt->applyLayoutChain();
            im->CreateStarAnimation(earned->stars, rt->position());
        }
    }
}

// Puts back everything a later showing would trip over: a half-finished drag, leftover velocity, a
// running self-scroll and the lists of pooled objects.
void CampaignDisplayer::HideCampaign() {
    mouseDown = false;
    draggingTotalDiff = 0;
    ignoreMouseUpButtonClick = false;
    lastMouseDiff = 0;
    // A self-scroll still running would otherwise drag the next showing to a stale target.
    jumpFromMissionToMissionActive = false;
    playerControlDisabled = false;

    if (BackgroundImage) BackgroundImage->node()->setActive(false);
    if (campaignMapHolder) campaignMapHolder->node()->setActive(false);
    if (node()) node()->setActive(false);
    if (CurrentMissionPointer) CurrentMissionPointer->Deactivate();
    if (CurrentMissionTopPointer) CurrentMissionTopPointer->Deactivate();
    if (CurrentMissionBottomPointer) CurrentMissionBottomPointer->Deactivate();

    auto* pool = ObjectPoolManager::instance();
    for (int i = static_cast<int>(missionButtons.size()) - 1; i >= 0; --i) {
        // Without a pool the objects are merely switched off. The list is emptied either way,
        // which CreateMissionButtons relies on for its numbering and update for knowing that there
        // is no map to handle.
        if (pool)
            pool->ReturnCampaignMissionButtonToPool(missionButtons[i]->node());
        else
            missionButtons[i]->node()->setActive(false);
    }
    missionButtons.clear();
    for (int i = static_cast<int>(campaignMapSideTiles.size()) - 1; i >= 0; --i) {
        if (pool)
            pool->ReturnCampaignMapSideTilesToPool(campaignMapSideTiles[i]->node());
        else
            campaignMapSideTiles[i]->node()->setActive(false);
    }
    campaignMapSideTiles.clear();
    if (NewFeaturePointer) NewFeaturePointer->Deactivate();
}

void CampaignDisplayer::HandleSafeArea() {
    platform::RectTransform* rt = rectOf(BackButton);
    if (!rt) return;
    // Canvas units; 7 and 14 screen pixels at the reference height.
    rt->anchoredPosition.x += 7.0f;
    // Both shifts are added to the present position, so a second call would move the button by
    // another 7 and 14 units. Call this once per layout.
    rt->anchoredPosition.y -= 14.0f;
}

// ---- buttons --------------------------------------------------------------------------

void CampaignDisplayer::MissionButtonClicked(int missionID) {
    // Drops the click that ends a drag. DraggingHandler clears both flags when it sees the
    // release, so this works only if the click arrives before that handler runs in the same frame.
    if (mouseDown && ignoreMouseUpButtonClick) return;
    if (blockEnteringMissionsAndExistingScreen) return;
    if (auto* flow = GameFlowManager::instance()) flow->CampaignMissionClicked(missionID, false);
}

void CampaignDisplayer::BackClicked() {
    // Back is also refused during a self-scroll, until the map is within 5 units of its target.
    if (playerControlDisabled || blockEnteringMissionsAndExistingScreen) return;
    if (auto* flow = GameFlowManager::instance()) flow->CampaignBackClicked();
}

void CampaignDisplayer::CompleteMissionClicked() {
    if (auto* lf = LevelFlowManager::instance()) lf->AutoCompleteCurrentMission();
}

// Ends the block that ShowCampaign set for a feature announcement. If a world unlock ceremony is
// pending, the back button is pointed out first.
void CampaignDisplayer::ReleaseEnteringMissionsAndExistingScreenBlock() {
    if (ceremonyPending() && NewFeaturePointer) NewFeaturePointer->Activate(rectOf(BackButton), true, true);
    blockEnteringMissionsAndExistingScreen = false;
}

// ---- building the map -----------------------------------------------------------------

namespace {
// Puts a pooled object into the holder at a map position. Pooled objects come from
// outside the canvas at scale 1; like any object placed there keeping its world size,
// its local scale is the inverse of the holder's, then it takes the map's resize ratio.
void placeInHolder(platform::Node* object, platform::RectTransform* holder, platform::Vec2 position, float resize,
                   bool mirrored) {
    object->setParent(holder ? holder->node() : nullptr, false);
    const float holderScale = holder ? holder->node()->lossyScale().y : 1.0f;
    // Dividing by the holder's scale cancels it: with resize 0.8 and a holder scale of 2, the
    // local scale is 0.4 and the object still appears at 0.8. A zero scale skips the division.
    // Mirroring negates x alone.
    const float s = holderScale != 0 ? resize / holderScale : resize;
    object->setLocalScale({mirrored ? -s : s, s, 1});
    if (auto* rt = object->getComponent<platform::RectTransform>()) {
        // Anchored to the bottom centre, so x counts from the middle of the holder and y upwards
        // from its bottom edge. Mission positions and BoundedOffset both rest on this.
        rt->anchorMin = rt->anchorMax = {0.5f, 0.0f};
        rt->anchoredPosition = position;
    } else {
        object->setLocalPosition({position.x, position.y, 0});
    }
    object->setActive(true);
}
} // namespace

void CampaignDisplayer::CreateMissionButtons() {
    const auto* missions = missionsData();
    auto* pool = ObjectPoolManager::instance();
    if (!missions || !pool) return;
    PlayerData* pd = progress();
    const std::string w = world();
    for (const CampaignMissionData& mission : *missions) {
        platform::Node* object = pool->GetCampaignMissionButton();
        if (!object) continue;
        auto* button = object->getComponent<CampaignMissionButton>();
        if (!button) {
            // An object without the expected component goes straight back to the pool, since
            // HideCampaign returns only what is in the list.
            pool->ReturnCampaignMissionButtonToPool(object);
            continue;
        }
        placeInHolder(object, campaignMapHolder, mission.position(), resizeRatio(), false);
        // Ids start at 1 and follow the list's length, so missionButtons must be empty when this
        // method starts. Other code relies on the match and finds mission n at index n - 1.
        const int id = static_cast<int>(missionButtons.size()) + 1;
        const int difficulty = pd ? pd->GetHighestDifficultyCompletedInCamapginMission(w, id) : 0;
        button->Activate(id, difficulty, IsMissionIDLocked(id));
        missionButtons.push_back(button);
    }
    if (Sizer && !missions->empty()) {
        auto* rt = rectOf(Sizer);
        // The height follows the last mission, which must therefore be the highest one. With that
        // mission at 3000, the map is 3200 units tall.
        if (rt) rt->setSize({rt->size().x, missions->back().position().y + MAP_TOP_MARGIN});
    }
}

void CampaignDisplayer::CreateSideTiles() {
    auto* pool = ObjectPoolManager::instance();
    if (!pool) return;
    // Finds the screen's side edge in the holder's own units. A screen 1080 pixels wide at ratio 2
    // has a half width of 270 canvas units, and a holder scale of 1.5 turns that into 180.
    const float halfWidth = static_cast<float>(platform::Screen::width()) / ratio() / 2.0f;
    const float holderScale = campaignMapHolder ? campaignMapHolder->node()->localScale().x : 1.0f;
    const float edge = holderScale != 0 ? halfWidth / holderScale : halfWidth;
    static const char* const TYPES[] = {"square", "triangle", "hexagon"};
    int type = 0;
    // One side tile for every two missions, level with missions 1, 3, 5 and so on.
    for (size_t i = 0; i < missionButtons.size(); i += 2) {
        platform::Node* object = pool->GetCampaignMapSideTiles();
        if (!object) continue;
        auto* tiles = object->getComponent<CampaignMapSideTiles>();
        if (!tiles) {
            pool->ReturnCampaignMapSideTilesToPool(object);
            continue;
        }
        // Counts the tiles placed so far, not the loop index, so a skipped object does not disturb
        // the alternation of sides. Even tiles stand on the right, mirrored, and odd ones on the
        // left.
        const int k = static_cast<int>(campaignMapSideTiles.size());
        const bool right = k % 2 == 0;
        platform::RectTransform* buttonRect = rectOf(missionButtons[i]);
        const float y = buttonRect ? buttonRect->anchoredPosition.y : 0.0f;
        placeInHolder(object, campaignMapHolder, {right ? edge : -edge, y}, resizeRatio(), right);
        tiles->ShowImage(TYPES[type]);
        campaignMapSideTiles.push_back(tiles);
        // The shape changes after each right and left pair: tiles 0 and 1 are squares, 2 and 3
        // triangles, 4 and 5 hexagons, and 6 is a square again.
        if (k % 2 == 1) type = (type + 1) % 3;
    }
}

void CampaignDisplayer::UpdateMissionButtons() {
    PlayerData* pd = progress();
    const std::string w = world();
    for (CampaignMissionButton* button : missionButtons) {
        const int id = button->missionID();
        button->UpdateVisuals(pd ? pd->GetHighestDifficultyCompletedInCamapginMission(w, id) : 0,
                              IsMissionIDLocked(id));
    }
}

bool CampaignDisplayer::IsMissionIDLocked(int missionID) const {
    // Mission 1 is open to everyone. A later one needs its predecessor completed, so mission 5
    // depends on mission 4 alone, and without player data it stays locked.
    if (missionID <= 1) return false;
    PlayerData* pd = progress();
    return !(pd && pd->DidCompleteCampaignMission(world(), missionID - 1));
}

// ---- focus, bounds and the self-scroll ------------------------------------------------

namespace {
float missionY(int missionID) {
    const auto* missions = missionsData();
    // Ids outside the list yield 0, the bottom of the map, so callers need no range check of their
    // own.
    if (!missions || missionID < 1 || missionID > static_cast<int>(missions->size())) return 0;
    return (*missions)[missionID - 1].position().y;
}
} // namespace

float CampaignDisplayer::BoundedOffset(float offset) const {
    // Offsets are zero or negative, because scrolling up the map moves the holder down. With a
    // scaled map height of 3200 and a canvas of 800, the range is -2400 to 0, where -2400 shows
    // the map's top edge.
    if (offset > 0) offset = 0;
    const auto* sizer = rectOf(Sizer);
    const float sizerHeight = sizer ? sizer->size().y * (campaignMapHolder ? campaignMapHolder->node()->localScale().y : 1.0f) : 0.0f;
    const float lowest = canvasHeightUnits() - sizerHeight;
    if (offset < lowest) offset = lowest;
    return offset;
}

namespace {
// Mission heights are in the holder's own units while its offset is in its parent's, so heights
// are multiplied by this before the two are combined.
float holderScaleY(const platform::RectTransform* holder) {
    return holder ? holder->node()->localScale().y : 1.0f;
}
} // namespace

void CampaignDisplayer::FocusOnRelevantMission(bool animate) {
    PlayerData* pd = progress();
    const std::string w = world();
    const auto* missions = missionsData();
    const int count = missions ? static_cast<int>(missions->size()) : 0;
    if (count == 0 || !campaignMapHolder) return;
    // With the whole campaign completed at difficulty 3 there is nothing left to point at, so the
    // map rests on the last mission without scrolling or a pointer.
    if (pd && pd->DidCompleteCampaignInDifficulty(w, 3)) {
        campaignMapHolder->anchoredPosition.y =
            BoundedOffset(MISSION_VIEW_OFFSET - missionY(count) * holderScaleY(campaignMapHolder));
        return;
    }
    const int target = pd ? pd->GetFirstIncompleteCampaignMissionID(w) : 1;
    if (animate) {
        // Starts the scroll from the far end for an early target and from mission 1 for a later
        // one, so there is some distance to travel. On a map of 30, target 5 is reached from
        // mission 30 and target 20 from mission 1.
        JumpFromMissionToMission(target <= 9 ? count : 1, target);
    } else {
        // With the mission at 1000 and a holder scale of 1.2, the offset is 250 - 1200 = -950,
        // which leaves the mission 250 units above the bottom of the view.
        campaignMapHolder->anchoredPosition.y =
            BoundedOffset(MISSION_VIEW_OFFSET - missionY(target) * holderScaleY(campaignMapHolder));
    }
    if (!ceremonyPending() && !blockEnteringMissionsAndExistingScreen && CurrentMissionPointer && target >= 1 &&
        target <= static_cast<int>(missionButtons.size())) {
        // The holder has just moved, so the layout is applied before the pointer is attached to
        // the button.
        campaignMapHolder->applyLayoutChain();
        CurrentMissionPointer->Activate(rectOf(missionButtons[target - 1]), false, false);
    }
}

void CampaignDisplayer::JumpFromMissionToMission(int from, int to) {
    // DraggingHandler returns early while control is disabled and would miss the release, so a
    // drag in progress is ended here.
    mouseDown = false;
    const auto* missions = missionsData();
    const int count = missions ? static_cast<int>(missions->size()) : 0;
    if (from < -1) {
        platform::Log::error("JumpFromMissionToMission >> invalid value for _from parameter: " + std::to_string(from));
        return;
    }
    if (from > count) {
        platform::Log::error("JumpFromMissionToMission >> mission " + std::to_string(from) + " does not exist");
        return;
    }
    if (to > count) {
        platform::Log::error("JumpFromMissionToMission >> mission " + std::to_string(to) + " does not exist");
        return;
    }
    if (!campaignMapHolder) return;
    const float scale = holderScaleY(campaignMapHolder);
    // Start and target are both clamped, so every eased position between them lies within the map
    // too.
    const float start =
        BoundedOffset(from == -1 ? campaignMapHolder->anchoredPosition.y : MISSION_VIEW_OFFSET - missionY(from) * scale);
    const float target = BoundedOffset(MISSION_VIEW_OFFSET - missionY(to) * scale);
    // Stored before the equality check, so a self-scroll that is already running takes the new
    // target and finishes there on its next step.
    jumpFromYPos = start;
    jumpToYPos = target;
    // Different missions can meet here after clamping: at scale 1, missions at heights 100 and 240
    // both give offset 0.
    if (start == target) {
        platform::Log::warning("Warning: JumpFromMissionToMission >> from and to are the same");
        // Nothing to scroll, but the map must still show that mission, not where it was left.
        campaignMapHolder->anchoredPosition.y = target;
        return;
    }
    campaignMapHolder->anchoredPosition.y = start;
    playerControlDisabled = true;
    jumpFromMissionToMissionActive = true;
}

void CampaignDisplayer::JumpHandler() {
    if (!jumpFromMissionToMissionActive || !campaignMapHolder) return;
    const float current = campaignMapHolder->anchoredPosition.y;
    const float d = jumpToYPos - current;
    // Control returns before the scroll is over. In those last units a press or the wheel can take
    // over, and both clear the active flag so that the easing does not pull against the player.
    if (std::fabs(d) < JUMP_CONTROL_BACK) playerControlDisabled = false;
    if (std::fabs(d) >= JUMP_SNAP) {
        campaignMapHolder->anchoredPosition.y = current + JUMP_EASE * d;
    } else {
        campaignMapHolder->anchoredPosition.y = jumpToYPos;
        playerControlDisabled = false;
        jumpFromMissionToMissionActive = false;
    }
}

// ---- dragging and the edge pointers ---------------------------------------------------

void CampaignDisplayer::DraggingHandler() {
    if (playerControlDisabled || missionButtons.empty() || !campaignMapHolder) return;
    const float pointerY = platform::Input::mousePosition().y;

    if (platform::Input::getMouseButtonDown()) {
        auto* events = platform::EventSystem::current();
        platform::Node* target = events ? events->pressTarget() : nullptr;
        bool startDrag = true;
        if (target) {
            // Pressing a pointer arrow scrolls from the present position to the first incomplete
            // mission instead of starting a drag.
            if (target->getComponentInParent<PointerArrow>()) {
                JumpFromMissionToMission(-1, progress() ? progress()->GetFirstIncompleteCampaignMissionID(world()) : 1);
                // Mission buttons are excepted, so a drag may begin on one. The travel threshold
                // later tells such a drag from a click.
                startDrag = false;
            } else if (target->getComponentInParent<platform::Button>() &&
                       !target->getComponentInParent<CampaignMissionButton>()) {
                startDrag = false;
            } else if (node() && !target->isDescendantOf(node())) {
                // A popup or cover above the map took the press.
                startDrag = false;
            }
        }
        // Taking hold of the map cancels what is left of a self-scroll. The pointer position is
        // recorded now, so the first difference is 0 and the map does not jump.
        if (startDrag && !mouseDown) {
            jumpFromMissionToMissionActive = false;
            playerControlDisabled = false;
            lastMouseYPos = pointerY;
            mouseDown = true;
        }
    }
    if (platform::Input::getMouseButtonUp()) {
        mouseDown = false;
        ignoreMouseUpButtonClick = false;
        draggingTotalDiff = 0;
    }

    // The wheel or trackpad scrolls the map like a drag, unless something above the map
    // is under the pointer.
    if (const float wheel = platform::Input::scrollDelta(); wheel != 0 && !mouseDown) {
        auto* events = platform::EventSystem::current();
        platform::Node* top = events ? events->raycast(platform::Input::mousePosition()) : nullptr;
        if (!top || (node() && top->isDescendantOf(node()))) {
            jumpFromMissionToMissionActive = false;
            // Stops any remaining glide, so that it does not add to the wheel's movement.
            lastMouseDiff = 0;
            campaignMapHolder->anchoredPosition.y = BoundedOffset(campaignMapHolder->anchoredPosition.y + wheel / ratio());
        }
    }

    if (mouseDown) {
        // The velocity is the last frame's movement alone, so a pointer held still just before
        // release leaves no glide.
        lastMouseDiff = pointerY - lastMouseYPos;
        // Adds up distance whatever its direction: 15 pixels up and 15 back make 30, which counts
        // as a drag although the pointer is where it began.
        draggingTotalDiff += std::fabs(lastMouseDiff);
        if (draggingTotalDiff > DRAG_CLICK_THRESHOLD) ignoreMouseUpButtonClick = true;
    } else {
        lastMouseDiff *= INERTIA;
        if (std::fabs(lastMouseDiff) < INERTIA_STOP) lastMouseDiff = 0;
    }
    if (lastMouseDiff != 0) {
        // Pixels on screen to canvas units of the holder's offset.
        campaignMapHolder->anchoredPosition.y = BoundedOffset(campaignMapHolder->anchoredPosition.y + lastMouseDiff / ratio());
        lastMouseYPos = pointerY;
    }
}

void CampaignDisplayer::EdgePointersHandler() {
    if (missionButtons.empty()) return;
    PlayerData* pd = progress();
    const int target = pd ? pd->GetFirstIncompleteCampaignMissionID(world()) : 1;
    if (target < 1 || target > static_cast<int>(missionButtons.size())) return;
    platform::RectTransform* rt = rectOf(missionButtons[target - 1]);
    if (!rt) return;
    // The map may have moved in DraggingHandler or in a self-scroll step, so the layout is
    // refreshed before the button's screen position is read.
    rt->applyLayoutChain();
    const platform::Vec2 p = rt->position();
    const float H = static_cast<float>(platform::Screen::height());

    auto place = [&](platform::RectTransform* anchor, PointerArrow* arrow, bool flip) {
        if (!arrow) return;
        // An arrow already on show is left alone, so its anchor is placed once, when the arrow
        // appears, and not again on later frames.
        if (arrow->node()->activeSelf()) return;
        if (anchor) {
            anchor->applyLayoutChain();
            // Takes the mission's x but keeps the anchor's own height, so the arrow sits at the
            // screen edge in line with the mission.
            anchor->setPosition({p.x, anchor->position().y});
            anchor->applyLayoutChain();
        }
        arrow->Activate(anchor, flip, true);
    };
    auto hide = [](PointerArrow* arrow) {
        if (arrow && arrow->node()->activeSelf()) arrow->Deactivate();
    };

    // Heights are in screen pixels from the bottom. On a screen 1000 pixels high, the bottom arrow
    // appears once the mission is below -200 and the top one once it is above 950; between those
    // limits both are hidden.
    if (p.y < -0.2f * H)
        place(BottomPosition, CurrentMissionBottomPointer, false);
    else
        hide(CurrentMissionBottomPointer);
    if (p.y > 0.95f * H)
        place(TopPosition, CurrentMissionTopPointer, true);
    else
        hide(CurrentMissionTopPointer);
}

void CampaignDisplayer::update() {
    if (missionButtons.empty()) return;
    DraggingHandler();
    EdgePointersHandler();
}

void CampaignDisplayer::fixedUpdate() {
    // Stepped here rather than in update, so the self-scroll's pace follows the fixed step and not
    // the frame rate.
    JumpHandler();
}
