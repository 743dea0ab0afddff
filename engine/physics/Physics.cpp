#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/FieldVisitor.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/DrawnShape.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneHost.h"

namespace engine {

// The accessors dereference collider, which is null in a default hit, so call them only after a
// hit.
Transform& RaycastHit::transform() const { return collider->transform(); }
GameObject& RaycastHit::gameObject() const { return collider->gameObject(); }
Transform& RaycastHit2D::transform() const { return collider->transform(); }

Vector3 BoxCollider::worldCenter() const {
    if (Vector3 c; shapedByArt() && Physics2D::pictureCentre(artSource(), c)) return c;
    return transform().transformPoint(center);
}

float BoxCollider::intersect(const Ray& ray) const {
    // Slab test in the box's own frame, with the world scale folded into the half extents.
    const Transform& t = transform();
    Quaternion inv = t.rotation().inverse();
    Vector3 s = t.lossyScale();
    Vector3 half{std::fabs(size.x * s.x) * 0.5f, std::fabs(size.y * s.y) * 0.5f, std::fabs(size.z * s.z) * 0.5f};
    // The ray is turned into the box's frame but not unscaled; a rotation keeps lengths, so the t
    // values below stay world distances.
    Vector3 o = inv.rotate(ray.origin - worldCenter());
    Vector3 d = inv.rotate(ray.direction);
    // Each axis narrows the stretch of the ray that lies inside the box. With half extents 0.5 and
    // a ray from z = -5 along +z, the z axis gives 4.5 to 5.5 and the result is 4.5.
    float tmin = -Physics::kInfinity, tmax = Physics::kInfinity;
    const float oc[3] = {o.x, o.y, o.z}, dc[3] = {d.x, d.y, d.z}, hc[3] = {half.x, half.y, half.z};
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces: dividing would blow up, and the axis either rules the
        // box out or sets no limit.
        if (std::fabs(dc[i]) < 1e-12f) {
            if (oc[i] < -hc[i] || oc[i] > hc[i]) return -1;
            continue;
        }
        float t1 = (-hc[i] - oc[i]) / dc[i];
        float t2 = (hc[i] - oc[i]) / dc[i];
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return -1;
    }
    if (tmax < 0) return -1;
    return tmin < 0 ? 0 : tmin;
}

GameObject& Collider::artSource() const {
    GameObject* named = artObject.get();
    return named ? *named : gameObject();
}

void Collider::fields(FieldVisitor& v) {
    v.field("shape", shape);
    v.field("artObject", artObject);
}

void BoxCollider::fields(FieldVisitor& v) {
    Collider::fields(v);
    v.field("center", center);
    v.field("size", size);
}

Vector3 BoxCollider2D::worldCenter() const {
    if (Vector3 c; shapedByArt() && Physics2D::pictureCentre(artSource(), c)) return c;
    return transform().transformPoint({offset.x, offset.y, 0});
}

bool BoxCollider2D::overlapPoint(Vector2 p) const {
    // Going to local space undoes the scale, so size is compared unscaled: at scale 2, a point 0.9
    // from the centre becomes 0.45, inside a half size of 0.5.
    Vector3 local = transform().inverseTransformPoint({p.x, p.y, transform().position().z});
    return std::fabs(local.x - offset.x) <= size.x * 0.5f && std::fabs(local.y - offset.y) <= size.y * 0.5f;
}

void BoxCollider2D::fields(FieldVisitor& v) {
    Collider::fields(v);
    v.field("offset", offset);
    v.field("size", size);
}

