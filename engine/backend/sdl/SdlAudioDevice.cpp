#include "engine/backend/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/audio/ClipSynth.h"

namespace engine::sdl {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open() {
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "slidelock: no sound (%s); playing silent\n", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlAudioDevice> d(new SdlAudioDevice());
    SDL_AudioSpec want{}, have{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = &SdlAudioDevice::callback;
    want.userdata = d.get();
    d->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (d->device_ == 0) {
        std::fprintf(stderr, "slidelock: no sound device (%s); playing silent\n", SDL_GetError());
        return nullptr;
    }
    d->sampleRate_ = have.freq;
    SDL_PauseAudioDevice(d->device_, 0);
    return d;
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::offline(int sampleRate) {
    std::unique_ptr<SdlAudioDevice> d(new SdlAudioDevice());
    d->sampleRate_ = sampleRate;
    return d;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (device_) SDL_CloseAudioDevice(device_);
}

void SdlAudioDevice::play(const AudioClip& clip, float volume, float pitch) {
    char key[192];
    std::string_view kind = enumText(clip.kind);
    std::snprintf(key, sizeof key, "|%.*s|%g|%g|%g|%g|%g", static_cast<int>(kind.size()), kind.data(), static_cast<double>(clip.duration),
                  static_cast<double>(clip.frequency), static_cast<double>(clip.attack), static_cast<double>(clip.decay),
                  static_cast<double>(clip.gain));
    std::string k = clip.name + key;
    std::shared_ptr<const std::vector<float>> samples;
    {
        auto it = cache_.find(k);
        if (it == cache_.end()) it = cache_.emplace(k, std::make_shared<std::vector<float>>(synthesize(clip, sampleRate_))).first;
        samples = it->second;
    }
    std::lock_guard lock(mutex_);
    if (voices_.size() >= 32) voices_.erase(voices_.begin());  // the oldest voice gives way
    voices_.push_back({samples, 0.0, std::max(pitch, 0.01f), volume});
}

void SdlAudioDevice::callback(void* self, unsigned char* stream, int len) {
    static_cast<SdlAudioDevice*>(self)->mix(reinterpret_cast<float*>(stream), len / static_cast<int>(sizeof(float)));
}

void SdlAudioDevice::mix(float* out, int frames) {
    std::memset(out, 0, static_cast<std::size_t>(frames) * sizeof(float));
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        const auto& s = *v.samples;
        for (int i = 0; i < frames; ++i) {
            auto idx = static_cast<std::size_t>(v.position);
            if (idx + 1 >= s.size()) { v.position = static_cast<double>(s.size()); break; }
            float frac = static_cast<float>(v.position - static_cast<double>(idx));
            out[i] += (s[idx] + (s[idx + 1] - s[idx]) * frac) * v.volume;
            v.position += v.rate;
        }
    }
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [](const Voice& v) { return v.position + 1 >= static_cast<double>(v.samples->size()); }),
                  voices_.end());
    for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

} // namespace engine::sdl
