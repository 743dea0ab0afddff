#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenLayer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneHost.h"

namespace engine {

std::uint32_t withAlpha(std::uint32_t rgba, float alpha) {
    float a = static_cast<float>(rgba & 0xff) * std::clamp(alpha, 0.0f, 1.0f);
    return (rgba & 0xffffff00u) | static_cast<std::uint32_t>(std::lround(a));
}

namespace {

DrawItem::Kind kindOf(Renderer::Shape shape) {
    switch (shape) {
    case Renderer::Shape::Circle: return DrawItem::Kind::Circle;
    case Renderer::Shape::Rounded: return DrawItem::Kind::RoundedBox;
    case Renderer::Shape::Box: break;
    }
    return DrawItem::Kind::Box;
}

float zAngle(const Transform& t) { return t.rotation().eulerAngles().z; }

bool underScreenLayer(const GameObject& o) {
    const Transform* t = &o.transform();
    while (t->parent()) t = t->parent();
    return t->gameObject().getComponent<ScreenLayer>() != nullptr;
}

} // namespace

namespace {

// Sorting keys of the world's sprites, kept between frames so a frame allocates nothing.
struct SpriteKey {
    int order;
    float z;
    std::uint32_t index;
};

// Art particles are drawn at sizes from a fixed ladder (steps of about 9 %), so that a puff
// growing over its life or petals of random length reuse a few rasterised pictures instead of
// asking for a new one every frame.
float artLadder(float px) {
    if (px <= 1) return px;
    constexpr float kStepsPerDoubling = 8;
    return std::exp2(std::round(std::log2(px) * kStepsPerDoubling) / kStepsPerDoubling);
}

// Each live particle where the simulation has it, at its size, turn and alpha. A renderer on the
// same object is the particles' look (its art or shape, colour and sorting order; each particle
// `sizeOf` wide at the renderer's aspect); without one they are warm dots. A flash's particles
// are petals: each starts at the burst's centre and reaches out along its angle, so the bases
// overlap into the bright core.
void addParticles(const ParticleSystem& ps, const Renderer* look, const Camera& cam, float z, float pxPerUnit,
                  std::vector<DrawItem>& out) {
    DrawItem::Blend blend = ps.blend == ParticleSystem::Blend::Additive ? DrawItem::Blend::Additive : DrawItem::Blend::Alpha;
    std::uint32_t rgba = look ? look->rgba() : 0xffd27aff;
    DrawItem::Kind kind = look ? (look->art.empty() ? kindOf(look->shape) : DrawItem::Kind::Art) : DrawItem::Kind::Circle;
    std::string art = look && !look->art.empty() ? look->artFile() : std::string();
    float aspect = look && look->size.x != 0 ? look->size.y / look->size.x : 1;
    // Particles that never spin (smoke) are drawn upright, which is cheaper to draw than turned.
    const bool turning = ps.petals > 0 || ps.spin != 0 || ps.spinSpread != 0;
    for (const Particle& p : ps.particles()) {
        float alpha = ps.alphaOf(p);
        if (alpha <= 0) continue;
        float size = ps.sizeOf(p);
        Vector2 at = p.position;
        float w = size, h = size * aspect;
        if (ps.petals > 0) {
            // The petal's picture has its base a sixth of its length in from the left end.
            w *= p.length;
            float a = p.angle * 0.017453293f, reach = w * (0.5f - 1.0f / 6.0f);
            at = at + Vector2{std::cos(a), std::sin(a)} * reach;
        }
        Vector3 scr = cam.worldToScreenPoint({at.x, at.y, z});
        DrawItem& d = out.emplace_back();
        d.kind = kind;
        d.x = scr.x;
        d.y = scr.y;
        d.width = w * pxPerUnit;
        d.height = h * pxPerUnit;
        if (kind == DrawItem::Kind::Art) {
            // A petal's length varies on its own; anything else keeps its picture's aspect.
            d.width = artLadder(d.width);
            d.height = ps.petals > 0 ? artLadder(d.height) : d.width * aspect;
            d.art = art;
        }
        d.angle = turning ? p.angle : 0;
        d.rgba = withAlpha(rgba, alpha);
        d.blend = blend;
    }
}

void addSprite(const Renderer& r, const Transform& t, const Vector3& at, float pxPerUnit, std::vector<DrawItem>& out) {
    Vector3 sc = t.lossyScale();
    out.push_back(rendererItem(r, at.x, at.y, r.size.x * sc.x * pxPerUnit, r.size.y * sc.y * pxPerUnit, zAngle(t), 1.0f));
}

} // namespace

DrawItem rendererItem(const Renderer& r, float x, float y, float width, float height, float angle, float alpha) {
    DrawItem d{kindOf(r.shape), x, y, width, height, angle, withAlpha(r.rgba(), alpha), {}, 0, DrawItem::Blend::Alpha, {}};
    if (!r.art.empty()) {
        d.kind = DrawItem::Kind::Art;
        d.art = r.artFile();
    }
    return d;
}

DrawList buildDrawList(SceneHost& e) {
    DrawList list;
    buildDrawList(e, list);
    return list;
}

void buildDrawList(SceneHost& e, DrawList& list) { buildDrawList(e, list, e.mainCamera(), e.screenWidth(), e.screenHeight()); }

void buildDrawList(SceneHost& e, DrawList& list, const Camera* cam, int sw, int sh) {
    // Scratch space of the frame loop's thread: sprites are gathered here, then sorted into the list.
    thread_local std::vector<DrawItem> sprites;
    thread_local std::vector<SpriteKey> keys;
    thread_local std::vector<const ScreenLayer*> layers;
    sprites.clear();
    keys.clear();
    layers.clear();
    list.items.clear();
    float pxPerUnit = cam ? static_cast<float>(sh) / (2.0f * cam->viewHalfHeight()) : 1;
    for (Scene* s : {&e.activeScene(), &e.persistentScene()}) {
        for (auto& o : s->objects()) {
            if (o->destroyed() || !o->activeInHierarchy()) continue;
            if (!o->transform().parent()) {
                if (auto* layer = o->getComponent<ScreenLayer>()) {
                    layers.push_back(layer);
                    continue;
                }
            }
            if (!cam) continue;
            auto* r = o->getComponent<Renderer>();
            auto* ps = o->getComponent<ParticleSystem>();
            // A particle system's renderer is the look of its particles, not a sprite of its own;
            // particles outlive the burst (a case lies on the floor), so they are drawn while any live.
            bool drawn = r && r->enabled() && !ps, live = ps && !ps->particles().empty();
            if (!drawn && !live) continue;
            if (underScreenLayer(*o)) continue;
            Vector3 scr = cam->worldToScreenPoint(o->transform().position());
            if (drawn) {
                keys.push_back({r->sortingOrder, scr.z, static_cast<std::uint32_t>(sprites.size())});
                addSprite(*r, o->transform(), scr, pxPerUnit, sprites);
            }
            if (live) {
                const Renderer* look = r && r->enabled() ? r : nullptr;
                std::size_t first = sprites.size();
                addParticles(*ps, look, *cam, o->transform().position().z, pxPerUnit, sprites);
                int order = look ? look->sortingOrder : 1000;
                for (std::size_t i = first; i < sprites.size(); ++i)
                    keys.push_back({order, scr.z, static_cast<std::uint32_t>(i)});
            }
        }
    }
    // The index breaks ties: equal keys keep scene order.
    std::sort(keys.begin(), keys.end(), [](const SpriteKey& a, const SpriteKey& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z; // farther first
        return a.index < b.index;
    });
    list.items.reserve(sprites.size());
    for (const SpriteKey& k : keys) list.items.push_back(std::move(sprites[k.index]));
    std::stable_sort(layers.begin(), layers.end(),
                     [](const ScreenLayer* a, const ScreenLayer* b) { return a->screenOrder() < b->screenOrder(); });
    for (const ScreenLayer* layer : layers) layer->drawScreen(sw, sh, list.items);
}

} // namespace engine
