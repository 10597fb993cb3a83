#pragma once
// The game's sounds, synthesised once at start-up (there are no sound files): soft plucks
// for colouring a tile, pops for clearing one, a chime for a star, a short rising phrase
// for a completed level and a blip for a correct Runway row. Every clip peaks at PEAK, so
// the sources' volume sets the loudness alone.
#include <vector>

#include "platform/Audio.h"

class AudioSourcesManager;

namespace Sounds {

inline constexpr int SAMPLE_RATE = 44100;
inline constexpr float PEAK = 0.9f;

std::vector<platform::AudioClipPtr> ColorTileClips();
std::vector<platform::AudioClipPtr> ClearTileClips();
platform::AudioClipPtr StarClip();
platform::AudioClipPtr LevelCompleteClip();
platform::AudioClipPtr RunwayCorrectTileClip();

// Gives the manager every clip (built on the first call, shared afterwards).
void Install(AudioSourcesManager& manager);

} // namespace Sounds
