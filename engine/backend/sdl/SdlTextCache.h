// The textures of a renderer's texts: each text rendered with SDL_ttf once at its font size and
// colour and kept, the font file read once and each of its sizes opened once.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <SDL_render.h>

typedef struct _TTF_Font TTF_Font;

namespace engine::sdl {

class SdlTextCache {
public:
    // A rendered text: its texture, w x h pixels, rendered at font size `size`.
    struct Text {
        SDL_Texture* texture;
        int w, h, size;
        bool smoothed = false; // its texture is smoothed as it is stretched (a stand-in's draw)
    };

    // More texts than this kept (the stock's count changes every shot) and they all go.
    static constexpr std::size_t kMostKept = 256;

    // Does not own the renderer. A font file that cannot be read leaves texts out and says so
    // once on stderr.
    SdlTextCache(SDL_Renderer* renderer, std::string fontPath);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    // The texture of `text` in colour `rgba` for drawing at font size `size`, rendered on first
    // use, and in `drawnW` x `drawnH` the size to draw it at: its own, or for a stand-in its own
    // stretched by the ratio of the font sizes. Null when there is no font, or the text renders
    // to nothing (an empty text).
    Text* text(const std::string& text, int size, std::uint32_t rgba, int& drawnW, int& drawnH);

    // A frame begins: the texts asked for from now on are this frame's.
    void beginFrame();

    // With stand-ins (a page's canvas, whose size steps with its render scale), a text kept in
    // the same colour at another font size is drawn in place of the size asked for, stretched,
    // with smoothing: one up to kLargestStandIn times as large serves for good (a step down
    // draws it smaller, not rendered again), a smaller one only while the sharp text waits, as
    // at most one text is rendered in a frame once it has a stand-in. Off unless set: every
    // size is rendered when it is first asked for.
    void setStandIns(bool on) { standIns_ = on; }
    static constexpr double kLargestStandIn = 2.0;
    // Whether the frame going on drew a smaller text in place of one still to be rendered.
    bool sharpening() const { return smallerStandIns_ > 0; }

    // How many texts were rendered, and font sizes opened, since construction.
    int renderings() const { return renderings_; }
    int fontsOpened() const { return fontsOpened_; }

private:
    TTF_Font* font(int size);
    void forgetAll();
    // A text kept in the colour at another size: the smallest larger one within
    // kLargestStandIn, else the largest smaller one (`larger` says which). Null when none is.
    Text* standIn(const std::string& text, int size, std::uint32_t rgba, bool& larger);

    SDL_Renderer* renderer_;
    std::string fontPath_;
    std::vector<unsigned char> fontBytes_; // the font file, read on the first text
    bool fontRead_ = false;
    bool fontMissingReported_ = false;
    std::map<int, TTF_Font*> fonts_; // null for a size that could not be opened
    // By text and colour first, so the sizes kept of one text sit together.
    std::map<std::tuple<std::string, std::uint32_t, int>, Text> texts_;
    bool standIns_ = false;
    int renderedThisFrame_ = 0;
    int smallerStandIns_ = 0; // drawn in the frame going on
    int renderings_ = 0;
    int fontsOpened_ = 0;
};

} // namespace engine::sdl
