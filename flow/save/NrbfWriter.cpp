// Writing a Graph as an MS-NRBF stream, laid out as the platform's serializer lays it out:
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

#include "flow/save/Nrbf.h"

namespace nrbf {
namespace {

// Carries a failure from any depth of the writing up to Write, which turns it into the result's
// error text.
struct WriteError {
    std::string message;
};

// Turns the graph into bytes in one go. run works through a queue; valueRecord adds objects and
// arrays to it when they are first met and writes just a reference in their place. Strings and
// value types skip the queue. It keeps a reference to the graph, which must stay unchanged
// meanwhile, and it is good for one run.
class Writer {
public:
    explicit Writer(const Graph& graph) : g(graph) {}

    std::vector<std::uint8_t> run() {
        if (!g.target(Value::ref(g.root))) fail("the graph has no root");
        // Looked up before any output because the header holds the root's id. As the first lookup
        // it takes counter value 1, so every library id is at least 2.
        const Id top = lookup(g.root);
        u8(static_cast<std::uint8_t>(RecordType::SerializedStreamHeader));
        i32(top.id);
        i32(-1);
        i32(1);
        i32(0);
        // Strings never enter the queue: the loop below would hand one to writeArray.
        if (node(g.root).kind == Node::Kind::String) {
            stringRecord(top.id, node(g.root).text);
        } else {
            p_queue.push_back({g.root, top.id});
        }
        while (!p_queue.empty()) {
            // Copied out before the pop, since writing the object may push further entries.
            const auto [n, id] = p_queue.front();
            p_queue.pop_front();
            if (node(n).kind == Node::Kind::Object) writeObject(n, id);
            else writeArray(n, id);
        }
        u8(static_cast<std::uint8_t>(RecordType::MessageEnd));
        return std::move(p_out);
    }

private:
    // isNew is true only when the lookup gave the node its id, which tells the caller to write or
    // queue it. Value types report false, as they are written in place each time.
    struct Id {
        std::int32_t id;
        bool isNew;
    };

    [[noreturn]] static void fail(const std::string& message) { throw WriteError{message}; }

    const Node& node(NodeIndex n) const {
        const Node* p = g.target(Value::ref(n));
        if (!p) fail("reference to node " + std::to_string(n) + ", which the graph does not hold");
        return *p;
    }
    // A node without a class, such as a string, counts as not a value type.
    bool isValueType(NodeIndex n) const {
        const Node& nd = node(n);
        const ClassInfo* cls = g.classOf(nd);
        return cls && cls->valueType;
    }

    std::int32_t nextCounter() {
        if (p_counter == std::numeric_limits<std::int32_t>::max()) fail("too many objects");
        return ++p_counter;
    }

    // Say the root took 1 and its members are A, A, B, A. A gets 2, the repeat leaves the counter
    // alone, B gets 3, and the last A moves the counter to 4 but returns 2, so the next new object
    // is 5. Skipping that step would shift all later ids.
    Id lookup(NodeIndex n) {
        if (p_hasPrevious && n == p_previous) return {p_previousId, false};
        const std::int32_t counter = nextCounter();
        // Neither stored nor remembered as the previous lookup, so each meeting gives a fresh
        // negative id, and an object looked up on both sides of a value type still counts as a
        // repeat.
        if (isValueType(n)) return {-counter, false};
        auto [it, inserted] = p_ids.emplace(n, counter);
        p_hasPrevious = true;
        p_previous = n;
        p_previousId = it->second;
        return {it->second, inserted};
    }

    // Writes the library record on first use, so it must be called between records, before any
    // byte of the object that needs the library.
    std::int32_t libraryId(const std::string& library) {
        auto it = p_libraries.find(library);
        if (it != p_libraries.end()) return it->second;
        const std::int32_t id = nextCounter();
        p_hasPrevious = false; // the serializer's last lookup was the library's name
        p_libraries.emplace(library, id);
        u8(static_cast<std::uint8_t>(RecordType::BinaryLibrary));
        i32(id);
        lengthPrefixed(library);
        return id;
    }

    void u8(std::uint8_t v) { p_out.push_back(v); }
    void little(std::uint64_t v, int n) {
        // Only the low n bytes go out, so the sign extension the reader adds simply drops off: an
        // Int16 of -2 becomes FE FF.
        for (int i = 0; i < n; ++i) p_out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void i32(std::int32_t v) { little(static_cast<std::uint32_t>(v), 4); }
    void lengthPrefixed(const std::string& s) {
        // The reader accepts lengths of at most 31 bits, so nothing longer may be written.
        if (s.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) fail("string too long");
        auto length = static_cast<std::uint32_t>(s.size());
        // Runs at least once, so an empty string still gets its zero byte. 300 becomes AC 02.
        do {
            std::uint8_t b = length & 0x7F;
            length >>= 7;
            if (length) b |= 0x80;
            u8(b);
        } while (length);
        p_out.insert(p_out.end(), s.begin(), s.end());
    }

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
        // Char and Decimal end here, as do the codes that are not primitives.
        default: fail("primitive type " + std::to_string(static_cast<int>(v.type)) + " is not written");
        }
    }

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
        // Must run even for value types and for known objects, because the lookup may advance the
        // counter.
        const Id id = lookup(v.node);
        if (target.kind == Node::Kind::String) {
            if (id.isNew) stringRecord(id.id, target.text);
            else reference(id.id);
            return;
        }
        if (isValueType(v.node)) {
            // Value types are written inside their holder by recursion, so a chain of them that
            // leads back to itself would never end without this cap.
            if (++p_inlineDepth > 64) fail("value types nested too deep");
            writeObject(v.node, id.id);
            --p_inlineDepth;
            return;
        }
        // The reference goes out now and the object follows when its turn in the queue comes, so
        // readers of the stream must accept references to ids not yet defined.
        if (id.isNew) p_queue.push_back({v.node, id.id});
        reference(id.id);
    }

