// Pins a part of a canvas to a point of the screen rather than of the canvas. A canvas fitted
// into a screen of another shape leaves bands beside it (a 16:9 layout on a 4:3 screen, above
// and below); the controls under an anchor keep their distance from the screen's own corner or
// edge instead, where a thumb finds them.
#pragma once
#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/widgets/CanvasLayout.h"

namespace engine {

class Anchor : public ComponentType<Anchor> {
public:
    static constexpr std::string_view kTypeName = "Anchor";
    // (0, 0) the bottom-left corner, (1, 1) the top-right; the centre (0.5, 0.5) moves nothing.
    Vector2 point{0.5f, 0.5f};
    void fields(FieldVisitor& v) override;

    // How far, in screen pixels, its object and everything under it move on this layout: the
    // point of the canvas goes to the same point of the screen inside its safe insets.
    Vector2 shift(const CanvasLayout& layout) const {
        const SafeInsets& s = layout.safe;
        const float x = s.left + point.x * (layout.screenWidth - s.left - s.right);
        const float y = s.bottom + point.y * (layout.screenHeight - s.bottom - s.top);
        return {x - (point.x * layout.referenceWidth * layout.scale + layout.offsetX),
                y - (point.y * layout.referenceHeight * layout.scale + layout.offsetY)};
    }
};

} // namespace engine
