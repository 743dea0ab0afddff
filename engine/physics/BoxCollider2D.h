// A rectangle in the xy plane for 2D point tests and ray intersections: `offset` and `size` in
// the object's local space, turned and scaled by its world transform; or, shaped by art, the
// part's drawn picture (Collider.h).
#pragma once
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider2D : public ComponentType<BoxCollider2D, Collider> {
public:
    static constexpr std::string_view kTypeName = "BoxCollider2D";

    Vector2 offset{};
    Vector2 size{1, 1};

    // The box only: a collider shaped by art is tested through Physics2D.
    bool overlapPoint(Vector2 world) const;
    // The box's centre, or the centre of the drawn picture of one shaped by art.
    Vector3 worldCenter() const;

    void fields(FieldVisitor& v) override;
};

} // namespace engine
