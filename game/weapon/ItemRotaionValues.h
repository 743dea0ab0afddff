// The two poses of a movable part (KunMove) that turns, its own switch sound, and whether the
// part makes the weapon safe while it is switched on.
#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Quaternion.h"

namespace game {

struct ItemRotaionValues {
    // Worked out at set-up from the two angles; not scene data.
    engine::Quaternion StartRot;
    engine::Quaternion EndRot;
    // Degrees about z of the two poses.
    float startRotZ = 0;
    float endRotZ = 0;
    // When given, the part plays the audio source on its own object both ways instead of the
    // open and close sounds; the clip itself only says that it does.
    engine::AudioClip rotationSound;
    // A sprite part switched on puts the weapon on safe and cuts the handle's travel to a quarter.
    bool affectFireing = false;

    bool hasRotationSound() const { return !rotationSound.name.empty() || !rotationSound.layers.empty(); }

    void fields(engine::FieldVisitor& v) {
        v.field("startRotZ", startRotZ);
        v.field("endRotZ", endRotZ);
        v.field("rotationSound", rotationSound);
        v.field("affectFireing", affectFireing);
    }
};

} // namespace game
