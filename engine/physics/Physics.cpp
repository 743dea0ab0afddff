/*
 * Answers ray casts and point tests by trying each enabled collider of the active objects, in the
 * active scene and then in the persistent one; nothing is indexed or cached, so a query's cost
 * grows with the number of objects. In 3D each box reports its distance along the ray and the
 * smallest is kept. In 2D the ray is cut with the collider's z plane, and the point found goes
 * through the same rectangle test as a plain point query.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneHost.h"

namespace engine {

// The accessors dereference collider, which is null in a default hit, so call them only after a
// hit.
Transform& RaycastHit::transform() const { return collider->transform(); }
GameObject& RaycastHit::gameObject() const { return collider->gameObject(); }
Transform& RaycastHit2D::transform() const { return collider->transform(); }

Vector3 BoxCollider::worldCenter() const { return transform().transformPoint(center); }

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

void BoxCollider::fields(FieldVisitor& v) {
    v.field("center", center);
    v.field("size", size);
}

Vector3 BoxCollider2D::worldCenter() const { return transform().transformPoint({offset.x, offset.y, 0}); }

bool BoxCollider2D::overlapPoint(Vector2 p) const {
    // Going to local space undoes the scale, so size is compared unscaled: at scale 2, a point 0.9
    // from the centre becomes 0.45, inside a half size of 0.5.
    Vector3 local = transform().inverseTransformPoint({p.x, p.y, transform().position().z});
    return std::fabs(local.x - offset.x) <= size.x * 0.5f && std::fabs(local.y - offset.y) <= size.y * 0.5f;
}

void BoxCollider2D::fields(FieldVisitor& v) {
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
} // namespace

bool Physics::raycast(SceneHost& world, const Ray& ray, RaycastHit& hit, float maxDistance) {
    bool found = false;
    forEachCollider<BoxCollider>(world, [&](BoxCollider& c) {
        float d = c.intersect(ray);
        if (d < 0 || d > maxDistance) return;
        // The strict comparison lets the first box found win a tie; without a hit, the caller's
        // hit stays untouched.
        if (!found || d < hit.distance) {
            found = true;
            hit.collider = &c;
            hit.distance = d;
            hit.point = ray.at(d);
        }
    });
    return found;
}

BoxCollider2D* Physics2D::overlapPoint(SceneHost& world, Vector2 point) {
    BoxCollider2D* out = nullptr;
    forEachCollider<BoxCollider2D>(world, [&](BoxCollider2D& c) {
        if (!out && c.overlapPoint(point)) out = &c;
    });
    return out;
}

std::vector<RaycastHit2D> Physics2D::getRayIntersectionAll(SceneHost& world, const Ray& ray, float maxDistance) {
    std::vector<std::pair<float, RaycastHit2D>> hits;
    forEachCollider<BoxCollider2D>(world, [&](BoxCollider2D& c) {
        float z = c.transform().position().z;
        float t;
        // A ray parallel to the plane has no single crossing; it counts only when it lies in the
        // plane, and then just its origin is tested.
        if (std::fabs(ray.direction.z) < 1e-12f) {
            if (std::fabs(ray.origin.z - z) > 1e-6f) return;
            t = 0;
        } else {
            t = (z - ray.origin.z) / ray.direction.z;
        }
        if (t < 0 || t > maxDistance) return;
        Vector3 p = ray.at(t);
        if (c.overlapPoint({p.x, p.y})) hits.push_back({t, RaycastHit2D{&c, p}});
    });
    // Stable, so colliders at equal distance keep their scene order.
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
