#pragma once
// A player who has done everything: every mission of every campaign world finished, and
// a long list of large saved levels. The save file this makes is the largest a real
// player is likely to have; the crash test and the save benchmark both use it.
#include <cstdint>
#include <string>

#include "content/LevelCreator.h"
#include "flow/PlayerData.h"

namespace fullprogress {

// At least as many missions as any campaign world has.
inline constexpr int MISSIONS_PER_WORLD = 60;
inline constexpr int SAVED_LEVELS = 100;

// A 12 x 12 square level (the largest one-mirror board) with a pattern that varies with `n`.
inline std::string LargeLevel(int n) {
    std::string raw = "12_12";
    for (int cell = 0; cell < 144; ++cell) raw += (cell * 7 + n) % 5 < 2 ? "_b" : "_w";
    return raw;
}

// `variant` changes every value, so two variants never save to the same file.
inline void Fill(PlayerData& player, int variant) {
    player.Init();
    for (const std::string& world : LevelCreator::campaignWorlds()) {
        const bool runway = world == LevelCreator::WORLD_CAMPAIGN_RUNWAY;
        for (int m = 1; m <= MISSIONS_PER_WORLD; ++m)
            player.CampaignMissionCompleted(world, m, 1 + (m + variant) % 3,
                                            runway ? 100 + m + variant : 20000 + 100 * m + variant);
    }
    for (int i = 0; i < SAVED_LEVELS; ++i)
        player.AddSaveLevelData("Level " + std::to_string(i) + " of variant " + std::to_string(variant), "square",
                                "1horizontal", 12, 12, LargeLevel(i + variant), i % 4, 1000 + i + variant);
    player.setStars(3 * 5 * MISSIONS_PER_WORLD - variant);
    player.setGameReviewStatus(variant % 2 ? PlayerData::GAME_REVIEW_STATUS_DECLINED : PlayerData::GAME_REVIEW_STATUS_NONE);
    player.setFirstDayTime(1767225600);
}

} // namespace fullprogress
