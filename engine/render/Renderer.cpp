#include "engine/render/Renderer.h"

#include "engine/core/FieldVisitor.h"

namespace engine {

void Renderer::fields(FieldVisitor& v) {
    v.field("shape", shape);
    v.field("size", size);
    v.field("color", color_);
    v.field("sortingOrder", sortingOrder);
    v.field("art", art);
}

} // namespace engine
