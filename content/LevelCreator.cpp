/*
 * Builds the catalogue of campaign levels and hands out the level to play, whatever its source.
 * Initiate collects the table strings into one unsorted list per world, then CreateLevelsData
 * orders each list by rotating through tile types and categories and numbers the levels from 1.
 * GetLevelData picks the source from the current world: the ordered campaign lists, the editor's
 * level, the Endless level or a saved one. The editor and Endless levels exist only after
 * CreateEditorBlankLevel or CreateRandomLevel has stored one, and the last saved level read is
 * cached until CustomLevelsAltered drops it.
 */
#include "content/LevelCreator.h"

#include <algorithm>
#include <cmath>

#include "content/TileTypes.h"
#include "content/tables/CampaignLevelsTable.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace {

// One provider shared by every LevelCreator. It is built on first use and stays empty until set,
// so callers test it before calling.
LevelCreator::SavedLevelProvider& SavedProvider() {
    static LevelCreator::SavedLevelProvider provider;
    return provider;
}

// Lookups return lists by reference, so an unknown world needs a list that outlives the call.
const std::vector<LevelDataPtr>& NoLevels() {
    static const std::vector<LevelDataPtr> empty;
    return empty;
}

// Which tile types and categories the ordering brings in, and when.
struct OrderingPlan {
    // Categories in rotation from the first pass; CreateLevelsData appends to its own copy of the
    // plan.
    std::vector<std::string> categories;
    // The triggers are counts of levels already placed in the world, not level ids or pass
    // numbers.
    int triangleTrigger;
    int hexagonTrigger;
    bool addsCategories;
};

// Why a table string is unfit, or empty: a table level must have exactly one code per
// cell and a size allowed for its own mirror type. `level` is the string as SetData read it.
std::string CheckTableLevel(const std::string& mirrorType, const std::string& tileType, const std::string& raw,
                            const LevelData& level) {
    std::size_t codes = 0;
    // Validate also counts the cell codes, which the comparison below needs; an empty result means
    // it found no problem.
    if (std::string problem = LevelData::Validate(mirrorType, tileType, raw, &codes); !problem.empty())
        return problem;
    const int cells = LevelData::CellCount(tileType, level.rows(), level.columns());
    if (codes != static_cast<std::size_t>(cells))
        return std::to_string(codes) + " cell codes for " + std::to_string(cells) + " cells";
    return {};
}

// In the Runway world hexagons join once 3 levels are placed and triangles once 7 are, and the
// category stays the same throughout. Any world not named here gets the last plan.
OrderingPlan PlanFor(const std::string& world) {
    if (world == LevelCreator::WORLD_CAMPAIGN_RUNWAY) return {{LevelCreator::CATEGORY_1_MIRROR_VERTICAL}, 7, 3, false};
    if (world == LevelCreator::WORLD_CAMPAIGN_REVERSE)
        return {{LevelCreator::CATEGORY_1_MIRROR_HORIZONTAL}, 3, 5, true};
    return {{LevelCreator::CATEGORY_1_MIRROR_HORIZONTAL}, 5, 11, true};
}

} // namespace

// ---- hooks ----------------------------------------------------------------------------

void LevelCreator::setSavedLevelProvider(SavedLevelProvider provider) { SavedProvider() = std::move(provider); }

std::vector<std::string> LevelCreator::campaignWorlds() { return Worlds::campaignWorlds(); }

// A name without a world record counts as no campaign world.
bool LevelCreator::IsCampaignWorld(const std::string& world) {
    const WorldRecord* w = Worlds::Find(world);
    return w && w->campaign;
}

// ---- building -------------------------------------------------------------------------

void LevelCreator::Initiate() {
    Initiate([](LevelCreator& catalogue) {
        // Turns each table entry into an AddSpecificLevelData call. Entries keep their table
        // order, which later decides which of several matching levels is placed first.
        const CampaignLevelsTable::Sink sink = [&catalogue](const std::string& world, const std::string& category,
                                                            const std::string& mirrorType,
                                                            const std::string& tileType, const std::string& raw) {
            catalogue.AddSpecificLevelData(world, category, mirrorType, tileType, raw);
        };
        CampaignRegularLevelsData(sink).CreateCampaignRegularLevels();
        CampaignOneTouchLevelsData(sink).CreateCampaignOneTouchLevels();
        CampaignMixedLevelsData(sink).CreateCampaignMixedLevels();
        CampaignReverseLevelsData(sink).CreateCampaignReverseLevels();
        CampaignRunwayLevelsData(sink).CreateCampaignRunwayLevels();
    });
}

