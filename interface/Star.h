#pragma once
// The star widget of the counter's flight, the mission buttons, the level-complete popup
// and the saved-level rows.
#include "platform/Component.h"

namespace platform {
class Image;
}

class Star : public platform::Component {
public:
    platform::Image* Background = nullptr;
    platform::Image* Fill = nullptr;
    // Star particles emitted at the sound moment.
    int particles = 0;

    void Hide();
    void Show();
    void ShowEmpty();
    void ShowFull(bool bounceIn, float bounceDelay, bool sound, int particles);
    // Plays "star" and emits the particles at the star's screen position.
    void PlaySoundMoment();
};
