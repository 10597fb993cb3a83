#pragma once
// A small map that keeps its keys in insertion order. The save file's collections are
// written in the order their entries were added, so the in-memory form keeps that order
// to write a file back exactly as it was read.
#include <cstddef>
#include <initializer_list>
#include <map>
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
        p_index.emplace(key, p_items.size());
        p_items.emplace_back(key, std::move(value));
        return p_items.back().second;
    }
    // Adds only a key that is not there yet; false for a duplicate.
    bool insert(const K& key, V value) {
        if (contains(key)) return false;
        set(key, std::move(value));
        return true;
    }

    const V* find(const K& key) const {
        auto it = p_index.find(key);
        return it == p_index.end() ? nullptr : &p_items[it->second].second;
    }
    V* find(const K& key) {
        auto it = p_index.find(key);
        return it == p_index.end() ? nullptr : &p_items[it->second].second;
    }
    bool contains(const K& key) const { return p_index.count(key) != 0; }

    std::size_t size() const { return p_items.size(); }
    bool empty() const { return p_items.empty(); }
    void clear() {
        p_items.clear();
        p_index.clear();
    }
    const_iterator begin() const { return p_items.begin(); }
    const_iterator end() const { return p_items.end(); }

    // Same entries in the same order.
    bool operator==(const OrderedMap& other) const { return p_items == other.p_items; }

private:
    std::vector<value_type> p_items;
    std::map<K, std::size_t> p_index;
};
