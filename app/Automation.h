#pragma once
// The automation protocol: one command per line in, one JSON object per line out. The same
// commands drive the headless game (manual clock: `wait` advances it, 60 frames a second)
// and the real window (real clock: `wait` lets that much time pass before the next command).
#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Math.h"

namespace platform {
class ManualClock;
}

namespace app {

class Automation {
public:
    // What the front end offers the protocol.
    struct FrontEnd {
        virtual ~FrontEnd() = default;
        // Renders the current frame to a PNG; returns "" or the error.
        virtual std::string screenshot(const std::string& path) = 0;
    };

    // Headless: `clock` is the manual clock the protocol moves. Real time: pass null.
    Automation(FrontEnd* frontEnd, std::shared_ptr<platform::ManualClock> clock);

    // Answers one command line (empty answer for a blank line). `quit` is set by "quit";
    // in real time `waitMs` receives how long to let the game run before the next command.
    std::string handle(const std::string& line, bool& quit, long long& waitMs);
    std::string handle(const std::string& line, bool& quit) {
        long long w = 0;
        return handle(line, quit, w);
    }
    // Reads commands until "quit" or the end of the input (headless).
    // `stop`, when given, is asked before each command; true ends the session.
    int runScript(std::istream& in, std::ostream& out, const std::function<bool()>& stop = {});
    // Runs frames at 60 Hz for `ms` milliseconds of the manual clock.
    void wait(long long ms);

    // The pointer moves of a stroke pressed at points[0] and taken through the others, one
    // per frame as a finger at 60 Hz: each stretch between two points in two moves, half-way
    // and then onto the point, so every point of the stroke is a sample of its own.
    static std::vector<platform::Vec2> strokeMoves(const std::vector<platform::Vec2>& points);

    nlohmann::json state() const;
    nlohmann::json catalogue(const std::string& world) const;

private:
    nlohmann::json tile(int field, int row, int column) const;
    bool tileCenter(int field, int row, int column, platform::Vec2& out) const;
    void frames(int count);

    FrontEnd* p_frontEnd;
    std::shared_ptr<platform::ManualClock> p_clock;
    int p_frameIndex = 0;
};

} // namespace app
