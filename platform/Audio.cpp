// Voices and sources. The mixer is shared by the main thread (sources start and stop
// voices) and the front end's audio callback (mix), so every access takes its lock.
#include "platform/Audio.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"

namespace platform {

Mixer& Mixer::instance() {
    static Mixer mixer;
    return mixer;
}

// Moves each voice on by the clip samples that fit in the given time and drops those that ran out.
// Clips here are never empty, since play keeps such voices out; fmod by zero would give no usable
// position.
void Mixer::advance(double seconds) {
    if (seconds <= 0) return;
    for (auto it = p_voices.begin(); it != p_voices.end();) {
        double n = double(it->clip->samples.size());
        it->position += seconds * it->clip->sampleRate;
        if (it->position >= n) {
            if (it->loop) {
                // Keeps the overshoot so a loop stays in time: in a clip of 44100 samples,
                // position 44441 becomes 341.
                it->position = std::fmod(it->position, n);
            } else {
                it = p_voices.erase(it);
                continue;
            }
        }
        ++it;
    }
}

void Mixer::followEngineClock() {
    // Once a device or the caller drives time, following the clock as well would advance voices
    // twice.
    if (p_device || p_manual) return;
    double now = Time::time();
    // The engine clock restarts with Engine::reset: pick it up again from there.
    if (p_lastEngineTime >= 0 && now >= p_lastEngineTime) advance(now - p_lastEngineTime);
    p_lastEngineTime = now;
}

bool Mixer::followsEngineClock() const {
    std::lock_guard lock(p_mutex);
    return !p_device && !p_manual;
}

void Mixer::detachDevice() {
    std::lock_guard lock(p_mutex);
    p_device = false;
    p_manual = false;
    // Makes the next catch-up only note the time, so the span the device already played is not
    // applied again.
    p_lastEngineTime = -1;
}

// Returns 0 for a null clip. Real ids start at 1, so 0 can stand for "no voice".
std::uint64_t Mixer::play(AudioClipPtr clip, float volume, bool loop) {
    if (!clip) return 0;
    std::lock_guard lock(p_mutex);
    // Catches up before the new voice is added; otherwise it would be moved on by time that passed
    // before it started.
    followEngineClock();
    p_log.push_back(clip->name);
    std::uint64_t id = p_next++;
    // A clip without samples is over as soon as it starts.
    if (!clip->samples.empty() && clip->sampleRate > 0) p_voices.push_back({id, std::move(clip), volume, loop, 0.0});
    return id;
}

void Mixer::stop(std::uint64_t voice) {
    std::lock_guard lock(p_mutex);
    p_voices.erase(std::remove_if(p_voices.begin(), p_voices.end(), [voice](const Voice& v) { return v.id == voice; }),
                   p_voices.end());
}

bool Mixer::isPlaying(std::uint64_t voice) const {
    if (voice == 0) return false;
    std::lock_guard lock(p_mutex);
    // Catching up with the clock only changes what is already due.
    const_cast<Mixer*>(this)->followEngineClock();
    return std::any_of(p_voices.begin(), p_voices.end(), [voice](const Voice& v) { return v.id == voice; });
}

void Mixer::setVolume(std::uint64_t voice, float volume) {
    std::lock_guard lock(p_mutex);
    for (Voice& v : p_voices)
        if (v.id == voice) v.volume = volume;
}

void Mixer::mix(float* out, int frames, int sampleRate) {
    if (!out || frames <= 0 || sampleRate <= 0) return;
    std::lock_guard lock(p_mutex);
    p_device = true;
    float master = masterVolume;
    for (auto it = p_voices.begin(); it != p_voices.end();) {
        const std::vector<float>& s = it->clip->samples;
        const size_t n = s.size();
        // Clip samples per output frame: a 22050 Hz clip on a 44100 Hz device moves 0.5 per frame.
        const double step = double(it->clip->sampleRate) / double(sampleRate);
        const float gain = it->volume * master;
        double pos = it->position;
        bool finished = false;
        for (int f = 0; f < frames; ++f) {
            if (pos >= double(n)) {
                if (!it->loop) {
                    finished = true;
                    break;
                }
                // One step can overshoot by more than a whole clip, so the remainder is taken:
                // position 7 in 3 samples becomes 1.
                pos = std::fmod(pos, double(n));
            }
            size_t i = size_t(pos);
            float frac = float(pos - double(i));
            float a = s[i];
            // Past the last sample, a loop blends into its first one and a single play fades
            // towards silence.
            float b = i + 1 < n ? s[i + 1] : (it->loop ? s[0] : 0.0f);
            // Linear blend of two neighbours: with a 0.4, b 0.8 and frac 0.25 this adds 0.5 times
            // the gain.
            out[f] += (a + (b - a) * frac) * gain;
            pos += step;
        }
        // The last step may reach the end exactly as the block fills. Settling it now lets
        // isPlaying report the end without waiting for another block.
        if (!finished && pos >= double(n)) {
            if (it->loop) pos = std::fmod(pos, double(n));
            else finished = true;
        }
        if (finished) {
            it = p_voices.erase(it);
            continue;
        }
        it->position = pos;
        ++it;
    }
}

void Mixer::advanceWithoutDevice(double seconds) {
    std::lock_guard lock(p_mutex);
    p_manual = true;
    advance(seconds);
}

void Mixer::stopAll() {
    std::lock_guard lock(p_mutex);
    p_voices.clear();
}

std::vector<std::string> Mixer::playedLog() const {
    std::lock_guard lock(p_mutex);
    return p_log;
}

void Mixer::clearPlayedLog() {
    std::lock_guard lock(p_mutex);
    p_log.clear();
}

// ---- AudioSource ------------------------------------------------------------------------

void AudioSource::Play() {
    Mixer& m = Mixer::instance();
    // A source has one main voice, so playing again restarts it; one-shots keep sounding.
    if (p_voice) m.stop(p_voice);
    p_voice = clip ? m.play(clip, effectiveVolume(), loop) : 0;
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!oneShot) return;
    Mixer& m = Mixer::instance();
    // Finished one-shots are forgotten here, which keeps the list from growing with every sound
    // played.
    p_oneShots.erase(std::remove_if(p_oneShots.begin(), p_oneShots.end(),
                                    [&m](const OneShot& o) { return !m.isPlaying(o.voice); }),
                     p_oneShots.end());
    p_oneShots.push_back({m.play(oneShot, effectiveVolume() * volumeScale, false), volumeScale});
}

void AudioSource::Stop() {
    Mixer& m = Mixer::instance();
    if (p_voice) m.stop(p_voice);
    p_voice = 0;
    for (const OneShot& o : p_oneShots) m.stop(o.voice);
    p_oneShots.clear();
}

bool AudioSource::isPlaying() const {
    Mixer& m = Mixer::instance();
    if (m.isPlaying(p_voice)) return true;
    return std::any_of(p_oneShots.begin(), p_oneShots.end(), [&m](const OneShot& o) { return m.isPlaying(o.voice); });
}

void AudioSource::update() {
    Mixer& m = Mixer::instance();
    if (p_voice) m.setVolume(p_voice, effectiveVolume());
    // The scale is kept apart from the volume so it can be reapplied: volume 0.5 with scale 0.5
    // gives 0.25, mute gives 0, and unmuting restores 0.25.
    for (const OneShot& o : p_oneShots) m.setVolume(o.voice, effectiveVolume() * o.scale);
}

// The mixer's voices hold their own reference to the clip, so without this a loop would play on
// after its source is gone.
void AudioSource::onDestroy() { Stop(); }

} // namespace platform
