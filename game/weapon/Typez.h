// How the magazine controller Reload animates its release button when the magazine moves.
#pragma once
#include "engine/core/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "game/weapon/ButtonFeedback.h"

namespace game {

struct Typez : ButtonFeedback {
    // What the rotation, the scaling and the blink act on.
    engine::Ref<engine::GameObject> gm;

    void fields(engine::FieldVisitor& v) {
        v.field("gm", gm);
        ButtonFeedback::fields(v);
    }
};

} // namespace game
