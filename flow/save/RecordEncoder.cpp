// The save record written straight into bytes, as the platform's serializer writes the
// graph of its collections: objects breadth first from the root, strings and the
// key/value pairs (value types) written where they are met, and its id counter: each
// lookup that does not repeat the one just before advances it, new objects take its
// value and value types its negative, and the library's id also takes a turn.
#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <limits>

#include "flow/save/RecordCodec.h"
#include "flow/save/RecordLayout.h"

namespace save {
namespace {

using namespace layout;
using Table = RecordSource::Table;

// Grows one buffer; the bytes written so far stay readable for the string table.
class BufferSink {
public:
    explicit BufferSink(std::size_t expected) { p_buf.resize(std::max<std::size_t>(expected, 256)); }
    std::size_t position() const { return p_pos; }
    const std::uint8_t* data() const { return p_buf.data(); }
    void put(const void* bytes, std::size_t n) {
        if (p_buf.size() - p_pos < n) grow(n);
        if (n) std::memcpy(p_buf.data() + p_pos, bytes, n);
        p_pos += n;
    }
    template <std::size_t N>
    [[gnu::always_inline]] void fixed(const std::uint8_t (&bytes)[N]) {
        if (p_buf.size() - p_pos < N) grow(N);
        std::memcpy(p_buf.data() + p_pos, bytes, N);
        p_pos += N;
    }
    std::vector<std::uint8_t> take() {
        p_buf.resize(p_pos);
        return std::move(p_buf);
    }

private:
    void grow(std::size_t n) { p_buf.resize(std::max(2 * p_buf.size(), p_pos + n)); }
    std::vector<std::uint8_t> p_buf;
    std::size_t p_pos = 0;
};

// Strings already written, by text: where the text stands in the output and its id.
class StringTable {
public:
    StringTable() : p_slots(256) {}

    // The id of an equal string written before, or 0.
    std::int32_t find(std::string_view s, std::size_t hash, const std::uint8_t* out) const {
        for (std::size_t i = hash & (p_slots.size() - 1);; i = (i + 1) & (p_slots.size() - 1)) {
            const Slot& slot = p_slots[i];
            if (slot.id == 0) return 0;
            if (slot.hash == hash && slot.length == s.size() &&
                (s.empty() || std::memcmp(out + slot.offset, s.data(), s.size()) == 0))
                return slot.id;
        }
    }
    void add(std::size_t hash, std::size_t offset, std::size_t length, std::int32_t id) {
        if (2 * (p_count + 1) > p_slots.size()) grow();
        place({hash, offset, length, id});
        ++p_count;
    }

private:
    struct Slot {
        std::size_t hash = 0;
        std::size_t offset = 0;
        std::size_t length = 0;
        std::int32_t id = 0;
    };
    void place(const Slot& s) {
        std::size_t i = s.hash & (p_slots.size() - 1);
        while (p_slots[i].id != 0) i = (i + 1) & (p_slots.size() - 1);
        p_slots[i] = s;
    }
    void grow() {
        std::vector<Slot> old(p_slots.size() * 2);
        old.swap(p_slots);
        for (const Slot& s : old)
            if (s.id != 0) place(s);
    }
    std::vector<Slot> p_slots;
    std::size_t p_count = 0;
};

class Encoder {
public:
    Encoder(const RecordSource& source, BufferSink& out) : src(source), out(out), b(blocks()) {}

    // False when the sink stopped or a string is too long for the stream.
    bool run() {
        const std::int32_t root = next();
        p_previous = root;
        p_hasPrevious = true;
        u8(0); // stream header
        i32(root);
        i32(-1);
        i32(1);
        i32(0);

        const std::int32_t library = next();
        p_hasPrevious = false; // the serializer's last lookup was the library's name
        u8(BINARY_LIBRARY);
        i32(library);
        text(GAME_LIBRARY);
        u8(CLASS_WITH_MEMBERS_AND_TYPES);
        i32(root);
        bytes(b.root);
        i32(library);
        i64(src.firstDayTime());
        i32(src.stars());
        newObject({Item::DICT, OUTER_DIFFICULTY, 0, 0});
        newObject({Item::DICT, OUTER_BEST, 0, 0});
        newObject({Item::LIST, 0, 0, 0});
        string(src.gameReviewStatus());
        u8(src.soundEnabled() ? 1 : 0);

        for (std::size_t head = 0; head < p_queue.size() && p_ok; ++head) {
            const Item item = p_queue[head];
            switch (item.kind) {
            case Item::DICT: dictionary(static_cast<Dict>(item.dict), item.index, item.id); break;
            case Item::PAIRS: pairs(static_cast<Dict>(item.dict), item.index, item.id); break;
            case Item::COMPARER: classRecord(COMPARER_CLASS + item.dict, 0, item.id); break;
            case Item::LIST: list(item.id); break;
            case Item::ITEMS: items(item.id); break;
            }
        }
        u8(MESSAGE_END);
        return p_ok;
    }

private:
    struct Item {
        enum Kind : std::uint8_t { DICT, PAIRS, COMPARER, LIST, ITEMS };
        Kind kind;
        std::uint8_t dict; // Dict, or Key for a comparer
        std::uint32_t index; // world of an inner table, or level
        std::int32_t id;
    };
    struct Metadata {
        std::int32_t id = 0; // 0: not written yet
        int variant = 0;
    };

