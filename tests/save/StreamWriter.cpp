// Writing a test Graph as an MS-NRBF stream, laid out as the platform's serializer lays it out:
// objects are written breadth first from the root; strings and value types are written
// where they are first met; each id lookup that is not a repeat of the one just before
// advances the id counter, new objects take its value and value types its negative;
// a class's metadata is written in full the first time and referred to afterwards while
// the members match. Files written this way are byte-for-byte what that serializer
// writes for the same data, which keeps both sides able to read each other's files.
#include <deque>
#include <limits>
#include <map>
#include <string>
#include <unordered_map>

#include "tests/save/StreamWriter.h"

#include <functional>

#include "flow/save/RecordLayout.h"

namespace streamtest {
namespace {

// Carries a refusal from whichever depth of the writer found it up to Write, which turns the
// message into WriteResult::error.
struct WriteError {
    std::string message;
};

// Turns one graph into one stream. Records are appended to p_out in the order they are decided, so
// a method that may emit a record of its own has to run before its caller starts the next one. The
// graph is held by reference and must outlive the writer. An instance serves one run, since run
// gives the buffer away and the id tables stay filled.
class Writer {
public:
    explicit Writer(const Graph& graph) : g(graph) {}

    std::vector<std::uint8_t> run() {
        if (!g.target(Value::ref(g.root))) fail("the graph has no root");
        // The root is looked up before anything is written because the header names its id. As the
        // first lookup it takes counter value 1.
        const Id top = lookup(g.root);
        u8(static_cast<std::uint8_t>(RecordType::SerializedStreamHeader));
        i32(top.id);
        // The header ends with a header id of -1 and the format version, major 1 and minor 0.
        i32(-1);
        i32(1);
        i32(0);
        // A string has no members to visit, so its record is the whole body and the queue stays
        // empty.
        if (node(g.root).kind == Node::Kind::String) {
            stringRecord(top.id, node(g.root).text);
        } else {
            p_queue.push_back({g.root, top.id});
        }
        // Writing a node appends the objects and arrays it meets for the first time to the back of
        // the queue, which is what makes the order breadth first. The front entry is copied before
        // the pop, as a reference to it would dangle.
        while (!p_queue.empty()) {
            const auto [n, id] = p_queue.front();
            p_queue.pop_front();
            if (node(n).kind == Node::Kind::Object) writeObject(n, id);
            else writeArray(n, id);
        }
        u8(static_cast<std::uint8_t>(RecordType::MessageEnd));
        return std::move(p_out);
    }

private:
    // The id to write for a node. isNew is true just for the lookup that first numbers a string,
    // object or array; value types report false because they are written in place and not referred
    // to.
    struct Id {
        std::int32_t id;
        bool isNew;
    };

    [[noreturn]] static void fail(const std::string& message) { throw WriteError{message}; }

    // Wraps the index in a Value so that Graph::target does the range check. A bad index ends the
    // write here instead of reading past the node list.
    const Node& node(NodeIndex n) const {
        const Node* p = g.target(Value::ref(n));
        if (!p) fail("reference to node " + std::to_string(n) + ", which the graph does not hold");
        return *p;
    }
    // Strings and arrays have no class, so classOf returns null for them and the answer is false.
    bool isValueType(NodeIndex n) const {
        const Node& nd = node(n);
        const ClassInfo* cls = g.classOf(nd);
        return cls && cls->valueType;
    }

    // The limit is tested before the increment, so the signed counter cannot overflow. The first
    // number handed out is 1, which leaves 0 free to mean "no library" in writeObject.
    std::int32_t nextCounter() {
        if (p_counter == std::numeric_limits<std::int32_t>::max()) fail("too many objects");
        return ++p_counter;
    }

