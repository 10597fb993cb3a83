/*
 * Turns the bytes of a save record into SaveData, and hands the opposite direction to the direct
 * encoder. Decode parses the bytes into a graph of nodes and values, then a Decoder walks it from
 * the root: progress() and levels() read the nested collections through pairs(), which resolves
 * each dictionary to pointers into the graph. The first fault throws a DecodeError that Decode
 * turns into a message, while milder damage is noted in losses and reading goes on. A Decoder
 * serves for one run only, since its marks of visited collections and its text budget are used up
 * on the way.
 */
#include "flow/save/SaveData.h"

#include "flow/save/Nrbf.h"
#include "flow/save/RecordCodec.h"

#include <algorithm>
#include <array>
#include <limits>
#include <new>
#include <string_view>

namespace save {
namespace {

using nrbf::ClassInfo;
using nrbf::Graph;
using nrbf::Node;
using nrbf::Value;

// Hash-table sizes of the platform's dictionaries, which grow to the first of these at
// or above twice their count.
constexpr std::array<std::int32_t, 72> PRIMES = {
    3,       7,       11,      17,      23,      29,      37,      47,      59,      71,      89,      107,
    131,     163,     197,     239,     293,     353,     431,     521,     631,     761,     919,     1103,
    1327,    1597,    1931,    2333,    2801,    3371,    4049,    4861,    5839,    7013,    8419,    10103,
    12143,   14591,   17519,   21023,   25229,   30293,   36353,   43627,   52361,   62851,   75431,   90523,
    108631,  130363,  156437,  187751,  225307,  270371,  324449,  389357,  467237,  560689,  672827,  807403,
    968897,  1162687, 1395263, 1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559, 5999471, 7199369};

// Even numbers are settled first so that only odd divisors are tried. The 64-bit type keeps d * d
// from overflowing for the candidates below the 32-bit limit that primeAtLeast passes in.
bool isPrime(std::int64_t n) {
    if (n < 2) return false;
    if (n % 2 == 0) return n == 2;
    for (std::int64_t d = 3; d * d <= n; d += 2)
        if (n % d == 0) return false;
    return true;
}

// The table answers small requests: 14 gives 17. Past its last entry odd candidates are tested one
// by one, min | 1 making the start odd without going below min. If none is found under the 32-bit
// limit, min itself comes back.
std::int64_t primeAtLeast(std::int64_t min) {
    for (std::int32_t p : PRIMES)
        if (p >= min) return p;
    for (std::int64_t i = min | 1; i < std::numeric_limits<std::int32_t>::max(); i += 2)
        if (isPrime(i) && (i - 1) % 101 != 0) return i;
    return min;
}

// ---- reading ----------------------------------------------------------------------------

struct DecodeError {
    // Thrown and caught within this file: Decode copies the message into its result, so callers
    // never see this type.
    std::string message;
};
[[noreturn]] void fail(const std::string& message) { throw DecodeError{message}; }

// The names the record's members go by, looked up once per class.
enum Name : std::uint8_t {
    // The order has to match NAMES below, which is indexed by these values. NAME_COUNT is also the
    // width of one class's row in p_memberIndex.
    FIRST_DAY_TIME, STARS, HIGHEST_DIFFICULTY, BEST_TIME, SAVED_LEVELS, REVIEW_STATUS, SOUND_ENABLED,
    KEY_VALUE_PAIRS, HASH_SIZE, VERSION, KEY, VALUE, SIZE, ITEMS, NAME_COUNT
};
// Too few entries would still compile and leave empty names at the end, so a new Name needs its
// text here at the same place.
constexpr std::array<std::string_view, NAME_COUNT> NAMES = {
    "firstDayTime",    "stars",        "highestDifficultyCompletedPerMission", "bestTimePerMission",
    "savedLevelsData", "gameReviewStatus", "soundEnabled", "KeyValuePairs", "HashSize", "Version", "key", "value",
    "_size",           "_items"};

// The record read from the graph. Messages name the place in the record (built only
// when something is wrong: `what` is a callable giving it).
class Decoder {
public:
    // The text budget grows with the input: 1000 bytes allow 64 * 1000 + 65536 = 129536 bytes of
    // copied text. One mark per node and one row of member places per class are set up here, so
    // the graph must be complete and stay unchanged while the decoder is in use.
    Decoder(const Graph& graph, std::size_t inputSize)
        : g(graph), p_textBudget(64 * static_cast<std::uint64_t>(inputSize) + 65536), p_seen(graph.nodes.size(), 0),
          p_memberIndex(graph.classes.size() * NAME_COUNT, UNKNOWN) {}

