// libFuzzer target: the validating level reader, which takes raw level strings from the
// save file, the editor and the tools. Input: "TILETYPE|MIRRORTYPE|RAW" (missing parts
// take "square" and "2"). It must never crash, a rejection must say why, and an accepted
// level must be consistent and come back unchanged through its own raw string.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "content/LevelCreator.h"
#include "content/LevelData.h"
#include "platform/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::Log::setPrinting(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::string tileType = "square", mirrorType = "2", raw = input;
    if (const auto a = input.find('|'); a != std::string::npos) {
        tileType = input.substr(0, a);
        raw = input.substr(a + 1);
        if (const auto b = raw.find('|'); b != std::string::npos) {
            mirrorType = raw.substr(0, b);
            raw = raw.substr(b + 1);
        }
    }
    std::string error;
    const std::optional<LevelData> level = LevelData::TryParse("custom", mirrorType, tileType, raw, error);
    if (!level) {
        if (error.empty()) std::abort(); // a rejection always says why
        return 0;
    }
    if (!error.empty()) std::abort();

    // Every row has the cells its shape allows, and the counts agree.
    const auto& cells = level->colorsPerTile();
    if (static_cast<int>(cells.size()) != level->rows()) std::abort();
    int total = 0, colored = 0;
    for (int r = 0; r < level->rows(); ++r) {
        const auto& row = cells[static_cast<std::size_t>(r)];
        if (static_cast<int>(row.size()) != LevelCreator::GetMaxColumnsInRow(tileType, r, level->columns())) std::abort();
        for (const std::string& code : row) {
            if (code != "fill" && code != "fillGem" && code != "blank") std::abort();
            colored += code != "blank";
        }
        total += static_cast<int>(row.size());
    }
    if (total != LevelData::CellCount(tileType, level->rows(), level->columns())) std::abort();
    if (colored != level->totalColoredTiles()) std::abort();

    // Written back and read again, it is the same level.
    const std::string written = level->ToRawString();
    const std::optional<LevelData> again = LevelData::TryParse("custom", mirrorType, tileType, written, error);
    if (!again || again->rows() != level->rows() || again->columns() != level->columns() ||
        again->colorsPerTile() != cells || again->ToRawString() != written)
        std::abort();
    return 0;
}
