// A surface encoded as PNG or JPEG into memory through SDL_image, so the caller writes the
// file itself and sees every failed step (SDL_image does not report a failed write).
#pragma once
#include <vector>

#include "engine/render/FrameCapture.h"

struct SDL_Surface;

namespace engine::sdl {

// JPEG at this quality, SDL_image's usual choice.
inline constexpr int kJpegQuality = 75;

// False with SDL_image's error set (IMG_GetError) when the encoder fails.
bool encodeSurface(SDL_Surface* surface, FrameCapture::Encoding encoding, std::vector<unsigned char>& out);

} // namespace engine::sdl
