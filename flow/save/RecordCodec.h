#pragma once
// The save record's stream written straight into one buffer, without building an object
// graph, laid out as the platform's binary object serializer lays out the graph it would
// build for the record: objects breadth first from the root, the same object ids, class
// metadata in full once and referred to afterwards, equal strings shared, dictionary hash
// sizes and list capacity as its collections keep them. Reading is save::Decode's.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "flow/save/SaveData.h"

namespace save {

// The record's content as the encoder walks it. The encoder visits collections breadth
// first, so it asks for entries by index, some of them more than once. Lets a caller
// save progress it holds in another shape without copying it into a SaveData first.
class RecordSource {
public:
    enum class Table : std::uint8_t { HighestDifficulty, BestValue };

    virtual ~RecordSource() = default;

    virtual std::int64_t firstDayTime() const = 0;
    virtual std::int32_t stars() const = 0;
    virtual std::string_view gameReviewStatus() const = 0;
    virtual bool soundEnabled() const = 0;

    // A progress table: world name -> mission index -> value (an Int32 for
    // HighestDifficulty, whose values must fit one).
    virtual std::size_t worlds(Table table) const = 0;
    virtual std::string_view world(Table table, std::size_t w) const = 0;
    virtual std::size_t missions(Table table, std::size_t w) const = 0;
    virtual std::pair<std::int32_t, std::int64_t> mission(Table table, std::size_t w, std::size_t m) const = 0;

    // Saved levels, each a list of (key, value) strings with distinct keys. The views
    // need only last until the next call; `scratch` is room for a value spelt out on the fly.
    virtual std::size_t levels() const = 0;
    virtual std::size_t levelEntries(std::size_t level) const = 0;
    struct Entry {
        std::string_view key;
        std::string_view value;
    };
    virtual Entry levelEntry(std::size_t level, std::size_t entry, std::span<char, 24> scratch) const = 0;
};

// A SaveData seen as a RecordSource.
class SaveDataSource final : public RecordSource {
public:
    explicit SaveDataSource(const SaveData& data) : d(data) {}

    std::int64_t firstDayTime() const override { return d.firstDayTime; }
    std::int32_t stars() const override { return d.stars; }
    std::string_view gameReviewStatus() const override { return d.gameReviewStatus; }
    bool soundEnabled() const override { return d.soundEnabled; }

    std::size_t worlds(Table table) const override {
        return table == Table::HighestDifficulty ? d.highestDifficultyCompletedPerMission.size()
                                                 : d.bestTimePerMission.size();
    }
    std::string_view world(Table table, std::size_t w) const override {
        return table == Table::HighestDifficulty ? at(d.highestDifficultyCompletedPerMission, w).first
                                                 : at(d.bestTimePerMission, w).first;
    }
    std::size_t missions(Table table, std::size_t w) const override {
        return table == Table::HighestDifficulty ? at(d.highestDifficultyCompletedPerMission, w).second.size()
                                                 : at(d.bestTimePerMission, w).second.size();
    }
    std::pair<std::int32_t, std::int64_t> mission(Table table, std::size_t w, std::size_t m) const override {
        if (table == Table::HighestDifficulty) return at(at(d.highestDifficultyCompletedPerMission, w).second, m);
        return at(at(d.bestTimePerMission, w).second, m);
    }

    std::size_t levels() const override { return d.savedLevelsData.size(); }
    std::size_t levelEntries(std::size_t level) const override { return d.savedLevelsData[level].size(); }
    Entry levelEntry(std::size_t level, std::size_t entry, std::span<char, 24>) const override {
        const auto& kv = at(d.savedLevelsData[level], entry);
        return {kv.first, kv.second};
    }

private:
    template <class Map>
    static const typename Map::value_type& at(const Map& map, std::size_t i) {
        return *(map.begin() + static_cast<std::ptrdiff_t>(i));
    }
    const SaveData& d;
};

// The stream for the record; empty only if a string is longer than the stream can say.
std::vector<std::uint8_t> EncodeRecord(const RecordSource& source);

} // namespace save
