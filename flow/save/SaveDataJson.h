#pragma once
// The save record as one JSON object: the form `glintsave` shows and writes. Inner map
// keys (mission indices) are decimal strings; saved levels keep their string maps.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "flow/save/SaveData.h"

namespace save {

nlohmann::json ToJson(const SaveData& data);

struct FromJsonResult {
    std::optional<SaveData> data;
    std::string error; // one line naming what is wrong
};
// Takes exactly the seven members, each of its type. JSON objects carry no order, so
// the record's maps are laid out as the game writes them: campaign worlds in campaign
// order, missions by index, and a saved level's keys in their usual order; any other
// keys follow in name order.
FromJsonResult FromJson(const nlohmann::json& json);

} // namespace save
