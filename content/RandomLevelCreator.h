#pragma once
// The Endless generator: stamps non-overlapping patterns on an empty board and writes the
// result as a raw level string. Every draw comes from the shared platform::Random, in a
// fixed order, unless a draw source is set (tests script the draws to pin exact grids).
#include <functional>
#include <map>
#include <string>
#include <vector>

class RandomLevelCreator {
public:
    struct RelativeRowColumn {
        int relativeRow = 0;
        int relativeColumn = 0;
        bool operator==(const RelativeRowColumn&) const = default;
    };
    struct RowColumn {
        int row = 0;
        int column = 0;
        bool operator==(const RowColumn&) const = default;
    };
    using Pattern = std::vector<RelativeRowColumn>;
    using Grid = std::vector<std::vector<std::string>>; // raw cell codes "b" / "w"
    // An integer in [minInclusive, maxInclusive].
    using DrawSource = std::function<int(int minInclusive, int maxInclusive)>;

    // An empty source restores the shared generator.
    void SetDrawSource(DrawSource source) { p_draw = std::move(source); }

    // Up to ten grids until the filled share lies in [0.1, 0.9]; the tenth is kept anyway.
    std::string GetRandomLevelRawData(const std::string& category, const std::string& mirrorsType,
                                      const std::string& tileType, int rows, int columns);
    // Category and mirror type do not shape the content; they are kept for the call's form.
    Grid GenerateLevelContent(const std::string& category, const std::string& mirrorsType,
                              const std::string& tileType, int rows, int columns);
    // One to three pattern indices of the tile type, repeats possible.
    std::vector<int> GetAllowedFillOptions(const std::string& tileType);

    static Grid GetResetContent(const std::string& tileType, int rows, int columns);
    static RowColumn GetRowColumnChangesPerTileTypeAndPosition(const std::string& tileType, int currentRow,
                                                               int anchorRow, int anchorColumn);
    static std::string GenerateRawData(const Grid& grid, const std::string& tileType, int rows, int columns);

    // Filled on the first generation and kept for the run.
    const std::map<std::string, std::vector<Pattern>>& fillOptions() const { return p_fillOptions; }
    void SetFillOptions();

private:
    void AddRelativeRowColumnList(const std::string& tileType, const std::vector<int>& flatRowColumnPairs);
    int Draw(int minInclusive, int maxInclusive) const;

    std::map<std::string, std::vector<Pattern>> p_fillOptions;
    DrawSource p_draw;
};
