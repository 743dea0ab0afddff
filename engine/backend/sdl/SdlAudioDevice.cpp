#include "engine/backend/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/backend/sdl/SdlLibraryNoise.h"

namespace engine::sdl {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open() {
    quietLibraryMessages(); // SDL's error below says what failed, in one line
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "slidelock: no sound (%s); playing silent\n", SDL_GetError());
        return nullptr;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = &SdlAudioDevice::callback;
    std::unique_ptr<SdlAudioDevice> d(new SdlAudioDevice(want.freq));
    want.userdata = d.get();
    d->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (d->device_ == 0) {
        std::fprintf(stderr, "slidelock: no sound device (%s); playing silent\n", SDL_GetError());
        return nullptr;
    }
    // The device opens paused, so nothing is mixed yet: clips are synthesised at its own rate.
    d->sampleRate_ = have.freq;
    d->cache_ = ClipCache(have.freq);
    SDL_PauseAudioDevice(d->device_, 0);
    return d;
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::offline(int sampleRate) {
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(sampleRate));
}

SdlAudioDevice::~SdlAudioDevice() {
    if (device_) SDL_CloseAudioDevice(device_);
}

void SdlAudioDevice::load(const AudioClip& clip) { cache_.samples(clip); }

void SdlAudioDevice::play(const AudioClip& clip, float volume, float pitch, SoundGroup group) {
    ClipCache::Samples samples = cache_.samples(clip);
    if (samples->size() < 2) return;
    std::lock_guard lock(mutex_);
    if (voices_.size() >= 32) voices_.erase(voices_.begin()); // the oldest voice gives way
    voices_.push_back({std::move(samples), 0.0, std::max(pitch, 0.01f), volume, group});
}

void SdlAudioDevice::setGroupVolume(SoundGroup group, float volume) {
    const float v = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    std::lock_guard lock(mutex_);
    groupVolume_[group == SoundGroup::Interface ? 1 : 0] = v;
}

void SdlAudioDevice::callback(void* self, unsigned char* stream, int len) {
    static_cast<SdlAudioDevice*>(self)->mix(reinterpret_cast<float*>(stream), len / static_cast<int>(sizeof(float)));
}

void SdlAudioDevice::mix(float* out, int frames) {
    std::memset(out, 0, static_cast<std::size_t>(frames) * sizeof(float));
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        const auto& s = *v.samples;
        const float volume = v.volume * groupVolume_[v.group == SoundGroup::Interface ? 1 : 0];
        for (int i = 0; i < frames; ++i) {
            auto idx = static_cast<std::size_t>(v.position);
            if (idx + 1 >= s.size()) {
                v.position = static_cast<double>(s.size());
                break;
            }
            float frac = static_cast<float>(v.position - static_cast<double>(idx));
            out[i] += (s[idx] + (s[idx + 1] - s[idx]) * frac) * volume;
            v.position += v.rate;
        }
    }
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [](const Voice& v) { return v.position + 1 >= static_cast<double>(v.samples->size()); }),
                  voices_.end());
    limit(out, frames);
}

// Below the knee the sum passes untouched; above it, the gain follows the loudest recent
// sample (instant attack, so no peak slips through) and maps it onto a curve that approaches
// full scale without reaching it; the gain recovers over about a tenth of a second.
void SdlAudioDevice::limit(float* out, int frames) {
    constexpr float kKnee = 0.7f;
    const float release = std::exp(-1.0f / (0.1f * static_cast<float>(sampleRate_)));
    float level = limiterLevel_;
    for (int i = 0; i < frames; ++i) {
        float x = out[i];
        if (!std::isfinite(x)) x = 0;
        level = std::max(std::fabs(x), level * release);
        if (level > kKnee) {
            float over = (level - kKnee) / (1 - kKnee);
            float limited = kKnee + (1 - kKnee) * 0.98f * std::tanh(over);
            x *= limited / level;
        }
        out[i] = x;
    }
    limiterLevel_ = level;
}

} // namespace engine::sdl
