// The save record read straight from the layout the encoder writes. The reader follows
// the encoder's breadth-first walk, expecting each object where the encoder would put it,
// and gives up at the first thing it does not expect. What it reads is then encoded again
// against the input: only a stream that is exactly what Encode writes for that record is
// taken, and for such a stream the general reader's answer is the same record. Anything
// else (valid or not) goes to the general reader, which also words the errors.
#include <algorithm>
#include <cstring>
#include <new>
#include <string_view>

#include "flow/save/RecordCodec.h"
#include "flow/save/RecordLayout.h"

namespace save {
namespace {

using namespace layout;

// Thrown by the reading code and caught in DecodeRecord(), where it becomes an empty result. It
// carries no reason: the caller only learns that the stream was not taken.
struct Unexpected {};
[[noreturn]] void unexpected() { throw Unexpected{}; }

// What was read, before it becomes a SaveData: views into the input.
struct World {
    std::string_view name;
    std::size_t first = 0; // into Parsed::missions
    std::size_t count = 0;
};
struct Level {
    std::size_t first = 0; // into Parsed::entries
    std::size_t count = 0;
};
struct Parsed {
    std::int64_t firstDayTime = 0;
    std::int32_t stars = 0;
    std::array<std::vector<World>, 2> worlds; // by table
    // One flat array per table, cut up by the worlds' ranges: worlds of three and two missions
    // hold first 0, count 3 and first 3, count 2.
    std::array<std::vector<std::pair<std::int32_t, std::int64_t>>, 2> missions;
    std::vector<Level> levels;
    std::vector<std::pair<std::string_view, std::string_view>> entries;
    std::string_view gameReviewStatus;
    bool soundEnabled = false;
    std::uint64_t textUsed = 0; // what the record's strings add up to, each use counted
};

// Walks the stream once, front to back. Referenced objects are not followed at once: their ids
// wait in p_queue until the walk reaches the place where the encoder puts them, and the handlers
// check that the object found there bears the expected id.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : p(bytes.data()), n(bytes.size()), b(blocks()) {}

    // Good for one call: the result is moved out of d. Bytes after the end mark are left unread,
    // and position() then tells how many were consumed.
    Parsed run() {
        expect(0); // stream header
        const std::int32_t root = i32();
        if (i32() != -1 || i32() != 1 || i32() != 0) unexpected();
        expect(BINARY_LIBRARY);
        const std::int32_t library = i32();
        if (text() != GAME_LIBRARY) unexpected();
        expect(CLASS_WITH_MEMBERS_AND_TYPES);
        if (i32() != root) unexpected();
        expectBytes(b.root);
        if (i32() != library) unexpected();
        d.firstDayTime = i64();
        d.stars = i32();
        queue({Item::DICT, OUTER_DIFFICULTY, 0, reference()});
        queue({Item::DICT, OUTER_BEST, 0, reference()});
        queue({Item::LIST, 0, 0, reference()});
        d.gameReviewStatus = string();
        d.soundEnabled = u8() != 0;

        for (std::size_t head = 0; head < p_queue.size(); ++head) {
            // A copy, because the handlers push to p_queue and may move its storage; the loop
            // counts by index for the same reason.
            const Item item = p_queue[head];
            switch (item.kind) {
            case Item::DICT: dictionary(static_cast<Dict>(item.dict), item.index, item.id); break;
            case Item::PAIRS: pairs(static_cast<Dict>(item.dict), item.index, item.id); break;
            case Item::COMPARER: classRecord(COMPARER_CLASS + item.dict, item.id); break;
            case Item::LIST: list(item.id); break;
            case Item::ITEMS: items(item.id); break;
            }
        }
        expect(MESSAGE_END);
        return std::move(d);
    }

    std::size_t position() const { return pos; }

private:
    struct Item {
        enum Kind : std::uint8_t { DICT, PAIRS, COMPARER, LIST, ITEMS };
        Kind kind;
        std::uint8_t dict;
        std::uint32_t index;
        std::int32_t id;
    };
    struct Metadata {
        std::int32_t id = 0;
        int variant = 0;
    };

