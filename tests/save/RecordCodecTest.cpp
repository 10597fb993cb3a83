// The direct encoder and decoder against the graph path they replace: the same bytes for
// every record, the same record for every stream the game writes, and the same result
// (record or error text) for any damaged or differently laid out stream.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <random>

#include "content/LevelCreator.h"
#include "flow/PlayerData.h"
#include "flow/save/Nrbf.h"
#include "flow/save/RecordCodec.h"
#include "flow/save/SaveData.h"
#include "tests/crashsafety/FullProgress.h"
#include "tests/save/SaveTestSupport.h"

using namespace savetest;

namespace {

// Records with what tends to break a layout: empty maps (first of their class or not),
// extreme numbers, strings shared between keys and values, a key equal to its own value,
// text with non-ASCII characters, strings whose length takes two or three bytes, and
// lists just past a capacity step.
class RandomRecord {
public:
    // `small`: a few entries and short strings, for streams read many times over.
    explicit RandomRecord(unsigned seed, bool small = false) : rng(seed), scale(small ? 4 : 1) {
        pool = {"", "a", "name", "rawData", "campaignRegular", "none", "12", "-1", "Ünïcødé ✓ 🎲", "\t\n\"\\"};
        if (!small) pool.insert(pool.end(), {std::string(127, 'x'), std::string(128, 'y'), std::string(20000, 'z')});
    }

    SaveData make() {
        SaveData d;
        d.firstDayTime = pick<std::int64_t>();
        d.stars = pick<std::int32_t>();
        const std::size_t worlds = below(5 / scale + 1);
        for (std::size_t w = 0; w < worlds; ++w) {
            const std::string world = text();
            OrderedMap<std::int32_t, std::int32_t> hd;
            OrderedMap<std::int32_t, std::int64_t> best;
            const std::size_t missions = below(4) == 0 ? 0 : below(40 / scale / scale);
            for (std::size_t m = 0; m < missions; ++m) {
                hd.insert(pick<std::int32_t>(), pick<std::int32_t>());
                best.insert(pick<std::int32_t>(), pick<std::int64_t>());
            }
            d.highestDifficultyCompletedPerMission.insert(world, hd);
            // The two tables need not name the same worlds.
            d.bestTimePerMission.insert(below(4) == 0 ? text() : world, best);
        }
        const std::size_t levels = below(3) == 0 ? 0 : below(10 / scale + 1);
        for (std::size_t l = 0; l < levels; ++l) {
            SaveData::LevelMap level;
            const std::size_t entries = below(10 / scale + 1);
            for (std::size_t e = 0; e < entries; ++e) {
                const std::string key = text();
                level.insert(key, below(6) == 0 ? key : text());
            }
            d.savedLevelsData.push_back(level);
        }
        d.gameReviewStatus = text();
        d.soundEnabled = below(2) == 0;
        return d;
    }

private:
    std::size_t below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); }
    template <class T>
    T pick() {
        switch (below(5)) {
        case 0: return std::numeric_limits<T>::min();
        case 1: return std::numeric_limits<T>::max();
        case 2: return static_cast<T>(below(8));
        default: return std::uniform_int_distribution<T>()(rng);
        }
    }
    std::string text() {
        if (below(3) != 0) return pool[below(pool.size())];
        std::string s(below(40 / scale), ' ');
        for (char& c : s) c = static_cast<char>(std::uniform_int_distribution<int>(1, 255)(rng));
        return s;
    }

    std::mt19937 rng;
    std::size_t scale;
    std::vector<std::string> pool;
};

// Larger than the random ones: counts past the tables' first sizes and a list whose
// spare capacity needs the long run-of-nulls record.
SaveData bigRecord() {
    SaveData d;
    for (int w = 0; w < 3; ++w) {
        OrderedMap<std::int32_t, std::int32_t> hd;
        OrderedMap<std::int32_t, std::int64_t> best;
        for (int m = 0; m < 1000; ++m) {
            hd.set(m, m % 4);
            best.set(m, 1000000000000LL + m);
        }
        d.highestDifficultyCompletedPerMission.set("world" + std::to_string(w), hd);
        d.bestTimePerMission.set("world" + std::to_string(w), best);
    }
    for (int l = 0; l < 513; ++l) d.savedLevelsData.push_back({{"name", "L" + std::to_string(l % 7)}});
    return d;
}

