/*
 * Tests the mixer and the audio source component without a sound device, by pulling samples by
 * hand and moving a manual clock. Engine and mixer are global, so the fixture brings both to a
 * known state before each test and silences them afterwards. Time can pass in two ways here:
 * frames() advances the clock and the engine, while pull() makes the mixer produce samples.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Node.h"

using namespace platform;

namespace {

AudioClipPtr clip(const char* name, std::vector<float> samples, int rate = 44100) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->samples = std::move(samples);
    c->sampleRate = rate;
    return c;
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock = std::make_shared<ManualClock>();
        // Installed before the engine is reset, so its first frame already reads manual time.
        Clock::install(clock);
        Engine::reset();
        Mixer::instance().stopAll();
        Mixer::instance().clearPlayedLog();
        Mixer::instance().detachDevice();
        Mixer::instance().masterVolume = 1;
        Engine::instance().frame();
    }
    void TearDown() override {
        Engine::reset();
        Mixer::instance().stopAll();
        Mixer::instance().detachDevice();
    }
    void frames(int n, int ms = 10) {
        for (int i = 0; i < n; ++i) {
            clock->advance(ms);
            Engine::instance().frame();
        }
    }
    std::vector<float> pull(int n, int rate = 44100) {
        // Zeroed first, so a position no voice contributes to compares equal to 0.
        std::vector<float> out(size_t(n), 0.0f);
        Mixer::instance().mix(out.data(), n, rate);
        return out;
    }
    std::shared_ptr<ManualClock> clock;
};

} // namespace

TEST_F(AudioTest, MixAddsVoicesScaledByTheirVolume) {
    Mixer& m = Mixer::instance();
    m.play(clip("a", {0.1f, 0.2f, 0.3f}), 1, false);
    m.play(clip("b", {1, 1}), 0.5f, false);
    // Set after both voices have started and still expected to count, as it applies at mixing
    // time: (0.1 + 1 * 0.5) * 0.5 = 0.3 for the first sample.
    m.masterVolume = 0.5f;
    std::vector<float> out = pull(4);
    EXPECT_FLOAT_EQ(out[0], (0.1f + 0.5f) * 0.5f);
    EXPECT_FLOAT_EQ(out[1], (0.2f + 0.5f) * 0.5f);
    EXPECT_FLOAT_EQ(out[2], 0.3f * 0.5f);
    EXPECT_FLOAT_EQ(out[3], 0);
    EXPECT_EQ(m.playedLog(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(AudioTest, ClipsAtAnotherRateAreResampledLinearly) {
    Mixer& m = Mixer::instance();
    // At half the output rate each sample covers two outputs, with midpoints in between. The last
    // one fades towards silence, which gives the -0.5 after the -1.
    std::uint64_t v = m.play(clip("half", {0, 1, 0, -1}, 22050), 1, false);
    std::vector<float> out = pull(10);
    const float expected[] = {0, 0.5f, 1, 0.5f, 0, -0.5f, -1, -0.5f, 0, 0};
    for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(out[size_t(i)], expected[i]) << i;
    EXPECT_FALSE(m.isPlaying(v));

    // At twice the output rate every second sample is read: 0, 2, 4, and then the position is past
    // the end.
    m.play(clip("double", {0, 1, 2, 3, 4, 5}, 88200), 1, false);
    out = pull(4);
    EXPECT_FLOAT_EQ(out[0], 0);
    EXPECT_FLOAT_EQ(out[1], 2);
    EXPECT_FLOAT_EQ(out[2], 4);
    EXPECT_FLOAT_EQ(out[3], 0);
}

TEST_F(AudioTest, LoopsWrapAndStopEndsAVoice) {
    Mixer& m = Mixer::instance();
    std::uint64_t v = m.play(clip("loop", {1, 2, 3}), 1, true);
    std::vector<float> out = pull(7);
    EXPECT_EQ(out, (std::vector<float>{1, 2, 3, 1, 2, 3, 1}));
    EXPECT_TRUE(m.isPlaying(v));
    m.stop(v);
    EXPECT_FALSE(m.isPlaying(v));
    EXPECT_EQ(pull(2), (std::vector<float>{0, 0}));
    // An empty clip has nothing to play and is over at once; a null clip yields id 0, which stands
    // for no voice.
    EXPECT_FALSE(m.isPlaying(m.play(clip("empty", {}), 1, false)));
    EXPECT_EQ(m.play(nullptr, 1, false), 0u);
}

TEST_F(AudioTest, WithoutADeviceVoicesEndWithTheEngineClock) {
    Node* n = Node::create("Sound");
    auto* src = n->addComponent<AudioSource>();
    src->clip = clip("colorTile", std::vector<float>(4410, 0.1f)); // 0.1 s
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    // 90 ms of a 100 ms clip have passed here; the two frames that follow bring it to 110 ms.
    frames(9);
    EXPECT_TRUE(src->isPlaying());
    frames(2);
    EXPECT_FALSE(src->isPlaying());
    src->PlayOneShot(clip("star", std::vector<float>(4410, 0.1f)), 0.5f);
    EXPECT_TRUE(src->isPlaying()); // a one-shot counts as playing
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioTest, VolumeAndMuteApplyToWhatIsPlaying) {
    Node* n = Node::create("Sound");
    auto* src = n->addComponent<AudioSource>();
    // 100 samples last about 2.3 ms, less than one 10 ms frame. The source is still expected to
    // play after frames(1), so once samples are being pulled the clock must not end the voice.
    src->clip = clip("levelComplete", std::vector<float>(100, 1.0f));
    src->volume = 0.3f;
    src->Play();
    EXPECT_FLOAT_EQ(pull(1)[0], 0.3f);
    src->mute = true;
    // A frame runs between the change and the pull so that the source can pass its new settings
    // on.
    frames(1);
    EXPECT_FLOAT_EQ(pull(1)[0], 0); // silent but still running
    EXPECT_TRUE(src->isPlaying());
    src->mute = false;
    src->volume = 0.6f;
    frames(1);
    EXPECT_FLOAT_EQ(pull(1)[0], 0.6f);
    n->destroy(); // a source that goes takes its sounds with it
    EXPECT_FLOAT_EQ(pull(1)[0], 0);
}

TEST_F(AudioTest, TheAudioThreadCanMixWhileTheGameStartsAndStopsSounds) {
    std::atomic<bool> done{false};
    std::thread device([&] {
        std::vector<float> buf(256);
        while (!done) {
            std::fill(buf.begin(), buf.end(), 0.0f);
            Mixer::instance().mix(buf.data(), 256, 48000);
            std::this_thread::sleep_for(std::chrono::microseconds(100)); // a device asks now and then
        }
    });
    AudioClipPtr c = clip("clearTile", std::vector<float>(500, 0.2f));
    for (int i = 0; i < 500; ++i) {
        // Every third sound loops and every odd one is stopped, so the thread meets voices that
        // end by themselves, are cut off or keep running. Loops at multiples of 6 last until
        // TearDown.
        std::uint64_t v = Mixer::instance().play(c, 1, i % 3 == 0);
        if (i % 2) Mixer::instance().stop(v);
    }
    // The flag has to be set before join(), or the thread's loop would never finish.
    done = true;
    device.join();
    EXPECT_EQ(Mixer::instance().playedLog().size(), 500u);
}
