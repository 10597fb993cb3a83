#pragma once
// The page's frame loop and the page's hooks the game uses: the level link the page was
// opened with, the page's address, the clipboard, the screen kept awake during a level.
// The game (app/web) hands it what it needs as functions, so this front end includes
// nothing of the game. Emscripten only.
#include <functional>
#include <string>

namespace platform::web {

struct Game {
    // Answers one automation line; `waitMs` holds the answer back that long.
    std::function<std::string(const std::string& line, long long& waitMs)> command;
    // A level is being played (the page keeps the screen awake meanwhile).
    std::function<bool()> inLevel;
    using LinkDone = std::function<void(bool ok, const std::string& message)>;
    // A level link (#level=CODE) the page was opened with or moved to; `done` shows the
    // outcome on the page.
    std::function<void(const std::string& link, LinkDone done)> openLevelLink;
};

// The page's address without its fragment.
std::string pageAddress();
// Puts text on the clipboard through the page.
void copyText(const std::string& text);
// Runs the game from now on: its first frame at once, then one engine frame per animation
// frame; returns after the first frame.
void run(Game game);

} // namespace platform::web
