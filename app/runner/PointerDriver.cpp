/*
 * Turns pointer and touch commands into events queued on the engine's input, and sends direct
 * presses on a given widget through PointerRouting without the queue. The driver keeps its own
 * copy of the pointer position and of the fingers that are down, so it can work out relative moves
 * and refuse a bad touch command before queueing it. tap and drag run frames through the callback;
 * the other methods leave that to the caller.
 */
#include "app/runner/PointerDriver.h"

#include "engine/loop/Engine.h"
#include "engine/loop/PointerRouting.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/Widget.h"

namespace app {

using engine::Vector2;

PointerDriver::PointerDriver(engine::Engine& engine, std::function<void(long long)> frames)
    : engine_(engine), frames_(std::move(frames)) {}

void PointerDriver::moveTo(Vector2 p) {
    pointer_ = p;
    engine_.input().queuePointerPosition(p);
}

void PointerDriver::press(Vector2 p, int button) {
    // The position is queued before the button, so the press follows the move to p.
    moveTo(p);
    engine_.input().queuePointerButton(button, true);
}

void PointerDriver::release(int button) { engine_.input().queuePointerButton(button, false); }

void PointerDriver::tap(Vector2 p, int button) {
    press(p, button);
    // The frame between the two events lets the button stay down for one frame before it goes up.
    frames_(1);
    release(button);
    frames_(1);
}

void PointerDriver::drag(Vector2 total, int steps) {
    Vector2 step{total.x / static_cast<float>(steps), total.y / static_cast<float>(steps)};
    // moveTo overwrites pointer_, so the start is kept. A total of 10 in 4 steps from x 100 visits
    // 102.5, 105, 107.5 and then start + total, 110.
    Vector2 start = pointer_;
    for (int i = 1; i <= steps; ++i) {
        // From the start each time, so the steps add up to the distance exactly.
        float t = static_cast<float>(i);
        moveTo(i == steps ? start + total : Vector2{start.x + step.x * t, start.y + step.y * t});
        frames_(1);
    }
}

std::pair<int, Vector2>* PointerDriver::touch(int id) {
    for (auto& t : touches_)
        if (t.first == id) return &t;
    return nullptr;
}

std::string PointerDriver::touchBegin(int id, Vector2 p) {
    if (touch(id)) return "touch begin: touch " + std::to_string(id) + " is already down; end it first";
    if (touches_.empty()) pointer_ = p; // the first finger drives the pointer, as in Input
    touches_.push_back({id, p});
    engine_.input().queueTouchBegin(id, p);
    return {};
}

std::string PointerDriver::touchMove(int id, Vector2 d) {
    auto* t = touch(id);
    if (!t) return "touch move: touch " + std::to_string(id) + " is not down; begin it first";
    t->second = t->second + d;
    if (t == &touches_.front()) pointer_ = t->second;
    engine_.input().queueTouchMove(id, d);
    return {};
}

std::string PointerDriver::touchEnd(int id) {
    auto* t = touch(id);
    if (!t) return "touch end: touch " + std::to_string(id) + " is not down";
    // The offset from data() is the index of the touch; erasing in place keeps the rest in order.
    touches_.erase(touches_.begin() + (t - touches_.data()));
    engine_.input().queueTouchEnd(id);
    return {};
}

Vector2 PointerDriver::centreOf(engine::PointerReceiver& widget) const {
    auto* w = dynamic_cast<engine::Widget*>(&widget);
    // A receiver that is not a Widget, or a widget with no place, falls back to the last pointer
    // position.
    auto place = w ? w->placeOn(engine_.screenWidth(), engine_.screenHeight()) : std::nullopt;
    return place ? Vector2{place->x, place->y} : pointer_;
}

void PointerDriver::click(engine::PointerReceiver& widget) {
    engine::PointerRouting::click(widget, {centreOf(widget), engine_.screenWidth(), engine_.screenHeight()});
}

void PointerDriver::pressDown(engine::PointerReceiver& widget) {
    engine::PointerRouting::pressDown(widget, {centreOf(widget), engine_.screenWidth(), engine_.screenHeight()});
}

void PointerDriver::pressUp(engine::PointerReceiver& widget) {
    engine::PointerRouting::pressUp(widget, {centreOf(widget), engine_.screenWidth(), engine_.screenHeight()});
}

std::optional<Vector2> PointerDriver::widgetCentre(const engine::GameObject& object) const {
    // Only a widget that presses reach can be aimed at: a label under a button is not one.
    for (auto* w : object.getComponents<engine::Widget>()) {
        auto place = w->placeOn(engine_.screenWidth(), engine_.screenHeight());
        // pressArea takes this as an argument, but only its yes or no is used here; the first
        // widget that passes wins.
        Vector2 half;
        if (place && w->pressArea(*place, half)) return Vector2{place->x, place->y};
    }
    return std::nullopt;
}

} // namespace app
