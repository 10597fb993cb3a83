/*
 * Moves the player's progress between PlayerData and two files: the save record and a small JSON
 * file of grades already paid. LoadFile decodes the record, brings its numbers into range, hands
 * them to the player and then reads the paid grades; SaveFile writes the paid grades first, then
 * the record. Both share p_saveBlocked and p_uncopied: loading sets them when the original could
 * not be kept aside, and saving refuses to write while the block stands. Load before the first
 * save, since the need to block is found there.
 */
#include "flow/SavedDataManager.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <limits>
#include <span>
#include <system_error>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/LevelCreator.h"
#include "flow/FlowRequests.h"
#include "flow/FlowScreens.h"
#include "flow/GameFlowManager.h"
#include "flow/PlayerData.h"
#include "flow/save/SaveData.h"
#include "flow/save/SaveFileIO.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/Log.h"

using platform::Log;

namespace {

constexpr std::int64_t SECONDS_PER_DAY = 86400;

// Rounds down on both sides of 1970, where plain division would round towards zero: 1999 ms gives
// 1, -1 ms gives -((1 + 999) / 1000) = -1, and -1001 ms gives -2.
std::int64_t nowSeconds() {
    const std::int64_t ms = platform::Clock::current().nowMs();
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

bool fileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found && !ec;
}

// Brings every number of a record read from the disk into the range the game can use,
// naming each value it had to change in `changed`: grades 0..3, best values 0..the
// filler, stars 0..what the catalogue pays, and no mission beyond a world's catalogue.
void KeepToUsableRanges(SaveData& d, std::vector<std::string>& changed) {
    const std::int32_t maxStars = PlayerData::MaxStars();
    if (d.stars < 0 || d.stars > maxStars) {
        changed.push_back("stars " + std::to_string(d.stars) + " outside 0.." + std::to_string(maxStars));
        d.stars = std::clamp(d.stars, 0, maxStars);
    }
    const LevelCreator* creator = LevelCreator::instance();
    // Without a creator, or for a world it lists no missions for, this gives the largest 32-bit
    // number, so missing content does not delete a player's record.
    auto catalogue = [creator](const std::string& world) -> std::int64_t {
        const std::int64_t n = creator ? static_cast<std::int64_t>(creator->campaignMissionsData(world).size()) : 0;
        return n > 0 ? n : std::numeric_limits<std::int32_t>::max(); // unknown: any index
    };
    // Generic so that one body serves both the grade and the time table. A world whose missions
    // were all dropped stays in the new table with an empty entry.
    auto clampTable = [&](auto& table, const char* name, auto lo, auto hi) {
        std::remove_cvref_t<decltype(table)> out;
        for (const auto& [world, missions] : table) {
            std::remove_cvref_t<decltype(missions)> kept;
            for (auto [index, value] : missions) {
                const std::string what = std::string(name) + "[" + world + "][" + std::to_string(index) + "]";
                // The catalogue's size is itself out of range: with 10 missions, index 9 is kept
                // and 10 is dropped.
                if (index >= catalogue(world)) {
                    changed.push_back(what + ": no such mission");
                    continue;
                }
                if (value < lo || value > hi) {
                    changed.push_back(what + " = " + std::to_string(value) + " outside " + std::to_string(lo) + ".." +
                                      std::to_string(hi));
                    // The bounds are converted to the value's own type because std::clamp takes
                    // three arguments of one type. A grade of 7 against an upper bound of 3 is
                    // kept as 3 rather than lost.
                    value = std::clamp(value, decltype(value)(lo), decltype(value)(hi));
                }
                kept.set(index, value);
            }
            out.set(world, std::move(kept));
        }
        table = std::move(out);
    };
    clampTable(d.highestDifficultyCompletedPerMission, "highestDifficultyCompletedPerMission", 0,
               PlayerData::MAX_DIFFICULTY);
    clampTable(d.bestTimePerMission, "bestTimePerMission", std::int64_t{0}, PlayerData::MAX_BEST_VALUE);

    // A saved level's numbers are text; only a number out of range is brought in here (one
    // that is not a number at all leaves the level out when it is taken over).
    for (std::size_t i = 0; i < d.savedLevelsData.size(); ++i) {
        SaveData::LevelMap& level = d.savedLevelsData[i];
        // Rewrites a number only when the whole text parses and the result is out of range: "-5"
        // becomes "0", while "12x" or a number too large for 64 bits stays as it was. A key the
        // level lacks is not added.
        auto clampText = [&](const std::string& key, std::int64_t hi) {
            std::string* text = level.find(key);
            if (!text) return;
            std::int64_t value = 0;
            const char* end = text->data() + text->size();
            const auto [ptr, ec] = std::from_chars(text->data(), end, value);
            if (ec != std::errc() || ptr != end || (value >= 0 && value <= hi)) return;
            changed.push_back("savedLevelsData[" + std::to_string(i) + "][" + key + "] = " + *text + " outside 0.." +
                              std::to_string(hi));
            *text = std::to_string(std::clamp<std::int64_t>(value, 0, hi));
        };
        clampText(SavedLevelData::KEY_HIGHEST_DIFFICULTY_COMPLETED, PlayerData::MAX_DIFFICULTY);
        clampText(SavedLevelData::KEY_GOAL_BEST_VALUE, PlayerData::MAX_BEST_VALUE);
        clampText(SavedLevelData::KEY_BEST_TIME, PlayerData::MAX_BEST_VALUE);
    }
}

} // namespace

