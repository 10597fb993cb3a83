#include "interface/Sounds.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "interface/AudioSourcesManager.h"

namespace Sounds {

namespace {

constexpr float TAU = 2.0f * std::numbers::pi_v<float>;

struct Buffer {
    std::vector<float> s;
    explicit Buffer(float seconds) : s(static_cast<std::size_t>(seconds * SAMPLE_RATE), 0.0f) {}
};

// A tone with a soft attack and an exponential tail; `partials` are (frequency ratio, gain).
// Each partial is a rotating phasor and the tail a running product, so a sample costs a few
// multiplications instead of a sine and an exponential each (a clip is made in the frame
// that first plays it).
void addTone(Buffer& b, float start, float freq, float decay, float gain,
             std::initializer_list<std::pair<float, float>> partials, float attack = 0.004f) {
    struct Phasor {
        double c = 1, s = 0, stepC, stepS, gain;
    };
    std::vector<Phasor> osc;
    for (auto [ratio, g] : partials) {
        const double w = double(TAU) * double(freq) * double(ratio) / SAMPLE_RATE;
        osc.push_back({1, 0, std::cos(w), std::sin(w), double(g)});
    }
    const double fall = std::exp(-1.0 / (double(decay) * SAMPLE_RATE));
    double tail = 1;
    const auto first = static_cast<std::size_t>(start * SAMPLE_RATE);
    for (std::size_t i = first; i < b.s.size(); ++i, tail *= fall) {
        const float t = static_cast<float>(i - first) / SAMPLE_RATE;
        const float env = std::min(1.0f, t / attack) * static_cast<float>(tail);
        if (env < 1e-4f && t > attack) break;
        double v = 0;
        for (Phasor& p : osc) {
            v += p.gain * p.s;
            const double c = p.c * p.stepC - p.s * p.stepS;
            p.s = p.s * p.stepC + p.c * p.stepS;
            p.c = c;
        }
        b.s[i] += gain * env * static_cast<float>(v);
    }
}

// A pitch glide (the pop of a cleared tile).
void addSweep(Buffer& b, float from, float to, float length, float decay, float gain) {
    float phase = 0;
    const auto n = std::min(b.s.size(), static_cast<std::size_t>(length * SAMPLE_RATE));
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / SAMPLE_RATE;
        const float f = from * std::pow(to / from, t / length);
        phase += TAU * f / SAMPLE_RATE;
        const float env = std::min(1.0f, t / 0.002f) * std::exp(-t / decay);
        b.s[i] += gain * env * (std::sin(phase) + 0.25f * std::sin(2 * phase));
    }
}

platform::AudioClipPtr finish(const std::string& name, Buffer b) {
    // A short fade at the very end so no clip stops on a click.
    const std::size_t fade = std::min<std::size_t>(b.s.size(), SAMPLE_RATE / 200);
    for (std::size_t i = 0; i < fade; ++i) b.s[b.s.size() - 1 - i] *= static_cast<float>(i) / fade;
    float peak = 0;
    for (float v : b.s) peak = std::max(peak, std::abs(v));
    if (peak > 0)
        for (float& v : b.s) v *= PEAK / peak;
    auto clip = std::make_shared<platform::AudioClip>();
    clip->name = name;
    clip->sampleRate = SAMPLE_RATE;
    clip->samples = std::move(b.s);
    return clip;
}

// A plucked string: bright at first, mellowing as the upper partials die sooner.
Buffer pluck(float freq) {
    Buffer b(0.32f);
    addTone(b, 0, freq, 0.09f, 1.0f, {{1, 1.0f}});
    addTone(b, 0, freq, 0.035f, 0.5f, {{2, 1.0f}});
    addTone(b, 0, freq, 0.018f, 0.25f, {{3, 1.0f}});
    return b;
}

// A bell: inharmonic partials with their own decays.
void bell(Buffer& b, float start, float freq, float decay, float gain) {
    addTone(b, start, freq, decay, gain, {{1, 1.0f}}, 0.003f);
    addTone(b, start, freq, decay * 0.45f, gain * 0.45f, {{2.76f, 1.0f}}, 0.003f);
    addTone(b, start, freq, decay * 0.25f, gain * 0.25f, {{5.4f, 1.0f}}, 0.003f);
}

} // namespace

std::vector<platform::AudioClipPtr> ColorTileClips() {
    // A pentatonic handful, so a stroke across tiles sounds like a tune, not a beep.
    std::vector<platform::AudioClipPtr> clips;
    for (float f : {523.25f, 587.33f, 659.25f, 783.99f, 880.0f})
        clips.push_back(finish("colorTile", pluck(f)));
    return clips;
}

std::vector<platform::AudioClipPtr> ClearTileClips() {
    std::vector<platform::AudioClipPtr> clips;
    for (float f : {820.0f, 700.0f, 940.0f}) {
        Buffer b(0.14f);
        addSweep(b, f, f * 0.35f, 0.12f, 0.035f, 1.0f);
        clips.push_back(finish("clearTile", std::move(b)));
    }
    return clips;
}

platform::AudioClipPtr StarClip() {
    Buffer b(0.9f);
    bell(b, 0, 1318.5f, 0.32f, 1.0f);
    bell(b, 0.07f, 1975.5f, 0.26f, 0.55f);
    return finish("star", std::move(b));
}

platform::AudioClipPtr LevelCompleteClip() {
    // C, E, G and the octave, the last one ringing.
    Buffer b(1.5f);
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
    for (int i = 0; i < 4; ++i) {
        const float start = 0.11f * static_cast<float>(i);
        const float decay = i == 3 ? 0.45f : 0.16f;
        addTone(b, start, notes[i], decay, 1.0f, {{1, 1.0f}, {2, 0.3f}, {3, 0.12f}}, 0.006f);
    }
    bell(b, 0.33f, 2093.0f, 0.3f, 0.25f);
    return finish("levelComplete", std::move(b));
}

platform::AudioClipPtr RunwayCorrectTileClip() {
    Buffer b(0.11f);
    // A rounded square wave: odd harmonics only, a few of them.
    addTone(b, 0, 987.77f, 0.035f, 1.0f, {{1, 1.0f}, {3, 0.25f}, {5, 0.1f}}, 0.002f);
    return finish("runwayCorrectTile", std::move(b));
}

const std::vector<platform::AudioClipPtr>& Clips(const std::string& soundName) {
    // Each list is a function-local static: built once, on the first call, even when two
    // threads ask at the same moment.
    if (soundName == AudioSourcesManager::SOUND_COLOR_TILE) {
        static const auto clips = ColorTileClips();
        return clips;
    }
    if (soundName == AudioSourcesManager::SOUND_CLEAR_TILE) {
        static const auto clips = ClearTileClips();
        return clips;
    }
    if (soundName == AudioSourcesManager::SOUND_STAR) {
        static const std::vector<platform::AudioClipPtr> clips{StarClip()};
        return clips;
    }
    if (soundName == AudioSourcesManager::SOUND_LEVEL_COMPLETE) {
        static const std::vector<platform::AudioClipPtr> clips{LevelCompleteClip()};
        return clips;
    }
    if (soundName == AudioSourcesManager::SOUND_RUNWAY_CORRECT_TILE) {
        static const std::vector<platform::AudioClipPtr> clips{RunwayCorrectTileClip()};
        return clips;
    }
    static const std::vector<platform::AudioClipPtr> none;
    return none;
}

void Install(AudioSourcesManager& manager) { manager.clipSource = &Clips; }

} // namespace Sounds
