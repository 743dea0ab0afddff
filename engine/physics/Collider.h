// What the box colliders share: the outline a point or ray is tested against, either the box
// given in the content or the picture the part is drawn with.
#pragma once
#include <span>

#include "engine/core/FieldVisitor.h"
#include "engine/scene/Component.h"

namespace engine {

class Collider : public Component {
public:
    enum class Shape { Box, Art };

    // Art: the collider is the drawn picture of `artObject` (its own object when unset): the
    // renderers there and on its children, each in its own frame, so it follows the part as it
    // moves, turns and mirrors. A press counts on an opaque pixel of that picture, and only
    // where no other picture is drawn over it. The box fields are then not used.
    Shape shape = Shape::Box;
    Ref<GameObject> artObject;

    bool shapedByArt() const { return shape == Shape::Art; }
    // The object whose picture an art-shaped collider is.
    GameObject& artSource() const;

    void fields(FieldVisitor& v) override;

protected:
    Collider() = default;
    Collider(const Collider&) = default;
};

inline std::span<const EnumValueName> enumNames(Collider::Shape) {
    static constexpr EnumValueName names[] = {{"box", static_cast<int>(Collider::Shape::Box)},
                                              {"art", static_cast<int>(Collider::Shape::Art)}};
    return names;
}

} // namespace engine
