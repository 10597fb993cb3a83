#include "platform/Fonts.h"

namespace platform {
namespace {
std::shared_ptr<Fonts>& installed() {
    static std::shared_ptr<Fonts> fonts;
    return fonts;
}

// Counts code points, not bytes, so Hebrew and accented Latin estimate like ASCII.
int codePoints(std::string_view utf8) {
    int n = 0;
    for (unsigned char ch : utf8)
        if ((ch & 0xC0) != 0x80) ++n;
    return n;
}
} // namespace

const Fonts& Fonts::current() {
    static const EstimatedFonts estimate;
    const auto& f = installed();
    return f ? *f : static_cast<const Fonts&>(estimate);
}

void Fonts::install(std::shared_ptr<Fonts> fonts) { installed() = std::move(fonts); }

float EstimatedFonts::measureWidth(std::string_view utf8, float px, bool) const {
    return px <= 0 ? 0 : static_cast<float>(codePoints(utf8)) * px * 0.55f;
}

} // namespace platform
