#pragma once
// The record stored in "save.dat" and its translation to and from the MS-NRBF stream.
// Its members, their names and their order are the file format: there is no version
// field, so nothing here may be renamed or reordered.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "flow/save/OrderedMap.h"

class PlayerData;

struct SaveData {
    // World name -> 0-based mission index -> value.
    using DifficultyMap = OrderedMap<std::string, OrderedMap<std::int32_t, std::int32_t>>;
    using BestValueMap = OrderedMap<std::string, OrderedMap<std::int32_t, std::int64_t>>;
    // One saved level in its string form.
    using LevelMap = OrderedMap<std::string, std::string>;

    std::int64_t firstDayTime = 0;
    std::int32_t stars = 0;
    DifficultyMap highestDifficultyCompletedPerMission;
    // Best times, or best points in Runway; the name is part of the format.
    BestValueMap bestTimePerMission;
    std::vector<LevelMap> savedLevelsData;
    std::string gameReviewStatus;
    bool soundEnabled = true;

    bool operator==(const SaveData&) const = default;
};

namespace save {

// Names the stream carries: the game's code library and the core library of the
// collections' element types.
inline const std::string GAME_LIBRARY = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline const std::string CORE_LIBRARY = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
inline const std::string SAVE_DATA_CLASS = "SaveData";

// The record's stream, laid out as the platform's serializer lays it out (see
// RecordCodec.h): equal strings are written once, so a file we write is the one that
// serializer writes for a record built from literals.
std::vector<std::uint8_t> Encode(const SaveData& data);
// The stream for the player's progress as it stands, read in place: the same bytes as
// Encode of the SaveData built from PlayerData's export members (see PlayerRecord.h).
std::vector<std::uint8_t> EncodeProgress(const PlayerData& player, bool soundEnabled);

struct DecodeResult {
    std::optional<SaveData> data;
    std::string error; // why the stream is not a readable save record
    // What the reader left out of `data` although the stream held it (a dictionary whose
    // pairs are gone, ...): the file must be kept before anything is saved over it.
    std::vector<std::string> losses;
};
// Reads a record from the start of `bytes`; bytes after the stream's end are ignored.
// Any layout of the record is read alike: objects in any order, strings shared or each
// its own record, metadata in full or referred to, records nested or not.
DecodeResult Decode(std::span<const std::uint8_t> bytes);

// The hash-table size a generic dictionary reports after `count` additions.
std::int32_t DictionaryHashSize(std::size_t count);

} // namespace save