    // Numbers a node, and may use up a number even when the node already has one. Looking up A, A,
    // B, A, C in a fresh writer gives 1, 1, 2, 1, 4: the second A repeats the previous lookup and
    // costs nothing, while the last A takes counter value 3 and drops it. Gaps in the ids are
    // therefore expected, and skipping or adding a lookup shifts the ids that follow.
    Id lookup(NodeIndex n) {
        if (p_hasPrevious && n == p_previous) return {p_previousId, false};
        const std::int32_t counter = nextCounter();
        // Returning here keeps value types out of p_ids and leaves the remembered previous node as
        // it was. A value-type node used twice gets a different negative id each time.
        if (isValueType(n)) return {-counter, false};
        // emplace leaves an existing entry alone, so a known node keeps its first id and the fresh
        // counter value is lost.
        auto [it, inserted] = p_ids.emplace(n, counter);
        p_hasPrevious = true;
        p_previous = n;
        p_previousId = it->second;
        return {it->second, inserted};
    }

    // Returns the library's id, writing its BinaryLibrary record on first use. Library ids come
    // from the same counter as object ids: a root object with id 1 whose class has a library gives
    // that library id 2.
    std::int32_t libraryId(const std::string& library) {
        auto it = p_libraries.find(library);
        if (it != p_libraries.end()) return it->second;
        const std::int32_t id = nextCounter();
        // With the flag cleared, the next lookup advances the counter even if it is for the node
        // looked up last.
        p_hasPrevious = false; // the serializer's last lookup was the library's name
        p_libraries.emplace(library, id);
        u8(static_cast<std::uint8_t>(RecordType::BinaryLibrary));
        i32(id);
        lengthPrefixed(library);
        return id;
    }

    void u8(std::uint8_t v) { p_out.push_back(v); }
    // Writes the n lowest bytes, least significant first: 300 with n = 4 gives 2C 01 00 00. n may
    // be at most 8, the width of the value being shifted.
    void little(std::uint64_t v, int n) {
        for (int i = 0; i < n; ++i) p_out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void i32(std::int32_t v) { little(static_cast<std::uint32_t>(v), 4); }
    // Writes the byte count in groups of 7 bits, lowest first, with the high bit set while more
    // groups follow. A length of 300 gives AC 02: the low 7 bits are 2C, marked with 80, and 300
    // >> 7 leaves 2. The loop tests at its end so that an empty string still writes its single 0
    // byte. The count is of bytes, not characters.
    void lengthPrefixed(const std::string& s) {
        if (s.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) fail("string too long");
        auto length = static_cast<std::uint32_t>(s.size());
        do {
            std::uint8_t b = length & 0x7F;
            length >>= 7;
            if (length) b |= 0x80;
            u8(b);
        } while (length);
        p_out.insert(p_out.end(), s.begin(), s.end());
    }

    // Cuts the 64-bit pattern to the width of its type. Int32 -5 is held sign-extended, and its
    // low four bytes FB FF FF FF are already the right encoding. A type without a case stops the
    // write, because a guessed width would shift everything after it.
    void primitiveBits(const Value& v) {
        switch (v.type) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte: little(v.bits, 1); break;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16: little(v.bits, 2); break;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single: little(v.bits, 4); break;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime: little(v.bits, 8); break;
        default: fail("primitive type " + std::to_string(static_cast<int>(v.type)) + " is not written");
        }
    }

    // Writes the extra detail that some member types need after their type byte: the primitive's
    // code or the class name. Types such as String need none, so the default case writes nothing.
    void memberTypeInfo(const MemberType& t) {
        switch (t.binaryType) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: u8(static_cast<std::uint8_t>(t.primitive)); break;
        case BinaryType::SystemClass: lengthPrefixed(t.className); break;
        case BinaryType::Class: fail("members of library classes are not written");
        default: break;
        }
    }

    void stringRecord(std::int32_t id, const std::string& text) {
        u8(static_cast<std::uint8_t>(RecordType::BinaryObjectString));
        i32(id);
        lengthPrefixed(text);
    }

