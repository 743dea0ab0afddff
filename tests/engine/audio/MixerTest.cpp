#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/ClipSynth.h"
#include "engine/backend/sdl/SdlAudioDevice.h"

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
    c.kind = ClipKind::tone;
    c.frequency = hz;
    c.duration = 1.0f;
    c.attack = 0;
    c.decay = 100;  // practically flat
    return c;
}

TEST(Mixer, PitchChangesThePlaybackRate) {
    const int rate = 48000;
    struct Case { float pitch; double hz; } cases[] = {{1.0f, 440}, {1.25f, 550}, {0.5f, 220}};
    for (auto c : cases) {
        auto mixer = sdl::SdlAudioDevice::offline(rate);
        mixer->play(tone(440), 1.0f, c.pitch);
        std::vector<float> out(rate / 4);  // a quarter second: every case is still sounding
        mixer->mix(out.data(), static_cast<int>(out.size()));
        EXPECT_NEAR(frequencyOf(out, rate), c.hz, 8) << "pitch " << c.pitch;
    }
}

TEST(Mixer, OneShotsOverlapAndEndedVoicesFallSilent) {
    auto mixer = sdl::SdlAudioDevice::offline(8000);
    AudioClip click;
    click.name = "click";
    click.kind = ClipKind::click;
    click.duration = 0.01f;
    mixer->play(click, 0.5f, 1.0f);
    mixer->play(click, 0.5f, 1.0f);
    std::vector<float> both(40), single(40);
    mixer->mix(both.data(), 40);
    auto solo = sdl::SdlAudioDevice::offline(8000);
    solo->play(click, 0.5f, 1.0f);
    solo->mix(single.data(), 40);
    EXPECT_NEAR(both[5], 2 * single[5], 1e-6);  // the same clip twice sums
    std::vector<float> later(40);
    mixer->mix(later.data(), 40);
    mixer->mix(later.data(), 40);  // 80 samples = 10 ms: both voices have ended
    for (float v : later) EXPECT_EQ(v, 0.0f);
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