    std::int32_t next() {
        if (p_counter == std::numeric_limits<std::int32_t>::max()) {
            p_ok = false; // too many objects for the stream's ids
            return p_counter;
        }
        return ++p_counter;
    }

    // Called for nearly every byte group: kept in line.
    [[gnu::always_inline]] void u8(std::uint8_t v) {
        const std::uint8_t p[1] = {v};
        out.fixed(p);
    }
    [[gnu::always_inline]] void i32(std::int32_t v) {
        std::uint8_t p[4];
        const auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(u >> (8 * i));
        out.fixed(p);
    }
    [[gnu::always_inline]] void i64(std::int64_t v) {
        std::uint8_t p[8];
        const auto u = static_cast<std::uint64_t>(v);
        for (int i = 0; i < 8; ++i) p[i] = static_cast<std::uint8_t>(u >> (8 * i));
        out.fixed(p);
    }
    void bytes(const std::string& s) { out.put(s.data(), s.size()); }
    // A length-prefixed string; returns where its text starts.
    std::size_t text(std::string_view s) {
        if (s.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
            p_ok = false;
            return out.position();
        }
        std::uint8_t prefix[5];
        std::size_t n = 0;
        auto length = static_cast<std::uint32_t>(s.size());
        do {
            std::uint8_t v = length & 0x7F;
            length >>= 7;
            if (length) v |= 0x80;
            prefix[n++] = v;
        } while (length);
        out.put(prefix, n);
        const std::size_t at = out.position();
        out.put(s.data(), s.size());
        return at;
    }

    // A reference to an object met for the first time: it is written later, in turn.
    void newObject(Item item) {
        item.id = next();
        p_previous = item.id;
        p_hasPrevious = true;
        u8(MEMBER_REFERENCE);
        i32(item.id);
        p_queue.push_back(item);
    }
    void knownObject(std::int32_t id) {
        if (!p_hasPrevious || p_previous != id) {
            next();
            p_previous = id;
            p_hasPrevious = true;
        }
        u8(MEMBER_REFERENCE);
        i32(id);
    }
    // Equal strings are one object: the first use writes it, later ones refer to it.
    void string(std::string_view s) {
        if (!p_ok) return;
        const std::size_t hash = std::hash<std::string_view>{}(s);
        if (const std::int32_t id = p_strings.find(s, hash, out.data())) {
            knownObject(id);
            return;
        }
        const std::int32_t id = next();
        p_previous = id;
        p_hasPrevious = true;
        u8(OBJECT_STRING);
        i32(id);
        const std::size_t at = text(s);
        if (p_ok) p_strings.add(hash, at, s.size(), id);
    }

    // The class's metadata in full the first time, a reference to that record afterwards
    // while the members are the same (a dictionary's differ between empty and filled).
    void classRecord(int cls, int variant, std::int32_t id) {
        Metadata& m = p_metadata[static_cast<std::size_t>(cls)];
        if (m.id != 0 && m.variant == variant) {
            u8(CLASS_WITH_ID);
            i32(id);
            i32(m.id);
            return;
        }
        u8(SYSTEM_CLASS_WITH_MEMBERS_AND_TYPES);
        i32(id);
        if (cls >= COMPARER_CLASS && cls < LIST_CLASS) bytes(b.comparer[static_cast<std::size_t>(cls - COMPARER_CLASS)]);
        else if (cls >= PAIR_CLASS && cls < COMPARER_CLASS) bytes(b.pair[static_cast<std::size_t>(cls - PAIR_CLASS)]);
        else if (cls >= DICT_CLASS && cls < PAIR_CLASS) bytes(b.dict[static_cast<std::size_t>(cls - DICT_CLASS)][static_cast<std::size_t>(variant)]);
        else bytes(b.list);
        if (m.id == 0) m = {id, variant};
    }

    std::size_t count(Dict d, std::uint32_t index) const {
        switch (d) {
        case OUTER_DIFFICULTY: return src.worlds(Table::HighestDifficulty);
        case OUTER_BEST: return src.worlds(Table::BestValue);
        case INNER_DIFFICULTY: return src.missions(Table::HighestDifficulty, index);
        case INNER_BEST: return src.missions(Table::BestValue, index);
        default: return src.levelEntries(index);
        }
    }

    void dictionary(Dict d, std::uint32_t index, std::int32_t id) {
        const std::size_t n = count(d, index);
        classRecord(DICT_CLASS + d, n > 0 ? 1 : 0, id);
        i32(static_cast<std::int32_t>(n)); // Version: one per addition
        const Key key = keyOf(d);
        if (p_comparers[key]) knownObject(p_comparers[key]);
        else {
            newObject({Item::COMPARER, key, 0, 0});
            p_comparers[key] = p_queue.back().id;
        }
        i32(DictionaryHashSize(n));
        if (n > 0) newObject({Item::PAIRS, d, index, 0});
    }

