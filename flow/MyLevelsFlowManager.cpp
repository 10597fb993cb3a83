/*
 * Runs the My Levels screen: listing, opening, playing, deleting and exchanging saved levels, each
 * known by its index in the player's list. SavedLevelRowClicked remembers the index that
 * PlayMySelectedLevel and DeleteMySelectedLevel use later, so a row must be opened first. Single
 * play and play-all set the custom world and meet in PlayLevelSub, which hands over to
 * LevelFlowManager. Deleting and importing both save the file and tell the level catalogue that
 * its custom levels changed.
 */
#include "flow/MyLevelsFlowManager.h"

#include <algorithm>

#include "content/LevelCreator.h"
#include "content/LevelData.h"
#include "flow/FlowRequests.h"
#include "flow/FlowScreens.h"
#include "flow/GameFlowManager.h"
#include "flow/LevelFlowManager.h"
#include "flow/LevelShareCode.h"
#include "flow/PlayerData.h"
#include "flow/Utils.h"
#include "platform/Engine.h"
#include "platform/Log.h"

using platform::Log;

namespace {
// Points into the player's own list, so do not keep the result across adding or deleting a level.
// Null without player data or for an index outside the list.
const SavedLevelData* savedLevel(int index) {
    const PlayerData* player = Utils::playerData();
    if (!player || index < 0 || static_cast<std::size_t>(index) >= player->savedLevelsData().size()) return nullptr;
    return &player->savedLevelsData()[static_cast<std::size_t>(index)];
}

int savedLevelCount() {
    const PlayerData* player = Utils::playerData();
    return player ? static_cast<int>(player->savedLevelsData().size()) : 0;
}

void setWorld(const std::string& world) {
    if (auto* flow = GameFlowManager::instance()) flow->SetCurrentWorld(world);
}

std::string describe(int index, const SavedLevelData& level) {
    return "saved level " + std::to_string(index) + " \"" + level.name() + "\"";
}
} // namespace

// ---- which saved levels can be played ------------------------------------------------------

bool MyLevelsFlowManager::IsSavedLevelPlayable(int index, std::string* error) {
    const SavedLevelData* level = savedLevel(index);
    if (!level) {
        if (error) *error = "no saved level at this index";
        return false;
    }
    // The same validating reader the catalogue uses when the level is played.
    std::string why;
    const bool readable =
        LevelData::TryParse("", level->mirrorType(), level->tileType(), level->rawData(), why).has_value();
    // Written on success too, so callers go by the return value and not by the text.
    if (error) *error = why;
    return readable;
}

std::vector<int> MyLevelsFlowManager::PlayableLevelIndices() {
    std::vector<int> indices;
    for (int i = 0; i < savedLevelCount(); ++i)
        if (IsSavedLevelPlayable(i)) indices.push_back(i);
    return indices;
}

int MyLevelsFlowManager::NextPlayableLevelIndex(int index) {
    // Passing -1 starts at the first level. With levels 0 to 2 and 1 unreadable, 0 leads to 2 and
    // 2 leads to -1; the search does not wrap round.
    for (int i = std::max(index + 1, 0); i < savedLevelCount(); ++i)
        if (IsSavedLevelPlayable(i)) return i;
    return -1;
}

void MyLevelsFlowManager::WarnAboutUnreadableLevels() const {
    for (int i = 0; i < savedLevelCount(); ++i) {
        std::string error;
        if (!IsSavedLevelPlayable(i, &error))
            Log::warning(describe(i, *savedLevel(i)) + " cannot be read (" + error +
                         "); it is not offered and stays in the save file unchanged");
    }
}

// ---- the screen ------------------------------------------------------------------------------

void MyLevelsFlowManager::EnterMyLevelsMenu() {
    FlowScreens::get().CloseMainMenu();
    WarnAboutUnreadableLevels();
    FlowScreens::get().OpenMyLevelsMenu();
}

void MyLevelsFlowManager::ExitMyLevelsMenu() {
    FlowScreens::get().CloseMyLevelsMenu();
    FlowScreens::get().OpenMainMenu();
}

void MyLevelsFlowManager::SavedLevelRowClicked(int index) {
    const SavedLevelData* level = savedLevel(index);
    if (!level) {
        Log::error("invalid index");
        return;
    }
    std::string error;
    if (!IsSavedLevelPlayable(index, &error)) {
        Log::warning(describe(index, *level) + " cannot be read (" + error + "); not opened");
        FlowScreens::get().OpenConfirmationPopup(ConfirmationKind::LEVEL_DAMAGED);
        return;
    }
    // Set only after both checks, so the popup's play and delete act on a level that could be
    // read.
    p_currentLevelIndex = index;
    FlowScreens::get().OpenMyLevelSelectedPopup(index, *level);
}

