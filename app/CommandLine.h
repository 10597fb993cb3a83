#pragma once
// glintpuzzle [--headless] [--data-dir DIR] [--settings FILE] [--screen WxH] [--seed N]
//             [--renderer gpu|software|auto] [--script FILE|-] [--import CODE] [--verbose]
//             [--version] [--help]
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    std::string dataDir;
    std::string settingsFile;
    int screenWidth = 0, screenHeight = 0; // 0: the front end's default
    std::optional<std::uint64_t> seed;
    std::string renderer; // the window's drawing path: "gpu", "software", or "" (automatic)
    std::string script; // "-" for standard input
    std::string importCode; // a level share code (or link) to add to My Levels; checked when parsed
    bool verbose = false; // the sound library's own messages too
    bool version = false;
    bool help = false;
};

struct ParseResult {
    Options options;
    std::string error; // empty when the command line was understood
};

ParseResult parseCommandLine(const std::vector<std::string>& args);
std::string usageText();

} // namespace app