void expectSameDecode(std::span<const std::uint8_t> bytes, const std::string& what) {
    const save::DecodeResult direct = save::Decode(bytes);
    const save::DecodeResult graph = save::DecodeGraph(bytes);
    ASSERT_EQ(direct.error, graph.error) << what;
    ASSERT_EQ(direct.data.has_value(), graph.data.has_value()) << what;
    if (direct.data) {
        ASSERT_TRUE(*direct.data == *graph.data) << what;
    }
}

std::vector<SaveData> records() {
    std::vector<SaveData> out = {SaveData{}, bigRecord()};
    for (unsigned seed = 1; seed <= 300; ++seed) out.push_back(RandomRecord(seed).make());
    return out;
}

TEST(RecordCodec, FixturesAreReadDirectlyAndWrittenBackUnchanged) {
    for (const std::string& name : FIXTURES) {
        const std::vector<std::uint8_t> bytes = readBytes(fixture(name + ".dat"));
        const save::DecodeResult graph = save::DecodeGraph(bytes);
        ASSERT_TRUE(graph.data) << name << ": " << graph.error;
        const std::optional<SaveData> direct = save::DecodeRecord(bytes);
        ASSERT_TRUE(direct) << name;
        EXPECT_TRUE(*direct == *graph.data) << name;
        EXPECT_EQ(save::Encode(*direct), bytes) << name;
        EXPECT_EQ(save::EncodeGraph(*direct), bytes) << name;
    }
}

TEST(RecordCodec, RecordsEncodeAsTheGraphPathAndDecodeDirectly) {
    int index = 0;
    for (const SaveData& d : records()) {
        const std::string what = "record " + std::to_string(index++);
        const std::vector<std::uint8_t> bytes = save::Encode(d);
        ASSERT_EQ(bytes, save::EncodeGraph(d)) << what;
        const std::optional<SaveData> direct = save::DecodeRecord(bytes);
        ASSERT_TRUE(direct) << what;
        ASSERT_TRUE(*direct == d) << what;
        const save::DecodeResult graph = save::DecodeGraph(bytes);
        ASSERT_TRUE(graph.data && *graph.data == d) << what << ": " << graph.error;
    }
}

// Cut short and single-bit changes, of the fixtures and of small records. Some changes
// leave a valid stream (a number, a character of a string): those must give the same
// record whichever decoder takes them.
TEST(RecordCodec, DamagedStreamsGiveTheGraphPathsResult) {
    std::vector<std::vector<std::uint8_t>> streams;
    for (const std::string& name : FIXTURES) streams.push_back(readBytes(fixture(name + ".dat")));
    for (unsigned seed = 1000; seed < 1012; ++seed) streams.push_back(save::Encode(RandomRecord(seed, true).make()));
    int readDirectly = 0;
    for (std::size_t s = 0; s < streams.size(); ++s) {
        const std::vector<std::uint8_t>& full = streams[s];
        const std::size_t stride = full.size() / 400 + 1;
        for (std::size_t n = 0; n < full.size(); n += stride)
            expectSameDecode(std::span(full).first(n), "stream " + std::to_string(s) + " cut at " + std::to_string(n));
        std::vector<std::uint8_t> changed = full;
        for (std::size_t i = 0; i < full.size(); i += stride) {
            const auto bit = static_cast<std::uint8_t>(1u << (i % 8));
            changed[i] ^= bit;
            expectSameDecode(changed, "stream " + std::to_string(s) + " bit flipped at " + std::to_string(i));
            if (save::DecodeRecord(changed)) ++readDirectly;
            changed[i] ^= bit;
        }
    }
    EXPECT_GT(readDirectly, 0); // the direct decoder also took some changed streams
}

