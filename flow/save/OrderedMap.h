#pragma once
// A small map that keeps its keys in insertion order. The save file's collections are
// written in the order their entries were added, so the in-memory form keeps that order
// to write a file back exactly as it was read.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

template <class K, class V>
class OrderedMap {
public:
    using value_type = std::pair<K, V>;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> items) {
        for (const auto& item : items) set(item.first, item.second);
    }

    // Adds the key at the end, or replaces its value where it already is.
    V& set(const K& key, V value) {
        if (V* existing = find(key)) {
            *existing = std::move(value);
            return *existing;
        }
        p_items.emplace_back(key, std::move(value));
        indexLast();
        return p_items.back().second;
    }
    // Adds only a key that is not there yet; false for a duplicate.
    bool insert(const K& key, V value) {
        if (contains(key)) return false;
        p_items.emplace_back(key, std::move(value));
        indexLast();
        return true;
    }
    bool insert(K&& key, V value) {
        if (contains(key)) return false;
        p_items.emplace_back(std::move(key), std::move(value));
        indexLast();
        return true;
    }

    const V* find(const K& key) const {
        const std::size_t i = indexOf(key);
        return i == NONE ? nullptr : &p_items[i].second;
    }
    V* find(const K& key) {
        const std::size_t i = indexOf(key);
        return i == NONE ? nullptr : &p_items[i].second;
    }
    bool contains(const K& key) const { return indexOf(key) != NONE; }

    std::size_t size() const { return p_items.size(); }
    bool empty() const { return p_items.empty(); }
    void reserve(std::size_t n) { p_items.reserve(n); }
    void clear() {
        p_items.clear();
        p_slots.clear();
    }
    const_iterator begin() const { return p_items.begin(); }
    const_iterator end() const { return p_items.end(); }

    // Same entries in the same order.
    bool operator==(const OrderedMap& other) const { return p_items == other.p_items; }

private:
    // Small maps (a saved level has eight keys) are searched in order; larger ones keep
    // an open-addressing table of positions, which costs no allocation per key.
    static constexpr std::size_t LINEAR = 8;
    static constexpr std::size_t NONE = static_cast<std::size_t>(-1);

    std::size_t slotOf(const K& key) const {
        const std::uint64_t h = static_cast<std::uint64_t>(std::hash<K>{}(key)) * 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(h >> 32) & (p_slots.size() - 1);
    }
    std::size_t indexOf(const K& key) const {
        if (p_slots.empty()) {
            for (std::size_t i = 0; i < p_items.size(); ++i)
                if (p_items[i].first == key) return i;
            return NONE;
        }
        for (std::size_t s = slotOf(key);; s = (s + 1) & (p_slots.size() - 1)) {
            const std::size_t v = p_slots[s];
            if (v == 0) return NONE;
            if (p_items[v - 1].first == key) return v - 1;
        }
    }
    void place(std::size_t item) {
        std::size_t s = slotOf(p_items[item].first);
        while (p_slots[s] != 0) s = (s + 1) & (p_slots.size() - 1);
        p_slots[s] = item + 1;
    }
    void indexLast() {
        if (p_items.size() <= LINEAR) return;
        if (2 * p_items.size() <= p_slots.size()) {
            place(p_items.size() - 1);
            return;
        }
        std::size_t n = 32;
        while (n < 2 * p_items.size()) n *= 2;
        p_slots.assign(n, 0);
        for (std::size_t i = 0; i < p_items.size(); ++i) place(i);
    }

    std::vector<value_type> p_items;
    std::vector<std::size_t> p_slots; // position + 1; 0 is an empty slot
};
