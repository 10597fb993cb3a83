#pragma once
// Fits a freshly built level into the free screen area between the bars: one uniform
// scale, the frame and mirrors around it, the background, and the Runway decorations.
#include <string>
#include <vector>

#include "content/LevelData.h"
#include "platform/ManagerSingleton.h"
#include "platform/Math.h"

class ColorField;
namespace platform {
class Image;
class Node;
class RectTransform;
class SpriteMask;
}

class LevelScaleAndBordersManager : public Framework::ManagerSingleton<LevelScaleAndBordersManager> {
public:
    // Width over height of the widest screen a Runway board spreads over.
    static constexpr float RUNWAY_WIDEST_SHAPE = 0.75f;
    // ---- scene layout ----------------------------------------------------------------
    platform::Node* colorFieldsHolder = nullptr;
    platform::Node* colorFieldsBackgroundHolder = nullptr;
    platform::RectTransform* gameAreaTopLeftCorner = nullptr;
    platform::RectTransform* gameAreaBottomRightCorner = nullptr;
    platform::Node* horizontalMirror = nullptr;
    platform::Node* verticalMirror = nullptr;
    platform::SpriteMask* horizontalMirrorMask = nullptr;
    platform::SpriteMask* verticalMirrorMask = nullptr;
    platform::Node* runwayPathArrows = nullptr;
    platform::Image* runwayBottomLine = nullptr;
    platform::Node* runwayFinishLinesHolder = nullptr;
    platform::Node* runwayFinishLineSquares = nullptr;
    platform::Node* runwayFinishLineTriangles = nullptr;
    platform::Node* runwayFinishLineHexagons = nullptr;
    platform::RectTransform* levelFrame = nullptr;
    platform::RectTransform* levelBorder_up = nullptr;
    platform::RectTransform* levelBorder_down = nullptr;
    platform::RectTransform* levelBorder_left = nullptr;
    platform::RectTransform* levelBorder_right = nullptr;
    platform::RectTransform* levelCenter = nullptr;

    // ---- computed on each read -------------------------------------------------------
    platform::Vec3 gameAreaTopLeftCornerWorldPos() const;
    platform::Vec3 gameAreaBottomRightCornerWorldPos() const;
    platform::Vec3 gameAreaCenterViewWorldPosition() const;
    float colorFieldsHolderScale() const;
    // Screen pixels, a whole number.
    float runwayBottomBorderScreenYPos() const;
    float runwayDistanceFromInitialEntry() const;
    float runwayDistanceFromFullExit() const;

    void start() override;
    // A new screen size fits the bars' game area and the level again at once.
    void update() override;
    void UpdateGameAreaCorners();
    // Game-area height in world units (top-left marker y minus bottom-right marker y).
    float gameAreaHeight() const;
    void ResetColorFieldsHolder();
    void SetLevelDimentionsPositionsAndBorders(const std::vector<ColorField*>& colorFields, const LevelDataPtr& levelData);
    float GetLevelWidth(const std::vector<ColorField*>& colorFields, const std::string& tileType,
                        bool applyScaleDiffernce) const;
    float GetLevelHeight(const std::vector<ColorField*>& colorFields, const std::string& tileType,
                         bool applyScaleDiffernce) const;
    // Pixels.
    float GetLevelMaxScreenHeight() const;
    // Canvas units.
    float GetLevelAnchoredYPos() const;

    // Steps of the fitting.
    float GetColorFieldsHolderScale(const std::string& mirrorType, float levelScreenWidth, float maxScreenWidth,
                                    float levelScreenHeight, float maxScreenHeight) const;
    void ShowBorders(platform::Vec3 screenMin, platform::Vec3 screenMax, float scale, float frameY, float maxWidth,
                     float maxHeight);
    void ShowLevelBackground();
    void ShowMirrors(float levelWorldWidth, float levelWorldHeight, const std::string& mirrorType);
    float ApplyLevelWidthHeightHexagonAddedRatio(float factor, int count) const;
    void ShowRunwayPathArrows(platform::Vec3 position);
    void ShowRunwayFinishLine(const std::string& tileType, platform::Vec3 position);
    void ShowRunwayBottomLine();

protected:
    // Tiles are built under colorFieldsHolder.
    void OnSingletonAwake() override;

private:
    int p_fittedWidth = 0, p_fittedHeight = 0; // the screen size last fitted for
};
