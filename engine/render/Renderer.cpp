/*
 * Keeps a renderer's colour text and its parsed number in step, whether code sets the colour or a
 * visitor goes through the fields.
 */
#include "engine/render/Renderer.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/Color.h"

namespace engine {

void Renderer::setColor(std::string text) {
    color_ = std::move(text);
    rgba_ = parseColor(color_);
}

void Renderer::fields(FieldVisitor& v) {
    v.field("shape", shape);
    v.field("size", size);
    colorField(v, "color", color_, rgba_);
    v.field("sortingOrder", sortingOrder);
    v.field("art", art);
}

} // namespace engine