std::string SavedDataManager::SaveDestination() { return platform::Application::persistentDataPath() + "/save.dat"; }

std::string SavedDataManager::PaidAttemptsDestination() {
    return platform::Application::persistentDataPath() + "/paid-attempts.json";
}

// Written before the save record: a process ending between the two then never pays a
// grade again, at worst it misses the stars of one grade.
void SavedDataManager::SavePaidAttempts(const PlayerData& player, const std::string& caller) const {
    // Starts as an object, not as JSON null, so that an empty list is written as {} and
    // LoadPaidAttempts accepts it.
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [world, missions] : player.gradesPaidBeyondRecord())
        for (const auto& [mission, grade] : missions) j[world][std::to_string(mission)] = grade;
    const std::string path = PaidAttemptsDestination();
    // With nothing to record no file is created, but one already there is still rewritten;
    // otherwise its old grades would be read back at the next load.
    if (j.empty() && !fileExists(path)) return;
    const std::string text = j.dump();
    const save::IoResult written = save::WriteFileAtomically(
        path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    // A failure here is only logged: SaveFile goes on to the save record, and its status does not
    // show it.
    if (!written.ok) Log::warning("Saving the paid attempts failed (" + caller + "): " + written.error);
}

void SavedDataManager::LoadPaidAttempts(PlayerData& player) const {
    const std::string path = PaidAttemptsDestination();
    if (!fileExists(path)) return;
    std::vector<std::uint8_t> bytes;
    constexpr std::size_t MAX_BYTES = 1u << 20; // a few worlds of missions
    if (!save::ReadWholeFile(path, bytes, MAX_BYTES).ok) {
        Log::warning("The paid attempts in " + path + " cannot be read; ignored");
        return;
    }
    // The final false turns exceptions off: malformed text gives a discarded value, which is not
    // an object and so ends at the next check.
    const nlohmann::json j = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (!j.is_object()) {
        Log::warning("The paid attempts in " + path + " are not a JSON object; ignored");
        return;
    }
    for (const auto& [world, missions] : j.items()) {
        if (!missions.is_object()) continue;
        for (const auto& [mission, grade] : missions.items()) {
            std::int32_t id = 0;
            // The key must be a whole number from 1 up with nothing after it: "7" passes, "7a" and
            // "0" are skipped.
            const auto [end, ec] = std::from_chars(mission.data(), mission.data() + mission.size(), id);
            if (ec != std::errc() || end != mission.data() + mission.size() || id < 1 || !grade.is_number_integer())
                continue;
            // Read as 64 bits and checked before narrowing; cut to 32 bits first, 4294967297 would
            // turn into a valid grade 1.
            const std::int64_t g = grade.get<std::int64_t>();
            if (g >= 1 && g <= 3) player.SetGradePaidInAttempt(world, id, static_cast<std::int32_t>(g));
        }
    }
}

