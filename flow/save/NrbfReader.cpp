// Reading an MS-NRBF stream into a Graph. The input is untrusted: every read is bounds
// checked, every count is weighed against the bytes left before it is acted on, nesting
// is capped, and anything unexpected ends the read with a message instead of a crash.
// Nothing is copied out of the stream: names and texts are views into it.
#include <algorithm>
#include <bit>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "flow/save/Nrbf.h"

namespace nrbf {
namespace {

// Thrown by Reader's fail() and caught in ReadInto, where the message becomes the caller's error
// text; it never leaves this file.
struct ReadError {
    std::string message;
};

// Code 4 is a gap in the numbering, so the test takes 1 to 3 and 5 to 16 and turns away 0, 4 and
// everything from 17 up. primitiveCode relies on this before it casts a byte to the enum.
bool isValidPrimitive(std::uint8_t code) {
    return (code >= 1 && code <= 3) || (code >= 5 && code <= 16);
}

// Bytes a primitive takes at least (Char and Decimal vary).
std::size_t minimumSize(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16: return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single: return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime: return 8;
    // Besides the one-byte types this covers Char, whose shortest form is a single UTF-8 byte, and
    // Decimal, whose shortest form is a length prefix of zero. The result must stay a lower bound:
    // readArray rejects an array when length times this size exceeds the bytes left, so too large
    // a figure would refuse valid input.
    default: return 1;
    }
}

const char* primitiveName(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Boolean: return "Boolean";
    case PrimitiveType::Byte: return "Byte";
    case PrimitiveType::Char: return "Char";
    case PrimitiveType::Decimal: return "Decimal";
    case PrimitiveType::Double: return "Double";
    case PrimitiveType::Int16: return "Int16";
    case PrimitiveType::Int32: return "Int32";
    case PrimitiveType::Int64: return "Int64";
    case PrimitiveType::SByte: return "SByte";
    case PrimitiveType::Single: return "Single";
    case PrimitiveType::TimeSpan: return "TimeSpan";
    case PrimitiveType::DateTime: return "DateTime";
    case PrimitiveType::UInt16: return "UInt16";
    case PrimitiveType::UInt32: return "UInt32";
    case PrimitiveType::UInt64: return "UInt64";
    case PrimitiveType::Null: return "Null";
    case PrimitiveType::String: return "String";
    case PrimitiveType::None: break;
    }
    // Reached for None and for a value outside the enum, so callers get printable text in either
    // case.
    return "?";
}

// Builds text for the trace only. It allocates, which is why callers check p_trace before they
// call it.
std::string describeType(const MemberType& type) {
    switch (type.binaryType) {
    case BinaryType::Primitive: return std::string("Primitive ") + primitiveName(type.primitive);
    case BinaryType::String: return "String";
    case BinaryType::Object: return "Object";
    case BinaryType::SystemClass: return "SystemClass " + std::string(type.className);
    case BinaryType::Class: return "Class " + std::string(type.className) + " (" + std::string(type.library) + ")";
    case BinaryType::ObjectArray: return "ObjectArray";
    case BinaryType::StringArray: return "StringArray";
    case BinaryType::PrimitiveArray: return std::string("PrimitiveArray ") + primitiveName(type.primitive);
    }
    return "?";
}

// Object ids, mapped to indices. The ids a serializer hands out count up from 1 (value
// types down from -1), so ids up to about the stream's size live in flat tables; any other
// id a hostile stream brings goes to a hash map.
class IdMap {
public:
    // `expected`: about how many ids the stream will bring, for the tables' first size.
    IdMap(std::size_t streamBytes, std::size_t expected)
        : p_bound(std::min<std::size_t>(streamBytes / 4 + 64, 1u << 24)), p_first(std::min(p_bound + 1, expected + 16)) {}

