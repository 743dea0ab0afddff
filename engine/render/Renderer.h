// What a scene object looks like: a vector shape with a colour, drawn in z order under the
// orthographic camera. Its enabled flag shows or hides it.
#pragma once
#include <string>

#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

class Renderer : public Component {
public:
    std::string shape = "box";  // box, circle, rounded
    Vector2 size{1, 1};
    std::string color = "#808080";
    int sortingOrder = 0;

    void fields(FieldVisitor& v) override;

protected:
    Renderer() = default;
    Renderer(const Renderer&) = default;
};

class SpriteRenderer : public ComponentType<SpriteRenderer, Renderer> {
public:
    static constexpr std::string_view kTypeName = "SpriteRenderer";
};

class MeshRenderer : public ComponentType<MeshRenderer, Renderer> {
public:
    static constexpr std::string_view kTypeName = "MeshRenderer";
};

} // namespace engine
