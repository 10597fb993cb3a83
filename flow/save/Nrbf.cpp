#include "flow/save/Nrbf.h"

#include <limits>

namespace nrbf {

const char* RecordTypeName(RecordType type) {
    switch (type) {
    case RecordType::SerializedStreamHeader: return "SerializedStreamHeader";
    case RecordType::ClassWithId: return "ClassWithId";
    case RecordType::SystemClassWithMembers: return "SystemClassWithMembers";
    case RecordType::ClassWithMembers: return "ClassWithMembers";
    case RecordType::SystemClassWithMembersAndTypes: return "SystemClassWithMembersAndTypes";
    case RecordType::ClassWithMembersAndTypes: return "ClassWithMembersAndTypes";
    case RecordType::BinaryObjectString: return "BinaryObjectString";
    case RecordType::BinaryArray: return "BinaryArray";
    case RecordType::MemberPrimitiveTyped: return "MemberPrimitiveTyped";
    case RecordType::MemberReference: return "MemberReference";
    case RecordType::ObjectNull: return "ObjectNull";
    case RecordType::MessageEnd: return "MessageEnd";
    case RecordType::BinaryLibrary: return "BinaryLibrary";
    case RecordType::ObjectNullMultiple256: return "ObjectNullMultiple256";
    case RecordType::ObjectNullMultiple: return "ObjectNullMultiple";
    case RecordType::ArraySinglePrimitive: return "ArraySinglePrimitive";
    case RecordType::ArraySingleObject: return "ArraySingleObject";
    case RecordType::ArraySingleString: return "ArraySingleString";
    }
    return "unknown";
}

int ClassInfo::memberIndex(const std::string& member) const {
    for (std::size_t i = 0; i < memberNames.size(); ++i)
        if (memberNames[i] == member) return static_cast<int>(i);
    return -1;
}

std::optional<std::int64_t> Value::integer() const {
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

std::optional<bool> Value::booleanValue() const {
    if (kind != Kind::Primitive || type != PrimitiveType::Boolean) return std::nullopt;
    return bits != 0;
}

const Node* Graph::target(const Value& value) const {
    if (value.kind != Value::Kind::Node || value.node < 0 || static_cast<std::size_t>(value.node) >= nodes.size())
        return nullptr;
    return &nodes[static_cast<std::size_t>(value.node)];
}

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
    if (i < 0 || static_cast<std::size_t>(i) >= object.members.size()) return nullptr;
    return &object.members[static_cast<std::size_t>(i)];
}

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

NodeIndex Graph::addObject(std::int32_t classIndex, std::vector<Value> members) {
    Node n;
    n.kind = Node::Kind::Object;
    n.classIndex = classIndex;
    n.members = std::move(members);
    nodes.push_back(std::move(n));
    return static_cast<NodeIndex>(nodes.size() - 1);
}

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

} // namespace nrbf
