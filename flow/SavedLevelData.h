/*
 * Holds one level in memory and turns it into the map of texts that the save file keeps. SetData
 * fills the object, UpdateRawData and UpdateCompletionData change parts of it, and GetStringFormat
 * reads the result out. The two completion fields start at 0 and are merged rather than
 * overwritten, in SetData too.
 */
#pragma once
// One level the player drew in the editor and saved to My Levels.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "flow/save/OrderedMap.h"

class SavedLevelData {
public:
    // Keys of the string form kept in the save file, in the order they are written.
    static inline const std::string KEY_NAME = "name";
    static inline const std::string KEY_TILE_TYPE = "tileType";
    static inline const std::string KEY_MIRROR_TYPE = "mirrorType";
    static inline const std::string KEY_ROWS = "rows";
    static inline const std::string KEY_COLUMNS = "columns";
    static inline const std::string KEY_RAW_DATA = "rawData";
    static inline const std::string KEY_HIGHEST_DIFFICULTY_COMPLETED = "highestDifficultyCompleted";
    static inline const std::string KEY_GOAL_BEST_VALUE = "goalBestValue";
    // What older files call the best value.
    static inline const std::string KEY_BEST_TIME = "bestTime";

    void SetData(const std::string& name, const std::string& tileType, const std::string& mirrorType, std::int32_t rows,
                 std::int32_t columns, const std::string& rawData, std::int32_t highestDifficultyCompleted,
                 std::int64_t goalBestValue) {
        p_name = name;
        p_tileType = tileType;
        p_mirrorType = mirrorType;
        p_rows = rows;
        p_columns = columns;
        p_rawData = rawData;
        // Merged into the values already held, so SetData on an object in use does not bring back
        // a lower grade; a new object, holding 0 and 0, takes both as given.
        UpdateCompletionData(highestDifficultyCompleted, goalBestValue);
    }

    void UpdateRawData(const std::string& rawData) { p_rawData = rawData; }

    // Keeps the highest grade and the fastest time; 0 means "none yet" for both, so the
    // first completion is taken as it is, even at grade 0.
    void UpdateCompletionData(std::int32_t highestDifficultyCompleted, std::int64_t goalBestValue) {
        // With grade 1 and time 45000 held, a run of grade 2 and 50000 leaves 2 and 45000: each
        // value is judged by itself, so the pair need not come from one run.
        p_highestDifficultyCompleted = p_highestDifficultyCompleted == 0
                                           ? highestDifficultyCompleted
                                           : std::max(p_highestDifficultyCompleted, highestDifficultyCompleted);
        // The case for 0 is needed because 0 would win std::min against any real time, and no best
        // value would ever be stored.
        p_goalBestValue = p_goalBestValue == 0 ? goalBestValue : std::min(p_goalBestValue, goalBestValue);
    }

    // Numbers become decimal text because the map holds one value type. KEY_BEST_TIME is not
    // written; the best value goes out under KEY_GOAL_BEST_VALUE.
    OrderedMap<std::string, std::string> GetStringFormat() const {
        OrderedMap<std::string, std::string> m;
        m.set(KEY_NAME, p_name);
        m.set(KEY_TILE_TYPE, p_tileType);
        m.set(KEY_MIRROR_TYPE, p_mirrorType);
        m.set(KEY_ROWS, std::to_string(p_rows));
        m.set(KEY_COLUMNS, std::to_string(p_columns));
        m.set(KEY_RAW_DATA, p_rawData);
        m.set(KEY_HIGHEST_DIFFICULTY_COMPLETED, std::to_string(p_highestDifficultyCompleted));
        m.set(KEY_GOAL_BEST_VALUE, std::to_string(p_goalBestValue));
        return m;
    }

    // The text accessors return references into this object: they show later updates and must not
    // outlive it.
    const std::string& name() const { return p_name; }
    const std::string& tileType() const { return p_tileType; }
    const std::string& mirrorType() const { return p_mirrorType; }
    std::int32_t rows() const { return p_rows; }
    std::int32_t columns() const { return p_columns; }
    const std::string& rawData() const { return p_rawData; }
    std::int32_t highestDifficultyCompleted() const { return p_highestDifficultyCompleted; }
    std::int64_t goalBestValue() const { return p_goalBestValue; }

private:
    std::string p_name;
    std::string p_tileType;
    std::string p_mirrorType;
    std::int32_t p_rows = 0;
    std::int32_t p_columns = 0;
    std::string p_rawData;
    std::int32_t p_highestDifficultyCompleted = 0;
    std::int64_t p_goalBestValue = 0;
};
