/*
 * Runs the set-up screen where a tile shape, a mirror type and a board size are chosen for a new
 * level. Choosing a shape or mirror moves its marker and calls InitLevelDimenstionsControllers,
 * which gives the sliders new limits but keeps their relative places. The slider listeners wired
 * in start() write the numbers, store those places unless slidersChangedManually is set, and
 * refresh the size note. The create handlers pass the current choices to EditorFlowManager.
 */
#include "interface/layouts/LayoutKit.h"
#include "interface/EditorMenu.h"

#include <cmath>

#include "content/LevelCreator.h"
#include "flow/EditorFlowManager.h"
#include "interface/TextFit.h"
#include "localisation/LanguageManager.h"
#include "platform/Node.h"
#include "platform/Ui.h"

namespace {

// Where the size note turns from "optimal" to "best on a tablet".
constexpr float LARGE_LEVEL_RATIO = 0.45f;

// Both layout chains are applied before the button's position is read and copied, so the marker
// does not land on a place from before the layout.
void moveMarker(platform::RectTransform* marker, const platform::Button* button) {
    if (!marker || !button || !button->node()) return;
    auto* rt = button->node()->getComponent<platform::RectTransform>();
    if (!rt) return;
    rt->applyLayoutChain();
    marker->applyLayoutChain();
    marker->setPosition(rt->position());
}

// Value 12 in a range of 8 to 16 gives (12 - 8) / (16 - 8) = 0.5. A missing slider or a range with
// a single value gives 0, which avoids a division by zero.
float ratioOf(const platform::Slider* s) {
    if (!s || s->maxValue == s->minValue) return 0;
    return (s->value() - s->minValue) / (s->maxValue - s->minValue);
}

std::string text(const std::string& key) {
    auto* lm = LanguageManager::instance();
    return lm ? lm->GetText(key) : std::string();
}

} // namespace

void EditorMenu::Activate() {
    start();
    selectedTileType = "square";
    selectedMirrorType = "1horizontal";
    moveMarker(SelectedTileTypeMarker, SquareButton);
    moveMarker(SelectedMirrorTypeMarker, MirrorHorizontalButton);

    // The first pass sets limits and values with recording off, so a listener cannot store a ratio
    // while the other slider still holds its old value. The second pass runs with recording on.
    slidersChangedManually = true;
    InitLevelDimenstionsControllers();
    slidersChangedManually = false;
    InitLevelDimenstionsControllers();

    // Called directly because setting a slider to the value it already has may fire no listener;
    // the numbers and both ratios are then current in any case.
    if (RowsSlider) RowsSliderChanged(RowsSlider->value());
    if (ColumnsSlider) ColumnsSliderChanged(ColumnsSlider->value());

    ScreenBase::Activate();
    LayoutKit::ApplyTheme(node());
    // The markers follow buttons that may only now be laid out.
    moveMarker(SelectedTileTypeMarker, SquareButton);
    moveMarker(SelectedMirrorTypeMarker, MirrorHorizontalButton);
    SetTexts();
    UpdateLevelSizeWarning();
    if (CreateWithGemsButton) CreateWithGemsButton->node()->setActive(false);
}

void EditorMenu::SelectTileType(const std::string& tileType) {
    selectedTileType = tileType;
    const platform::Button* button =
        tileType == "triangle" ? TriangleButton : tileType == "hexagon" ? HexagonButton : SquareButton;
    moveMarker(SelectedTileTypeMarker, button);
    // The stored ratios stay untouched while the limits change, so going to another shape and back
    // returns to the same place instead of drifting through rounding.
    slidersChangedManually = true;
    InitLevelDimenstionsControllers();
    slidersChangedManually = false;
}

// Follows the same steps as SelectTileType; a type other than "1vertical" or "2" puts the marker
// on the horizontal button.
void EditorMenu::SelectMirrorType(const std::string& mirrorType) {
    selectedMirrorType = mirrorType;
    const platform::Button* button = mirrorType == "1vertical" ? MirrorVerticalButton
                                     : mirrorType == "2"       ? MirrorPlusButton
                                                               : MirrorHorizontalButton;
    moveMarker(SelectedMirrorTypeMarker, button);
    slidersChangedManually = true;
    InitLevelDimenstionsControllers();
    slidersChangedManually = false;
}

// The limits come from LevelCreator when there is one, otherwise from LevelConstraints itself.
// Without limits or with a slider missing nothing changes, and sliderInitiated stays as it was.
void EditorMenu::InitLevelDimenstionsControllers() {
    auto* lc = LevelCreator::instance();
    std::optional<LevelConstraints> limits =
        lc ? lc->GetLevelConstraints(selectedMirrorType, selectedTileType)
           : LevelConstraints::ForLevel(selectedMirrorType, selectedTileType);
    if (!limits || !RowsSlider || !ColumnsSlider) return;
    RowsSlider->wholeNumbers = true;
    ColumnsSlider->wholeNumbers = true;
    RowsSlider->minValue = static_cast<float>(limits->rowsMin);
    RowsSlider->maxValue = static_cast<float>(limits->rowsMax);
    ColumnsSlider->minValue = static_cast<float>(limits->columnsMin);
    ColumnsSlider->maxValue = static_cast<float>(limits->columnsMax);
    if (!sliderInitiated) {
        RowsSlider->setValue(RowsSlider->minValue);
        ColumnsSlider->setValue(ColumnsSlider->minValue);
        sliderInitiated = true;
    } else {
        // Puts each slider at the same share of its new range, rounded up to a whole step: ratio
        // 0.5 in a range of 4 to 9 gives 4 + ceil(2.5) = 7.
        const float rowsRange = static_cast<float>(limits->rowsMax - limits->rowsMin);
        const float columnsRange = static_cast<float>(limits->columnsMax - limits->columnsMin);
        RowsSlider->setValue(static_cast<float>(limits->rowsMin) + std::ceil(rowsLastValueRatio * rowsRange));
        ColumnsSlider->setValue(static_cast<float>(limits->columnsMin) + std::ceil(columnsLastValueRatio * columnsRange));
    }
    RowsSlider->updateVisuals();
    ColumnsSlider->updateVisuals();
    // A value that stayed the same still shows its number under the new range.
    if (RowsText) RowsText->text = std::to_string(static_cast<int>(RowsSlider->value()));
    if (ColumnsText) ColumnsText->text = std::to_string(static_cast<int>(ColumnsSlider->value()));
}

