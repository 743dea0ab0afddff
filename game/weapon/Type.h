// How a movable part (KunMove) animates its on-screen button when it switches, and, for a part
// drawn as an animated sprite, the animator that shows which way it stands.
#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace game {

struct Type {
    // What the tilt, the scaling and the blink act on.
    engine::Ref<engine::GameObject> gm;
    bool rotate = false;
    // Degrees: gm tilts to −animationValue about z.
    float animationValue = 0;
    bool translate = false;
    // Pressed and rest local positions of the part's button.
    engine::Vector3 EndPosT;
    engine::Vector3 startPosT;
    bool scale = false;
    float scaleValue = 1;
    bool OnOff = false;
    // The toggle that the scale step and a sprite part's stock step share.
    bool onOffValue = false;
    bool InverseOnOff = false;
    // Taps only run the button feedback, whose stock step switches the sprite.
    bool isSprite = false;
    // The animator on the part's own object; found at set-up.
    engine::Ref<engine::Animator> kunAnimator;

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
        v.field("isSprite", isSprite);
        v.field("kunAnimator", kunAnimator);
    }
};

} // namespace game
