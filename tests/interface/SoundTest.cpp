// The synthesised clips and the sound player's reuse of its sources.
#include <cmath>
#include <string>
#include <vector>

#include "flow/GameFlowManager.h"
#include "interface/AudioSourcesManager.h"
#include "interface/Sounds.h"
#include "platform/Audio.h"
#include "tests/interface/InterfaceScene.h"

using namespace platform;

namespace {

// Checks the synthesised clips as raw samples, then the player that picks a clip by name and finds
// a source for it. Peak takes the largest magnitude, so negative swings count too, and gives 0 for
// a clip without samples. The player tests read the mixer's log of played clip names and clear it
// before each sound they check. Clips and sources both appear on demand, so several tests depend
// on nothing having been played before them in their scene.
float Peak(const AudioClip& c) {
    float p = 0;
    for (float v : c.samples) p = std::max(p, std::abs(v));
    return p;
}

} // namespace

TEST(Sounds, EveryClipIsShortAudibleCleanAndPeaksAlike) {
    // One row for each sound. All variants of a sound share its name and its length limits, given
    // in seconds.
    struct Case {
        std::string name;
        std::vector<AudioClipPtr> clips;
        float minSeconds, maxSeconds;
    };
    const std::vector<Case> cases = {
        {"colorTile", Sounds::ColorTileClips(), 0.15f, 0.5f},
        {"clearTile", Sounds::ClearTileClips(), 0.05f, 0.3f},
        {"star", {Sounds::StarClip()}, 0.4f, 1.2f},
        {"levelComplete", {Sounds::LevelCompleteClip()}, 0.8f, 2.0f},
        {"runwayCorrectTile", {Sounds::RunwayCorrectTileClip()}, 0.04f, 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.clips.empty());
        for (const AudioClipPtr& clip : c.clips) {
            ASSERT_NE(clip, nullptr);
            EXPECT_EQ(clip->name, c.name);
            EXPECT_EQ(clip->sampleRate, Sounds::SAMPLE_RATE);
            EXPECT_GE(clip->lengthSeconds(), c.minSeconds);
            EXPECT_LE(clip->lengthSeconds(), c.maxSeconds);
            EXPECT_NEAR(Peak(*clip), Sounds::PEAK, 1e-4f);
            // Peak cannot catch a NaN: std::max(p, NaN) returns p, because the comparison is
            // false. Each sample therefore needs its own check.
            for (float v : clip->samples) ASSERT_TRUE(std::isfinite(v));
            // Starts and ends quietly: no click.
            EXPECT_LT(std::abs(clip->samples.front()), 0.05f);
            EXPECT_LT(std::abs(clip->samples.back()), 0.01f);
        }
    }
    // The plucks differ in pitch, so a stroke is a little tune.
    const auto plucks = Sounds::ColorTileClips();
    EXPECT_GE(plucks.size(), 3u);
    EXPECT_NE(plucks[0]->samples, plucks[1]->samples);
}

class SoundPlayerTest : public InterfaceScene {
protected:
    AudioSourcesManager* audio() { return AudioSourcesManager::instance(); }
};

TEST_F(SoundPlayerTest, EachNamePlaysItsOwnClip) {
    for (const std::string& name : {AudioSourcesManager::SOUND_COLOR_TILE, AudioSourcesManager::SOUND_CLEAR_TILE,
                                    AudioSourcesManager::SOUND_STAR, AudioSourcesManager::SOUND_LEVEL_COMPLETE,
                                    AudioSourcesManager::SOUND_RUNWAY_CORRECT_TILE}) {
        SCOPED_TRACE(name);
        // Without this the log would still hold the names from earlier rounds, and the comparison
        // with a single name would fail.
        Mixer::instance().clearPlayedLog();
        audio()->PlaySound(name);
        EXPECT_EQ(Mixer::instance().playedLog(), std::vector<std::string>{name});
    }
    Mixer::instance().clearPlayedLog();
    // An unknown name is ignored quietly and leaves the log empty.
    audio()->PlaySound("whistle");
    EXPECT_TRUE(Mixer::instance().playedLog().empty());
    for (AudioSource* s : audio()->audioSources) EXPECT_EQ(s->volume, AudioSourcesManager::SOURCE_VOLUME);
}

