// The fixtures were written by the platform's own serializer. Reading must give exactly
// their JSON, and writing their data must give what that serializer wrote.
#include <gtest/gtest.h>

#include "flow/save/Nrbf.h"
#include "flow/save/SaveData.h"
#include "flow/save/SaveDataJson.h"
#include "tests/save/SaveTestSupport.h"

using namespace savetest;

namespace {

std::vector<std::string> traceOf(const std::vector<std::uint8_t>& bytes) {
    std::vector<std::string> trace;
    const nrbf::ReadResult r = nrbf::Read(bytes, {}, &trace);
    EXPECT_TRUE(r.graph.has_value()) << r.error;
    return trace;
}

class SaveFixture : public ::testing::TestWithParam<std::string> {
protected:
    std::vector<std::uint8_t> bytes() const { return readBytes(fixture(GetParam() + ".dat")); }
    nlohmann::json json() const { return readJson(fixture(GetParam() + ".json")); }
};

TEST_P(SaveFixture, ReadsIntoExactlyItsJson) {
    const save::DecodeResult decoded = save::Decode(bytes());
    ASSERT_TRUE(decoded.data) << decoded.error;
    EXPECT_EQ(save::ToJson(*decoded.data), json());
}

TEST_P(SaveFixture, WritingItsJsonGivesTheSerializersFile) {
    const save::FromJsonResult data = save::FromJson(json());
    ASSERT_TRUE(data.data) << data.error;
    const std::vector<std::uint8_t> ours = save::Encode(*data.data);

    // Same record kinds, classes, members and library, in the same order ...
    const std::vector<std::string> expected = traceOf(bytes());
    const std::vector<std::string> actual = traceOf(ours);
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(actual[i], expected[i]) << "record " << i;
    // ... and in the end the very same bytes, object ids included.
    EXPECT_EQ(ours, bytes());

    const save::DecodeResult back = save::Decode(ours);
    ASSERT_TRUE(back.data) << back.error;
    EXPECT_EQ(*back.data, *data.data);
    EXPECT_EQ(save::ToJson(*back.data), json());
}

TEST_P(SaveFixture, ReadThenWriteKeepsTheFile) {
    const save::DecodeResult decoded = save::Decode(bytes());
    ASSERT_TRUE(decoded.data) << decoded.error;
    EXPECT_EQ(save::Encode(*decoded.data), bytes());
}

TEST_P(SaveFixture, StrayBytesAfterTheEndRecordAreIgnored) {
    std::vector<std::uint8_t> padded = bytes();
    const std::size_t length = padded.size();
    for (std::uint8_t b : {0x00, 0x0C, 0xFF, 0x11, 0x0B}) padded.push_back(b);
    const nrbf::ReadResult read = nrbf::Read(padded);
    ASSERT_TRUE(read.graph) << read.error;
    EXPECT_EQ(read.consumed, length);
    const save::DecodeResult decoded = save::Decode(padded);
    ASSERT_TRUE(decoded.data) << decoded.error;
    EXPECT_EQ(save::ToJson(*decoded.data), json());
}

INSTANTIATE_TEST_SUITE_P(Fixtures, SaveFixture, ::testing::ValuesIn(FIXTURES),
                         [](const auto& info) { return info.param; });

TEST(SaveFixtureStructure, NamesTheRecordAndTheCollectionsAsTheSerializerDoes) {
    const std::vector<std::string> trace = traceOf(readBytes(fixture("progress.dat")));
    ASSERT_GE(trace.size(), 4u);
    EXPECT_EQ(trace[0], "SerializedStreamHeader");
    EXPECT_EQ(trace[1], "BinaryLibrary " + save::GAME_LIBRARY);
    EXPECT_EQ(trace[2].rfind("ClassWithMembersAndTypes SaveData {firstDayTime: Primitive Int64, stars: Primitive Int32, "
                             "highestDifficultyCompletedPerMission: SystemClass System.Collections.Generic.Dictionary`2[[System.String, " +
                                 save::CORE_LIBRARY + "],[System.Collections.Generic.Dictionary`2[[System.Int32, ",
                             0),
              0u)
        << trace[2];
    EXPECT_EQ(trace.back(), "MessageEnd");
}

// A full progress file the serializer wrote itself: every value it made at run time is a
// string record of its own, where the game writes equal strings once. It reads into the
// very record the serializer dumped as text, and is written back as the game writes it.
TEST(SaveFixtureStructure, TheSerializersOwnFullFileReadsIntoItsRecord) {
    const std::vector<std::uint8_t> bytes = readBytes(fixture("serializer-full.dat"));
    const std::vector<std::uint8_t> dump = readBytes(fixture("serializer-full.txt"));
    const save::DecodeResult decoded = save::Decode(bytes);
    ASSERT_TRUE(decoded.data) << decoded.error;
    EXPECT_TRUE(decoded.losses.empty());
    EXPECT_EQ(describe(*decoded.data), std::string(dump.begin(), dump.end()));
    EXPECT_GT(bytes.size(), 45000u);

    const std::vector<std::uint8_t> ours = save::Encode(*decoded.data);
    EXPECT_LT(ours.size(), bytes.size()); // the shared strings
    const save::DecodeResult back = save::Decode(ours);
    ASSERT_TRUE(back.data) << back.error;
    EXPECT_EQ(*back.data, *decoded.data);
}

// The table sizes a generic dictionary reports, as the platform's serializer wrote them.
TEST(SaveDictionaryHashSize, FollowsThePlatformsGrowth) {
    const std::vector<std::pair<std::size_t, std::int32_t>> cases = {
        {0, 0},     {1, 3},     {3, 3},     {4, 7},      {7, 7},      {8, 17},     {17, 17},    {18, 37},
        {38, 89},   {90, 197},  {198, 431}, {432, 919},  {920, 1931}, {1932, 4049}, {4050, 8419}, {8420, 17519},
        {17520, 36353}};
    for (const auto& [count, size] : cases) EXPECT_EQ(save::DictionaryHashSize(count), size) << count;
}

} // namespace
