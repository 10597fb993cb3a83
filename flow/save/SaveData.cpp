#include "flow/save/SaveData.h"

#include "flow/save/RecordCodec.h"
#include "flow/save/RecordLayout.h"

#include <array>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <unordered_map>

namespace save {
namespace {

using nrbf::BinaryType;
using nrbf::ClassInfo;
using nrbf::Graph;
using nrbf::MemberType;
using nrbf::Node;
using nrbf::NodeIndex;
using nrbf::PrimitiveType;
using nrbf::Value;

using layout::comparerType;
using layout::dictionaryType;
using layout::INT32;
using layout::INT64;
using layout::listType;
using layout::pairType;
using layout::STRING;

// Hash-table sizes of the platform's dictionaries, which grow to the first of these at
// or above twice their count.
constexpr std::array<std::int32_t, 72> PRIMES = {
    3,       7,       11,      17,      23,      29,      37,      47,      59,      71,      89,      107,
    131,     163,     197,     239,     293,     353,     431,     521,     631,     761,     919,     1103,
    1327,    1597,    1931,    2333,    2801,    3371,    4049,    4861,    5839,    7013,    8419,    10103,
    12143,   14591,   17519,   21023,   25229,   30293,   36353,   43627,   52361,   62851,   75431,   90523,
    108631,  130363,  156437,  187751,  225307,  270371,  324449,  389357,  467237,  560689,  672827,  807403,
    968897,  1162687, 1395263, 1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559, 5999471, 7199369};

bool isPrime(std::int64_t n) {
    if (n < 2) return false;
    if (n % 2 == 0) return n == 2;
    for (std::int64_t d = 3; d * d <= n; d += 2)
        if (n % d == 0) return false;
    return true;
}

std::int64_t primeAtLeast(std::int64_t min) {
    for (std::int32_t p : PRIMES)
        if (p >= min) return p;
    for (std::int64_t i = min | 1; i < std::numeric_limits<std::int32_t>::max(); i += 2)
        if (isPrime(i) && (i - 1) % 101 != 0) return i;
    return min;
}

class Builder {
public:
    Graph build(const SaveData& d) {
        const std::string hdInner = dictionaryType(INT32, INT32);
        const std::string bestInner = dictionaryType(INT32, INT64);
        const std::string level = dictionaryType(STRING, STRING);

        ClassInfo root;
        root.name = SAVE_DATA_CLASS;
        root.library = GAME_LIBRARY;
        root.memberNames = {"firstDayTime",    "stars",           "highestDifficultyCompletedPerMission",
                            "bestTimePerMission", "savedLevelsData", "gameReviewStatus",
                            "soundEnabled"};
        root.memberTypes = {MemberType::primitiveOf(PrimitiveType::Int64),
                            MemberType::primitiveOf(PrimitiveType::Int32),
                            MemberType::systemClass(dictionaryType(STRING, hdInner)),
                            MemberType::systemClass(dictionaryType(STRING, bestInner)),
                            MemberType::systemClass(listType(level)),
                            MemberType::string(),
                            MemberType::primitiveOf(PrimitiveType::Boolean)};
        const std::int32_t rootClass = g.addClass(std::move(root));

        auto intKey = [](std::int32_t k) { return Value::int32(k); };
        auto progress = [&](const auto& outer, const std::string& valueType, PrimitiveType valuePrimitive, auto wrap) {
            const std::string inner = dictionaryType(INT32, valueType);
            return dictionary(outer, STRING, inner, MemberType::string(), MemberType::systemClass(inner),
                              [&](const std::string& k) { return string(k); },
                              [&](const auto& m) {
                                  return dictionary(m, INT32, valueType, MemberType::primitiveOf(PrimitiveType::Int32),
                                                    MemberType::primitiveOf(valuePrimitive), intKey, wrap);
                              });
        };
        const Value hd = progress(d.highestDifficultyCompletedPerMission, INT32, PrimitiveType::Int32,
                                  [](std::int32_t v) { return Value::int32(v); });
        const Value best = progress(d.bestTimePerMission, INT64, PrimitiveType::Int64,
                                    [](std::int64_t v) { return Value::int64(v); });

        std::vector<Value> levels;
        for (const SaveData::LevelMap& m : d.savedLevelsData)
            levels.push_back(dictionary(m, STRING, STRING, MemberType::string(), MemberType::string(),
                                        [&](const std::string& k) { return string(k); },
                                        [&](const std::string& v) { return string(v); }));
        const Value list = this->list(level, levels);

        g.root = g.addObject(rootClass, {Value::int64(d.firstDayTime), Value::int32(d.stars), hd, best, list,
                                         string(d.gameReviewStatus), Value::boolean(d.soundEnabled)});
        return std::move(g);
    }

private:
    Value string(const std::string& s) {
        auto it = p_strings.find(s);
        if (it == p_strings.end()) it = p_strings.emplace(s, g.addString(s)).first;
        return Value::ref(it->second);
    }

