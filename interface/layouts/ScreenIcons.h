#pragma once
// Vector icons of the screens, drawn in a 100 x 100 box around the origin in white (an
// image's colour tints them); dark details are translucent black so they read on any tint.
#include <string>

#include "platform/Render.h"

namespace ScreenIcons {
// Null for an unknown name.
platform::SpritePtr Get(const std::string& name);
// A soft round glow (concentric rings fading out).
platform::SpritePtr Glow();
// A fan of light rays behind a reward.
platform::SpritePtr Rays();
} // namespace ScreenIcons
