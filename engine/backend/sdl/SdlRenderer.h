// Draws a DrawList on an SDL renderer: the accelerated one of the window, or the software one
// of an off-screen surface for screenshots. Texts use SDL_ttf with the DejaVu font; art files
// are rasterised through SDL_image's SVG loader at the size they are drawn at.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include <SDL_blendmode.h>
#include <SDL_rect.h>
#include <SDL_render.h>

#include "engine/render/DrawList.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {
class Engine;
}

namespace engine::sdl {

class SdlRenderer {
public:
    // Does not own the renderer. A missing font leaves texts out and says so once on stderr.
    explicit SdlRenderer(SDL_Renderer* renderer, std::string fontPath = kDefaultFont);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Throws ContentError naming an art file that cannot be rasterised.
    void draw(const DrawList& list, int screenHeight);

    // How many times an art file was rasterised since construction.
    int artRasterisations() const { return artRasterisations_; }

    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

private:
    // Shapes wait in one of two batches until something else must be drawn over them: runs of
    // rectangles of one colour (shapes as spans of rows) or triangles with one blend (rotated
    // shapes on an accelerated renderer, in one geometry call).
    enum class Batch { None, Rects, Triangles };
    // A row band of a round shape's spans: rows [row, row + rows) start `inset` pixels in.
    struct Span {
        int row, rows, inset;
    };
    // A rasterised picture: w x h pixels, made for drawing at drawnW x drawnH turned by `turn`
    // degrees and mirrored by `flips` (1 across, 2 up and down); opaque when no pixel lets
    // anything through. The texture holds only the `shown` box of it (in software, where
    // copying transparent pixels costs as much as any other).
    struct Art {
        SDL_Texture* texture;
        int w, h, drawnW, drawnH;
        float turn;
        int flips;
        bool opaque;
        SDL_Rect shown;
    };
    struct CachedText {
        SDL_Texture* texture;
        int w, h;
    };

    void drawItem(const DrawItem& item, float screenHeight);
    // Whether the item is an opaque picture drawn over every pixel of the target.
    bool coversTarget(const DrawItem& item, float screenHeight);
    void addRects(const DrawItem& item, float cx, float cy, float w, float h, SDL_BlendMode blend);
    void startRects(std::uint32_t rgba, SDL_BlendMode blend);
    // A rotated shape as the convex outline in points_: triangles on the GPU, spans in software.
    void addPolygon(const DrawItem& item, float cx, float cy, SDL_BlendMode blend);
    void scanConvex();
    void drawArt(const DrawItem& item, float cx, float cy);
    void flush();
    const std::vector<Span>& spans(DrawItem::Kind kind, int w, int h);
    Art& art(const std::string& file, int w, int h, float turn = 0, int flips = 0);
    SDL_Texture* textTexture(const std::string& text, int size, std::uint32_t rgba, int& w, int& h);
    TTF_Font* font(int size);

    SDL_Renderer* renderer_;
    std::string fontPath_;
    bool fontMissingReported_ = false;
    std::map<int, TTF_Font*> fonts_;
    std::map<std::tuple<std::string, int, std::uint32_t>, CachedText> texts_;
    std::unordered_map<std::uint64_t, std::vector<Span>> spans_;
    std::unordered_map<std::string, std::vector<Art>> arts_;
    int artRasterisations_ = 0;

    Batch batch_ = Batch::None;
    SDL_BlendMode batchBlend_ = SDL_BLENDMODE_NONE;
    std::uint32_t batchRgba_ = 0;
    std::vector<SDL_Rect> rects_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<SDL_FPoint> points_;
    bool software_ = false;
    Uint32 textureFormat_ = SDL_PIXELFORMAT_UNKNOWN; // the renderer's first format with alpha
};

// An SVG document's text with its root sized to width x height pixels and told to stretch, as
// the renderer rasterises a part drawn at that size.
std::string stretchedSvgDocument(const std::string& text, int width, int height);

// Renders the engine's current frame off-screen and saves it as PNG. Returns false and fills
// `error` (naming the file) when it cannot.
bool saveScreenshot(Engine& engine, const std::string& file, std::string& error);

} // namespace engine::sdl
