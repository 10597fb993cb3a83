/*
 * Classifies colour codes as fills and colours as blanks, the latter by tolerant comparison.
 */
#include "content/ColorsDB.h"

namespace {
bool SameColor(const platform::Color& a, const platform::Color& b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    // The squared distance is tested, so the limit is 0.00001; one channel off by 0.01 gives
    // 0.0001 and fails.
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}
} // namespace

bool ColorsDB::IsFillType(const std::string& colorType) {
    return colorType == COLOR_TYPE_FILL || colorType == COLOR_TYPE_FILL_GEM;
}

bool ColorsDB::IsBlankColor(const platform::Color& color) {
    const platform::Color opaque{color.r, color.g, color.b, 1.0f};
    for (const platform::Color& blank : {BLANK_BLUE, BLANK_PURPLE, BLANK_ORANGE, BLANK_PINK, BLANK_GREEN, BLANK_GREY})
        if (SameColor(opaque, blank)) return true;
    return false;
}
