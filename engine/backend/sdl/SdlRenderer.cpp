#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/SdlImageEncoding.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <regex>
#include <vector>

#include "engine/core/ContentError.h"
#include "engine/core/ContentPath.h"
#include "engine/core/WholeFile.h"
#include "engine/loop/Engine.h"
#include "engine/render/ArtFile.h"

namespace engine::sdl {

namespace {
SDL_Color toColor(std::uint32_t rgba) {
    return SDL_Color{static_cast<Uint8>(rgba >> 24), static_cast<Uint8>(rgba >> 16), static_cast<Uint8>(rgba >> 8),
                     static_cast<Uint8>(rgba)};
}
constexpr float kPi = 3.14159265f;

// Round shapes drawn rotated are polygons on this many points of a circle.
constexpr int kCirclePoints = 24;
struct UnitCircle {
    float c[kCirclePoints + 1], s[kCirclePoints + 1];
    UnitCircle() {
        for (int i = 0; i <= kCirclePoints; ++i) {
            c[i] = std::cos(2 * kPi * static_cast<float>(i) / kCirclePoints);
            s[i] = std::sin(2 * kPi * static_cast<float>(i) / kCirclePoints);
        }
    }
};
const UnitCircle& unitCircle() {
    static const UnitCircle circle;
    return circle;
}

// How far from upright a shape is, as a quarter turn: 0 or 2 when it is axis-aligned as it
// stands, 1 or 3 when it is axis-aligned with width and height swapped, -1 otherwise.
int quarterTurns(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0) a += 360;
    float q = std::round(a / 90);
    if (std::fabs(a - q * 90) > 0.01f) return -1;
    return static_cast<int>(q) % 4;
}

// A turn a picture is rasterised with: the picture stretched to w x h, mirrored where the flags
// say, turned `degrees` counter-clockwise, all inside a `boxW` x `boxH` picture.
struct Turn {
    float degrees = 0;
    bool flipX = false, flipY = false;
    int boxW = 0, boxH = 0;
};

// The document with its root sized to w x h pixels and told to stretch: SDL_image's loader keeps
// a picture's aspect ratio, and a part is drawn stretched to its renderer's size. The viewBox
// (made from the width and height when there is none) keeps the picture's own coordinates. With
// a turn, the root is the turned picture's box and the drawing goes into a group that stretches,
// mirrors and turns it there, so the rasteriser does the turning once.
std::string stretchedSvg(const std::string& text, int w, int h, const Turn* turn = nullptr) {
    std::size_t root = svgRootOffset(text);
    if (root == std::string::npos) return text;
    std::size_t close = text.find('>', root);
    if (close == std::string::npos) return text;
    std::size_t nameEnd = root + 1;
    while (nameEnd < close && !std::isspace(static_cast<unsigned char>(text[nameEnd])) && text[nameEnd] != '/') ++nameEnd;
    const std::string tag = text.substr(nameEnd, close - nameEnd);
    static const std::regex attribute(R"(([A-Za-z_:][-A-Za-z0-9_:.]*)\s*=\s*("[^"]*"|'[^']*'))");
    std::string kept, width, height, viewBox;
    for (auto it = std::sregex_iterator(tag.begin(), tag.end(), attribute); it != std::sregex_iterator(); ++it) {
        std::string name = (*it)[1], value = (*it)[2].str().substr(1, (*it)[2].length() - 2);
        if (name == "width") width = value;
        else if (name == "height") height = value;
        else if (name == "viewBox") viewBox = value;
        else if (name != "preserveAspectRatio") kept.append(" ").append(it->str());
    }
    if (viewBox.empty() && !width.empty() && !height.empty())
        viewBox.append("0 0 ")
            .append(std::to_string(std::strtof(width.c_str(), nullptr)))
            .append(" ")
            .append(std::to_string(std::strtof(height.c_str(), nullptr)));
    bool selfClosing = close > 0 && text[close - 1] == '/';
    std::string out(text, 0, nameEnd);
    out.append(kept);
    if (!turn || viewBox.empty() || selfClosing) {
        out.append(" width=\"").append(std::to_string(w)).append("\" height=\"").append(std::to_string(h)).append("\"");
        if (!viewBox.empty()) out.append(" viewBox=\"").append(viewBox).append("\" preserveAspectRatio=\"none\"");
        out.append(selfClosing ? "/>" : ">");
        out.append(text, close + 1, std::string::npos);
        return out;
    }
    float vx = 0, vy = 0, vw = 1, vh = 1;
    std::sscanf(viewBox.c_str(), "%f%*[ ,]%f%*[ ,]%f%*[ ,]%f", &vx, &vy, &vw, &vh);
    const std::string W = std::to_string(turn->boxW), H = std::to_string(turn->boxH);
    out.append(" width=\"")
        .append(W)
        .append("\" height=\"")
        .append(H)
        .append("\" viewBox=\"0 0 ")
        .append(W)
        .append(" ")
        .append(H);
    out.append("\" preserveAspectRatio=\"none\">");
    // SVG turns clockwise with y down; the draw list counts counter-clockwise with y up.
    char group[256];
    std::snprintf(group, sizeof group, "<g transform=\"translate(%g %g) rotate(%g) scale(%g %g) translate(%g %g)\">",
                  turn->boxW / 2.0, turn->boxH / 2.0, -turn->degrees, (turn->flipX ? -1.0 : 1.0) * w / vw,
                  (turn->flipY ? -1.0 : 1.0) * h / vh, -(vx + vw / 2.0), -(vy + vh / 2.0));
    std::size_t end = text.rfind("</");
    if (end == std::string::npos || end <= close) end = text.size();
    out.append(group).append(text, close + 1, end - close - 1).append("</g>").append(text, end, std::string::npos);
    return out;
}

// What a freshly rasterised picture shows: the box of its pixels that are not wholly transparent,
// and whether every pixel in it is opaque. Copying only that box, and copying an opaque picture
// without blending, is what the software renderer's frame time goes on.
struct Coverage {
    SDL_Rect box{0, 0, 0, 0};
    bool opaque = false;
};
Coverage coverageOf(SDL_Surface* s) {
    Coverage c;
    c.box = {0, 0, s->w, s->h};
    if (!s->format || s->format->BytesPerPixel != 4 || s->format->Amask == 0) return c;
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return c;
    const Uint32 mask = s->format->Amask;
    int left = s->w, right = -1, top = s->h, bottom = -1;
    bool opaque = true;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            Uint32 a = row[x] & mask;
            if (a != mask) opaque = false;
            if (a == 0) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    c.opaque = opaque;
    if (right >= left) c.box = {left, top, right - left + 1, bottom - top + 1};
    return c;
}

SDL_BlendMode blendOf(const DrawItem& d) {
    if (d.blend == DrawItem::Blend::Additive) return SDL_BLENDMODE_ADD;
    return (d.rgba & 0xff) == 0xff ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}
} // namespace

std::string stretchedSvgDocument(const std::string& text, int width, int height) { return stretchedSvg(text, width, height); }

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::string fontPath) : renderer_(renderer), fontPath_(std::move(fontPath)) {
    if (!TTF_WasInit()) TTF_Init();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        for (Uint32 i = 0; i < info.num_texture_formats; ++i)
            if (SDL_ISPIXELFORMAT_ALPHA(info.texture_formats[i])) {
                textureFormat_ = info.texture_formats[i];
                break;
            }
    }
}

