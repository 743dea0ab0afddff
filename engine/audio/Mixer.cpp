/*
 * Plays sum into one mono buffer. A play appends a voice under the mutex; each mix, under the same
 * mutex, advances every voice through its samples, drops those that ended and passes the sum
 * through the limiter. A handle pairs a slot with that slot's generation, so it stops matching
 * once its voice is gone, even after the slot is reused.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

void Mixer::load(const AudioClip& clip) { cache_.samples(clip); }

// Reads the voice's own handle, so it must run before that voice is erased or moved.
void Mixer::release(std::size_t voice) { slotTaken_[voices_[voice].handle.index - 1] = false; }

VoiceHandle Mixer::play(const AudioClip& clip, float volume, float pitch, SoundGroup group) {
    // Fetched before locking, so synthesising a new clip does not hold up a mix on another thread.
    ClipCache::Samples samples = cache_.samples(clip);
    // Interpolation needs two neighbouring samples.
    if (samples->size() < 2) return {};
    std::lock_guard lock(mutex_);
    if (voices_.size() >= kMaxVoices) { // the oldest voice gives way
        release(0);
        voices_.erase(voices_.begin());
    }
    // A free slot is certain: each voice holds one, and fewer than kMaxVoices voices remain here.
    const auto slot = static_cast<std::size_t>(std::find(slotTaken_.begin(), slotTaken_.end(), false) - slotTaken_.begin());
    slotTaken_[slot] = true;
    // The first play in slot 0 gets {1, 1}, the next one there {1, 2}.
    const VoiceHandle handle{static_cast<std::uint32_t>(slot + 1), ++generations_[slot]};
    // The floor on the rate keeps the position moving, so the voice ends.
    voices_.push_back({std::move(samples), 0.0, std::max(pitch, 0.01f), volume, group, handle});
    return handle;
}

void Mixer::stop(VoiceHandle voice) {
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < voices_.size(); ++i)
        if (voices_[i].handle == voice) {
            release(i);
            voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

bool Mixer::sounding(VoiceHandle voice) const {
    std::lock_guard lock(mutex_);
    return std::any_of(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.handle == voice; });
}

std::size_t Mixer::voices() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

void Mixer::setGroupVolume(SoundGroup group, float volume) {
    // Clamping alone would let a NaN through into the sum.
    const float v = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    std::lock_guard lock(mutex_);
    groupVolume_[group == SoundGroup::Interface ? 1 : 0] = v;
}

void Mixer::mix(float* out, int frames) {
    std::memset(out, 0, static_cast<std::size_t>(frames) * sizeof(float));
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        const auto& s = *v.samples;
        const float volume = v.volume * groupVolume_[v.group == SoundGroup::Interface ? 1 : 0];
        for (int i = 0; i < frames; ++i) {
            auto idx = static_cast<std::size_t>(v.position);
            if (idx + 1 >= s.size()) {
                // Puts the position where the check after the loop counts the voice as ended.
                v.position = static_cast<double>(s.size());
                break;
            }
            float frac = static_cast<float>(v.position - static_cast<double>(idx));
            out[i] += (s[idx] + (s[idx + 1] - s[idx]) * frac) * volume;
            v.position += v.rate;
        }
    }
    auto ended = [](const Voice& v) { return v.position + 1 >= static_cast<double>(v.samples->size()); };
    // Slots are freed first, because remove_if overwrites the ended voices and their handles.
    for (std::size_t i = 0; i < voices_.size(); ++i)
        if (ended(voices_[i])) release(i);
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), ended), voices_.end());
    limit(out, frames);
}

// Below the knee the sum passes untouched; above it, the gain follows the loudest recent
// sample (instant attack, so no peak slips through) and maps it onto a curve that approaches
// full scale without reaching it; the gain recovers over about a tenth of a second.
void Mixer::limit(float* out, int frames) {
    constexpr float kKnee = 0.7f;
    const float release = std::exp(-1.0f / (0.1f * static_cast<float>(sampleRate_)));
    float level = limiterLevel_;
    for (int i = 0; i < frames; ++i) {
        float x = out[i];
        // An infinite sample would keep the level infinite in later buffers too.
        if (!std::isfinite(x)) x = 0;
        level = std::max(std::fabs(x), level * release);
        if (level > kKnee) {
            float over = (level - kKnee) / (1 - kKnee);
            // A level of 1.0 gives over = 1 and limited of about 0.924; the ceiling is 0.7 + 0.3 *
            // 0.98 = 0.994.
            float limited = kKnee + (1 - kKnee) * 0.98f * std::tanh(over);
            x *= limited / level;
        }
        out[i] = x;
    }
    limiterLevel_ = level;
}

} // namespace engine