    void need(std::size_t k) const {
        // pos never exceeds n, so the subtraction cannot wrap, whereas pos + k could for a large
        // k.
        if (n - pos < k) unexpected();
    }
    std::uint8_t u8() {
        need(1);
        return p[pos++];
    }
    void expect(std::uint8_t v) {
        if (u8() != v) unexpected();
    }
    std::int32_t i32() {
        need(4);
        std::uint32_t v = 0;
        // Lowest byte first: 01 02 00 00 gives 1 + 2 * 256 = 513.
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(p[pos + static_cast<std::size_t>(i)]) << (8 * i);
        pos += 4;
        return static_cast<std::int32_t>(v);
    }
    std::int64_t i64() {
        need(8);
        std::uint64_t v = 0;
        for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(p[pos + static_cast<std::size_t>(i)]) << (8 * i);
        pos += 8;
        return static_cast<std::int64_t>(v);
    }
    void expectBytes(const std::string& s) {
        need(s.size());
        if (std::memcmp(p + pos, s.data(), s.size()) != 0) unexpected();
        pos += s.size();
    }
    // The length comes in groups of seven bits, lowest first, with the high bit saying that
    // another byte follows: AC 02 is 44 + 2 * 128 = 300. A fifth byte that still asks for more is
    // refused.
    std::string_view text() {
        std::uint32_t length = 0;
        for (int i = 0;; ++i) {
            const std::uint8_t v = u8();
            length |= static_cast<std::uint32_t>(v & 0x7F) << (7 * i);
            if (!(v & 0x80)) break;
            if (i == 4) unexpected();
        }
        need(length);
        const std::string_view s(reinterpret_cast<const char*>(p + pos), length);
        pos += length;
        return s;
    }

    std::int32_t reference() {
        expect(MEMBER_REFERENCE);
        return i32();
    }
    void queue(Item item) { p_queue.push_back(item); }

    // A string written here or an earlier one referred to.
    std::string_view string() {
        const std::uint8_t code = u8();
        const std::int32_t id = i32();
        // Ids count lookups, each of which took four bytes or more of what came before:
        // the table by id stays within a few times the bytes read.
        if (id <= 0 || static_cast<std::size_t>(id) > pos / 4 + 8) unexpected();
        const auto slot = static_cast<std::size_t>(id);
        std::string_view s;
        if (code == OBJECT_STRING) {
            s = text();
            if (slot >= p_strings.size()) p_strings.resize(std::max(slot + 1, 2 * p_strings.size()));
            // An id may be given to one string only. An empty string counts as present too,
            // because its view still points into the input and so is not null.
            if (p_strings[slot].data()) unexpected();
            p_strings[slot] = s;
        } else if (code == MEMBER_REFERENCE) {
            if (slot >= p_strings.size() || !p_strings[slot].data()) unexpected();
            s = p_strings[slot];
        } else {
            unexpected();
        }
        d.textUsed += s.size();
        return s;
    }

    // A class record's head; the metadata variant it carries (empty or filled dictionary).
    // `id` 0 takes any id: a value type's.
    int classRecord(int cls, std::int32_t id) {
        const std::uint8_t code = u8();
        const std::int32_t objectId = i32();
        if (id != 0 && objectId != id) unexpected();
        // One slot per class, filled by the first record that spells its metadata out. Later
        // records naming that id share its variant, so a dictionary read this way is empty or
        // filled as the first one was.
        Metadata& m = p_metadata[static_cast<std::size_t>(cls)];
        if (code == CLASS_WITH_ID) {
            if (m.id == 0 || i32() != m.id) unexpected();
            return m.variant;
        }
        if (code != SYSTEM_CLASS_WITH_MEMBERS_AND_TYPES) unexpected();
        int variant = 0;
        if (cls >= COMPARER_CLASS && cls < LIST_CLASS) {
            expectBytes(b.comparer[static_cast<std::size_t>(cls - COMPARER_CLASS)]);
        } else if (cls >= PAIR_CLASS && cls < COMPARER_CLASS) {
            expectBytes(b.pair[static_cast<std::size_t>(cls - PAIR_CLASS)]);
        } else if (cls >= DICT_CLASS && cls < PAIR_CLASS) {
            const auto& both = b.dict[static_cast<std::size_t>(cls - DICT_CLASS)]; // [empty, filled]
            // The filled layout is tried without giving up, since a mismatch may still be the
            // empty one; only when neither fits does the read fail.
            if (n - pos >= both[1].size() && std::memcmp(p + pos, both[1].data(), both[1].size()) == 0) {
                pos += both[1].size();
                variant = 1;
            } else {
                expectBytes(both[0]);
            }
        } else {
            expectBytes(b.list);
        }
        // A later record that spells out the other variant does not replace this; references by id
        // must still name the first.
        if (m.id == 0) m = {objectId, variant};
        return variant;
    }

