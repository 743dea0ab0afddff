/*
 * Places a canvas's tree on the screen, once to draw it and once to find the widget under a press.
 * Both walks start at the canvas object, visit an object before its children and share the same
 * layout, anchor shifts and placement, so presses land where things are drawn. Widget's own
 * queries go the other way, climbing from the widget to the root. The layout is worked out afresh
 * on each call, so a changed screen size needs no reset.
 */
#include "engine/widgets/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Anchor.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/CanvasLayout.h"
#include "engine/widgets/Widget.h"

namespace engine {

void Canvas::fields(FieldVisitor& v) {
    v.field("referenceWidth", referenceWidth);
    v.field("referenceHeight", referenceHeight);
}

// The smaller ratio wins, so the canvas fits whole and the spare space is split evenly. A 1280x720
// canvas on a 1024x768 screen gets scale min(0.8, 1.07) = 0.8 and offsets 0 and (768 - 576) / 2 =
// 96. The reference sizes are divisors and must not be zero.
CanvasLayout CanvasLayout::fit(const Canvas& canvas, int screenWidth, int screenHeight) {
    CanvasLayout l;
    float sw = static_cast<float>(screenWidth), sh = static_cast<float>(screenHeight);
    l.scale = std::min(sw / canvas.referenceWidth, sh / canvas.referenceHeight);
    l.offsetX = (sw - canvas.referenceWidth * l.scale) / 2;
    l.offsetY = (sh - canvas.referenceHeight * l.scale) / 2;
    l.screenWidth = sw;
    l.screenHeight = sh;
    l.referenceWidth = canvas.referenceWidth;
    l.referenceHeight = canvas.referenceHeight;
    // The insets belong to the host's real screen, so a layout asked for at another size keeps the
    // default ones.
    if (const Scene& scene = canvas.gameObject().scene(); scene.hasHost()) {
        const SceneHost& host = scene.host();
        if (host.screenWidth() == screenWidth && host.screenHeight() == screenHeight) l.safe = host.safeInsets();
    }
    return l;
}

namespace {

float zAngle(const Transform& t) { return t.rotation().eulerAngles().z; }

// `shift`: of the nearest anchor above or on the object.
WidgetPlace placeOf(const GameObject& o, const CanvasLayout& l, const Vector3& origin, Vector2 shift, float alpha) {
    // Measured from the canvas's own position, so where the canvas stands in the world does not
    // matter. The shift is already in screen pixels and is added after scaling.
    Vector2 s = l.toScreen(o.transform().position() - origin);
    return {s.x + shift.x, s.y + shift.y, l.scale, o.transform().lossyScale(), alpha};
}

// An anchor replaces the inherited shift instead of adding to it, since its shift is already the
// full distance from the canvas layout. On that 1024x768 screen without insets, point (1, 1) gives
// (0, 768 - 672) = 96 pixels up.
Vector2 anchoredShift(const GameObject& o, const CanvasLayout& l, Vector2 shift) {
    if (auto* a = o.getComponent<Anchor>()) return a->shift(l);
    return shift;
}

void drawTree(const GameObject& o, const CanvasLayout& l, float alpha, const Vector3& origin, Vector2 shift,
              std::vector<DrawItem>& out) {
    if (!o.activeSelf() || o.destroyed()) return;
    if (auto* g = o.getComponent<CanvasGroup>()) alpha *= g->alpha;
    shift = anchoredShift(o, l, shift);
    // The place carries the alpha without the lock fade, because toggles and sliders apply that
    // themselves and would otherwise be faded twice.
    WidgetPlace place = placeOf(o, l, origin, shift, alpha);
    // A widget's plate (a button's face) is the renderer on its object, under the widget; a
    // locked button's face is faded, and so is what it carries (its word or symbol).
    float faceAlpha = alpha;
    // Set from alpha, not multiplied into itself, so two locked widgets on one object fade it
    // once.
    for (auto& c : o.components())
        if (auto* w = dynamic_cast<const Widget*>(c.get()); w && !w->interactableSelf()) faceAlpha = alpha * kLockedAlpha;
    if (auto* r = o.getComponent<Renderer>(); r && r->enabled())
        out.push_back(rendererItem(*r, place.x, place.y, r->size.x * place.lossyScale.x * l.scale,
                                   r->size.y * place.lossyScale.y * l.scale, zAngle(o.transform()), faceAlpha));
    for (auto& c : o.components())
        if (auto* w = dynamic_cast<const Widget*>(c.get())) w->draw(place, out);
    for (Transform* c : o.transform().children()) drawTree(c->gameObject(), l, faceAlpha, origin, shift, out);
}

// A locked group locks its tree; a group that lets presses through hides its tree from them.
void findTop(const GameObject& o, const CanvasLayout& l, const Vector3& origin, Vector2 shift, Vector2 at, Widget*& top) {
    if (!o.activeSelf() || o.destroyed()) return;
    // Leaving here keeps any hit found earlier in the walk, so the press can fall to a widget
    // drawn below this group.
    if (auto* g = o.getComponent<CanvasGroup>(); g && (!g->interactable || !g->blocksRaycasts)) return;
    shift = anchoredShift(o, l, shift);
    WidgetPlace place = placeOf(o, l, origin, shift, 1);
    for (auto& c : o.components()) {
        auto* w = dynamic_cast<Widget*>(c.get());
        Vector2 half;
        if (!w || !w->enabled() || !w->interactableSelf() || !w->pressArea(place, half)) continue;
        // Edges count as hits and rotation is ignored. A later hit overwrites an earlier one,
        // which matches the drawing order.
        if (std::fabs(at.x - place.x) <= half.x && std::fabs(at.y - place.y) <= half.y) top = w;
    }
    for (Transform* c : o.transform().children()) findTop(c->gameObject(), l, origin, shift, at, top);
}

} // namespace

void Canvas::drawScreen(int screenWidth, int screenHeight, std::vector<DrawItem>& out) const {
    const GameObject& root = gameObject();
    drawTree(root, CanvasLayout::fit(*this, screenWidth, screenHeight), 1.0f, root.transform().position(), {}, out);
}

PointerReceiver* Canvas::receiverAt(const PointerEvent& at) {
    const GameObject& root = gameObject();
    Widget* top = nullptr;
    findTop(root, CanvasLayout::fit(*this, at.screenWidth, at.screenHeight), root.transform().position(), {}, at.position, top);
    return top;
}

// Asks the same group question as findTop, but from the widget upwards and without a position.
bool Widget::takesPresses() const {
    if (!enabled() || !interactableSelf() || gameObject().destroyed() || !gameObject().activeInHierarchy()) return false;
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* g = t->gameObject().getComponent<CanvasGroup>(); g && (!g->interactable || !g->blocksRaycasts)) return false;
    return true;
}

// Climbing meets the nearest anchor first, so later ones are ignored, while the alphas of all
// groups on the way multiply. The loop stops with t still on the topmost object, which must hold
// the canvas.
std::optional<WidgetPlace> Widget::placeOn(int screenWidth, int screenHeight) const {
    const Transform* t = &transform();
    const Anchor* anchor = nullptr; // the nearest
    float alpha = 1;
    for (;; t = t->parent()) {
        if (auto* g = t->gameObject().getComponent<CanvasGroup>()) alpha *= g->alpha;
        if (!anchor) anchor = t->gameObject().getComponent<Anchor>();
        if (!t->parent()) break;
    }
    const GameObject& root = t->gameObject();
    auto* canvas = root.getComponent<Canvas>();
    if (!canvas) return std::nullopt;
    CanvasLayout l = CanvasLayout::fit(*canvas, screenWidth, screenHeight);
    return placeOf(gameObject(), l, root.transform().position(), anchor ? anchor->shift(l) : Vector2{}, alpha);
}

void Anchor::fields(FieldVisitor& v) { v.field("point", point); }

} // namespace engine
