/*
 * Names record kinds as text and looks up members by name in the graph's flat tables: classOf
 * gives an object's class, memberIndex the position within it, and member the value at that
 * position in the object's own run of values.
 */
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
    // Reached when a byte cast to RecordType matches none of the kinds.
    return "unknown";
}

std::optional<bool> Value::booleanValue() const {
    // An integer 1 is not taken as true; the type must be Boolean.
    if (kind != Kind::Primitive || type != PrimitiveType::Boolean) return std::nullopt;
    return bits != 0;
}

// The result counts from the class's first member, not from the start of memberNames: with
// firstMember 5, a match at entry 7 gives 2.
int Graph::memberIndex(const ClassInfo& cls, std::string_view name) const {
    for (std::uint32_t i = 0; i < cls.members; ++i)
        if (memberNames[cls.firstMember + i] == name) return static_cast<int>(i);
    return -1;
}

const Value* Graph::member(const Node& object, std::string_view name) const {
    const ClassInfo* cls = classOf(object);
    if (!cls) return nullptr;
    const int i = memberIndex(*cls, name);
    // Checked against the object's own count, so the lookup cannot run on into another node's
    // values.
    if (i < 0 || static_cast<std::uint32_t>(i) >= object.count) return nullptr;
    // Points into `values`, so it is no longer valid once that table grows or is refilled.
    return &values[object.first + static_cast<std::uint32_t>(i)];
}

} // namespace nrbf
