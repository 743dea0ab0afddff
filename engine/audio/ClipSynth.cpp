/*
 * Turns a sound description into samples. `synthesize` adds each layer into one buffer, then
 * applies the room tail, the offset filter, the level and the end fade. The level comes after the
 * tail and the filter because both change the loudest sample. `describeForCache` walks the same
 * description with a visitor to build the text under which `ClipCache` stores the result.
 */
#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "engine/audio/Biquad.h"
#include "engine/audio/Envelope.h"
#include "engine/audio/ModalResonator.h"
#include "engine/audio/Noise.h"
#include "engine/audio/Oscillator.h"
#include "engine/audio/RoomReverb.h"

namespace engine {

namespace {

constexpr double kEndFadeSeconds = 0.005;

// A layer's source, one sample at a time.
class Source {
public:
    Source(const SoundLayer& l, std::uint64_t seed, int rate)
        : kind_(l.source),
          white_(seed),
          pink_(seed),
          sine_(l.frequency, l.endFrequency, l.glide, rate),
          nLength_(1.0 / l.frequency),
          rate_(rate) {}
    // `k` counts samples from the layer's start. The noise and sine sources keep their own
    // position, so this must be called once per sample, in order.
    float next(std::size_t k) {
        if (kind_ == SoundSource::White) return white_.next();
        if (kind_ == SoundSource::Pink) return pink_.next();
        if (kind_ == SoundSource::Sine) return sine_.next();
        if (kind_ == SoundSource::Nwave) return nWave(static_cast<double>(k) / rate_, nLength_);
        return k == 0 ? 1.0f : 0.0f; // impulse
    }

private:
    SoundSource kind_;
    WhiteNoise white_;
    PinkNoise pink_;
    SineSweep sine_;
    double nLength_;
    int rate_;
};

// Adds one layer to `out`, which already holds the earlier ones.
void renderLayer(const SoundLayer& l, std::uint64_t seed, int rate, std::vector<float>& out) {
    const auto n = out.size();
    const auto first = static_cast<std::size_t>(std::max(0.0, static_cast<double>(l.start) * rate));
    if (first >= n) return;
    Envelope env{l.attack, l.hold, l.decay, l.envelope == EnvelopeShape::Linear};
    double seconds = env.length();
    // An N-wave gets room for its whole period even under a shorter envelope.
    if (l.source == SoundSource::Nwave) seconds = std::max(seconds, 1.0 / l.frequency);
    double ring = 0;
    // A mode's decay is its time to 1/e, so after 11.6 decays the ring is down to about 1/100000.
    // The modes ring together, so the longest one decides.
    for (const SoundMode& m : l.modes) ring = std::max(ring, static_cast<double>(m.decay) * 11.6);
    // At 48000 Hz, a start of 0.5 and a length of 0.25 seconds give samples 24000 up to, but not
    // including, 36001.
    std::size_t last = std::min(n, first + static_cast<std::size_t>((seconds + ring) * rate) + 1);

    std::optional<Biquad::Kind> kind;
    if (l.filter == SoundFilter::Lowpass) kind = Biquad::Kind::Lowpass;
    if (l.filter == SoundFilter::Highpass) kind = Biquad::Kind::Highpass;
    if (l.filter == SoundFilter::Bandpass) kind = Biquad::Kind::Bandpass;
    std::vector<Biquad> filters;
    // Without a filter the list stays empty and the signal passes unchanged.
    if (kind)
        for (int s = 0; s < std::clamp(l.stages, 1, 8); ++s) filters.emplace_back(*kind, l.cutoff, l.q, rate);
    std::vector<ModalResonator> modes;
    for (const SoundMode& m : l.modes) modes.emplace_back(m.frequency, m.decay, m.gain, rate);

    Source source(l, seed, rate);
    const double gain = l.gain;
    for (std::size_t i = first; i < last; ++i) {
        std::size_t k = i - first;
        double t = static_cast<double>(k) / rate;
        // The envelope shapes the signal before the filters and modes, so a struck mode rings on
        // after the envelope has closed.
        float x = static_cast<float>(source.next(k) * env.at(t) * gain);
        for (Biquad& f : filters) x = f.process(x);
        if (!modes.empty()) {
            float ringing = 0;
            for (ModalResonator& m : modes) ringing += m.process(x);
            // The ring replaces the signal that struck the modes; it is not mixed with it.
            x = ringing;
        }
        out[i] += x;
    }
}

// Writes the fields in order, so two descriptions give the same text exactly when every
// field is equal (floats in hexadecimal, which round-trips).
class CacheKeyWriter final : public FieldVisitor {
public:
    std::string text;
    void field(std::string_view name, bool& v) override { put(name, v ? "1" : "0"); }
    void field(std::string_view name, int& v) override { put(name, std::to_string(v)); }
    void field(std::string_view name, float& v) override {
        char b[40];
        std::snprintf(b, sizeof b, "%a", static_cast<double>(v));
        put(name, b);
    }
    void field(std::string_view name, std::string& v) override {
        // Only the clip's own name, at depth 0, is left out, so clips that differ in name alone
        // share a key.
        if (depth_ == 0 && name == "name") return;
        // The length in front keeps a text containing ';' or '=' from passing for other fields:
        // "a;b" becomes 3:a;b.
        put(name, std::to_string(v.size()) + ':' + v);
    }
    // A clip has no fields of these types. One added later would need its value written here, or
    // different sounds would share a key.
    void field(std::string_view name, Vector2&) override { put(name, "?"); }
    void field(std::string_view name, Vector3&) override { put(name, "?"); }
    void field(std::string_view name, Quaternion&) override { put(name, "?"); }
    void field(std::string_view name, Ref<GameObject>&) override { put(name, "?"); }
    void field(std::string_view name, Ref<Transform>&) override { put(name, "?"); }
    void componentField(std::string_view name, ComponentRefField&) override { put(name, "?"); }
    void enumField(std::string_view name, EnumField& e) override { put(name, std::to_string(e.get())); }
    void listField(std::string_view name, ListField& list) override {
        // The count goes first and each element gets its own braces; an empty list of layers reads
        // "layers=[0;]".
        put(name, "[" + std::to_string(list.size()));
        ++depth_;
        for (std::size_t i = 0; i < list.size(); ++i) {
            text += '{';
            list.visitElement(i, *this);
            text += '}';
        }
        --depth_;
        text += ']';
    }
    bool enterRecord(std::string_view name) override {
        put(name, "{");
        ++depth_;
        return true;
    }
    void leaveRecord() override {
        --depth_;
        text += '}';
    }
    using FieldVisitor::field;

private:
    void put(std::string_view name, const std::string& v) {
        text.append(name);
        text += '=';
        text += v;
        text += ';';
    }
    int depth_ = 0;
};

} // namespace

std::string describeForCache(const AudioClip& clip) {
    CacheKeyWriter w;
    const_cast<AudioClip&>(clip).fields(w); // the writer only reads
    return w.text;
}

std::vector<float> synthesize(const AudioClip& c, int sampleRate) {
    const double duration = std::clamp(static_cast<double>(c.duration), 0.0, 30.0);
    const auto n = static_cast<std::size_t>(duration * sampleRate);
    std::vector<float> out(n, 0.0f);
    if (n == 0) return out;
    // The clip's seed sits above bit 20 and the layer's number below it. With at most 64 layers
    // the low part reaches 498898, under 2^20, so no two pairs of seed and layer coincide. Clip
    // seed 1 gives 1048577 for layer 0 and 1056496 for layer 1.
    for (std::size_t i = 0; i < c.layers.size(); ++i) {
        // Each layer its own noise, the same on every run.
        std::uint64_t seed = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(c.seed)) << 20) ^ (i * 7919u + 1);
        renderLayer(c.layers[i], seed, sampleRate, out);
    }
    RoomReverb(c.room, sampleRate).apply(out);

    // A gentle high-pass takes out the offset that pink noise and N-waves leave, which would
    // otherwise thump when the clip stops.
    const double pole = std::exp(-6.283185307179586 * 15.0 / sampleRate);
    double prevIn = 0, prevOut = 0;
    for (float& s : out) {
        // For a constant input the difference is 0 and the output shrinks by `pole` each sample,
        // so an offset dies away.
        double y = s - prevIn + pole * prevOut;
        prevIn = s;
        prevOut = y;
        s = static_cast<float>(y);
    }

    double scale = c.gain;
    // A peak replaces the gain: with a loudest sample of 0.5, a peak of 0.9 scales by 1.8. A
    // silent clip keeps the gain, which avoids dividing by zero.
    if (c.peak > 0) {
        float loudest = 0;
        for (float s : out) loudest = std::max(loudest, std::fabs(s));
        if (loudest > 0) scale = static_cast<double>(c.peak) / loudest;
    }
    // At 48000 Hz this is 241 samples; a shorter clip fades over its whole length.
    const auto fade = std::min(n, static_cast<std::size_t>(kEndFadeSeconds * sampleRate) + 1);
    for (std::size_t i = 0; i < n; ++i) {
        double g = scale;
        std::size_t fromEnd = n - 1 - i;
        // The last sample has `fromEnd` 0 and a factor of 0; halfway through the fade the factor
        // is 0.5.
        if (fromEnd < fade)
            g *= 0.5 - 0.5 * std::cos(3.141592653589793 * static_cast<double>(fromEnd) / static_cast<double>(fade));
        // A high gain can push samples past full scale, so they are limited to -1 to 1.
        out[i] = static_cast<float>(std::clamp(out[i] * g, -1.0, 1.0));
    }
    return out;
}

} // namespace engine
