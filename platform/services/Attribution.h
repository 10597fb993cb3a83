#pragma once
// The install-attribution stand-in: remembers that it was started and with which key.
#include <string>

namespace platform::services {

class Attribution {
public:
    static void Start(const std::string& developerKey);
    static bool started();
    static const std::string& developerKey();
    static void reset();
};

} // namespace platform::services
