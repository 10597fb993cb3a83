#pragma once
// The answer of the level being played, the player's selections in every field they work
// on, and (Jungle world) the cells given in advance. Decides when a level is complete.
#include <string>
#include <vector>

#include "content/LevelData.h"
#include "platform/ManagerSingleton.h"
#include "platform/Math.h"

class ColorField;

class LevelProgressChecker : public Framework::ManagerSingleton<LevelProgressChecker> {
public:
    // The answer, [row][column] colour-type codes.
    std::vector<std::vector<std::string>> correctColorTypes;
    // One grid [row][column] per player field, indexed by colour-field index.
    std::vector<std::vector<std::vector<std::string>>> playerSelectedColors;
    // Jungle world only: one grid per colour field; true = given in advance and locked.
    std::vector<std::vector<std::vector<bool>>> lockedTilesInColorFields;

    void ResetCorrectColors(int totalRows, int totalColumns);
    void UpdateCorrectColors();
    void UpdateSpecificCorrectColor(int row, int column);
    bool IsAnswersColorField(int fieldID) const;
    bool IsPlayerSelectionCorrect(int colorFieldID, int row, int column) const;
    void ResetLockedTiles();
    bool IsTileLocked(int colorFieldID, int row, int column) const;
    // Runway: answer "fill" cells from a line to the end.
    int GetRemainingFilledTilesFromLine(int line) const;
    void ShowCorrectColors();

    bool didCompleteLevel() const;
    int totalPlayerColorSelections() const;
    // The fields of the current level, owned by the gameplay manager.
    const std::vector<ColorField*>& colorFields() const;
    LevelDataPtr currentLevelData() const;

    platform::Color GetColorByType(const std::string& colorType) const;
    std::string GetPlayerSelectedColor(int colorFieldID, int row, int column) const;
    void SetPlayerSelectedColor(int colorFieldID, int row, int column, const std::string& colorType);
    std::string GetCorrectColorType(int row, int column) const;
    void SetCorrectColorType(int row, int column, const std::string& colorType);
};
