// The reader takes whatever is in the file: broken, cut short or hostile input ends in a
// message, never in a crash, a hang or an allocation the file could not account for.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "flow/save/Nrbf.h"
#include "flow/save/SaveData.h"
#include "tests/save/StreamWriter.h"
#include "tests/save/SaveTestSupport.h"

using namespace savetest;

namespace {

// Hand-made streams.
struct Stream {
    // The bytes so far. The methods append to them and return the stream, so that a record reads
    // as one chain.
    std::vector<std::uint8_t> b;
    Stream& u8(std::uint8_t v) {
        b.push_back(v);
        return *this;
    }
    Stream& i32(std::int32_t v) {
        // Lowest byte first, so 258 becomes 02 01 00 00. The cast to unsigned makes the shift work
        // on the plain bit pattern, and -1 becomes four FF bytes.
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
        return *this;
    }
    Stream& str(const std::string& s) {
        // One length byte is enough for strings shorter than 128 bytes. The format stores lengths
        // in groups of seven bits, with the top bit meaning that another byte follows.
        u8(static_cast<std::uint8_t>(s.size()));
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    // Record type 0, then the root object's id, a header id of -1 and version 1.0. The root
    // defaults to 1, the id that most streams here give their first object.
    Stream& header(std::int32_t root = 1) { return u8(0).i32(root).i32(-1).i32(1).i32(0); }
    Stream& end() { return u8(11); }
};

std::string readError(const std::vector<std::uint8_t>& bytes) {
    const nrbf::ReadResult r = nrbf::Read(bytes);
    // A failed read must not hand out a partial graph. This is EXPECT because ASSERT cannot be
    // used in a function that returns a value.
    EXPECT_FALSE(r.graph.has_value());
    return r.error;
}

// Every cut in the header and the first records, then every fifth byte: the fuzz target
// covers the rest far more thoroughly.
TEST(NrbfReader, TruncationsOfAFixtureFailWithAMessage) {
    const std::vector<std::uint8_t> full = readBytes(fixture("progress.dat"));
    // An empty fixture would leave the loop below with nothing to do and let the test pass.
    ASSERT_FALSE(full.empty());
    // Starts with no bytes at all and stops one short of the full size at most, because the
    // complete file is valid.
    for (std::size_t n = 0; n < full.size(); n += n < 700 ? 1 : 5) {
        const std::vector<std::uint8_t> cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
        const save::DecodeResult r = save::Decode(cut);
        ASSERT_FALSE(r.data.has_value()) << n;
        ASSERT_FALSE(r.error.empty()) << n;
    }
}

TEST(NrbfReader, SingleByteChangesOfAFixtureAreReadOrRejected) {
    const std::vector<std::uint8_t> full = readBytes(fixture("migrated.dat"));
    const std::uint8_t masks[] = {0xFF, 0x01, 0x80};
    std::vector<std::uint8_t> changed = full;
    int rejected = 0;
    for (std::size_t i = 0; i < full.size(); i += 3) {
        // Steps through the masks with the position: byte 0 has all its bits flipped, byte 3 its
        // lowest, byte 6 its highest, and then the cycle repeats.
        changed[i] = static_cast<std::uint8_t>(full[i] ^ masks[(i / 3) % 3]);
        const save::DecodeResult r = save::Decode(changed);
        // A change inside a stored value can still give a readable file, so success is accepted.
        // What matters is that a rejection carries a message.
        if (!r.data) {
            ASSERT_FALSE(r.error.empty()) << i;
            ++rejected;
        }
        // Put back so that the next round again differs from the fixture in a single byte.
        changed[i] = full[i];
    }
    // Guards against a loop that tested nothing, as with an empty fixture, and against a decoder
    // that accepts whatever it gets.
    EXPECT_GT(rejected, 0);
}

TEST(NrbfReader, RejectsMalformedStreamsWithAReason) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    // Each reason is a part of the expected message, which ties the rejection to the intended
    // fault. Some streams stop right after the bad field, since the reader has to refuse there.
    // The string length FF FF FF FF 07 packs seven bits per byte into 0x7FFFFFFF, far more than
    // the file holds; the six-byte length is refused for its form.
    const std::vector<Case> cases = {
        {"empty", {}, "empty"},
        {"no header", Stream().u8(12).i32(2).str("x").b, "no stream header"},
        {"wrong version", Stream().u8(0).i32(1).i32(-1).i32(2).i32(0).end().b, "version 2.0"},
        {"no end record", Stream().header().u8(6).i32(1).str("s").b, "ends before its end record"},
        {"method call record", Stream().header().u8(21).i32(0).end().b, "unknown record type 21"},
        {"unknown record", Stream().header().u8(0x7F).end().b, "unknown record type 127"},
        {"string longer than the file", Stream().header().u8(6).i32(1).u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(0x07).b,
         "exceeds the"},
        {"string length of six bytes", Stream().header().u8(6).i32(1).u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(1).b,
         "bad length"},
        {"member count beyond the file", Stream().header().u8(4).i32(1).str("C").i32(0x7FFFFFFF).b, "member count"},
        {"negative member count", Stream().header().u8(4).i32(1).str("C").i32(-1).b, "negative member count"},
        {"primitive array beyond the file", Stream().header().u8(15).i32(1).i32(0x10000000).u8(8).end().b, "truncated"},
        {"invalid primitive type", Stream().header().u8(15).i32(1).i32(1).u8(18).i32(0).end().b, "invalid primitive type 18"},
        {"invalid member type", Stream().header().u8(4).i32(1).str("C").i32(1).str("m").u8(9).end().b, "invalid member type"},
        {"unknown library", Stream().header().u8(5).i32(1).str("C").i32(0).i32(7).end().b, "unknown library 7"},
        {"metadata never given", Stream().header().u8(1).i32(1).i32(5).end().b, "class metadata 5"},
        {"object defined twice", Stream().header().u8(6).i32(1).str("a").u8(6).i32(1).str("b").end().b, "defined twice"},
        {"object id 0", Stream().header().u8(6).i32(0).str("a").end().b, "object id 0"},
        {"undefined reference",
         Stream().header().u8(16).i32(1).i32(1).u8(9).i32(42).end().b, "reference to object 42"},
        {"root missing", Stream().header(9).u8(6).i32(1).str("a").end().b, "root object 9"},
        {"reference at the top level", Stream().header().u8(9).i32(1).end().b, "top level"},
        {"null run outside an array", Stream().header().u8(4).i32(1).str("C").i32(1).str("m").u8(2).u8(13).u8(3).end().b,
         "outside an array"},
        {"null run past the array's end", Stream().header().u8(16).i32(1).i32(2).u8(13).u8(3).end().b, "past the end"},
        {"empty null run", Stream().header().u8(16).i32(1).i32(2).u8(13).u8(0).end().b, "empty run"},
        {"multi-dimensional array", Stream().header().u8(7).i32(1).u8(2).i32(2).i32(1).i32(1).u8(2).end().b, "rank 2"},
    };
    for (const Case& c : cases) {
        const std::string error = readError(c.bytes);
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
}

// Records nest as deep as the limit allows and no deeper: the array chains below put
// their innermost record at exactly `arrays` levels.
TEST(NrbfReader, RejectsNestingJustBeyondTheLimit) {
    // Builds arrays of length 1, each with the next as its only element, around a single null. Ids
    // count up from 1, so the outermost array is the root named in the header.
    const auto chain = [](int arrays) {
        Stream s;
        s.header();
        for (int i = 0; i < arrays; ++i) s.u8(16).i32(i + 1).i32(1); // an object array holding the next one
        s.u8(10);
        s.end();
        return s.b;
    };
    // Taken from the reader's defaults so that the test keeps probing the exact boundary if the
    // limit changes.
    const int limit = nrbf::ReadLimits{}.maxDepth;
    // The text after << is evaluated only when the check fails, so readError does not add a
    // failure of its own for a stream that reads well.
    EXPECT_TRUE(nrbf::Read(chain(limit)).graph.has_value()) << readError(chain(limit));
    EXPECT_NE(readError(chain(limit + 1)).find("nested deeper than " + std::to_string(limit)), std::string::npos);
    // Far past the limit, the reader must stop at the limit and not follow the chain down, where
    // recursion per level could exhaust the stack.
    EXPECT_NE(readError(chain(100000)).find("nested deeper than"), std::string::npos);
}

TEST(NrbfReader, AHugeArrayOfNullsCostsNothing) {
    // Nine bytes describe two billion nulls: the reader keeps the length, not the nulls.
    const auto started = std::chrono::steady_clock::now();
    const std::vector<std::uint8_t> bytes =
        Stream().header().u8(16).i32(1).i32(0x7FFFFFFF).u8(14).i32(0x7FFFFFFF).end().b;
    const nrbf::ReadResult r = nrbf::Read(bytes);
    ASSERT_TRUE(r.graph) << r.error;
    // The root is an index into nodes, not the object id from the stream.
    const nrbf::Node& array = r.graph->nodes[static_cast<std::size_t>(r.graph->root)];
    EXPECT_EQ(array.length, 0x7FFFFFFFu);
    // Nulls are not counted as stored elements, so the length is the only trace of them.
    EXPECT_EQ(array.count, 0u);
    // The time bound catches a reader that walks the run one null at a time even if it stores
    // nothing.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
    EXPECT_FALSE(save::Decode(bytes).data.has_value()); // and it is no save record
}

// Streams that are well formed but are not a save record the game could have written.
class HostileRecord : public ::testing::Test {
protected:
    // A valid record with two worlds of two missions in both maps and one saved level. The tests
    // rely on this: they swap keys and values between the first and second pair, and overstate the
    // size of the one-item list.
    SaveData sample() const {
        SaveData d;
        d.firstDayTime = 86400;
        d.stars = 2;
        for (const char* w : {"campaignRegular", "campaignOneTouch"}) {
            d.highestDifficultyCompletedPerMission.set(w, {{0, 1}, {1, 2}});
            d.bestTimePerMission.set(w, {{0, 100}, {1, 200}});
        }
        d.savedLevelsData.push_back({{"name", "a"}, {"rawData", "1_1_b"}});
        d.gameReviewStatus = "none";
        return d;
    }
    // The pair objects of the dictionary held by `member` of the root, in order.
    static std::vector<streamtest::NodeIndex> pairsOf(const streamtest::Graph& g, const streamtest::Value& dictionary) {
        // The lookups are used without null checks, so the value must refer to a dictionary that
        // has its KeyValuePairs array.
        const streamtest::Node* dict = g.target(dictionary);
        const streamtest::Node* array = g.target(*g.member(*dict, "KeyValuePairs"));
        std::vector<streamtest::NodeIndex> out;
        // Collects node indices and not pointers, so that callers can edit the pairs through
        // g.nodes. The element's position is dropped.
        for (const auto& [i, v] : array->elements) out.push_back(v.node);
        return out;
    }
    static std::string decodeError(const streamtest::Graph& g) {
        const streamtest::WriteResult w = streamtest::Write(g);
        // The writer has to accept the graph first; otherwise the error below would not come from
        // decoding the altered record.
        EXPECT_TRUE(w.ok()) << w.error;
        const save::DecodeResult r = save::Decode(w.bytes);
        EXPECT_FALSE(r.data.has_value());
        return r.error;
    }
};

TEST_F(HostileRecord, ADictionaryHoldingItselfIsRejected) {
    streamtest::Graph g = streamtest::ToGraph(sample());
    const streamtest::Node& root = g.nodes[static_cast<std::size_t>(g.root)];
    const streamtest::Value outer = *g.member(root, "highestDifficultyCompletedPerMission");
    const streamtest::NodeIndex firstPair = pairsOf(g, outer)[0];
    // In a pair, member 0 is the key and member 1 the value. Pointing the value at the outer map
    // closes a loop, which a decoder that simply followed references would never leave.
    g.nodes[static_cast<std::size_t>(firstPair)].members[1] = outer; // campaignRegular -> the outer map
    EXPECT_NE(decodeError(g).find("shared"), std::string::npos);
}

TEST_F(HostileRecord, OneMapSharedByTwoWorldsIsRejected) {
    streamtest::Graph g = streamtest::ToGraph(sample());
    const streamtest::Node& root = g.nodes[static_cast<std::size_t>(g.root)];
    const auto pairs = pairsOf(g, *g.member(root, "bestTimePerMission"));
    // There is no loop here, just one map with two owners. That is refused as well, with the same
    // message.
    g.nodes[static_cast<std::size_t>(pairs[1])].members[1] = g.nodes[static_cast<std::size_t>(pairs[0])].members[1];
    EXPECT_NE(decodeError(g).find("shared"), std::string::npos);
}

TEST_F(HostileRecord, WrongShapesAreRejected) {
    using streamtest::Graph;
    auto root = [](Graph& g) -> streamtest::Node& { return g.nodes[static_cast<std::size_t>(g.root)]; };
    struct Case {
        const char* name;
        std::function<void(Graph&)> change;
        const char* reason;
    };
    // The changes address members by their position in the graph's root: 1 is stars, 2 the
    // difficulty map, 4 the saved levels and 5 the review status. A new order of members in the
    // graph would need new numbers here.
    const std::vector<Case> cases = {
        {"stars as text",
         [&](Graph& g) {
             const streamtest::Value text = streamtest::Value::ref(g.addString("7"));
             // The declared type changes along with the value, so the stream stays well formed and
             // the refusal has to come from the save decoder.
             g.classes[static_cast<std::size_t>(root(g).classIndex)].memberTypes[1] = streamtest::MemberType::string();
             root(g).members[1] = text;
         },
         "stars is not an integer"},
        {"review status missing", [&](Graph& g) { root(g).members[5] = streamtest::Value::null(); },
         "gameReviewStatus is not a string"},
        {"list size beyond its items",
         [&](Graph& g) { g.nodes[static_cast<std::size_t>(root(g).members[4].node)].members[1] = streamtest::Value::int32(1000); },
         "size beyond its items"},
        {"duplicate world",
         [&](Graph& g) {
             const auto pairs = pairsOf(g, root(g).members[2]);
             // Gives the second pair the first one's key, so the same world name occurs twice with
             // different maps.
             g.nodes[static_cast<std::size_t>(pairs[1])].members[0] = g.nodes[static_cast<std::size_t>(pairs[0])].members[0];
         },
         "appears twice"},
        {"another class at the root",
         [&](Graph& g) { g.classes[static_cast<std::size_t>(root(g).classIndex)].name = "Other"; }, "not a SaveData"},
    };
    for (const Case& c : cases) {
        // A new graph per case keeps one case's damage out of the next.
        Graph g = streamtest::ToGraph(sample());
        c.change(g);
        const std::string error = decodeError(g);
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
}

} // namespace
