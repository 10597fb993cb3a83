#pragma once
// The editor set-up screen: tile shape, mirror type and board size within the level
// constraints, with a note when the level is large.
#include <string>

#include "interface/ScreenBase.h"
#include "platform/Math.h"

namespace platform {
class Button;
class RectTransform;
class Slider;
class Text;
}

class EditorMenu : public ScreenBase {
public:
    platform::Button* SquareButton = nullptr;
    platform::Button* TriangleButton = nullptr;
    platform::Button* HexagonButton = nullptr;
    platform::Button* MirrorHorizontalButton = nullptr;
    platform::Button* MirrorVerticalButton = nullptr;
    platform::Button* MirrorPlusButton = nullptr;
    platform::Button* CreateButton = nullptr;
    platform::Button* CreateWithGemsButton = nullptr;
    platform::Button* BackButton = nullptr;
    platform::RectTransform* SelectedTileTypeMarker = nullptr;
    platform::RectTransform* SelectedMirrorTypeMarker = nullptr;
    // Whole numbers only.
    platform::Slider* RowsSlider = nullptr;
    platform::Slider* ColumnsSlider = nullptr;
    platform::Text* TitleText = nullptr;
    platform::Text* TileTypeText = nullptr;
    platform::Text* MirrorTypeText = nullptr;
    platform::Text* RowsTitleText = nullptr;
    platform::Text* ColumnsTitleText = nullptr;
    platform::Text* RowsText = nullptr;
    platform::Text* ColumnsText = nullptr;
    platform::Text* LevelSizeWarningText = nullptr;
    platform::Color WarningGoodColor;
    platform::Color WarningBadColor;

    std::string selectedTileType = "square";
    std::string selectedMirrorType = "1horizontal";
    bool sliderInitiated = false;
    // Where each slider stood within its range when the player last moved it, 0 to 1.
    float rowsLastValueRatio = 0;
    float columnsLastValueRatio = 0;
    // True while the screen itself sets the sliders.
    bool slidersChangedManually = false;

    void Activate() override;
    platform::Text* titleText() const override { return TitleText; }
    void SelectTileType(const std::string& tileType);
    void SelectMirrorType(const std::string& mirrorType);
    void InitLevelDimenstionsControllers();
    void RowsSliderChanged(float value);
    void ColumnsSliderChanged(float value);
    void UpdateLevelSizeWarning();
    void SetTexts();

    void CreateClicked();
    void CreateWithGemsClicked();
    void BackClicked();

    void start() override;

private:
    bool p_wired = false;
};
