// The area over the menu's carousel that a finger swipes: the page follows it and, let go,
// steps to the next or previous gun (GunSelection::drag and release); a press that hardly moves
// is a tap on the gun shown, which launches it as its own button does.
#pragma once
#include <string_view>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Vector2.h"
#include "engine/widgets/Widget.h"
#include "game/ui/GunSelection.h"

namespace game {

class CarouselSwipe : public engine::ComponentType<CarouselSwipe, engine::Widget> {
public:
    static constexpr std::string_view kTypeName = "CarouselSwipe";
    // A press that moves less than this (reference pixels) across is a tap; a swipe let go
    // within kFlingSeconds of its press steps however short it was.
    static constexpr float kTapSlop = 12;
    static constexpr double kFlingSeconds = 0.25;

    engine::Ref<GunSelection> carousel;
    engine::Vector2 size{900, 300}; // the area presses reach, in reference pixels, around its object

    void fields(engine::FieldVisitor& v) override;
    bool pressArea(const engine::WidgetPlace& place, engine::Vector2& halfSize) const override;
    void pointerDown(const engine::PointerEvent& at) override;
    void pointerDrag(const engine::PointerEvent& at) override;
    void pointerUp(const engine::PointerEvent& at, bool over) override;

private:
    // How far across the pointer is from its press, in reference pixels.
    float across(const engine::PointerEvent& at) const;

    float pressX_ = 0;
    double pressedAt_ = 0;
    bool swiping_ = false;
};

} // namespace game
