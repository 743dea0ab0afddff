// The pictures of a renderer's art files: each SVG document rewritten to the size (and turn) it
// is drawn at, rasterised once through SDL_image's loader and kept as a texture of that renderer.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <vector>

#include <SDL_pixels.h>
#include <SDL_rect.h>
#include <SDL_render.h>
#include <SDL_surface.h>

namespace engine::sdl {

// A turn a picture is rasterised with: the picture stretched to its size, mirrored where the
// flags say, turned `degrees` counter-clockwise, all inside a `boxW` x `boxH` picture.
struct SvgTurn {
    float degrees = 0;
    bool flipX = false, flipY = false;
    int boxW = 0, boxH = 0;
};

// An SVG document's text with its root sized to width x height pixels and told to stretch, as
// the renderer rasterises a part drawn at that size: SDL_image's loader keeps a picture's aspect
// ratio, and a part is drawn stretched to its renderer's size. The viewBox (made from the width
// and height when there is none) keeps the picture's own coordinates. With a turn, the root is
// the turned picture's box and the drawing goes into a group that stretches, mirrors and turns
// it there, so the rasteriser does the turning once. Text that has no <svg> root is returned as
// it is.
// With `crop` (and no turn), only that part of the width x height picture: the root is the
// part's size and its viewBox the part of the picture's own, so the part's pixels are the
// picture's from (crop.x, crop.y) on.
std::string stretchedSvgDocument(const std::string& text, int width, int height, const SvgTurn* turn = nullptr,
                                 const SDL_Rect* crop = nullptr);

class SdlArtCache {
public:
    // A rasterised picture: w x h pixels, made for drawing at drawnW x drawnH turned by `turn`
    // degrees and mirrored by `flips` (1 across, 2 up and down); opaque when no pixel lets
    // anything through. The texture holds only the `shown` box of it (in software, where
    // copying transparent pixels costs as much as any other). `pixels` is a copy of the texture's
    // pixels, kept where a painter draws them (null otherwise).
    struct Picture {
        SDL_Texture* texture;
        SDL_Surface* pixels;
        int w, h, drawnW, drawnH;
        float turn;
        int flips;
        bool opaque;
        SDL_Rect shown;
        SDL_Rect rasterised; // the part of the w x h picture rasterised: all of it but for a crop
        std::uint64_t lastUsed = 0; // the frame it was last asked for in
        std::size_t bytes = 0;      // its texture's pixels, and their copy where one is kept
        bool smoothed = false;      // its texture is smoothed as it is stretched (a stand-in's draw)
    };

    // What the pictures kept may take before the least recently used give way: enough for every
    // picture of a gun scene at a scale-3 phone's size with its smoke and flash at every size
    // they grow through. Pictures asked for in the frame going on are kept whatever they take.
    static constexpr std::size_t kDefaultBudgetBytes = std::size_t{64} << 20;

    // Does not own the renderer. Pictures are made in `textureFormat` where it is known, so a
    // copy needs no conversion; in software only their visible box is kept, and with
    // `keepPixels` a copy of its pixels as well.
    SdlArtCache(SDL_Renderer* renderer, Uint32 textureFormat, bool software, bool keepPixels = false);
    ~SdlArtCache();
    SdlArtCache(const SdlArtCache&) = delete;
    SdlArtCache& operator=(const SdlArtCache&) = delete;

    // The picture of `file` for drawing at w x h, turned and mirrored, rasterised on first use.
    // `visible`, for an upright picture, is the part of it the target shows: a picture far larger
    // than that (a backdrop wider than the screen) is first rasterised only around it, and whole
    // once a frame shows more of it. Throws ContentError naming a file that cannot be opened or
    // rasterised.
    Picture& picture(const std::string& file, int w, int h, float turn = 0, int flips = 0, const SDL_Rect* visible = nullptr);

    // A frame begins: the pictures asked for from now on are this frame's.
    void beginFrame();

