#pragma once
// A catalogue on its own node, with the current world and the saved levels under the
// test's control, and small hand-made level tables.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "content/LevelCreator.h"
#include "platform/Engine.h"
#include "platform/Node.h"

namespace content_test {

// A level string of the given size whose first `colored` cells are "b".
inline std::string MakeRaw(const std::string& tileType, int rows, int columns, int colored) {
    std::string raw = std::to_string(rows) + "_" + std::to_string(columns);
    const int cells = LevelData::CellCount(tileType, rows, columns);
    for (int i = 0; i < cells; ++i) raw += i < colored ? "_b" : "_w";
    return raw;
}

struct TableLevel {
    std::string world;
    std::string category;
    std::string tileType;
    std::string raw;
};

inline std::string MirrorTypeOf(const std::string& category) {
    if (category == LevelCreator::CATEGORY_1_MIRROR_VERTICAL) return LevelData::MIRRORS_TYPE_1_VERTICAL;
    if (category == LevelCreator::CATEGORY_2_MIRRORS) return LevelData::MIRRORS_TYPE_2;
    return LevelData::MIRRORS_TYPE_1_HORIZONTAL;
}

class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Engine::reset();
        LevelCreator::setCurrentWorldProvider([this] { return world; });
        LevelCreator::setSavedLevelProvider([this](int index) -> std::optional<LevelCreator::SavedLevelSource> {
            if (index < 0 || index >= static_cast<int>(saved.size())) return std::nullopt;
            return saved[index];
        });
        catalogue = platform::Node::create("LevelCreator")->addComponent<LevelCreator>();
    }
    void TearDown() override {
        LevelCreator::setCurrentWorldProvider({});
        LevelCreator::setSavedLevelProvider({});
        platform::Engine::reset();
    }

    // Every world gets at least one level of its own so that none is empty.
    void Build(std::vector<TableLevel> levels) {
        for (const std::string& w : LevelCreator::campaignWorlds()) {
            bool has = false;
            for (const auto& l : levels) has = has || l.world == w;
            if (has) continue;
            const bool runway = w == LevelCreator::WORLD_CAMPAIGN_RUNWAY;
            levels.push_back({w, runway ? LevelCreator::CATEGORY_1_MIRROR_VERTICAL : LevelCreator::CATEGORY_1_MIRROR_HORIZONTAL,
                              "square", runway ? MakeRaw("square", 8, 2, 3) : MakeRaw("square", 4, 4, 3)});
        }
        catalogue->Initiate([levels](LevelCreator& c) {
            for (const auto& l : levels) c.AddSpecificLevelData(l.world, l.category, MirrorTypeOf(l.category), l.tileType, l.raw);
        });
    }

    // `count` horizontal square levels with the given coloured cells (cycled).
    static std::vector<TableLevel> Squares(const std::string& world, int count, std::vector<int> colored = {3}) {
        std::vector<TableLevel> out;
        for (int i = 0; i < count; ++i)
            out.push_back({world, LevelCreator::CATEGORY_1_MIRROR_HORIZONTAL, "square",
                           MakeRaw("square", 5, 5, colored[i % colored.size()])});
        return out;
    }

    // `perGroup` levels of each mirror arrangement and tile shape, in table group order.
    static std::vector<TableLevel> AllGroups(const std::string& world, int perGroup, int colored = 2) {
        struct Group {
            std::string category, tileType;
            int rows, columns;
        };
        const std::vector<Group> groups = {
            {LevelCreator::CATEGORY_1_MIRROR_HORIZONTAL, "square", 4, 4}, {LevelCreator::CATEGORY_1_MIRROR_VERTICAL, "square", 8, 2},
            {LevelCreator::CATEGORY_2_MIRRORS, "square", 6, 3},           {LevelCreator::CATEGORY_1_MIRROR_HORIZONTAL, "triangle", 4, 9},
            {LevelCreator::CATEGORY_1_MIRROR_VERTICAL, "triangle", 7, 4}, {LevelCreator::CATEGORY_2_MIRRORS, "triangle", 4, 5},
            {LevelCreator::CATEGORY_1_MIRROR_HORIZONTAL, "hexagon", 4, 4}, {LevelCreator::CATEGORY_1_MIRROR_VERTICAL, "hexagon", 10, 3},
            {LevelCreator::CATEGORY_2_MIRRORS, "hexagon", 7, 4}};
        std::vector<TableLevel> out;
        for (const Group& g : groups)
            for (int i = 0; i < perGroup; ++i)
                out.push_back({world, g.category, g.tileType, MakeRaw(g.tileType, g.rows, g.columns, colored)});
        return out;
    }

    std::string world = LevelCreator::WORLD_NONE;
    std::vector<LevelCreator::SavedLevelSource> saved;
    LevelCreator* catalogue = nullptr;
};

} // namespace content_test