    // A value held by a member or an array element that is not a typed primitive.
    void valueRecord(const Value& v) {
        switch (v.kind) {
        case Value::Kind::Null: u8(static_cast<std::uint8_t>(RecordType::ObjectNull)); return;
        case Value::Kind::Primitive:
            u8(static_cast<std::uint8_t>(RecordType::MemberPrimitiveTyped));
            u8(static_cast<std::uint8_t>(v.type));
            primitiveBits(v);
            return;
        case Value::Kind::Node: break;
        }
        const Node& target = node(v.node);
        // The lookup comes before any byte of the value, and happens for repeats too, because it
        // may move the counter.
        const Id id = lookup(v.node);
        // A string's text goes out at the spot where it is first met. Objects and arrays leave a
        // reference there and are queued.
        if (target.kind == Node::Kind::String) {
            if (id.isNew) stringRecord(id.id, target.text);
            else reference(id.id);
            return;
        }
        // A value type is written whole at each use, so one that contains itself would recurse
        // through writeObject without end. The depth count allows 64 levels and refuses the 65th.
        if (isValueType(v.node)) {
            if (++p_inlineDepth > 64) fail("value types nested too deep");
            writeObject(v.node, id.id);
            --p_inlineDepth;
            return;
        }
        // Queueing on the first meeting alone means a shared object is written once and a cycle of
        // references ends. The reference is often written before the object it points to, which
        // the format permits.
        if (id.isNew) p_queue.push_back({v.node, id.id});
        reference(id.id);
    }

    void reference(std::int32_t id) {
        u8(static_cast<std::uint8_t>(RecordType::MemberReference));
        i32(id);
    }

    // Writes one object: its library if that is new, then its class as full metadata or as a
    // reference to earlier metadata, then the member values in declared order. It serves both
    // queued objects and inline value types, which differ just in the sign of the id.
    void writeObject(NodeIndex n, std::int32_t id) {
        const Node& object = node(n);
        const ClassInfo* cls = g.classOf(object);
        if (!cls) fail("object without a class");
        // The loops below index types, names and values together, so the three counts must agree.
        // This also refuses a class whose member types were left empty.
        if (cls->memberTypes.size() != cls->memberNames.size() || object.members.size() != cls->memberNames.size())
            fail("class " + cls->name + " needs one type and one value per member");

        // This may write a BinaryLibrary record, so it has to come before the object's own record
        // type byte.
        const std::int32_t library = cls->library.empty() ? 0 : libraryId(cls->library);
        const auto key = std::make_pair(cls->library, cls->name);
        auto known = p_metadata.find(key);
        // The same name is not enough: an empty and a filled dictionary share a class name but
        // have three and four members. A mismatch gets full metadata again.
        if (known != p_metadata.end() && sameMembers(g.classes[static_cast<std::size_t>(known->second.classIndex)], *cls)) {
            u8(static_cast<std::uint8_t>(RecordType::ClassWithId));
            i32(id);
            // The metadata is named by the id of the object that first carried it. That id is
            // negative when the object was a value type, as with dictionary pairs.
            i32(known->second.objectId);
        } else {
            // Core-library classes use the record form that has no library id at its end, matching
            // the test before i32(library).
            u8(static_cast<std::uint8_t>(library ? RecordType::ClassWithMembersAndTypes
                                                 : RecordType::SystemClassWithMembersAndTypes));
            i32(id);
            lengthPrefixed(cls->name);
            i32(static_cast<std::int32_t>(cls->memberNames.size()));
            for (const std::string& m : cls->memberNames) lengthPrefixed(m);
            // The format wants the type bytes of all members together, followed by the extra
            // details in the same order, so the two loops cannot be merged.
            for (const MemberType& t : cls->memberTypes) u8(static_cast<std::uint8_t>(t.binaryType));
            for (const MemberType& t : cls->memberTypes) memberTypeInfo(t);
            if (library) i32(library);
            // The first layout seen under a name stays the one referred to. For an empty, a
            // filled, then another empty dictionary of one type, the second is written in full and
            // the third refers to the first.
            if (known == p_metadata.end()) p_metadata.emplace(key, Metadata{id, object.classIndex});
        }

        for (std::size_t i = 0; i < object.members.size(); ++i) {
            const MemberType& t = cls->memberTypes[i];
            const Value& v = object.members[i];
            // A declared primitive is written as bare bytes with no record type, since the
            // metadata already gives its type. A value of another type could have another width
            // and put the reader out of step.
            if (t.binaryType == BinaryType::Primitive) {
                if (v.kind != Value::Kind::Primitive || v.type != t.primitive)
                    fail("member " + cls->memberNames[i] + " of " + cls->name + " does not hold its declared primitive");
                primitiveBits(v);
            } else {
                // The metadata promises a record here, so a bare primitive does not fit.
                if (v.kind == Value::Kind::Primitive)
                    fail("member " + cls->memberNames[i] + " of " + cls->name + " holds a primitive");
                valueRecord(v);
            }
        }
    }

