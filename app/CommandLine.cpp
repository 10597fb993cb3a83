/*
 * Turns the argument list into an Options value or a single error message. parseCommandLine goes
 * through the list once from left to right, and its helper value() takes the argument after an
 * option and moves the shared index past it. The first error ends the parse and leaves the options
 * filled only up to that point, so a caller has to look at the error before using them. An option
 * given twice keeps its last value.
 */
#include "app/CommandLine.h"

#include <charconv>

#include "flow/LevelShareCode.h"

namespace app {
namespace {
// "1080x1920" is split at the first x into 1080 and 1920. Both numbers must fill their part
// completely, so "1080x1920x2" fails at the second x. The limits also keep out 0, which in Options
// means that no size was given.
bool parseSize(const std::string& s, int& w, int& h) {
    auto x = s.find('x');
    if (x == std::string::npos) return false;
    auto r1 = std::from_chars(s.data(), s.data() + x, w);
    auto r2 = std::from_chars(s.data() + x + 1, s.data() + s.size(), h);
    return r1.ec == std::errc{} && r1.ptr == s.data() + x && r2.ec == std::errc{} && r2.ptr == s.data() + s.size() &&
           w >= 64 && h >= 64 && w <= 16384 && h <= 16384;
}
} // namespace

std::string usageText() {
    // Written by hand, apart from the parser: a new option needs a line here as well as a branch
    // in parseCommandLine.
    return "usage: glintpuzzle [--headless] [--data-dir DIR] [--settings FILE] [--screen WxH] [--seed N]\n"
           "                   [--renderer gpu|software|auto] [--script FILE|-] [--import CODE]\n"
           "                   [--verbose] [--version] [--help]\n"
           "  --headless        run without a window (manual clock; for tests and automation)\n"
           "  --data-dir DIR    keep the save file and caches in DIR\n"
           "                    (default $XDG_DATA_HOME/glintpuzzle or ~/.local/share/glintpuzzle)\n"
           "  --settings FILE   tuning values as a JSON object (the remote-settings answer)\n"
           "  --screen WxH      headless screen size or initial window size (default 1080x1920 / 540x960)\n"
           "  --seed N          seed the random generator (reproducible runs)\n"
           "  --renderer R      how the window draws: gpu, software, or auto (default: the GPU unless\n"
           "                    the only OpenGL is a software one; the finding is remembered)\n"
           "  --script FILE|-   read automation commands from FILE or standard input\n"
           "  --import CODE     add the level of a share code (or a link holding one) to My Levels\n"
           "  --verbose         let the sound library print its own messages too\n"
           "  --version         print the version and exit\n"
           "  --help            print this text and exit\n";
}

ParseResult parseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    // Starts at 0, so the list must not hold the program's own name; it would be refused as an
    // unknown option.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            // The next argument is taken as it stands, leading dash included, which is what lets
            // "--script -" name standard input.
            out = args[++i];
            // An empty name would quietly mean "not given": the default folder, no script.
            if (out.empty() && (a == "--data-dir" || a == "--script" || a == "--settings")) {
                r.error = a + " needs a value, got an empty one";
                return false;
            }
            return true;
        };
        std::string v;
        if (a == "--headless") o.headless = true;
        else if (a == "--version") o.version = true;
        else if (a == "--verbose") o.verbose = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--data-dir") { if (!value(o.dataDir)) return r; }
        else if (a == "--settings") { if (!value(o.settingsFile)) return r; }
        else if (a == "--script") { if (!value(o.script)) return r; }
        else if (a == "--import") {
            if (!value(o.importCode)) return r;
            std::string why;
            // Decoded only to refuse a bad code early; the result is dropped and the text itself
            // stays in the options.
            if (!LevelShareCode::Decode(o.importCode, why)) {
                r.error = "--import: " + why + " Nothing was changed.";
                return r;
            }
        }
        else if (a == "--screen") {
            if (!value(v)) return r;
            if (!parseSize(v, o.screenWidth, o.screenHeight)) {
                r.error = "--screen wants WIDTHxHEIGHT between 64 and 16384, got " + v;
                return r;
            }
        } else if (a == "--renderer") {
            if (!value(v)) return r;
            if (v != "gpu" && v != "software" && v != "auto") {
                r.error = "--renderer wants gpu, software or auto, got " + v;
                return r;
            }
            // "auto" is stored as the empty string, the same as when the option is missing, so
            // later code has one value for automatic.
            o.renderer = v == "auto" ? "" : v;
        } else if (a == "--seed") {
            if (!value(v)) return r;
            std::uint64_t n = 0;
            // Reading into an unsigned type refuses a minus sign as well as a number too large for
            // 64 bits; the pointer test refuses trailing characters, as in "12a".
            auto res = std::from_chars(v.data(), v.data() + v.size(), n);
            if (res.ec != std::errc{} || res.ptr != v.data() + v.size()) {
                r.error = "--seed wants a whole number, got " + v;
                return r;
            }
            // Set only after the checks. Since the field is optional, a seed of 0 is still
            // different from no seed.
            o.seed = n;
        } else {
            // Stray words without dashes end up here too, as there are no positional arguments.
            r.error = "unknown option " + a;
            return r;
        }
    }
    return r;
}

} // namespace app
