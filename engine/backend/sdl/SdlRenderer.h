// Draws a DrawList on an SDL renderer: the accelerated one of the window, or the software one
// of an off-screen surface for screenshots. Texts use SDL_ttf with the DejaVu font.
#pragma once
#include <map>
#include <string>
#include <tuple>

#include "engine/render/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;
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

    void draw(const DrawList& list, int screenHeight);

    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

private:
    void fillPolygon(const float* xy, int points, std::uint32_t rgba);
    void drawItem(const DrawItem& item, int screenHeight);
    SDL_Texture* textTexture(const std::string& text, int size, std::uint32_t rgba, int& w, int& h);
    TTF_Font* font(int size);

    SDL_Renderer* renderer_;
    std::string fontPath_;
    bool fontMissingReported_ = false;
    std::map<int, TTF_Font*> fonts_;
    struct CachedText { SDL_Texture* texture; int w, h; };
    std::map<std::tuple<std::string, int, std::uint32_t>, CachedText> texts_;
};

// Renders the engine's current frame off-screen and saves it as PNG. Returns false and fills
// `error` (naming the file) when it cannot.
bool saveScreenshot(Engine& engine, const std::string& file, std::string& error);

} // namespace engine::sdl
