// The one writer and the one reader of the save record: the writer lays out what the
// general stream writer of the tests lays out for the serializer's graph, byte for byte;
// the reader gives the record back from that and from any other layout of it, and a
// damaged stream is read as some record or refused with a reason, never half-read.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <random>

#include "content/LevelCreator.h"
#include "flow/PlayerData.h"
#include "flow/save/RecordCodec.h"
#include "flow/save/SaveData.h"
#include "tests/crashsafety/FullProgress.h"
#include "tests/save/SaveTestSupport.h"
#include "tests/save/StreamWriter.h"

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

std::vector<std::uint8_t> generalWrite(const SaveData& d) {
    const streamtest::WriteResult w = streamtest::Write(streamtest::ToGraph(d));
    EXPECT_TRUE(w.ok()) << w.error;
    return w.bytes;
}

// Read as a record that writes and reads back unchanged, or refused with a reason.
void expectReadOrRefused(std::span<const std::uint8_t> bytes, const std::string& what) {
    const save::DecodeResult r = save::Decode(bytes);
    if (!r.data) {
        ASSERT_FALSE(r.error.empty()) << what;
        return;
    }
    ASSERT_TRUE(r.error.empty()) << what;
    const std::vector<std::uint8_t> again = save::Encode(*r.data);
    const save::DecodeResult back = save::Decode(again);
    ASSERT_TRUE(back.data && *back.data == *r.data) << what << ": " << back.error;
    ASSERT_TRUE(back.losses.empty()) << what;
}

std::vector<SaveData> records() {
    std::vector<SaveData> out = {SaveData{}, bigRecord()};
    for (unsigned seed = 1; seed <= 300; ++seed) out.push_back(RandomRecord(seed).make());
    return out;
}

TEST(RecordCodec, FixturesAreReadAndWrittenBackUnchanged) {
    for (const std::string& name : FIXTURES) {
        const std::vector<std::uint8_t> bytes = readBytes(fixture(name + ".dat"));
        const save::DecodeResult decoded = save::Decode(bytes);
        ASSERT_TRUE(decoded.data) << name << ": " << decoded.error;
        EXPECT_EQ(save::Encode(*decoded.data), bytes) << name;
        EXPECT_EQ(generalWrite(*decoded.data), bytes) << name;
    }
}

TEST(RecordCodec, RecordsEncodeAsTheGeneralWriterAndReadBack) {
    int index = 0;
    for (const SaveData& d : records()) {
        const std::string what = "record " + std::to_string(index++);
        const std::vector<std::uint8_t> bytes = save::Encode(d);
        ASSERT_EQ(bytes, generalWrite(d)) << what;
        const save::DecodeResult decoded = save::Decode(bytes);
        ASSERT_TRUE(decoded.data && *decoded.data == d) << what << ": " << decoded.error;
        ASSERT_TRUE(decoded.losses.empty()) << what;
    }
}

// Cut short and single-bit changes, of the fixtures and of small records. Some changes
// leave a valid stream (a number, a character of a string): those are a record that
// writes and reads back as itself.
TEST(RecordCodec, DamagedStreamsAreReadWholeOrRefused) {
    std::vector<std::vector<std::uint8_t>> streams;
    for (const std::string& name : FIXTURES) streams.push_back(readBytes(fixture(name + ".dat")));
    for (unsigned seed = 1000; seed < 1012; ++seed) streams.push_back(save::Encode(RandomRecord(seed, true).make()));
    int read = 0;
    for (std::size_t s = 0; s < streams.size(); ++s) {
        const std::vector<std::uint8_t>& full = streams[s];
        const std::size_t stride = full.size() / 400 + 1;
        for (std::size_t n = 0; n < full.size(); n += stride) {
            expectReadOrRefused(std::span(full).first(n), "stream " + std::to_string(s) + " cut at " + std::to_string(n));
            ASSERT_FALSE(save::Decode(std::span(full).first(n)).data) << "stream " << s << " cut at " << n;
        }
        std::vector<std::uint8_t> changed = full;
        for (std::size_t i = 0; i < full.size(); i += stride) {
            const auto bit = static_cast<std::uint8_t>(1u << (i % 8));
            changed[i] ^= bit;
            expectReadOrRefused(changed, "stream " + std::to_string(s) + " bit flipped at " + std::to_string(i));
            if (save::Decode(changed).data) ++read;
            changed[i] ^= bit;
        }
    }
    EXPECT_GT(read, 0); // some changed streams are still a record
}

// Valid streams the game would not write read as the same record all the same; the
// serializer writes the first (a string record per value it made at run time).
TEST(RecordCodec, OtherLayoutsReadAsTheSameRecord) {
    SaveData d;
    d.highestDifficultyCompletedPerMission.set("w", {{0, 1}});
    d.bestTimePerMission.set("w", {{0, 5}});
    d.savedLevelsData.push_back({{"name", "w"}});
    d.gameReviewStatus = "none";

    struct Case {
        const char* name;
        std::function<void(streamtest::Graph&)> change;
        const char* error; // nullptr: read as d
    };
    const std::vector<Case> cases = {
        {"equal strings not shared",
         [](streamtest::Graph& g) {
             const std::size_t count = g.nodes.size();
             for (std::size_t i = 0; i < count; ++i)
                 for (std::size_t m = 0; m < g.nodes[i].members.size(); ++m) {
                     const streamtest::Node* t = g.target(g.nodes[i].members[m]);
                     if (!t || t->kind != streamtest::Node::Kind::String) continue;
                     const streamtest::NodeIndex copy = g.addString(t->text);
                     g.nodes[i].members[m] = streamtest::Value::ref(copy);
                 }
         },
         nullptr},
        {"list without spare capacity",
         [](streamtest::Graph& g) {
             for (streamtest::Node& n : g.nodes)
                 if (n.kind == streamtest::Node::Kind::Array && n.length == 4) n.length = 1;
         },
         nullptr},
        {"review status missing",
         [](streamtest::Graph& g) { g.nodes[static_cast<std::size_t>(g.root)].members[5] = streamtest::Value::null(); },
         "gameReviewStatus is not a string"},
    };
    for (const Case& c : cases) {
        streamtest::Graph g = streamtest::ToGraph(d);
        c.change(g);
        const streamtest::WriteResult w = streamtest::Write(g);
        ASSERT_TRUE(w.ok()) << c.name << ": " << w.error;
        EXPECT_NE(w.bytes, save::Encode(d)) << c.name;
        const save::DecodeResult r = save::Decode(w.bytes);
        if (c.error) {
            EXPECT_FALSE(r.data) << c.name;
            EXPECT_NE(r.error.find(c.error), std::string::npos) << c.name << ": " << r.error;
        } else {
            EXPECT_TRUE(r.data && *r.data == d) << c.name << ": " << r.error;
        }
    }
}

// A stream the writer writes whose shared strings, copied once per use, exceed what the
// file could plausibly hold: refused with a reason, not read into gigabytes.
TEST(RecordCodec, SharedTextIsCappedByTheFilesSize) {
    SaveData d;
    const std::string raw(100000, 'b');
    for (int l = 0; l < 300; ++l) d.savedLevelsData.push_back({{"rawData", raw}});
    const std::vector<std::uint8_t> bytes = save::Encode(d);
    const save::DecodeResult r = save::Decode(bytes);
    EXPECT_FALSE(r.data);
    EXPECT_NE(r.error.find("add up to more than it could hold"), std::string::npos) << r.error;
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
