/*
 * Fits the board between the top and bottom bars and lines up what is drawn around it: frame,
 * background, mirrors and the Runway marks. SetLevelDimentionsPositionsAndBorders measures the
 * fields' corners, turns them into one scale for the shared holder, moves the holder, and only
 * then places the marks by the tiles' new positions. That scale replaces the holder's old one, so
 * the board must be measured unscaled, which ResetColorFieldsHolder prepares. A changed screen
 * size makes update move the corner markers and ask for a refit. Lengths come as world units,
 * pixels and canvas units; Ratio turns the last into pixels.
 */
#include "play/LevelScaleAndBordersManager.h"

#include <algorithm>
#include <cmath>

#include "board/BoardContext.h"
#include "board/ColorField.h"
#include "board/Tile.h"
#include "content/Worlds.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Render.h"
#include "platform/Ui.h"
#include "play/LevelColorsAndBackgroundsDisplayer.h"
#include "play/LevelGameplayManager.h"
#include "play/PlayScreenView.h"

using platform::Vec2;
using platform::Vec3;

namespace {

// The frame's picture reaches this far (canvas units, both sides together) beyond the
// level it surrounds.
constexpr float FRAME_MARGIN = 394;
constexpr float MIRROR_MASK_SHORTENING = 0.2f;
// Indexed by the number of rows or columns minus one; the last entry serves seven and more.
constexpr float HEXAGON_ADDED_RATIO[] = {0.68f, 0.68f, 0.685f, 0.685f, 0.69f, 0.695f, 0.7f};

void SetShown(platform::Node* node, bool shown) {
    if (node) node->setActive(shown);
}
void SetShown(platform::Component* c, bool shown) {
    if (c) SetShown(c->node(), shown);
}

// The mirrors and the Runway marks, which each level shows anew for its own mirror type.
void HideMirrorsAndRunwayMarks(const LevelScaleAndBordersManager& m) {
    SetShown(m.horizontalMirror, false);
    SetShown(m.verticalMirror, false);
    SetShown(m.horizontalMirrorMask, false);
    SetShown(m.verticalMirrorMask, false);
    SetShown(m.runwayPathArrows, false);
    SetShown(m.runwayFinishLinesHolder, false);
    SetShown(m.runwayFinishLineSquares, false);
    SetShown(m.runwayFinishLineTriangles, false);
    SetShown(m.runwayFinishLineHexagons, false);
}

float Ratio() { return PlayScreenView::current().screenSizeRatio(); }
bool TopBarShowing() { return PlayScreenView::current().topBarShowing(); }
float TopBarHeight() { return PlayScreenView::current().topBarHeight(); }
float BottomBarHeight() { return PlayScreenView::current().bottomBarHeight(); }

Vec3 ScreenToWorld(Vec2 screen) {
    auto* camera = platform::Camera::main();
    return camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0}) : Vec3{screen.x, screen.y, 0};
}

Vec3 WorldToScreen(Vec3 world) {
    auto* camera = platform::Camera::main();
    return camera ? camera->WorldToScreenPoint(world) : world;
}

struct CornerBox {
    Vec3 min, max;
};

// Starts at the mirror centre, so the box always holds it.
CornerBox Corners(const std::vector<ColorField*>& colorFields) {
    CornerBox box;
    for (const ColorField* field : colorFields) {
        if (!field) continue;
        const Vec3 p = field->GetCornerPosition();
        // Zero takes part in both comparisons: corners (-3, 2) and (-1, 4) give x from -3 to 0 and
        // y from 0 to 4. Depth is dropped.
        box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y), 0};
        box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y), 0};
    }
    return box;
}

const Tile* FirstTileOfFieldZero() {
    auto* gameplay = LevelGameplayManager::instance();
    const ColorField* field = gameplay ? gameplay->firstColorField() : nullptr;
    return field ? field->GetFirstTile() : nullptr;
}

