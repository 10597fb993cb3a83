#pragma once
// What every screen and popup carries: showing and hiding its object, bouncing its
// buttons in one after the other, the disabled-button look and texts from translation keys.
#include <map>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {
class Button;
class Image;
class Node;
class Slider;
class Text;
}
class Star;

class ScreenBase : public platform::Component {
public:
    // Bounced in list order when the screen opens.
    std::vector<platform::Button*> buttons;
    // Buttons (by object name) that bounce at a fixed delay instead of taking a turn.
    std::map<std::string, float> manualButtonsDelay;

    // Layout lists; no behaviour depends on them.
    platform::Image* BackgroundFill = nullptr;
    platform::Image* BackgroundFrame = nullptr;
    std::vector<platform::Text*> texts;
    std::vector<platform::Slider*> sliders;
    std::vector<platform::Text*> sliderTexts;
    std::vector<platform::Node*> imageHolders;
    std::vector<Star*> stars;

    virtual void Activate();
    virtual void Deactivate();
    bool isActive() const;
    // The title a player reads on this screen or popup (automation and bug reports); null when none.
    virtual platform::Text* titleText() const { return nullptr; }

    void BounceElements(bool buttonsOnly);
    void ColorElements(platform::Color fill, platform::Color blank, platform::Color back);
    void AddButtonDisabledVisuals(platform::Button* button);
    void RemoveButtonDisabledVisuals(platform::Button* button);
    void SetManualButtonDelay(const std::string& buttonName, float newDelay);
    void SetButtonText(platform::Button* button, const std::string& key);
    void SetText(platform::Text* textField, platform::Text* richTextField, const std::string& key);
    void SetRichText(platform::Text* richTextField, const std::string& key);

    platform::Color fillColor() const { return p_fillColor; }
    platform::Color blankColor() const { return p_blankColor; }
    platform::Color backColor() const { return p_backColor; }

protected:
    platform::Color p_fillColor;
    platform::Color p_blankColor;
    platform::Color p_backColor;
};
