/*
 * Holds mission results, stars and saved levels in memory and converts them to and from the maps
 * the save file uses. Results live in one vector per campaign world, with mission ID n at position
 * n - 1, so recording a late mission first fills the positions before it. Stars are split between
 * the counter and an owed amount, and the saved figure is their sum. Importing replaces the
 * campaign lists but appends saved levels, so an object already in use needs Init or ResetData
 * before a load.
 */
#include "flow/PlayerData.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "content/LevelCreator.h"
#include "content/Worlds.h"
#include "platform/Log.h"

using platform::Log;

namespace {

// A filler entry's best value in the timed worlds: any real time beats it.
constexpr std::int64_t FILLER_BEST_TIME = PlayerData::MAX_BEST_VALUE;

const std::string IMPORT_ERROR = "campaign missions status loading data error";

// The whole text must be a number that fits T: null, empty text, trailing characters and overflow
// give nullopt. "12" gives 12, while "12a" stops at the a and is refused, as is a leading space or
// plus sign.
template <class T>
std::optional<T> parseDecimal(const std::string* text) {
    if (!text || text->empty()) return std::nullopt;
    T value{};
    const char* end = text->data() + text->size();
    const auto [ptr, ec] = std::from_chars(text->data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// campaignMissionsStatus returns a reference, so an unknown world needs a list that outlives the
// call.
const std::vector<PlayerData::CampaignMissionStatus>& emptyList() {
    static const std::vector<PlayerData::CampaignMissionStatus> list;
    return list;
}

} // namespace

// Multiplies the campaign mission count by the best grade, 3, so 40 missions give 120. The product
// is formed in 64 bits and capped before narrowing. The result is at least 3, so the bounds
// std::clamp gets in setStars are in order.
std::int32_t PlayerData::MaxStars() {
    constexpr std::int32_t WITHOUT_CATALOGUE = 1000000;
    const LevelCreator* creator = LevelCreator::instance();
    if (!creator) return WITHOUT_CATALOGUE;
    std::int64_t missions = 0;
    for (const std::string& world : LevelCreator::campaignWorlds())
        missions += static_cast<std::int64_t>(creator->campaignMissionsData(world).size());
    // An empty catalogue counts as none, since a limit of 0 would make setStars wipe the counter.
    if (missions == 0) return WITHOUT_CATALOGUE;
    return static_cast<std::int32_t>(std::min<std::int64_t>(missions * MAX_DIFFICULTY, WITHOUT_CATALOGUE));
}

void PlayerData::setStars(std::int32_t stars) { p_stars = std::clamp(stars, 0, MaxStars()); }

// The empty lists matter: CampaignMissionCompleted and SetCampaignMissionsStatus treat a world
// without a key here as invalid, so a bare clear() would make them refuse its results.
void PlayerData::ClearCampaignMissionsStatus() {
    p_campaignMissionsStatus.clear();
    for (const std::string& world : LevelCreator::campaignWorlds()) p_campaignMissionsStatus[world];
}

void PlayerData::Init() {
    p_stars = 0;
    p_starsOwed = 0;
    p_gradePaidInAttempts.clear();
    ClearCampaignMissionsStatus();
    p_savedLevelsData.clear();
}

// Unlike Init, this also returns the rating status to none, so the prompt can become due again.
// Both leave the first-day time alone.
void PlayerData::ResetData() {
    p_stars = 0;
    p_starsOwed = 0;
    p_gradePaidInAttempts.clear();
    ClearCampaignMissionsStatus();
    p_savedLevelsData.clear();
    p_gameReviewStatus = GAME_REVIEW_STATUS_NONE;
}

// ---- stars ---------------------------------------------------------------------------------

void PlayerData::AddStarsOwed(std::int32_t stars) {
    if (stars > 0) p_starsOwed = static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{p_starsOwed} + stars, INT32_MAX));
}

// While stars are owed, starsToSave stays the same: a counter of 10 with 3 owed becomes 11 with 2,
// still 13. With nothing owed the counter still goes up by one.
void PlayerData::PayOwedStar() {
    if (p_stars < INT32_MAX) ++p_stars;
    if (p_starsOwed > 0) --p_starsOwed;
}

std::int32_t PlayerData::starsToSave() const {
    return static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{p_stars} + p_starsOwed, INT32_MAX));
}

