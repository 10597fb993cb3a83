// The glintsave tool as a user runs it: output, files and exit status.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>

#include "tests/save/SaveTestSupport.h"

using namespace savetest;

namespace {

struct ToolRun {
    // Stays -1 when the command did not exit normally, a value that none of the expected statuses
    // share.
    int status = -1;
    std::string out;
    std::string err;
};

class GlintsaveTool : public ::testing::Test {
protected:
    void SetUp() override {
        tool = std::string(GLINT_BINARY_DIR) + "/tools/glintsave/glintsave";
        // A skip in SetUp also keeps the test body from running, so a build without the tool
        // reports skips and not failures.
        if (!std::filesystem::exists(tool)) GTEST_SKIP() << "glintsave is not built";
    }

    // Runs the tool through the shell and waits for it. Both output streams go to files in dir
    // that the next run overwrites, so their contents are copied into the result. Quoting every
    // argument keeps spaces and shell characters in paths intact.
    ToolRun run(const std::vector<std::string>& args) const {
        std::string command = shellQuoted(tool);
        for (const std::string& a : args) command += " " + shellQuoted(a);
        command += " >" + shellQuoted(dir.file("out.txt")) + " 2>" + shellQuoted(dir.file("err.txt"));
        ToolRun r;
        const int raw = std::system(command.c_str());
        // std::system returns a wait status and not the exit code, and WEXITSTATUS has a meaning
        // only if WIFEXITED holds.
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        const auto out = readBytes(dir.file("out.txt"));
        const auto err = readBytes(dir.file("err.txt"));
        r.out.assign(out.begin(), out.end());
        r.err.assign(err.begin(), err.end());
        return r;
    }

    // True if the first newline is also the last character. "a\nb\n" fails because the first
    // newline is at 1 and the last at 3; text without a final newline fails as well.
    static bool oneLine(const std::string& s) {
        return !s.empty() && s.back() == '\n' && s.find('\n') == s.size() - 1;
    }

    std::string tool;
    TempDir dir;
};

TEST_F(GlintsaveTool, ShowPrintsEachFixtureAsItsJson) {
    for (const std::string& name : FIXTURES) {
        const ToolRun r = run({"show", fixture(name + ".dat")});
        ASSERT_EQ(r.status, 0) << name << ": " << r.err;
        EXPECT_TRUE(oneLine(r.out)) << name;
        // Comparing parsed values leaves spacing and member order out of the check.
        EXPECT_EQ(nlohmann::json::parse(r.out), readJson(fixture(name + ".json"))) << name;
    }
}

TEST_F(GlintsaveTool, WriteMakesTheFileTheSerializerWrote) {
    for (const std::string& name : FIXTURES) {
        const std::string out = dir.file(name + ".dat");
        const ToolRun r = run({"write", fixture(name + ".json"), out});
        ASSERT_EQ(r.status, 0) << name << ": " << r.err;
        // Byte for byte, so a file that merely decodes to the same values is not enough.
        EXPECT_EQ(readBytes(out), readBytes(fixture(name + ".dat"))) << name;
    }
}

TEST_F(GlintsaveTool, BadInputExitsOneWithAOneLineReason) {
    writeBytes(dir.file("garbage.dat"), {'h', 'e', 'l', 'l', 'o'});
    // Writes the file and returns its path, so the case table can create its inputs while it is
    // being built, before the first run.
    auto text = [&](const std::string& file, const std::string& content) {
        writeBytes(dir.file(file), std::vector<std::uint8_t>(content.begin(), content.end()));
        return dir.file(file);
    };
    // The three JSON variants start from a valid document and change one thing, so the reason
    // reported can be traced to that change.
    nlohmann::json noStars = readJson(fixture("empty.json"));
    noStars.erase("stars");
    nlohmann::json badIndex = readJson(fixture("empty.json"));
    badIndex["highestDifficultyCompletedPerMission"]["campaignRegular"]["01"] = 2;
    nlohmann::json textStars = readJson(fixture("empty.json"));
    textStars["stars"] = "3";

    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"missing file", {"show", dir.file("nothing.dat")}, "cannot open"},
        {"not a save file", {"show", dir.file("garbage.dat")}, "not a readable save file"},
        {"a folder", {"show", dir.path()}, "not a regular file"},
        {"not JSON", {"write", text("a.json", "{\"stars\": "), dir.file("o1.dat")}, "bad JSON"},
        {"missing member", {"write", text("b.json", noStars.dump()), dir.file("o2.dat")}, "\"stars\" is missing"},
        {"bad mission index", {"write", text("c.json", badIndex.dump()), dir.file("o3.dat")}, "not a mission index"},
        {"wrong type", {"write", text("d.json", textStars.dump()), dir.file("o4.dat")}, "stars must be an integer"},
        {"unwritable output", {"write", fixture("empty.json"), dir.file("no/such/folder/out.dat")}, "cannot create"},
    };
    for (const Case& c : cases) {
        const ToolRun r = run(c.args);
        EXPECT_EQ(r.status, 1) << c.name;
        EXPECT_TRUE(oneLine(r.err)) << c.name << ": " << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << c.name << ": " << r.err;
        // Errors belong on stderr alone, which keeps stdout clean for callers that read it as
        // JSON.
        EXPECT_EQ(r.out, "") << c.name;
    }
    // Input that cannot be parsed must not leave an output file behind.
    EXPECT_FALSE(std::filesystem::exists(dir.file("o1.dat")));
}

TEST_F(GlintsaveTool, WrongArgumentsShowTheUsage) {
    const ToolRun r = run({"show"});
    // Wrong usage has its own status, 2, apart from the 1 for bad input.
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("usage"), std::string::npos);
}

} // namespace
