// How the magazine controller Reload animates its release button when the magazine moves.
#pragma once
#include "engine/core/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace game {

struct Typez {
    // What the rotation, the scaling and the blink act on.
    engine::Ref<engine::GameObject> gm;
    bool rotate = false;
    // Degrees: gm turns to −animationValue about z.
    float animationValue = 0;
    bool translate = false;
    // Pressed local position of the release button.
    engine::Vector3 EndPosT;
    // The release button's local position, taken at creation.
    engine::Vector3 startPosT;
    bool scale = false;
    float scaleValue = 1;
    bool OnOff = false;
    // State of the scale toggle; false at creation.
    bool onOffValue = false;
    bool InverseOnOff = false;

    void fields(engine::FieldVisitor& v) {
        v.field("gm", gm);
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

} // namespace game
