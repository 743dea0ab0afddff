// The dust cover as the charging-handle controller Repertir sees it on an AR-15.
#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/FieldVisitor.h"

namespace game {

struct Ar15r {
    // Object "door cover"; found at creation on an AR-15.
    engine::Ref<engine::Animator> coverAnimator;

    void fields(engine::FieldVisitor& v) { v.field("coverAnimator", coverAnimator); }
};

} // namespace game
