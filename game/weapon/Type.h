// How a movable part (KunMove) animates its on-screen button when it switches, and, for a part
// drawn as an animated sprite, the animator that shows which way it stands.
#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "game/weapon/ButtonFeedback.h"

namespace game {

struct Type : ButtonFeedback {
    // What the tilt, the scaling and the blink act on.
    engine::Ref<engine::GameObject> gm;
    // Taps only run the button feedback, whose stock step switches the sprite (the stock step
    // shares the scale step's onOffValue).
    bool isSprite = false;
    // The animator on the part's own object; found at set-up.
    engine::Ref<engine::Animator> kunAnimator;

    void fields(engine::FieldVisitor& v) {
        v.field("gm", gm);
        ButtonFeedback::fields(v);
        v.field("isSprite", isSprite);
        v.field("kunAnimator", kunAnimator);
    }
};

} // namespace game