void MyLevelsFlowManager::CloseMySelectedLevel() { FlowScreens::get().CloseMyLevelSelectedPopup(true); }

void MyLevelsFlowManager::PlayMySelectedLevel() {
    std::string error;
    // Checked again because the click and the play are separate calls and the list may have
    // changed between them.
    if (!IsSavedLevelPlayable(p_currentLevelIndex, &error)) {
        Log::warning("saved level " + std::to_string(p_currentLevelIndex) + " cannot be played (" + error + ")");
        return;
    }
    setWorld(LevelCreator::WORLD_CUSTOM);
    p_isPlayingAllLevels = false;
    PlayLevelSub(p_currentLevelIndex);
}

void MyLevelsFlowManager::PlayAllMyLevels() {
    const int first = NextPlayableLevelIndex(-1);
    // A list with nothing readable ends here, before the world or the play-all flag is touched.
    if (first < 0) {
        Log::info("no saved level to play");
        return;
    }
    setWorld(LevelCreator::WORLD_CUSTOM);
    p_isPlayingAllLevels = true;
    PlayLevelSub(first);
}

void MyLevelsFlowManager::DeleteMySelectedLevel() {
    FlowScreens::get().CloseMyLevelSelectedPopup(false);
    // Removed before the list is refreshed and the file saved, so that both work from the
    // shortened list.
    if (PlayerData* player = Utils::playerData()) player->DeleteSavedLevelData(p_currentLevelIndex);
    FlowScreens::get().RefreshMyLevelsList();
    FlowScreens::get().ShowDefaultBlackCover(false);
    SaveRequests::SaveFile("gameFlowManager deleteMySelectedLevel");
    // Later levels moved down one index; the cached record may now be the wrong one.
    if (auto* catalogue = LevelCreator::instance()) catalogue->CustomLevelsAltered();
}

void MyLevelsFlowManager::ExitMyLevel() {
    setWorld(LevelCreator::WORLD_NONE);
    FlowScreens::get().PrepareForMainMenu(false, true);
    // Goes through the normal entry, so unreadable levels are logged again on the way back.
    EnterMyLevelsMenu();
}

void MyLevelsFlowManager::PlayLevelSub(int index) {
    FlowScreens::get().PrepareForLevel(false, false, false, false);
    if (auto* flow = LevelFlowManager::instance()) flow->LevelSelected(0, index);
}

// ---- share codes ------------------------------------------------------------------------

std::string MyLevelsFlowManager::SavedLevelCode(int index) {
    const SavedLevelData* level = savedLevel(index);
    // Empty both for an unknown index and for a level Encode cannot write.
    return level ? LevelShareCode::Encode(*level) : std::string();
}

bool MyLevelsFlowManager::ImportLevelCode(const std::string& text, std::string& message) {
    PlayerData* player = Utils::playerData();
    if (!player) {
        message = "The game is not ready to take a level yet.";
        return false;
    }
    std::string error;
    const auto level = LevelShareCode::Decode(text, error);
    if (!level) {
        message = error;
        return false;
    }
    // Nothing is stored until Decode has accepted the whole text, so a bad code leaves the list as
    // it was.
    player->AddSaveLevelData(level->name(), level->tileType(), level->mirrorType(), level->rows(), level->columns(),
                             level->rawData(), 0, 0);
    SaveRequests::SaveFile("myLevels importLevelCode");
    if (auto* catalogue = LevelCreator::instance()) catalogue->CustomLevelsAltered();
    message = "Level \"" + level->name() + "\" added to My Levels.";
    Log::info(message);
    return true;
}

void MyLevelsFlowManager::ImportAfterStart(const std::string& text,
                                           std::function<void(bool ok, const std::string& message)> done) {
    // Only the address is used, as the owner of the wait; being static, it outlives this call.
    static const int owner = 0;
    // ImportLevelCode would go on without the catalogue and never tell it of the new level, so the
    // wait is for both. The text and callback are captured by copy because the caller's arguments
    // may be gone by then.
    platform::Engine::instance().scheduler().waitUntil(
        &owner, [] { return Utils::playerData() != nullptr && LevelCreator::instance() != nullptr; },
        [text, done] {
            std::string message;
            const bool ok = ImportLevelCode(text, message);
            if (!ok) Log::warning("level code not imported: " + message);
            if (done) done(ok, message);
        });
}