// Takes the higher of the two sources: a mission recorded at grade 1 whose unfinished attempt paid
// up to 3 gives 3.
std::int32_t PlayerData::GradePaidForMission(const std::string& world, std::int32_t missionID) const {
    std::int32_t grade = GetHighestDifficultyCompletedInCamapginMission(world, missionID);
    if (auto w = p_gradePaidInAttempts.find(world); w != p_gradePaidInAttempts.end())
        if (auto m = w->second.find(missionID); m != w->second.end()) grade = std::max(grade, m->second);
    return grade;
}

// A new entry starts at 0 and can only rise, so a weaker later attempt does not make the same
// stars payable again.
void PlayerData::SetGradePaidInAttempt(const std::string& world, std::int32_t missionID, std::int32_t grade) {
    std::int32_t& paid = p_gradePaidInAttempts[world][missionID];
    paid = std::max(paid, grade);
}

// Compares with the record as it is now: 3 paid over a record of 2 is listed, and drops out once
// the record reaches 3.
std::map<std::string, std::map<std::int32_t, std::int32_t>> PlayerData::gradesPaidBeyondRecord() const {
    std::map<std::string, std::map<std::int32_t, std::int32_t>> out;
    for (const auto& [world, missions] : p_gradePaidInAttempts)
        for (const auto& [mission, grade] : missions)
            if (grade > GetHighestDifficultyCompletedInCamapginMission(world, mission)) out[world][mission] = grade;
    return out;
}

// ---- campaign progress -------------------------------------------------------------------

const std::vector<PlayerData::CampaignMissionStatus>& PlayerData::campaignMissionsStatus(const std::string& world) const {
    auto it = p_campaignMissionsStatus.find(world);
    return it == p_campaignMissionsStatus.end() ? emptyList() : it->second;
}

bool PlayerData::CampaignMissionCompleted(const std::string& world, std::int32_t missionID, std::int32_t difficulty,
                                          std::int64_t goalValue) {
    // Uses find because operator[] would create a list for a mistyped world and so make it valid.
    auto it = p_campaignMissionsStatus.find(world);
    if (it == p_campaignMissionsStatus.end()) {
        Log::error("invalid world " + world);
        return false;
    }
    if (missionID < 1) {
        Log::error("invalid missionID " + std::to_string(missionID));
        return false;
    }
    // Points count up from nothing; times count down from the filler.
    const WorldRecord* record = Worlds::Find(world);
    const bool runway = record && record->timer == WorldTimer::Runway;
    std::vector<CampaignMissionStatus>& list = it->second;
    // Keeps position and ID in step: finishing mission 3 on an empty list adds IDs 1, 2 and 3 at
    // grade 0, and then the third is updated below.
    while (list.size() < static_cast<std::size_t>(missionID))
        list.push_back({static_cast<std::int32_t>(list.size() + 1), 0, runway ? 0 : FILLER_BEST_TIME});

    CampaignMissionStatus& entry = list[static_cast<std::size_t>(missionID - 1)];
    bool improved;
    // Higher is better in Runway, lower elsewhere, and a tie is no improvement. A first time of 42
    // beats the filler 999999999 and returns true; a first Runway score of 0 equals its filler and
    // returns false.
    if (runway) {
        improved = goalValue > entry.goalBestValue;
        entry.goalBestValue = std::max(entry.goalBestValue, goalValue);
    } else {
        improved = goalValue < entry.goalBestValue;
        entry.goalBestValue = std::min(entry.goalBestValue, goalValue);
    }
    // Grade and best value may come from different runs: a slow finish at grade 3 raises the
    // grade, keeps the older best time and returns false.
    entry.highestDifficultyCompleted = std::max(entry.highestDifficultyCompleted, difficulty);
    return improved;
}

bool PlayerData::DidCompleteCampaignMission(const std::string& world, std::int32_t missionID) const {
    return GetHighestDifficultyCompletedInCamapginMission(world, missionID) > 0;
}

std::int32_t PlayerData::GetHighestDifficultyCompletedInCamapginMission(const std::string& world,
                                                                        std::int32_t missionID) const {
    const auto& list = campaignMissionsStatus(world);
    if (missionID < 1 || list.size() < static_cast<std::size_t>(missionID)) return 0;
    return list[static_cast<std::size_t>(missionID - 1)].highestDifficultyCompleted;
}

// Works from the last entry: mission 4 at grade 2 gives 5, at grade 0 it gives 4 again.
std::int32_t PlayerData::GetFirstIncompleteCampaignMissionID(const std::string& world) const {
    const auto& list = campaignMissionsStatus(world);
    if (list.empty()) return 1;
    const CampaignMissionStatus& last = list.back();
    // Must come before the + 1 below, because a finished campaign has no next mission to offer.
    if (DidCompleteCampaignInDifficulty(world, 1)) return last.missionID;
    return last.highestDifficultyCompleted != 0 ? last.missionID + 1 : last.missionID;
}

