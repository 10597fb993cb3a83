#pragma once
// The whole game booted headless (GameHarness), plus a short monkey stream to show that
// the game keeps running after it was handed something bad.
#include <string>
#include <vector>

#include "platform/Log.h"
#include "tests/support/GameHarness.h"
#include "tools/monkey/Monkey.h"

class BadInputHarness : public GameHarness {
protected:
    // Error lines other than a first start's "File not found" (the expected answer to an
    // empty data folder).
    static std::vector<std::string> GuardErrors(const platform::LogCapture& log) {
        std::vector<std::string> errors = log.messages(platform::LogLevel::Error);
        std::erase(errors, std::string("File not found"));
        return errors;
    }

    // Random play on whatever is on screen; every answer must be a protocol answer,
    // no guard may log an error and stars never go negative.
    // `scratch` is a writable folder for the stream's screenshots.
    void PlayAWhile(int events, const std::string& scratch, std::uint64_t seed = 7) {
        platform::LogCapture log;
        monkey::Generator generator(seed, 1080, 1920, scratch);
        const auto query = [this](const std::string& line) { return Cmd(line, true); };
        for (int i = 0; i < events; ++i) {
            const nlohmann::json state = State();
            ASSERT_GE(state.value("stars", -1), 0) << "event " << i;
            for (const monkey::Line& line : generator.Next(state, query).lines) {
                const nlohmann::json a = Cmd(line.text, true);
                ASSERT_TRUE(a.is_object() && a.contains("ok")) << "event " << i << ": " << line.text;
            }
            ASSERT_EQ(log.count(platform::LogLevel::Error), 0)
                << "event " << i << ": " << log.messages(platform::LogLevel::Error).front();
        }
    }
};