    void reference(std::int32_t id) {
        u8(static_cast<std::uint8_t>(RecordType::MemberReference));
        i32(id);
    }

    void writeObject(NodeIndex n, std::int32_t id) {
        const Node& object = node(n);
        const ClassInfo* cls = g.classOf(object);
        if (!cls) fail("object without a class");
        // Names, types and values are walked by the same index below, so their counts have to
        // agree.
        if (cls->memberTypes.size() != cls->memberNames.size() || object.members.size() != cls->memberNames.size())
            fail("class " + cls->name + " needs one type and one value per member");

        // Comes before the object's first byte, since it may write a record of its own. 0 can
        // stand for "no library" because library ids are never 0.
        const std::int32_t library = cls->library.empty() ? 0 : libraryId(cls->library);
        const auto key = std::make_pair(cls->library, cls->name);
        auto known = p_metadata.find(key);
        if (known != p_metadata.end() && sameMembers(g.classes[static_cast<std::size_t>(known->second.classIndex)], *cls)) {
            u8(static_cast<std::uint8_t>(RecordType::ClassWithId));
            i32(id);
            i32(known->second.objectId);
        } else {
            u8(static_cast<std::uint8_t>(library ? RecordType::ClassWithMembersAndTypes
                                                 : RecordType::SystemClassWithMembersAndTypes));
            i32(id);
            lengthPrefixed(cls->name);
            i32(static_cast<std::int32_t>(cls->memberNames.size()));
            for (const std::string& m : cls->memberNames) lengthPrefixed(m);
            // All the kinds go first and then all the details, in the order in which the reader
            // takes them.
            for (const MemberType& t : cls->memberTypes) u8(static_cast<std::uint8_t>(t.binaryType));
            for (const MemberType& t : cls->memberTypes) memberTypeInfo(t);
            if (library) i32(library);
            // The first layout under a name stays the one referred to. A later object with the
            // same name but other members is written in full each time, and objects that match the
            // first can still refer to it.
            if (known == p_metadata.end()) p_metadata.emplace(key, Metadata{id, object.classIndex});
        }

        for (std::size_t i = 0; i < object.members.size(); ++i) {
            const MemberType& t = cls->memberTypes[i];
            const Value& v = object.members[i];
            if (t.binaryType == BinaryType::Primitive) {
                // Declared primitives are written without a type code, so a mismatch would go
                // unseen in the stream and shift every byte after it.
                if (v.kind != Value::Kind::Primitive || v.type != t.primitive)
                    fail("member " + cls->memberNames[i] + " of " + cls->name + " does not hold its declared primitive");
                primitiveBits(v);
            } else {
                if (v.kind == Value::Kind::Primitive)
                    fail("member " + cls->memberNames[i] + " of " + cls->name + " holds a primitive");
                valueRecord(v);
            }
        }
    }

    static bool sameMembers(const ClassInfo& a, const ClassInfo& b) {
        // Order counts: the same members in another order make a different layout, as values are
        // written by position.
        return a.memberNames == b.memberNames && a.memberTypes == b.memberTypes;
    }

    // Picks the shortest record for the gap: one byte for a single null, two for 2 to 255, and
    // five from 256 up, where the count no longer fits in a byte.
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

    void writeArray(NodeIndex n, std::int32_t id) {
        const Node& array = node(n);
        const MemberType& t = array.elementType;
        if (t.binaryType != BinaryType::SystemClass) fail("only arrays of core-library classes are written");
        if (array.length > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()))
            fail("array too long");
        u8(static_cast<std::uint8_t>(RecordType::BinaryArray));
        i32(id);
        u8(0); // single dimension, lower bound 0
        i32(1);
        i32(static_cast<std::int32_t>(array.length));
        u8(static_cast<std::uint8_t>(t.binaryType));
        memberTypeInfo(t);

        std::uint32_t next = 0;
        // With length 6 and elements at 1 and 4 this writes one null, the first value, two nulls,
        // the second value and one closing null.
        for (const auto& [index, value] : array.elements) {
            // Besides disorder this catches a repeated index; either would make the unsigned index
            // - next wrap to a huge count of nulls.
            if (index < next || index >= array.length) fail("array elements out of order or past the end");
            nulls(index - next);
            if (value.kind == Value::Kind::Primitive) fail("primitive element in an array of classes");
            valueRecord(value);
            next = index + 1;
        }
        nulls(array.length - next);
    }

    // Where a class's layout was first written: the object id that later records name, and the
    // class whose members they are compared with.
    struct Metadata {
        std::int32_t objectId;
        std::int32_t classIndex;
    };

    const Graph& g;
    std::vector<std::uint8_t> p_out;
    std::deque<std::pair<NodeIndex, std::int32_t>> p_queue;
    // Ids of strings, arrays and reference objects met so far; value types are never entered.
    std::unordered_map<NodeIndex, std::int32_t> p_ids;
    std::map<std::string, std::int32_t> p_libraries;
    std::map<std::pair<std::string, std::string>, Metadata> p_metadata;
    std::int32_t p_counter = 0;
    int p_inlineDepth = 0;
    bool p_hasPrevious = false;
    NodeIndex p_previous = NO_NODE;
    std::int32_t p_previousId = 0;
};

} // namespace

// run throws before the bytes are assigned, so a failed result has its error set and no partial
// output.
WriteResult Write(const Graph& graph) {
    WriteResult result;
    try {
        result.bytes = Writer(graph).run();
    } catch (const WriteError& e) {
        result.error = e.message;
    }
    return result;
}

} // namespace nrbf
