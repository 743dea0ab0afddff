#include "engine/backend/sdl/SdlArtCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/ContentError.h"
#include "engine/core/ContentPath.h"
#include "engine/core/WholeFile.h"
#include "engine/render/ArtFile.h"

namespace engine::sdl {

namespace {

constexpr float kPi = 3.14159265f;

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

// An attribute `name = "value"` (or 'value') starting at `at` of a tag's text: where its value
// starts and how long it and the name are, and where it ends (0 when none starts there).
struct Attribute {
    std::size_t nameLength = 0, valueAt = 0, valueLength = 0, end = 0;
};
Attribute attributeAt(const std::string& tag, std::size_t at) {
    auto nameStart = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == ':'; };
    auto nameChar = [&](char c) { return nameStart(c) || std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '.'; };
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    Attribute a;
    std::size_t i = at;
    if (i >= tag.size() || !nameStart(tag[i])) return a;
    while (i < tag.size() && nameChar(tag[i])) ++i;
    a.nameLength = i - at;
    while (i < tag.size() && space(tag[i])) ++i;
    if (i >= tag.size() || tag[i] != '=') return a;
    ++i;
    while (i < tag.size() && space(tag[i])) ++i;
    if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) return a;
    const std::size_t close = tag.find(tag[i], i + 1);
    if (close == std::string::npos) return a;
    a.valueAt = i + 1;
    a.valueLength = close - i - 1;
    a.end = close + 1;
    return a;
}

} // namespace

std::string stretchedSvgDocument(const std::string& text, int w, int h, const SvgTurn* turn, const SDL_Rect* crop) {
    std::size_t root = svgRootOffset(text);
    if (root == std::string::npos) return text;
    std::size_t close = text.find('>', root);
    if (close == std::string::npos) return text;
    std::size_t nameEnd = root + 1;
    while (nameEnd < close && !std::isspace(static_cast<unsigned char>(text[nameEnd])) && text[nameEnd] != '/') ++nameEnd;
    const std::string tag = text.substr(nameEnd, close - nameEnd);
    std::string kept, width, height, viewBox;
    for (std::size_t at = 0; at < tag.size();) {
        const Attribute a = attributeAt(tag, at);
        if (a.end == 0) {
            ++at;
            continue;
        }
        const std::string name = tag.substr(at, a.nameLength), value = tag.substr(a.valueAt, a.valueLength);
        if (name == "width") width = value;
        else if (name == "height") height = value;
        else if (name == "viewBox") viewBox = value;
        else if (name != "preserveAspectRatio") kept.append(" ").append(tag, at, a.end - at);
        at = a.end;
    }
    if (viewBox.empty() && !width.empty() && !height.empty())
        viewBox.append("0 0 ")
            .append(std::to_string(std::strtof(width.c_str(), nullptr)))
            .append(" ")
            .append(std::to_string(std::strtof(height.c_str(), nullptr)));
    bool selfClosing = close > 0 && text[close - 1] == '/';
    std::string out(text, 0, nameEnd);
    out.append(kept);
    if (crop && !turn && !viewBox.empty()) {
        float vx = 0, vy = 0, vw = 1, vh = 1;
        std::sscanf(viewBox.c_str(), "%f%*[ ,]%f%*[ ,]%f%*[ ,]%f", &vx, &vy, &vw, &vh);
        const double ux = static_cast<double>(vw) / w, uy = static_cast<double>(vh) / h; // the picture's units a pixel
        char sized[200];
        std::snprintf(sized, sizeof sized,
                      " width=\"%d\" height=\"%d\" viewBox=\"%.9g %.9g %.9g %.9g\" preserveAspectRatio=\"none\"", crop->w,
                      crop->h, vx + crop->x * ux, vy + crop->y * uy, crop->w * ux, crop->h * uy);
        out.append(sized).append(selfClosing ? "/>" : ">").append(text, close + 1, std::string::npos);
        return out;
    }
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

SdlArtCache::SdlArtCache(SDL_Renderer* renderer, Uint32 textureFormat, bool software, bool keepPixels)
    : renderer_(renderer), textureFormat_(textureFormat), software_(software), keepPixels_(keepPixels) {}

SdlArtCache::~SdlArtCache() {
    joinRasterWriters();
    for (auto& [k, sizes] : pictures_)
        for (Picture& p : sizes) forget(p);
}

void SdlArtCache::forget(Picture& p) {
    SDL_DestroyTexture(p.texture);
    if (p.pixels) SDL_FreeSurface(p.pixels);
}

void SdlArtCache::beginFrame() {
    ++frame_;
    rasterisedThisFrame_ = 0;
    smallerStandIns_ = 0;
    // Turns not asked for in the frame before are not resting: they start again from none.
    for (auto it = turnsAsked_.begin(); it != turnsAsked_.end();)
        it = it->second.last + 1 < frame_ ? turnsAsked_.erase(it) : std::next(it);
}

namespace {
bool closeSize(int want, int have) { return std::abs(want - have) <= std::max(1, have / 20); }

// A kept raster's file: this header, then its rows of w 32-bit pixels, top first.
struct RasterHeader {
    char magic[8] = {'S', 'L', 'R', 'A', 'S', 'T', '1', '\n'};
    std::uint32_t w = 0, h = 0, format = 0, reserved = 0;
};

// FNV-1a, 64 bits, of the parts one after the other.
std::uint64_t hashOf(std::initializer_list<std::string_view> parts) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (std::string_view part : parts)
        for (unsigned char c : part) h = (h ^ c) * 0x100000001b3ull;
    return h;
}
} // namespace

