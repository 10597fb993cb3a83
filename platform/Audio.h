#pragma once
// Sound: clips are PCM buffers synthesised at start-up (no sound files); sources play them
// at a volume; the front end pulls mixed samples from the Mixer on its audio thread.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace platform {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples; // mono, -1..1
    float lengthSeconds() const { return samples.empty() ? 0 : float(samples.size()) / float(sampleRate); }
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioSource : public Component {
public:
    AudioClipPtr clip;
    float volume = 1;
    bool loop = false;
    bool mute = false;
    void Play();
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1);
    void Stop();
    bool isPlaying() const;
    void update() override; // volume and mute apply to sounds already playing
    void onDestroy() override;

private:
    float effectiveVolume() const { return mute ? 0.0f : volume; }
    std::uint64_t p_voice = 0;
    struct OneShot {
        std::uint64_t voice;
        float scale;
    };
    std::vector<OneShot> p_oneShots;
};

// Mixes the playing voices. Thread-safe: sources add voices on the main thread, the
// front end's audio callback pulls samples.
class Mixer {
public:
    static Mixer& instance();
    std::uint64_t play(AudioClipPtr clip, float volume, bool loop);
    void stop(std::uint64_t voice);
    bool isPlaying(std::uint64_t voice) const;
    // Adds `frames` mono samples at `sampleRate` into out (which the caller zeroed).
    void mix(float* out, int frames, int sampleRate);
    // Headless runs have no audio device: voices then advance with the engine clock.
    void advanceWithoutDevice(double seconds);
    void stopAll();
    // Every clip started so far (tests, automation): names in order.
    std::vector<std::string> playedLog() const;
    void clearPlayedLog();
    float masterVolume = 1;

    void setVolume(std::uint64_t voice, float volume);
    // Until a device pulls samples (mix) or the caller drives time itself
    // (advanceWithoutDevice), voices advance with the engine clock, so a headless run or a
    // test sees sounds end after their length.
    bool followsEngineClock() const;
    // Front ends call this when they close their audio device: voices follow the engine
    // clock again.
    void detachDevice();

private:
    void followEngineClock(); // with p_mutex held
    void advance(double seconds); // with p_mutex held
    bool p_device = false;
    bool p_manual = false;
    double p_lastEngineTime = -1;
    struct Voice {
        std::uint64_t id;
        AudioClipPtr clip;
        float volume;
        bool loop;
        double position; // in samples of the clip
    };
    mutable std::mutex p_mutex;
    std::vector<Voice> p_voices;
    std::vector<std::string> p_log;
    std::uint64_t p_next = 1;
};

} // namespace platform
