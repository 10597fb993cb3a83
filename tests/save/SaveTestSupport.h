#pragma once
// Helpers shared by the save-file tests: fixture paths, whole-file reads and writes, and
// private temporary folders.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "flow/save/SaveData.h"

namespace savetest {

inline const std::vector<std::string> FIXTURES = {"empty", "progress", "migrated"};

// The path of a fixture in tests/fixtures/save. A missing one ends the test with its name
// (gtest reports the exception) instead of letting an empty read fail somewhere unrelated.
inline std::string fixture(const std::string& name) {
    const std::string path = std::string(GLINT_FIXTURES_DIR) + "/save/" + name;
    if (!std::filesystem::is_regular_file(path)) throw std::runtime_error("missing test fixture: " + path);
    return path;
}

inline std::vector<std::uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline nlohmann::json readJson(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

// A word for /bin/sh, whatever it contains.
inline std::string shellQuoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// The text the interop helper (tests/save/interop) writes for a record: one line per
// fact, in the collections' order.
inline std::string describe(const SaveData& d) {
    std::ostringstream s;
    s << "firstDayTime=" << d.firstDayTime << "\nstars=" << d.stars << "\n";
    for (const auto& [world, missions] : d.highestDifficultyCompletedPerMission) {
        s << "hd " << world << "\n";
        for (const auto& [k, v] : missions) s << "hd " << world << " " << k << " " << v << "\n";
    }
    for (const auto& [world, missions] : d.bestTimePerMission) {
        s << "best " << world << "\n";
        for (const auto& [k, v] : missions) s << "best " << world << " " << k << " " << v << "\n";
    }
    for (std::size_t i = 0; i < d.savedLevelsData.size(); ++i) {
        s << "level " << i << "\n";
        for (const auto& [k, v] : d.savedLevelsData[i]) s << "level " << i << " " << k << "=" << v << "\n";
    }
    s << "gameReviewStatus=" << d.gameReviewStatus << "\nsoundEnabled=" << (d.soundEnabled ? "true" : "false") << "\n";
    return s.str();
}

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "glint-save-XXXXXX").string();
        if (::mkdtemp(pattern.data())) p_path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(p_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return p_path; }
    std::string file(const std::string& name) const { return p_path + "/" + name; }
    // Names of the folder's entries, sorted.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(p_path)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::string p_path;
};

} // namespace savetest
