#pragma once
// Into and out of the editor: the blank editor level and saving the drawing as a new
// saved level.
#include <string>

#include "flow/Framework/ManagerSingleton.h"

class EditorFlowManager : public Framework::ManagerSingleton<EditorFlowManager> {
public:
    bool useGemsInEditor() const { return p_useGemsInEditor; }
    // True while the player has no saved level.
    bool shouldShowFirstEditorEntryGuide() const;

    void EnterEditorMenu();
    void ExitEditorMenu();
    void CreateEditorLevel(int rows, int columns, const std::string& tileType, const std::string& mirrorType,
                           bool withGems);
    void EditorSaveClicked();
    void EditorSaveConfirmed(const std::string& levelName);
    void ExitEditorLevel();

private:
    bool p_useGemsInEditor = false;
};