// Valid streams the encoder would not write go to the general reader, with its result.
TEST(RecordCodec, OtherLayoutsAreLeftToTheGeneralReader) {
    SaveData d;
    d.highestDifficultyCompletedPerMission.set("w", {{0, 1}});
    d.bestTimePerMission.set("w", {{0, 5}});
    d.savedLevelsData.push_back({{"name", "w"}});
    d.gameReviewStatus = "none";

    struct Case {
        const char* name;
        std::function<void(nrbf::Graph&)> change;
        bool valid;
    };
    const std::vector<Case> cases = {
        {"equal strings not shared",
         [](nrbf::Graph& g) {
             const std::size_t count = g.nodes.size();
             for (std::size_t i = 0; i < count; ++i)
                 for (std::size_t m = 0; m < g.nodes[i].members.size(); ++m) {
                     const nrbf::Node* t = g.target(g.nodes[i].members[m]);
                     if (!t || t->kind != nrbf::Node::Kind::String) continue;
                     const nrbf::NodeIndex copy = g.addString(t->text);
                     g.nodes[i].members[m] = nrbf::Value::ref(copy);
                 }
         },
         true},
        {"list without spare capacity",
         [](nrbf::Graph& g) {
             for (nrbf::Node& n : g.nodes)
                 if (n.kind == nrbf::Node::Kind::Array && n.length == 4) n.length = 1;
         },
         true},
        {"review status missing",
         [](nrbf::Graph& g) { g.nodes[static_cast<std::size_t>(g.root)].members[5] = nrbf::Value::null(); }, false},
    };
    for (const Case& c : cases) {
        nrbf::Graph g = save::ToGraph(d);
        c.change(g);
        const nrbf::WriteResult w = nrbf::Write(g);
        ASSERT_TRUE(w.ok()) << c.name << ": " << w.error;
        EXPECT_NE(w.bytes, save::Encode(d)) << c.name;
        EXPECT_FALSE(save::DecodeRecord(w.bytes)) << c.name;
        EXPECT_EQ(save::Decode(w.bytes).data.has_value(), c.valid) << c.name;
        expectSameDecode(w.bytes, c.name);
    }
}

// A stream the encoder writes but whose shared strings, copied once per use, exceed what
// the general reader allows: both decoders refuse it with the same words.
TEST(RecordCodec, TheSharedTextLimitIsTheGeneralReaders) {
    SaveData d;
    const std::string raw(100000, 'b');
    for (int l = 0; l < 300; ++l) d.savedLevelsData.push_back({{"rawData", raw}});
    const std::vector<std::uint8_t> bytes = save::Encode(d);
    EXPECT_FALSE(save::DecodeRecord(bytes));
    const save::DecodeResult r = save::Decode(bytes);
    EXPECT_FALSE(r.data);
    EXPECT_EQ(r.error, save::DecodeGraph(bytes).error);
}

// Saving reads the progress in place; the bytes must be those of its exported copy.
TEST(RecordCodec, ProgressEncodesAsItsExportedRecord) {
    auto exported = [](const PlayerData& p, bool sound) {
        SaveData d;
        d.firstDayTime = p.firstDayTime();
        d.stars = p.stars();
        d.highestDifficultyCompletedPerMission = p.highestDifficultyCompletedPerMission();
        d.bestTimePerMission = p.goalBestValuePerMission();
        d.savedLevelsData = p.savedLevelsDataForExport();
        d.gameReviewStatus = p.gameReviewStatus();
        d.soundEnabled = sound;
        return d;
    };
    PlayerData empty;
    EXPECT_EQ(save::EncodeProgress(empty, true), save::Encode(exported(empty, true)));

    PlayerData full;
    fullprogress::Fill(full, 3);
    EXPECT_EQ(save::EncodeProgress(full, false), save::Encode(exported(full, false)));

    PlayerData odd;
    odd.CampaignMissionCompleted(LevelCreator::WORLD_CAMPAIGN_REVERSE, 3, 2, -7);
    odd.AddSaveLevelData("Ünïcødé ✓", "", "square", -2147483647 - 1, 0, "", 0, std::numeric_limits<std::int64_t>::min());
    odd.AddSaveLevelData("square", "square", "square", 12, 12, "12", 12, 12);
    odd.setGameReviewStatus("square");
    EXPECT_EQ(save::EncodeProgress(odd, true), save::Encode(exported(odd, true)));
}

} // namespace
