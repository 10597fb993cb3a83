#pragma once
// Turns a level record into the ordered list of its colour fields: two for one mirror,
// four for two. The last field of the list shows the answer.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/ColorField.h"
#include "content/LevelConstraints.h"
#include "content/LevelData.h"
#include "platform/Math.h"

class ColorFieldsCreator {
public:
    using LevelConstraints = ::LevelConstraints;
    using ColorFieldList = std::vector<std::unique_ptr<ColorField>>;

    // The fields of level `levelID` of the current world (LevelCreator::GetLevelData); none
    // when there is no such level or its mirror type is unknown.
    std::optional<ColorFieldList> GetLevelColorFields(int levelID, platform::Color blankColor,
                                                      bool setAllColorFieldsAsInteractable) const;
    // The same for a record in hand (editor preview, tools, tests).
    std::optional<ColorFieldList> GetLevelColorFields(const LevelData& level, platform::Color blankColor,
                                                      bool setAllColorFieldsAsInteractable) const;
    ColorFieldList GetOneMirrorLeftRightColorFields(const LevelData& level, platform::Color blankColor,
                                                    bool setAllColorFieldsAsInteractable) const;
    ColorFieldList GetOneMirrorUpDownColorFields(const LevelData& level, platform::Color blankColor,
                                                 bool setAllColorFieldsAsInteractable) const;
    ColorFieldList GetTwoMirrorsColorFields(const LevelData& level, platform::Color blankColor,
                                            bool setAllColorFieldsAsInteractable) const;
    static float GetTileSpawnDelayTimeAddon(const LevelData& level);
    static std::optional<LevelConstraints> GetLevelConstraints(const std::string& mirrorType,
                                                               const std::string& tileType);

private:
    ColorFieldList CreateFields(const LevelData& level, const std::string& mirrorType, platform::Color blankColor,
                                bool setAllColorFieldsAsInteractable) const;
};
