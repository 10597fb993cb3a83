#pragma once
// The player's progress seen as the save record, read where it is: saving then costs no
// copy of the missions and levels into a SaveData. It spells the record exactly as
// PlayerData's export members do (highestDifficultyCompletedPerMission(),
// goalBestValuePerMission(), savedLevelsDataForExport()).
#include <string>
#include <vector>

#include "flow/PlayerData.h"
#include "flow/save/RecordCodec.h"

namespace save {

class PlayerRecord final : public RecordSource {
public:
    // Both must outlive the record.
    PlayerRecord(const PlayerData& player, bool soundEnabled);

    std::int64_t firstDayTime() const override { return p_player.firstDayTime(); }
    std::int32_t stars() const override { return p_player.starsToSave(); }
    std::string_view gameReviewStatus() const override { return p_player.gameReviewStatus(); }
    bool soundEnabled() const override { return p_soundEnabled; }

    // Both tables hold every campaign world, with one entry per mission of its list.
    std::size_t worlds(Table) const override { return p_worlds.size(); }
    std::string_view world(Table, std::size_t w) const override { return p_worlds[w]; }
    std::size_t missions(Table, std::size_t w) const override { return p_lists[w]->size(); }
    std::pair<std::int32_t, std::int64_t> mission(Table table, std::size_t w, std::size_t m) const override;

    std::size_t levels() const override { return p_player.savedLevelsData().size(); }
    std::size_t levelEntries(std::size_t) const override { return 8; }
    Entry levelEntry(std::size_t level, std::size_t entry, std::span<char, 24> scratch) const override;

private:
    const PlayerData& p_player;
    bool p_soundEnabled;
    std::vector<std::string> p_worlds;
    std::vector<const std::vector<PlayerData::CampaignMissionStatus>*> p_lists;
};

} // namespace save
