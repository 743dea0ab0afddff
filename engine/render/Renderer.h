// What a scene object looks like: a vector art file or a flat shape with a colour, drawn in z
// order under the orthographic camera. Its enabled flag shows or hides it. Its art is also the
// outline of the colliders shaped by it (DrawnShape).
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Vector2.h"
#include "engine/physics/DrawnShape.h"
#include "engine/scene/Component.h"

namespace engine {

struct AlphaMask;

class Renderer : public Component, public DrawnShape {
public:
    // How finely a picture is rasterised for the colliders: pixels per unit of its size, with at
    // most kMaskMaxSide pixels along its longer side. About what a 720p screen draws a gun at.
    static constexpr float kMaskPixelsPerUnit = 128;
    static constexpr int kMaskMaxSide = 1024;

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
    const std::string& artFolder() const { return artFolder_; }

    // The colour as written ("#rrggbb" or "#rrggbbaa") and as read when it was set: content
    // gives it once, the draw list reads the number every frame. A colour that does not read
    // is a content error at load; set in code, it shows as opaque magenta.
    const std::string& color() const { return color_.text(); }
    std::uint32_t rgba() const { return color_.rgba(); }
    void setColor(std::string text) { color_ = Color(std::move(text)); }

    void fields(FieldVisitor& v) override;

    // As a collider sees it: only art is a picture (a flat shape is a stand-in and hides
    // nothing), rasterised by the engine's art rasteriser at kMaskPixelsPerUnit the first time
    // it is asked, again when its art or size changes.
    bool drawnAsPicture() const override;
    bool pixelsKnown() const override { return mask() != nullptr; }
    bool coversLocal(Vector2 local) const override;
    bool drawnBounds(Vector2& min, Vector2& max) const override;
    int drawOrder() const override { return sortingOrder; }

protected:
    Renderer() = default;
    Renderer(const Renderer&) = default;

private:
    // The picture's mask, or null when there is no rasteriser or it could not rasterise the art.
    const AlphaMask* mask() const;

    mutable std::shared_ptr<const AlphaMask> mask_;
    mutable std::string maskFile_;
    mutable int maskWidth_ = 0, maskHeight_ = 0;
    mutable bool maskAsked_ = false;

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
