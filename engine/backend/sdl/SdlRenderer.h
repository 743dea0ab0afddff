// Draws a DrawList on an SDL renderer: the accelerated one of the window, or the software one
// of an off-screen surface for screenshots. Texts use SDL_ttf with the DejaVu font (an
// SdlTextCache); art files
// come from an SdlArtCache (rasterised at the size they are drawn at), flat shapes go through an
// SdlShapeBatch.
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include <SDL_render.h>

#include "engine/backend/sdl/SdlArtCache.h"
#include "engine/backend/sdl/SdlShapeBatch.h"
#include "engine/backend/sdl/SdlSurfacePainter.h"
#include "engine/backend/sdl/SdlTextCache.h"
#include "engine/render/DrawList.h"

namespace engine::sdl {

class SdlRenderer {
public:
    // Does not own the renderer. A missing font leaves texts out and says so once on stderr.
    explicit SdlRenderer(SDL_Renderer* renderer, std::string fontPath = kDefaultFont);
    // A software renderer made on `target` (SDL_CreateSoftwareRenderer): the clear, the shapes
    // and the opaque pictures are written straight into the surface (SdlSurfacePainter) where
    // it is ARGB8888, to the same pixels. Owns neither.
    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* target, std::string fontPath = kDefaultFont);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Throws ContentError naming an art file that cannot be rasterised.
    void draw(const DrawList& list, int screenHeight);

    // Whether a picture drawn mostly off the target (a backdrop wider than the screen) is first
    // rasterised only around what the target shows (the default: a quicker first frame, and
    // less memory), or always whole. A crop's pixels may differ from the whole picture's by one
    // step of a channel where an edge is smoothed; an off-screen capture rasterises whole.
    void setCropsLargePictures(bool crops) { cropsLargePictures_ = crops; }

    // In software a large turned picture is rasterised turned, and then copied. With `frames`
    // above 0 only the first picture of its file, or once it has kept its size and turn for
    // that many frames in a row (a part at rest at its angle); until then, and for the pictures
    // whose turn changes every frame (a flash's petals, a spinning case, a part in its recoil),
    // the upright picture is turned as it is drawn, as a small one always is. The default, 0, rasterises every turn at once: an off-screen capture
    // draws each frame as if it were the only one. A window's frames use kWindowSteadyTurnFrames.
    void setSteadyTurnFrames(int frames) { steadyTurnFrames_ = frames; }
    static constexpr int kWindowSteadyTurnFrames = 3;

    // Whether pictures kept at another size stand in for the one asked for (SdlArtCache::setStandIns;
    // a page's canvas, whose size steps with its render scale). Off unless set.
    void setArtStandIns(bool on) {
        arts_->setStandIns(on);
        standIns_ = on;
    }
    // Whether the last frame drew a picture standing in for a sharper one still to come.
    bool artSharpening() const { return arts_->sharpening(); }
    // The same for texts kept at another font size (SdlTextCache::setStandIns). Off unless set.
    void setTextStandIns(bool on) {
        texts_->setStandIns(on);
        textStandIns_ = on;
    }
    bool textSharpening() const { return texts_->sharpening(); }
    // How many texts were rendered since construction.
    int textRenderings() const { return texts_->renderings(); }

    // How many times an art file was rasterised since construction.
    int artRasterisations() const { return arts_->rasterisations(); }
    // Where the rasters of large pictures are kept between runs (SdlArtCache::setRasterFolder);
    // empty, the default, keeps none.
    void setRasterFolder(std::filesystem::path folder) { arts_->setRasterFolder(std::move(folder)); }

    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

private:
    void drawItem(const DrawItem& item, float screenHeight);
    // Whether the item is an opaque picture drawn over every pixel of the target.
    bool coversTarget(const DrawItem& item, float screenHeight);
    void drawArt(const DrawItem& item, float cx, float cy);
    // The part of a w x h picture centred at (cx, cy) that falls on the target, in the picture's
    // pixels; false when none does.
    bool visiblePart(float cx, float cy, int w, int h, SDL_Rect& part);
    SDL_Renderer* renderer_;
    bool software_ = false;
    bool cropsLargePictures_ = true;
    int steadyTurnFrames_ = 0;
    bool standIns_ = false;
    bool textStandIns_ = false;
    Uint32 textureFormat_ = SDL_PIXELFORMAT_UNKNOWN; // the renderer's first format with alpha
    std::unique_ptr<SdlSurfacePainter> painter_; // software on a surface of ours only
    std::unique_ptr<SdlArtCache> arts_;
    std::unique_ptr<SdlShapeBatch> shapes_;
    std::unique_ptr<SdlTextCache> texts_;
};

} // namespace engine::sdl