SdlRenderer::~SdlRenderer() {
    for (auto& [k, t] : texts_) SDL_DestroyTexture(t.texture);
    for (auto& [k, sizes] : arts_)
        for (Art& a : sizes) SDL_DestroyTexture(a.texture);
    for (auto& [k, f] : fonts_) TTF_CloseFont(f);
}

TTF_Font* SdlRenderer::font(int size) {
    auto it = fonts_.find(size);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(fontPath_.c_str(), size);
    if (!f && !fontMissingReported_) {
        std::fprintf(stderr, "renderer: cannot open font %s: %s; texts are not drawn\n", fontPath_.c_str(), TTF_GetError());
        fontMissingReported_ = true;
    }
    fonts_[size] = f;
    return f;
}

SDL_Texture* SdlRenderer::textTexture(const std::string& text, int size, std::uint32_t rgba, int& w, int& h) {
    auto key = std::make_tuple(text, size, rgba);
    if (auto it = texts_.find(key); it != texts_.end()) {
        w = it->second.w;
        h = it->second.h;
        return it->second.texture;
    }
    TTF_Font* f = font(size);
    if (!f) return nullptr;
    if (texts_.size() > 256) { // texts change every shot; keep the cache small
        for (auto& [k, t] : texts_) SDL_DestroyTexture(t.texture);
        texts_.clear();
    }
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), toColor(rgba), 0);
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    w = s->w;
    h = s->h;
    SDL_FreeSurface(s);
    if (t) texts_[key] = {t, w, h};
    return t;
}

