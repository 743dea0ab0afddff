#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/audio/Mixer.h"
#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/services/RecordingServices.h"

using namespace engine;

namespace {

// Rising zero crossings per second of a mono signal.
double frequencyOf(const std::vector<float>& s, int rate) {
    int crossings = 0;
    // Starts at 1 because each sample is compared with the one before it. Only the step from below
    // zero to zero or above counts, so a sine adds one crossing per cycle, not two.
    for (std::size_t i = 1; i < s.size(); ++i)
        if (s[i - 1] < 0 && s[i] >= 0) ++crossings;
    // With 12000 samples at 48000 Hz the signal lasts 0.25 s, so 110 crossings read as 440 Hz. One
    // crossing more or less shifts the result by 4 Hz, which is why the pitch test allows 8.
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
        auto mixer = std::make_unique<Mixer>(rate);
        mixer->play(tone(440), 1.0f, c.pitch);
        std::vector<float> out(rate / 4); // a quarter second: every case is still sounding
        mixer->mix(out.data(), static_cast<int>(out.size()));
        EXPECT_NEAR(frequencyOf(out, rate), c.hz, 8) << "pitch " << c.pitch;
    }
}

TEST(Mixer, OneShotsOverlapAndEndedVoicesFallSilent) {
    auto mixer = std::make_unique<Mixer>(8000);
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
    auto solo = std::make_unique<Mixer>(8000);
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
            auto mixer = std::make_unique<Mixer>(rate);
            mixer->play(quiet, 1.0f, 1.0f, group);
            before[g].resize(800);
            mixer->mix(before[g].data(), 800);
            mixer->setGroupVolume(c.set, c.volume); // while the voice sounds
            after[g].resize(800);
            mixer->mix(after[g].data(), 800);
            // The same stretch of the clip, unchanged, from a mixer left alone.
            auto alone = std::make_unique<Mixer>(rate);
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

    auto quiet = std::make_unique<Mixer>(rate);
    quiet->play(loud, 0.7f, 1.0f); // 0.63 at its loudest: below the knee
    std::vector<float> out(4800);
    quiet->mix(out.data(), static_cast<int>(out.size()));
    for (std::size_t i = 0; i < out.size(); ++i) ASSERT_FLOAT_EQ(out[i], clip[i] * 0.7f) << i;

    auto piled = std::make_unique<Mixer>(rate);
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
    auto mixer = std::make_unique<Mixer>(8000);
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
    auto mixer = std::make_unique<Mixer>(8000);
    loadSceneClips(scene, *mixer);
    EXPECT_EQ(mixer->cachedClips(), 2u);
}

// An engine that sounds its sources on a mixer, with two sources of a long tone each.
struct SourcesOnAMixer {
    Mixer mixer{8000};
    RecordingServices services;
    Engine engine{services.services(nullptr, &mixer)};
    AudioSource& a = source("a", 440);
    AudioSource& b = source("b", 660);

    AudioSource& source(const char* name, float hz) {
        auto& s = engine.activeScene().createObject(name).addComponent<AudioSource>();
        s.clip = tone(hz);
        return s;
    }
    std::vector<float> mix(int frames) {
        std::vector<float> out(static_cast<std::size_t>(frames));
        mixer.mix(out.data(), frames);
        return out;
    }
};

TEST(Mixer, ASourcesPlayRestartsItsOwnVoiceAndItsStopSilencesThatVoiceAlone) {
    SourcesOnAMixer t;
    Mixer fresh(8000);
    fresh.play(t.a.clip, t.a.volume, t.a.pitch);
    std::vector<float> start(100);
    fresh.mix(start.data(), 100);

    t.a.play();
    t.mix(400);
    t.a.play(); // from the beginning again, in place of the voice already sounding
    EXPECT_EQ(t.mixer.voices(), 1u);
    EXPECT_EQ(t.mix(100), start);

    t.b.play();
    t.a.playOneShot(); // a one-shot is not the source's own voice: it rings on through a stop
    EXPECT_EQ(t.mixer.voices(), 3u);
    t.a.stop();
    EXPECT_EQ(t.mixer.voices(), 2u);
    t.a.stop(); // again: its voice has gone already, and nobody else's goes with it
    EXPECT_EQ(t.mixer.voices(), 2u);
    t.b.stop();
    EXPECT_EQ(t.mixer.voices(), 1u);
    EXPECT_NE(t.mix(100), std::vector<float>(100, 0.0f)) << "the one-shot still sounds";

    // A copy made while the source sounds (an instantiated one) has a voice of its own.
    t.a.play();
    t.engine.instantiate(t.a.gameObject(), {}, Quaternion::identity()).getComponent<AudioSource>()->play();
    EXPECT_EQ(t.mixer.voices(), 3u);
}

TEST(Mixer, AHandleWhoseVoiceEndedOrGaveWayDoesNothing) {
    Mixer mixer(8000);
    AudioClip click = tone(440);
    click.duration = 0.01f; // 80 samples
    const VoiceHandle ended = mixer.play(click, 1, 1);
    std::vector<float> out(200);
    mixer.mix(out.data(), 200);
    EXPECT_FALSE(mixer.sounding(ended));
    const VoiceHandle inItsSlot = mixer.play(tone(440), 1, 1);
    EXPECT_EQ(inItsSlot.index, ended.index) << "the case needs the slot taken again";
    mixer.stop(ended);
    mixer.stop(VoiceHandle{});
    EXPECT_TRUE(mixer.sounding(inItsSlot));

    // A full mixer: the oldest voice gives way to a new play, which takes its slot.
    Mixer full(8000);
    const VoiceHandle oldest = full.play(tone(440), 1, 1);
    for (std::size_t v = 1; v < Mixer::kMaxVoices; ++v) full.play(tone(440), 1, 1);
    const VoiceHandle newest = full.play(tone(440), 1, 1);
    EXPECT_EQ(newest.index, oldest.index);
    EXPECT_FALSE(full.sounding(oldest));
    full.stop(oldest);
    EXPECT_EQ(full.voices(), Mixer::kMaxVoices);
    EXPECT_TRUE(full.sounding(newest));
    full.stop(newest);
    EXPECT_EQ(full.voices(), Mixer::kMaxVoices - 1);
}

TEST(ClipSynth, ClipsAreDeterministicAndAsLongAsDescribed) {
    AudioClip c;
    c.name = "fire";
    c.duration = 0.25f;
    auto a = synthesize(c, 8000), b = synthesize(c, 8000);
    // 0.25 s at 8000 samples per second.
    EXPECT_EQ(a.size(), 2000u);
    EXPECT_EQ(a, b);
    for (float v : a) ASSERT_LE(std::fabs(v), 1.0f);
}

} // namespace