// The pointer is kept, not owned, so the player data must outlive its use here. Each of the three
// falls back to the game flow by itself when it is null or empty.
void SavedDataManager::Bind(PlayerData* playerData, std::function<bool()> soundEnabled,
                            std::function<void(bool)> setSoundEnabled) {
    p_playerData = playerData;
    p_soundEnabled = std::move(soundEnabled);
    p_setSoundEnabled = std::move(setSoundEnabled);
}

PlayerData* SavedDataManager::playerData() const {
    if (p_playerData) return p_playerData;
    const GameFlowManager* flow = GameFlowManager::instance();
    return flow ? flow->playerData() : nullptr;
}

bool SavedDataManager::soundEnabled() const {
    if (p_soundEnabled) return p_soundEnabled();
    const GameFlowManager* flow = GameFlowManager::instance();
    return flow ? flow->soundEnabled() : true;
}

void SavedDataManager::setSoundEnabled(bool enabled) {
    if (p_setSoundEnabled) p_setSoundEnabled(enabled);
    else if (GameFlowManager* flow = GameFlowManager::instance()) flow->setSoundEnabled(enabled);
}

// Records status and message before asking for the problem screen, so both are current when it is
// shown, and hands the status back for the caller to return.
SavedDataManager::SaveStatus SavedDataManager::Fail(SaveStatus status, const std::string& message) {
    Log::warning(message);
    p_lastSaveStatus = status;
    p_lastSaveError = message;
    FlowScreens::get().ShowSaveProblem();
    return status;
}

SavedDataManager::SaveStatus SavedDataManager::SaveFile(const std::string& caller) {
    PlayerData* player = playerData();
    if (!player) {
        Log::error("SaveFile called before the player data exists");
        p_lastSaveStatus = SaveStatus::Failed;
        p_lastSaveError = "no player data";
        return p_lastSaveStatus;
    }
    const std::string path = SaveDestination();
    // A partly read file whose copy failed (a full disk) is tried again at each save point.
    if (p_saveBlocked && !p_uncopied.empty()) KeepCopy(std::vector<std::uint8_t>(p_uncopied));
    // Still set if the retry above failed. An unreadable file leaves p_uncopied empty and is not
    // retried, so it blocks each save until LoadFile runs again.
    if (p_saveBlocked)
        return Fail(SaveStatus::Blocked, "Not saving (" + caller + "): " + path + " could not be kept aside (" +
                                             (p_uncopied.empty() ? "unreadable" : "partly read") +
                                             ") and is left as it is");

    if (!fileExists(path)) {
        const std::int64_t now = nowSeconds();
        // Start of the current UTC day. The double remainder keeps the offset from going negative
        // before 1970: 90000 gives 90000 - 3600 = 86400, and -1 gives -1 - 86399 = -86400.
        player->setFirstDayTime(now - ((now % SECONDS_PER_DAY) + SECONDS_PER_DAY) % SECONDS_PER_DAY);
    }

    SavePaidAttempts(*player, caller);
    // Written from the progress where it is: copying it into a SaveData first cost more
    // than encoding it.
    const std::vector<std::uint8_t> bytes = save::EncodeProgress(*player, soundEnabled());
    const save::IoResult written = save::WriteFileAtomically(path, bytes);
    if (!written.ok) return Fail(SaveStatus::Failed, "Saving failed (" + caller + "): " + written.error);
    if (!written.warning.empty()) Log::warning("Saved (" + caller + "), but " + written.warning);
    p_lastSaveStatus = SaveStatus::Saved;
    p_lastSaveError.clear();
    return p_lastSaveStatus;
}