    std::int32_t classFor(const std::string& key, const std::function<ClassInfo()>& make) {
        auto it = p_classes.find(key);
        if (it == p_classes.end()) it = p_classes.emplace(key, g.addClass(make())).first;
        return it->second;
    }

    // The platform's default comparer is one shared object per key type.
    Value comparer(const std::string& keyType) {
        auto it = p_comparers.find(keyType);
        if (it == p_comparers.end()) {
            const std::string name = comparerType(keyType);
            const std::int32_t cls = classFor(name, [&] { return ClassInfo{name, {}, {}, {}, false}; });
            it = p_comparers.emplace(keyType, g.addObject(cls, {})).first;
        }
        return Value::ref(it->second);
    }

    // A dictionary filled by adding the entries in order: its version counts the
    // additions, and the pairs are only present once it holds a table.
    template <class Map, class KeyFn, class ValueFn>
    Value dictionary(const Map& map, const std::string& keyType, const std::string& valueType, MemberType keyMember,
                     MemberType valueMember, KeyFn key, ValueFn value) {
        const std::string name = dictionaryType(keyType, valueType);
        const std::string pairs = pairType(keyType, valueType);
        const bool filled = !map.empty();
        const std::int32_t cls = classFor(name + (filled ? "#pairs" : "#empty"), [&] {
            ClassInfo c;
            c.name = name;
            c.memberNames = {"Version", "Comparer", "HashSize"};
            c.memberTypes = {MemberType::primitiveOf(PrimitiveType::Int32), MemberType::systemClass(comparerType(keyType)),
                             MemberType::primitiveOf(PrimitiveType::Int32)};
            if (filled) {
                c.memberNames.push_back("KeyValuePairs");
                c.memberTypes.push_back(MemberType::systemClass(pairs + "[]"));
            }
            return c;
        });
        std::vector<Value> members = {Value::int32(static_cast<std::int32_t>(map.size())), comparer(keyType),
                                      Value::int32(DictionaryHashSize(map.size()))};
        if (filled) {
            const std::int32_t pairClass = classFor(pairs, [&] {
                return ClassInfo{pairs, {}, {"key", "value"}, {keyMember, valueMember}, true};
            });
            std::vector<std::pair<std::uint32_t, Value>> elements;
            std::uint32_t i = 0;
            for (const auto& [k, v] : map) {
                Value kv = key(k);
                Value vv = value(v);
                elements.emplace_back(i++, Value::ref(g.addObject(pairClass, {kv, vv})));
            }
            members.push_back(Value::ref(g.addArray(MemberType::systemClass(pairs), i, std::move(elements))));
        }
        return Value::ref(g.addObject(cls, std::move(members)));
    }

    // A list filled by adding the items in order: its array grows from 4 by doubling.
    Value list(const std::string& elementType, const std::vector<Value>& items) {
        const std::string name = listType(elementType);
        const std::int32_t cls = classFor(name, [&] {
            return ClassInfo{name,
                             {},
                             {"_items", "_size", "_version"},
                             {MemberType::systemClass(elementType + "[]"), MemberType::primitiveOf(PrimitiveType::Int32),
                              MemberType::primitiveOf(PrimitiveType::Int32)},
                             false};
        });
        std::uint32_t capacity = 0;
        if (!items.empty()) {
            capacity = 4;
            while (capacity < items.size()) capacity *= 2;
        }
        std::vector<std::pair<std::uint32_t, Value>> elements;
        for (std::uint32_t i = 0; i < items.size(); ++i) elements.emplace_back(i, items[i]);
        const Value array = Value::ref(g.addArray(MemberType::systemClass(elementType), capacity, std::move(elements)));
        const auto size = static_cast<std::int32_t>(items.size());
        return Value::ref(g.addObject(cls, {array, Value::int32(size), Value::int32(size)}));
    }

    Graph g;
    std::unordered_map<std::string, NodeIndex> p_strings;
    std::map<std::string, std::int32_t> p_classes;
    std::map<std::string, NodeIndex> p_comparers;
};

// ---- reading ----------------------------------------------------------------------------

struct DecodeError {
    std::string message;
};
[[noreturn]] void fail(const std::string& message) { throw DecodeError{message}; }

class Decoder {
public:
    Decoder(const Graph& graph, std::size_t inputSize)
        : g(graph), p_textBudget(64 * static_cast<std::uint64_t>(inputSize) + 65536) {}

