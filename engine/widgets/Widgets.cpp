/*
 * Gives the widgets their looks, their press areas and their reactions. A press ends in a click, a
 * new state or a plain notification, which runs the listeners added in code first and then the
 * calls from the scene file. Toggles and sliders store the new value before notifying and stay
 * silent when nothing changed, so a listener that sets the same value again does not loop. Sizes
 * are kept in reference pixels and multiplied by the place's scale for drawing and hit testing.
 */
#include <algorithm>
#include <utility>

#include "engine/core/FieldVisitor.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MethodBinding.h"
#include "engine/scene/SceneHost.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/Panel.h"
#include "engine/widgets/PersistentCall.h"
#include "engine/widgets/PointerTrigger.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Toggle.h"

namespace engine {

// None leaves the switch and yields a default-made argument.
MethodArgument PersistentCall::argument(ArgumentType type) const {
    switch (type) {
    case ArgumentType::None: break;
    case ArgumentType::Boolean: return boolArgument;
    case ArgumentType::Integer: return intArgument;
    case ArgumentType::Number: return floatArgument;
    case ArgumentType::Text: return stringArgument;
    }
    return {};
}

// The path is taken before the first call, so log lines name the widget as it stood before its
// listeners ran. The size is read again each round, so calls appended by a listener run in the
// same pass.
void invokePersistentCalls(std::vector<PersistentCall>& calls, const Component& widget) {
    const std::string widgetPath = widget.gameObject().path();
    // By index: a listener may change the calls.
    for (std::size_t i = 0; i < calls.size(); ++i) {
        PersistentCall& call = calls[i];
        GameObject* target = call.target.get();
        // A name that could not be bound leaves the list empty, so it is looked up again at the
        // next run.
        if (target && call.bound.empty()) call.bound = bindMethod(*target, call.method, false);
        bool handled = false;
        if (target && !call.bound.empty()) {
            // A copy, so the method may change the call's bound list while it runs.
            BoundMethod m = call.bound.front();
            handled = callBoundMethod(*target, m, call.argument(m.type), false);
        }
        // Reached with a missing target, an unbound name or a call that reported failure; the loop
        // then goes on to the next listener.
        if (!handled)
            widget.host().logLine("listener of " + widgetPath + ": no method " + call.method + " on " +
                                  (target ? target->path() : std::string("a missing object")));
    }
}

// Setting the same text again leaves no trace event. The event reads text_, because t has been
// moved from by then.
void Text::setText(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    SceneHost& e = host();
    if (e.tracing()) e.emit(TraceEvent{0, "text", {}}.with("path", gameObject().path()).with("text", text_));
}

void Text::draw(const WidgetPlace& p, std::vector<DrawItem>& out) const {
    if (!enabled() || text_.empty()) return;
    // An item's x is its centre, so a left-aligned box is moved right by half its width to start
    // at the object. At scale 0.8 the box is 480 pixels wide and centred at x + 240.
    const float boxWidth = 600 * p.scale;
    const bool left = alignment == Alignment::Left;
    // The letter size is rounded to whole pixels and kept at 1 or more: size 24 at scale 0.8 is
    // 19.2, so 19, in a box 26.88 high.
    DrawItem d{DrawItem::Kind::Text,
               left ? p.x + boxWidth / 2 : p.x,
               p.y,
               boxWidth,
               static_cast<float>(fontSize) * 1.4f * p.scale,
               0,
               withAlpha(rgba(), p.alpha),
               text_,
               std::max(1, static_cast<int>(std::lround(fontSize * p.scale))),
               DrawItem::Blend::Alpha,
               {},
               left ? DrawItem::Align::Left : DrawItem::Align::Center};
    // The low byte of the colour is its alpha, so a fully transparent rim costs no extra items.
    if ((outlineRgba() & 0xff) != 0 && outlineWidth > 0) {
        // Eight copies in the rim's colour around the letters, under them.
        const float r = std::max(1.0f, std::round(outlineWidth * p.scale));
        DrawItem rim = d;
        rim.rgba = withAlpha(outlineRgba(), p.alpha);
        // Offsets are whole pixels and at least 1, so a thin rim survives a small scale: width 2
        // at 0.8 is 1.6, rounded to 2.
        for (auto [dx, dy] : {std::pair{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}}) {
            rim.x = d.x + static_cast<float>(dx) * r;
            rim.y = d.y + static_cast<float>(dy) * r;
            out.push_back(rim);
        }
    }
    // Pushed last to lie over the rim, and moved only now because the rim was copied from it.
    out.push_back(std::move(d));
}

// The text field bypasses setText, so visiting it emits no trace event.
void Text::fields(FieldVisitor& v) {
    v.field("text", text_);
    v.field("fontSize", fontSize);
    v.field("color", color_);
    v.field("alignment", alignment);
    v.field("outline", outline_);
    v.field("outlineWidth", outlineWidth, Range::aboveZero());
}

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    // Runs over a copy, so a listener may add or remove listeners; the change counts from the next
    // notification. If one switches the toggle back, the rest of this round still receive the
    // earlier state.
    for (auto& fn : std::vector(onValueChanged)) fn(on);
    invokePersistentCalls(onValueChangedCalls, *this);
}

