// The dust cover of a weapon of the AR-15 kind, part of the weapon controller Prebacaj.
#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/FieldVisitor.h"

namespace game {

struct Ar15 {
    // Object "door cover"; its parameter "isClosed" is true while the cover is closed. Found at start.
    engine::Ref<engine::Animator> coverAnimator;

    void fields(engine::FieldVisitor& v) { v.field("coverAnimator", coverAnimator); }
};

} // namespace game
