#pragma once
// One saved level in the My Levels list: name, size, shape, mirrors, best time, stars.
#include <cstdint>
#include <string>

#include "interface/ScreenBase.h"

namespace platform {
class Button;
class Image;
class Text;
}
class Star;

class SavedLevelRow : public ScreenBase {
public:
    platform::Text* SaveNameText = nullptr;
    platform::Text* RowsColumnsText = nullptr;
    platform::Text* BestTimeText = nullptr;
    platform::Image* TileSquare = nullptr;
    platform::Image* TileTriangle = nullptr;
    platform::Image* TileHexagon = nullptr;
    platform::Image* MirrorsTypeHorizontal = nullptr;
    platform::Image* MirrorsTypeVertical = nullptr;
    platform::Image* MirrorsTypePlus = nullptr;
    Star* Star1 = nullptr;
    Star* Star2 = nullptr;
    Star* Star3 = nullptr;
    platform::Image* Background = nullptr;
    platform::Button* HitAreaButton = nullptr;

    // The level's position in the player's saved levels.
    int index() const { return p_index; }

    using ScreenBase::Activate;
    // bestTime: milliseconds, 0 when never completed.
    void Activate(int index, const std::string& saveName, int rows, int columns, const std::string& tileType,
                  const std::string& mirrorsType, int highestDifficultyCompleted, std::int64_t bestTime);
    // A level the validating reader rejects: said so in place of its time, with no star.
    void ShowDamaged();
    void Deactivate() override;
    platform::Text* titleText() const override { return SaveNameText; }

private:
    int p_index = 0;
};