    // Compares names and types in order. The class name and library are already equal, being the
    // key under which the layout was found.
    static bool sameMembers(const ClassInfo& a, const ClassInfo& b) {
        return a.memberNames == b.memberNames && a.memberTypes == b.memberTypes;
    }

    // Writes a run of nulls in its shortest form: one byte for a single null, two bytes for 2 to
    // 255, five bytes from 256 on, where the count no longer fits in a byte.
    void nulls(std::uint32_t count) {
        if (count == 0) return;
        if (count == 1) {
            u8(static_cast<std::uint8_t>(RecordType::ObjectNull));
        } else if (count < 256) {
            u8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple256));
            u8(static_cast<std::uint8_t>(count));
        } else {
            u8(static_cast<std::uint8_t>(RecordType::ObjectNullMultiple));
            i32(static_cast<std::int32_t>(count));
        }
    }

    // Writes a one-dimensional array from its sparse elements, filling the gaps with runs of
    // nulls. With length 6 and elements at 1 and 4 it writes one null, a value, two nulls, a value
    // and one null, which adds up to 6 slots.
    void writeArray(NodeIndex n, std::int32_t id) {
        const Node& array = node(n);
        const MemberType& t = array.elementType;
        if (t.binaryType != BinaryType::SystemClass) fail("only arrays of core-library classes are written");
        // The length is written as a signed 32-bit number. The check also keeps each null run
        // within that range.
        if (array.length > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()))
            fail("array too long");
        u8(static_cast<std::uint8_t>(RecordType::BinaryArray));
        i32(id);
        u8(0); // single dimension, lower bound 0
        // The rank comes first, then the length of that one dimension.
        i32(1);
        i32(static_cast<std::int32_t>(array.length));
        u8(static_cast<std::uint8_t>(t.binaryType));
        memberTypeInfo(t);

        // The first slot not yet accounted for.
        std::uint32_t next = 0;
        for (const auto& [index, value] : array.elements) {
            // An index below next is out of order or a duplicate. Letting it through would make
            // the unsigned index - next wrap to a huge run.
            if (index < next || index >= array.length) fail("array elements out of order or past the end");
            nulls(index - next);
            if (value.kind == Value::Kind::Primitive) fail("primitive element in an array of classes");
            valueRecord(value);
            next = index + 1;
        }
        // The unused tail, such as the spare capacity of a list: three items in four slots leave
        // one null.
        nulls(array.length - next);
    }

    // Where a class was first described: the object id that later records name, and the class
    // whose members are compared before doing so.
    struct Metadata {
        std::int32_t objectId;
        std::int32_t classIndex;
    };

    const Graph& g;
    std::vector<std::uint8_t> p_out;
    // Objects and arrays that have an id and have been referred to but are not yet written.
    std::deque<std::pair<NodeIndex, std::int32_t>> p_queue;
    std::unordered_map<NodeIndex, std::int32_t> p_ids;
    std::map<std::string, std::int32_t> p_libraries;
    // Keyed by library and class name, so classes of the same name in different libraries stay
    // apart.
    std::map<std::pair<std::string, std::string>, Metadata> p_metadata;
    // The last number handed out, shared by objects, strings, value types and libraries.
    std::int32_t p_counter = 0;
    int p_inlineDepth = 0;
    bool p_hasPrevious = false;
    NodeIndex p_previous = NO_NODE;
    std::int32_t p_previousId = 0;
};

} // namespace