    SaveData run() {
        const Node* root = g.target(Value::ref(g.root));
        const ClassInfo* cls = root ? g.classOf(*root) : nullptr;
        if (!cls) fail("the stream's root is not an object");
        // The class name is the only test of the root's type. Members are then fetched by name, so
        // their order in the stream does not matter and additional ones are passed over.
        if (cls->name != SAVE_DATA_CLASS) fail("the stream holds a " + std::string(cls->name) + ", not a " + SAVE_DATA_CLASS);

        SaveData d;
        d.firstDayTime = integer(member(*root, FIRST_DAY_TIME), "firstDayTime", std::numeric_limits<std::int64_t>::min(),
                                 std::numeric_limits<std::int64_t>::max());
        d.stars = static_cast<std::int32_t>(integer(member(*root, STARS), "stars", INT32_MIN_, INT32_MAX_));
        d.highestDifficultyCompletedPerMission = progress<std::int32_t>(
            member(*root, HIGHEST_DIFFICULTY), "highestDifficultyCompletedPerMission", INT32_MIN_, INT32_MAX_);
        d.bestTimePerMission = progress<std::int64_t>(member(*root, BEST_TIME), "bestTimePerMission",
                                                      std::numeric_limits<std::int64_t>::min(),
                                                      std::numeric_limits<std::int64_t>::max());
        d.savedLevelsData = levels(member(*root, SAVED_LEVELS));
        d.gameReviewStatus = text(member(*root, REVIEW_STATUS), [] { return std::string("gameReviewStatus"); });
        const std::optional<bool> sound = member(*root, SOUND_ENABLED).booleanValue();
        if (!sound) fail("soundEnabled is not a bool");
        d.soundEnabled = *sound;
        return d;
    }

private:
    static constexpr std::int64_t INT32_MIN_ = std::numeric_limits<std::int32_t>::min();
    static constexpr std::int64_t INT32_MAX_ = std::numeric_limits<std::int32_t>::max();

    // The member by name, or nullptr when the object's class has none.
    const Value* find(const Node& object, Name name) {
        const ClassInfo* cls = g.classOf(object);
        if (!cls) return nullptr;
        // Each class has a row of NAME_COUNT places, so with 14 names class 2 and HASH_SIZE (8)
        // share slot 2 * 14 + 8 = 36. The slot is held by reference so that the lookup below fills
        // it for later objects of the class.
        std::int16_t& i = p_memberIndex[static_cast<std::size_t>(object.classIndex) * NAME_COUNT + name];
        // Places are stored in 16 bits. Anything from 0x7FFF up is clamped to that value, which
        // then serves as a marker for the full lookup instead of a place.
        if (i == UNKNOWN) i = static_cast<std::int16_t>(std::min(g.memberIndex(*cls, NAMES[name]), 0x7FFF));
        if (i == 0x7FFF) return g.member(object, NAMES[name]); // far down a long list: looked up in full
        // A negative place means the class has no such member. The count test keeps the index
        // within this object's own values, as the cached place came from the class and not from
        // the object.
        if (i < 0 || static_cast<std::uint32_t>(i) >= object.count) return nullptr;
        return &g.values[object.first + static_cast<std::uint32_t>(i)];
    }

    // For members the record cannot do without; find() is for those whose absence has a meaning.
    // The reference points into the graph's values, not to a copy.
    const Value& member(const Node& object, Name name) {
        const Value* v = find(object, name);
        if (!v) {
            const ClassInfo* cls = g.classOf(object);
            fail("member " + std::string(NAMES[name]) + " is missing from " +
                 (cls ? std::string(cls->name) : std::string("an object")));
        }
        return *v;
    }

