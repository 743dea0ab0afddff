#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MethodBinding.h"
#include "engine/scene/SceneHost.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/PersistentCall.h"
#include "engine/widgets/PointerTrigger.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Toggle.h"

namespace engine {

MethodArgument PersistentCall::argument(ArgumentType type) const {
    switch (type) {
    case ArgumentType::none: break;
    case ArgumentType::boolean: return boolArgument;
    case ArgumentType::integer: return intArgument;
    case ArgumentType::number: return floatArgument;
    case ArgumentType::text: return stringArgument;
    }
    return {};
}

void invokePersistentCalls(std::vector<PersistentCall>& calls, const Component& widget) {
    const std::string widgetPath = widget.gameObject().path();
    // By index: a listener may change the calls.
    for (std::size_t i = 0; i < calls.size(); ++i) {
        PersistentCall& call = calls[i];
        GameObject* target = call.target.get();
        if (target && call.bound.empty()) call.bound = bindMethod(*target, call.method, false);
        bool handled = false;
        if (target && !call.bound.empty()) {
            BoundMethod m = call.bound.front();
            handled = callBoundMethod(*target, m, call.argument(m.type), false);
        }
        if (!handled)
            widget.host().logLine("listener of " + widgetPath + ": no method " + call.method + " on " +
                                      (target ? target->path() : std::string("a missing object")));
    }
}

void Text::setText(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    SceneHost& e = host();
    if (e.tracing()) e.emit(TraceEvent{0, "text", {}}.with("path", gameObject().path()).with("text", text_));
}

void Text::fields(FieldVisitor& v) {
    v.field("text", text_);
    v.field("fontSize", fontSize);
    v.field("color", color);
}

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    for (auto& fn : std::vector(onValueChanged)) fn(on);
    invokePersistentCalls(onValueChangedCalls, *this);
}

void Toggle::fields(FieldVisitor& v) {
    v.field("isOn", isOn_);
    v.field("interactable", interactable);
    v.field("onValueChanged", onValueChangedCalls);
}

float Slider::clamp(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::isnan(v) ? lo : std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
    v = clamp(v);
    if (v == value_) return;
    value_ = v;
    for (auto& fn : std::vector(onValueChanged)) fn(v);
    invokePersistentCalls(onValueChangedCalls, *this);
}

void Slider::fields(FieldVisitor& v) {
    v.field("minValue", minValue);
    v.field("maxValue", maxValue);
    v.field("wholeNumbers", wholeNumbers);
    v.field("value", value_);
    value_ = clamp(value_);
    v.field("onValueChanged", onValueChangedCalls);
}

void Button::click() {
    if (!interactable) return;
    for (auto& fn : std::vector(onClick)) fn();
    invokePersistentCalls(onClickCalls, *this);
}

void Button::fields(FieldVisitor& v) {
    v.field("interactable", interactable);
    v.field("onClick", onClickCalls);
}

void PointerTrigger::pointerDown() {
    for (auto& fn : std::vector(onPointerDown)) fn();
    invokePersistentCalls(onPointerDownCalls, *this);
}

void PointerTrigger::pointerUp() {
    for (auto& fn : std::vector(onPointerUp)) fn();
    invokePersistentCalls(onPointerUpCalls, *this);
}

void PointerTrigger::fields(FieldVisitor& v) {
    v.field("onPointerDown", onPointerDownCalls);
    v.field("onPointerUp", onPointerUpCalls);
}

void CanvasGroup::fields(FieldVisitor& v) {
    v.field("alpha", alpha);
    v.field("interactable", interactable);
    v.field("blocksRaycasts", blocksRaycasts);
}

} // namespace engine
