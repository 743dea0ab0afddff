#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/Engine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenLayer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

std::uint32_t parseColor(const std::string& s) {
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return 0xff00ffff;
    std::uint32_t v = 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        int h = hex(s[i]);
        if (h < 0) return 0xff00ffff;
        v = (v << 4) | static_cast<std::uint32_t>(h);
    }
    return s.size() == 7 ? (v << 8) | 0xff : v;
}

std::uint32_t withAlpha(std::uint32_t rgba, float alpha) {
    float a = static_cast<float>(rgba & 0xff) * std::clamp(alpha, 0.0f, 1.0f);
    return (rgba & 0xffffff00u) | static_cast<std::uint32_t>(std::lround(a));
}

namespace {

DrawItem::Kind kindOf(const std::string& shape) {
    if (shape == "circle") return DrawItem::Kind::Circle;
    if (shape == "rounded") return DrawItem::Kind::RoundedBox;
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

// A playing particle system's particles. Each particle is one item, so a drawing field of the
// system (colour, size, blend) applies here and the simulation can change how they move.
void addParticles(const ParticleSystem& ps, const Vector3& at, float pxPerUnit, std::vector<DrawItem>& out) {
    // A burst: dots spreading out and fading over the effect's duration.
    float t = ps.duration > 0 ? ps.elapsed() / ps.duration : 1;
    DrawItem::Blend blend = ps.blend == "additive" ? DrawItem::Blend::Additive : DrawItem::Blend::Alpha;
    std::uint32_t rgba = withAlpha(0xffd27aff, 1 - t);
    float d = (0.1f + t * 0.6f) * pxPerUnit, size = 0.12f * pxPerUnit;
    int n = std::max(1, ps.count);
    for (int i = 0; i < ps.count; ++i) {
        float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
        DrawItem& p = out.emplace_back();
        p.kind = DrawItem::Kind::Circle;
        p.x = at.x + std::cos(a) * d;
        p.y = at.y + std::sin(a) * d;
        p.width = p.height = size;
        p.rgba = rgba;
        p.blend = blend;
    }
}

void addSprite(const Renderer& r, const Transform& t, const Vector3& at, float pxPerUnit, std::vector<DrawItem>& out) {
    Vector3 sc = t.lossyScale();
    DrawItem& d = out.emplace_back();
    d.kind = r.art.empty() ? kindOf(r.shape) : DrawItem::Kind::Art;
    d.x = at.x;
    d.y = at.y;
    d.width = r.size.x * sc.x * pxPerUnit;
    d.height = r.size.y * sc.y * pxPerUnit;
    d.angle = zAngle(t);
    d.rgba = parseColor(r.color);
    if (!r.art.empty()) d.art = r.artFile();
}

} // namespace

DrawItem rendererItem(const Renderer& r, float x, float y, float width, float height, float angle, float alpha) {
    DrawItem d{kindOf(r.shape), x, y, width, height, angle, withAlpha(parseColor(r.color), alpha), {}, 0, DrawItem::Blend::Alpha, {}};
    if (!r.art.empty()) {
        d.kind = DrawItem::Kind::Art;
        d.art = r.artFile();
    }
    return d;
}

DrawList buildDrawList(Engine& e) {
    DrawList list;
    buildDrawList(e, list);
    return list;
}

void buildDrawList(Engine& e, DrawList& list) {
    // Scratch space of the frame loop's thread: sprites are gathered here, then sorted into the list.
    thread_local std::vector<DrawItem> sprites;
    thread_local std::vector<SpriteKey> keys;
    thread_local std::vector<const ScreenLayer*> layers;
    sprites.clear();
    keys.clear();
    layers.clear();
    list.items.clear();
    Camera* cam = e.mainCamera();
    float pxPerUnit = cam ? static_cast<float>(e.screenHeight()) / (2.0f * cam->orthographicSize) : 1;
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
            bool drawn = r && r->enabled(), playing = ps && ps->isPlaying();
            if (!drawn && !playing) continue;
            if (underScreenLayer(*o)) continue;
            Vector3 scr = cam->worldToScreenPoint(o->transform().position());
            if (drawn) {
                keys.push_back({r->sortingOrder, scr.z, static_cast<std::uint32_t>(sprites.size())});
                addSprite(*r, o->transform(), scr, pxPerUnit, sprites);
            }
            if (playing) {
                std::size_t first = sprites.size();
                addParticles(*ps, scr, pxPerUnit, sprites);
                for (std::size_t i = first; i < sprites.size(); ++i)
                    keys.push_back({1000, scr.z, static_cast<std::uint32_t>(i)});
            }
        }
    }
    // The index breaks ties: equal keys keep scene order.
    std::sort(keys.begin(), keys.end(), [](const SpriteKey& a, const SpriteKey& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;  // farther first
        return a.index < b.index;
    });
    list.items.reserve(sprites.size());
    for (const SpriteKey& k : keys) list.items.push_back(std::move(sprites[k.index]));
    int sw = e.screenWidth(), sh = e.screenHeight();
    for (const ScreenLayer* layer : layers) layer->drawScreen(sw, sh, list.items);
}

} // namespace engine
