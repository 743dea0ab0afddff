// The revolver details of the weapon controller Prebacaj: the cylinder and its chamber markers.
#pragma once
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace game {

struct Revolver {
    // Object "parts/pivot/lrc1_bure"; found at start.
    engine::Ref<engine::Animator> animBure;
    // One marker a chamber, tagged "bull0", "bull1", ...; found at start.
    std::vector<engine::Ref<engine::GameObject>> revolverBullets;
    // A cylinder reload is in progress.
    bool disableReload = false;
    // The cylinder is swung out by a check held on it (CylinderCheck): no pull, no reload.
    bool checkOut = false;

    void fields(engine::FieldVisitor& v) {
        v.field("animBure", animBure);
        v.field("disableReload", disableReload);
    }
};

} // namespace game
