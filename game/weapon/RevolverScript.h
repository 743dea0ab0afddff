// The revolver reload clip's receiver: its events play the cylinder's sounds and show the chamber
// markers again. It sits on the object whose clip player plays that clip ("parts").
#pragma once
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldVisitor.h"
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
};

} // namespace game
