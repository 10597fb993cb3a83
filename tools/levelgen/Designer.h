#pragma once
// What the campaign tables hold (worlds, groups, sizes, the telling first levels) and the
// designer that fills them with levels.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "tools/levelgen/LevelGeometry.h"
#include "tools/levelgen/Motifs.h"

namespace levelgen {

struct SizeClass {
    int rows, columns, count;
};

struct GroupSpec {
    std::string addOperation; // e.g. "AddHorizontalSquareLevel"
    std::string title;        // e.g. "horizontal squares"
    std::string mirrorType, tileType;
    std::vector<SizeClass> sizes;
    std::string telling; // raw string of the group's first level, or empty
};

struct WorldSpec {
    std::string key;        // short name: file names of the contact sheets
    std::string title;      // the name players see
    std::string worldName;  // "campaignRegular" ...
    std::string className;  // "CampaignRegularLevelsData"
    std::string buildOperation;
    std::string copyOf;     // key of the world whose levels this one repeats
    std::vector<GroupSpec> groups;
    // Design targets: share of a field's cells coloured, from the first to the last level of a group.
    double fillFrom = 0.3, fillTo = 0.55;
    bool oneTouch = false, gems = false, runway = false;
};

const std::vector<WorldSpec>& Worlds();

struct DesignedLevel {
    Level level;
    std::string family; // the drawing family, or "telling" for the fixed first levels
};

// Levels of one world, per group in table order.
using WorldLevels = std::vector<std::vector<DesignedLevel>>;

// Designs a world; deterministic for a given seed. Shapes in `avoidShapes` (keys of
// ShapeKeys, those of other worlds) are not used again; fixed first levels keep theirs.
WorldLevels DesignWorld(const WorldSpec& world, uint64_t seed, const std::set<std::string>& avoidShapes = {});

// The design view of a field (shared with the contact sheet).
FieldCtx MakeContext(const std::string& tileType, const std::string& mirrorType, int rows, int columns, bool runway);

// Rules every shipped level keeps; returns the broken rule or an empty string.
std::string CheckLevel(const WorldSpec& world, const Level& level, bool telling);

} // namespace levelgen