    void arrayHeader(std::int32_t id, std::size_t length, const std::string& type) {
        u8(BINARY_ARRAY);
        i32(id);
        u8(0); // single dimension, lower bound 0
        i32(1);
        i32(static_cast<std::int32_t>(length));
        bytes(type);
    }

    void pairs(Dict d, std::uint32_t index, std::int32_t id) {
        const std::size_t n = count(d, index);
        arrayHeader(id, n, b.pairArrayType[d]);
        const int cls = PAIR_CLASS + d;
        char scratch[24];
        for (std::size_t i = 0; i < n && p_ok; ++i) {
            classRecord(cls, 0, -next());
            switch (d) {
            case OUTER_DIFFICULTY:
            case OUTER_BEST: {
                const Table t = d == OUTER_DIFFICULTY ? Table::HighestDifficulty : Table::BestValue;
                string(src.world(t, i));
                newObject({Item::DICT, static_cast<std::uint8_t>(d == OUTER_DIFFICULTY ? INNER_DIFFICULTY : INNER_BEST),
                           static_cast<std::uint32_t>(i), 0});
                break;
            }
            case INNER_DIFFICULTY: {
                const auto [k, v] = src.mission(Table::HighestDifficulty, index, i);
                i32(k);
                i32(static_cast<std::int32_t>(v));
                break;
            }
            case INNER_BEST: {
                const auto [k, v] = src.mission(Table::BestValue, index, i);
                i32(k);
                i64(v);
                break;
            }
            default: {
                const RecordSource::Entry e = src.levelEntry(index, i, std::span<char, 24>(scratch));
                string(e.key);
                string(e.value);
                break;
            }
            }
        }
    }

    // A list filled by adding the levels in order: its array grows from 4 by doubling.
    void list(std::int32_t id) {
        classRecord(LIST_CLASS, 0, id);
        newObject({Item::ITEMS, 0, 0, 0});
        const auto size = static_cast<std::int32_t>(src.levels());
        i32(size);
        i32(size);
    }

    void items(std::int32_t id) {
        const std::size_t size = src.levels();
        std::size_t capacity = 0;
        if (size > 0) {
            capacity = 4;
            while (capacity < size) capacity *= 2;
        }
        arrayHeader(id, capacity, b.itemsArrayType);
        for (std::size_t i = 0; i < size; ++i) newObject({Item::DICT, LEVEL, static_cast<std::uint32_t>(i), 0});
        const std::size_t nulls = capacity - size;
        if (nulls == 1) {
            u8(OBJECT_NULL);
        } else if (nulls > 1 && nulls < 256) {
            u8(OBJECT_NULL_MULTIPLE_256);
            u8(static_cast<std::uint8_t>(nulls));
        } else if (nulls >= 256) {
            u8(OBJECT_NULL_MULTIPLE);
            i32(static_cast<std::int32_t>(nulls));
        }
    }

    const RecordSource& src;
    BufferSink& out;
    const Blocks& b;
    std::vector<Item> p_queue;
    StringTable p_strings;
    std::array<Metadata, CLASS_COUNT> p_metadata{};
    std::array<std::int32_t, KEY_KINDS> p_comparers{};
    std::int32_t p_counter = 0;
    std::int32_t p_previous = 0;
    bool p_hasPrevious = false;
    bool p_ok = true;
};

// About what the stream takes, a little more rather than less: one allocation for the
// buffer instead of a series of copies as it grows.
std::size_t expectedSize(const RecordSource& src) {
    const Blocks& b = blocks();
    std::size_t n = 256 + b.root.size() + b.list.size() + b.itemsArrayType.size() + GAME_LIBRARY.size();
    for (const auto& d : b.dict) n += d[0].size() + d[1].size();
    for (const auto& s : b.pair) n += s.size();
    for (const auto& s : b.pairArrayType) n += s.size();
    for (const auto& s : b.comparer) n += s.size();
    n += src.gameReviewStatus().size();
    for (const Table t : {Table::HighestDifficulty, Table::BestValue}) {
        const std::size_t worlds = src.worlds(t);
        for (std::size_t w = 0; w < worlds; ++w) n += 64 + src.world(t, w).size() + 24 * src.missions(t, w);
    }
    char scratch[24];
    const std::size_t levels = src.levels();
    for (std::size_t l = 0; l < levels; ++l) {
        const std::size_t entries = src.levelEntries(l);
        n += 64;
        for (std::size_t e = 0; e < entries; ++e) {
            const RecordSource::Entry entry = src.levelEntry(l, e, std::span<char, 24>(scratch));
            n += 32 + entry.key.size() + entry.value.size();
        }
    }
    return n;
}

} // namespace

std::vector<std::uint8_t> EncodeRecord(const RecordSource& source) {
    BufferSink out(expectedSize(source));
    if (!Encoder(source, out).run()) return {};
    return out.take();
}

} // namespace save
