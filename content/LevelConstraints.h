#pragma once
// Allowed board sizes (of one colour field) per mirror type and tile type. The editor's
// sliders, the Endless generator and the validating level reader all read this one table;
// the board's ColorFieldsCreator exposes it as its nested LevelConstraints.
#include <optional>
#include <string>

struct LevelConstraints {
    int rowsMin = 0;
    int rowsMax = 0;
    int columnsMin = 0;
    int columnsMax = 0;

    constexpr LevelConstraints() = default;
    constexpr LevelConstraints(int rowsMin_, int rowsMax_, int columnsMin_, int columnsMax_)
        : rowsMin(rowsMin_), rowsMax(rowsMax_), columnsMin(columnsMin_), columnsMax(columnsMax_) {}

    // Bounds are inclusive.
    constexpr bool Allows(int rows, int columns) const {
        return rows >= rowsMin && rows <= rowsMax && columns >= columnsMin && columns <= columnsMax;
    }
    constexpr bool operator==(const LevelConstraints&) const = default;

    // None for any combination outside the three mirror types and three level shapes.
    static std::optional<LevelConstraints> ForLevel(const std::string& mirrorType, const std::string& tileType);
};