bool PlayerData::DidCompleteCampaignInDifficulty(const std::string& world, std::int32_t difficulty) const {
    if (difficulty < 1 || difficulty > 3) Log::error("invalid difficulty " + std::to_string(difficulty));
    // The current world's catalogue decides which mission is the last, whatever world is
    // passed: every caller passes the current world.
    const LevelCreator* creator = LevelCreator::instance();
    const CampaignMissionData* lastMission = creator ? creator->lastMissionData() : nullptr;
    if (!lastMission) {
        Log::error("the current world has no missions");
        return false;
    }
    // The last mission's ID doubles as the list length needed: with n = 20 the grade is read at
    // position 19, and a shorter list means that mission was not reached. Earlier grades are not
    // looked at.
    const std::int32_t n = lastMission->missionID();
    const auto& list = campaignMissionsStatus(world);
    if (n < 1 || list.size() < static_cast<std::size_t>(n)) return false;
    return list[static_cast<std::size_t>(n - 1)].highestDifficultyCompleted >= difficulty;
}

// ---- saved levels ------------------------------------------------------------------------

void PlayerData::AddSaveLevelData(const std::string& name, const std::string& tileType, const std::string& mirrorType,
                                  std::int32_t rows, std::int32_t columns, const std::string& rawData,
                                  std::int32_t highestDifficultyCompleted, std::int64_t bestTime) {
    SavedLevelData level;
    level.SetData(name, tileType, mirrorType, rows, columns, rawData, highestDifficultyCompleted, bestTime);
    p_savedLevelsData.push_back(std::move(level));
}

// Later levels move down by one: deleting 1 out of 0 to 3 turns 2 into 1 and 3 into 2, so an index
// kept for a later level must be adjusted.
void PlayerData::DeleteSavedLevelData(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= p_savedLevelsData.size()) {
        Log::error("invalid index");
        return;
    }
    p_savedLevelsData.erase(p_savedLevelsData.begin() + index);
}

void PlayerData::UpdateSavedLevelRawData(int index, const std::string& rawData) {
    if (index < 0 || static_cast<std::size_t>(index) >= p_savedLevelsData.size()) {
        Log::error("invalid index " + std::to_string(index));
        return;
    }
    p_savedLevelsData[static_cast<std::size_t>(index)].UpdateRawData(rawData);
}

void PlayerData::UpdateSavedLevelCompletionData(int index, std::int32_t highestDifficultyCompleted,
                                                std::int64_t goalBestValue) {
    if (index < 0 || static_cast<std::size_t>(index) >= p_savedLevelsData.size()) {
        Log::error("invalid index " + std::to_string(index));
        return;
    }
    p_savedLevelsData[static_cast<std::size_t>(index)].UpdateCompletionData(highestDifficultyCompleted, goalBestValue);
}

// ---- export and import -------------------------------------------------------------------

PlayerData::DifficultyMap PlayerData::highestDifficultyCompletedPerMission() const {
    // Keys are list positions, so mission 1 is exported under 0, and SetCampaignMissionsStatus
    // adds the 1 back.
    DifficultyMap out;
    for (const std::string& world : LevelCreator::campaignWorlds()) {
        OrderedMap<std::int32_t, std::int32_t> inner;
        const auto& list = campaignMissionsStatus(world);
        for (std::size_t i = 0; i < list.size(); ++i)
            inner.set(static_cast<std::int32_t>(i), list[i].highestDifficultyCompleted);
        out.set(world, std::move(inner));
    }
    return out;
}

// Walks the same lists as highestDifficultyCompletedPerMission, giving equal counts per world,
// which the import checks. Progress must not change between the two exports.
PlayerData::BestValueMap PlayerData::goalBestValuePerMission() const {
    BestValueMap out;
    for (const std::string& world : LevelCreator::campaignWorlds()) {
        OrderedMap<std::int32_t, std::int64_t> inner;
        const auto& list = campaignMissionsStatus(world);
        for (std::size_t i = 0; i < list.size(); ++i) inner.set(static_cast<std::int32_t>(i), list[i].goalBestValue);
        out.set(world, std::move(inner));
    }
    return out;
}

std::vector<PlayerData::LevelStringMap> PlayerData::savedLevelsDataForExport() const {
    std::vector<LevelStringMap> out;
    for (const SavedLevelData& level : p_savedLevelsData) out.push_back(level.GetStringFormat());
    return out;
}

