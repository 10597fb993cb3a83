#pragma once
// The bar above the board: which level of the series this is, options, sound, and the
// editor's save and clear buttons.
#include "interface/ScreenBase.h"
#include "platform/Render.h"

namespace platform {
class Button;
class Image;
class Text;
}

class TopBar : public ScreenBase {
public:
    platform::Text* CurrentLevelText = nullptr;
    platform::Button* OptionsButton = nullptr;
    platform::Button* SoundButton = nullptr;
    platform::Button* SaveButton = nullptr;
    platform::Button* ClearButton = nullptr;
    platform::Button* SkipLevelButton = nullptr;
    platform::Image* BottomShadow = nullptr;
    platform::SpritePtr SoundEnabledSprite;
    platform::SpritePtr SoundDisabledSprite;

    using ScreenBase::Activate;
    void Activate(int currentLevelIndex, int totalLevels, bool isEditor);
    void SetCurrentLevelText(int currentLevelIndex, int totalLevels);
    // Screen pixels.
    void ApplySafeAreaYDifference(float yJump);

    void OptionsClicked();
    void SoundClicked();
    void SaveClicked();
    void ClearClicked();
    void SkipLevelClicked();
    void UpdateSoundButtonSprite();

    void start() override;
};