    SaveData run() {
        const Node* root = g.target(Value::ref(g.root));
        const ClassInfo* cls = root ? g.classOf(*root) : nullptr;
        if (!cls) fail("the stream's root is not an object");
        if (cls->name != SAVE_DATA_CLASS) fail("the stream holds a " + cls->name + ", not a " + SAVE_DATA_CLASS);

        SaveData d;
        d.firstDayTime = integer(member(*root, "firstDayTime"), "firstDayTime", std::numeric_limits<std::int64_t>::min(),
                                 std::numeric_limits<std::int64_t>::max());
        d.stars = static_cast<std::int32_t>(integer(member(*root, "stars"), "stars", INT32_MIN_, INT32_MAX_));
        d.highestDifficultyCompletedPerMission = progress<std::int32_t>(
            member(*root, "highestDifficultyCompletedPerMission"), "highestDifficultyCompletedPerMission", INT32_MIN_,
            INT32_MAX_);
        d.bestTimePerMission = progress<std::int64_t>(member(*root, "bestTimePerMission"), "bestTimePerMission",
                                                      std::numeric_limits<std::int64_t>::min(),
                                                      std::numeric_limits<std::int64_t>::max());
        d.savedLevelsData = levels(member(*root, "savedLevelsData"));
        d.gameReviewStatus = text(member(*root, "gameReviewStatus"), "gameReviewStatus");
        const std::optional<bool> sound = member(*root, "soundEnabled").booleanValue();
        if (!sound) fail("soundEnabled is not a bool");
        d.soundEnabled = *sound;
        return d;
    }

private:
    static constexpr std::int64_t INT32_MIN_ = std::numeric_limits<std::int32_t>::min();
    static constexpr std::int64_t INT32_MAX_ = std::numeric_limits<std::int32_t>::max();

    const Value& member(const Node& object, const std::string& name) const {
        const Value* v = g.member(object, name);
        if (!v) {
            const ClassInfo* cls = g.classOf(object);
            fail("member " + name + " is missing from " + (cls ? cls->name : std::string("an object")));
        }
        return *v;
    }

    static std::int64_t integer(const Value& v, const std::string& what, std::int64_t min, std::int64_t max) {
        const std::optional<std::int64_t> n = v.integer();
        if (!n) fail(what + " is not an integer");
        if (*n < min || *n > max) fail(what + " is out of range");
        return *n;
    }

    std::string text(const Value& v, const std::string& what) {
        const Node* n = g.target(v);
        if (!n || n->kind != Node::Kind::String) fail(what + " is not a string");
        // Shared strings are copied once per use: keep that within what the file could hold.
        if (n->text.size() > p_textBudget) fail("the strings of the file add up to more than it could hold");
        p_textBudget -= n->text.size();
        return n->text;
    }

    // A collection object, each decoded once: a stream that reuses one would multiply
    // its entries without costing a byte.
    const Node& collection(const Value& v, const std::string& what) {
        const Node* n = g.target(v);
        if (!n || n->kind != Node::Kind::Object) fail(what + " is not an object");
        if (!p_seen.insert(v.node).second) fail(what + " is shared with another member");
        return *n;
    }

    // The pairs of a dictionary, in stream order.
    std::vector<std::pair<const Value*, const Value*>> pairs(const Value& v, const std::string& what) {
        const Node& dict = collection(v, what);
        std::vector<std::pair<const Value*, const Value*>> out;
        const Value* kvp = g.member(dict, "KeyValuePairs");
        if (!kvp || kvp->isNull()) {
            const Value* hashSize = g.member(dict, "HashSize");
            if (!hashSize) fail(what + " is not a dictionary");
            // Only a dictionary that was never filled has no pairs: it counts no additions,
            // holds no table and has no other member. Anything else lost its entries.
            const Value* version = g.member(dict, "Version");
            const ClassInfo* cls = g.classOf(dict);
            const bool neverFilled = hashSize->integer().value_or(1) == 0 && version &&
                                     version->integer().value_or(1) == 0 && cls && cls->memberNames.size() == 3;
            if (!neverFilled) losses.push_back(what + ": its entries are missing, read as none");
            return out;
        }
        const Node* array = g.target(*kvp);
        if (!array || array->kind != Node::Kind::Array) fail(what + ": its pairs are not an array");
        if (!p_seen.insert(kvp->node).second) fail(what + ": its pairs are shared with another member");
        if (array->elements.size() != array->length) fail(what + ": a pair is missing");
        for (const auto& [index, element] : array->elements) {
            const Node* pair = g.target(element);
            if (!pair || !g.classOf(*pair)) fail(what + ": a pair is not an object");
            out.emplace_back(&member(*pair, "key"), &member(*pair, "value"));
        }
        return out;
    }