// The player is changed only after decoding succeeded; each path that returns true leaves it as it
// was.
bool SavedDataManager::LoadFile() {
    const std::string path = SaveDestination();
    // What an earlier read decided about saving no longer holds for this one.
    p_saveBlocked = false;
    p_uncopied.clear();
    Log::info("destination:" + path);
    PlayerData* player = playerData();
    if (!player) {
        Log::error("LoadFile called before the player data exists");
        return true;
    }
    if (!fileExists(path)) {
        // The usual first start, so information rather than an error.
        Log::info("File not found");
        return true;
    }

    std::vector<std::uint8_t> bytes;
    const save::IoResult read = save::ReadWholeFile(path, bytes);
    save::DecodeResult decoded;
    if (read.ok) decoded = save::Decode(bytes);
    // Empty both when reading failed and when decoding did, so one branch handles the two.
    if (!decoded.data) {
        Log::error("Save file deserialization failed");
        const std::string reason = read.ok ? decoded.error : read.error;
        std::string movedTo;
        const save::IoResult moved = save::MoveAside(path, nowSeconds(), movedTo);
        if (moved.ok) {
            Log::warning("Unreadable save file (" + reason + ") kept as " + movedTo + "; starting with fresh progress");
        } else {
            p_saveBlocked = true;
            Log::warning("Unreadable save file (" + reason + ") could not be kept aside (" + moved.error +
                         "); starting with fresh progress and not saving over it");
        }
        return true;
    }
    SaveData& d = *decoded.data;
    // Everything the reader or the checks below could not take over as it is; the
    // original is kept before anything is saved over it.
    std::vector<std::string> lost = decoded.losses;
    // Runs before the setters below hand these values to the player. Its changes join the
    // decoder's losses, so a corrected number also leads to a copy of the original.
    KeepToUsableRanges(d, lost);
    for (const std::string& what : lost) Log::warning("Save file: " + what);
    player->setStars(d.stars);
    player->setFirstDayTime(d.firstDayTime);
    bool complete = player->SetCampaignMissionsStatus(d.highestDifficultyCompletedPerMission, d.bestTimePerMission);
    // The call stands left of && so that it runs even when the missions were incomplete; the other
    // way round the saved levels would be skipped.
    complete = player->SetSavedLevelsData(d.savedLevelsData) && complete;
    player->setGameReviewStatus(d.gameReviewStatus);
    setSoundEnabled(d.soundEnabled);
    LoadPaidAttempts(*player);

    if (!complete || !lost.empty()) {
        // Part of the file could not be taken over; the next save would drop it for good.
        if (!KeepCopy(bytes))
            Log::warning("Save file only partly read and no copy could be kept; it is not saved over until one is");
    }
    return false;
}

// Success lifts the block; failure sets it and holds the bytes in memory, so a later try need not
// read the file again. SaveFile passes a duplicate because both outcomes change p_uncopied, which
// `bytes` would otherwise refer to.
bool SavedDataManager::KeepCopy(const std::vector<std::uint8_t>& bytes) {
    const std::string path = SaveDestination();
    std::string keptAs;
    const save::IoResult copied = save::CopyAside(path, bytes, nowSeconds(), keptAs);
    if (copied.ok) {
        Log::warning("Save file only partly read; the original is kept as " + keptAs);
        p_uncopied.clear();
        p_saveBlocked = false;
        return true;
    }
    Log::warning("Save file only partly read; could not keep a copy: " + copied.error);
    // Saving now would replace the only copy of what was dropped: wait until one is kept.
    p_uncopied = bytes;
    p_saveBlocked = true;
    return false;
}

void SavedDataManager::ResetSavedData() {
    PlayerData* player = playerData();
    if (!player) {
        Log::error("ResetSavedData called before the player data exists");
        return;
    }
    // Only the first day changes; SaveFile writes the rest of the progress as it stands.
    player->setFirstDayTime(0);
    SaveFile("savedDataManager resetSavedData");
}
