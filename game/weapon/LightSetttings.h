// The switch settings of a weapon light (LightsOnOff): whether its button slides, and where to.
#pragma once
#include "engine/core/FieldVisitor.h"
#include "engine/core/Vector3.h"

namespace game {

struct LightSetttings {
    bool rotate = false; // kept for the scene data; the switch reads only the three below
    float animationValue = 0;
    // The button slides between startPosT (off) and EndPosT (on) instead of changing its picture.
    bool translate = false;
    engine::Vector3 EndPosT;
    // Taken at start from the button's local position.
    engine::Vector3 startPosT;
    bool scale = false;
    float scaleValue = 1;
    bool OnOff = false;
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

} // namespace game
