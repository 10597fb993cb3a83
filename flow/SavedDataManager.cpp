#include "flow/SavedDataManager.h"

#include <charconv>
#include <filesystem>
#include <span>
#include <system_error>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "flow/FlowRequests.h"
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

std::int64_t nowSeconds() {
    const std::int64_t ms = platform::Clock::current().nowMs();
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

bool fileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found && !ec;
}

} // namespace

std::string SavedDataManager::SaveDestination() { return platform::Application::persistentDataPath() + "/save.dat"; }

std::string SavedDataManager::PaidAttemptsDestination() {
    return platform::Application::persistentDataPath() + "/paid-attempts.json";
}

// Written before the save record: a process ending between the two then never pays a
// grade again, at worst it misses the stars of one grade.
void SavedDataManager::SavePaidAttempts(const PlayerData& player, const std::string& caller) const {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [world, missions] : player.gradesPaidBeyondRecord())
        for (const auto& [mission, grade] : missions) j[world][std::to_string(mission)] = grade;
    const std::string path = PaidAttemptsDestination();
    if (j.empty() && !fileExists(path)) return;
    const std::string text = j.dump();
    const save::IoResult written = save::WriteFileAtomically(
        path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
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
    const nlohmann::json j = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (!j.is_object()) {
        Log::warning("The paid attempts in " + path + " are not a JSON object; ignored");
        return;
    }
    for (const auto& [world, missions] : j.items()) {
        if (!missions.is_object()) continue;
        for (const auto& [mission, grade] : missions.items()) {
            std::int32_t id = 0;
            const auto [end, ec] = std::from_chars(mission.data(), mission.data() + mission.size(), id);
            if (ec != std::errc() || end != mission.data() + mission.size() || id < 1 || !grade.is_number_integer())
                continue;
            const std::int64_t g = grade.get<std::int64_t>();
            if (g >= 1 && g <= 3) player.SetGradePaidInAttempt(world, id, static_cast<std::int32_t>(g));
        }
    }
}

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

SavedDataManager::SaveStatus SavedDataManager::Fail(SaveStatus status, const std::string& message) {
    Log::warning(message);
    p_lastSaveStatus = status;
    p_lastSaveError = message;
    InterfaceRequests::ShowSaveProblem();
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
    if (p_saveBlocked)
        return Fail(SaveStatus::Blocked, "Not saving (" + caller + "): the unreadable " + path +
                                             " could not be kept aside and is left as it is");

    if (!fileExists(path)) {
        const std::int64_t now = nowSeconds();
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

bool SavedDataManager::LoadFile() {
    const std::string path = SaveDestination();
    Log::info("destination:" + path);
    PlayerData* player = playerData();
    if (!player) {
        Log::error("LoadFile called before the player data exists");
        return true;
    }
    if (!fileExists(path)) {
        Log::error("File not found");
        return true;
    }

    std::vector<std::uint8_t> bytes;
    const save::IoResult read = save::ReadWholeFile(path, bytes);
    save::DecodeResult decoded;
    if (read.ok) decoded = save::Decode(bytes);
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
    const SaveData& d = *decoded.data;
    player->setStars(d.stars);
    player->setFirstDayTime(d.firstDayTime);
    bool complete = player->SetCampaignMissionsStatus(d.highestDifficultyCompletedPerMission, d.bestTimePerMission);
    complete = player->SetSavedLevelsData(d.savedLevelsData) && complete;
    player->setGameReviewStatus(d.gameReviewStatus);
    setSoundEnabled(d.soundEnabled);
    LoadPaidAttempts(*player);

    if (!complete) {
        // Part of the file could not be taken over; the next save would drop it for good.
        std::string keptAs;
        const save::IoResult copied = save::CopyAside(path, nowSeconds(), keptAs);
        if (copied.ok) Log::warning("Save file only partly read; the original is kept as " + keptAs);
        else Log::warning("Save file only partly read; could not keep a copy: " + copied.error);
    }
    return false;
}

void SavedDataManager::ResetSavedData() {
    PlayerData* player = playerData();
    if (!player) {
        Log::error("ResetSavedData called before the player data exists");
        return;
    }
    player->setFirstDayTime(0);
    SaveFile("savedDataManager resetSavedData");
}
