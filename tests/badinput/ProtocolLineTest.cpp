// Automation lines that no front end would send: bytes that are not UTF-8, very long
// lines, NUL bytes. Each is answered with one JSON object and the session goes on.
#include <gtest/gtest.h>

#include "tests/badinput/BadInputHarness.h"

using nlohmann::json;

class ProtocolLineTest : public BadInputHarness {};

TEST_F(ProtocolLineTest, LongAndOddLinesAreAnswered) {
    Boot();
    const std::string lines[] = {
        std::string(200000, 'x'),
        "tap-button " + std::string(100000, 'B'),
        "type " + std::string(100000, 'y'),
        std::string("state\0extra", 11),
        "stroke " + std::string(50000, ';'),
        "wait 00000000000000000000000000100",
        "tap 1e999 1e999",
    };
    for (const std::string& line : lines) {
        const json a = Cmd(line, true);
        EXPECT_TRUE(a.is_object() && a.contains("ok")) << line.substr(0, 40);
    }
    EXPECT_TRUE(State().value("ok", false));
}

// Held back: an answer that repeats a line's bytes which are not UTF-8 (an unknown command,
// a button name, a stroke part) makes the JSON writer throw, and the program ends with
// "terminate called after throwing ... type_error.316". Enable once Automation::handle
// writes its answers with invalid bytes replaced.
TEST_F(ProtocolLineTest, BytesThatAreNotUtf8AreAnswered) {
    Boot();
    for (const std::string line : {"fo\xffo", "tap-button \xc3", "stroke 0 0 \xff", "catalogue \xfe", "type \xff\xfe"}) {
        const json a = Cmd(line, true);
        EXPECT_TRUE(a.is_object() && a.contains("ok")) << line;
    }
    EXPECT_TRUE(State().value("ok", false));
}
