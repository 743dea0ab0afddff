#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/scene/SceneHost.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Toggle.h"

namespace engine {

void Canvas::fields(FieldVisitor& v) {
    v.field("referenceWidth", referenceWidth);
    v.field("referenceHeight", referenceHeight);
}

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

namespace {

DrawItem::Kind kindOf(const std::string& shape) {
    if (shape == "circle") return DrawItem::Kind::Circle;
    if (shape == "rounded") return DrawItem::Kind::RoundedBox;
    return DrawItem::Kind::Box;
}

std::uint32_t withAlpha(std::uint32_t rgba, float alpha) {
    float a = static_cast<float>(rgba & 0xff) * std::clamp(alpha, 0.0f, 1.0f);
    return (rgba & 0xffffff00u) | static_cast<std::uint32_t>(std::lround(a));
}

bool underCanvas(const GameObject& o) {
    const Transform* t = &o.transform();
    while (t->parent()) t = t->parent();
    return t->gameObject().getComponent<Canvas>() != nullptr;
}

float zAngle(const Transform& t) { return t.rotation().eulerAngles().z; }

struct CanvasLayout {
    float scale = 1, offsetX = 0, offsetY = 0;
};

void drawUi(const GameObject& o, const CanvasLayout& l, float alpha, const Vector3& origin, std::vector<DrawItem>& out) {
    if (!o.activeSelf() || o.destroyed()) return;
    if (auto* g = o.getComponent<CanvasGroup>()) alpha *= g->alpha;
    Vector3 p = o.transform().position() - origin;
    float sx = p.x * l.scale + l.offsetX, sy = p.y * l.scale + l.offsetY;
    Vector3 s = o.transform().lossyScale();
    if (auto* r = o.getComponent<Renderer>(); r && r->enabled())
        out.push_back({kindOf(r->shape), sx, sy, r->size.x * s.x * l.scale, r->size.y * s.y * l.scale,
                       zAngle(o.transform()), withAlpha(parseColor(r->color), alpha), {}, 0});
    if (auto* t = o.getComponent<Toggle>()) {
        out.push_back({DrawItem::Kind::RoundedBox, sx, sy, 28 * l.scale, 28 * l.scale, 0, withAlpha(0xe8e8e8ff, alpha), {}, 0});
        if (t->isOn())
            out.push_back({DrawItem::Kind::Box, sx, sy, 16 * l.scale, 16 * l.scale, 0, withAlpha(0x3a7d44ff, alpha), {}, 0});
    }
    if (auto* sl = o.getComponent<Slider>()) {
        float w = 240 * l.scale;
        float range = sl->maxValue - sl->minValue;
        float f = range != 0 ? (sl->value() - sl->minValue) / range : 0;
        out.push_back({DrawItem::Kind::RoundedBox, sx, sy, w, 8 * l.scale, 0, withAlpha(0x9aa0a6ff, alpha), {}, 0});
        out.push_back({DrawItem::Kind::Circle, sx - w / 2 + f * w, sy, 24 * l.scale, 24 * l.scale, 0, withAlpha(0xf2f2f2ff, alpha), {}, 0});
    }
    if (auto* t = o.getComponent<Text>(); t && t->enabled() && !t->text().empty())
        out.push_back({DrawItem::Kind::Text, sx, sy, 600 * l.scale, static_cast<float>(t->fontSize) * 1.4f * l.scale, 0,
                       withAlpha(parseColor(t->color), alpha), t->text(), std::max(1, static_cast<int>(std::lround(t->fontSize * l.scale)))});
    for (Transform* c : o.transform().children()) drawUi(c->gameObject(), l, alpha, origin, out);
}

} // namespace

DrawList buildDrawList(SceneHost& e) {
    DrawList list;
    Camera* cam = e.mainCamera();
    struct Sprite { int order; float z; std::size_t seq; DrawItem item; };
    std::vector<Sprite> sprites;
    std::vector<GameObject*> canvases;
    float pxPerUnit = cam ? static_cast<float>(e.screenHeight()) / (2.0f * cam->orthographicSize) : 1;
    for (Scene* s : {&e.activeScene(), &e.persistentScene()}) {
        for (auto& o : s->objects()) {
            if (o->destroyed() || !o->activeInHierarchy()) continue;
            if (!o->transform().parent() && o->getComponent<Canvas>()) {
                canvases.push_back(o.get());
                continue;
            }
            if (!cam) continue;
            auto* r = o->getComponent<Renderer>();
            auto* ps = o->getComponent<ParticleSystem>();
            if ((!r || !r->enabled()) && !(ps && ps->isPlaying())) continue;
            if (underCanvas(*o)) continue;
            Vector3 scr = cam->worldToScreenPoint(o->transform().position());
            Vector3 sc = o->transform().lossyScale();
            if (r && r->enabled())
                sprites.push_back({r->sortingOrder, scr.z, sprites.size(),
                                   {kindOf(r->shape), scr.x, scr.y, r->size.x * sc.x * pxPerUnit, r->size.y * sc.y * pxPerUnit,
                                    zAngle(o->transform()), parseColor(r->color), {}, 0}});
            if (ps && ps->isPlaying()) {
                // A burst: dots spreading out and fading over the effect's duration.
                float t = ps->duration > 0 ? ps->elapsed() / ps->duration : 1;
                for (int i = 0; i < ps->count; ++i) {
                    float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(std::max(1, ps->count));
                    float d = (0.1f + t * 0.6f) * pxPerUnit;
                    sprites.push_back({1000, scr.z, sprites.size(),
                                       {DrawItem::Kind::Circle, scr.x + std::cos(a) * d, scr.y + std::sin(a) * d,
                                        0.12f * pxPerUnit, 0.12f * pxPerUnit, 0, withAlpha(0xffd27aff, 1 - t), {}, 0}});
                }
            }
        }
    }
    std::stable_sort(sprites.begin(), sprites.end(), [](const Sprite& a, const Sprite& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;  // farther first
        return a.seq < b.seq;
    });
    for (auto& s : sprites) list.items.push_back(std::move(s.item));
    for (GameObject* c : canvases) {
        auto* canvas = c->getComponent<Canvas>();
        CanvasLayout l;
        float sw = static_cast<float>(e.screenWidth()), sh = static_cast<float>(e.screenHeight());
        l.scale = std::min(sw / canvas->referenceWidth, sh / canvas->referenceHeight);
        l.offsetX = (sw - canvas->referenceWidth * l.scale) / 2;
        l.offsetY = (sh - canvas->referenceHeight * l.scale) / 2;
        drawUi(*c, l, 1.0f, c->transform().position(), list.items);
    }
    return list;
}

} // namespace engine
