#pragma once
// The look of one world button on the main menu: open with its title and icon, or locked
// with its star cost.
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Render.h"

namespace platform {
class Image;
class Text;
}

class WorldButton : public platform::Component {
public:
    platform::Image* Background = nullptr;
    platform::Image* Glow = nullptr;
    platform::Text* WorldTextField = nullptr;
    platform::Text* StarsTextField = nullptr;
    platform::Image* CampaignRegularIcon = nullptr;
    platform::Image* CampaignOneTouchIcon = nullptr;
    platform::Image* CampaignMixedIcon = nullptr;
    platform::Image* CampaignRunwayIcon = nullptr;
    platform::Image* CampaignReverseIcon = nullptr;
    platform::Image* EndlessIcon = nullptr;
    platform::Image* MyLevelsIcon = nullptr;
    platform::Image* LockedIcon = nullptr;
    platform::Image* StarIcon = nullptr;
    platform::SpritePtr AvailableBackground;
    platform::SpritePtr LockedBackground;
    platform::Color AvailableOutlineColor;
    platform::Color LockedOutlineColor;

    void UpdateVisuals(const std::string& world, bool locked, int stars);

    // Outline colours of the icons and texts, set once.
    void start() override;
};
