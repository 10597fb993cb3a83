// Files cross over to the platform's own serializer and back: it must read what we
// write, and we must read what it writes. Needs mcs and mono; skipped without them.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>

#include "flow/save/SaveData.h"
#include "tests/save/SaveTestSupport.h"

using namespace savetest;

namespace {

// The value from system() is a wait status, not an exit code: it is -1 when no child could be
// started, and the W macros are meaningful only after that is ruled out. A command killed by a
// signal fails WIFEXITED and so counts as a failure too.
bool succeeds(const std::string& command) {
    const int raw = std::system(command.c_str());
    return raw != -1 && WIFEXITED(raw) && WEXITSTATUS(raw) == 0;
}

// Reads through the binary reader, so line ends and non-ASCII text compare byte for byte. A file
// that cannot be opened gives an empty string, not an error.
std::string textFile(const std::string& path) {
    const auto bytes = readBytes(path);
    return {bytes.begin(), bytes.end()};
}

class SaveInterop : public ::testing::Test {
protected:
    // Runs once for the suite, so the helper is compiled a single time. It leaves one of three
    // states for SetUp: no folder means the tools are missing, a folder with an empty s_exe means
    // the compile failed, and both set means the tests can run.
    static void SetUpTestSuite() {
        if (!succeeds("command -v mcs >/dev/null 2>&1 && command -v mono >/dev/null 2>&1")) return;
        s_dir = new TempDir();
        // The record's library is the game's code library: build the helper under its name.
        const std::string source = std::string(GLINT_SOURCE_DIR) + "/tests/save/interop/SaveInterop.cs";
        s_exe = s_dir->file("Assembly-CSharp.exe");
        if (!succeeds("mcs -nologo -out:" + shellQuoted(s_exe) + " " + shellQuoted(source) + " >" +
                      shellQuoted(s_dir->file("mcs.log")) + " 2>&1"))
            s_exe.clear();
    }
    // Deleting the folder object also removes the helper and the files the tests wrote. When the
    // suite was skipped the pointer is null and the delete does nothing.
    static void TearDownTestSuite() {
        delete s_dir;
        s_dir = nullptr;
    }
    // The folder is checked first because the second check reads the compiler's log from it.
    // Missing tools skip a test, but a helper that does not compile fails it.
    void SetUp() override {
        if (!s_dir) GTEST_SKIP() << "mcs or mono is not installed";
        ASSERT_FALSE(s_exe.empty()) << textFile(s_dir->file("mcs.log"));
    }

    // Runs the helper; false with its error output on failure.
    ::testing::AssertionResult helper(const std::string& mode, const std::string& a, const std::string& b) const {
        // Each run overwrites this log, so a failure message must be built before the next run, as
        // it is here.
        const std::string log = s_dir->file("mono.log");
        // The mode goes into the shell command unquoted and must stay a plain word; the paths are
        // quoted.
        if (succeeds("mono " + shellQuoted(s_exe) + " " + mode + " " + shellQuoted(a) + " " + shellQuoted(b) + " >" + shellQuoted(log) +
                     " 2>&1"))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << mode << ": " << textFile(log);
    }

    // Larger than the fixtures: growing tables, spare list room, non-ASCII text, shared
    // values, an old-style level and a 64-bit first day.
    static SaveData sample() {
        SaveData d;
        // Too large for a signed 32-bit number, whose maximum is 2147483647, so a reader or writer
        // that narrows it changes the dump.
        d.firstDayTime = 4102444800;
        d.stars = 321;
        // The counts choose table sizes: 45 entries need a table of 89, 20 need 37, 9 need 17 and
        // 2 need 3, while 0 gives a world with an empty map.
        const std::vector<std::pair<std::string, int>> worlds = {
            {"campaignRegular", 45}, {"campaignOneTouch", 9}, {"campaignReverse", 0}, {"campaignRunway", 20},
            {"campaignMixed", 2}};
        for (const auto& [world, count] : worlds) {
            OrderedMap<std::int32_t, std::int32_t> hd;
            OrderedMap<std::int32_t, std::int64_t> best;
            for (int i = 0; i < count; ++i) {
                // Cycles through 0 to 3: with a count of 45, missions 0, 1, 2 and 3 get 1, 2, 3
                // and 0.
                hd.set(i, (i * 5 + count) % 4);
                best.set(i, world == "campaignRunway" ? i * 2 : 999999999LL - i * 1000);
            }
            d.highestDifficultyCompletedPerMission.set(world, hd);
            d.bestTimePerMission.set(world, best);
        }
        for (int i = 0; i < 7; ++i) {
            // From the third level on the name is the text "name", equal to its own key, so one
            // string serves as key and value.
            SaveData::LevelMap level{{"name", i == 0 ? "Schloß ✓ קסם" : (i == 1 ? "" : "name")},
                                     {"tileType", "triangle"},
                                     {"mirrorType", "2"},
                                     {"rows", std::to_string(2 + i)},
                                     {"columns", "2"},
                                     {"rawData", std::to_string(2 + i) + "_2_b_g_w_w"},
                                     {"highestDifficultyCompleted", std::to_string(i % 4)}};
            level.set(i == 6 ? "bestTime" : "goalBestValue", std::to_string(40000 + i));
            d.savedLevelsData.push_back(level);
        }
        d.gameReviewStatus = "accepted";
        d.soundEnabled = false;
        return d;
    }

    // Static because the suite's set-up runs before any test object exists. Both tests share the
    // folder and so use different file names.
    static inline TempDir* s_dir = nullptr;
    static inline std::string s_exe;
};

// The dump is compared first, so a wrong value shows up as readable text before the byte
// comparison, which also covers layout and object ids.
TEST_F(SaveInterop, TheSerializerReadsOurFilesAndWritesThemBackByteForByte) {
    std::vector<SaveData> records = {sample()};
    for (const std::string& name : FIXTURES) records.push_back(save::Decode(readBytes(fixture(name + ".dat"))).data.value());
    for (std::size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        const std::string ours = s_dir->file("ours.dat");
        writeBytes(ours, save::Encode(records[i]));
        ASSERT_TRUE(helper("dump", ours, s_dir->file("ours.txt")));
        EXPECT_EQ(textFile(s_dir->file("ours.txt")), describe(records[i]));

        ASSERT_TRUE(helper("reserialize", ours, s_dir->file("again.dat")));
        EXPECT_EQ(readBytes(s_dir->file("again.dat")), readBytes(ours));
    }
}

// Here the text dumps are compared, not the bytes, since the serializer may write equal strings as
// separate records where our writer shares them.
TEST_F(SaveInterop, WeReadWhatTheSerializerWrites) {
    const std::string theirs = s_dir->file("theirs.dat");
    ASSERT_TRUE(helper("write", theirs, s_dir->file("theirs.txt")));
    const save::DecodeResult decoded = save::Decode(readBytes(theirs));
    ASSERT_TRUE(decoded.data) << decoded.error;
    EXPECT_EQ(describe(*decoded.data), textFile(s_dir->file("theirs.txt")));

    // Written again by us, it reads back the same on both sides.
    const std::string ours = s_dir->file("rewritten.dat");
    writeBytes(ours, save::Encode(*decoded.data));
    ASSERT_TRUE(helper("dump", ours, s_dir->file("rewritten.txt")));
    EXPECT_EQ(textFile(s_dir->file("rewritten.txt")), textFile(s_dir->file("theirs.txt")));
}

} // namespace