    void dictionary(Dict kind, std::uint32_t index, std::int32_t id) {
        const bool filled = classRecord(DICT_CLASS + kind, id) == 1;
        // Passed over here and settled by the re-encoding in DecodeRecord(), as are HashSize and
        // the list's two counters.
        i32(); // Version
        const std::int32_t comparer = reference();
        const Key key = keyOf(kind);
        // Dictionaries with the same kind of key share one comparer object. The first to name it
        // queues it, so it is read once; the others must give the same id.
        if (p_comparers[key] == 0) {
            p_comparers[key] = comparer;
            queue({Item::COMPARER, key, 0, comparer});
        } else if (p_comparers[key] != comparer) {
            unexpected();
        }
        i32(); // HashSize
        if (filled) queue({Item::PAIRS, kind, index, reference()});
    }

    std::uint32_t arrayHeader(std::int32_t id, const std::string& type) {
        expect(BINARY_ARRAY);
        if (i32() != id) unexpected();
        expect(0);
        if (i32() != 1) unexpected();
        const std::int32_t length = i32();
        if (length < 0) unexpected();
        expectBytes(type);
        return static_cast<std::uint32_t>(length);
    }

    void pairs(Dict kind, std::uint32_t index, std::int32_t id) {
        const std::uint32_t length = arrayHeader(id, b.pairArrayType[kind]);
        // A pair takes nine bytes at the least.
        if (static_cast<std::uint64_t>(length) * 9 > n - pos) unexpected();
        const int cls = PAIR_CLASS + kind;
        switch (kind) {
        case OUTER_DIFFICULTY:
        case OUTER_BEST: {
            const int t = kind == OUTER_DIFFICULTY ? 0 : 1;
            const auto inner = static_cast<std::uint8_t>(kind == OUTER_DIFFICULTY ? INNER_DIFFICULTY : INNER_BEST);
            for (std::uint32_t i = 0; i < length; ++i) {
                classRecord(cls, 0);
                World w;
                w.name = string();
                // The size before the push is the index this world is about to get. Its dictionary
                // is read later and finds the world by it.
                queue({Item::DICT, inner, static_cast<std::uint32_t>(d.worlds[t].size()), reference()});
                d.worlds[t].push_back(w);
            }
            break;
        }
        case INNER_DIFFICULTY:
        case INNER_BEST: {
            const int t = kind == INNER_DIFFICULTY ? 0 : 1;
            // The outer dictionary added this world before the queue reached its inner one, so the
            // index is valid. Missions go to a separate vector, which leaves w in place as it
            // grows.
            World& w = d.worlds[t][index];
            auto& missions = d.missions[t];
            w.first = missions.size();
            w.count = length;
            for (std::uint32_t i = 0; i < length; ++i) {
                classRecord(cls, 0);
                const std::int32_t key = i32();
                const std::int64_t value = t == 0 ? i32() : i64();
                missions.emplace_back(key, value);
            }
            break;
        }
        default: {
            Level& level = d.levels[index];
            level.first = d.entries.size();
            level.count = length;
            for (std::uint32_t i = 0; i < length; ++i) {
                classRecord(cls, 0);
                // Read in a statement of its own: the order in which arguments are evaluated is
                // not fixed, and the key comes first in the stream.
                const std::string_view key = string();
                d.entries.emplace_back(key, string());
            }
            break;
        }
        }
    }

    void list(std::int32_t id) {
        classRecord(LIST_CLASS, id);
        queue({Item::ITEMS, 0, 0, reference()});
        i32(); // _size
        i32(); // _version
    }