SDL_Surface* SdlArtCache::readRaster(const std::string& key, int w, int h) {
    std::error_code ec;
    const std::filesystem::path file = rasterFolder_ / key;
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    RasterHeader want, got;
    want.w = static_cast<std::uint32_t>(w), want.h = static_cast<std::uint32_t>(h), want.format = textureFormat_;
    if (!in.read(reinterpret_cast<char*>(&got), sizeof got) || std::memcmp(&want, &got, sizeof got) != 0) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, textureFormat_);
    if (!s) return nullptr;
    bool whole = true;
    for (int y = 0; y < h && whole; ++y)
        whole = static_cast<bool>(in.read(static_cast<char*>(s->pixels) + y * s->pitch, static_cast<std::streamsize>(w) * 4));
    if (!whole || in.peek() != std::char_traits<char>::eof()) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    // The least recently used go first when the folder is full.
    std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now(), ec);
    ++rastersReadBack_;
    return s;
}

void SdlArtCache::keepRaster(const std::string& key, SDL_Surface* surface) {
    RasterHeader header;
    header.w = static_cast<std::uint32_t>(surface->w), header.h = static_cast<std::uint32_t>(surface->h);
    header.format = surface->format->format;
    std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
    bytes.reserve(sizeof header + static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h) * 4);
    for (int y = 0; y < surface->h; ++y)
        bytes.append(static_cast<const char*>(surface->pixels) + y * surface->pitch, static_cast<std::size_t>(surface->w) * 4);
    auto write = [folder = rasterFolder_, key, bytes = std::move(bytes)] {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (!writeWholeFile(folder / key, {bytes}).empty()) return;
        std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> kept;
        for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
            if (!e.is_regular_file(ec)) continue;
            if (e.path().extension() == ".raster") kept.emplace_back(e.last_write_time(ec), e.path());
            else if (isLeftoverTemporary(e.path().filename().string())) std::filesystem::remove(e.path(), ec); // a killed run's
        }
        if (kept.size() <= static_cast<std::size_t>(kRastersKept)) return;
        std::sort(kept.begin(), kept.end());
        for (std::size_t i = 0; i + kRastersKept < kept.size(); ++i) std::filesystem::remove(kept[i].second, ec);
    };
#ifdef __EMSCRIPTEN__
    write(); // a page has no threads