const Tile* LastTileOfFieldZero() {
    auto* gameplay = LevelGameplayManager::instance();
    const ColorField* field = gameplay ? gameplay->firstColorField() : nullptr;
    return field ? field->GetLastTile() : nullptr;
}

} // namespace

// The function handed to the board looks the manager up on each call instead of capturing this, so
// it gives null rather than a stale pointer once there is no instance.
void LevelScaleAndBordersManager::OnSingletonAwake() {
    BoardContext::current().colorFieldsHolder = [] {
        auto* self = LevelScaleAndBordersManager::instance();
        return self ? self->colorFieldsHolder : nullptr;
    };
}

// Screen y grows upwards, so without a marker the top left corner is at the full screen height,
// and the bottom right one at y 0.
Vec3 LevelScaleAndBordersManager::gameAreaTopLeftCornerWorldPos() const {
    if (!gameAreaTopLeftCorner) return ScreenToWorld({0, static_cast<float>(platform::Screen::height())});
    return ScreenToWorld(gameAreaTopLeftCorner->position());
}

Vec3 LevelScaleAndBordersManager::gameAreaBottomRightCornerWorldPos() const {
    if (!gameAreaBottomRightCorner) return ScreenToWorld({static_cast<float>(platform::Screen::width()), 0});
    return ScreenToWorld(gameAreaBottomRightCorner->position());
}

