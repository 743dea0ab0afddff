// Ray casts and point tests against the colliders of the running scenes (those of the world
// asked). Only active objects with enabled colliders are hit.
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
};

} // namespace engine
