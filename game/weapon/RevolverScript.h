// The revolver reload clip's receiver: its events play the cylinder's sounds and show the chamber
// markers again; a clip may also throw the cases out (`EjectCases`) and count each round in as it
// is seen to go in (`RoundIn`). It sits on the object whose clip player plays that clip ("parts").
#pragma once
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldVisitor.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace game {

class RevolverScript : public engine::ComponentType<RevolverScript, engine::Behaviour> {
public:
    static constexpr std::string_view kTypeName = "RevolverScript";

    // One entry a chamber marker; the scene gives the number of entries, the markers (tagged
    // "bull0", "bull1", ...) are found at creation.
    struct BulletWithHead {
        engine::Ref<engine::GameObject> marker;
        void fields(engine::FieldVisitor& v) { v.field("marker", marker); }
    };

    // --- in declaration order
    std::vector<BulletWithHead> BulletsWithHead;
    engine::Ref<engine::AudioSource> bulletIn;
    engine::Ref<engine::AudioSource> Shelldrop;
    engine::Ref<engine::AudioSource> revclosechamber;
    engine::Ref<engine::AudioSource> revOpenchamber;
    engine::Ref<engine::ParticleSystem> cases; // the cases thrown out by EjectCases; optional

    void awake() override;
    void methods(engine::MethodVisitor& v) override;
    void fields(engine::FieldVisitor& v) override;

private:
    // Called by the reload clip's events.
    void ResetBulletHeads();
    void BulletIn();
    void revCloseChamber();
    void revOpenChamber();
    void ShellDrop();
    // The ejector pushes out every case, spent or not: the markers hide, the count is 0, and
    // `cases` throws them out.
    void EjectCases();
    // A round goes into the next empty chamber: its marker shows and the count rises by one.
    void RoundIn();
};

} // namespace game
