/*
 * Turns a level record into the ColorField objects that make up its board. A lookup by ID fetches
 * the record and hands it to the overload that takes a record; that one picks a wrapper by mirror
 * type, and all three wrappers end in CreateFields. There, FieldGeometry supplies the axes, touch
 * rule and spawn delay, and each field is initialised with them. The class keeps no state of its
 * own, but the result depends on which world is current at the time of the call.
 */
#include "board/ColorFieldsCreator.h"

#include "board/FieldGeometry.h"
#include "content/LevelCreator.h"
#include "content/Worlds.h"
#include "platform/Log.h"

using platform::Color;

std::optional<ColorFieldsCreator::ColorFieldList>
ColorFieldsCreator::GetLevelColorFields(int levelID, Color blankColor, bool setAllColorFieldsAsInteractable) const {
    LevelCreator* catalogue = LevelCreator::instance();
    if (!catalogue) {
        platform::Log::error("level catalogue missing");
        return std::nullopt;
    }
    // The ID is looked up in the current world, so the same number can give another level after a
    // world change.
    LevelDataPtr level = catalogue->GetLevelData(LevelCreator::currentWorld(), levelID);
    if (!level) return std::nullopt;
    return GetLevelColorFields(*level, blankColor, setAllColorFieldsAsInteractable);
}

std::optional<ColorFieldsCreator::ColorFieldList>
ColorFieldsCreator::GetLevelColorFields(const LevelData& level, Color blankColor,
                                        bool setAllColorFieldsAsInteractable) const {
    const std::string& type = level.mirrorsType();
    if (type == LevelData::MIRRORS_TYPE_1_VERTICAL)
        return GetOneMirrorLeftRightColorFields(level, blankColor, setAllColorFieldsAsInteractable);
    if (type == LevelData::MIRRORS_TYPE_1_HORIZONTAL)
        return GetOneMirrorUpDownColorFields(level, blankColor, setAllColorFieldsAsInteractable);
    if (type == LevelData::MIRRORS_TYPE_2)
        return GetTwoMirrorsColorFields(level, blankColor, setAllColorFieldsAsInteractable);
    // An unknown mirror type gives no list at all, which callers can tell apart from an empty one.
    return std::nullopt;
}

ColorFieldsCreator::ColorFieldList ColorFieldsCreator::GetOneMirrorLeftRightColorFields(
    const LevelData& level, Color blankColor, bool setAllColorFieldsAsInteractable) const {
    // The mirror type is passed as a constant and not read from the record, so a direct call lays
    // the level out with this mirror whatever the record says.
    return CreateFields(level, LevelData::MIRRORS_TYPE_1_VERTICAL, blankColor, setAllColorFieldsAsInteractable);
}

ColorFieldsCreator::ColorFieldList ColorFieldsCreator::GetOneMirrorUpDownColorFields(
    const LevelData& level, Color blankColor, bool setAllColorFieldsAsInteractable) const {
    return CreateFields(level, LevelData::MIRRORS_TYPE_1_HORIZONTAL, blankColor, setAllColorFieldsAsInteractable);
}

ColorFieldsCreator::ColorFieldList ColorFieldsCreator::GetTwoMirrorsColorFields(
    const LevelData& level, Color blankColor, bool setAllColorFieldsAsInteractable) const {
    return CreateFields(level, LevelData::MIRRORS_TYPE_2, blankColor, setAllColorFieldsAsInteractable);
}

ColorFieldsCreator::ColorFieldList ColorFieldsCreator::CreateFields(const LevelData& level,
                                                                    const std::string& mirrorType, Color blankColor,
                                                                    bool setAllColorFieldsAsInteractable) const {
    // Both flags come from the current world even when the record was passed in directly.
    const bool runway = Worlds::current().scrollingBoard;
    const bool editor = Worlds::current().editing;
    const float step = GetTileSpawnDelayTimeAddon(level);
    const std::vector<std::string> axes = FieldGeometry::FieldAxes(mirrorType, runway);
    ColorFieldList fields;
    // The position in the axis list becomes the field's index, which also decides whether it takes
    // touches, so the order of FieldAxes must be kept.
    for (size_t i = 0; i < axes.size(); ++i) {
        const int index = static_cast<int>(i);
        auto field = std::make_unique<ColorField>();
        field->Init(index, level.tileType(), level.rows(), level.columns(), axes[i], blankColor,
                    FieldGeometry::FieldAcceptsTouches(mirrorType, index, setAllColorFieldsAsInteractable, editor),
                    step);
        // The list owns the fields; they are destroyed with it.
        fields.push_back(std::move(field));
    }
    return fields;
}

float ColorFieldsCreator::GetTileSpawnDelayTimeAddon(const LevelData& level) {
    return FieldGeometry::GetTileSpawnDelayTimeAddon(level.rows(), level.columns());
}

std::optional<LevelConstraints> ColorFieldsCreator::GetLevelConstraints(const std::string& mirrorType,
                                                                         const std::string& tileType) {
    return LevelConstraints::ForLevel(mirrorType, tileType);
}