SdlRenderer::Art& SdlRenderer::art(const std::string& file, int w, int h, float turn, int flips) {
    // A file may be drawn at several sizes at once (two cases of one cartridge at different
    // scales); each size keeps its own picture. Within a few percent a picture is stretched,
    // so a part that jitters by a pixel is not rasterised again every frame. Turned pictures
    // (software only) are kept by their turn as well.
    std::vector<Art>& sizes = arts_[file];
    auto close = [](int want, int have) { return std::abs(want - have) <= std::max(1, have / 20); };
    for (Art& a : sizes)
        if (a.turn == turn && a.flips == flips && close(w, a.drawnW) && close(h, a.drawnH)) return a;
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError("art file " + shownContentPath(file) + ": cannot open it");
    Turn box{turn, (flips & 1) != 0, (flips & 2) != 0, w, h};
    const bool turned = turn != 0 || flips != 0;
    if (turned) {
        const float a = turn * kPi / 180.0f, c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
        box.boxW = std::max(1, static_cast<int>(std::ceil(static_cast<float>(w) * c + static_cast<float>(h) * s)));
        box.boxH = std::max(1, static_cast<int>(std::ceil(static_cast<float>(w) * s + static_cast<float>(h) * c)));
    }
    const std::string svg = stretchedSvg(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), w, h,
                                         turned ? &box : nullptr);
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, box.boxW, box.boxH) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!surface) throw ContentError("art file " + shownContentPath(file) + ": cannot rasterise it: " + IMG_GetError());
    if (textureFormat_ != SDL_PIXELFORMAT_UNKNOWN && surface->format->format != textureFormat_) {
        // In the renderer's own pixel format a copy needs no per-pixel conversion.
        if (SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, textureFormat_, 0)) {
            SDL_FreeSurface(surface);
            surface = converted;
        }
    }
    const Coverage cover = coverageOf(surface);
    Art made{nullptr, surface->w, surface->h, w, h, turn, flips, cover.opaque, {0, 0, surface->w, surface->h}};
    SDL_Surface* kept = surface;
    // In software only the visible box is kept (an accelerated renderer gains nothing from it,
    // and its textured triangles map the whole picture).
    if (software_ && (cover.box.w < surface->w || cover.box.h < surface->h)) {
        auto* first = static_cast<Uint8*>(surface->pixels) + cover.box.y * surface->pitch + cover.box.x * 4;
        if (SDL_Surface* part = SDL_CreateRGBSurfaceWithFormatFrom(first, cover.box.w, cover.box.h, 32, surface->pitch,
                                                                   surface->format->format)) {
            kept = part;
            made.shown = cover.box;
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, kept);
    made.texture = texture;
    if (kept != surface) SDL_FreeSurface(kept);
    SDL_FreeSurface(surface);
    if (!texture) throw ContentError("art file " + shownContentPath(file) + ": no texture for it: " + SDL_GetError());
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    ++artRasterisations_;
    if (sizes.size() >= 16) { // a size that keeps changing: the oldest picture gives way
        SDL_DestroyTexture(sizes.front().texture);
        sizes.erase(sizes.begin());
    }
    sizes.push_back(made);
    return sizes.back();
}

