#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/backend/sdl/SdlAudioDevice.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// Rising zero crossings per second of a mono signal.
double frequencyOf(const std::vector<float>& s, int rate) {
    int crossings = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
        if (s[i - 1] < 0 && s[i] >= 0) ++crossings;
    return crossings / (static_cast<double>(s.size()) / rate);
}

AudioClip tone(float hz) {
    AudioClip c;
    c.name = "tone";
    c.duration = 1.0f;
    SoundLayer sine;
    sine.source = SoundSource::Sine;
    sine.frequency = hz;
    sine.decay = 100; // practically flat
    sine.gain = 0.5f;
    c.layers = {sine};
    return c;
}

TEST(Mixer, PitchChangesThePlaybackRate) {
    const int rate = 48000;
    struct Case {
        float pitch;
        double hz;
    } cases[] = {{1.0f, 440}, {1.25f, 550}, {0.5f, 220}};
    for (auto c : cases) {
        auto mixer = sdl::SdlAudioDevice::offline(rate);
        mixer->play(tone(440), 1.0f, c.pitch);
        std::vector<float> out(rate / 4); // a quarter second: every case is still sounding
        mixer->mix(out.data(), static_cast<int>(out.size()));
        EXPECT_NEAR(frequencyOf(out, rate), c.hz, 8) << "pitch " << c.pitch;
    }
}

TEST(Mixer, OneShotsOverlapAndEndedVoicesFallSilent) {
    auto mixer = sdl::SdlAudioDevice::offline(8000);
    AudioClip click;
    click.name = "click";
    click.duration = 0.01f;
    click.peak = 0.3f; // two at half volume stay below the limiter's knee
    SoundLayer strike;
    strike.decay = 0.002f;
    strike.modes = {{2200, 0.003f, 1}};
    click.layers = {strike};
    mixer->play(click, 0.5f, 1.0f);
    mixer->play(click, 0.5f, 1.0f);
    std::vector<float> both(40), single(40);
    mixer->mix(both.data(), 40);
    auto solo = sdl::SdlAudioDevice::offline(8000);
    solo->play(click, 0.5f, 1.0f);
    solo->mix(single.data(), 40);
    EXPECT_NEAR(both[5], 2 * single[5], 1e-6); // the same clip twice sums
    std::vector<float> later(40);
    mixer->mix(later.data(), 40);
    mixer->mix(later.data(), 40); // 80 samples = 10 ms: both voices have ended
    for (float v : later) EXPECT_EQ(v, 0.0f);
}

TEST(Mixer, AGroupsVolumeScalesItsVoicesFromTheNextSampleOnTheirsAlreadySoundingIncludedAndNoOthers) {
    const int rate = 8000;
    auto peak = [](const std::vector<float>& v) {
        float p = 0;
        for (float x : v) p = std::max(p, std::fabs(x));
        return p;
    };
    AudioClip quiet = tone(440);
    quiet.peak = 0.2f; // both groups together stay below the limiter's knee
    struct Case {
        SoundGroup set;
        float volume, effects, interface; // the share of each group's level after the change
    } cases[] = {{SoundGroup::Effects, 0.5f, 0.5f, 1},
                 {SoundGroup::Interface, 0.25f, 1, 0.25f},
                 {SoundGroup::Effects, 0, 0, 1},
                 {SoundGroup::Interface, 2, 1, 1}}; // clamped to full
    for (const Case& c : cases) {
        SCOPED_TRACE(c.volume);
        std::vector<float> before[2], after[2];
        for (int g = 0; g < 2; ++g) {
            const SoundGroup group = g == 0 ? SoundGroup::Effects : SoundGroup::Interface;
            auto mixer = sdl::SdlAudioDevice::offline(rate);
            mixer->play(quiet, 1.0f, 1.0f, group);
            before[g].resize(800);
            mixer->mix(before[g].data(), 800);
            mixer->setGroupVolume(c.set, c.volume); // while the voice sounds
            after[g].resize(800);
            mixer->mix(after[g].data(), 800);
            // The same stretch of the clip, unchanged, from a mixer left alone.
            auto alone = sdl::SdlAudioDevice::offline(rate);
            alone->play(quiet, 1.0f, 1.0f, group);
            std::vector<float> skip(800), same(800);
            alone->mix(skip.data(), 800);
            alone->mix(same.data(), 800);
            const float share = g == 0 ? c.effects : c.interface;
            ASSERT_GT(peak(same), 0.1f);
            EXPECT_NEAR(peak(after[g]), share * peak(same), 1e-5f) << (g == 0 ? "effects" : "interface");
            EXPECT_NEAR(after[g][17], share * same[17], 1e-6f);
        }
    }
}

TEST(Mixer, TheLimiterPassesQuietSoundsUntouchedAndHoldsAPileUpBelowFullScale) {
    const int rate = 48000;
    AudioClip loud = tone(440);
    loud.peak = 0.9f;
    const auto clip = synthesize(loud, rate);

    auto quiet = sdl::SdlAudioDevice::offline(rate);
    quiet->play(loud, 0.7f, 1.0f); // 0.63 at its loudest: below the knee
    std::vector<float> out(4800);
    quiet->mix(out.data(), static_cast<int>(out.size()));
    for (std::size_t i = 0; i < out.size(); ++i) ASSERT_FLOAT_EQ(out[i], clip[i] * 0.7f) << i;

    auto piled = sdl::SdlAudioDevice::offline(rate);
    for (int v = 0; v < 10; ++v) piled->play(loud, 1.0f, 1.0f);
    float loudest = 0;
    for (int buffer = 0; buffer < 20; ++buffer) {
        piled->mix(out.data(), 512);
        for (int i = 0; i < 512; ++i) loudest = std::max(loudest, std::fabs(out[static_cast<std::size_t>(i)]));
    }
    EXPECT_LT(loudest, 1.0f);
    EXPECT_GT(loudest, 0.9f) << "limited, not silenced";
}

TEST(Mixer, EachDescriptionIsSynthesisedOnceAtLoadAndSharedBetweenNames) {
    auto mixer = sdl::SdlAudioDevice::offline(8000);
    AudioClip a = tone(440);
    mixer->load(a);
    EXPECT_EQ(mixer->cachedClips(), 1u);
    mixer->play(a, 1.0f, 1.0f);
    AudioClip renamed = a;
    renamed.name = "the same tone elsewhere";
    mixer->play(renamed, 1.0f, 1.0f);
    EXPECT_EQ(mixer->cachedClips(), 1u);
    mixer->load(tone(660));
    EXPECT_EQ(mixer->cachedClips(), 2u);
}

TEST(Mixer, LoadingASceneRendersEachDistinctClipOfItsAudioSources) {
    Scene scene("sounds", -1);
    for (float hz : {440.0f, 440.0f, 880.0f}) {
        AudioClip c = tone(hz);
        c.name = "tone " + std::to_string(hz);
        scene.createObject(c.name).addComponent<AudioSource>().clip = c;
    }
    scene.createObject("silent");
    auto mixer = sdl::SdlAudioDevice::offline(8000);
    loadSceneClips(scene, *mixer);
    EXPECT_EQ(mixer->cachedClips(), 2u);
}

TEST(ClipSynth, ClipsAreDeterministicAndAsLongAsDescribed) {
    AudioClip c;
    c.name = "fire";
    c.duration = 0.25f;
    auto a = synthesize(c, 8000), b = synthesize(c, 8000);
    EXPECT_EQ(a.size(), 2000u);
    EXPECT_EQ(a, b);
    for (float v : a) ASSERT_LE(std::fabs(v), 1.0f);
}

} // namespace