namespace {
template <class C, class Fn>
void forEachCollider(SceneHost& e, Fn&& fn) {
    for (Scene* s : {&e.activeScene(), &e.persistentScene()})
        for (auto& o : s->objects()) {
            if (o->destroyed() || !o->activeInHierarchy()) continue;
            for (auto& c : o->components())
                if (auto* col = dynamic_cast<C*>(c.get()); col && col->enabled()) fn(*col);
        }
}

// The nearest of the objects, from `o` up through its parents: whose picture `o`'s is.
const GameObject* sourceOver(const GameObject& o, const std::vector<const GameObject*>& sources) {
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (std::find(sources.begin(), sources.end(), &t->gameObject()) != sources.end()) return &t->gameObject();
    return nullptr;
}

// The pictures drawn in the world, top first, as the colliders shaped by art see them: gathered
// once for a query and asked at as many points as it needs. Draw order is the draw list's: the
// sorting order, then nearer over farther, then the later object in scene order over the
// earlier. A picture whose pixels are not known hides nothing but its own part's: without the
// pictures, a part's box must not swallow the presses of the parts around it. Pictures under the
// lowest part's are left out, as they cannot change an answer, and so are never rasterised.
class PictureStack {
public:
    explicit PictureStack(SceneHost& world) {
        std::vector<const GameObject*> sources;
        forEachCollider<Collider>(world, [&](Collider& c) {
            if (c.shapedByArt()) sources.push_back(&c.artSource());
        });
        if (sources.empty()) return;
        std::size_t index = 0;
        for (Scene* s : {&world.activeScene(), &world.persistentScene()})
            for (auto& o : s->objects()) {
                if (o->destroyed() || !o->activeInHierarchy()) continue;
                for (auto& c : o->components()) {
                    auto* picture = dynamic_cast<const DrawnShape*>(c.get());
                    if (!picture || !picture->drawnAsPicture()) continue;
                    const Transform& t = o->transform();
                    entries_.push_back({picture, sourceOver(*o, sources), picture->drawOrder(), t.position(),
                                        t.rotation().inverse(), t.lossyScale(), index++});
                }
            }
        std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
            if (a.order != b.order) return a.order > b.order;
            if (a.position.z != b.position.z) return a.position.z < b.position.z;
            return a.index > b.index;
        });
        while (!entries_.empty() && !entries_.back().source) entries_.pop_back();
    }

    // The art source whose picture is on top at the point, or null.
    const GameObject* sourceAt(Vector2 p) const {
        for (const Entry& e : entries_) {
            const Vector3 v = e.inverse.rotate(Vector3{p.x, p.y, e.position.z} - e.position);
            const Vector2 local{e.scale.x != 0 ? v.x / e.scale.x : 0, e.scale.y != 0 ? v.y / e.scale.y : 0};
            if (!e.picture->coversLocal(local)) continue;
            if (!e.source && !e.picture->pixelsKnown()) continue;
            return e.source;
        }
        return nullptr;
    }

private:
    struct Entry {
        const DrawnShape* picture;
        const GameObject* source; // the part it answers for, or null
        int order;
        Vector3 position;
        Quaternion inverse;
        Vector3 scale;
        std::size_t index;
    };
    std::vector<Entry> entries_;
};

// The stack of one query, gathered at its first question, and its last answer, so the colliders
// a ray meets at the same point are answered at once.
struct TopmostCache {
    std::optional<PictureStack> stack;
    bool known = false;
    Vector2 at;
    const GameObject* source = nullptr;
    const GameObject* get(SceneHost& world, Vector2 p) {
        if (!stack) stack.emplace(world);
        if (!known || at.x != p.x || at.y != p.y) {
            known = true;
            at = p;
            source = stack->sourceAt(p);
        }
        return source;
    }
};

// The point where the ray meets the plane z of the object, and how far along the ray that is.
bool planeHit(const Ray& ray, float z, float maxDistance, Vector3& point, float& t) {
    if (std::fabs(ray.direction.z) < 1e-12f) {
        if (std::fabs(ray.origin.z - z) > 1e-6f) return false;
        t = 0;
    } else {
        t = (z - ray.origin.z) / ray.direction.z;
    }
    if (t < 0 || t > maxDistance) return false;
    point = ray.at(t);
    return true;
}
} // namespace

const GameObject* Physics2D::artSourceAt(SceneHost& world, Vector2 p) { return PictureStack(world).sourceAt(p); }

namespace {
// The world box around the drawn pixels of the object's picture and its active children's.
struct PictureBox {
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    void add(const GameObject& o) {
        if (!o.activeInHierarchy()) return;
        for (auto& c : o.components()) {
            auto* picture = dynamic_cast<const DrawnShape*>(c.get());
            Vector2 lo, hi;
            if (!picture || !picture->drawnAsPicture() || !picture->drawnBounds(lo, hi)) continue;
            for (Vector2 corner : {lo, hi, Vector2{lo.x, hi.y}, Vector2{hi.x, lo.y}}) {
                const Vector3 w = o.transform().transformPoint({corner.x, corner.y, 0});
                x0 = any ? std::min(x0, w.x) : w.x, x1 = any ? std::max(x1, w.x) : w.x;
                y0 = any ? std::min(y0, w.y) : w.y, y1 = any ? std::max(y1, w.y) : w.y;
                any = true;
            }
        }
        for (const Transform* child : o.transform().children()) add(child->gameObject());
    }
};
} // namespace