const std::vector<SdlRenderer::Span>& SdlRenderer::spans(DrawItem::Kind kind, int w, int h) {
    std::uint64_t key =
        (static_cast<std::uint64_t>(kind) << 60) | (static_cast<std::uint64_t>(w) << 30) | static_cast<std::uint64_t>(h);
    auto it = spans_.find(key);
    if (it != spans_.end()) return it->second;
    if (spans_.size() > 4096) spans_.clear(); // sizes animate; keep the cache bounded
    std::vector<Span>& out = spans_[key];
    float fw = static_cast<float>(w), fh = static_cast<float>(h);
    float r = std::min(fw, fh) * 0.3f; // a rounded box's corner radius
    for (int row = 0; row < h; ++row) {
        float py = static_cast<float>(row) + 0.5f; // pixels are covered where their centre is
        float half; // the half width of the shape on this row, measured from its edge inward
        float inset;
        if (kind == DrawItem::Kind::Circle) {
            float dy = (py - fh / 2) / (fh / 2);
            half = fw / 2 * std::sqrt(std::max(0.0f, 1 - dy * dy));
            inset = fw / 2 - half;
        } else {
            float dy = py < r ? r - py : py > fh - r ? py - (fh - r) : 0;
            half = std::sqrt(std::max(0.0f, r * r - dy * dy));
            inset = r - half;
        }
        int first = std::max(0, static_cast<int>(std::ceil(inset - 0.5f)));
        if (2 * first >= w) first = w; // nothing on this row
        if (!out.empty() && out.back().inset == first && out.back().row + out.back().rows == row) ++out.back().rows;
        else out.push_back({row, 1, first});
    }
    return out;
}

void SdlRenderer::flush() {
    if (batch_ == Batch::Rects && !rects_.empty()) {
        SDL_Color c = toColor(batchRgba_);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_SetRenderDrawBlendMode(renderer_, batchBlend_);
        SDL_RenderFillRects(renderer_, rects_.data(), static_cast<int>(rects_.size()));
    } else if (batch_ == Batch::Triangles && !indices_.empty()) {
        SDL_SetRenderDrawBlendMode(renderer_, batchBlend_);
        SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
    }
    rects_.clear();
    vertices_.clear();
    indices_.clear();
    batch_ = Batch::None;
}

void SdlRenderer::addRects(const DrawItem& d, float cx, float cy, float w, float h, SDL_BlendMode blend) {
    int x0 = static_cast<int>(std::lround(cx - w / 2)), y0 = static_cast<int>(std::lround(cy - h / 2));
    int pw = static_cast<int>(std::lround(cx + w / 2)) - x0, ph = static_cast<int>(std::lround(cy + h / 2)) - y0;
    if (pw <= 0 || ph <= 0) return;
    startRects(d.rgba, blend);
    if (d.kind == DrawItem::Kind::Box) {
        rects_.push_back({x0, y0, pw, ph});
        return;
    }
    for (const Span& s : spans(d.kind, pw, ph))
        if (2 * s.inset < pw) rects_.push_back({x0 + s.inset, y0 + s.row, pw - 2 * s.inset, s.rows});
}

void SdlRenderer::startRects(std::uint32_t rgba, SDL_BlendMode blend) {
    if (batch_ == Batch::Rects && batchBlend_ == blend && batchRgba_ == rgba) return;
    flush();
    batch_ = Batch::Rects;
    batchBlend_ = blend;
    batchRgba_ = rgba;
}

void SdlRenderer::addPolygon(const DrawItem& d, float cx, float cy, SDL_BlendMode blend) {
    float a = -d.angle * kPi / 180.0f, ca = std::cos(a), sa = std::sin(a);
    points_.clear();
    auto point = [&](float x, float y) { points_.push_back({cx + x * ca - y * sa, cy + x * sa + y * ca}); };
    const UnitCircle& u = unitCircle();
    float hw = d.width / 2, hh = d.height / 2;
    switch (d.kind) {
    case DrawItem::Kind::Circle:
        for (int i = 0; i < kCirclePoints; ++i) point(hw * u.c[i], hh * u.s[i]);
        break;
    case DrawItem::Kind::RoundedBox: {
        // One convex outline: four quarter arcs joined by the straight sides.
        float r = std::min(std::fabs(d.width), std::fabs(d.height)) * 0.3f;
        float dx = std::copysign(std::fabs(hw) - r, hw), dy = std::copysign(std::fabs(hh) - r, hh);
        const float centres[4][2] = {{dx, dy}, {-dx, dy}, {-dx, -dy}, {dx, -dy}};
        constexpr int perQuarter = kCirclePoints / 4;
        for (int q = 0; q < 4; ++q)
            for (int i = q * perQuarter; i <= (q + 1) * perQuarter; ++i)
                point(centres[q][0] + r * u.c[i], centres[q][1] + r * u.s[i]);
        break;
    }
    default:
        point(-hw, -hh);
        point(hw, -hh);
        point(hw, hh);
        point(-hw, hh);
        break;
    }
    if (software_) {
        // The software renderer fills a triangle by testing every pixel of its bounding box, and
        // a fan's thin triangles test the same pixels many times: one span per row is far less.
        startRects(d.rgba, blend);
        scanConvex();
        return;
    }
    if (batch_ != Batch::Triangles || batchBlend_ != blend) {
        flush();
        batch_ = Batch::Triangles;
        batchBlend_ = blend;
    }
    SDL_Color c = toColor(d.rgba);
    const int first = static_cast<int>(vertices_.size());
    for (const SDL_FPoint& p : points_) vertices_.push_back({p, c, {0, 0}});
    const int last = static_cast<int>(vertices_.size());
    for (int i = first + 1; i + 1 < last; ++i) indices_.insert(indices_.end(), {first, i, i + 1}); // a fan: the shapes are convex
}

