/*
 * Answers the encoder's questions about a player's progress by index, straight from PlayerData.
 * The constructor fixes the order of the campaign worlds and notes where each one's mission list
 * lies, mission() and levelEntry() look single entries up from there, and EncodeProgress() wraps a
 * player in such a record for one encoding.
 */
#include "flow/save/PlayerRecord.h"

#include <charconv>

#include "content/LevelCreator.h"

namespace save {

PlayerRecord::PlayerRecord(const PlayerData& player, bool soundEnabled)
    : p_player(player), p_soundEnabled(soundEnabled), p_worlds(LevelCreator::campaignWorlds()) {
    p_lists.reserve(p_worlds.size());
    // Entry w belongs to p_worlds[w]. These are addresses of the player's own mission lists, so
    // the lists must stay where they are while the record is in use.
    for (const std::string& world : p_worlds) p_lists.push_back(&player.campaignMissionsStatus(world));
}

std::pair<std::int32_t, std::int64_t> PlayerRecord::mission(Table table, std::size_t w, std::size_t m) const {
    const PlayerData::CampaignMissionStatus& status = (*p_lists[w])[m];
    const auto key = static_cast<std::int32_t>(m);
    if (table == Table::HighestDifficulty) return {key, status.highestDifficultyCompleted};
    return {key, status.goalBestValue};
}

namespace {
std::string_view number(std::int64_t v, std::span<char, 24> scratch) {
    const auto [end, ec] = std::to_chars(scratch.data(), scratch.data() + scratch.size(), v);
    (void)ec; // 24 characters hold any 64-bit number
    return {scratch.data(), static_cast<std::size_t>(end - scratch.data())};
}
} // namespace

// The order and spelling of SavedLevelData::GetStringFormat.
RecordSource::Entry PlayerRecord::levelEntry(std::size_t level, std::size_t entry, std::span<char, 24> scratch) const {
    const SavedLevelData& l = p_player.savedLevelsData()[level];
    switch (entry) {
    case 0: return {SavedLevelData::KEY_NAME, l.name()};
    case 1: return {SavedLevelData::KEY_TILE_TYPE, l.tileType()};
    case 2: return {SavedLevelData::KEY_MIRROR_TYPE, l.mirrorType()};
    // Numbers are spelt into the caller's scratch, so this view holds only until that buffer is
    // used again.
    case 3: return {SavedLevelData::KEY_ROWS, number(l.rows(), scratch)};
    case 4: return {SavedLevelData::KEY_COLUMNS, number(l.columns(), scratch)};
    case 5: return {SavedLevelData::KEY_RAW_DATA, l.rawData()};
    case 6: return {SavedLevelData::KEY_HIGHEST_DIFFICULTY_COMPLETED, number(l.highestDifficultyCompleted(), scratch)};
    default: return {SavedLevelData::KEY_GOAL_BEST_VALUE, number(l.goalBestValue(), scratch)};
    }
}

std::vector<std::uint8_t> EncodeProgress(const PlayerData& player, bool soundEnabled) {
    return EncodeRecord(PlayerRecord(player, soundEnabled));
}

} // namespace save
