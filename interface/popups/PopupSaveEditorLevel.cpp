#include "interface/popups/PopupSaveEditorLevel.h"

#include "platform/Ui.h"

void PopupSaveEditorLevel::Activate() {
    // stub
}

void PopupSaveEditorLevel::SaveClicked() {
    // stub
}

void PopupSaveEditorLevel::CloseClicked() {
    // stub
}

void PopupSaveEditorLevel::start() {
    // stub
}