// Works in two passes: the first reports worlds whose grades and best values do not fit together,
// the second rebuilds the lists from what can be paired. Stars and grades paid in attempts are
// left alone.
bool PlayerData::SetCampaignMissionsStatus(const DifficultyMap& highestDifficulties, const BestValueMap& bestValues) {
    bool ok = true;
    for (const std::string& world : LevelCreator::campaignWorlds()) {
        const auto* difficulties = highestDifficulties.find(world);
        if (!difficulties) continue;
        const auto* best = bestValues.find(world);
        if (!best || best->size() != difficulties->size()) {
            Log::error(IMPORT_ERROR);
            ok = false;
        }
    }
    // Best values of a world without its grades (its grades' table was lost) cannot be
    // taken over: that too is a loss.
    for (const auto& [world, best] : bestValues)
        if (!best.empty() && !highestDifficulties.find(world)) {
            Log::error(IMPORT_ERROR);
            ok = false;
        }

    // From here the old progress is gone, even when the result is false.
    ClearCampaignMissionsStatus();
    for (const auto& [world, difficulties] : highestDifficulties) {
        auto list = p_campaignMissionsStatus.find(world);
        if (list == p_campaignMissionsStatus.end()) {
            Log::error(IMPORT_ERROR); // not a campaign world: nothing to keep it in
            ok = false;
            continue;
        }
        const auto* best = bestValues.find(world);
        // A count mismatch was already logged in the first pass, so the loop logs only when the
        // counts agree but the keys do not.
        const bool countsMatch = best && best->size() == difficulties.size();
        // Missions must run from index 0 without gaps; progress after a gap is dropped.
        for (std::size_t k = 0; k < difficulties.size(); ++k) {
            const auto index = static_cast<std::int32_t>(k);
            const std::int32_t* difficulty = difficulties.find(index);
            const std::int64_t* value = best ? best->find(index) : nullptr;
            // Grades for 0, 1, 2 with best values for 0, 1 keep missions 1 and 2. If both maps
            // hold 0, 1 and 3, the counts agree but the missing 2 ends the loop, again after two
            // missions.
            if (!difficulty || !value) {
                if (countsMatch) Log::error(IMPORT_ERROR);
                ok = false;
                break;
            }
            list->second.push_back({index + 1, *difficulty, *value});
        }
    }
    return ok;
}

// A refused level closes up the numbering: starting from no levels, if input 1 of 0 to 2 is
// refused, input 2 becomes saved level 1, while the log names the input index.
bool PlayerData::SetSavedLevelsData(const std::vector<LevelStringMap>& levels) {
    bool ok = true;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelStringMap& m = levels[i];
        const std::string* name = m.find(SavedLevelData::KEY_NAME);
        const std::string* tileType = m.find(SavedLevelData::KEY_TILE_TYPE);
        const std::string* mirrorType = m.find(SavedLevelData::KEY_MIRROR_TYPE);
        const std::string* rawData = m.find(SavedLevelData::KEY_RAW_DATA);
        const auto rows = parseDecimal<std::int32_t>(m.find(SavedLevelData::KEY_ROWS));
        const auto columns = parseDecimal<std::int32_t>(m.find(SavedLevelData::KEY_COLUMNS));
        const auto difficulty = parseDecimal<std::int32_t>(m.find(SavedLevelData::KEY_HIGHEST_DIFFICULTY_COMPLETED));
        std::optional<std::int64_t> best;
        // KEY_BEST_TIME wins when present; if its text is unreadable the level is refused without
        // trying KEY_GOAL_BEST_VALUE.
        if (const std::string* bestTime = m.find(SavedLevelData::KEY_BEST_TIME)) {
            best = parseDecimal<std::int64_t>(bestTime);
            Log::info("MIGRATED");
        } else {
            best = parseDecimal<std::int64_t>(m.find(SavedLevelData::KEY_GOAL_BEST_VALUE));
        }
        // Tests whether each value was found, not what it is, so a difficulty of 0 passes.
        if (!name || !tileType || !mirrorType || !rawData || !rows || !columns || !difficulty || !best) {
            // A level that cannot be rebuilt is left out rather than guessed at.
            Log::error("invalid saved level data at index " + std::to_string(i));
            ok = false;
            continue;
        }
        AddSaveLevelData(*name, *tileType, *mirrorType, *rows, *columns, *rawData, *difficulty, *best);
    }
    return ok;
}