TEST_F(SoundPlayerTest, SwitchedOffSoundCreatesNothing) {
    flow->setSoundEnabled(false);
    audio()->PlaySound(AudioSourcesManager::SOUND_STAR);
    // The sound setting is looked at before a source is made, so not even an idle source is left
    // behind.
    EXPECT_TRUE(audio()->audioSources.empty());
    EXPECT_TRUE(Mixer::instance().playedLog().empty());
}

TEST_F(SoundPlayerTest, OverlappingSoundsGrowTheSourcesAndLaterOnesReuseTheFirstIdle) {
    // No time passes between these calls and the clip lasts at least 0.8 s, so no source becomes
    // idle and each call has to add one: eleven calls, eleven sources.
    for (int i = 0; i < 11; ++i) audio()->PlaySound(AudioSourcesManager::SOUND_LEVEL_COMPLETE);
    ASSERT_EQ(audio()->audioSources.size(), 11u);
    for (AudioSource* s : audio()->audioSources) EXPECT_TRUE(s->isPlaying());
    // The clip is at most 2.0 s long, as the test of the clips requires, so all sources are idle
    // after this.
    Run(2000);
    for (AudioSource* s : audio()->audioSources) EXPECT_FALSE(s->isPlaying());
    audio()->PlaySound(AudioSourcesManager::SOUND_STAR);
    // The first star keeps source 0 busy, so the second takes source 1 and source 2 stays idle.
    // The count remains at eleven.
    audio()->PlaySound(AudioSourcesManager::SOUND_STAR);
    EXPECT_EQ(audio()->audioSources.size(), 11u);
    EXPECT_TRUE(audio()->audioSources[0]->isPlaying());
    EXPECT_TRUE(audio()->audioSources[1]->isPlaying());
    EXPECT_FALSE(audio()->audioSources[2]->isPlaying());
}

TEST_F(SoundPlayerTest, ASoundIsMadeWhenItFirstPlaysAndSharedAfterwards) {
    // The scene's start made no clip: the first frame never waits for sound.
    EXPECT_TRUE(audio()->colorTile.empty());
    EXPECT_TRUE(audio()->clearTile.empty());
    EXPECT_EQ(audio()->star, nullptr);
    EXPECT_EQ(audio()->levelComplete, nullptr);
    EXPECT_EQ(audio()->runwayCorrectTile, nullptr);

    audio()->PlaySound(AudioSourcesManager::SOUND_STAR);
    ASSERT_NE(audio()->star, nullptr);
    // Shared pointers are compared here, so an equal copy of the clip would not pass.
    EXPECT_EQ(audio()->star, Sounds::Clips(AudioSourcesManager::SOUND_STAR).front()) << "one copy for every scene";
    EXPECT_EQ(audio()->audioSources.front()->clip, audio()->star) << "playing in the frame that asked for it";
    EXPECT_TRUE(audio()->colorTile.empty()) << "only the sound that played";
    audio()->PlaySound(AudioSourcesManager::SOUND_COLOR_TILE);
    EXPECT_EQ(audio()->colorTile, Sounds::Clips(AudioSourcesManager::SOUND_COLOR_TILE));
    EXPECT_TRUE(Sounds::Clips("whistle").empty());

    // Clips the layout gave are played as they are.
    auto own = std::make_shared<AudioClip>();
    own->name = "fanfare";
    own->samples.assign(100, 0.5f);
    // Set before this sound has played for the first time. The player fills in a clip only where
    // none is given, so the log shows fanfare and not levelComplete.
    audio()->levelComplete = own;
    Mixer::instance().clearPlayedLog();
    audio()->PlaySound(AudioSourcesManager::SOUND_LEVEL_COMPLETE);
    EXPECT_EQ(Mixer::instance().playedLog(), std::vector<std::string>{"fanfare"});
}