    // The index for `id`, or -1.
    std::int32_t find(std::int32_t id) const {
        // The table is picked by sign and indexed by magnitude, so 5 and -5 are separate ids. A
        // slot past the table's end was never set and counts as unknown, so a lookup never grows
        // anything.
        if (fitsDense(id)) {
            const std::vector<std::int32_t>& table = id > 0 ? p_positive : p_negative;
            const std::size_t at = magnitude(id);
            return at < table.size() ? table[at] - 1 : -1;
        }
        auto it = p_other.find(id);
        return it == p_other.end() ? -1 : it->second;
    }
    // The index for `id` if it has one; otherwise `index` becomes its index and -1 is
    // returned.
    std::int32_t findOrSet(std::int32_t id, std::int32_t index) {
        // Answers with a single table access when the slot already exists. Otherwise it falls
        // through to find and set, which also deal with a table that must grow and with ids kept
        // in the hash map.
        if (fitsDense(id)) {
            std::vector<std::int32_t>& table = id > 0 ? p_positive : p_negative;
            const std::size_t at = magnitude(id);
            if (at < table.size()) {
                if (table[at] != 0) return table[at] - 1;
                table[at] = index + 1;
                return -1;
            }
        }
        const std::int32_t known = find(id);
        if (known < 0) set(id, index);
        return known;
    }
    // Sets the index for `id` (overwriting).
    void set(std::int32_t id, std::int32_t index) {
        if (fitsDense(id)) {
            std::vector<std::int32_t>& table = id > 0 ? p_positive : p_negative;
            const std::size_t at = magnitude(id);
            // Grows to at least double, so ids that count up cost few resizes, but never past
            // p_bound + 1 slots, the last of which holds magnitude p_bound. With p_first at 80,
            // the first id makes 80 slots, id 80 then makes 160, and id 500 after that makes 501.
            if (at >= table.size()) table.resize(std::min(p_bound + 1, std::max<std::size_t>({2 * table.size(), at + 1, p_first})));
            // The shift by one lets the zeros that resize fills in mean "no index", while index 0
            // is stored as 1.
            table[at] = index + 1;
            return;
        }
        p_other[id] = index;
    }

private:
    static std::size_t magnitude(std::int32_t id) {
        // Widened to 64 bits before the sign is flipped, because the lowest 32-bit value has no
        // positive counterpart and negating it as an int32 would overflow.
        return id > 0 ? static_cast<std::size_t>(id) : static_cast<std::size_t>(-static_cast<std::int64_t>(id));
    }
    // Id 0 belongs to neither sign's table and goes to the hash map. The bound keeps one huge id
    // from forcing a huge table.
    bool fitsDense(std::int32_t id) const { return id != 0 && magnitude(id) <= p_bound; }

    // Largest magnitude kept in the flat tables: a quarter of the stream's bytes plus 64, at most
    // 2^24. A stream of 4000 bytes gives 1064.
    std::size_t p_bound;
    // Slots a table gets when it first grows, capped so that it never exceeds what p_bound allows.
    std::size_t p_first;
    // Index + 1 by the id's magnitude; 0 for none.
    std::vector<std::int32_t> p_positive;
    std::vector<std::int32_t> p_negative;
    // Holds plain indices, without the shift by one that the tables use.
    std::unordered_map<std::int32_t, std::int32_t> p_other;
};

// Reads the stream in one forward pass by recursive descent. run takes the header and then each
// top-level record; readRecordBody picks the handler by record type; readClass and readArray come
// back through readValueRecord for what they hold, one level deeper. Object ids turn into node
// indices through nodeFor and define, so a reference may come before its object. Any failure
// throws ReadError. A Reader serves one run, since the position and the id tables are not reset.
class Reader {
public:
    // A depth may run from 0 to maxDepth, so p_scratch gets maxDepth + 1 slots. A negative limit
    // still gets one slot, though readRecordBody then refuses even the first record.
    Reader(std::span<const std::uint8_t> bytes, Graph& graph, const ReadLimits& limits, std::vector<std::string>* trace)
        : p_bytes(bytes), p_limits(limits), p_trace(trace), p_graph(graph), p_nodeById(bytes.size(), 64), p_classById(bytes.size(), 16),
          p_scratch(static_cast<std::size_t>(std::max(limits.maxDepth, 0)) + 1) {
        // Every object record takes at least five bytes and a value at least one; a guess
        // saves regrowing. Each table's first size stays under 128 KiB, which the
        // allocator would otherwise map and unmap from the system on every read.
        constexpr std::size_t FIRST_BYTES = 120 * 1024;
        // The graph may still hold an earlier read. Indices below are taken from the tables'
        // sizes, and p_defined starts empty and must match nodes entry for entry, so all of them
        // have to start at zero.
        p_graph.classes.clear();
        p_graph.memberNames.clear();
        p_graph.memberTypes.clear();
        p_graph.nodes.clear();
        p_graph.values.clear();
        p_graph.elements.clear();
        p_graph.root = NO_NODE;
        p_graph.nodes.reserve(std::min(bytes.size() / 16, FIRST_BYTES / sizeof(Node)));
        p_graph.values.reserve(std::min(bytes.size() / 8, FIRST_BYTES / sizeof(Value)));
        p_graph.elements.reserve(std::min(bytes.size() / 16, FIRST_BYTES / sizeof(Element)));
    }

