// The revolver's cylinder check: a press held on the cylinder swings it out on its crane, shows
// its chambers as they are (live rims, fired rims, empty) while held, and swings it home on release.
#pragma once
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace game {

class Prebacaj;
class Repertir;

class CylinderCheck : public engine::ComponentType<CylinderCheck, engine::Behaviour> {
public:
    static constexpr std::string_view kTypeName = "CylinderCheck";

    // One point of the swing's path, as the cylinder's local position at a time into the swing.
    struct SwingKey {
        float time = 0;
        engine::Vector3 at;
        void fields(engine::FieldVisitor& v) {
            v.field("time", time);
            v.field("at", at);
        }
    };

    // --- in declaration order
    // A press shorter than this is a tap and does what a tap on the cylinder always did: nothing.
    float holdToOpen = 0.25f;
    // From home (the first key) to swung out (the last); the way back runs it in reverse.
    std::vector<SwingKey> swing;

    // The cylinder is away from home, swinging or held out: the trigger, the hammer and the
    // reload leave it alone until it is home again.
    bool out() const { return out_; }

    void start() override;
    void update() override;
    void fields(engine::FieldVisitor& v) override;

private:
    // Not while a shot or the hammer's fall runs, the reload runs, the hammer is cocked, the
    // trigger is held, or the weapon is locked (menu open).
    bool mayOpen() const;
    void swingOut();
    engine::Routine swingLeg(bool outward);

    engine::Ref<Prebacaj> weapon_;
    engine::Ref<Repertir> hammer_;
    engine::Ref<engine::AudioSource> openSound_, closeSound_;
    bool pressed_ = false; // the press began on the cylinder and is still down
    float heldFor_ = 0;
    bool out_ = false;
    bool atOpen_ = false; // the swing out has ended: it is held open
};

} // namespace game