    // Fills the array's capacity from references and runs of nulls. A capacity of 8 with five
    // levels may come as five references and one run of three nulls. The number of levels follows
    // from the references, not from _size.
    void items(std::int32_t id) {
        const std::uint32_t capacity = arrayHeader(id, b.itemsArrayType);
        std::uint32_t index = 0;
        while (index < capacity) {
            const std::uint8_t code = u8();
            std::uint32_t nulls = 0;
            if (code == MEMBER_REFERENCE) {
                queue({Item::DICT, LEVEL, static_cast<std::uint32_t>(d.levels.size()), i32()});
                d.levels.emplace_back();
                ++index;
                continue;
            }
            if (code == OBJECT_NULL) nulls = 1;
            else if (code == OBJECT_NULL_MULTIPLE_256) nulls = u8();
            else if (code == OBJECT_NULL_MULTIPLE) nulls = static_cast<std::uint32_t>(i32());
            else unexpected();
            // A run must advance and must end within the array. A negative count has become a huge
            // unsigned one and fails here too.
            if (nulls == 0 || nulls > capacity - index) unexpected();
            index += nulls;
        }
    }

    const std::uint8_t* p;
    std::size_t n;
    std::size_t pos = 0;
    const Blocks& b;
    Parsed d;
    std::vector<Item> p_queue;
    std::vector<std::string_view> p_strings; // by object id; a null view for none (text points into the input)
    std::array<Metadata, CLASS_COUNT> p_metadata{};
    std::array<std::int32_t, KEY_KINDS> p_comparers{};
};

// Turns one table's flat ranges into nested maps. A repeated world or mission index is refused, as
// insert() would otherwise drop the second value unnoticed. The cast to V loses nothing, since
// table 0 was read from 32-bit numbers.
template <class V>
OrderedMap<std::string, OrderedMap<std::int32_t, V>> table(const Parsed& d, int t) {
    OrderedMap<std::string, OrderedMap<std::int32_t, V>> out;
    out.reserve(d.worlds[static_cast<std::size_t>(t)].size());
    for (const World& w : d.worlds[static_cast<std::size_t>(t)]) {
        OrderedMap<std::int32_t, V> values;
        values.reserve(w.count);
        for (std::size_t i = w.first; i < w.first + w.count; ++i) {
            const auto& [key, value] = d.missions[static_cast<std::size_t>(t)][i];
            if (!values.insert(key, static_cast<V>(value))) unexpected();
        }
        if (!out.insert(std::string(w.name), std::move(values))) unexpected();
    }
    return out;
}

// Copies the viewed text into strings, so the result no longer depends on the input bytes. A level
// with a repeated key is refused.
SaveData record(const Parsed& d) {
    SaveData s;
    s.firstDayTime = d.firstDayTime;
    s.stars = d.stars;
    s.highestDifficultyCompletedPerMission = table<std::int32_t>(d, 0);
    s.bestTimePerMission = table<std::int64_t>(d, 1);
    s.savedLevelsData.reserve(d.levels.size());
    for (const Level& level : d.levels) {
        SaveData::LevelMap m;
        m.reserve(level.count);
        for (std::size_t i = level.first; i < level.first + level.count; ++i)
            if (!m.insert(std::string(d.entries[i].first), std::string(d.entries[i].second))) unexpected();
        s.savedLevelsData.push_back(std::move(m));
    }
    s.gameReviewStatus = std::string(d.gameReviewStatus);
    s.soundEnabled = d.soundEnabled;
    return s;
}

} // namespace

// Reads, bounds, builds, then compares, in that order: text use is limited before record() copies
// a string, and an empty result covers a failed read, a mismatch and a lack of memory alike.
std::optional<SaveData> DecodeRecord(std::span<const std::uint8_t> bytes) {
    try {
        Reader reader(bytes);
        const Parsed parsed = reader.run();
        const std::size_t consumed = reader.position();
        // The general reader copies a shared string once per use and refuses a file whose
        // copies add up to more than it could plausibly hold.
        if (parsed.textUsed > 64 * static_cast<std::uint64_t>(consumed) + 65536) return std::nullopt;
        SaveData data = record(parsed);
        std::size_t length = 0;
        if (!MatchesRecord(SaveDataSource(data), bytes, length) || length != consumed) return std::nullopt;
        return data;
    } catch (const Unexpected&) {
        return std::nullopt;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

} // namespace save
