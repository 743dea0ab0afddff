// Off-screen frames and picture encoding for screenshot tools, on SDL's software renderer: no
// display is needed. The target of the last size asked for is kept, with the art rasterised
// for it, so a run of captures at one size draws each one as fast as a frame.
#pragma once
#include <memory>
#include <mutex>

#include "engine/render/FrameCapture.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {
class Engine;
}

namespace engine::sdl {

class SdlRenderer;

class SdlFrameCapture final : public FrameCapture {
public:
    SdlFrameCapture();
    ~SdlFrameCapture() override;

    bool render(const DrawList& list, int width, int height, RgbPicture& out, std::string& error) override;
    bool encode(Encoding encoding, const RgbPicture& picture, std::vector<std::uint8_t>& out, std::string& error) override;
    // Frees the kept target; the next render makes a new one.
    void dropTarget() override;

    // The one the backend module hands out.
    static SdlFrameCapture& shared();

private:
    void freeTarget();
    std::mutex mutex_; // render may be called from several threads
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* target_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
};

// The runner's screenshot: the engine's current frame at the screen's size, rendered off-screen
// as the screen recorder renders its captures (a capture of its own, so its pictures are read
// afresh), encoded as PNG and written whole or not at all (engine/core/WholeFile.h), as the
// recorder writes its files. Returns false and fills `error`, naming the file, when it cannot.
bool saveScreenshot(Engine& engine, const std::string& file, std::string& error);

} // namespace engine::sdl
