/*
 * Gathers the SDL backend's functions into one constant table and exports a single C function that
 * returns its address.
 */
#include "engine/backend/sdl/SdlArtMasks.h"
#include "engine/backend/sdl/SdlAudioDevice.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlFrameCapture.h"
#include "engine/backend/sdl/SdlGamepad.h"
#include "engine/backend/sdl/SdlWindow.h"

namespace {

// Ownership passes to the caller as a raw pointer, which closeAudio later deletes.
engine::AudioDevice* openAudio() { return engine::sdl::SdlAudioDevice::open().release(); }
void closeAudio(engine::AudioDevice* d) { delete d; }
engine::FrameCapture* frameCapture() { return &engine::sdl::SdlFrameCapture::shared(); }
engine::ArtRasteriser* artMasks() { return &engine::sdl::SdlArtMasks::shared(); }

// Filled by position, so the order must follow BackendEntry's fields.
const engine::sdl::BackendEntry kEntry{
    &engine::sdl::saveScreenshot, &engine::sdl::runWindow, &engine::sdl::startVideo, &openAudio, &closeAudio,
    &engine::sdl::rumbleGamepad, &frameCapture, &artMasks};

} // namespace

extern "C" __attribute__((visibility("default"))) const engine::sdl::BackendEntry* slidelock_sdl_backend() { return &kEntry; }
