/*
 * Declares the guide popup, which is driven by a guide string and a number. The layout code
 * supplies the widgets; ShowGuide selects among them and remembers the guide, and OKClicked uses
 * that memory when the player confirms.
 */
#pragma once
// Tips, first-level instructions, and worlds locked or just unlocked.
#include <string>

#include "flow/FlowScreens.h"
#include "interface/ScreenBase.h"

namespace platform {
class Button;
class Image;
class RectTransform;
class Text;
}
class Star;

class PopupGuide : public ScreenBase {
public:
    // The first two kinds refer to strings the game flow owns; the rest are defined here.
    static inline const std::string& GUIDE_FIRST_LEVEL = GuideKind::FIRST_LEVEL;
    static inline const std::string& GUIDE_FIRST_EDITOR_ENTRY = GuideKind::FIRST_EDITOR_ENTRY;
    // These strings are what ShowGuide compares against, so callers should use the constants and
    // not retype the text.
    static inline const std::string GUIDE_FEATURE_UNLOCKED_WORLD_CUSTOM = "featureUnlockedCustom";
    static inline const std::string GUIDE_FEATURE_UNLOCKED_WORLD_ONE_TOUCH = "featureUnlockedOneTouch";
    static inline const std::string GUIDE_FEATURE_UNLOCKED_WORLD_ENDLESS = "featureUnlockedEndless";
    static inline const std::string GUIDE_FEATURE_UNLOCKED_WORLD_MIXED = "featureUnlockedMixed";
    static inline const std::string GUIDE_FEATURE_UNLOCKED_WORLD_RUNWAY = "featureUnlockedRunway";
    static inline const std::string GUIDE_FEATURE_UNLOCKED_WORLD_REVERSE = "featureUnlockedReverse";
    static inline const std::string GUIDE_FEATURE_LOCKED = "featureLocked";

    platform::Button* OKButton = nullptr;
    platform::Text* GuideTitle = nullptr;
    platform::Text* GuideDescription = nullptr;
    // ShowGuide hides all seven icons and then shows at most one, so a new icon must also join its
    // hiding list.
    platform::Image* SaveIcon = nullptr;
    platform::Image* GuideIcon = nullptr;
    platform::Image* EndlessIcon = nullptr;
    platform::Image* CustomIcon = nullptr;
    platform::Image* OneTouchIcon = nullptr;
    platform::Image* RunwayIcon = nullptr;
    platform::Image* ReverseIcon = nullptr;
    // Moved as a whole when the description and the stars trade places.
    platform::RectTransform* StarsHolder = nullptr;
    Star* StarIcon = nullptr;
    platform::Text* StarsRequiredText = nullptr;
    // The guide shown.
    std::string guideType;

    platform::Text* titleText() const override { return GuideTitle; }
    // An unknown guide string gets the tip title, no description and no icon.
    void ShowGuide(const std::string& guide, int value);
    void OKClicked();

    void start() override;

private:
    bool p_wired = false;
    // Where the layout put the description and the stars; the locked guide swaps them, so
    // the number follows its "Stars required:" label.
    float p_descriptionY = 0, p_starsY = 0;
};
