// The feedback of a part's on-screen button when the part switches: a tilt and back, a press
// and back, a scale toggle and a blink, as the part's settings record selects. The magazine and
// the movable parts run the one sequence below; the light reads the same record for its switch.
#pragma once
#include "engine/core/FieldVisitor.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "game/weapon/TimedMotion.h"

namespace game {

// The steps of the sequence and their values; the records of the parts add what they act on.
struct ButtonFeedback {
    bool rotate = false;
    // Degrees: the tilted object turns to −animationValue about z.
    float animationValue = 0;
    bool translate = false;
    // Pressed and rest local positions of the part's button.
    engine::Vector3 EndPosT;
    engine::Vector3 startPosT;
    bool scale = false;
    float scaleValue = 1;
    bool OnOff = false;
    // The scale step's toggle; false at creation.
    bool onOffValue = false;
    bool InverseOnOff = false;

    void fields(engine::FieldVisitor& v) {
        v.field("rotate", rotate);
        v.field("animationValue", animationValue);
        v.field("translate", translate);
        v.field("EndPosT", EndPosT);
        v.field("startPosT", startPosT);
        v.field("scale", scale);
        v.field("scaleValue", scaleValue);
        v.field("OnOff", OnOff);
        v.field("onOffValue", onOffValue);
        v.field("InverseOnOff", InverseOnOff);
    }
};

// The blink step: the sprite on `onto` shows as `inverse` says for `seconds`, then the other way.
// Nothing happens when `onto` has no sprite.
engine::Routine blinkSprite(engine::GameObject* onto, bool inverse, float seconds);

// The sequence for `part`, whose `setttings` record has the steps above and `gm` (what tilts,
// scales and blinks), and which has its button `dugme`, the tilt's `rotateFrom` and `rotateTo`
// and the routines Rotate, Translate and OnOff. The tilt turns away and, 0.4 s later, back from
// wherever it got to (kept in rotateFrom for the next run); the press goes down and, 0.2 s
// later, up; the scale toggles at once; `beforeBlink` runs next (a sprite stock's step), then
// the blink starts. A part destroyed meanwhile stops the sequence with its other routines.
template <class Part, class BeforeBlink = NoMotionHook>
engine::Routine buttonFeedback(Part* part, BeforeBlink beforeBlink = {}) {
    auto& s = part->setttings;
    if (s.rotate) {
        part->rotateTo = engine::Quaternion::aboutZ(-s.animationValue);
        if (engine::GameObject* g = s.gm.get())
            part->startRoutine(part->Rotate(g->transform(), part->rotateFrom, part->rotateTo, 0.1f));
        co_await engine::waitSeconds(0.4f);
        if (engine::GameObject* g = s.gm.get()) {
            part->rotateFrom = g->transform().rotation();
            part->rotateTo = engine::Quaternion::identity();
            part->startRoutine(part->Rotate(g->transform(), part->rotateFrom, part->rotateTo, 0.1f));
        }
    }
    if (s.translate) {
        if (engine::GameObject* b = part->dugme.get())
            part->startRoutine(part->Translate(b->transform(), s.startPosT, s.EndPosT, 0.1f));
        co_await engine::waitSeconds(0.2f);
        if (engine::GameObject* b = part->dugme.get())
            part->startRoutine(part->Translate(b->transform(), s.EndPosT, s.startPosT, 0.1f));
    }
    if (s.scale) {
        if (engine::GameObject* g = s.gm.get())
            g->transform().setLocalScale(s.onOffValue ? engine::Vector3{s.scaleValue, s.scaleValue, 1}
                                                      : engine::Vector3{1, 1, 1});
        s.onOffValue = !s.onOffValue;
    }
    beforeBlink();
    if (s.OnOff) part->startRoutine(part->OnOff());
}

} // namespace game
