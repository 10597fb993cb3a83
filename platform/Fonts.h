#pragma once
// Text metrics. Native front ends install metrics from the real font rasteriser (the same
// font the presenter draws with); the web build measures with the browser. Without a front
// end a simple estimate is used, so game logic can be tested without fonts.
#include <memory>
#include <string_view>

namespace platform {

class Fonts {
public:
    virtual ~Fonts() = default;
    // Advance width of one line of UTF-8 text at `px` pixels.
    virtual float measureWidth(std::string_view utf8, float px, bool bold = false) const = 0;
    // Distance between baselines of two lines at `px` pixels.
    virtual float lineHeight(float px) const = 0;

    static const Fonts& current();
    static void install(std::shared_ptr<Fonts> fonts);
};

// The estimate: 0.55 em per character, 1.2 em per line.
class EstimatedFonts : public Fonts {
public:
    float measureWidth(std::string_view utf8, float px, bool bold = false) const override;
    float lineHeight(float px) const override { return px * 1.2f; }
};

} // namespace platform
