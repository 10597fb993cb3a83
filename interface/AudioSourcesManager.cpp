#include "interface/AudioSourcesManager.h"

void AudioSourcesManager::PlaySound(const std::string& soundName) {
    // stub
}
