/*
 * Answers what a collider asks of a renderer's picture: whether it covers a local point and which
 * box its drawn pixels fill. Both go through mask, which keeps its result until the file or the
 * pixel size changes; without a mask they fall back to the full size box.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/ArtMask.h"
#include "engine/render/ScreenLayer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneHost.h"
#include "engine/services/Services.h"

namespace engine {

void Renderer::fields(FieldVisitor& v) {
    v.field("shape", shape);
    v.field("size", size);
    v.field("color", color_);
    v.field("sortingOrder", sortingOrder);
    v.field("art", art);
}

bool Renderer::drawnAsPicture() const {
    if (!enabled() || art.empty() || gameObject().getComponent<ParticleSystem>()) return false;
    // A ScreenLayer counts only on the root of the hierarchy, as in the draw list.
    const Transform* t = &transform();
    while (t->parent()) t = t->parent();
    return t->gameObject().getComponent<ScreenLayer>() == nullptr;
}

const AlphaMask* Renderer::mask() const {
    const float longer = std::max(std::fabs(size.x), std::fabs(size.y));
    if (longer <= 0) return nullptr;
    // A size of 2 x 1 gives 256 x 128 pixels; at 16 x 4 the cap lowers the scale to 64, giving
    // 1024 x 256.
    const float perUnit = std::min(kMaskPixelsPerUnit, static_cast<float>(kMaskMaxSide) / longer);
    const int w = std::max(1, static_cast<int>(std::lround(std::fabs(size.x) * perUnit)));
    const int h = std::max(1, static_cast<int>(std::lround(std::fabs(size.y) * perUnit)));
    const std::string file = artFile();
    // maskAsked_ records the attempt, not its success, so a null result is kept as well and a
    // failed picture is not requested again on each query.
    if (!maskAsked_ || file != maskFile_ || w != maskWidth_ || h != maskHeight_) {
        maskAsked_ = true;
        maskFile_ = file;
        maskWidth_ = w;
        maskHeight_ = h;
        ArtRasteriser* rasteriser = host().services().art;
        mask_ = rasteriser ? rasteriser->alphaMask(file, w, h) : nullptr;
    }
    return mask_.get();
}

bool Renderer::coversLocal(Vector2 local) const {
    if (size.x == 0 || size.y == 0) return false;
    const float u = local.x / size.x + 0.5f, v = local.y / size.y + 0.5f;
    // Outside its box first: a point there needs no picture rasterised.
    if (!(u >= 0 && u <= 1 && v >= 0 && v <= 1)) return false;
    // A u or v of exactly 1 passes the box test above, but drawnAt refuses it, so that edge counts
    // only without a mask.
    if (const AlphaMask* m = mask()) return m->drawnAt(u, v);
    return true;
}

bool Renderer::drawnBounds(Vector2& min, Vector2& max) const {
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    if (const AlphaMask* m = mask()) {
        if (m->x1 <= m->x0) return false;
        const auto W = static_cast<float>(m->width), H = static_cast<float>(m->height);
        u0 = static_cast<float>(m->x0) / W, u1 = static_cast<float>(m->x1) / W;
        // Mask rows count from the top and v from the bottom, so y1 gives the lower edge: height
        // 100 and y1 = 80 make v0 0.2.
        v0 = 1 - static_cast<float>(m->y1) / H, v1 = 1 - static_cast<float>(m->y0) / H;
    }
    min = {(u0 - 0.5f) * size.x, (v0 - 0.5f) * size.y};
    max = {(u1 - 0.5f) * size.x, (v1 - 0.5f) * size.y};
    return true;
}

} // namespace engine