void LevelCreator::Initiate(const std::function<void(LevelCreator&)>& registerLevels) {
    // Building twice must not register every level twice.
    p_unsortedLevelsData.clear();
    // The ordering marks levels as added on the level objects themselves. Registering again
    // creates new objects, so no mark from an earlier build survives to hide a level.
    p_levelsData.clear();
    p_campaignMissionsData.clear();
    p_campaignRegularFirstLevelTypeTracker.clear();
    p_orderingPasses.clear();

    if (registerLevels) registerLevels(*this);
    p_randomLevelCreator = RandomLevelCreator();
    // Has to follow registration, because it picks from the unsorted lists filled there.
    CreateLevelsData();
    CreateCampaignMissionsData();
}

void LevelCreator::AddSpecificLevelData(const std::string& campaignWorld, const std::string& category,
                                        const std::string& mirrorType, const std::string& tileType,
                                        const std::string& rawData) {
    // Marks the first Regular level of each mirror type in table order, which need not be the
    // first one in play order.
    bool firstOfMirrorType = false;
    if (campaignWorld == WORLD_CAMPAIGN_REGULAR && !p_campaignRegularFirstLevelTypeTracker.contains(mirrorType)) {
        firstOfMirrorType = true;
        p_campaignRegularFirstLevelTypeTracker[mirrorType] = true;
    }

    // Table strings are trusted, but an authoring slip should show at start-up rather
    // than as a strangely drawn board. The string is read once; the check reuses it.
    auto level = std::make_shared<LevelData>();
    level->SetData(category, mirrorType, tileType, firstOfMirrorType, rawData);
    const std::string problem = CheckTableLevel(mirrorType, tileType, rawData, *level);
    // A problem is only logged and the level is still added below. The entry number counts from 1
    // within its world, so it is taken before the push.
    if (!problem.empty())
        platform::Log::error("level table " + campaignWorld + " entry " +
                             std::to_string(p_unsortedLevelsData[campaignWorld].size() + 1) + ": " + problem);
    p_unsortedLevelsData[campaignWorld].push_back(std::move(level));
}

// Orders each world by passes. A pass moves to the next tile type, and to the next category after
// a full round of types, then places at most one level: the first unplaced one in the table
// matching both.
void LevelCreator::CreateLevelsData() {
    for (const std::string& world : campaignWorlds()) {
        OrderingPlan plan = PlanFor(world);
        std::vector<std::string> tileTypes{TileTypes::TYPE_SQUARE};
        std::vector<LevelDataPtr>& levels = p_levelsData[world];
        levels.clear();

        const auto table = p_unsortedLevelsData.find(world);
        if (table == p_unsortedLevelsData.end() || table->second.empty()) {
            // The world keeps an empty list, so lookups in it find nothing instead of failing.
            platform::Log::error("no levels in world " + world);
            p_orderingPasses[world] = 0;
            continue;
        }
        const std::vector<LevelDataPtr>& unsorted = table->second;

        int pass = 0;
        size_t t = 0, k = 0;
        // Passes that find no match place nothing, so the list may never reach full length. The
        // cap of 5000 passes ends the loop then, and levels whose type or category never came up
        // stay out of the list.
        while (pass <= 4999 && levels.size() < unsorted.size()) {
            // Advancing comes before the pick. With one type and one category, the first pass
            // steps t to 1, wraps it to 0, and wraps k from 1 to 0, so it starts at the first
            // pair.
            ++t;
            if (t >= tileTypes.size()) {
                t = 0;
                ++k;
                if (k >= plan.categories.size()) k = 0;
            }
            // Tested before the pick against the levels placed so far: a pass that places
            // nothing tests the same count again and so adds the same name twice.
            const int placed = static_cast<int>(levels.size());
            // A type added here goes to the end of the rotation. In the Regular world the pass
            // that finds 5 levels placed still picks a square, and the next one looks for a
            // triangle.
            if (placed == plan.triangleTrigger)
                tileTypes.push_back(TileTypes::TYPE_TRIANGLE);
            else if (placed == plan.hexagonTrigger)
                tileTypes.push_back(TileTypes::TYPE_HEXAGON);
            // Single vertical mirrors join at 10 placed levels and two mirrors at 20; a plan
            // without this flag keeps its first category.
            if (plan.addsCategories) {
                if (placed == 10)
                    plan.categories.push_back(CATEGORY_1_MIRROR_VERTICAL);
                else if (placed == 20)
                    plan.categories.push_back(CATEGORY_2_MIRRORS);
            }

            // These references are taken after the push_back calls, which may move the vectors'
            // storage.
            const std::string& tileType = tileTypes[t];
            const std::string& category = plan.categories[k];
            for (const LevelDataPtr& level : unsorted) {
                if (level->wasAddedToLevelsList() || level->tileType() != tileType || level->category() != category)
                    continue;
                level->setWasAddedToLevelsList(true);
                // The id is the list index plus 1, which the direct lookup in FindCampaignLevel
                // relies on.
                level->setLevelID(placed + 1);
                levels.push_back(level);
                break;
            }
            ++pass;
        }
        p_orderingPasses[world] = pass;
    }
}

