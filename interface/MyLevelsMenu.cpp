#include "interface/MyLevelsMenu.h"

#include "interface/SavedLevelRow.h"
#include "platform/Ui.h"

void MyLevelsMenu::Activate() {
    // stub
}

void MyLevelsMenu::Deactivate() {
    // stub
}

void MyLevelsMenu::RefreshMyLevelsList() {
    // stub
}

void MyLevelsMenu::FillRows() {
    // stub
}

void MyLevelsMenu::EmptyRows() {
    // stub
}

void MyLevelsMenu::PlayAllClicked() {
    // stub
}

void MyLevelsMenu::EditorClicked() {
    // stub
}

void MyLevelsMenu::BackClicked() {
    // stub
}

void MyLevelsMenu::RowClicked(int index) {
    // stub
}

void MyLevelsMenu::start() {
    // stub
}
