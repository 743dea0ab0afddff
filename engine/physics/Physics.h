// Ray casts and point tests against the colliders of the running scenes (those of the world
// asked). Only active objects with enabled colliders are hit. A collider shaped by art is hit
// only where its part's picture is the one drawn on top, whatever kind of collider the picture
// over it answers for.
#pragma once
#include <limits>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/physics/Ray.h"

namespace engine {

class BoxCollider;
class BoxCollider2D;
class GameObject;
class SceneHost;
class Transform;

struct RaycastHit {
    BoxCollider* collider = nullptr;
    Vector3 point;
    float distance = 0;
    Transform& transform() const;
    GameObject& gameObject() const;
};

struct RaycastHit2D {
    BoxCollider2D* collider = nullptr;
    Vector3 point;
    explicit operator bool() const { return collider != nullptr; }
    Transform& transform() const;
};

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // The nearest box hit within maxDistance.
    static bool raycast(SceneHost& world, const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity);
};

class Physics2D {
public:
    // The first 2D collider that contains the point.
    static BoxCollider2D* overlapPoint(SceneHost& world, Vector2 point);
    // Where the 3D ray pierces the plane of each 2D collider; the topmost (nearest along the ray) first.
    static RaycastHit2D getRayIntersection(SceneHost& world, const Ray& ray, float maxDistance = Physics::kInfinity);
    static std::vector<RaycastHit2D> getRayIntersectionAll(SceneHost& world, const Ray& ray,
                                                           float maxDistance = Physics::kInfinity);

    // The object whose picture a press at the point reaches: of the pictures drawn there, the one
    // on top, when it is (or is under) the art source of an enabled art-shaped collider; null
    // when the picture on top is no such part's, or none is drawn there.
    static const GameObject* artSourceAt(SceneHost& world, Vector2 point);
    // The centre of the box around the drawn pixels of the object's picture (its renderers and
    // its active children's) in world space; false when it draws none.
    static bool pictureCentre(const GameObject& source, Vector3& centre);
    // Where a press reaches the object's picture nearest the middle of its box (what a finger
    // aimed at the part touches); false when it is nowhere on top.
    static bool pressPoint(SceneHost& world, const GameObject& source, Vector3& point);
};

} // namespace engine