    // The order matters at the end: undefined references are checked first, so a root that is
    // found afterwards is known to be a defined object and not a bare placeholder.
    void run() {
        if (p_bytes.empty()) fail("the file is empty");
        if (u8() != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader))
            fail("no stream header: not a serialised object stream");
        const std::int32_t rootId = i32();
        i32(); // header id: only method-call streams use it
        const std::int32_t major = i32();
        const std::int32_t minor = i32();
        if (major != 1 || minor != 0)
            fail("unsupported stream version " + std::to_string(major) + "." + std::to_string(minor));
        note("SerializedStreamHeader");

        for (;;) {
            // Running out of bytes is an error here, as only MessageEnd ends the loop properly.
            // Bytes after MessageEnd are not looked at; position() tells the caller where they
            // begin.
            if (left() == 0) fail("the stream ends before its end record");
            p_recordStart = p_pos;
            const std::uint8_t code = u8();
            if (code == static_cast<std::uint8_t>(RecordType::MessageEnd)) {
                note("MessageEnd");
                break;
            }
            if (code == static_cast<std::uint8_t>(RecordType::BinaryLibrary)) {
                readLibrary();
                continue;
            }
            // Only records that define an object stand on their own.
            const auto type = static_cast<RecordType>(code);
            if (type == RecordType::MemberReference || type == RecordType::ObjectNull ||
                type == RecordType::ObjectNullMultiple || type == RecordType::ObjectNullMultiple256 ||
                type == RecordType::MemberPrimitiveTyped)
                fail(std::string("a ") + RecordTypeName(type) + " record cannot stand at the top level");
            // Required by the call but of no use here, since null runs were refused above and
            // inArray is false.
            std::uint32_t nullRun = 0;
            readRecordBody(code, 0, false, nullRun);
        }

        // p_defined and nodes grow together, so index i means the same object in both. An entry
        // still false is a placeholder made by nodeFor that no record filled in.
        for (std::size_t i = 0; i < p_defined.size(); ++i)
            if (!p_defined[i])
                fail("reference to object " + std::to_string(p_graph.nodes[i].objectId) +
                     ", which the stream never defines");
        const std::int32_t root = p_nodeById.find(rootId);
        if (root < 0) fail("the root object " + std::to_string(rootId) + " is missing");
        p_graph.root = root;
    }

    std::size_t position() const { return p_pos; }

