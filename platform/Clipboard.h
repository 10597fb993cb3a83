#pragma once
// The system clipboard, as far as the front end offers one. The front end installs its
// hooks; without them (headless, tests) the text stays within the program.
#include <functional>
#include <string>

namespace platform {

class Clipboard {
public:
    static void set(const std::string& utf8);
    static std::string get();
    static void install(std::function<void(const std::string&)> setter, std::function<std::string()> getter);
    static void reset();
};

} // namespace platform
