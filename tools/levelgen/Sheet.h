#pragma once
// Contact sheets: every level of a world drawn small with its catalogue id, so the
// designs can be looked over at a glance.
#include <string>
#include <vector>

#include "tools/levelgen/Designer.h"

namespace levelgen {

// Catalogue ids (playing order) of a world's table levels, per group and index, worked
// out the way the catalogue orders them at start-up.
std::vector<std::vector<int>> CatalogueIds(const WorldSpec& world, const WorldLevels& levels, int* passes = nullptr);

// Writes the sheet; `groups` limits it to some group indices (empty = all).
bool WriteSheet(const std::string& path, const WorldSpec& world, const WorldLevels& levels,
                const std::vector<int>& groups = {}, double zoom = 1.0);

} // namespace levelgen
