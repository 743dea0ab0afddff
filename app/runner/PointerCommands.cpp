// The pointer commands of a run and the controls they reach: the runner's pointer follows the
// script and goes to the engine's input queue as the window's mouse does.
#include "app/runner/Session.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/PointerTrigger.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Toggle.h"

namespace app {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

template <class C>
C& Session::control(const Target& target, const char* what) {
    GameObject& o = find(target);
    C* w = o.getComponent<C>();
    if (!w) bad("object " + o.path() + " has no " + std::string(C::kTypeName) + " to " + what);
    if (!o.activeInHierarchy())
        bad("object " + o.path() + " is not active, so a touch cannot reach its " + std::string(C::kTypeName));
    return *w;
}

void Session::execute(const PressCommand& c) { pressAt(placePoint(c.at), 0); }

void Session::execute(const MoveCommand& c) { pointerTo(placePoint(c.to)); }

void Session::execute(const MoveByCommand& c) { pointerTo(pointer_ + distance(c.by)); }

void Session::execute(const DragCommand& c) {
    Vector2 total = distance(c.by);
    Vector2 step{total.x / static_cast<float>(c.steps), total.y / static_cast<float>(c.steps)};
    Vector2 start = pointer_;
    for (int i = 1; i <= c.steps; ++i) {
        // From the start each time, so the steps add up to the distance exactly.
        float t = static_cast<float>(i);
        pointerTo(i == c.steps ? start + total : Vector2{start.x + step.x * t, start.y + step.y * t});
        frames(1);
    }
}

void Session::execute(const ReleaseCommand&) { engine_.input().queuePointerButton(0, false); }

void Session::execute(const TapCommand& c) { tapAt(placePoint(c.at), 0); }

void Session::execute(const RightClickCommand& c) { tapAt(placePoint(c.at), 1); }

void Session::execute(const ClickCommand& c) { control<engine::Button>(c.target, "click").click(); }

void Session::execute(const PointerDownCommand& c) {
    control<engine::PointerTrigger>(c.target, "press").pointerDown();
}

void Session::execute(const PointerUpCommand& c) { control<engine::PointerTrigger>(c.target, "release").pointerUp(); }

void Session::execute(const ToggleCommand& c) {
    auto& toggle = control<engine::Toggle>(c.target, "switch");
    if (toggle.interactable) toggle.setIsOn(c.on);  // as a touch on a locked toggle does nothing
}

void Session::execute(const SliderCommand& c) { control<engine::Slider>(c.target, "move").setValue(c.value); }

Vector2 Session::placePoint(const Place& p) { return p.target ? colliderPoint(*p.target) : point(p.x, p.y); }

Vector2 Session::colliderPoint(const Target& t) {
    GameObject& o = find(t);
    Vector3 world;
    if (auto* box = o.getComponent<engine::BoxCollider>()) world = box->worldCenter();
    else if (auto* box2 = o.getComponent<engine::BoxCollider2D>()) world = box2->worldCenter();
    else bad("object " + o.path() + " has no BoxCollider or BoxCollider2D to aim at");
    Vector3 s = camera().worldToScreenPoint(world);
    return {s.x, s.y};
}

void Session::pointerTo(Vector2 p) {
    pointer_ = p;
    engine_.input().queuePointerPosition(p);
}

void Session::pressAt(Vector2 p, int button) {
    pointerTo(p);
    engine_.input().queuePointerButton(button, true);
}

void Session::tapAt(Vector2 p, int button) {
    pressAt(p, button);
    frames(1);
    engine_.input().queuePointerButton(button, false);
    frames(1);
}

} // namespace app
