#pragma once
// A decorative tile image along the side of the campaign map.
#include <string>

#include "platform/Component.h"
#include "platform/Render.h"

namespace platform {
class Image;
}

class CampaignMapSideTiles : public platform::Component {
public:
    platform::Image* MainImage = nullptr;
    platform::SpritePtr SquareSprite;
    platform::SpritePtr TriangleSprite;
    platform::SpritePtr HexagonSprite;

    // "square", "triangle" or "hexagon"; any other type leaves the image as it is.
    void ShowImage(const std::string& type);
};
