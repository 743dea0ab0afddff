// The synthesiser's building blocks as the content combines them: determinism, filters, struck
// modes, the room tail, the clip's level and end, and descriptions the loader refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSynth.h"
#include "engine/content/JsonFieldReader.h"
#include "engine/core/ContentError.h"
#include "tests/support/Spectrum.h"

using namespace engine;
using testing_support::energyShare;
using testing_support::peakOf;

namespace {

// Samples a second. Half of it, 24000 Hz, is the highest frequency a clip can hold and so the top
// of the highpass band below.
constexpr int kRate = 48000;

// White noise held for 0.5 s and then quickly decaying, which nearly fills the default 0.6 s clip,
// so the spectrum is measured on a long steady sound.
SoundLayer noise(SoundFilter filter = SoundFilter::None, float cutoff = 1000, float q = 0.7071f, int stages = 1) {
    SoundLayer l;
    l.source = SoundSource::White;
    l.hold = 0.5f;
    l.decay = 0.01f;
    l.filter = filter;
    l.cutoff = cutoff;
    l.q = q;
    l.stages = stages;
    return l;
}

AudioClip clipOf(std::vector<SoundLayer> layers, float duration = 0.6f) {
    AudioClip c;
    c.name = "test";
    c.duration = duration;
    c.layers = std::move(layers);
    return c;
}

// RMS level in dB of a 20 ms window starting at `t` seconds.
double levelAt(const std::vector<float>& s, double t) {
    // At 48000 samples a second the window is 960 samples. There is no bounds check, so the clip
    // must last at least 20 ms beyond the start.
    auto from = static_cast<std::size_t>(t * kRate), n = static_cast<std::size_t>(0.02 * kRate);
    double e = 0;
    for (std::size_t i = from; i < from + n; ++i) e += static_cast<double>(s[i]) * s[i];
    // The tiny term keeps the logarithm finite: a fully silent window gives -300 dB.
    return 10 * std::log10(e / static_cast<double>(n) + 1e-30);
}

TEST(ClipSynth, TheSameDescriptionGivesTheSameSamplesUnderAnyNameAndAnotherSeedOthers) {
    SoundLayer struck = noise(SoundFilter::Highpass, 1500);
    struck.hold = 0;
    struck.decay = 0.0005f;
    // Two modes on the second layer bring nested lists into both the sound and its cache
    // description.
    struck.modes = {{3000, 0.02f, 1}, {4700, 0.01f, 0.5f}};
    AudioClip a = clipOf({noise(SoundFilter::Bandpass, 800), struck});
    a.room.time = 0.4f;
    AudioClip b = a;
    b.name = "another name";
    AudioClip reseeded = a;
    reseeded.seed = 7;

    const auto samples = synthesize(a, kRate);
    EXPECT_EQ(samples, synthesize(a, kRate));
    EXPECT_EQ(samples, synthesize(b, kRate));
    EXPECT_NE(samples, synthesize(reseeded, kRate));
    // The description must change whenever the samples do, or a cache keyed by it could return
    // another sound. It must not change with the name, or equal sounds would be made twice.
    EXPECT_EQ(describeForCache(a), describeForCache(b));
    EXPECT_NE(describeForCache(a), describeForCache(reseeded));
    AudioClip retuned = a;
    // A change of 1 Hz deep inside a layer's mode must still reach the description.
    retuned.layers[1].modes[0].frequency = 3001;
    EXPECT_NE(describeForCache(a), describeForCache(retuned));
}

TEST(ClipSynth, AFilteredNoiseLayerKeepsItsBandAndLosesTheRest) {
    struct Case {
        SoundLayer layer;
        // The band is in Hz, and atLeast is the smallest share of the clip's energy that must lie
        // in it. The bands reach a little past the cutoffs because a filter's slope is gradual.
        double lo, hi, atLeast;
    } cases[] = {
        {noise(SoundFilter::Lowpass, 1000, 0.7071f, 2), 0, 1300, 0.95},
        {noise(SoundFilter::Highpass, 4000, 0.7071f, 2), 3000, 24000, 0.95},
        {noise(SoundFilter::Bandpass, 2000, 2, 2), 1500, 2700, 0.7},
        {noise(), 0, 12000, 0.45}, // unfiltered white noise is flat: half its energy in each half
    };
    for (const Case& c : cases) {
        auto s = synthesize(clipOf({c.layer}), kRate);
        EXPECT_GE(energyShare(s, kRate, c.lo, c.hi), c.atLeast) << enumText(c.layer.filter) << " at " << c.layer.cutoff;
    }
    auto flat = synthesize(clipOf({noise()}), kRate);
    // The table only sets a lower bound, which noise sunk into the low half would also meet.
    // Together the two limits hold the share between 0.45 and 0.55.
    EXPECT_LE(energyShare(flat, kRate, 0, 12000), 0.55);
}

TEST(ClipSynth, AStruckModeRingsAtItsFrequencyAndDiesWithItsDecay) {
    SoundLayer strike;
    strike.source = SoundSource::Impulse;
    strike.decay = 0.001f;
    strike.modes = {{3000, 0.02f, 1}};
    auto s = synthesize(clipOf({strike}, 0.3f), kRate);
    EXPECT_GE(energyShare(s, kRate, 2800, 3200), 0.9);
    // Over 20 ms (one decay) the ring falls by a factor e, about 8.7 dB.
    const double fall = levelAt(s, 0.01) - levelAt(s, 0.03);
    // Both windows are equally long, so averaging over them shifts both levels alike and their
    // difference is still the decay between the two starts.
    EXPECT_NEAR(fall, 8.7, 1.0);
}

TEST(ClipSynth, TheRoomTailLastsAboutTheRoomTimeAndADryClipStopsWithItsLayers) {
    SoundLayer clap = noise(SoundFilter::Lowpass, 3000);
    clap.hold = 0;
    clap.decay = 0.002f;
    AudioClip dry = clipOf({clap}, 1.0f);
    AudioClip room = dry;
    room.room.time = 0.5f;
    room.room.mix = 1;
    auto wet = synthesize(room, kRate);
    auto plain = synthesize(dry, kRate);
    // By 0.1 s fifty decays of 2 ms have passed, so without a room nothing but the floor should
    // remain.
    EXPECT_LT(levelAt(plain, 0.1), -100);
    const double slope = (levelAt(wet, 0.1) - levelAt(wet, 0.3)) / 0.2; // dB a second
    // The room time is taken as the time to fall by 60 dB: 0.5 s means 120 dB a second, or 24 dB
    // between the two windows. The tolerance accepts slopes from 85 to 155, since a noisy tail
    // does not fall evenly.
    EXPECT_NEAR(slope, 60 / 0.5, 35);
    // Makes sure the slope was measured on an audible tail.
    EXPECT_GT(levelAt(wet, 0.1), -60);
}

TEST(ClipSynth, PeakSetsTheLoudestSampleAndTheEndAlwaysFadesToSilence) {
    SoundLayer hum;
    hum.source = SoundSource::Sine;
    hum.frequency = 220;
    hum.decay = 100; // still at full level when the clip ends
    AudioClip c = clipOf({hum}, 0.25f);
    c.peak = 0.5f;
    auto s = synthesize(c, kRate);
    // 0.25 s gives 12000 samples. The test stops on another size because the offsets from the end
    // below would wrap around on a clip shorter than 600 samples.
    ASSERT_EQ(s.size(), static_cast<std::size_t>(0.25 * kRate));
    EXPECT_NEAR(peakOf(s), 0.5f, 1e-4);
    EXPECT_LT(std::fabs(s.back()), 1e-3f);
    // The range runs from 12.5 to 6.25 ms before the end. It is longer than one 4.5 ms period of
    // the 220 Hz tone, so it must contain a crest unless the fade began too early.
    EXPECT_GT(peakOf(s, s.size() - 600, s.size() - 300), 0.3f) << "only the last few milliseconds fade";
}

TEST(ClipSynth, AGlidingSineSinksTowardsItsEndFrequency) {
    SoundLayer boom;
    boom.source = SoundSource::Sine;
    boom.frequency = 200;
    boom.endFrequency = 50;
    boom.glide = 0.02f;
    boom.decay = 100;
    auto s = synthesize(clipOf({boom}, 0.5f), kRate);
    // Takes the part from 0.2 to 0.4 s. It starts ten glide times in, when the pitch should have
    // settled close to 50 Hz.
    std::vector<float> late(s.begin() + kRate / 5, s.begin() + 2 * kRate / 5);
    EXPECT_GE(energyShare(late, kRate, 35, 65), 0.8);
}

TEST(ClipSynth, ABadDescriptionIsAContentErrorNamingTheField) {
    // The field text is looked for inside the message, so a row may give only the path or also the
    // wording that follows it.
    struct Case {
        const char* clip;
        const char* field;
    } cases[] = {
        {R"({"layers": [{"source": "brown"}]})", "field clip.layers[0].source: unknown value; expected one of white, pink"},
        {R"({"layers": [{"filter": "notch"}]})", "field clip.layers[0].filter"},
        {R"({"layers": [{"decay": 0}]})", "field clip.layers[0].decay"},
        {R"({"layers": [{"stages": 0}]})", "field clip.layers[0].stages"},
        {R"({"layers": [{}, {"envelope": "cosine"}]})", "field clip.layers[1].envelope"},
        {R"({"layers": [{"modes": [{"frequency": 50000}]}]})", "field clip.layers[0].modes[0].frequency"},
        {R"({"room": {"time": -1}})", "field clip.room.time"},
        {R"({"duration": -0.5})", "field clip.duration"},
        {R"({"peak": 2})", "field clip.peak"},
        {R"({"layers": [{"sorce": "white"}]})", "field clip.layers[0]: unknown field \"sorce\""},
    };
    for (const Case& c : cases) {
        nlohmann::json j = {{"type", "AudioSource"}, {"clip", nlohmann::json::parse(c.clip)}};
        AudioSource source;
        JsonFieldReader reader(j, {"gun.json", "sounds/fire", "AudioSource"}, JsonFieldReader::Pass::Values, nullptr, {"type"});
        // Either call may throw, so both stand inside the try. ADD_FAILURE records the failure
        // without throwing, so the remaining rows still run.
        try {
            source.fields(reader);
            reader.finish();
            ADD_FAILURE() << c.clip << " was accepted";
        } catch (const ContentError& e) {
            std::string what = e.what();
            // The message has to lead an author to the spot, so file, object path and field are
            // each required.
            EXPECT_NE(what.find("gun.json"), std::string::npos) << what;
            EXPECT_NE(what.find("sounds/fire"), std::string::npos) << what;
            EXPECT_NE(what.find(c.field), std::string::npos) << what;
        }
    }
    // The counterpart to the refused clips: it goes through the same reader setup, so their errors
    // come from the clip text and not from the setup.
    nlohmann::json good = {{"type", "AudioSource"}, {"clip", nlohmann::json::parse(R"({"name": "fire", "duration": 1, "peak": 0.9,
                              "layers": [{"source": "nwave", "frequency": 400}, {"source": "pink", "filter": "bandpass",
                              "cutoff": 800, "modes": [{"frequency": 3000}]}], "room": {"time": 1}})")}};
    AudioSource source;
    JsonFieldReader reader(good, {"gun.json", "sounds/fire", "AudioSource"}, JsonFieldReader::Pass::Values, nullptr, {"type"});
    EXPECT_NO_THROW(source.fields(reader); reader.finish());
    // Shows that the layers really were read into the source, which the absence of an exception
    // alone would not.
    EXPECT_EQ(source.clip.layers.size(), 2u);
}

} // namespace