void Toggle::draw(const WidgetPlace& p, std::vector<DrawItem>& out) const {
    const float alpha = interactable ? p.alpha : p.alpha * kLockedAlpha;
    out.push_back({DrawItem::Kind::RoundedBox,
                   p.x,
                   p.y,
                   size * p.scale,
                   size * p.scale,
                   0,
                   withAlpha(0xe8e8e8ff, alpha),
                   {},
                   0,
                   DrawItem::Blend::Alpha,
                   {}});
    // The mark keeps its share of any box: 28 gives 16 reference pixels, or 12.8 on screen at
    // scale 0.8.
    if (isOn_)
        out.push_back({DrawItem::Kind::Box,
                       p.x,
                       p.y,
                       size * kMarkShare * p.scale,
                       size * kMarkShare * p.scale,
                       0,
                       withAlpha(0x3a7d44ff, alpha),
                       {},
                       0,
                       DrawItem::Blend::Alpha,
                       {}});
}

// Locks are not considered here; findTop tests interactableSelf before asking for the area.
bool Toggle::pressArea(const WidgetPlace& p, Vector2& half) const {
    half = {size / 2 * p.scale, size / 2 * p.scale};
    return true;
}

// Releasing away from the box cancels the press and leaves the state alone.
void Toggle::pointerUp(const PointerEvent&, bool over) {
    if (over) setIsOn(!isOn_);
}

void Toggle::fields(FieldVisitor& v) {
    v.field("isOn", isOn_);
    v.field("interactable", interactable);
    v.field("size", size, Range::aboveZero());
    v.field("onValueChanged", onValueChangedCalls);
}

