// A sound described in the content and synthesised once at load: layers of noise, oscillators
// or struck resonators, each filtered and shaped by an envelope, summed and given a room tail.
// Only the name and length matter to the game's logic; ClipSynth turns the rest into samples.
#pragma once
#include <string>
#include <vector>

#include "engine/core/FieldVisitor.h"

namespace engine {

// What a layer's signal starts as.
enum class SoundSource { White, Pink, Sine, Nwave, Impulse };
// The filter a layer's signal goes through.
enum class SoundFilter { None, Lowpass, Highpass, Bandpass };
// How a layer's level falls after its hold.
enum class EnvelopeShape { Exponential, Linear };

inline std::span<const EnumValueName> enumNames(SoundSource) {
    static constexpr EnumValueName names[] = {{"white", static_cast<int>(SoundSource::White)},
                                              {"pink", static_cast<int>(SoundSource::Pink)},
                                              {"sine", static_cast<int>(SoundSource::Sine)},
                                              {"nwave", static_cast<int>(SoundSource::Nwave)},
                                              {"impulse", static_cast<int>(SoundSource::Impulse)}};
    return names;
}

inline std::span<const EnumValueName> enumNames(SoundFilter) {
    static constexpr EnumValueName names[] = {{"none", static_cast<int>(SoundFilter::None)},
                                              {"lowpass", static_cast<int>(SoundFilter::Lowpass)},
                                              {"highpass", static_cast<int>(SoundFilter::Highpass)},
                                              {"bandpass", static_cast<int>(SoundFilter::Bandpass)}};
    return names;
}

inline std::span<const EnumValueName> enumNames(EnvelopeShape) {
    static constexpr EnumValueName names[] = {{"exponential", static_cast<int>(EnvelopeShape::Exponential)},
                                              {"linear", static_cast<int>(EnvelopeShape::Linear)}};
    return names;
}

// One ringing partial of a struck metal part: a resonator the layer's signal excites.
struct SoundMode {
    float frequency = 3000.0f; // Hz
    float decay = 0.01f; // seconds for the ring to fall to 1/e
    float gain = 1.0f;

    void fields(FieldVisitor& v);
};

// One block of a clip: a source under an envelope, through an optional filter; with modes, the
// result strikes them and the layer is their ring.
struct SoundLayer {
    SoundSource source = SoundSource::White; // nwave: one N-shaped period
    float start = 0.0f; // seconds into the clip
    float frequency = 1000.0f; // sine: Hz at the start; nwave: 1 / its length
    float endFrequency = 0.0f; // sine: Hz it glides towards (0: no glide)
    float glide = 0.05f; // seconds, the glide's time constant
    SoundFilter filter = SoundFilter::None;
    float cutoff = 1000.0f; // Hz, the filter's corner or centre
    float q = 0.7071f; // the filter's quality
    int stages = 1; // identical filters in a row, for steeper slopes
    float attack = 0.0f; // seconds of linear rise
    float hold = 0.0f; // seconds at full level
    float decay = 0.05f; // exponential: seconds to 1/e; linear: seconds to silence
    EnvelopeShape envelope = EnvelopeShape::Exponential;
    float gain = 1.0f;
    std::vector<SoundMode> modes;

    void fields(FieldVisitor& v);
};

// A short reverb over the summed layers: the room a report or a click is heard in.
struct RoomTail {
    float time = 0.0f; // seconds to fall by 60 dB; 0: a dry clip
    float mix = 0.3f; // level of the tail against the dry sound
    float damping = 4000.0f; // Hz: the tail darkens above this as it dies
    float predelay = 0.01f; // seconds before the first reflections

    void fields(FieldVisitor& v);
};

struct AudioClip {
    std::string name;
    float duration = 0.2f; // seconds; the clip's end fades over its last few milliseconds
    float gain = 1.0f;
    float peak = 0.0f; // when above 0, the clip is scaled so its loudest sample is this
    int seed = 0; // the noise sources' seed, so a description always sounds the same
    std::vector<SoundLayer> layers;
    RoomTail room;

    void fields(FieldVisitor& v);
};

} // namespace engine