// On a refusal the assignment to bytes does not happen, so the caller gets an error with no
// partial stream. Exceptions other than WriteError, such as running out of memory, pass through.
WriteResult Write(const Graph& graph) {
    WriteResult result;
    try {
        result.bytes = Writer(graph).run();
    } catch (const WriteError& e) {
        result.error = e.message;
    }
    return result;
}

// Returns the first match if a name occurs twice, and -1 if it is absent.
int ClassInfo::memberIndex(const std::string& member) const {
    for (std::size_t i = 0; i < memberNames.size(); ++i)
        if (memberNames[i] == member) return static_cast<int>(i);
    return -1;
}

// The pointer leads into the nodes vector, so adding a node may invalidate it. Keep the index when
// the graph is still growing.
const Node* Graph::target(const Value& value) const {
    if (value.kind != Value::Kind::Node || value.node < 0 || static_cast<std::size_t>(value.node) >= nodes.size())
        return nullptr;
    return &nodes[static_cast<std::size_t>(value.node)];
}

// Returns null for strings and arrays as well as for a class index out of range, so callers can
// pass any node.
const ClassInfo* Graph::classOf(const Node& node) const {
    if (node.kind != Node::Kind::Object || node.classIndex < 0 ||
        static_cast<std::size_t>(node.classIndex) >= classes.size())
        return nullptr;
    return &classes[static_cast<std::size_t>(node.classIndex)];
}

const Value* Graph::member(const Node& object, const std::string& name) const {
    const ClassInfo* cls = classOf(object);
    if (!cls) return nullptr;
    const int i = cls->memberIndex(name);
    // The class may name more members than the object holds, so the position is checked against
    // the object's own list too.
    if (i < 0 || static_cast<std::size_t>(i) >= object.members.size()) return nullptr;
    return &object.members[static_cast<std::size_t>(i)];
}

// Classes are appended, so the index returned stays good while more are added, unlike a pointer
// from classOf.
std::int32_t Graph::addClass(ClassInfo info) {
    classes.push_back(std::move(info));
    return static_cast<std::int32_t>(classes.size() - 1);
}

NodeIndex Graph::addString(std::string text) {
    Node n;
    n.kind = Node::Kind::String;
    n.text = std::move(text);
    nodes.push_back(std::move(n));
    return static_cast<NodeIndex>(nodes.size() - 1);
}

// Neither the class index nor the member count is checked here; writeObject does that when the
// graph is written.
NodeIndex Graph::addObject(std::int32_t classIndex, std::vector<Value> members) {
    Node n;
    n.kind = Node::Kind::Object;
    n.classIndex = classIndex;
    n.members = std::move(members);
    nodes.push_back(std::move(n));
    return static_cast<NodeIndex>(nodes.size() - 1);
}

// The elements must already be in ascending index order and below length. Nothing is sorted here,
// and writeArray refuses an array that breaks the rule.
NodeIndex Graph::addArray(MemberType elementType, std::uint32_t length,
                          std::vector<std::pair<std::uint32_t, Value>> elements) {
    Node n;
    n.kind = Node::Kind::Array;
    n.elementType = std::move(elementType);
    n.length = length;
    n.elements = std::move(elements);
    nodes.push_back(std::move(n));
    return static_cast<NodeIndex>(nodes.size() - 1);
}


