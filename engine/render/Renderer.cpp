#include "engine/render/Renderer.h"

#include "engine/content/FieldVisitor.h"

namespace engine {

void Renderer::fields(FieldVisitor& v) {
    bool on = enabled();
    v.field("enabled", on);
    if (on != enabled()) setEnabled(on);
    v.field("shape", shape);
    v.field("size", size);
    v.field("color", color);
    v.field("sortingOrder", sortingOrder);
}

} // namespace engine
