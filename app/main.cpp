// glintpuzzle: the game program. Picks the front end from the command line.
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Program.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::parseCommandLine(args);
    // Checked ahead of help and version, so a failed parse exits with 2 and writes nothing to
    // stdout.
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "glintpuzzle: %s\n%s", parsed.error.c_str(), app::usageText().c_str());
        return 2;
    }
    // Help wins when both flags are set; either one returns 0 before the game boots.
    if (parsed.options.help) {
        std::fputs(app::usageText().c_str(), stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::printf("glintpuzzle %s\n", app::programVersion().c_str());
        return 0;
    }
    return app::run(parsed.options);
}
