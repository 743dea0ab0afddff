// The art rasteriser the colliders shaped by art use, on SDL_image's SVG loader: each file is
// rasterised once per size, exactly as the renderer stretches it, and its alpha kept.
#pragma once
#include <map>
#include <mutex>
#include <tuple>

#include "engine/render/ArtMask.h"

namespace engine::sdl {

class SdlArtMasks final : public ArtRasteriser {
public:
    std::shared_ptr<const AlphaMask> alphaMask(const std::string& file, int width, int height) override;

    // The one the backend module hands out.
    static SdlArtMasks& shared();

private:
    std::mutex mutex_; // shared by every engine of the process
    std::map<std::tuple<std::string, int, int>, std::shared_ptr<const AlphaMask>> masks_;
};

} // namespace engine::sdl
