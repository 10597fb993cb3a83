#pragma once
// MS-NRBF, the binary object-graph stream of the save file: the record graph in memory,
// a reader that accepts any byte string without crashing, and a writer that lays records
// out the way the platform's binary object serializer does (breadth first, the same
// object ids and class-metadata reuse), so a file we write matches one it would write.
//
// Only what a serialised record with generic collections needs is written; the reader
// also understands the other record kinds such a stream may carry (untyped classes,
// single-dimension arrays of every kind, typed primitives), and rejects method calls.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace nrbf {

enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};
const char* RecordTypeName(RecordType type);

enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : std::uint8_t {
    None = 0,
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

// The declared type of a member or of an array's elements.
struct MemberType {
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None; // Primitive, PrimitiveArray
    std::string className;                         // SystemClass, Class
    std::string library;                           // Class: name of the library that holds it

    static MemberType primitiveOf(PrimitiveType type) { return {BinaryType::Primitive, type, {}, {}}; }
    static MemberType string() { return {BinaryType::String, PrimitiveType::None, {}, {}}; }
    static MemberType systemClass(std::string name) {
        return {BinaryType::SystemClass, PrimitiveType::None, std::move(name), {}};
    }
    bool operator==(const MemberType&) const = default;
};

struct ClassInfo {
    std::string name;
    std::string library; // empty: a class of the core library
    std::vector<std::string> memberNames;
    // One per member; empty when the stream carried no member types (untyped records).
    std::vector<MemberType> memberTypes;
    // A boxed value type: written inline where it is used, under a negative id.
    bool valueType = false;

    int memberIndex(const std::string& member) const;
};

using NodeIndex = std::int32_t;
inline constexpr NodeIndex NO_NODE = -1;

// A member's or an element's value: null, a primitive, or a string, object or array node.
struct Value {
    enum class Kind : std::uint8_t { Null, Primitive, Node };
    Kind kind = Kind::Null;
    PrimitiveType type = PrimitiveType::None;
    // Integers sign- or zero-extended, bool as 0/1, floating point as its bit pattern,
    // DateTime and TimeSpan as their raw 64 bits, Char as its code point.
    std::uint64_t bits = 0;
    std::string decimal; // Decimal: its text form
    NodeIndex node = NO_NODE;

    static Value null() { return {}; }
    static Value boolean(bool v) { return {Kind::Primitive, PrimitiveType::Boolean, v ? 1u : 0u, {}, NO_NODE}; }
    static Value int32(std::int32_t v) {
        return {Kind::Primitive, PrimitiveType::Int32, static_cast<std::uint64_t>(static_cast<std::int64_t>(v)), {}, NO_NODE};
    }
    static Value int64(std::int64_t v) {
        return {Kind::Primitive, PrimitiveType::Int64, static_cast<std::uint64_t>(v), {}, NO_NODE};
    }
    static Value ref(NodeIndex n) { return {Kind::Node, PrimitiveType::None, 0, {}, n}; }

    bool isNull() const { return kind == Kind::Null; }
    bool isNode() const { return kind == Kind::Node; }
    // The value of any integer primitive; none for other values.
    std::optional<std::int64_t> integer() const;
    std::optional<bool> booleanValue() const;
};

struct Node {
    enum class Kind : std::uint8_t { String, Object, Array };
    Kind kind = Kind::Object;
    std::int32_t objectId = 0; // as read; the writer numbers nodes itself

    std::string text;          // String
    std::int32_t classIndex = -1; // Object: index into Graph::classes
    std::vector<Value> members;   // Object: one value per member name

    MemberType elementType;    // Array
    std::uint32_t length = 0;  // Array: its declared length
    // Array: the elements that are not null, by ascending index. Runs of nulls cost a few
    // bytes in a stream, so they are never spelled out in memory.
    std::vector<std::pair<std::uint32_t, Value>> elements;
};

struct Graph {
    std::vector<ClassInfo> classes;
    std::vector<Node> nodes;
    NodeIndex root = NO_NODE;

    // The node a value refers to, or nullptr for anything else.
    const Node* target(const Value& value) const;
    const ClassInfo* classOf(const Node& node) const;
    // The member of an object node by name, or nullptr.
    const Value* member(const Node& object, const std::string& name) const;

    // Builders for the writer.
    std::int32_t addClass(ClassInfo info);
    NodeIndex addString(std::string text);
    NodeIndex addObject(std::int32_t classIndex, std::vector<Value> members);
    NodeIndex addArray(MemberType elementType, std::uint32_t length, std::vector<std::pair<std::uint32_t, Value>> elements);
};

struct ReadLimits {
    // Records nested inside one another (a class inside an array inside a class ...).
    int maxDepth = 32;
};

struct ReadResult {
    std::optional<Graph> graph;
    std::string error;         // why the stream was rejected (graph empty)
    std::size_t consumed = 0;  // bytes up to and including the end record
};

// Reads one stream from the start of `bytes`, stopping at its end record. Every length
// and count is checked against the bytes left before anything is allocated for it.
// With `trace`, one line per record is appended (record kind and class, member and
// library names): a readable picture of a stream's structure.
ReadResult Read(std::span<const std::uint8_t> bytes, const ReadLimits& limits = {},
                std::vector<std::string>* trace = nullptr);

struct WriteResult {
    std::vector<std::uint8_t> bytes;
    std::string error; // set when the graph holds something the writer does not produce
    bool ok() const { return error.empty(); }
};

// Writes the graph from its root. Strings and objects are written once and referred to
// afterwards; value-type objects are written inline wherever they occur.
WriteResult Write(const Graph& graph);

} // namespace nrbf
