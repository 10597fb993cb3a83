#pragma once
// What play tells the layers above it: a tile painted or cleared, a level built, completed
// or failed, the Runway score moved. Play raises these and never learns who listens; the
// interface turns them into sounds, particles and the points bar, the level flow into
// results and popups.
#include <cstdint>
#include <string>

#include "platform/Math.h"
#include "platform/Signal.h"

namespace play {

// A listener keeps its connections as members, so it can never be called after it is gone.
using Connection = platform::Connection;
template <class... Args>
using Signal = platform::Signal<Args...>;

// A tile the player painted, at its screen position (pixels, origin lower-left).
struct TilePainted {
    platform::Vec2 screen;
    bool gem = false;
};

// A tile emptied: by the player's eraser stroke, or a wrong fill Runway wiped at the line.
struct TileCleared {
    platform::Vec2 screen;
    // A gem was taken off (the tile keeps its plain fill).
    bool gem = false;
};

struct LevelBuilt {
    std::string tileType;
};

// The effect colours of the theme the next level takes (opaque).
struct LevelThemeChosen {
    platform::Color tileEffect;
    platform::Color gemEffect;
};

struct PlayEvents {
    // A new board is about to be built (the player's colour goes back to fill).
    Signal<> levelBuilding;
    Signal<const LevelBuilt&> levelBuilt;
    Signal<const LevelThemeChosen&> themeChosen;
    Signal<const TilePainted&> tilePainted;
    Signal<const TileCleared&> tileCleared;
    // The running Runway score after a line was judged or the rest of the board counted.
    Signal<int> runwayPointsChanged;
    // Elapsed mission time in milliseconds, or the running score in Runway.
    Signal<std::int64_t> levelCompleted;
    // "oneTouchFingerUp" or "oneTouchWrongTile".
    Signal<const std::string&> oneTouchFailed;
    Signal<> runwayFailed;
    Signal<> levelTimeEnded;

    static PlayEvents& current();
};

} // namespace play
