#pragma once
// The main menu: one button per world, locked ones showing their star cost, and the
// ceremony on the button of a world that was just unlocked.
#include <string>

#include "interface/ScreenBase.h"

namespace platform {
class Button;
class Image;
}
class PointerArrow;
class WorldButton;

class MainMenu : public ScreenBase {
public:
    // Each world button carries a WorldButton.
    platform::Button* CampaignButton = nullptr;
    platform::Button* OneTouchButton = nullptr;
    platform::Button* EndlessButton = nullptr;
    platform::Button* MyLevelsButton = nullptr;
    platform::Button* MixedButton = nullptr;
    platform::Button* ReverseButton = nullptr;
    platform::Button* RunwayButton = nullptr;
    platform::Button* ResetProgressButton = nullptr;
    PointerArrow* NewFeaturePointer = nullptr;
    // Sound on or off; its icon shows the current setting.
    platform::Button* SoundButton = nullptr;
    platform::Image* SoundOnIcon = nullptr;
    platform::Image* SoundOffIcon = nullptr;
    // Shows or hides the reset-progress button (hidden again at every opening).
    platform::Button* OptionsButton = nullptr;
    bool isFirstEntryInSession = true;

    void Activate() override;
    void Deactivate() override;
    // Sets the world buttons again in the current language.
    void LanguageChanged();

    // ---- button handlers -----------------------------------------------------------------
    void CampaignButtonClicked();
    void OneTouchButtonClicked();
    void EndlessButtonClicked();
    void MyLevelsButtonClicked();
    void MixedButtonClicked();
    void RunwayButtonClicked();
    void ReverseButtonClicked();
    void ResetProgressButtonClicked();
    void SoundButtonClicked();
    void OptionsButtonClicked();
    void UpdateSoundIcon();

    // Steps of the algorithms.
    void UpdateButtons();
    // The world button of a world name (the Jungle button for any other name).
    platform::Button* GetWorldButton(const std::string& world) const;
    void CheckForNewFeatureCeremony();
    void NewFeatureCeremony();

    void start() override;

private:
    bool p_wired = false;
};
