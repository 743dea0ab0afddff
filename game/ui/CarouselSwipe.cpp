/*
 * Turns one press into either a tap or a swipe of the carousel. pointerDown records where and when
 * it began, pointerDrag passes on the distance once it exceeds the slop, and pointerUp launches
 * the gun or releases the page.
 */
#include "game/ui/CarouselSwipe.h"

#include <cmath>

#include "engine/scene/SceneHost.h"

namespace game {

void CarouselSwipe::fields(engine::FieldVisitor& v) {
    v.field("carousel", carousel);
    v.field("size", size);
}

bool CarouselSwipe::pressArea(const engine::WidgetPlace& p, engine::Vector2& half) const {
    // Halves the size after scaling: 900 by 300 at a screen scale of 0.5 and an object scale of 1
    // gives 225 by 75.
    half = {size.x * p.lossyScale.x * p.scale / 2, size.y * p.lossyScale.y * p.scale / 2};
    return true;
}

float CarouselSwipe::across(const engine::PointerEvent& at) const {
    const auto place = placeOn(at.screenWidth, at.screenHeight);
    // Falls back to 1 so the division never meets zero. At scale 0.5, 60 screen pixels count as
    // 120.
    const float scale = place && place->scale > 0 ? place->scale : 1.0f;
    return (at.position.x - pressX_) / scale;
}

void CarouselSwipe::pointerDown(const engine::PointerEvent& at) {
    pressX_ = at.position.x;
    pressedAt_ = host().time().time;
    swiping_ = false;
}

void CarouselSwipe::pointerDrag(const engine::PointerEvent& at) {
    const float dx = across(at);
    // Once swiping, small distances still pass, so the page can follow the finger back.
    if (!swiping_ && std::fabs(dx) < kTapSlop) return;
    swiping_ = true;
    if (GunSelection* c = carousel.get()) c->drag(dx);
}

void CarouselSwipe::pointerUp(const engine::PointerEvent& at, bool over) {
    GunSelection* c = carousel.get();
    if (!c) return;
    const float dx = across(at);
    if (!swiping_ && std::fabs(dx) < kTapSlop) {
        if (over) c->LoadLevelPlay();
        return;
    }
    // No drag event passed the slop, and release ignores a carousel that is not being dragged, so
    // the drag is started here.
    if (!swiping_) c->drag(dx);
    swiping_ = false;
    c->release(dx, host().time().time - pressedAt_ <= kFlingSeconds);
}

} // namespace game