void SdlRenderer::scanConvex() {
    const std::size_t n = points_.size();
    if (n < 3) return;
    float top = points_[0].y, bottom = points_[0].y;
    for (const SDL_FPoint& p : points_) top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    // Pixels are covered where their centre is, as the renderer's own triangles do.
    int firstRow = static_cast<int>(std::ceil(top - 0.5f)), endRow = static_cast<int>(std::ceil(bottom - 0.5f));
    const std::size_t runStart = rects_.size();
    for (int row = firstRow; row < endRow; ++row) {
        float y = static_cast<float>(row) + 0.5f, left = 1e30f, right = -1e30f;
        for (std::size_t i = 0; i < n; ++i) {
            const SDL_FPoint& p = points_[i];
            const SDL_FPoint& q = points_[(i + 1) % n];
            if ((p.y <= y) == (q.y <= y)) continue; // the edge does not cross this row
            float x = p.x + (y - p.y) * (q.x - p.x) / (q.y - p.y);
            left = std::min(left, x), right = std::max(right, x);
        }
        int x0 = static_cast<int>(std::ceil(left - 0.5f)), x1 = static_cast<int>(std::ceil(right - 0.5f));
        if (x1 <= x0) continue;
        // Rows with the same span merge into one rectangle.
        if (rects_.size() > runStart) {
            SDL_Rect& last = rects_.back();
            if (last.x == x0 && last.w == x1 - x0 && last.y + last.h == row) {
                ++last.h;
                continue;
            }
        }
        rects_.push_back({x0, row, x1 - x0, 1});
    }
}

