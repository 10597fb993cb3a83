#pragma once
// Colour-type codes, raw cell codes and the theme palette.
#include <string>

#include "platform/Math.h"

struct ColorsDB {
    // Values of a level's cells, of the answer grid and of the player's selections.
    static inline const std::string COLOR_TYPE_FILL = "fill";
    static inline const std::string COLOR_TYPE_FILL_GEM = "fillGem";
    static inline const std::string COLOR_TYPE_BLANK = "blank";
    static inline const std::string COLOR_TYPE_FILL_LOCKED = "fillLocked";

    // One-letter codes of the raw level string.
    static inline const std::string EDITOR_FILL = "b";
    static inline const std::string EDITOR_FILL_GEM = "g";
    static inline const std::string EDITOR_BLANK = "w";

    static constexpr platform::Color FILL_BLUE{0.37f, 0.60f, 0.86f, 1.0f};
    static constexpr platform::Color BLANK_BLUE{0.08f, 0.30f, 0.57f, 1.0f};
    static constexpr platform::Color BACK_BLUE{0.06f, 0.23f, 0.43f, 1.0f};
    static constexpr platform::Color FILL_PURPLE{0.82f, 0.47f, 0.82f, 1.0f};
    static constexpr platform::Color BLANK_PURPLE{0.52f, 0.17f, 0.52f, 1.0f};
    static constexpr platform::Color BACK_PURPLE{0.40f, 0.13f, 0.40f, 1.0f};
    static constexpr platform::Color FILL_ORANGE{1.00f, 0.40f, 0.00f, 1.0f};
    static constexpr platform::Color BLANK_ORANGE{0.56f, 0.22f, 0.00f, 1.0f};
    static constexpr platform::Color BACK_ORANGE{0.40f, 0.16f, 0.00f, 1.0f};
    static constexpr platform::Color FILL_PINK{0.90f, 0.48f, 0.45f, 1.0f};
    static constexpr platform::Color BLANK_PINK{0.60f, 0.19f, 0.16f, 1.0f};
    static constexpr platform::Color BACK_PINK{0.46f, 0.14f, 0.12f, 1.0f};
    static constexpr platform::Color FILL_GREEN{0.32f, 0.67f, 0.32f, 1.0f};
    static constexpr platform::Color BLANK_GREEN{0.03f, 0.34f, 0.03f, 1.0f};
    static constexpr platform::Color BACK_GREEN{0.02f, 0.28f, 0.02f, 1.0f};
    static constexpr platform::Color FILL_GREY{0.72f, 0.72f, 0.72f, 1.0f};
    static constexpr platform::Color BLANK_GREY{0.36f, 0.36f, 0.36f, 1.0f};
    static constexpr platform::Color BACK_GREY{0.27f, 0.27f, 0.27f, 1.0f};

    // True exactly for "fill" and "fillGem".
    static bool IsFillType(const std::string& colorType);
    // True when the colour, taken as opaque, is one of the six blank colours. Tiles keep
    // their colour with alpha 0, hence the alpha is ignored.
    static bool IsBlankColor(const platform::Color& color);
};
