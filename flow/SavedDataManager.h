#pragma once
// Keeps the player's progress in "save.dat" in the persistent-data folder: the whole file
// is written at each save point and read once at start-up.
//
// Saving never loses the file it replaces: the new file is written beside it, flushed
// to the disk, and renamed over it. A file that cannot be read is kept aside under a new
// name rather than overwritten, and the game starts with fresh progress. A save that
// cannot be written (read-only or full folder) is logged and reported, and play goes on.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ManagerSingleton.h"

class PlayerData;

class SavedDataManager : public Framework::ManagerSingleton<SavedDataManager> {
public:
    enum class SaveStatus {
        Saved,
        Failed,  // the file could not be written; the one on disk is unchanged
        Blocked, // an unreadable file could not be kept aside, so it is never overwritten
    };

    // The persistent-data folder followed by "/save.dat".
    static std::string SaveDestination();
    // Beside it: the grades unfinished attempts have already paid stars for (Runway pays
    // after every level), which the save record has no member for.
    static std::string PaidAttemptsDestination();

    // What the file is read into and written from. Unbound, that is the game flow's
    // PlayerData and sound setting; tools and tests bind their own.
    void Bind(PlayerData* playerData, std::function<bool()> soundEnabled, std::function<void(bool)> setSoundEnabled);

    // Writes the whole file. `caller` names the save point in the log only.
    SaveStatus SaveFile(const std::string& caller);
    // Reads the file into the bound PlayerData and sound setting. True when there is no
    // readable file (a first start), false when the file was read.
    bool LoadFile();
    // Sets the first day back to 0 and saves.
    void ResetSavedData();

    // The outcome of the last save, for the interface to show.
    SaveStatus lastSaveStatus() const { return p_lastSaveStatus; }
    const std::string& lastSaveError() const { return p_lastSaveError; }

private:
    PlayerData* playerData() const;
    bool soundEnabled() const;
    void setSoundEnabled(bool enabled);
    SaveStatus Fail(SaveStatus status, const std::string& message);
    void SavePaidAttempts(const PlayerData& player, const std::string& caller) const;
    void LoadPaidAttempts(PlayerData& player) const;
    // Keeps a partly read file's bytes beside it; when that fails, blocks saving and
    // remembers them for the next try. True when the copy is kept.
    bool KeepCopy(const std::vector<std::uint8_t>& bytes);

    PlayerData* p_playerData = nullptr;
    std::function<bool()> p_soundEnabled;
    std::function<void(bool)> p_setSoundEnabled;
    bool p_saveBlocked = false;
    std::vector<std::uint8_t> p_uncopied; // a partly read file not yet kept aside
    SaveStatus p_lastSaveStatus = SaveStatus::Saved;
    std::string p_lastSaveError;
};