    template <class What>
    static std::int64_t integer(const Value& v, const What& what, std::int64_t min, std::int64_t max) {
        const std::optional<std::int64_t> n = v.integer();
        if (!n) fail(std::string(what) + " is not an integer");
        // Both bounds are inclusive, and checking them here is what makes the callers' casts to 32
        // bits lossless.
        if (*n < min || *n > max) fail(std::string(what) + " is out of range");
        return *n;
    }

    template <class What>
    std::string text(const Value& v, const What& what) {
        const Node* n = g.target(v);
        if (!n || n->kind != Node::Kind::String) fail(what() + " is not a string");
        // Shared strings are copied once per use: keep that within what the file could hold.
        if (n->text.size() > p_textBudget) fail("the strings of the file add up to more than it could hold");
        // The budget is shared by all strings of the record, keys included. The test above comes
        // first because the subtraction is unsigned and would wrap round to a huge allowance.
        p_textBudget -= n->text.size();
        return std::string(n->text);
    }

    // A collection object, each decoded once: a stream that reuses one would multiply
    // its entries without costing a byte.
    template <class What>
    const Node& collection(const Value& v, const What& what) {
        const Node* n = g.target(v);
        if (!n || n->kind != Node::Kind::Object) fail(what() + " is not an object");
        // The mark is read before it is raised, so the first visit sees 0 and passes, and a second
        // one fails. The target was checked just above, before its node number is used as an
        // index.
        if (p_seen[static_cast<std::size_t>(v.node)]++) fail(what() + " is shared with another member");
        return *n;
    }

    // Both pointers lead into the graph's values and hold only as long as the graph is not
    // refilled or released.
    struct Pair {
        const Value* key;
        const Value* value;
    };

    // The pairs of a dictionary, in stream order, into `out` (cleared first).
    template <class What>
    void pairs(const Value& v, const What& what, std::vector<Pair>& out) {
        out.clear();
        const Node& dict = collection(v, what);
        const Value* kvp = find(dict, KEY_VALUE_PAIRS);
        if (!kvp || kvp->isNull()) {
            const Value* hashSize = find(dict, HASH_SIZE);
            if (!hashSize) fail(what() + " is not a dictionary");
            // Only a dictionary that was never filled has no pairs: it counts no additions,
            // holds no table and has no other member. Anything else lost its entries.
            const Value* version = find(dict, VERSION);
            const ClassInfo* cls = g.classOf(dict);
            // The value_or(1) makes a member that is not an integer count as non-zero, so it
            // cannot pass for an untouched dictionary. The encoder's empty form meets the test:
            // Version 0, HashSize 0 and exactly three members.
            const bool neverFilled = hashSize->integer().value_or(1) == 0 && version &&
                                     version->integer().value_or(1) == 0 && cls && cls->members == 3;
            // Not fatal: the caller gets an empty list of pairs and the rest of the record is
            // still read.
            if (!neverFilled) losses.push_back(what() + ": its entries are missing, read as none");
            return;
        }
        const Node* array = g.target(*kvp);
        if (!array || array->kind != Node::Kind::Array) fail(what() + ": its pairs are not an array");
        if (p_seen[static_cast<std::size_t>(kvp->node)]++) fail(what() + ": its pairs are shared with another member");
        // An array of primitives cannot hold pairs, so it is accepted only when it is empty.
        if (array->primitiveElements) {
            if (array->length > 0) fail(what() + ": a pair is not an object");
            return;
        }
        // The array's length counts its slots and count the elements present, so a difference
        // means a slot without a pair.
        if (array->count != array->length) fail(what() + ": a pair is missing");
        out.reserve(array->count);
        // The pairs of one dictionary share a class as a rule: its members' places are
        // looked up again only when the class changes.
        std::int32_t cls = -1;
        std::uint32_t keyAt = 0, valueAt = 0;
        for (const nrbf::Element& element : g.elementsOf(*array)) {
            const Node* pair = g.target(element.value);
            if (!pair || !g.classOf(*pair)) fail(what() + ": a pair is not an object");
            if (pair->classIndex != cls) {
                const Value& key = member(*pair, KEY);
                const Value& value = member(*pair, VALUE);
                cls = pair->classIndex;
                // Places are kept relative to the pair's first value so that they carry over to
                // the next pair: with first at 40 and the value at 41, valueAt is 1.
                keyAt = static_cast<std::uint32_t>(&key - &g.values[pair->first]);
                valueAt = static_cast<std::uint32_t>(&value - &g.values[pair->first]);
            }
            out.push_back({&g.values[pair->first + keyAt], &g.values[pair->first + valueAt]});
        }
    }

