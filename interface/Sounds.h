#pragma once
// The game's sounds, synthesised in memory (there are no sound files): soft plucks for
// colouring a tile, pops for clearing one, a chime for a star, a short rising phrase for a
// completed level and a blip for a correct Runway row. Every clip peaks at PEAK, so the
// sources' volume sets the loudness alone.
//
// A sound is synthesised the first time it plays, not at start-up: the first frame does
// not wait for clips a session may never play (a headless run plays none), and the
// largest one takes about 3 ms, well inside the frame of the tap that asks for it.
#include <string>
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

// The clips of a sound name (one of AudioSourcesManager's SOUND_ names; empty for any
// other), synthesised on the first call for that name and shared afterwards. Safe to call
// from any thread.
const std::vector<platform::AudioClipPtr>& Clips(const std::string& soundName);

// Lets the manager take each sound's clips from Clips when it first plays it.
void Install(AudioSourcesManager& manager);

} // namespace Sounds