private:
    // Names the start of the record begun most recently, which may be one nested inside the object
    // being read. Being noinline and cold keeps the message building out of the hot read paths.
    [[noreturn, gnu::cold, gnu::noinline]] void fail(const std::string& message) const {
        throw ReadError{message + " (record at byte " + std::to_string(p_recordStart) + ")"};
    }
    [[noreturn, gnu::cold, gnu::noinline]] void truncated(std::size_t n) const {
        fail("truncated: " + std::to_string(n) + " bytes needed, " + std::to_string(left()) + " left");
    }

    // p_pos never passes the end, because every advance follows a check against this value; the
    // subtraction therefore cannot wrap.
    std::size_t left() const { return p_bytes.size() - p_pos; }
    [[gnu::always_inline]] void need(std::size_t n) const {
        // Compares with what is left instead of adding n to p_pos, a sum that a very large n could
        // overflow.
        if (n > left()) [[unlikely]]
            truncated(n);
    }
    [[gnu::always_inline]] std::uint8_t u8() {
        need(1);
        return p_bytes[p_pos++];
    }
    // Lowest byte first, for n up to 8. The bytes FE FF read as two give 0xFFFE; any sign
    // extension is left to the caller.
    [[gnu::always_inline]] std::uint64_t little(std::size_t n) {
        need(n);
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < n; ++i) v |= static_cast<std::uint64_t>(p_bytes[p_pos + i]) << (8 * i);
        p_pos += n;
        return v;
    }
    [[gnu::always_inline]] std::int32_t i32() {
        need(4);
        std::uint32_t v;
        // Copied with memcpy because the position may have any alignment; a big-endian machine
        // then swaps the bytes.
        std::memcpy(&v, p_bytes.data() + p_pos, 4);
        p_pos += 4;
        if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap32(v);
        return static_cast<std::int32_t>(v);
    }
    // A count or length: never negative, and each counted item takes at least
    // `bytesEach` bytes of what is left.
    std::uint32_t count(const char* what, std::size_t bytesEach) {
        const std::int32_t n = i32();
        if (n < 0) fail(std::string("negative ") + what);
        // The product is formed in 64 bits, so it cannot wrap. Passing 0 for bytesEach skips the
        // test: array lengths and null runs do so because a record of a few bytes may stand for a
        // great many null elements.
        if (bytesEach > 0 && static_cast<std::uint64_t>(n) * bytesEach > left())
            fail(std::string(what) + " " + std::to_string(n) + " exceeds the " + std::to_string(left()) + " bytes left");
        return static_cast<std::uint32_t>(n);
    }

    // The length comes in groups of seven bits, lowest first, with the top bit of a byte set while
    // more follow. AC 02 gives 0x2C + (2 << 7) = 300. An empty string is a single zero byte.
    std::string_view lengthPrefixed(const char* what) {
        std::uint32_t length = 0;
        for (int i = 0;; ++i) {
            const std::uint8_t b = u8();
            // Four bytes have supplied 28 bits, so a fifth may add only three more. That keeps the
            // length within 31 bits and also rules out a sixth byte.
            if (i == 4 && b > 0x07) fail(std::string("bad length of ") + what);
            length |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
            if (!(b & 0x80)) break;
            if (i == 4) fail(std::string("bad length of ") + what);
        }
        if (length > left())
            fail(std::string(what) + " of " + std::to_string(length) + " bytes exceeds the " +
                 std::to_string(left()) + " bytes left");
        // The view points into the input bytes, so it is valid only as long as the caller keeps
        // them.
        const std::string_view s(reinterpret_cast<const char*>(p_bytes.data() + p_pos), length);
        p_pos += length;
        return s;
    }

    // Does nothing without a trace. Callers that would have to build a string first test p_trace
    // themselves to save that work on ordinary reads.
    void note(std::string_view line) {
        if (p_trace) p_trace->emplace_back(line);
    }

    PrimitiveType primitiveCode() {
        const std::uint8_t code = u8();
        if (!isValidPrimitive(code)) fail("invalid primitive type " + std::to_string(code));
        return static_cast<PrimitiveType>(code);
    }

    // Value.bits has 64 bits whatever the type. Signed integers are sign-extended into it, so an
    // Int32 of -1 sets all 64 bits; unsigned integers and the raw bits of a Single are
    // zero-extended.
    [[gnu::always_inline]] Value primitive(PrimitiveType type) {
        // The record's own members, kept in line; the rest below.
        if (type == PrimitiveType::Int32)
            return {Value::Kind::Primitive, type, NO_NODE, static_cast<std::uint64_t>(static_cast<std::int64_t>(i32()))};
        if (type == PrimitiveType::Int64) return {Value::Kind::Primitive, type, NO_NODE, little(8)};
        return otherPrimitive(type);
    }
    Value otherPrimitive(PrimitiveType type) {
        Value v;
        v.kind = Value::Kind::Primitive;
        v.type = type;
        switch (type) {
        // Any non-zero byte becomes 1, so the stored bits are 0 or 1 only.
        case PrimitiveType::Boolean: v.bits = u8() != 0; break;
        case PrimitiveType::Byte: v.bits = u8(); break;
        case PrimitiveType::SByte: v.bits = static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<std::int8_t>(u8()))); break;
        case PrimitiveType::Int16:
            v.bits = static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<std::int16_t>(little(2))));
            break;
        case PrimitiveType::UInt16: v.bits = little(2); break;
        case PrimitiveType::Int32:
            v.bits = static_cast<std::uint64_t>(static_cast<std::int64_t>(i32()));
            break;
        case PrimitiveType::UInt32:
        case PrimitiveType::Single: v.bits = static_cast<std::uint32_t>(i32()); break;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime: v.bits = little(8); break;
        case PrimitiveType::Char: v.bits = character(); break;
        // The text is stepped over to keep the position right; it is not kept in the value.
        case PrimitiveType::Decimal: lengthPrefixed("decimal"); break;
        default: fail(std::string("invalid primitive type ") + primitiveName(type));
        }
        return v;
    }

    // One UTF-8 encoded character.
    std::uint32_t character() {
        // The lead byte gives the number of continuation bytes, and each of those adds six bits.
        // C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9. A lead byte that is itself a continuation
        // byte matches none of the patterns and fails.
        const std::uint8_t lead = u8();
        int extra = 0;
        std::uint32_t cp = 0;
        if (lead < 0x80) return lead;
        if ((lead & 0xE0) == 0xC0) { extra = 1; cp = lead & 0x1F; }
        else if ((lead & 0xF0) == 0xE0) { extra = 2; cp = lead & 0x0F; }
        else if ((lead & 0xF8) == 0xF0) { extra = 3; cp = lead & 0x07; }
        else fail("invalid character");
        for (int i = 0; i < extra; ++i) {
            const std::uint8_t b = u8();
            if ((b & 0xC0) != 0x80) fail("invalid character");
            cp = (cp << 6) | (b & 0x3F);
        }
        return cp;
    }

    // Reads only the details that follow a type code, and most kinds have none. Both the class
    // reader, which has the codes already, and the array reader use it, so it must not read the
    // code itself.
    MemberType memberType(BinaryType binaryType) {
        MemberType t;
        t.binaryType = binaryType;
        switch (binaryType) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: t.primitive = primitiveCode(); break;
        case BinaryType::SystemClass: t.className = lengthPrefixed("class name"); break;
        case BinaryType::Class: {
            t.className = lengthPrefixed("class name");
            // Looked up at once, so the library's record must have come earlier in the stream.
            t.library = libraryName(i32());
            break;
        }
        default: break;
        }
        return t;
    }

    BinaryType binaryTypeCode() {
        const std::uint8_t code = u8();
        // Checked before the cast, so that no value outside the range reaches the switches on
        // BinaryType.
        if (code > 7) fail("invalid member type " + std::to_string(code));
        return static_cast<BinaryType>(code);
    }

    std::string_view libraryName(std::int32_t id) {
        auto it = p_libraries.find(id);
        if (it == p_libraries.end()) fail("unknown library " + std::to_string(id));
        return it->second;
    }

    void readLibrary() {
        const std::int32_t id = i32();
        const std::string_view name = lengthPrefixed("library name");
        if (p_trace) note("BinaryLibrary " + std::string(name));
        // emplace leaves an existing entry alone and reports it, so a repeated id is an error and
        // never redirects classes that already name the library.
        if (!p_libraries.emplace(id, name).second) fail("library " + std::to_string(id) + " defined twice");
    }

    // The node for an object id, created empty when a reference comes before the object.
    NodeIndex nodeFor(std::int32_t id) {
        // An unknown id gets a node that holds nothing but the id, and its index can be handed out
        // right away. define later fills the same slot; if it never does, run reports the id.
        const std::int32_t known = p_nodeById.find(id);
        if (known >= 0) return known;
        const auto index = static_cast<NodeIndex>(p_graph.nodes.size());
        Node placeholder;
        placeholder.objectId = id;
        p_graph.nodes.push_back(placeholder);
        p_defined.push_back(false);
        p_nodeById.set(id, index);
        return index;
    }

    // Enters a finished node under its id. Id 0 is refused here, so a reference to 0 can never be
    // satisfied and is caught at the end of run.
    NodeIndex define(const Node& node) {
        if (node.objectId == 0) fail("object id 0");
        const auto next = static_cast<NodeIndex>(p_graph.nodes.size());
        // One call does both the lookup and the claim: when the id is new, it already maps to
        // next, so the node must be pushed straight away to make that index true.
        const NodeIndex index = p_nodeById.findOrSet(node.objectId, next);
        if (index < 0) { // the usual case: defined before any reference
            p_graph.nodes.push_back(node);
            p_defined.push_back(true);
            return next;
        }
        if (p_defined[static_cast<std::size_t>(index)])
            fail("object " + std::to_string(node.objectId) + " defined twice");
        // The slot is overwritten in place, so every reference value given out earlier keeps its
        // index and now reaches the real object.
        p_graph.nodes[static_cast<std::size_t>(index)] = node;
        p_defined[static_cast<std::size_t>(index)] = true;
        return index;
    }

    // A record that stands for a value: in a member, an array element or at the top level.
    // `nullRun` is set for the multiple-null records, which only arrays may hold.
    Value readValueRecord(int depth, bool inArray, std::uint32_t& nullRun) {
        // Library records may stand in front of any value. They yield no value themselves, so they
        // are taken in until a record comes that does.
        for (;;) {
            p_recordStart = p_pos;
            const std::uint8_t code = u8();
            if (code == static_cast<std::uint8_t>(RecordType::BinaryLibrary)) {
                readLibrary();
                continue;
            }
            return readRecordBody(code, depth, inArray, nullRun);
        }
    }

    Value readRecordBody(std::uint8_t code, int depth, bool inArray, std::uint32_t& nullRun) {
        // Each nested object or array adds a level of recursion, so this limits the use of the
        // call stack. It also keeps depth a valid index into p_scratch.
        if (depth > p_limits.maxDepth)
            fail("records nested deeper than " + std::to_string(p_limits.maxDepth));
        nullRun = 0;
        const auto type = static_cast<RecordType>(code);
        switch (type) {
        case RecordType::ObjectNull: note("ObjectNull"); return Value::null();
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple: {
            if (!inArray) fail("a run of nulls outside an array");
            nullRun = type == RecordType::ObjectNullMultiple256 ? u8() : count("null run", 0);
            // A run of 0 is how readArray recognises an ordinary value, so an empty run let
            // through would be counted as one null element.
            if (nullRun == 0) fail("an empty run of nulls");
            note(RecordTypeName(type));
            return Value::null();
        }
        case RecordType::MemberReference: {
            note("MemberReference");
            // The target need not have been read yet; nodeFor makes a placeholder for it if
            // necessary.
            return Value::ref(nodeFor(i32()));
        }
        case RecordType::MemberPrimitiveTyped: {
            const PrimitiveType p = primitiveCode();
            if (p_trace) note(std::string("MemberPrimitiveTyped ") + primitiveName(p));
            return primitive(p);
        }
        case RecordType::BinaryObjectString: {
            Node node;
            node.kind = Node::Kind::String;
            node.objectId = i32();
            node.text = lengthPrefixed("string");
            note("BinaryObjectString");
            return Value::ref(define(node));
        }
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes: return Value::ref(readClass(type, depth));
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString: return Value::ref(readArray(type, depth));
        case RecordType::SerializedStreamHeader:
        case RecordType::MessageEnd:
        case RecordType::BinaryLibrary: fail(std::string("unexpected ") + RecordTypeName(type) + " record");
        }
        fail("unknown record type " + std::to_string(code));
    }

    std::string describeClass(const ClassInfo& info) const {
        std::string line = " " + std::string(info.name) + " {";
        for (std::uint32_t i = 0; i < info.members; ++i) {
            line += (i ? ", " : "") + std::string(p_graph.memberNames[info.firstMember + i]);
            if (info.typed) line += ": " + describeType(p_graph.memberTypes[info.firstMember + i]);
        }
        line += "}";
        if (!info.library.empty()) line += " in " + std::string(info.library);
        return line;
    }

    // Handles both forms of class record: ClassWithId borrows the layout of an earlier record, the
    // others carry their own, which is added to the class table. After that the members are read
    // the same way for both.
    NodeIndex readClass(RecordType type, int depth) {
        Node node;
        node.kind = Node::Kind::Object;
        node.objectId = i32();
        if (type == RecordType::ClassWithId) {
            const std::int32_t metadataId = i32();
            // Only records with full metadata enter p_classById, so the id must be that of such an
            // object and not of one that was itself written as ClassWithId.
            node.classIndex = p_classById.find(metadataId);
            if (node.classIndex < 0) fail("class metadata " + std::to_string(metadataId) + " is missing");
            if (p_trace)
                note(std::string(RecordTypeName(type)) + " " +
                     std::string(p_graph.classes[static_cast<std::size_t>(node.classIndex)].name));
        } else {
            ClassInfo info;
            info.name = lengthPrefixed("class name");
            info.members = count("member count", 1);
            // The class's names form one unbroken block from here. No records are read until the
            // block is complete, so nothing can slip in between.
            info.firstMember = static_cast<std::uint32_t>(p_graph.memberNames.size());
            for (std::uint32_t i = 0; i < info.members; ++i) p_graph.memberNames.push_back(lengthPrefixed("member name"));
            info.typed = type == RecordType::SystemClassWithMembersAndTypes || type == RecordType::ClassWithMembersAndTypes;
            if (info.typed) {
                // Each member has one kind byte, so this check comes before the table grows.
                need(info.members);
                // The kinds come first, then each kind's details; the types' table stays
                // aligned with the names' by padding untyped classes' share of it.
                p_graph.memberTypes.resize(info.firstMember);
                for (std::uint32_t i = 0; i < info.members; ++i) {
                    MemberType t;
                    t.binaryType = binaryTypeCode();
                    p_graph.memberTypes.push_back(t);
                }
                for (std::uint32_t i = 0; i < info.members; ++i) {
                    // The reference stays valid because memberType reads from the stream without
                    // touching this table. For the kinds Primitive, String, Primitive, two detail
                    // bytes follow, and they go to slots 0 and 2.
                    MemberType& slot = p_graph.memberTypes[info.firstMember + i];
                    slot = memberType(slot.binaryType);
                }
            }
            if (type == RecordType::ClassWithMembers || type == RecordType::ClassWithMembersAndTypes)
                info.library = libraryName(i32());
            info.valueType = node.objectId < 0;
            if (p_trace) note(RecordTypeName(type) + describeClass(info));
            // Registered before the members are read, so that a member of the same class can
            // already refer to this metadata by ClassWithId.
            node.classIndex = static_cast<std::int32_t>(p_graph.classes.size());
            p_graph.classes.push_back(info);
            p_classById.set(node.objectId, node.classIndex);
        }

        // Copied: reading the members may add classes and move the table.
        const ClassInfo& info = p_graph.classes[static_cast<std::size_t>(node.classIndex)];
        const std::uint32_t members = info.members;
        const std::uint32_t firstMember = info.firstMember;
        const bool typed = info.typed;
        // Each member takes at least one byte. Checking here matters most for ClassWithId, whose
        // count was weighed against an earlier position; without it a short record could claim a
        // large block of values.
        if (members > left()) fail("member count " + std::to_string(members) + " exceeds the bytes left");
        node.first = static_cast<std::uint32_t>(p_graph.values.size());
        node.count = members;
        // The members' places are taken now; records inside them put theirs after.
        p_graph.values.resize(p_graph.values.size() + members);
        for (std::uint32_t i = 0; i < members; ++i) {
            // Fetched afresh for every member, because a nested record may add classes and move
            // the type table.
            const MemberType* t = typed ? &p_graph.memberTypes[firstMember + i] : nullptr;
            if (t && t->binaryType == BinaryType::Primitive) {
                p_graph.values[node.first + i] = primitive(t->primitive);
            } else {
                // Without a declared primitive type the member is a full record, and this includes
                // every member of an untyped class. The result is held in v and stored by index,
                // as the nested read may have moved the values table.
                std::uint32_t run = 0;
                const Value v = readValueRecord(depth + 1, false, run);
                p_graph.values[node.first + i] = v;
            }
        }
        // Defined last, so a member that points back to this object has made a placeholder through
        // nodeFor, and this fills it. It also means that nested objects usually get lower indices
        // than the one that holds them.
        return define(node);
    }

    // Reads the header that suits the record type and then the elements, which are stored
    // sparsely: only non-null ones are kept, each with its index, while node.length holds the full
    // length.
    NodeIndex readArray(RecordType type, int depth) {
        Node node;
        node.kind = Node::Kind::Array;
        node.objectId = i32();
        MemberType elementType;
        switch (type) {
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString: {
            node.length = count("array length", 0);
            if (type == RecordType::ArraySinglePrimitive) {
                elementType.binaryType = BinaryType::Primitive;
                elementType.primitive = primitiveCode();
            } else if (type == RecordType::ArraySingleString) {
                elementType.binaryType = BinaryType::String;
            }
            note(RecordTypeName(type));
            break;
        }
        default: {
            const std::uint8_t shape = u8();
            if (shape > 5) fail("invalid array shape " + std::to_string(shape));
            const std::int32_t rank = i32();
            if (rank != 1) fail("arrays of rank " + std::to_string(rank) + " are not supported");
            // Only recorded, never used to reserve memory, so a huge length costs nothing by
            // itself.
            node.length = count("array length", 0);
            // Shapes 3 to 5 carry a lower bound for each dimension, and with rank 1 that is a
            // single number. It must be consumed or the type code after it would be misread.
            if (shape >= 3) i32(); // lower bound: irrelevant to the elements' order
            elementType = memberType(binaryTypeCode());
            if (p_trace) note(std::string(RecordTypeName(type)) + " " + describeType(elementType));
            break;
        }
        }

        if (elementType.binaryType == BinaryType::Primitive) {
            // Proves the bytes are there before the loop starts, so a false length fails at once.
            // A 31-bit length times at most 8 fits in 64 bits.
            need(static_cast<std::size_t>(static_cast<std::uint64_t>(node.length) * minimumSize(elementType.primitive)));
            // The elements are read only to step past them; primitiveElements tells users of the
            // graph that the contents were not kept.
            for (std::uint32_t i = 0; i < node.length; ++i) primitive(elementType.primitive);
            node.primitiveElements = true;
            node.first = static_cast<std::uint32_t>(p_graph.elements.size());
            return define(node);
        }
        // The elements gather apart while records inside them add arrays of their own,
        // then join the table in one piece. Every element record takes at least a byte,
        // so the loop is bounded by the input.
        std::vector<Element>& gathered = p_scratch[static_cast<std::size_t>(depth)];
        gathered.clear();
        std::uint32_t index = 0;
        while (index < node.length) {
            std::uint32_t run = 0;
            const Value v = readValueRecord(depth + 1, true, run);
            if (run > 0) {
                // Written as a subtraction so that index + run cannot overflow. With length 5, a
                // reference, a run of 3 and a reference land at indices 0, 1 to 3 and 4, and two
                // elements are gathered.
                if (run > node.length - index) fail("a run of nulls past the end of the array");
                index += run;
                continue;
            }
            // A null leaves a gap in the indices and takes no entry.
            if (!v.isNull()) gathered.push_back({index, v});
            ++index;
        }
        // Taken only now, because arrays nested in this one have appended their elements in the
        // meantime.
        node.first = static_cast<std::uint32_t>(p_graph.elements.size());
        node.count = static_cast<std::uint32_t>(gathered.size());
        p_graph.elements.insert(p_graph.elements.end(), gathered.begin(), gathered.end());
        return define(node);
    }

    std::span<const std::uint8_t> p_bytes;
    ReadLimits p_limits;
    std::vector<std::string>* p_trace;
    // Next byte to read; never beyond the end of p_bytes.
    std::size_t p_pos = 0;
    // Start of the latest record, used only in error messages.
    std::size_t p_recordStart = 0;
    Graph& p_graph;
    // One flag per entry of p_graph.nodes: 1 once a record has filled it, 0 while it is a
    // placeholder.
    std::vector<std::uint8_t> p_defined; // by node
    IdMap p_nodeById;
    // Maps the id of an object that carried full metadata to its entry in p_graph.classes.
    IdMap p_classById;
    std::unordered_map<std::int32_t, std::string_view> p_libraries;
    std::vector<std::vector<Element>> p_scratch; // by depth
};

} // namespace

// The graph's names and texts point into bytes, which must therefore outlive the graph. When the
// read fails, the tables may be partly filled and consumed is not set, so the graph should be used
// only if this returns true. One graph can serve several reads in turn.
bool ReadInto(std::span<const std::uint8_t> bytes, Graph& graph, std::size_t& consumed, std::string& error,
              const ReadLimits& limits, std::vector<std::string>* trace) {
    try {
        Reader reader(bytes, graph, limits, trace);
        reader.run();
        consumed = reader.position();
        return true;
    } catch (const ReadError& e) {
        error = e.message;
    } catch (const std::bad_alloc&) {
        error = "out of memory";
    }
    return false;
}

// Reads into a local graph and hands it over only on success, so a failed result carries the error
// and no half-built graph.
ReadResult Read(std::span<const std::uint8_t> bytes, const ReadLimits& limits, std::vector<std::string>* trace) {
    ReadResult result;
    Graph graph;
    if (ReadInto(bytes, graph, result.consumed, result.error, limits, trace)) result.graph = std::move(graph);
    return result;
}

} // namespace nrbf
