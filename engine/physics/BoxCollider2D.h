// A rectangle in the xy plane for 2D point tests and ray intersections: `offset` and `size` in
// the object's local space, turned and scaled by its world transform.
#pragma once
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class BoxCollider2D : public ComponentType<BoxCollider2D> {
public:
    static constexpr std::string_view kTypeName = "BoxCollider2D";

    Vector2 offset{};
    Vector2 size{1, 1};

    bool overlapPoint(Vector2 world) const;
    Vector3 worldCenter() const;

    void fields(FieldVisitor& v) override;
};

} // namespace engine