    static std::int32_t intKey(const Value& v, const std::string& what) {
        return static_cast<std::int32_t>(integer(v, what + " key", INT32_MIN_, INT32_MAX_));
    }

    template <class V>
    OrderedMap<std::string, OrderedMap<std::int32_t, V>> progress(const Value& v, const std::string& what, std::int64_t min,
                                                                  std::int64_t max) {
        OrderedMap<std::string, OrderedMap<std::int32_t, V>> out;
        for (const auto& [k, inner] : pairs(v, what)) {
            std::string world = text(*k, what + " key");
            OrderedMap<std::int32_t, V> values;
            for (const auto& [ik, iv] : pairs(*inner, what + "[" + world + "]")) {
                const std::int32_t index = intKey(*ik, what + "[" + world + "]");
                if (!values.insert(index, static_cast<V>(integer(*iv, what + "[" + world + "] value", min, max))))
                    fail(what + "[" + world + "]: key " + std::to_string(index) + " appears twice");
            }
            if (!out.insert(world, std::move(values))) fail(what + ": key " + world + " appears twice");
        }
        return out;
    }

    std::vector<SaveData::LevelMap> levels(const Value& v) {
        const std::string what = "savedLevelsData";
        const Node& list = collection(v, what);
        const std::int64_t size = integer(member(list, "_size"), what + " size", 0, INT32_MAX_);
        std::vector<SaveData::LevelMap> out;
        if (size == 0) return out;
        const Node* items = g.target(member(list, "_items"));
        if (!items || items->kind != Node::Kind::Array) fail(what + ": its items are not an array");
        if (!p_seen.insert(member(list, "_items").node).second) fail(what + ": its items are shared with another member");
        if (static_cast<std::uint64_t>(size) > items->length) fail(what + ": size beyond its items");
        for (const auto& [index, element] : items->elements) {
            if (index >= size) break;
            if (index != out.size()) fail(what + ": level " + std::to_string(out.size()) + " is missing");
            SaveData::LevelMap level;
            const std::string name = what + "[" + std::to_string(index) + "]";
            for (const auto& [k, value] : pairs(element, name)) {
                std::string key = text(*k, name + " key");
                if (!level.insert(key, text(*value, name + "[" + key + "]")))
                    fail(name + ": key " + key + " appears twice");
            }
            out.push_back(std::move(level));
        }
        if (out.size() != static_cast<std::size_t>(size))
            fail(what + ": level " + std::to_string(out.size()) + " is missing");
        return out;
    }

public:
    std::vector<std::string> losses;

private:
    const Graph& g;
    std::uint64_t p_textBudget;
    std::set<NodeIndex> p_seen;
};

} // namespace

std::int32_t DictionaryHashSize(std::size_t count) {
    if (count == 0) return 0;
    std::int64_t size = PRIMES[0];
    for (std::size_t held = 0; held < count; ++held)
        if (static_cast<std::int64_t>(held) == size) size = primeAtLeast(2 * size);
    return static_cast<std::int32_t>(size);
}

nrbf::Graph ToGraph(const SaveData& data) { return Builder().build(data); }

std::vector<std::uint8_t> EncodeGraph(const SaveData& data) {
    nrbf::WriteResult written = nrbf::Write(ToGraph(data));
    return std::move(written.bytes); // the graph above is always writable
}

std::vector<std::uint8_t> Encode(const SaveData& data) { return EncodeRecord(SaveDataSource(data)); }

DecodeResult FromGraph(const nrbf::Graph& graph, std::size_t inputSize) {
    DecodeResult result;
    try {
        Decoder decoder(graph, inputSize);
        result.data = decoder.run();
        result.losses = std::move(decoder.losses);
    } catch (const DecodeError& e) {
        result.error = e.message;
    }
    return result;
}

DecodeResult DecodeGraph(std::span<const std::uint8_t> bytes) {
    nrbf::ReadResult read = nrbf::Read(bytes);
    if (!read.graph) return {std::nullopt, read.error, {}};
    return FromGraph(*read.graph, read.consumed);
}

DecodeResult Decode(std::span<const std::uint8_t> bytes) {
    if (std::optional<SaveData> direct = DecodeRecord(bytes)) return {std::move(direct), {}, {}};
    return DecodeGraph(bytes);
}

} // namespace save