#else
    // Off the frame: the picture is drawn at once, and the next start finds it. A scene's first
    // frame keeps a few at most; the writers before are done long before there are many.
    if (rasterWriters_.size() >= 8) joinRasterWriters();
    rasterWriters_.emplace_back(std::move(write));
#endif
}

void SdlArtCache::joinRasterWriters() {
    for (std::thread& t : rasterWriters_)
        if (t.joinable()) t.join();
    rasterWriters_.clear();
}

SdlArtCache::Picture* SdlArtCache::kept(const std::string& file, int w, int h, float turn, int flips) {
    auto it = pictures_.find(file);
    if (it == pictures_.end()) return nullptr;
    for (Picture& p : it->second)
        if (p.turn == turn && p.flips == flips && closeSize(w, p.drawnW) && closeSize(h, p.drawnH)) return &p;
    return nullptr;
}

SdlArtCache::Picture* SdlArtCache::standIn(const std::string& file, int w, int h, const SDL_Rect* visible, bool& larger) {
    auto it = pictures_.find(file);
    if (it == pictures_.end()) return nullptr;
    Picture *bigger = nullptr, *smaller = nullptr;
    for (Picture& p : it->second) {
        if (p.turn != 0 || p.flips != 0) continue;
        const double sx = static_cast<double>(p.drawnW) / w;
        // The same shape: the height scaled as the width, within a pixel or two of rounding.
        if (std::abs(p.drawnH - sx * h) > std::max(1.5, 0.02 * p.drawnH)) continue;
        if (sx > kLargestStandIn || sx < 1.0 / (2 * kLargestStandIn)) continue;
        const bool whole = p.rasterised.w == p.w && p.rasterised.h == p.h;
        if (!whole) {
            if (!visible) continue;
            const double kx = static_cast<double>(p.w) / w, ky = static_cast<double>(p.h) / h;
            const double x0 = std::floor(visible->x * kx), y0 = std::floor(visible->y * ky);
            const double x1 = std::ceil((visible->x + visible->w) * kx), y1 = std::ceil((visible->y + visible->h) * ky);
            if (x0 < p.rasterised.x || y0 < p.rasterised.y || x1 > p.rasterised.x + p.rasterised.w ||
                y1 > p.rasterised.y + p.rasterised.h)
                continue;
        }
        if (sx >= 1) {
            if (!bigger || p.drawnW < bigger->drawnW) bigger = &p;
        } else if (!smaller || p.drawnW > smaller->drawnW) {
            smaller = &p;
        }
    }
    larger = bigger != nullptr;
    return bigger ? bigger : smaller;
}

bool SdlArtCache::steadyTurn(const std::string& file, int w, int h, float turn, int flips, int frames) {
    if (frames <= 0 || kept(file, w, h, turn, flips)) return true;
    // A file met for the first time (a scene's first frame) is rasterised as it is shown.
    if (auto it = pictures_.find(file); it == pictures_.end() || it->second.empty()) return true;
    TurnAsked& asked = turnsAsked_.try_emplace({file, w, h, turn, flips}, TurnAsked{frame_, 0}).first->second;
    if (asked.frames == 0 || asked.last + 1 == frame_) ++asked.frames;
    else if (asked.last != frame_) asked.frames = 1;
    asked.last = frame_;
    return asked.frames >= frames;
}

void SdlArtCache::makeRoom(std::size_t adding) {
    while (keptBytes_ + adding > budgetBytes_) {
        std::vector<Picture>* oldestIn = nullptr;
        std::size_t oldest = 0;
        for (auto& [file, sizes] : pictures_)
            for (std::size_t i = 0; i < sizes.size(); ++i)
                if (sizes[i].lastUsed < frame_ && (!oldestIn || sizes[i].lastUsed < (*oldestIn)[oldest].lastUsed))
                    oldestIn = &sizes, oldest = i;
        if (!oldestIn) return; // all of them are this frame's
        keptBytes_ -= (*oldestIn)[oldest].bytes;
        forget((*oldestIn)[oldest]);
        oldestIn->erase(oldestIn->begin() + static_cast<std::ptrdiff_t>(oldest));
    }
}

