// The pointer commands of a run and the controls they reach, through the pointer driver.
#include "app/runner/Session.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/Anchor.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/CanvasLayout.h"
#include "engine/widgets/PointerTrigger.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Toggle.h"

namespace app {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Finds the component a widget command acts on; `what` is the verb that ends the error message.
// The code after each bad() counts on it not returning, or a null `w` would be dereferenced.
template <class C>
C& Session::control(const Target& target, const char* what) {
    GameObject& o = find(target);
    C* w = o.getComponent<C>();
    if (!w) bad("object " + o.path() + " has no " + std::string(C::kTypeName) + " to " + what);
    if (!o.activeInHierarchy())
        bad("object " + o.path() + " is not active, so a touch cannot reach its " + std::string(C::kTypeName));
    return *w;
}

void Session::execute(const PressCommand& c) { pointer_.press(placePoint(c.at), 0); }

void Session::execute(const MoveCommand& c) { pointer_.moveTo(placePoint(c.to)); }

// Counts from where the pointer stands now, so the result depends on the pointer commands run
// before it.
void Session::execute(const MoveByCommand& c) { pointer_.moveTo(pointer_.position() + distance(c.by)); }

void Session::execute(const DragCommand& c) { pointer_.drag(distance(c.by), c.steps); }

void Session::execute(const ReleaseCommand&) { pointer_.release(0); }

void Session::execute(const TapCommand& c) { pointer_.tap(placePoint(c.at), 0); }

// Differs from a tap only in the button, 1 instead of 0.
void Session::execute(const RightClickCommand& c) { pointer_.tap(placePoint(c.at), 1); }

void Session::execute(const ClickCommand& c) { pointer_.click(control<engine::Button>(c.target, "click")); }

void Session::execute(const PointerDownCommand& c) { pointer_.pressDown(control<engine::PointerTrigger>(c.target, "press")); }

void Session::execute(const PointerUpCommand& c) { pointer_.pressUp(control<engine::PointerTrigger>(c.target, "release")); }

void Session::execute(const ToggleCommand& c) {
    auto& toggle = control<engine::Toggle>(c.target, "switch");
    if (toggle.takesPresses()) toggle.setIsOn(c.on); // as a touch on a locked toggle does nothing
}

void Session::execute(const SliderCommand& c) {
    auto& slider = control<engine::Slider>(c.target, "move");
    // A slider that takes no presses keeps its value, and the script goes on without an error.
    if (slider.takesPresses()) slider.setValue(c.value);
}

// The target wins over the coordinates: the parser leaves x and y at 0 when a target is set.
Vector2 Session::placePoint(const Place& p) { return p.target ? colliderPoint(*p.target) : point(p.x, p.y); }

// The first of 3D box, 2D box and canvas widget decides, so an object with a collider and a widget
// is aimed at by its collider. The widget's centre is already a screen point and returns early,
// past the camera projection.
Vector2 Session::colliderPoint(const Target& t) {
    GameObject& o = find(t);
    Vector3 world;
    // A part shaped by its art is aimed at where a press reaches it, nearest its middle.
    const auto aim = [&](const engine::Collider& c, Vector3 centre) {
        // Filled by pressPoint, which is asked only for a collider shaped by art; when it finds no
        // point, the box's centre is used.
        Vector3 on;
        return c.shapedByArt() && engine::Physics2D::pressPoint(engine_, c.artSource(), on) ? on : centre;
    };
    if (auto* box = o.getComponent<engine::BoxCollider>()) world = aim(*box, box->worldCenter());
    else if (auto* box2 = o.getComponent<engine::BoxCollider2D>()) world = aim(*box2, box2->worldCenter());
    else if (auto centre = pointer_.widgetCentre(o)) return *centre;
    else bad("object " + o.path() + " has no BoxCollider or BoxCollider2D to aim at, nor a widget on a canvas");
    Vector3 s = camera().worldToScreenPoint(world);
    return {s.x, s.y};
}

// Climbs to the root, which must carry the Canvas, and remembers the Anchor nearest the object on
// the way. For Canvas/Panel/Button with anchors on Panel and Canvas, Panel's is used.
std::optional<Vector2> Session::canvasPoint(const GameObject& o) const {
    const engine::Transform* t = &o.transform();
    const engine::Anchor* anchor = nullptr;
    for (; t->parent(); t = t->parent())
        if (!anchor) anchor = t->gameObject().getComponent<engine::Anchor>();
    // The loop stops at the root without looking at it, so the root's own Anchor is tried here.
    if (!anchor) anchor = t->gameObject().getComponent<engine::Anchor>();
    auto* canvas = t->gameObject().getComponent<engine::Canvas>();
    if (!canvas) return std::nullopt;
    const auto l = engine::CanvasLayout::fit(*canvas, engine_.screenWidth(), engine_.screenHeight());
    // The position is taken relative to the root before the conversion; the anchor's shift is
    // added after it, to the screen point.
    Vector2 at = l.toScreen(o.transform().position() - t->position());
    if (anchor) at = at + anchor->shift(l);
    return at;
}

} // namespace app
