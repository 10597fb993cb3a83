#pragma once
// Into and out of the editor: the blank editor level and saving the drawing as a new
// saved level.
#include <string>

#include "platform/ManagerSingleton.h"

class EditorFlowManager : public Framework::ManagerSingleton<EditorFlowManager> {
public:
    ~EditorFlowManager() override;
    bool useGemsInEditor() const { return p_useGemsInEditor; }
    // True while the player has no saved level.
    bool shouldShowFirstEditorEntryGuide() const;

    void EnterEditorMenu();
    void ExitEditorMenu();
    void CreateEditorLevel(int rows, int columns, const std::string& tileType, const std::string& mirrorType,
                           bool withGems);
    void EditorSaveClicked();
    void EditorSaveConfirmed(const std::string& levelName);
    // A share code typed or pasted as the name: its level joins My Levels in place of the
    // drawn one and the editor is left; a bad code changes nothing (`message` says why).
    bool EditorImportConfirmed(const std::string& code, std::string& message);
    void ExitEditorLevel();

private:
    bool p_useGemsInEditor = false;
};