// ---- lookups --------------------------------------------------------------------------

LevelDataPtr LevelCreator::FindCampaignLevel(const std::string& campaignWorld, int levelID) const {
    const auto& levels = levelsData(campaignWorld);
    // Ids are positions + 1, so look there first.
    if (levelID >= 1 && levelID <= static_cast<int>(levels.size()) && levels[levelID - 1]->levelID() == levelID)
        return levels[levelID - 1];
    for (const LevelDataPtr& level : levels)
        if (level->levelID() == levelID) return level;
    return nullptr;
}

// The current world decides the source. The world argument matters only for campaign levels, and
// for saved levels the id is the index of the save. The None case returns Regular level 100
// whatever was asked. The result can be null, so callers must check it.
LevelDataPtr LevelCreator::GetLevelData(const std::string& campaignWorld, int levelID) {
    switch (Worlds::current().levels) {
    case WorldLevels::Editor: return p_editorLevelData;
    case WorldLevels::Random: return p_randomLevelData;
    case WorldLevels::None: return FindCampaignLevel(WORLD_CAMPAIGN_REGULAR, 100);
    case WorldLevels::Saved: return GetCustomLevelData(levelID);
    case WorldLevels::Campaign: break;
    case WorldLevels::Unknown:
        platform::Log::error("invalid levelID or world");
        return nullptr;
    }
    return FindCampaignLevel(campaignWorld, levelID);
}

LevelDataPtr LevelCreator::GetCustomLevelData(int index) {
    // The cached level's own id serves as the key, so repeated requests for one index skip the
    // provider and the parsing.
    if (p_lastCustomLevelData && p_lastCustomLevelData->levelID() == index) return p_lastCustomLevelData;
    const auto& provider = SavedProvider();
    const std::optional<SavedLevelSource> saved = provider ? provider(index) : std::nullopt;
    if (!saved) {
        platform::Log::error("invalid levelID or world");
        return nullptr;
    }
    // Saved levels come from the save file, so they are read with the validating reader;
    // an unreadable one is left untouched in the save and simply not offered.
    std::string error;
    std::optional<LevelData> parsed = LevelData::TryParse("", saved->mirrorType, saved->tileType, saved->rawData, error);
    if (!parsed) {
        platform::Log::warning("saved level " + std::to_string(index) + " cannot be read: " + error);
        return nullptr;
    }
    auto level = std::make_shared<LevelData>(std::move(*parsed));
    // Without this id the cache test above could not recognise the level on the next call.
    level->setLevelID(index);
    p_lastCustomLevelData = level;
    return level;
}

void LevelCreator::CreateEditorBlankLevel(int rows, int columns, const std::string& tileType,
                                          const std::string& mirrorType) {
    int cells = rows * columns;
    // Every even row, counted from 0, is one cell short. With 5 rows and 4 columns, rows 0, 2 and
    // 4 are short, so 20 cells become 17.
    if (tileType == TileTypes::TYPE_HEXAGON) cells -= static_cast<int>(std::ceil(static_cast<float>(rows) * 0.5f));
    std::string raw = std::to_string(rows) + "_" + std::to_string(columns);
    // Each cell adds two characters. The clamp matters because 1 hexagon row with 0 columns gives
    // -1 cells, which would turn into a huge size.
    raw.reserve(raw.size() + 2 * static_cast<size_t>(std::max(0, cells)));
    for (int i = 0; i < cells; ++i) raw += "_w";
    auto level = std::make_shared<LevelData>();
    level->SetData(CATEGORY_EDITOR, mirrorType, tileType, false, raw);
    p_editorLevelData = std::move(level);
}

// Needed after any change to the saved levels; otherwise GetCustomLevelData keeps returning the
// old level for the last index read.
void LevelCreator::CustomLevelsAltered() { p_lastCustomLevelData.reset(); }