bool Physics2D::pictureCentre(const GameObject& source, Vector3& centre) {
    PictureBox box;
    box.add(source);
    if (box.any) centre = {(box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2, source.transform().position().z};
    return box.any;
}

bool Physics2D::pressPoint(SceneHost& world, const GameObject& source, Vector3& point) {
    PictureBox box;
    box.add(source);
    if (!box.any) return false;
    const float x0 = box.x0, x1 = box.x1, y0 = box.y0, y1 = box.y1;
    const Vector3 centre{(x0 + x1) / 2, (y0 + y1) / 2, source.transform().position().z};
    // The point with the most room around it (up to kRoom each way along x and y), then the one
    // nearest the middle: a press a little off, or a drag's first step, still reaches the part.
    constexpr int kSteps = 64;
    constexpr float kRoom = 0.15f;
    const float dx = (x1 - x0) / kSteps, dy = (y1 - y0) / kSteps;
    const PictureStack stack(world);
    std::vector<char> hits((kSteps + 1) * (kSteps + 1));
    const auto at = [&](int i, int j) -> char& { return hits[static_cast<std::size_t>(i * (kSteps + 1) + j)]; };
    for (int i = 0; i <= kSteps; ++i)
        for (int j = 0; j <= kSteps; ++j)
            at(i, j) = stack.sourceAt({x0 + dx * static_cast<float>(i), y0 + dy * static_cast<float>(j)}) == &source;
    const auto room = [&](int i, int j, int di, int dj, float step) {
        float r = 0;
        for (int a = i + di, b = j + dj; r < kRoom; a += di, b += dj, r += step)
            if (a < 0 || b < 0 || a > kSteps || b > kSteps || !at(a, b)) return r;
        return kRoom;
    };
    bool found = false;
    float bestRoom = 0, bestDistance = 0;
    for (int i = 0; i <= kSteps; ++i)
        for (int j = 0; j <= kSteps; ++j) {
            if (!at(i, j)) continue;
            const float r = std::min({room(i, j, -1, 0, dx), room(i, j, 1, 0, dx), room(i, j, 0, -1, dy), room(i, j, 0, 1, dy)});
            const float x = x0 + dx * static_cast<float>(i), y = y0 + dy * static_cast<float>(j);
            const float d = (x - centre.x) * (x - centre.x) + (y - centre.y) * (y - centre.y);
            if (found && (r < bestRoom || (r == bestRoom && d >= bestDistance))) continue;
            found = true;
            bestRoom = r;
            bestDistance = d;
            point = {x, y, centre.z};
        }
    return found;
}

bool Physics::raycast(SceneHost& world, const Ray& ray, RaycastHit& hit, float maxDistance) {
    bool found = false;
    TopmostCache topmost;
    forEachCollider<BoxCollider>(world, [&](BoxCollider& c) {
        float d;
        Vector3 p;
        if (c.shapedByArt()) {
            if (!planeHit(ray, c.transform().position().z, maxDistance, p, d)) return;
            if (topmost.get(world, {p.x, p.y}) != &c.artSource()) return;
        } else {
            d = c.intersect(ray);
            if (d < 0 || d > maxDistance) return;
            p = ray.at(d);
        }
        if (!found || d < hit.distance) {
            found = true;
            hit.collider = &c;
            hit.distance = d;
            hit.point = p;
        }
    });
    return found;
}

BoxCollider2D* Physics2D::overlapPoint(SceneHost& world, Vector2 point) {
    BoxCollider2D* out = nullptr;
    TopmostCache topmost;
    forEachCollider<BoxCollider2D>(world, [&](BoxCollider2D& c) {
        if (out) return;
        if (c.shapedByArt() ? topmost.get(world, point) == &c.artSource() : c.overlapPoint(point)) out = &c;
    });
    return out;
}

std::vector<RaycastHit2D> Physics2D::getRayIntersectionAll(SceneHost& world, const Ray& ray, float maxDistance) {
    std::vector<std::pair<float, RaycastHit2D>> hits;
    TopmostCache topmost;
    forEachCollider<BoxCollider2D>(world, [&](BoxCollider2D& c) {
        float t;
        Vector3 p;
        if (!planeHit(ray, c.transform().position().z, maxDistance, p, t)) return;
        const bool in = c.shapedByArt() ? topmost.get(world, {p.x, p.y}) == &c.artSource() : c.overlapPoint({p.x, p.y});
        if (in) hits.push_back({t, RaycastHit2D{&c, p}});
    });
    std::stable_sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<RaycastHit2D> out;
    for (auto& h : hits) out.push_back(h.second);
    return out;
}

RaycastHit2D Physics2D::getRayIntersection(SceneHost& world, const Ray& ray, float maxDistance) {
    auto all = getRayIntersectionAll(world, ray, maxDistance);
    return all.empty() ? RaycastHit2D{} : all.front();
}

} // namespace engine
