/*
 * Passes the raw level strings of one campaign world on to wherever levels are collected. Each
 * Add…Level helper fixes a category, mirror type and tile shape and leaves only the raw string to
 * the caller. They all end in AddSpecificLevelData, which adds the world name and chooses between
 * the sink and the shared catalogue. The classes at the end differ here only in the world name
 * they pass to the base.
 */
#include "content/tables/CampaignLevelsTable.h"

#include "content/LevelCreator.h"
#include "content/LevelData.h"
#include "content/TileTypes.h"

CampaignLevelsTable::CampaignLevelsTable(std::string worldName, Sink sink)
    : p_worldName(std::move(worldName)), p_sink(std::move(sink)) {}

void CampaignLevelsTable::AddSpecificLevelData(const std::string& category, const std::string& mirrorType,
                                               const std::string& tileType, const std::string& rawData) {
    // A sink replaces the catalogue rather than adding to it, so a table can be read without a
    // LevelCreator. With neither of them the level is dropped without a message.
    if (p_sink) {
        p_sink(p_worldName, category, mirrorType, tileType, rawData);
    } else if (LevelCreator* catalogue = LevelCreator::instance()) {
        // The instance is looked up on every call, so without a sink the catalogue must exist by
        // the time levels are added, not when the table is constructed.
        catalogue->AddSpecificLevelData(p_worldName, category, mirrorType, tileType, rawData);
    }
}

void CampaignLevelsTable::AddHorizontalSquareLevel(const std::string& rawData) {
    // Category and mirror type name the same direction and have to be changed together.
    AddSpecificLevelData(LevelCreator::CATEGORY_1_MIRROR_HORIZONTAL, LevelData::MIRRORS_TYPE_1_HORIZONTAL,
                         TileTypes::TYPE_SQUARE, rawData);
}
void CampaignLevelsTable::AddVerticalSquareLevel(const std::string& rawData) {
    AddSpecificLevelData(LevelCreator::CATEGORY_1_MIRROR_VERTICAL, LevelData::MIRRORS_TYPE_1_VERTICAL,
                         TileTypes::TYPE_SQUARE, rawData);
}
void CampaignLevelsTable::AddPlusSquareLevel(const std::string& rawData) {
    // Levels with two mirrors share one category, whereas single mirrors have one for each
    // direction.
    AddSpecificLevelData(LevelCreator::CATEGORY_2_MIRRORS, LevelData::MIRRORS_TYPE_2, TileTypes::TYPE_SQUARE, rawData);
}
void CampaignLevelsTable::AddHorizontalTriangleLevel(const std::string& rawData) {
    AddSpecificLevelData(LevelCreator::CATEGORY_1_MIRROR_HORIZONTAL, LevelData::MIRRORS_TYPE_1_HORIZONTAL,
                         TileTypes::TYPE_TRIANGLE, rawData);
}
void CampaignLevelsTable::AddVerticalTriangleLevel(const std::string& rawData) {
    AddSpecificLevelData(LevelCreator::CATEGORY_1_MIRROR_VERTICAL, LevelData::MIRRORS_TYPE_1_VERTICAL,
                         TileTypes::TYPE_TRIANGLE, rawData);
}
void CampaignLevelsTable::AddPlusTriangleLevel(const std::string& rawData) {
    AddSpecificLevelData(LevelCreator::CATEGORY_2_MIRRORS, LevelData::MIRRORS_TYPE_2, TileTypes::TYPE_TRIANGLE, rawData);
}
void CampaignLevelsTable::AddHorizontalHexagonLevel(const std::string& rawData) {
    AddSpecificLevelData(LevelCreator::CATEGORY_1_MIRROR_HORIZONTAL, LevelData::MIRRORS_TYPE_1_HORIZONTAL,
                         TileTypes::TYPE_HEXAGON, rawData);
}
void CampaignLevelsTable::AddVerticalHexagonLevel(const std::string& rawData) {
    AddSpecificLevelData(LevelCreator::CATEGORY_1_MIRROR_VERTICAL, LevelData::MIRRORS_TYPE_1_VERTICAL,
                         TileTypes::TYPE_HEXAGON, rawData);
}
void CampaignLevelsTable::AddPlusHexagonLevel(const std::string& rawData) {
    AddSpecificLevelData(LevelCreator::CATEGORY_2_MIRRORS, LevelData::MIRRORS_TYPE_2, TileTypes::TYPE_HEXAGON, rawData);
}

// Construction only stores the world name and the sink; no level is added until an Add method is
// called.
CampaignRegularLevelsData::CampaignRegularLevelsData(Sink sink)
    : CampaignLevelsTable(LevelCreator::WORLD_CAMPAIGN_REGULAR, std::move(sink)) {}
CampaignOneTouchLevelsData::CampaignOneTouchLevelsData(Sink sink)
    : CampaignLevelsTable(LevelCreator::WORLD_CAMPAIGN_ONE_TOUCH, std::move(sink)) {}
CampaignMixedLevelsData::CampaignMixedLevelsData(Sink sink)
    : CampaignLevelsTable(LevelCreator::WORLD_CAMPAIGN_MIXED, std::move(sink)) {}
CampaignReverseLevelsData::CampaignReverseLevelsData(Sink sink)
    : CampaignLevelsTable(LevelCreator::WORLD_CAMPAIGN_REVERSE, std::move(sink)) {}
CampaignRunwayLevelsData::CampaignRunwayLevelsData(Sink sink)
    : CampaignLevelsTable(LevelCreator::WORLD_CAMPAIGN_RUNWAY, std::move(sink)) {}
