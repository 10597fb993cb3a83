/*
 * Turns a sound name into a clip and plays it on an idle source, unless the flow manager has sound
 * switched off or this object has no node. PlaySound takes a source first and resolves the clip
 * second, filling the clip fields from clipSource as sounds are first needed.
 */
#include "interface/AudioSourcesManager.h"

#include "flow/GameFlowManager.h"
#include "platform/Node.h"
#include "platform/Random.h"

namespace {

platform::AudioClipPtr pick(const std::vector<platform::AudioClipPtr>& clips) {
    if (clips.empty()) return nullptr;
    // The index stays in range only if Range excludes its upper bound: three clips need 0, 1 or 2.
    return clips[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(clips.size())))];
}

} // namespace

void AudioSourcesManager::PlaySound(const std::string& soundName) {
    if (auto* flow = GameFlowManager::instance(); flow && !flow->soundEnabled()) return;
    if (!node()) return;

    platform::AudioSource* source = nullptr;
    for (platform::AudioSource* s : audioSources)
        if (!s->isPlaying()) {
            source = s;
            break;
        }
    // A source is added only when the existing ones are all busy, so the list grows with the
    // number of overlapping sounds, not with the number of calls.
    if (!source) {
        source = node()->addComponent<platform::AudioSource>();
        source->volume = SOURCE_VOLUME;
        audioSources.push_back(source);
    }

    // Fills a sound's clips from clipSource the first time it plays.
    auto list = [&](std::vector<platform::AudioClipPtr>& clips) -> const std::vector<platform::AudioClipPtr>& {
        if (clips.empty() && clipSource) clips = clipSource(soundName);
        return clips;
    };
    auto single = [&](platform::AudioClipPtr& clip) {
        if (!clip && clipSource) {
            const auto& clips = clipSource(soundName);
            if (!clips.empty()) clip = clips.front();
        }
        return clip;
    };
    platform::AudioClipPtr clip;
    if (soundName == SOUND_COLOR_TILE)
        clip = pick(list(colorTile));
    else if (soundName == SOUND_CLEAR_TILE)
        clip = pick(list(clearTile));
    else if (soundName == SOUND_STAR)
        clip = single(star);
    else if (soundName == SOUND_LEVEL_COMPLETE)
        clip = single(levelComplete);
    else if (soundName == SOUND_RUNWAY_CORRECT_TILE)
        clip = single(runwayCorrectTile);
    // An unrecognised name or a sound without clips leaves clip null. That still replaces the
    // reused source's previous clip, so the old sound is not repeated.
    source->clip = clip;
    source->Play();
}
