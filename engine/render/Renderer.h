// What a scene object looks like: a vector art file or a flat shape with a colour, drawn in z
// order under the orthographic camera. Its enabled flag shows or hides it.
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
    // An SVG file under the content's art folder ("ak47/slide.svg"), drawn stretched to `size`
    // in place of the shape. Art takes only the alpha of `color`, so the default colour draws
    // it opaque and "#ffffff80" at half strength. Empty draws the shape.
    std::string art;

    // The file `art` names: under the art folder the scene was loaded with, or `art` itself
    // for a scene built in code.
    std::string artFile() const { return artFolder_.empty() ? art : artFolder_ + "/" + art; }
    void setArtFolder(std::string folder) { artFolder_ = std::move(folder); }

    void fields(FieldVisitor& v) override;

protected:
    Renderer() = default;
    Renderer(const Renderer&) = default;

private:
    std::string artFolder_;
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
