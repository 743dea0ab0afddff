/*
 * Each frame appends a z turn scaled by frame time: 0.02 s gives -7 degrees.
 */
#include "game/weapon/Rot.h"

#include "engine/scene/SceneHost.h"
#include "engine/scene/Transform.h"

namespace game {

void Rot::update() {
    engine::Transform& t = transform();
    t.setLocalRotation(t.localRotation() * engine::Quaternion::aboutZ(kDegreesPerSecond * host().time().deltaTime));
}

} // namespace game