void SdlRenderer::drawArt(const DrawItem& d, float cx, float cy) {
    int w = static_cast<int>(std::lround(std::fabs(d.width))), h = static_cast<int>(std::lround(std::fabs(d.height)));
    if (w <= 0 || h <= 0) return;
    Uint8 alpha = static_cast<Uint8>(d.rgba & 0xff);
    const bool upright = quarterTurns(d.angle) == 0 && d.width > 0 && d.height > 0;
    // In software a large turned picture (a part at rest at its angle) is rasterised turned once
    // and then copied; small ones (spinning cases, a flash's petals) change their turn every
    // frame and are turned by the renderer instead.
    constexpr int kTurnedRasterArea = 64 * 64;
    const bool rasterTurned = software_ && !upright && w * h >= kTurnedRasterArea;
    float turn = 0;
    int flips = 0;
    if (rasterTurned) {
        turn = std::round(std::fmod(d.angle, 360.0f) * 10.0f) / 10.0f; // a tenth of a degree is under a pixel
        flips = (d.width < 0 ? 1 : 0) | (d.height < 0 ? 2 : 0);
    }
    Art& a = art(d.art, w, h, turn, flips);
    // One picture serves both blends (a glow's petal may also be drawn plainly); an opaque one
    // drawn at full strength is copied.
    SDL_BlendMode blend = d.blend == DrawItem::Blend::Additive ? SDL_BLENDMODE_ADD
                          : a.opaque && alpha == 0xff          ? SDL_BLENDMODE_NONE
                                                               : SDL_BLENDMODE_BLEND;
    SDL_SetTextureBlendMode(a.texture, blend);
    if (upright || rasterTurned) {
        // Upright art is copied straight: its picture was rasterised at the size it is drawn at.
        SDL_SetTextureAlphaMod(a.texture, alpha);
        int dw = upright ? w : a.w, dh = upright ? h : a.h;
        if (std::abs(a.w - dw) <= 1 && std::abs(a.h - dh) <= 1) dw = a.w, dh = a.h;
        int x0 = static_cast<int>(std::lround(cx - static_cast<float>(dw) / 2)),
            y0 = static_cast<int>(std::lround(cy - static_cast<float>(dh) / 2));
        // The kept box of the picture, stretched as the whole picture is.
        float sx = static_cast<float>(dw) / static_cast<float>(a.w), sy = static_cast<float>(dh) / static_cast<float>(a.h);
        SDL_Rect dst{x0 + static_cast<int>(std::lround(static_cast<float>(a.shown.x) * sx)),
                     y0 + static_cast<int>(std::lround(static_cast<float>(a.shown.y) * sy)),
                     static_cast<int>(std::lround(static_cast<float>(a.shown.w) * sx)),
                     static_cast<int>(std::lround(static_cast<float>(a.shown.h) * sy))};
        SDL_RenderCopy(renderer_, a.texture, nullptr, &dst);
        return;
    }
    SDL_SetTextureAlphaMod(a.texture, alpha);
    if (software_) {
        // The software renderer rotates the picture once into a scratch surface and blits it:
        // several times faster than its textured triangles, which blend pixel by pixel. The kept
        // box turns about the whole picture's centre, and mirrors to the other side with it.
        float W = std::fabs(d.width), H = std::fabs(d.height);
        float sx = W / static_cast<float>(a.w), sy = H / static_cast<float>(a.h);
        bool flipX = d.width < 0, flipY = d.height < 0;
        float ox = static_cast<float>(flipX ? a.w - a.shown.x - a.shown.w : a.shown.x);
        float oy = static_cast<float>(flipY ? a.h - a.shown.y - a.shown.h : a.shown.y);
        SDL_FRect dst{cx - W / 2 + ox * sx, cy - H / 2 + oy * sy, static_cast<float>(a.shown.w) * sx,
                      static_cast<float>(a.shown.h) * sy};
        SDL_FPoint centre{cx - dst.x, cy - dst.y};
        int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyExF(renderer_, a.texture, nullptr, &dst, -d.angle, &centre, static_cast<SDL_RendererFlip>(flip));
        return;
    }
    SDL_SetTextureAlphaMod(a.texture, 0xff);
    float ang = -d.angle * kPi / 180.0f, ca = std::cos(ang), sa = std::sin(ang);
    float hw = d.width / 2, hh = d.height / 2;
    SDL_Color c{0xff, 0xff, 0xff, alpha};
    SDL_Vertex v[4];
    const float corners[4][4] = {{-hw, -hh, 0, 0}, {hw, -hh, 1, 0}, {hw, hh, 1, 1}, {-hw, hh, 0, 1}};
    for (int i = 0; i < 4; ++i) {
        float x = corners[i][0], y = corners[i][1];
        v[i] = {{cx + x * ca - y * sa, cy + x * sa + y * ca}, c, {corners[i][2], corners[i][3]}};
    }
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, a.texture, v, 4, idx, 6);
}

void SdlRenderer::drawItem(const DrawItem& d, float screenHeight) {
    float cx = d.x, cy = screenHeight - d.y; // SDL's y runs down
    switch (d.kind) {
    case DrawItem::Kind::Box:
    case DrawItem::Kind::Circle:
    case DrawItem::Kind::RoundedBox: {
        if ((d.rgba & 0xff) == 0) return; // invisible whether blended or added
        SDL_BlendMode blend = blendOf(d);
        int turns = d.kind == DrawItem::Kind::Circle && std::fabs(std::fabs(d.width) - std::fabs(d.height)) < 0.5f
                        ? 0
                        : quarterTurns(d.angle);
        float w = std::fabs(d.width), h = std::fabs(d.height);
        if (turns < 0) addPolygon(d, cx, cy, blend);
        else if (turns % 2 == 0) addRects(d, cx, cy, w, h, blend);
        else addRects(d, cx, cy, h, w, blend);
        break;
    }
    case DrawItem::Kind::Text: {
        flush();
        int w = 0, h = 0;
        SDL_Texture* t = textTexture(d.text, d.fontSize, d.rgba, w, h);
        if (!t) return;
        const float left = d.align == DrawItem::Align::Left ? cx - d.width / 2 : cx - static_cast<float>(w) / 2;
        SDL_FRect dst{left, cy - static_cast<float>(h) / 2, static_cast<float>(w), static_cast<float>(h)};
        SDL_RenderCopyF(renderer_, t, nullptr, &dst);
        break;
    }
    case DrawItem::Kind::Art:
        flush();
        drawArt(d, cx, cy);
        break;
    }
}

