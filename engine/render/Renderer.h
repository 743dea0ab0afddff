// What a scene object looks like: a vector art file or a flat shape with a colour, drawn in z
// order under the orthographic camera. Its enabled flag shows or hides it.
#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

class Renderer : public Component {
public:
    enum class Shape { Box, Circle, Rounded };

    Shape shape = Shape::Box;
    Vector2 size{1, 1};
    int sortingOrder = 0;
    // An SVG file under the content's art folder ("ak47/slide.svg"), drawn stretched to `size`
    // in place of the shape. Art takes only the alpha of `color`, so the default colour draws
    // it opaque and "#ffffff80" at half strength. Empty draws the shape.
    std::string art;

    // The file `art` names: under the art folder the scene was loaded with, or `art` itself
    // for a scene built in code.
    std::string artFile() const { return artFolder_.empty() ? art : artFolder_ + "/" + art; }
    void setArtFolder(std::string folder) { artFolder_ = std::move(folder); }

    // The colour as written ("#rrggbb" or "#rrggbbaa") and as read when it was set: content
    // gives it once, the draw list reads the number every frame. A colour that does not read
    // is a content error at load; set in code, it shows as opaque magenta.
    const std::string& color() const { return color_.text(); }
    std::uint32_t rgba() const { return color_.rgba(); }
    void setColor(std::string text) { color_ = Color(std::move(text)); }

    void fields(FieldVisitor& v) override;

protected:
    Renderer() = default;
    Renderer(const Renderer&) = default;

private:
    Color color_{"#808080"};
    std::string artFolder_;
};

inline std::span<const EnumValueName> enumNames(Renderer::Shape) {
    static constexpr EnumValueName names[] = {{"box", static_cast<int>(Renderer::Shape::Box)},
                                              {"circle", static_cast<int>(Renderer::Shape::Circle)},
                                              {"rounded", static_cast<int>(Renderer::Shape::Rounded)}};
    return names;
}

class SpriteRenderer : public ComponentType<SpriteRenderer, Renderer> {
public:
    static constexpr std::string_view kTypeName = "SpriteRenderer";
};

class MeshRenderer : public ComponentType<MeshRenderer, Renderer> {
public:
    static constexpr std::string_view kTypeName = "MeshRenderer";
};

} // namespace engine