SdlArtCache::Picture& SdlArtCache::picture(const std::string& file, int w, int h, float turn, int flips,
                                           const SDL_Rect* visible) {
    // A file may be drawn at several sizes at once (two cases of one cartridge at different
    // scales); each size keeps its own picture. Within a few percent a picture is stretched,
    // so a part that jitters by a pixel is not rasterised again every frame. Turned pictures
    // (software only) are kept by their turn as well.
    std::vector<Picture>& sizes = pictures_[file];
    const auto close = closeSize;
    auto inside = [](const SDL_Rect& part, const SDL_Rect& of) {
        return part.x >= of.x && part.y >= of.y && part.x + part.w <= of.x + of.w && part.y + part.h <= of.y + of.h;
    };
    // A picture drawn mostly off the target is rasterised first only around what it shows, with
    // a margin for a camera that shakes; the first frame that shows more rasterises it whole.
    SDL_Rect crop{0, 0, w, h};
    bool cropped = false;
    if (visible && turn == 0 && flips == 0 && visible->w > 0 && visible->h > 0 &&
        static_cast<long>(visible->w) * visible->h * 3 < static_cast<long>(w) * h * 2) {
        const int mx = std::max(16, visible->w / 16), my = std::max(16, visible->h / 16);
        const SDL_Rect around{visible->x - mx, visible->y - my, visible->w + 2 * mx, visible->h + 2 * my}, whole{0, 0, w, h};
        cropped = SDL_IntersectRect(&around, &whole, &crop) == SDL_TRUE;
        if (!cropped) crop = whole;
    }
    for (auto it = sizes.begin(); it != sizes.end(); ++it) {
        Picture& p = *it;
        if (p.turn != turn || p.flips != flips || !close(w, p.drawnW) || !close(h, p.drawnH)) continue;
        const bool whole = p.rasterised.w == p.w && p.rasterised.h == p.h;
        p.lastUsed = frame_;
        if (whole) return p;
        if (visible) {
            // What shows, in the pixels of the picture kept, which is stretched to w x h.
            const double sx = static_cast<double>(p.w) / w, sy = static_cast<double>(p.h) / h;
            const int x0 = static_cast<int>(std::floor(visible->x * sx)), y0 = static_cast<int>(std::floor(visible->y * sy));
            const SDL_Rect shows{x0, y0, static_cast<int>(std::ceil((visible->x + visible->w) * sx)) - x0,
                                 static_cast<int>(std::ceil((visible->y + visible->h) * sy)) - y0};
            if (inside(shows, p.rasterised)) return p;
        }
        // It shows more than was rasterised: this size is rasterised whole in its place.
        keptBytes_ -= p.bytes;
        forget(p);
        sizes.erase(it);
        cropped = false;
        crop = {0, 0, w, h};
        break;
    }
    if (standIns_ && turn == 0 && flips == 0) {
        bool larger = false;
        if (Picture* s = standIn(file, w, h, visible, larger); s && (larger || rasterisedThisFrame_ > 0)) {
            s->lastUsed = frame_;
            if (!larger) ++smallerStandIns_;
            return *s;
        }
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError("art file " + shownContentPath(file) + ": cannot open it");
    SvgTurn box{turn, (flips & 1) != 0, (flips & 2) != 0, w, h};
    const bool turned = turn != 0 || flips != 0;
    if (turned) {
        const float a = turn * kPi / 180.0f, c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
        box.boxW = std::max(1, static_cast<int>(std::ceil(static_cast<float>(w) * c + static_cast<float>(h) * s)));
        box.boxH = std::max(1, static_cast<int>(std::ceil(static_cast<float>(w) * s + static_cast<float>(h) * c)));
    }
    const std::string svg =
        stretchedSvgDocument(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), w, h,
                             turned ? &box : nullptr, cropped ? &crop : nullptr);
    const int rasterW = cropped ? crop.w : box.boxW, rasterH = cropped ? crop.h : box.boxH;
    const bool keeps = !rasterFolder_.empty() && textureFormat_ != SDL_PIXELFORMAT_UNKNOWN &&
                       static_cast<long>(rasterW) * rasterH >= kRasterKeptPixels;
    std::string key;
    SDL_Surface* surface = nullptr;
    if (keeps) {
        // The rasteriser's own version too: another SDL_image may draw the same document differently.
        const SDL_version* image = IMG_Linked_Version();
        const std::string size = std::to_string(rasterW) + "x" + std::to_string(rasterH) + "/" + std::to_string(textureFormat_) +
                                 "/" + std::to_string(image->major) + "." + std::to_string(image->minor) + "." +
                                 std::to_string(image->patch);
        char name[32];
        std::snprintf(name, sizeof name, "%016llx.raster", static_cast<unsigned long long>(hashOf({svg, "\n", size})));
        key = name;
        surface = readRaster(key, rasterW, rasterH);
    }
    if (!surface) {
        SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
        surface = rw ? IMG_LoadSizedSVG_RW(rw, rasterW, rasterH) : nullptr;
        if (rw) SDL_RWclose(rw);
        if (!surface) throw ContentError("art file " + shownContentPath(file) + ": cannot rasterise it: " + IMG_GetError());
        if (textureFormat_ != SDL_PIXELFORMAT_UNKNOWN && surface->format->format != textureFormat_) {
            // In the renderer's own pixel format a copy needs no per-pixel conversion.
            if (SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, textureFormat_, 0)) {
                SDL_FreeSurface(surface);
                surface = converted;
            }
        }
        if (keeps && surface->format->format == textureFormat_) keepRaster(key, surface);
    }
    const Coverage cover = coverageOf(surface);
    // A crop's pixels sit at its place in the whole picture.
    const int fullW = cropped ? w : surface->w, fullH = cropped ? h : surface->h, ox = cropped ? crop.x : 0,
              oy = cropped ? crop.y : 0;
    Picture made{nullptr,
                 nullptr,
                 fullW,
                 fullH,
                 w,
                 h,
                 turn,
                 flips,
                 cover.opaque,
                 {ox, oy, surface->w, surface->h},
                 {ox, oy, surface->w, surface->h}};
    SDL_Surface* kept = surface;
    // In software only the visible box is kept (an accelerated renderer gains nothing from it,
    // and its textured triangles map the whole picture).
    if (software_ && (cover.box.w < surface->w || cover.box.h < surface->h)) {
        auto* first = static_cast<Uint8*>(surface->pixels) + cover.box.y * surface->pitch + cover.box.x * 4;
        if (SDL_Surface* part = SDL_CreateRGBSurfaceWithFormatFrom(first, cover.box.w, cover.box.h, 32, surface->pitch,
                                                                   surface->format->format)) {
            kept = part;
            made.shown = {ox + cover.box.x, oy + cover.box.y, cover.box.w, cover.box.h};
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, kept);
    made.texture = texture;
    if (texture && keepPixels_) made.pixels = SDL_DuplicateSurface(kept);
    if (kept != surface) SDL_FreeSurface(kept);
    SDL_FreeSurface(surface);
    if (!texture) throw ContentError("art file " + shownContentPath(file) + ": no texture for it: " + SDL_GetError());
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    ++rasterisations_;
    ++rasterisedThisFrame_;
    made.lastUsed = frame_;
    made.bytes = static_cast<std::size_t>(made.shown.w) * static_cast<std::size_t>(made.shown.h) * 4 * (made.pixels ? 2 : 1);
    // The pictures no longer drawn give way by memory, least recently used first: a count per
    // file made a smoke puff growing through more sizes than it kept rasterise each again.
    makeRoom(made.bytes);
    std::vector<Picture>& ofFile = pictures_[file];
    ofFile.push_back(made);
    keptBytes_ += made.bytes;
    turnsAsked_.erase({file, w, h, turn, flips});
    return ofFile.back();
}

} // namespace engine::sdl
