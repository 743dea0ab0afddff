/*
 * Turns a weapon light on and off from touches that begin on the switch's own object. update casts
 * a ray for each new touch and calls SecondButton when a second button is set, otherwise
 * TurnLight, which hands a sliding switch on to Move. TurnLight and Move keep the state in isOn,
 * while SecondButton relies on the active flags of the objects alone.
 */
#include "game/weapon/LightsOnOff.h"

#include "engine/core/FieldVisitor.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneHost.h"
#include "game/weapon/Lookup.h"
#include "game/weapon/TimedMotion.h"

namespace game {

namespace {
constexpr std::string_view kBehaviour = "LightsOnOff";

// Reads the object's own flag, not that of its parents; null is ignored.
void flip(engine::GameObject* o) {
    if (o) o->setActive(!o->activeSelf());
}
} // namespace

void LightsOnOff::start() {
    const engine::GameObject& self = gameObject();
    requireField(button, "button", self, kBehaviour);
    requireField(imgLight, "imgLight", self, kBehaviour);
    requireField(sound, "sound", self, kBehaviour);
    isOn = false;
    // The place the button has now becomes the off position, so this has to run before the first
    // Move.
    setttings.startPosT = button->transform().localPosition();
}

// Every finger that comes down on the switch in this frame switches it once, so two at once
// leave it where it was.
void LightsOnOff::update() {
    engine::SceneHost& e = host();
    engine::Camera* camera = e.mainCamera();
    if (!camera) return;
    for (const engine::Touch& touch : e.input().touches()) {
        if (touch.phase != engine::TouchPhase::Began) continue;
        engine::RaycastHit hit;
        if (!engine::Physics::raycast(e, camera->screenPointToRay(touch.position), hit, 1000.0f)) continue;
        if (&hit.transform() != &transform()) continue;
        // secondButton wins over setttings.translate, which is looked at only inside TurnLight.
        if (!secondButton) TurnLight();
        else SecondButton();
    }
}

void LightsOnOff::TurnLight() {
    if (setttings.translate) {
        // Move flips isOn itself, so falling through would flip it a second time.
        Move();
        return;
    }
    isOn = !isOn;
    // The two flags differ when the button is to be shown: on with inverseButton false shows it,
    // on with inverseButton true hides it.
    if (engine::GameObject* b = button.get()) b->setActive(isOn != inverseButton);
    if (engine::GameObject* light = imgLight.get()) light->setActive(isOn);
    if (auto* s = sound.get()) s->play();
}

// isOn holds the old state until the last line; flipping it earlier would reverse both the light
// and the direction of the slide.
void LightsOnOff::Move() {
    if (engine::GameObject* light = imgLight.get()) light->setActive(!isOn);
    if (engine::GameObject* b = button.get())
        startRoutine(isOn ? Translate(b->transform(), setttings.EndPosT, setttings.startPosT, 0.1f)
                          : Translate(b->transform(), setttings.startPosT, setttings.EndPosT, 0.1f));
    isOn = !isOn;
}

// isOn is left alone. The buttons swap only if the scene starts with one active and the other not,
// since both are flipped blindly.
void LightsOnOff::SecondButton() {
    flip(secondButton.get());
    flip(button.get());
    flip(imgLight.get());
}

engine::Routine LightsOnOff::Translate(engine::Transform& gm, engine::Vector3 startPos, engine::Vector3 endPos, float time) {
    // A slide of 0.1 s gives a rate of 10 per second.
    return timedMotion(host().time(), 1 / time, LocalPositionWriter{&gm, startPos, endPos});
}

// --- scene data

void LightsOnOff::methods(engine::MethodVisitor& v) {
    v.method("TurnLight", [this] { TurnLight(); });
    v.method("SecondButton", [this] { SecondButton(); });
    v.method("Move", [this] { Move(); });
}

// isOn is listed, but start sets it to false whatever was loaded.
void LightsOnOff::fields(engine::FieldVisitor& v) {
    v.field("isOn", isOn);
    v.field("button", button);
    v.field("imgLight", imgLight);
    v.field("sound", sound);
    v.field("disableM", disableM);
    v.field("inverseButton", inverseButton);
    v.field("secondButton", secondButton);
    v.field("setttings", setttings);
}

} // namespace game
