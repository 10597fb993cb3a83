#pragma once
// A general writer of MS-NRBF streams for the save tests: any object graph, laid out as
// the platform's serializer lays it out (breadth first, its object ids, class metadata
// reused). The game writes only its own record (flow/save/RecordCodec.h); the tests write
// what the game never does — other layouts, damaged and hostile records — to see the
// reader take or refuse them. ToGraph is the graph that serializer builds for a record.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "flow/save/Nrbf.h"
#include "flow/save/SaveData.h"

namespace streamtest {

using nrbf::BinaryType;
using nrbf::PrimitiveType;
using nrbf::RecordType;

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

struct WriteResult {
    std::vector<std::uint8_t> bytes;
    std::string error; // set when the graph holds something the writer does not produce
    bool ok() const { return error.empty(); }
};

// Writes the graph from its root. Strings and objects are written once and referred to
// afterwards; value-type objects are written inline wherever they occur.
WriteResult Write(const Graph& graph);

// The graph of generic dictionaries, comparers, pairs and a list the serializer builds
// for the record, equal strings shared.
Graph ToGraph(const SaveData& data);

} // namespace streamtest
