// A box the 3D ray casts hit: `center` and `size` in the object's local space, oriented and
// scaled by its world transform.
#pragma once
#include "engine/core/Vector3.h"
#include "engine/physics/Ray.h"
#include "engine/scene/Component.h"

namespace engine {

class BoxCollider : public ComponentType<BoxCollider> {
public:
    static constexpr std::string_view kTypeName = "BoxCollider";

    Vector3 center{};
    Vector3 size{1, 1, 1};

    // Distance along the ray to the box surface (0 when the origin is inside), or a negative value.
    float intersect(const Ray& ray) const;
    Vector3 worldCenter() const;

    void fields(FieldVisitor& v) override;
};

} // namespace engine
