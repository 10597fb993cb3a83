#pragma once
// Plays the game's sounds through a growing set of reused sound sources.
#include <functional>
#include <string>
#include <vector>

#include "flow/FlowScreens.h"
#include "platform/ManagerSingleton.h"
#include "platform/Audio.h"

class AudioSourcesManager : public Framework::ManagerSingleton<AudioSourcesManager> {
public:
    static inline const std::string SOUND_COLOR_TILE = "colorTile";
    static inline const std::string SOUND_CLEAR_TILE = "clearTile";
    static inline const std::string& SOUND_LEVEL_COMPLETE = FlowSound::LEVEL_COMPLETE;
    static inline const std::string SOUND_STAR = "star";
    static inline const std::string SOUND_RUNWAY_CORRECT_TILE = "runwayCorrectTile";
    // Volume of every source.
    static constexpr float SOURCE_VOLUME = 0.3f;

    // Clips from the layout; the two lists are picked from at random. A sound whose clips
    // are not set yet takes them from clipSource when it first plays.
    std::vector<platform::AudioClipPtr> colorTile;
    std::vector<platform::AudioClipPtr> clearTile;
    platform::AudioClipPtr star;
    platform::AudioClipPtr runwayCorrectTile;
    platform::AudioClipPtr levelComplete;
    std::function<const std::vector<platform::AudioClipPtr>&(const std::string& soundName)> clipSource;
    // The sources created so far.
    std::vector<platform::AudioSource*> audioSources;

    void PlaySound(const std::string& soundName);
};
