/*
 * Composes the byte strings that every save record's stream repeats unchanged: nested type names,
 * and metadata blocks listing each class's members. build() describes the members as small Member
 * values, metadata() serialises them, and blocks() keeps the one finished set. The blocks hold no
 * values, so the member order given here is the order in which the encoder has to write them.
 */
#include "flow/save/RecordLayout.h"

#include <cstddef>
#include <vector>

#include "flow/save/Nrbf.h"
#include "flow/save/SaveData.h"

namespace save::layout {

// Arguments may be results of this function themselves, which is how a dictionary of dictionaries
// gets its name. Name N with arguments A and B gives N[[A, lib],[B, lib]], where lib is
// CORE_LIBRARY.
std::string generic(const std::string& name, std::initializer_list<std::string> arguments) {
    std::string s = name + "[";
    bool first = true;
    for (const std::string& a : arguments) {
        if (!first) s += ",";
        first = false;
        s += "[" + a + ", " + CORE_LIBRARY + "]";
    }
    return s + "]";
}

namespace {

using nrbf::BinaryType;
using nrbf::PrimitiveType;

// metadata() reads only the detail that goes with kind: primitive for Primitive, className for
// SystemClass, neither for String.
struct Member {
    std::string name;
    BinaryType kind;
    PrimitiveType primitive = PrimitiveType::None; // Primitive
    std::string className;                         // SystemClass
};

// The length goes out seven bits at a time, lowest first, the top bit set while more follow: 200
// becomes C8 01. Testing at the loop's end gives an empty string its one zero byte.
void lengthPrefixed(std::string& out, const std::string& s) {
    std::size_t length = s.size();
    do {
        auto b = static_cast<char>(length & 0x7F);
        length >>= 7;
        if (length) b = static_cast<char>(b | 0x80);
        out += b;
    } while (length);
    out += s;
}

void i32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::string metadata(const std::string& name, const std::vector<Member>& members) {
    std::string out;
    lengthPrefixed(out, name);
    i32(out, static_cast<std::uint32_t>(members.size()));
    // Three passes, because the format groups all names, then all kinds, then the type details; a
    // String member adds nothing to the last group.
    for (const Member& m : members) lengthPrefixed(out, m.name);
    for (const Member& m : members) out += static_cast<char>(m.kind);
    for (const Member& m : members) {
        if (m.kind == BinaryType::Primitive) out += static_cast<char>(m.primitive);
        else if (m.kind == BinaryType::SystemClass) lengthPrefixed(out, m.className);
    }
    return out;
}

Member primitive(std::string name, PrimitiveType type) { return {std::move(name), BinaryType::Primitive, type, {}}; }
Member systemClass(std::string name, std::string className) {
    return {std::move(name), BinaryType::SystemClass, PrimitiveType::None, std::move(className)};
}
Member string(std::string name) { return {std::move(name), BinaryType::String, PrimitiveType::None, {}}; }

Blocks build() {
    // Both arrays are indexed by Dict and have to follow its order.
    const std::array<std::string, DICT_KINDS> keyType = {STRING, STRING, INT32, INT32, STRING};
    const std::array<std::string, DICT_KINDS> valueType = {dictionaryType(INT32, INT32), dictionaryType(INT32, INT64),
                                                           INT32, INT64, STRING};
    Blocks b;
    for (int d = 0; d < DICT_KINDS; ++d) {
        const std::string name = dictionaryType(keyType[d], valueType[d]);
        const std::string pair = pairType(keyType[d], valueType[d]);
        std::vector<Member> members = {primitive("Version", PrimitiveType::Int32),
                                       systemClass("Comparer", comparerType(keyType[d])),
                                       primitive("HashSize", PrimitiveType::Int32)};
        // Taken before KeyValuePairs is appended: the encoder uses block 0 for a dictionary
        // without entries, which writes no pairs reference, and block 1 for a filled one.
        b.dict[d][0] = metadata(name, members);
        members.push_back(systemClass("KeyValuePairs", pair + "[]"));
        b.dict[d][1] = metadata(name, members);

        std::vector<Member> pairMembers;
        switch (static_cast<Dict>(d)) {
        case OUTER_DIFFICULTY:
        case OUTER_BEST: pairMembers = {string("key"), systemClass("value", valueType[d])}; break;
        case INNER_DIFFICULTY:
            pairMembers = {primitive("key", PrimitiveType::Int32), primitive("value", PrimitiveType::Int32)};
            break;
        case INNER_BEST:
            pairMembers = {primitive("key", PrimitiveType::Int32), primitive("value", PrimitiveType::Int64)};
            break;
        default: pairMembers = {string("key"), string("value")}; break;
        }
        b.pair[d] = metadata(pair, pairMembers);
        // An element type is the bare pair name, whereas the KeyValuePairs member names the array
        // and so ends in [].
        b.pairArrayType[d] = std::string(1, static_cast<char>(BinaryType::SystemClass));
        lengthPrefixed(b.pairArrayType[d], pair);
    }
    b.comparer[STRING_KEY] = metadata(comparerType(STRING), {});
    b.comparer[INT_KEY] = metadata(comparerType(INT32), {});

    const std::string level = dictionaryType(STRING, STRING);
    b.list = metadata(listType(level), {systemClass("_items", level + "[]"), primitive("_size", PrimitiveType::Int32),
                                        primitive("_version", PrimitiveType::Int32)});
    b.itemsArrayType = std::string(1, static_cast<char>(BinaryType::SystemClass));
    lengthPrefixed(b.itemsArrayType, level);

    b.root = metadata(SAVE_DATA_CLASS, {primitive("firstDayTime", PrimitiveType::Int64),
                                        primitive("stars", PrimitiveType::Int32),
                                        systemClass("highestDifficultyCompletedPerMission", dictionaryType(STRING, valueType[OUTER_DIFFICULTY])),
                                        systemClass("bestTimePerMission", dictionaryType(STRING, valueType[OUTER_BEST])),
                                        systemClass("savedLevelsData", listType(level)),
                                        string("gameReviewStatus"),
                                        primitive("soundEnabled", PrimitiveType::Boolean)});
    return b;
}

} // namespace

// Built on the first call, which the language makes thread-safe for a local static; the reference
// stays good until exit.
const Blocks& blocks() {
    static const Blocks b = build();
    return b;
}

} // namespace save::layout
