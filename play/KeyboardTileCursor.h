#pragma once
// Playing a level from the keyboard: the arrow keys move a highlighted cursor from tile to
// tile over the player's fields (to the nearest tile on screen in that direction, so it
// crosses from one field to the next and follows triangle and hexagon rows), and Space
// touches the tile under it. The touch is a real pointer press at the tile's centre, so
// every world's rules apply unchanged: holding Space while moving is one stroke (One
// Touch), letting go lifts the finger. The cursor shows once a key is used and hides while
// the level does not take input (popups, transitions).
#include <string>

#include "platform/Math.h"

namespace platform {
class Node;
class RectTransform;
}
class LevelGameplayManager;

class KeyboardTileCursor {
public:
    // Once per frame, before the board reads the pointer.
    void Step(LevelGameplayManager& gameplay);
    bool shown() const { return p_shown; }
    int field() const { return p_field; }
    int row() const { return p_row; }
    int column() const { return p_column; }

private:
    bool TileCentre(LevelGameplayManager& gameplay, int field, int row, int column, platform::Vec2& centre,
                    platform::Vec2& size) const;
    bool FirstTile(LevelGameplayManager& gameplay);
    bool MoveTowards(LevelGameplayManager& gameplay, platform::Vec2 direction);
    void ShowRing(platform::Vec2 centre, platform::Vec2 size);
    void HideRing();
    void Reset();

    bool p_shown = false;
    bool p_pressing = false;
    int p_field = 0, p_row = 0, p_column = 0;
    const void* p_level = nullptr; // the level record the cursor belongs to
};
