// The pistol details of the weapon controller Prebacaj: the exposed hammer and the slide held
// back after the last round.
#pragma once
#include "engine/core/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace game {

struct Pistol {
    bool withHammer = false;
    // Tagged "hammer"; found at start when withHammer is set.
    engine::Ref<engine::GameObject> hammer;
    // The slide stands locked back after the last round; cleared when the slide is released.
    bool uZadnjiPolozaj = false;

    void fields(engine::FieldVisitor& v) {
        v.field("withHammer", withHammer);
        v.field("hammer", hammer);
        v.field("uZadnjiPolozaj", uZadnjiPolozaj);
    }
};

} // namespace game
