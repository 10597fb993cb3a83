#pragma once
// MS-NRBF, the binary object-graph stream of the save file: the graph a stream holds, and
// the reader that takes any byte string without crashing. It reads every record kind such
// a stream may carry (typed and untyped classes, single-dimension arrays of every kind,
// typed primitives, objects before or after their references) and rejects method calls.
// The graph is flat and refers to the stream's own bytes, so reading allocates a few
// tables and no string: every layout a serializer may choose is read at the same speed.
// The save record's writer is RecordCodec.h's.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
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

// The declared type of a member or of an array's elements. Names are views into the
// stream that was read.
struct MemberType {
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None; // Primitive, PrimitiveArray
    std::string_view className;                    // SystemClass, Class
    std::string_view library;                      // Class: name of the library that holds it
};

struct ClassInfo {
    std::string_view name;
    std::string_view library; // empty: a class of the core library
    // The members' names and (for typed records) types: Graph::memberNames and
    // Graph::memberTypes from `firstMember`, `members` of them.
    std::uint32_t firstMember = 0;
    std::uint32_t members = 0;
    bool typed = false;
    // A boxed value type: written inline where it is used, under a negative id.
    bool valueType = false;
};

using NodeIndex = std::int32_t;
inline constexpr NodeIndex NO_NODE = -1;

// A member's or an element's value: null, a primitive, or a string, object or array node.
struct Value {
    enum class Kind : std::uint8_t { Null, Primitive, Node };
    Kind kind = Kind::Null;
    PrimitiveType type = PrimitiveType::None;
    NodeIndex node = NO_NODE;
    // Integers sign- or zero-extended, bool as 0/1, floating point as its bit pattern,
    // DateTime and TimeSpan as their raw 64 bits, Char as its code point; a Decimal is
    // checked but not kept.
    std::uint64_t bits = 0;

    static Value null() { return {}; }
    static Value ref(NodeIndex n) { return {Kind::Node, PrimitiveType::None, n, 0}; }

    bool isNull() const { return kind == Kind::Null; }
    bool isNode() const { return kind == Kind::Node; }
    // The value of any integer primitive; none for other values.
    std::optional<std::int64_t> integer() const {
        if (kind != Kind::Primitive) return std::nullopt;
        switch (type) {
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Int64: return static_cast<std::int64_t>(bits);
        case PrimitiveType::UInt64:
            if (bits > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
            return static_cast<std::int64_t>(bits);
        default: return std::nullopt;
        }
    }
    std::optional<bool> booleanValue() const;
};

// An array's element that is not null, with its index.
struct Element {
    std::uint32_t index = 0;
    Value value;
};

struct Node {
    enum class Kind : std::uint8_t { String, Object, Array };
    Kind kind = Kind::Object;
    // Array: its elements are primitives, which are checked but not kept (a byte array
    // may be as long as the file).
    bool primitiveElements = false;
    std::int32_t objectId = 0;
    std::string_view text;       // String: a view into the stream
    std::int32_t classIndex = -1; // Object: index into Graph::classes
    // Object: its members' values, Graph::values from `first`, one per member name.
    // Array: its elements that are not null, by ascending index, Graph::elements from
    // `first` (runs of nulls cost a few bytes in a stream, so they are never spelled out).
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    std::uint32_t length = 0; // Array: its declared length
};

// What a stream holds, in flat tables; the texts point into the stream's bytes, which
// must outlive the graph.
struct Graph {
    std::vector<ClassInfo> classes;
    std::vector<std::string_view> memberNames;
    std::vector<MemberType> memberTypes;
    std::vector<Node> nodes;
    std::vector<Value> values;
    std::vector<Element> elements;
    NodeIndex root = NO_NODE;

    // The node a value refers to, or nullptr for anything else.
    const Node* target(const Value& value) const {
        if (value.kind != Value::Kind::Node || value.node < 0 || static_cast<std::size_t>(value.node) >= nodes.size())
            return nullptr;
        return &nodes[static_cast<std::size_t>(value.node)];
    }
    const ClassInfo* classOf(const Node& node) const {
        if (node.kind != Node::Kind::Object || node.classIndex < 0 ||
            static_cast<std::size_t>(node.classIndex) >= classes.size())
            return nullptr;
        return &classes[static_cast<std::size_t>(node.classIndex)];
    }
    // The index of a member of the class by name, or -1.
    int memberIndex(const ClassInfo& cls, std::string_view name) const;
    // The member of an object node by name, or nullptr.
    const Value* member(const Node& object, std::string_view name) const;
    std::span<const Element> elementsOf(const Node& array) const {
        return {elements.data() + array.first, array.count};
    }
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
// The graph's texts are views into `bytes`.
// With `trace`, one line per record is appended (record kind and class, member and
// library names): a readable picture of a stream's structure.
ReadResult Read(std::span<const std::uint8_t> bytes, const ReadLimits& limits = {},
                std::vector<std::string>* trace = nullptr);
// The same into `graph`, whose tables are emptied first and keep their room: a caller
// that reads again and again allocates nothing once they are large enough. False with
// `error` set when the stream is rejected (the graph then holds nothing of use).
bool ReadInto(std::span<const std::uint8_t> bytes, Graph& graph, std::size_t& consumed, std::string& error,
              const ReadLimits& limits = {}, std::vector<std::string>* trace = nullptr);

} // namespace nrbf
