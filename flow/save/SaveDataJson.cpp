/*
 * Turns a save record into a JSON object and back. Writing copies each field across; reading first
 * checks the set of member names, then converts the members one after another through helpers that
 * check type and range. A helper that meets a bad value throws, and FromJson catches that and
 * hands its text back as the result's error. JSON objects do not keep the record's map order, so
 * reading rebuilds it.
 */
#include "flow/save/SaveDataJson.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <map>
#include <set>

#include "content/LevelCreator.h"
#include "flow/SavedLevelData.h"

namespace save {
namespace {

using nlohmann::json;

// Carries the message from whichever helper failed up to the catch in FromJson, so the helpers can
// return plain values.
struct JsonError {
    std::string message;
};
[[noreturn]] void fail(const std::string& message) { throw JsonError{message}; }

// These names must match the ones ToJson writes: FromJson refuses a name outside the list and a
// record that lacks one of them.
const std::vector<std::string> MEMBERS = {"firstDayTime",     "stars",       "highestDifficultyCompletedPerMission",
                                          "bestTimePerMission", "savedLevelsData", "gameReviewStatus",
                                          "soundEnabled"};

template <class Map>
json progressToJson(const Map& map) {
    // Starts as an object so that an empty map becomes {} and not null, which progressFromJson
    // would refuse.
    json out = json::object();
    for (const auto& [world, inner] : map) {
        json values = json::object();
        for (const auto& [index, value] : inner) values[std::to_string(index)] = value;
        out[world] = std::move(values);
    }
    return out;
}

std::int64_t integer(const json& j, const std::string& what, std::int64_t min, std::int64_t max) {
    if (!j.is_number_integer()) fail(what + " must be an integer");
    // Must come before the signed read: 9223372036854775808 would wrap to the lowest 64-bit value
    // there and pass a full-range check. The cast relies on max not being negative.
    if (j.is_number_unsigned() && j.get<std::uint64_t>() > static_cast<std::uint64_t>(max))
        fail(what + " is out of range");
    const auto v = j.get<std::int64_t>();
    if (v < min || v > max) fail(what + " is out of range");
    return v;
}

// Returns its argument by reference, so a caller can check and use a value in one expression
// without copying it.
const json& object(const json& j, const std::string& what) {
    if (!j.is_object()) fail(what + " must be an object");
    return j;
}

// Mission indices as the game writes them: plain decimal, no sign or padding games.
std::int32_t indexKey(const std::string& key, const std::string& what) {
    std::int32_t v = 0;
    const char* end = key.data() + key.size();
    const auto [ptr, ec] = std::from_chars(key.data(), end, v);
    // Writing the number back must give the same text, which refuses "07" (7 comes back as "7").
    // So two different keys of one object cannot name the same index and overwrite each other in
    // progressFromJson.
    if (key.empty() || ec != std::errc() || ptr != end || std::to_string(v) != key)
        fail(what + ": key \"" + key + "\" is not a mission index");
    return v;
}

// Campaign worlds first, in campaign order; then any other names in name order.
std::vector<std::string> worldOrder(const json& map) {
    std::vector<std::string> order;
    for (const std::string& world : LevelCreator::campaignWorlds())
        if (map.contains(world)) order.push_back(world);
    for (const auto& [key, value] : map.items())
        if (std::find(order.begin(), order.end(), key) == order.end()) order.push_back(key);
    return order;
}

// min and max must lie within V, since the checked value is then cast to it.
template <class V>
OrderedMap<std::string, OrderedMap<std::int32_t, V>> progressFromJson(const json& j, const std::string& what,
                                                                       std::int64_t min, std::int64_t max) {
    object(j, what);
    OrderedMap<std::string, OrderedMap<std::int32_t, V>> out;
    for (const std::string& world : worldOrder(j)) {
        const std::string where = what + "." + world;
        const json& inner = object(j.at(world), where);
        // JSON keys come in text order, with "10" before "2"; this map sorts by number, so mission
        // 2 is added before 10.
        std::map<std::int32_t, V> sorted;
        for (const auto& [key, value] : inner.items())
            sorted[indexKey(key, where)] = static_cast<V>(integer(value, where + "." + key, min, max));
        OrderedMap<std::int32_t, V> values;
        for (const auto& [index, value] : sorted) values.set(index, value);
        out.set(world, std::move(values));
    }
    return out;
}

SaveData::LevelMap levelFromJson(const json& j, const std::string& what) {
    object(j, what);
    static const std::vector<std::string> usual = {
        SavedLevelData::KEY_NAME,     SavedLevelData::KEY_TILE_TYPE,
        SavedLevelData::KEY_MIRROR_TYPE, SavedLevelData::KEY_ROWS,
        SavedLevelData::KEY_COLUMNS,  SavedLevelData::KEY_RAW_DATA,
        SavedLevelData::KEY_HIGHEST_DIFFICULTY_COMPLETED, SavedLevelData::KEY_GOAL_BEST_VALUE,
        SavedLevelData::KEY_BEST_TIME};
    std::vector<std::string> order;
    // A usual key that is absent is skipped without an error; only the type of the values is
    // checked here, not whether they form a playable level.
    for (const std::string& key : usual)
        if (j.contains(key)) order.push_back(key);
    for (const auto& [key, value] : j.items())
        if (std::find(usual.begin(), usual.end(), key) == usual.end()) order.push_back(key);
    SaveData::LevelMap level;
    for (const std::string& key : order) {
        const json& value = j.at(key);
        if (!value.is_string()) fail(what + "." + key + " must be a string");
        level.set(key, value.get<std::string>());
    }
    return level;
}

} // namespace

json ToJson(const SaveData& d) {
    json out = json::object();
    out["firstDayTime"] = d.firstDayTime;
    out["stars"] = d.stars;
    out["highestDifficultyCompletedPerMission"] = progressToJson(d.highestDifficultyCompletedPerMission);
    out["bestTimePerMission"] = progressToJson(d.bestTimePerMission);
    json levels = json::array();
    for (const SaveData::LevelMap& level : d.savedLevelsData) {
        json m = json::object();
        for (const auto& [key, value] : level) m[key] = value;
        levels.push_back(std::move(m));
    }
    out["savedLevelsData"] = std::move(levels);
    out["gameReviewStatus"] = d.gameReviewStatus;
    out["soundEnabled"] = d.soundEnabled;
    return out;
}

FromJsonResult FromJson(const json& j) {
    FromJsonResult result;
    try {
        object(j, "the save record");
        for (const auto& [key, value] : j.items())
            if (std::find(MEMBERS.begin(), MEMBERS.end(), key) == MEMBERS.end()) fail("unknown member \"" + key + "\"");
        // After both loops the names are exactly the expected ones, so the at() calls below find
        // their member.
        for (const std::string& member : MEMBERS)
            if (!j.contains(member)) fail("member \"" + member + "\" is missing");

        constexpr std::int64_t i32min = std::numeric_limits<std::int32_t>::min();
        constexpr std::int64_t i32max = std::numeric_limits<std::int32_t>::max();
        constexpr std::int64_t i64min = std::numeric_limits<std::int64_t>::min();
        constexpr std::int64_t i64max = std::numeric_limits<std::int64_t>::max();
        // Filled locally and moved into the result last, so a failure halfway leaves result.data
        // empty.
        SaveData d;
        d.firstDayTime = integer(j.at("firstDayTime"), "firstDayTime", i64min, i64max);
        d.stars = static_cast<std::int32_t>(integer(j.at("stars"), "stars", i32min, i32max));
        d.highestDifficultyCompletedPerMission = progressFromJson<std::int32_t>(
            j.at("highestDifficultyCompletedPerMission"), "highestDifficultyCompletedPerMission", i32min, i32max);
        d.bestTimePerMission =
            progressFromJson<std::int64_t>(j.at("bestTimePerMission"), "bestTimePerMission", i64min, i64max);
        const json& levels = j.at("savedLevelsData");
        if (!levels.is_array()) fail("savedLevelsData must be an array");
        // The position goes into the message: a bad value in the third level is reported under
        // savedLevelsData[2].
        for (std::size_t i = 0; i < levels.size(); ++i)
            d.savedLevelsData.push_back(levelFromJson(levels[i], "savedLevelsData[" + std::to_string(i) + "]"));
        // Checked before the read because get throws the library's own exception on a wrong type,
        // and the catch below takes only JsonError.
        if (!j.at("gameReviewStatus").is_string()) fail("gameReviewStatus must be a string");
        d.gameReviewStatus = j.at("gameReviewStatus").get<std::string>();
        if (!j.at("soundEnabled").is_boolean()) fail("soundEnabled must be true or false");
        d.soundEnabled = j.at("soundEnabled").get<bool>();
        result.data = std::move(d);
    } catch (const JsonError& e) {
        result.error = e.message;
    }
    return result;
}

} // namespace save
