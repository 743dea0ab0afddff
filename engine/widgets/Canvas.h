// The root of a UI tree. Positions below it are in reference pixels (origin bottom-left) that
// are scaled to fit the screen, keeping the aspect; sizes of UI sprites are in the same pixels.
// It draws its tree over the world and hands presses to the topmost widget under them.
#pragma once
#include "engine/render/ScreenLayer.h"

namespace engine {

class Canvas : public ComponentType<Canvas, ScreenLayer> {
public:
    static constexpr std::string_view kTypeName = "Canvas";
    float referenceWidth = 1280;
    float referenceHeight = 720;
    void fields(FieldVisitor& v) override;

    // In tree order: each object's renderer, then its widgets, faded by the groups above it.
    void drawScreen(int screenWidth, int screenHeight, std::vector<DrawItem>& out) const override;
    // The last widget in tree order (the one drawn on top) whose area holds the pointer.
    PointerReceiver* receiverAt(const PointerEvent& at) override;
};

} // namespace engine