bool SdlRenderer::coversTarget(const DrawItem& d, float screenHeight) {
    if (d.kind != DrawItem::Kind::Art || d.blend != DrawItem::Blend::Alpha || (d.rgba & 0xff) != 0xff) return false;
    if (quarterTurns(d.angle) != 0 || d.width <= 0 || d.height <= 0) return false;
    int tw = 0, th = 0;
    if (SDL_GetRendererOutputSize(renderer_, &tw, &th) != 0) return false;
    int w = static_cast<int>(std::lround(d.width)), h = static_cast<int>(std::lround(d.height));
    if (w <= 0 || h <= 0) return false;
    const Art& a = art(d.art, w, h);
    if (!a.opaque) return false;
    // Where the copy of an upright picture puts it (drawArt).
    if (std::abs(a.w - w) <= 1 && std::abs(a.h - h) <= 1) w = a.w, h = a.h;
    int x0 = static_cast<int>(std::lround(d.x - static_cast<float>(w) / 2));
    int y0 = static_cast<int>(std::lround(screenHeight - d.y - static_cast<float>(h) / 2));
    return x0 <= 0 && y0 <= 0 && x0 + w >= tw && y0 + h >= th;
}

void SdlRenderer::draw(const DrawList& list, int screenHeight) {
    batch_ = Batch::None;
    try {
        // A first picture that is opaque and covers the whole target (a backdrop) leaves none of
        // the clear colour to be seen: in software the clear costs as much as copying a frame.
        if (list.items.empty() || !coversTarget(list.items.front(), static_cast<float>(screenHeight))) {
            SDL_Color c = toColor(list.clearRgba);
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
            SDL_RenderClear(renderer_);
        }
        for (const DrawItem& d : list.items) drawItem(d, static_cast<float>(screenHeight));
    } catch (...) {
        rects_.clear();
        vertices_.clear();
        indices_.clear();
        batch_ = Batch::None;
        throw;
    }
    flush();
}

namespace {

// SDL_image leaves a failed write to its file unreported (a full disk gives an empty file and
// success), so the picture is encoded in memory and written here whole or not at all.
bool writeWhole(const std::string& file, const std::vector<unsigned char>& bytes, std::string& error) {
    std::string why = writeWholeFile(file, {std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())});
    if (!why.empty()) error = "screenshot " + file + ": cannot be written: " + why;
    return why.empty();
}

} // namespace

bool saveScreenshot(Engine& engine, const std::string& file, std::string& error) {
    int w = engine.screenWidth(), h = engine.screenHeight();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        error = "screenshot " + file + ": cannot create a " + std::to_string(w) + "x" + std::to_string(h) +
                " surface: " + SDL_GetError();
        return false;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        error = "screenshot " + file + ": no software renderer: " + SDL_GetError();
        SDL_FreeSurface(surface);
        return false;
    }
    try {
        SdlRenderer renderer(r);
        renderer.draw(buildDrawList(engine), h);
        SDL_RenderPresent(r);
    } catch (const std::exception& e) {
        error = "screenshot " + file + ": " + e.what();
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(surface);
        return false;
    }
    SDL_DestroyRenderer(r);
    // Blending leaves destination alpha below 0xff; a saved frame is opaque.
    auto* px = static_cast<Uint32*>(surface->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[y * (surface->pitch / 4) + x] |= 0xff000000u;
    std::vector<unsigned char> png;
    bool ok = encodeSurface(surface, FrameCapture::Encoding::Png, png);
    if (!ok) error = "screenshot " + file + ": " + IMG_GetError();
    SDL_FreeSurface(surface);
    return ok && writeWhole(file, png, error);
}

} // namespace engine::sdl