Vec3 LevelScaleAndBordersManager::gameAreaCenterViewWorldPosition() const {
    const Vec3 a = gameAreaTopLeftCornerWorldPos();
    const Vec3 b = gameAreaBottomRightCornerWorldPos();
    return {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
}

float LevelScaleAndBordersManager::gameAreaHeight() const {
    return gameAreaTopLeftCornerWorldPos().y - gameAreaBottomRightCornerWorldPos().y;
}

float LevelScaleAndBordersManager::colorFieldsHolderScale() const {
    return colorFieldsHolder ? colorFieldsHolder->localScale().x : 1;
}

float LevelScaleAndBordersManager::runwayBottomBorderScreenYPos() const { return std::ceil(150.0f * Ratio()); }

// Positive while the first tile is above a line set 15% of the game area's height over its centre,
// negative below it. With the centre at 0 and a height of 10 the line is at 1.5, so a tile at y 4
// gives 2.5. A missing tile counts as y 0.
float LevelScaleAndBordersManager::runwayDistanceFromInitialEntry() const {
    if (!Worlds::current().scrollingBoard) platform::Log::error("function should run only in runway world");
    const Tile* first = FirstTileOfFieldZero();
    const float tileY = first && first->node() ? first->node()->position().y : 0;
    return tileY - (gameAreaCenterViewWorldPosition().y + 0.15f * gameAreaHeight());
}

// The line here lies a tenth of the area's height under its bottom edge, so zero is reached only
// when the last tile is already past that edge. With the bottom at -5 and a height of 10 it is at
// -6.
float LevelScaleAndBordersManager::runwayDistanceFromFullExit() const {
    if (!Worlds::current().scrollingBoard) platform::Log::error("function should run only in runway world");
    const Tile* last = LastTileOfFieldZero();
    const float tileY = last && last->node() ? last->node()->position().y : 0;
    return tileY - (gameAreaBottomRightCornerWorldPos().y - 0.1f * gameAreaHeight());
}

// Nothing is shown until a level has been fitted. ShowBorders later moves the four borders without
// showing them, because the frame takes its size from them.
void LevelScaleAndBordersManager::start() {
    SetShown(levelBorder_up, false);
    SetShown(levelBorder_down, false);
    SetShown(levelBorder_left, false);
    SetShown(levelBorder_right, false);
    SetShown(levelFrame, false);
    HideMirrorsAndRunwayMarks(*this);
    SetShown(runwayBottomLine, false);
}

void LevelScaleAndBordersManager::update() {
    const int w = platform::Screen::width(), h = platform::Screen::height();
    if (w == p_fittedWidth && h == p_fittedHeight) return;
    // The first call only records the size, as nothing has changed yet. Storing the size before
    // refitting makes each change trigger one refit.
    const bool first = p_fittedWidth == 0;
    p_fittedWidth = w;
    p_fittedHeight = h;
    if (first) return;
    // The markers move first, since the refit reads the game area from them.
    UpdateGameAreaCorners();
    if (auto* gameplay = LevelGameplayManager::instance()) gameplay->RefitLevel();
}

void LevelScaleAndBordersManager::UpdateGameAreaCorners() {
    // The bar heights are canvas units; the markers take screen pixels.
    const float ratio = Ratio();
    const float w = static_cast<float>(platform::Screen::width());
    const float h = static_cast<float>(platform::Screen::height());
    if (gameAreaTopLeftCorner) gameAreaTopLeftCorner->setPosition({0, h - TopBarHeight() * ratio});
    if (gameAreaBottomRightCorner) gameAreaBottomRightCorner->setPosition({w, BottomBarHeight() * ratio});
}

// Puts the holder back to the origin at scale one, the state in which a board has to be measured;
// only its depth is kept.
void LevelScaleAndBordersManager::ResetColorFieldsHolder() {
    if (!colorFieldsHolder) return;
    colorFieldsHolder->setPosition({0, 0, colorFieldsHolder->position().z});
    colorFieldsHolder->setLocalScale({1, 1, 1});
}

float LevelScaleAndBordersManager::GetLevelMaxScreenHeight() const {
    float height = static_cast<float>(platform::Screen::height()) * 0.98f;
    // The bars come off with the same 2% allowance, so the result is 98% of the space between
    // them: a height of 2000 with bars of 200 and 100 at ratio 1 gives 1960 - 294 = 1666.
    if (TopBarShowing()) height -= (TopBarHeight() + BottomBarHeight()) * Ratio() * 0.98f;
    return height;
}

// Offset, in canvas units, of the middle between the bars from the middle of the screen: bars of
// 200 and 100 give -50, a shift down by half their difference.
float LevelScaleAndBordersManager::GetLevelAnchoredYPos() const { return (TopBarHeight() - BottomBarHeight()) * -0.5f; }

float LevelScaleAndBordersManager::GetColorFieldsHolderScale(const std::string& mirrorType, float levelScreenWidth,
                                                             float maxScreenWidth, float levelScreenHeight,
                                                             float maxScreenHeight) const {
    const float rw = maxScreenWidth > 0 ? levelScreenWidth / maxScreenWidth : 0;
    const float rh = maxScreenHeight > 0 ? levelScreenHeight / maxScreenHeight : 0;
    // The tighter direction decides, so the board fits both ways: 800 of 1000 wide and 1500 of
    // 1000 high give 1.5 and a scale of about 0.67.
    float r = std::max(rw, rh);
    // A Runway board may overrun the screen in the direction it slides, so only the other one
    // counts.
    if (Worlds::current().scrollingBoard) r = mirrorType == LevelData::MIRRORS_TYPE_1_HORIZONTAL ? rh : rw;
    return r > 0 ? 1.0f / r : 1.0f;
}

void LevelScaleAndBordersManager::SetLevelDimentionsPositionsAndBorders(const std::vector<ColorField*>& colorFields,
                                                                        const LevelDataPtr& levelData) {
    if (!colorFieldsHolder || !levelData) return;
    const CornerBox box = Corners(colorFields);
    // Taken before the holder is scaled or moved; the scale below and ShowBorders both expect
    // these unscaled corners.
    const Vec3 sMin = WorldToScreen(box.min);
    const Vec3 sMax = WorldToScreen(box.max);
    const float worldW = box.max.x - box.min.x;
    const float worldH = box.max.y - box.min.y;

    const std::string& mirrorType = levelData->mirrorsType();
    float maxWidth = 0.92f * static_cast<float>(platform::Screen::width());
    // A Runway board is fitted by its width and runs on past the screen. On a screen wider
    // than 3:4 it keeps the width it would have on a 3:4 screen of the same height: filling
    // a landscape width would make the rows so tall that only two or three show ahead.
    if (Worlds::current().scrollingBoard && mirrorType != LevelData::MIRRORS_TYPE_1_HORIZONTAL)
        maxWidth = std::min(maxWidth, 0.92f * static_cast<float>(platform::Screen::height()) * RUNWAY_WIDEST_SHAPE);
    const float maxHeight = GetLevelMaxScreenHeight();
    const float scale = GetColorFieldsHolderScale(mirrorType, sMax.x - sMin.x, maxWidth, sMax.y - sMin.y, maxHeight);
    colorFieldsHolder->setLocalScale({scale, scale, 1});

    const bool runway = Worlds::current().scrollingBoard;
    const float anchoredY = GetLevelAnchoredYPos();
    float x = 0;
    if (runway && mirrorType == LevelData::MIRRORS_TYPE_1_HORIZONTAL) x = gameAreaCenterViewWorldPosition().x;
    float y = 0;
    if (levelCenter) {
        // The marker is moved first and then read back for its world height. Without one the same
        // offset is worked out in pixels: height 1000, offset -50 and ratio 2 give 500 - 100 =
        // 400.
        levelCenter->anchoredPosition = {0, anchoredY};
        y = ScreenToWorld(levelCenter->position()).y;
    } else {
        y = ScreenToWorld({0, static_cast<float>(platform::Screen::height()) / 2 + anchoredY * Ratio()}).y;
    }
    // Lifts the board by half the game area and half its own height, so that it starts above the
    // area. With heights of 10 and 20 the holder goes up 15, which puts the lower edge of a board
    // centred on it 5 above the old y, half the area's height.
    if (runway && mirrorType == LevelData::MIRRORS_TYPE_1_VERTICAL)
        y = y + 0.5f * gameAreaHeight() + 0.5f * GetLevelHeight(colorFields, levelData->tileType(), true);
    colorFieldsHolder->setPosition({x, y, colorFieldsHolder->position().z});

    if (colorFieldsBackgroundHolder)
        colorFieldsBackgroundHolder->setPosition(
            {0, gameAreaCenterViewWorldPosition().y, colorFieldsBackgroundHolder->position().z});

    ShowBorders(sMin, sMax, scale, anchoredY, maxWidth, maxHeight);
    ShowLevelBackground();
    // Has to come before the Runway marks below, because it starts by hiding them all.
    ShowMirrors(worldW, worldH, mirrorType);

    if (runway) {
        if (const Tile* first = FirstTileOfFieldZero(); first && first->node())
            ShowRunwayPathArrows(first->node()->position());
        if (const Tile* last = LastTileOfFieldZero(); last && last->node())
            ShowRunwayFinishLine(levelData->tileType(), last->node()->position());
    }
    ShowRunwayBottomLine();
}

// With applyScaleDiffernce the span of the corners is multiplied by the scale of tile (0, 0) of
// the first field, which stands for all tiles. Without that tile the factor starts at 1, and
// without a first field the plain span is returned.
float LevelScaleAndBordersManager::GetLevelWidth(const std::vector<ColorField*>& colorFields,
                                                 const std::string& tileType, bool applyScaleDiffernce) const {
    const CornerBox box = Corners(colorFields);
    float width = box.max.x - box.min.x;
    if (!applyScaleDiffernce || colorFields.empty() || !colorFields.front()) return width;
    const Tile* tile = colorFields.front()->GetTileInRowColumn(0, 0);
    float factor = tile && tile->node() ? tile->node()->localScale().x : 1;
    if (tileType == TileTypes::TYPE_HEXAGON)
        factor = ApplyLevelWidthHeightHexagonAddedRatio(factor, colorFields.front()->columns());
    return width * factor;
}

float LevelScaleAndBordersManager::GetLevelHeight(const std::vector<ColorField*>& colorFields,
                                                  const std::string& tileType, bool applyScaleDiffernce) const {
    const CornerBox box = Corners(colorFields);
    float height = box.max.y - box.min.y;
    if (!applyScaleDiffernce || colorFields.empty() || !colorFields.front()) return height;
    const Tile* tile = colorFields.front()->GetTileInRowColumn(0, 0);
    // A tile turned over by a negative y scale must still give a positive height.
    float factor = tile && tile->node() ? std::fabs(tile->node()->localScale().y) : 1;
    if (tileType == TileTypes::TYPE_HEXAGON)
        factor = ApplyLevelWidthHeightHexagonAddedRatio(factor, colorFields.front()->rows());
    return height * factor;
}

float LevelScaleAndBordersManager::ApplyLevelWidthHeightHexagonAddedRatio(float factor, int count) const {
    constexpr int entries = static_cast<int>(std::size(HEXAGON_ADDED_RATIO));
    // Three rows read entry 2, so a factor of 2 becomes 2 * 0.685 = 1.37. Counts of 0 or below use
    // the first entry, counts past 7 the last.
    const int index = std::clamp(count - 1, 0, entries - 1);
    return factor * HEXAGON_ADDED_RATIO[index];
}

void LevelScaleAndBordersManager::ShowBorders(Vec3 screenMin, Vec3 screenMax, float scale, float frameY,
                                              float maxWidth, float maxHeight) {
    const float h = screenMax.y - screenMin.y;
    // The measured box shrinks or grows about its own middle: from 100 to 500 at scale 0.5 gives
    // 200 to 400.
    const float bottom = screenMin.y + (h - h * scale) / 2;
    const float top = bottom + h * scale;
    if (levelBorder_up) levelBorder_up->setPosition({levelBorder_up->position().x, top});
    if (levelBorder_down) levelBorder_down->setPosition({levelBorder_down->position().x, bottom});
    const float w = screenMax.x - screenMin.x;
    const float left = screenMin.x + (w - w * scale) / 2;
    const float right = left + w * scale;
    if (levelBorder_left) levelBorder_left->setPosition({left, levelBorder_left->position().y});
    if (levelBorder_right) levelBorder_right->setPosition({right, levelBorder_right->position().y});
    if (!levelFrame) return;
    const float ratio = Ratio();
    // The largest level allowed sets an upper limit, and a smaller one pulls the frame in to its
    // borders: at ratio 1 a maximum of 920 allows 1314, but borders at -300 and 300 make it 994.
    // The borders must already have been moved above.
    float width = maxWidth / ratio + FRAME_MARGIN;
    float height = maxHeight / ratio + FRAME_MARGIN;
    if (levelBorder_left && levelBorder_right)
        width = std::min(width, levelBorder_right->anchoredPosition.x + FRAME_MARGIN - levelBorder_left->anchoredPosition.x);
    if (levelBorder_up && levelBorder_down)
        height = std::min(height, levelBorder_up->anchoredPosition.y + FRAME_MARGIN - levelBorder_down->anchoredPosition.y);
    levelFrame->setSize({width, height});
    levelFrame->anchoredPosition = {0, frameY};
    SetShown(levelFrame, true);
}

void LevelScaleAndBordersManager::ShowLevelBackground() {
    auto* theme = LevelColorsAndBackgroundsDisplayer::instance();
    if (!theme) return;
    const Vec3 topLeft = gameAreaTopLeftCornerWorldPos();
    const Vec3 bottomRight = gameAreaBottomRightCornerWorldPos();
    const float height = topLeft.y - bottomRight.y;
    theme->ShowBackground(bottomRight.y + height / 2, bottomRight.x - topLeft.x, height);
}

void LevelScaleAndBordersManager::ShowMirrors(float levelWorldWidth, float levelWorldHeight,
                                              const std::string& mirrorType) {
    // Clears what the previous level showed, as only the parts this mirror type needs are switched
    // on below.
    HideMirrorsAndRunwayMarks(*this);
    const bool horizontal = mirrorType != LevelData::MIRRORS_TYPE_1_VERTICAL;
    const bool vertical = mirrorType != LevelData::MIRRORS_TYPE_1_HORIZONTAL;
    const float holderScale = colorFieldsHolderScale();
    if (horizontal) {
        SetShown(horizontalMirror, true);
        if (horizontalMirrorMask && horizontalMirrorMask->node()) {
            platform::Node* mask = horizontalMirrorMask->node();
            SetShown(mask, true);
            const Vec3 s = mask->localScale();
            // The bounds already include the mask's present scale, so the ratio of wanted to
            // present length is multiplied by s.x. Holder scale 0.5 and a level 10 wide want 5; a
            // mask 9.8 wide at scale 1 gets 5 / 10 = 0.5 and ends up 4.9 wide, just short of the
            // edge.
            const float current = horizontalMirrorMask->bounds().size().x;
            mask->setLocalScale({holderScale * levelWorldWidth / (current + MIRROR_MASK_SHORTENING) * s.x, s.y, s.z});
        }
    }
    if (vertical) {
        SetShown(verticalMirror, true);
        if (verticalMirrorMask && verticalMirrorMask->node()) {
            platform::Node* mask = verticalMirrorMask->node();
            SetShown(mask, true);
            const Vec3 s = mask->localScale();
            const float current = verticalMirrorMask->bounds().size().y;
            mask->setLocalScale({s.x, holderScale * levelWorldHeight / (current + MIRROR_MASK_SHORTENING) * s.y, s.z});
        }
    }
}

void LevelScaleAndBordersManager::ShowRunwayPathArrows(Vec3 position) {
    if (!runwayPathArrows || !Worlds::current().scrollingBoard) return;
    runwayPathArrows->setPosition({0, position.y, runwayPathArrows->position().z});
    // Cancels the holder's scale so that the arrows keep their size: at 0.5 they get 2, and 0.5 *
    // 2 is 1.
    const float inverse = 1.0f / colorFieldsHolderScale();
    runwayPathArrows->setLocalScale({inverse, inverse, runwayPathArrows->localScale().z});
    SetShown(runwayPathArrows, true);
}

void LevelScaleAndBordersManager::ShowRunwayFinishLine(const std::string& tileType, Vec3 position) {
    if (!Worlds::current().scrollingBoard) return;
    // Squares serve every tile type but triangles and hexagons. ShowMirrors has hidden all three
    // variants beforehand, so the chosen one is the only one visible.
    platform::Node* chosen = runwayFinishLineSquares;
    if (tileType == TileTypes::TYPE_TRIANGLE)
        chosen = runwayFinishLineTriangles;
    else if (tileType == TileTypes::TYPE_HEXAGON)
        chosen = runwayFinishLineHexagons;
    if (runwayFinishLinesHolder) {
        runwayFinishLinesHolder->setPosition({0, position.y, runwayFinishLinesHolder->position().z});
        const float inverse = 1.0f / colorFieldsHolderScale();
        runwayFinishLinesHolder->setLocalScale({inverse, inverse, runwayFinishLinesHolder->localScale().z});
        SetShown(runwayFinishLinesHolder, true);
    }
    SetShown(chosen, true);
}

// HideMirrorsAndRunwayMarks leaves this line alone, so it is switched off here when the world is
// not Runway; that is why the fitting calls this in every world.
void LevelScaleAndBordersManager::ShowRunwayBottomLine() {
    if (!runwayBottomLine) return;
    if (!Worlds::current().scrollingBoard) {
        SetShown(runwayBottomLine, false);
        return;
    }
    if (auto* rt = runwayBottomLine->rectTransform())
        rt->setPosition({static_cast<float>(platform::Screen::width() / 2), runwayBottomBorderScreenYPos()});
    SetShown(runwayBottomLine, true);
}