    // Whether a turned picture is kept already, is the first of its file (a scene's first
    // frame), or was asked for at this size and turn in `frames` frames in a row, this one
    // included: a part resting at its angle, not a flash's petal or a part in its recoil, whose
    // turn changes from frame to frame. With `frames` 0 every turn is steady.
    bool steadyTurn(const std::string& file, int w, int h, float turn, int flips, int frames);

    // With stand-ins (a page's canvas, whose size steps with its render scale), an upright
    // picture of the file kept at another size of the same shape is drawn in place of the one
    // asked for, stretched as it is drawn, with smoothing: one up to kLargestStandIn times as
    // large serves for good (a step down draws it smaller, not rasterised again), a smaller one
    // only while the sharp picture waits, as at most one picture is rasterised in a frame once
    // its file has a stand-in. Off unless set: every size is rasterised when it is first asked for.
    void setStandIns(bool on) { standIns_ = on; }
    static constexpr double kLargestStandIn = 2.0;
    // Whether the frame going on drew a smaller picture in place of one still to be rasterised:
    // the frames after it must be drawn until none is left, though nothing else changes.
    bool sharpening() const { return smallerStandIns_ > 0; }

    // Sets what the pictures kept may take (kDefaultBudgetBytes unless set).
    void setBudgetBytes(std::size_t bytes) { budgetBytes_ = bytes; }
    std::size_t keptBytes() const { return keptBytes_; }

    // How many times an art file was rasterised since construction (a raster read back from
    // the folder below counts, as its picture is made all the same).
    int rasterisations() const { return rasterisations_; }

    // Where the rasters of large pictures (kRasterKeptPixels or more: a backdrop, a floor) are
    // kept between runs, each under a name made of the SVG document it was rasterised from (as
    // rewritten for its size, turn and crop), its size, its pixel format and SDL_image's
    // version, so a start finds the backdrop it drew the last time instead of rasterising it
    // again. At most kRastersKept files stay, the least recently used going first. Empty (the
    // default) keeps none. The files are written off the frame, on threads of the cache's own.
    void setRasterFolder(std::filesystem::path folder) { rasterFolder_ = std::move(folder); }
    static constexpr long kRasterKeptPixels = 256 * 256;
    static constexpr int kRastersKept = 12;
    // How many pictures were read back from the raster folder rather than rasterised.
    int rastersReadBack() const { return rastersReadBack_; }

private:
    static void forget(Picture& picture);
    // The raster kept for `key`, w x h, or null.
    SDL_Surface* readRaster(const std::string& key, int w, int h);
    void keepRaster(const std::string& key, SDL_Surface* surface);
    void joinRasterWriters();
    // The least recently used pictures not asked for in this frame give way until `adding`
    // more bytes fit in the budget.
    void makeRoom(std::size_t adding);
    Picture* kept(const std::string& file, int w, int h, float turn, int flips);
    // An upright picture of the file at another size of the same shape that covers `visible`
    // (all of it without): the smallest larger one within kLargestStandIn, else the largest
    // smaller one (`larger` says which). Null when there is none.
    Picture* standIn(const std::string& file, int w, int h, const SDL_Rect* visible, bool& larger);

    SDL_Renderer* renderer_;
    Uint32 textureFormat_;
    bool software_;
    bool keepPixels_;
    std::unordered_map<std::string, std::vector<Picture>> pictures_;
    // The turns asked for that are not kept yet: the frame of the last ask and how many
    // frames in a row it was asked in.
    struct TurnAsked {
        std::uint64_t last;
        int frames;
    };
    std::map<std::tuple<std::string, int, int, float, int>, TurnAsked> turnsAsked_;
    std::uint64_t frame_ = 1;
    std::size_t budgetBytes_ = kDefaultBudgetBytes;
    std::size_t keptBytes_ = 0;
    int rasterisations_ = 0;
    std::filesystem::path rasterFolder_;
    std::vector<std::thread> rasterWriters_; // joined before the cache goes
    int rastersReadBack_ = 0;
    bool standIns_ = false;
    int rasterisedThisFrame_ = 0;
    int smallerStandIns_ = 0; // drawn in the frame going on
};

} // namespace engine::sdl