    // V is the type of the stored numbers, and min and max have to lie within it because the
    // values are cast to it after the check.
    template <class V>
    OrderedMap<std::string, OrderedMap<std::int32_t, V>> progress(const Value& v, const char* what, std::int64_t min,
                                                                  std::int64_t max) {
        OrderedMap<std::string, OrderedMap<std::int32_t, V>> out;
        const auto whole = [what] { return std::string(what); };
        std::vector<Pair> worlds;
        pairs(v, whole, worlds);
        out.reserve(worlds.size());
        // Kept apart from worlds, which is still being walked while pairs() clears and refills
        // this one for each world.
        std::vector<Pair> missions;
        for (const Pair& p : worlds) {
            std::string world = text(*p.key, [&] { return std::string(what) + " key"; });
            // Holds world by reference, so it must not be called once world has been moved into
            // the result at the end of the loop.
            const auto inner = [&] { return std::string(what) + "[" + world + "]"; };
            pairs(*p.value, inner, missions);
            OrderedMap<std::int32_t, V> values;
            values.reserve(missions.size());
            for (const Pair& m : missions) {
                const std::optional<std::int64_t> key = m.key->integer();
                // The test is made here first so that the message text is built only on failure.
                // The call then repeats the same test and throws, which is why key can be
                // dereferenced below; the value is handled likewise.
                if (!key || *key < INT32_MIN_ || *key > INT32_MAX_) integer(*m.key, inner() + " key", INT32_MIN_, INT32_MAX_);
                const auto index = static_cast<std::int32_t>(*key);
                const std::optional<std::int64_t> value = m.value->integer();
                if (!value || *value < min || *value > max) integer(*m.value, inner() + " value", min, max);
                if (!values.insert(index, static_cast<V>(*value)))
                    fail(inner() + ": key " + std::to_string(index) + " appears twice");
            }
            // Looked up before the insert because the message needs world, which the insert moves
            // from.
            if (out.contains(world)) fail(std::string(what) + ": key " + world + " appears twice");
            out.insert(std::move(world), std::move(values));
        }
        return out;
    }

