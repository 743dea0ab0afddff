// A box the 3D ray casts hit: `center` and `size` in the object's local space, oriented and
// scaled by its world transform; or, shaped by art, the part's drawn picture (Collider.h).
#pragma once
#include "engine/core/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Ray.h"

namespace engine {

class BoxCollider : public ComponentType<BoxCollider, Collider> {
public:
    static constexpr std::string_view kTypeName = "BoxCollider";

    Vector3 center{};
    Vector3 size{1, 1, 1};

    // Distance along the ray to the box surface (0 when the origin is inside), or a negative value.
    // The box only: a collider shaped by art is hit through Physics::raycast.
    float intersect(const Ray& ray) const;
    // The box's centre, or the centre of the drawn picture of one shaped by art.
    Vector3 worldCenter() const;

    void fields(FieldVisitor& v) override;
};

} // namespace engine
