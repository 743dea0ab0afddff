#include "engine/backend/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include <cstdio>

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
    std::unique_ptr<SdlAudioDevice> d(new SdlAudioDevice);
    want.userdata = d.get();
    d->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (d->device_ == 0) {
        std::fprintf(stderr, "slidelock: no sound device (%s); playing silent\n", SDL_GetError());
        return nullptr;
    }
    // The device opens paused, so nothing is mixed yet: clips are synthesised at its own rate.
    d->mixer_ = std::make_unique<Mixer>(have.freq);
    SDL_PauseAudioDevice(d->device_, 0);
    return d;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (device_) SDL_CloseAudioDevice(device_); // the callback has stopped once this returns
}

void SdlAudioDevice::callback(void* self, unsigned char* stream, int len) {
    static_cast<SdlAudioDevice*>(self)->mixer_->mix(reinterpret_cast<float*>(stream), len / static_cast<int>(sizeof(float)));
}

} // namespace engine::sdl
