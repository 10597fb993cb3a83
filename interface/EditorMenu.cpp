#include "interface/EditorMenu.h"

#include "platform/Ui.h"

void EditorMenu::Activate() {
    // stub
}

void EditorMenu::SelectTileType(const std::string& tileType) {
    // stub
}

void EditorMenu::SelectMirrorType(const std::string& mirrorType) {
    // stub
}

void EditorMenu::InitLevelDimenstionsControllers() {
    // stub
}

void EditorMenu::RowsSliderChanged(float value) {
    // stub
}

void EditorMenu::ColumnsSliderChanged(float value) {
    // stub
}

void EditorMenu::UpdateLevelSizeWarning() {
    // stub
}

void EditorMenu::SetTexts() {
    // stub
}

void EditorMenu::CreateClicked() {
    // stub
}

void EditorMenu::CreateWithGemsClicked() {
    // stub
}

void EditorMenu::BackClicked() {
    // stub
}

void EditorMenu::start() {
    // stub
}