    std::vector<SaveData::LevelMap> levels(const Value& v) {
        static const std::string what = "savedLevelsData";
        const Node& list = collection(v, [] { return what; });
        const std::int64_t size = integer(member(list, SIZE), what + " size", 0, INT32_MAX_);
        std::vector<SaveData::LevelMap> out;
        // An empty list is done before its items are looked at, so it does not matter what they
        // are.
        if (size == 0) return out;
        const Value& itemsMember = member(list, ITEMS);
        const Node* items = g.target(itemsMember);
        if (!items || items->kind != Node::Kind::Array) fail(what + ": its items are not an array");
        if (p_seen[static_cast<std::size_t>(itemsMember.node)]++) fail(what + ": its items are shared with another member");
        // The array may be longer than the list, as its capacity grows by doubling: 5 levels sit
        // in 8 slots. The reverse would claim levels that have no slot.
        if (static_cast<std::uint64_t>(size) > items->length) fail(what + ": size beyond its items");
        if (items->primitiveElements) fail(what + "[0] is not an object");
        // Bounded by the elements present, so a large size over mostly empty slots does not
        // reserve memory for levels that are not there.
        out.reserve(std::min<std::size_t>(static_cast<std::size_t>(size), items->count));
        std::vector<Pair> entries;
        for (const nrbf::Element& element : g.elementsOf(*items)) {
            const std::uint32_t index = element.index;
            // Slots from size on are spare capacity and are ignored.
            if (index >= size) break;
            // Levels have to follow each other without a gap: if elements 0 and 2 are present,
            // index 2 arrives while out holds one level, and level 1 is reported missing.
            if (index != out.size()) fail(what + ": level " + std::to_string(out.size()) + " is missing");
            const auto name = [&] { return what + "[" + std::to_string(index) + "]"; };
            pairs(element.value, name, entries);
            SaveData::LevelMap level;
            level.reserve(entries.size());
            for (const Pair& e : entries) {
                std::string key = text(*e.key, [&] { return name() + " key"; });
                std::string value = text(*e.value, [&] { return name() + "[" + key + "]"; });
                if (level.contains(key)) fail(name() + ": key " + key + " appears twice");
                level.insert(std::move(key), std::move(value));
            }
            out.push_back(std::move(level));
        }
        // Catches a gap at the end, which the loop cannot see: size 3 with only elements 0 and 1
        // leaves two levels, so level 2 is missing.
        if (out.size() != static_cast<std::size_t>(size))
            fail(what + ": level " + std::to_string(out.size()) + " is missing");
        return out;
    }

public:
    // Decode takes these over after a run that succeeded; when run() throws they are dropped with
    // the decoder.
    std::vector<std::string> losses;

private:
    const Graph& g;
    std::uint64_t p_textBudget;
    std::vector<std::uint8_t> p_seen; // by node
    static constexpr std::int16_t UNKNOWN = -2;
    std::vector<std::int16_t> p_memberIndex; // by class and Name; UNKNOWN until looked up
};

} // namespace

std::int32_t DictionaryHashSize(std::size_t count) {
    if (count == 0) return 0;
    std::int64_t size = PRIMES[0];
    // Replays the additions one at a time, growing whenever the table is full. Counts 1 to 3 give
    // 3; the fourth finds 3 held and grows to the prime at or above 6, which is 7; the eighth
    // grows it to 17.
    for (std::size_t held = 0; held < count; ++held)
        if (static_cast<std::int64_t>(held) == size) size = primeAtLeast(2 * size);
    return static_cast<std::int32_t>(size);
}

// An empty vector means that the record could not be encoded. The temporary source lives until the
// call returns.
std::vector<std::uint8_t> Encode(const SaveData& data) { return EncodeRecord(SaveDataSource(data)); }

DecodeResult Decode(std::span<const std::uint8_t> bytes) {
    // The graph's tables are kept for the next read (a file's worth of them is a few
    // hundred kilobytes), unless a large file made them larger than a save file needs.
    thread_local Graph tables;
    // The destructor runs on each way out of Decode, failures included. The result's strings are
    // copies, so emptying or reusing the tables leaves it intact.
    struct Release {
        Graph& g;
        ~Release() {
            const std::size_t held = g.nodes.capacity() * sizeof(Node) + g.values.capacity() * sizeof(Value) +
                                     g.elements.capacity() * sizeof(nrbf::Element) +
                                     g.memberNames.capacity() * sizeof(std::string_view) +
                                     g.memberTypes.capacity() * sizeof(nrbf::MemberType);
            // Capacity is measured because that is the memory kept between reads. Assigning a
            // fresh Graph gives it back, which clearing the vectors would not do.
            if (held > 4u * 1024u * 1024u) g = Graph{};
        }
    } release{tables};

    DecodeResult result;
    std::size_t consumed = 0;
    if (!nrbf::ReadInto(bytes, tables, consumed, result.error)) return result;
    try {
        // The text budget is based on consumed and not on the size of the span handed in.
        Decoder decoder(tables, consumed);
        // Assigned only once the whole record has been read, so a failure part of the way never
        // leaves a half-filled record in the result.
        result.data = decoder.run();
        result.losses = std::move(decoder.losses);
    } catch (const DecodeError& e) {
        result.error = e.message;
    } catch (const std::bad_alloc&) {
        result.error = "out of memory";
    }
    return result;
}

} // namespace save
