#pragma once
// The My Levels screen's decisions: selecting, playing one or all, deleting and leaving.
//
// A saved level whose raw string does not read back as a level (a damaged or foreign save
// file) is never offered: it is left out of the list and of play-all runs with a warning
// in the log, and kept in the save file exactly as it was.
#include <functional>
#include <string>
#include <vector>

#include "platform/ManagerSingleton.h"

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
    // With no playable saved level it does nothing.
    void PlayAllMyLevels();
    void DeleteMySelectedLevel();
    void ExitMyLevel();
    void PlayLevelSub(int index);

    // Whether the saved level at `index` reads back as a level; `error` says why not.
    static bool IsSavedLevelPlayable(int index, std::string* error = nullptr);
    // The saved-level indices the My Levels list shows, in order.
    static std::vector<int> PlayableLevelIndices();
    // The first playable index after `index` (-1 to start from the first); -1 when none.
    static int NextPlayableLevelIndex(int index);

    // ---- share codes (flow/LevelShareCode) ----------------------------------------------
    // The code of the saved level at `index`; empty when there is none or it is unreadable.
    static std::string SavedLevelCode(int index);
    // Adds the level a code (or a link holding one) carries to My Levels and saves. On a bad
    // code nothing changes and `message` says why; on success it names the level.
    static bool ImportLevelCode(const std::string& text, std::string& message);
    // Imports once the player's data has been read at start-up (command line, web link);
    // the outcome goes to the log and to `done`, if given.
    static void ImportAfterStart(const std::string& text,
                                 std::function<void(bool ok, const std::string& message)> done = nullptr);

private:
    // One warning per unreadable saved level, each time the screen opens.
    void WarnAboutUnreadableLevels() const;

    int p_currentLevelIndex = 0;
    bool p_isPlayingAllLevels = false;
};