namespace {

using save::layout::comparerType;
using save::layout::dictionaryType;
using save::layout::INT32;
using save::layout::INT64;
using save::layout::listType;
using save::layout::pairType;
using save::layout::STRING;
using save::GAME_LIBRARY;
using save::SAVE_DATA_CLASS;
using save::DictionaryHashSize;

// Builds the graph from the leaves up: strings and pairs first, then the dictionaries and list
// that hold them, and the root last. The order of nodes in the graph does not set the order in the
// stream, since the writer starts at the root. What does matter is sharing, because the writer
// tells objects apart by node index.
class Builder {
public:
    Graph build(const SaveData& d) {
        const std::string hdInner = dictionaryType(INT32, INT32);
        const std::string bestInner = dictionaryType(INT32, INT64);
        const std::string level = dictionaryType(STRING, STRING);

        ClassInfo root;
        root.name = SAVE_DATA_CLASS;
        root.library = GAME_LIBRARY;
        // The names, the types below and the values given to the root's addObject are matched by
        // position, so a change to one needs the same change in the other two.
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
        // Builds a dictionary from text to a dictionary from Int32 to a number. The two progress
        // maps differ just in the inner number's type, which valueType, valuePrimitive and wrap
        // supply and which must agree with each other.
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
        // g is a member, so returning it without the move would copy the whole graph. The builder
        // is spent afterwards.
        return std::move(g);
    }

private:
    // Equal text gives the same node, so the writer emits the text once and references after that.
    // Separate nodes would be written out as separate strings.
    Value string(const std::string& s) {
        auto it = p_strings.find(s);
        if (it == p_strings.end()) it = p_strings.emplace(s, g.addString(s)).first;
        return Value::ref(it->second);
    }

    // The key is the builder's own label and need not be the class name, which lets one class name
    // have several layouts. make runs only when the label is new.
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
            // The comparer's class has no members, so its one node carries nothing but its type.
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
        // Both layouts write the same class name; the suffix just keeps their ClassInfo entries
        // apart.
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
        // Three entries give a Version of 3. An empty map gives 0 and no fourth member.
        std::vector<Value> members = {Value::int32(static_cast<std::int32_t>(map.size())), comparer(keyType),
                                      Value::int32(DictionaryHashSize(map.size()))};
        if (filled) {
            // Pairs are marked as a value type, so the writer puts each one inside the array under
            // a negative id instead of queueing it.
            const std::int32_t pairClass = classFor(pairs, [&] {
                return ClassInfo{pairs, {}, {"key", "value"}, {keyMember, valueMember}, true};
            });
            std::vector<std::pair<std::uint32_t, Value>> elements;
            std::uint32_t i = 0;
            // The map's iteration order becomes the order of the pairs in the stream. After the
            // loop i equals the number of pairs and serves as the array length, so this array has
            // no null slots.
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
        // No items give a capacity of 0, one to four give 4, and five give 8. The array is
        // declared with this capacity, so five items leave three null slots for the writer to fill
        // in.
        std::uint32_t capacity = 0;
        if (!items.empty()) {
            capacity = 4;
            while (capacity < items.size()) capacity *= 2;
        }
        std::vector<std::pair<std::uint32_t, Value>> elements;
        for (std::uint32_t i = 0; i < items.size(); ++i) elements.emplace_back(i, items[i]);
        const Value array = Value::ref(g.addArray(MemberType::systemClass(elementType), capacity, std::move(elements)));
        const auto size = static_cast<std::int32_t>(items.size());
        // The same number serves as _size and _version, as each addition raises both by one.
        return Value::ref(g.addObject(cls, {array, Value::int32(size), Value::int32(size)}));
    }

    Graph g;
    // Text to string node, holding keys and values alike, so a key equal to some value shares its
    // node.
    std::unordered_map<std::string, NodeIndex> p_strings;
    std::map<std::string, std::int32_t> p_classes;
    std::map<std::string, NodeIndex> p_comparers;
};

} // namespace

// Uses a new Builder for each call, because its tables hold indexes into one graph and build moves
// that graph out.
Graph ToGraph(const SaveData& data) { return Builder().build(data); }

} // namespace streamtest