void EditorMenu::RowsSliderChanged(float value) {
    if (RowsText) RowsText->text = std::to_string(static_cast<int>(std::lround(value)));
    // Either slider's move stores both ratios, so the size note judges the two dimensions from the
    // same moment.
    if (!slidersChangedManually) {
        rowsLastValueRatio = ratioOf(RowsSlider);
        columnsLastValueRatio = ratioOf(ColumnsSlider);
    }
    UpdateLevelSizeWarning();
}

void EditorMenu::ColumnsSliderChanged(float value) {
    if (ColumnsText) ColumnsText->text = std::to_string(static_cast<int>(std::lround(value)));
    if (!slidersChangedManually) {
        rowsLastValueRatio = ratioOf(RowsSlider);
        columnsLastValueRatio = ratioOf(ColumnsSlider);
    }
    UpdateLevelSizeWarning();
}

// One ratio above the limit is enough: in a range of 10 to 20, value 14 (0.4) is optimal and 15
// (0.5) is large. It reads the stored ratios, so a change of shape or mirror alone does not alter
// the verdict.
void EditorMenu::UpdateLevelSizeWarning() {
    if (!LevelSizeWarningText) return;
    const bool large = rowsLastValueRatio > LARGE_LEVEL_RATIO || columnsLastValueRatio > LARGE_LEVEL_RATIO;
    TextFit::SetAndArrangeText(LevelSizeWarningText,
                               large ? LanguageManager::EDITOR_LEVEL_SIZE_TOO_LARGE
                                     : LanguageManager::EDITOR_LEVEL_SIZE_OPTIMAL,
                               "", false);
    LevelSizeWarningText->color = large ? WarningBadColor : WarningGoodColor;
}

void EditorMenu::SetTexts() {
    if (TitleText) TitleText->text = text(LanguageManager::TITLE_EDITOR);
    if (TileTypeText) TileTypeText->text = text(LanguageManager::EDITOR_TILE_TYPE);
    if (MirrorTypeText) MirrorTypeText->text = text(LanguageManager::EDITOR_MIRROR_TYPE);
    if (RowsTitleText) RowsTitleText->text = text(LanguageManager::EDITOR_ROWS);
    if (ColumnsTitleText) ColumnsTitleText->text = text(LanguageManager::EDITOR_COLUMNS);
    if (platform::Text* label = TextFit::ButtonLabel(CreateButton)) label->text = text(LanguageManager::EDITOR_CREATE);
}

// A missing slider sends 0 as its count. The last argument is all that differs from
// CreateWithGemsClicked.
void EditorMenu::CreateClicked() {
    if (auto* e = EditorFlowManager::instance())
        e->CreateEditorLevel(RowsSlider ? static_cast<int>(RowsSlider->value()) : 0,
                             ColumnsSlider ? static_cast<int>(ColumnsSlider->value()) : 0, selectedTileType,
                             selectedMirrorType, false);
}

void EditorMenu::CreateWithGemsClicked() {
    if (auto* e = EditorFlowManager::instance())
        e->CreateEditorLevel(RowsSlider ? static_cast<int>(RowsSlider->value()) : 0,
                             ColumnsSlider ? static_cast<int>(ColumnsSlider->value()) : 0, selectedTileType,
                             selectedMirrorType, true);
}

void EditorMenu::BackClicked() {
    if (auto* e = EditorFlowManager::instance()) e->ExitEditorMenu();
}

// Without the p_wired guard each Activate would add another set of listeners, and one tap would
// run its handler several times.
void EditorMenu::start() {
    if (p_wired) return;
    p_wired = true;
    auto wire = [](platform::Button* b, auto fn) {
        if (b) b->addListener(fn);
    };
    wire(SquareButton, [this] { SelectTileType("square"); });
    wire(TriangleButton, [this] { SelectTileType("triangle"); });
    wire(HexagonButton, [this] { SelectTileType("hexagon"); });
    wire(MirrorHorizontalButton, [this] { SelectMirrorType("1horizontal"); });
    wire(MirrorVerticalButton, [this] { SelectMirrorType("1vertical"); });
    wire(MirrorPlusButton, [this] { SelectMirrorType("2"); });
    wire(CreateButton, [this] { CreateClicked(); });
    wire(CreateWithGemsButton, [this] { CreateWithGemsClicked(); });
    wire(BackButton, [this] { BackClicked(); });
    if (RowsSlider) RowsSlider->onValueChanged.push_back([this](float v) { RowsSliderChanged(v); });
    if (ColumnsSlider) ColumnsSlider->onValueChanged.push_back([this](float v) { ColumnsSliderChanged(v); });
}
