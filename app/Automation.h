#pragma once
// The automation protocol: one command per line in, one JSON object per line out.
#include <istream>
#include <memory>
#include <ostream>
#include <string>

#include "app/CommandLine.h"

namespace platform {
class ManualClock;
}

namespace app {

class Automation {
public:
    explicit Automation(std::shared_ptr<platform::ManualClock> clock);
    void boot(const Options& options);
    // Answers one command line; sets `quit` when the session should end.
    std::string handle(const std::string& line, bool& quit);
    int runScript(std::istream& in, std::ostream& out);
    // Runs frames at 60 Hz for `ms` milliseconds of the clock.
    void wait(long long ms);

private:
    std::shared_ptr<platform::ManualClock> p_clock;
};

} // namespace app
