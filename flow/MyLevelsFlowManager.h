#pragma once
// The My Levels screen's decisions: selecting, playing one or all, deleting and leaving.
#include "flow/Framework/ManagerSingleton.h"

class MyLevelsFlowManager : public Framework::ManagerSingleton<MyLevelsFlowManager> {
public:
    // Index in the player's saved levels of the level last selected.
    int currentLevelIndex() const { return p_currentLevelIndex; }
    bool isPlayingAllLevels() const { return p_isPlayingAllLevels; }
    bool myLevels_isPlayingAllLevels() const { return p_isPlayingAllLevels; }

    void EnterMyLevelsMenu();
    void ExitMyLevelsMenu();
    void SavedLevelRowClicked(int index);
    void CloseMySelectedLevel();
    void PlayMySelectedLevel();
    void PlayAllMyLevels();
    void DeleteMySelectedLevel();
    void ExitMyLevel();
    void PlayLevelSub(int index);

private:
    int p_currentLevelIndex = 0;
    bool p_isPlayingAllLevels = false;
};