void LevelCreator::SetRandomLevel(const std::string& category, const std::string& mirrorsType,
                                  const std::string& tileType, const std::string& rawData) {
    auto level = std::make_shared<LevelData>();
    level->SetData(category, mirrorsType, tileType, false, rawData);
    p_randomLevelData = std::move(level);
}

std::optional<LevelConstraints> LevelCreator::GetLevelConstraints(const std::string& mirrorType,
                                                                  const std::string& tileType) const {
    return LevelConstraints::ForLevel(mirrorType, tileType);
}

// Rows count from 0, matching the cell count in CreateEditorBlankLevel: with 6 columns, hexagon
// rows 0 and 2 hold 5 cells, rows 1 and 3 hold 6.
int LevelCreator::GetMaxColumnsInRow(const std::string& tileType, int currentRow, int totalColumns) {
    if (tileType == TileTypes::TYPE_HEXAGON && currentRow % 2 == 0) return totalColumns - 1;
    return totalColumns;
}

const std::vector<LevelDataPtr>& LevelCreator::levelsData(const std::string& campaignWorld) const {
    const auto found = p_levelsData.find(campaignWorld);
    return found == p_levelsData.end() ? NoLevels() : found->second;
}

const std::vector<LevelDataPtr>& LevelCreator::unsortedLevelsData(const std::string& campaignWorld) const {
    const auto found = p_unsortedLevelsData.find(campaignWorld);
    return found == p_unsortedLevelsData.end() ? NoLevels() : found->second;
}

// Gives 0 both for an unknown world and for one without levels.
int LevelCreator::orderingPasses(const std::string& campaignWorld) const {
    const auto found = p_orderingPasses.find(campaignWorld);
    return found == p_orderingPasses.end() ? 0 : found->second;
}

// ---- Endless --------------------------------------------------------------------------

void LevelCreator::CreateRandomLevel(bool continuingToNextLevel, int levelIndex) {
    // The ratio runs from the smallest board at 0 towards the largest at 1. A new run starts at 0,
    // and each continued level adds the step up to the maximum.
    if (continuingToNextLevel) {
        p_endlessProgressionRatio = p_endlessProgressionRatio + p_endlessProgressionAddon;
        p_endlessProgressionRatio = std::min(p_endlessProgressionRatio, p_endlessProgressionMax);
    } else {
        p_endlessProgressionRatio = 0.0f;
        p_endlessProgressionAddon = 0.025f;
    }

    // Inclusive ranges; the shared generator's upper bound is exclusive.
    int a = platform::Random::Range(1, 3);
    // Two mirrors can come up only from index 10 on. The second draw replaces the first, so these
    // levels take one more number from the shared generator.
    if (levelIndex > 9) a = platform::Random::Range(1, 4);
    const std::string& mirrorType = a == 3   ? LevelData::MIRRORS_TYPE_2
                                    : a == 2 ? LevelData::MIRRORS_TYPE_1_VERTICAL
                                             : LevelData::MIRRORS_TYPE_1_HORIZONTAL;
    const int b = platform::Random::Range(1, 4);
    const std::string& tileType = b == 3   ? TileTypes::TYPE_HEXAGON
                                  : b == 2 ? TileTypes::TYPE_TRIANGLE
                                           : TileTypes::TYPE_SQUARE;

    // All nine pairs that can be drawn have an entry in the table. The early return would keep the
    // previous random level, though the ratio has already moved.
    const std::optional<LevelConstraints> constraints = GetLevelConstraints(mirrorType, tileType);
    if (!constraints) {
        platform::Log::error("unsupported mirror type");
        return;
    }
    const float ratio = p_endlessProgressionRatio;
    // Rounding up makes any ratio above 0 add at least one row. For squares with a horizontal
    // mirror (4 to 12 rows), a ratio of 0.1 gives 0.8, rounded to 1, so 5 rows.
    const int rows = constraints->rowsMin +
                     static_cast<int>(std::ceil(ratio * static_cast<float>(constraints->rowsMax - constraints->rowsMin)));
    const int columns =
        constraints->columnsMin +
        static_cast<int>(std::ceil(ratio * static_cast<float>(constraints->columnsMax - constraints->columnsMin)));

    const std::string raw = p_randomLevelCreator.GetRandomLevelRawData(CATEGORY_1_MIRROR_HORIZONTAL, mirrorType,
                                                                       tileType, rows, columns);
    // From here on GetLevelData returns this level while the current world takes random levels.
    SetRandomLevel(CATEGORY_1_MIRROR_HORIZONTAL, mirrorType, tileType, raw);
}
