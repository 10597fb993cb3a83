#pragma once
// What the save record's stream spells out the same way every time: the type names of its
// collections and the class metadata blocks, shared by the graph builder and the direct
// encoder and decoder so the three cannot drift apart.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "flow/save/Nrbf.h"

namespace save::layout {

// The record kinds the direct encoder and decoder meet, as the bytes that open them.
constexpr std::uint8_t recordByte(nrbf::RecordType type) { return static_cast<std::uint8_t>(type); }
inline constexpr std::uint8_t CLASS_WITH_ID = recordByte(nrbf::RecordType::ClassWithId);
inline constexpr std::uint8_t SYSTEM_CLASS_WITH_MEMBERS_AND_TYPES =
    recordByte(nrbf::RecordType::SystemClassWithMembersAndTypes);
inline constexpr std::uint8_t CLASS_WITH_MEMBERS_AND_TYPES = recordByte(nrbf::RecordType::ClassWithMembersAndTypes);
inline constexpr std::uint8_t OBJECT_STRING = recordByte(nrbf::RecordType::BinaryObjectString);
inline constexpr std::uint8_t BINARY_ARRAY = recordByte(nrbf::RecordType::BinaryArray);
inline constexpr std::uint8_t MEMBER_REFERENCE = recordByte(nrbf::RecordType::MemberReference);
inline constexpr std::uint8_t OBJECT_NULL = recordByte(nrbf::RecordType::ObjectNull);
inline constexpr std::uint8_t MESSAGE_END = recordByte(nrbf::RecordType::MessageEnd);
inline constexpr std::uint8_t BINARY_LIBRARY = recordByte(nrbf::RecordType::BinaryLibrary);
inline constexpr std::uint8_t OBJECT_NULL_MULTIPLE_256 = recordByte(nrbf::RecordType::ObjectNullMultiple256);
inline constexpr std::uint8_t OBJECT_NULL_MULTIPLE = recordByte(nrbf::RecordType::ObjectNullMultiple);

inline const std::string STRING = "System.String";
inline const std::string INT32 = "System.Int32";
inline const std::string INT64 = "System.Int64";

// A generic type's full name with assembly-qualified arguments, as the stream spells it.
std::string generic(const std::string& name, std::initializer_list<std::string> arguments);
inline std::string dictionaryType(const std::string& k, const std::string& v) {
    return generic("System.Collections.Generic.Dictionary`2", {k, v});
}
inline std::string pairType(const std::string& k, const std::string& v) {
    return generic("System.Collections.Generic.KeyValuePair`2", {k, v});
}
inline std::string comparerType(const std::string& k) {
    return generic("System.Collections.Generic.GenericEqualityComparer`1", {k});
}
inline std::string listType(const std::string& t) { return generic("System.Collections.Generic.List`1", {t}); }

// The record's dictionaries by their place: the two progress tables, their per-world
// tables, and a saved level.
enum Dict : std::uint8_t { OUTER_DIFFICULTY, OUTER_BEST, INNER_DIFFICULTY, INNER_BEST, LEVEL, DICT_KINDS };
enum Key : std::uint8_t { STRING_KEY, INT_KEY, KEY_KINDS };
inline constexpr Key keyOf(Dict d) { return d == INNER_DIFFICULTY || d == INNER_BEST ? INT_KEY : STRING_KEY; }

// The classes whose metadata the stream carries once and then refers to, numbered.
inline constexpr int ROOT_CLASS = 0;
inline constexpr int DICT_CLASS = 1;                        // + Dict
inline constexpr int PAIR_CLASS = DICT_CLASS + DICT_KINDS;  // + Dict
inline constexpr int COMPARER_CLASS = PAIR_CLASS + DICT_KINDS; // + Key
inline constexpr int LIST_CLASS = COMPARER_CLASS + KEY_KINDS;
inline constexpr int CLASS_COUNT = LIST_CLASS + 1;

struct Blocks {
    // A class record's metadata after its object id: name, member count, member names,
    // member kinds, member type details (the root's library id follows it).
    std::string root;
    std::array<std::array<std::string, 2>, DICT_KINDS> dict; // [kind][filled]
    std::array<std::string, DICT_KINDS> pair;
    std::array<std::string, KEY_KINDS> comparer;
    std::string list;
    // An array record's element type after its length.
    std::array<std::string, DICT_KINDS> pairArrayType;
    std::string itemsArrayType;
};
const Blocks& blocks();

} // namespace save::layout
