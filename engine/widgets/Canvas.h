// The root of a UI tree. Positions below it are in reference pixels (origin bottom-left) that
// are scaled to fit the screen, keeping the aspect; sizes of UI sprites are in the same pixels.
#pragma once
#include "engine/scene/Component.h"

namespace engine {

class Canvas : public ComponentType<Canvas> {
public:
    static constexpr std::string_view kTypeName = "Canvas";
    float referenceWidth = 1280;
    float referenceHeight = 720;
    void fields(FieldVisitor& v) override;
};

} // namespace engine
