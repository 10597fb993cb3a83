#include "interface/popups/PopupMyLevelSelected.h"

#include "interface/SavedLevelRow.h"
#include "platform/Ui.h"

void PopupMyLevelSelected::Activate(int index, const SavedLevelData& data) {
    // stub
}

void PopupMyLevelSelected::PlayClicked() {
    // stub
}

void PopupMyLevelSelected::DeleteClicked() {
    // stub
}

void PopupMyLevelSelected::CloseClicked() {
    // stub
}

void PopupMyLevelSelected::start() {
    // stub
}