// The limits are sorted first because std::clamp needs them in order, so a slider may run from a
// high minValue to a low maxValue.
float Slider::clamp(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::isnan(v) ? lo : std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

// Compared after clamping, so dragging on past an end does not notify again.
void Slider::setValue(float v) {
    v = clamp(v);
    if (v == value_) return;
    value_ = v;
    for (auto& fn : std::vector(onValueChanged)) fn(v);
    invokePersistentCalls(onValueChangedCalls, *this);
}

// Works for a reversed range too: from 10 to 0, value 7.5 gives -2.5 / -10 = 0.25. An empty range
// puts the handle at the start instead of dividing by zero.
float Slider::handlePosition() const {
    float range = maxValue - minValue;
    return range != 0 ? (value_ - minValue) / range : 0;
}

// The handle's centre runs from one end of the track to the other. At scale 0.8 a 240 track is 192
// pixels, so position 0.25 lies at x - 96 + 48, 48 pixels left of the centre.
void Slider::draw(const WidgetPlace& p, std::vector<DrawItem>& out) const {
    const float alpha = interactable ? p.alpha : p.alpha * kLockedAlpha;
    float w = trackWidth * p.scale;
    out.push_back({DrawItem::Kind::RoundedBox,
                   p.x,
                   p.y,
                   w,
                   trackHeight * p.scale,
                   0,
                   withAlpha(0x9aa0a6ff, alpha),
                   {},
                   0,
                   DrawItem::Blend::Alpha,
                   {}});
    out.push_back({DrawItem::Kind::Circle,
                   p.x - w / 2 + handlePosition() * w,
                   p.y,
                   handleSize * p.scale,
                   handleSize * p.scale,
                   0,
                   withAlpha(0xf2f2f2ff, alpha),
                   {},
                   0,
                   DrawItem::Blend::Alpha,
                   {}});
}

bool Slider::pressArea(const WidgetPlace& p, Vector2& half) const {
    // The whole track, as tall as the handle, and the handle's overhang at either end.
    half = {(trackWidth + handleSize) / 2 * p.scale, handleSize / 2 * p.scale};
    return true;
}

// The inverse of the handle's placement in draw: a pointer 48 pixels left of the centre of a 192
// pixel track is 48 / 192 = 0.25 along the range. Pointers past the ends give values outside the
// range, which setValue clamps. Without a canvas there is no place, and the pointer is ignored.
void Slider::follow(const PointerEvent& at) {
    auto place = placeOn(at.screenWidth, at.screenHeight);
    if (!place) return;
    float w = trackWidth * place->scale;
    setValue(minValue + (at.position.x - (place->x - w / 2)) / w * (maxValue - minValue));
}

void Slider::fields(FieldVisitor& v) {
    v.field("minValue", minValue);
    v.field("maxValue", maxValue);
    v.field("wholeNumbers", wholeNumbers);
    v.field("interactable", interactable);
    v.field("trackWidth", trackWidth, Range::aboveZero());
    v.field("trackHeight", trackHeight, Range::aboveZero());
    v.field("handleSize", handleSize, Range::aboveZero());
    v.field("value", value_);
    // Must follow the limits and wholeNumbers, which clamp reads. It writes value_ directly, so no
    // listener runs.
    value_ = clamp(value_);
    v.field("onValueChanged", onValueChangedCalls);
}

// Tests only the button's own lock. A group's lock stops presses before they get here, but not a
// click made from code.
void Button::click() {
    if (!interactable) return;
    for (auto& fn : std::vector(onClick)) fn();
    invokePersistentCalls(onClickCalls, *this);
}

namespace {

// Presses reach a button or trigger over the renderer on its object; without one, only a
// script's `click` reaches it.
bool rendererArea(const GameObject& o, const WidgetPlace& p, Vector2& half) {
    auto* r = o.getComponent<Renderer>();
    if (!r || !r->enabled()) return false;
    // Half of the size drawTree gives the face, so the area matches it: a sprite 100 wide on an
    // object scaled by 2, at canvas scale 0.8, reaches 80 pixels to each side.
    half = {r->size.x * p.lossyScale.x * p.scale / 2, r->size.y * p.lossyScale.y * p.scale / 2};
    return true;
}

} // namespace

bool Button::pressArea(const WidgetPlace& p, Vector2& half) const { return rendererArea(gameObject(), p, half); }

void Button::pointerUp(const PointerEvent&, bool over) {
    if (over) click();
}

void Button::fields(FieldVisitor& v) {
    v.field("interactable", interactable);
    v.field("onClick", onClickCalls);
}

void PointerTrigger::pointerDown() {
    for (auto& fn : std::vector(onPointerDown)) fn();
    invokePersistentCalls(onPointerDownCalls, *this);
}

// The pointer override drops its `over` flag and always comes here, so a release off the element
// still ends a hold.
void PointerTrigger::pointerUp() {
    for (auto& fn : std::vector(onPointerUp)) fn();
    invokePersistentCalls(onPointerUpCalls, *this);
}

// Having an area is enough to make the panel the receiver. Controls on its child objects come
// later in findTop's walk and win over it.
bool Panel::pressArea(const WidgetPlace& p, Vector2& half) const { return rendererArea(gameObject(), p, half); }

bool PointerTrigger::pressArea(const WidgetPlace& p, Vector2& half) const { return rendererArea(gameObject(), p, half); }

// Only the scene file's calls are fields; listeners added in code are not visited.
void PointerTrigger::fields(FieldVisitor& v) {
    v.field("onPointerDown", onPointerDownCalls);
    v.field("onPointerUp", onPointerUpCalls);
}

// Nested groups multiply their alphas, so 0.5 inside 0.5 draws at 0.25. The alpha does not affect
// presses; the two flags do.
void CanvasGroup::fields(FieldVisitor& v) {
    v.field("alpha", alpha);
    v.field("interactable", interactable);
    v.field("blocksRaycasts", blocksRaycasts);
}

} // namespace engine
