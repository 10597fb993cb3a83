#include "flow/EditorFlowManager.h"

bool EditorFlowManager::shouldShowFirstEditorEntryGuide() const {
    // stub
    return false;
}

void EditorFlowManager::EnterEditorMenu() {
    // stub
}

void EditorFlowManager::ExitEditorMenu() {
    // stub
}

void EditorFlowManager::CreateEditorLevel(int rows, int columns, const std::string& tileType,
                                          const std::string& mirrorType, bool withGems) {
    // stub
}

void EditorFlowManager::EditorSaveClicked() {
    // stub
}

void EditorFlowManager::EditorSaveConfirmed(const std::string& levelName) {
    // stub
}

void EditorFlowManager::ExitEditorLevel() {
    // stub
}
