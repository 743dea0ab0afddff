// The lever of a lever-action rifle, on the lever object (tag "lever"): dragged down about its pivot
// it runs the bolt back, cocks the hammer, throws out what the chamber holds and lets the carrier
// lift the next round from the tube; dragged up it chambers that round and locks the bolt. Only a
// closed lever fires. A tap on the loading gate puts one round into the tube.
#pragma once
#include <span>
#include <string_view>

#include "engine/core/FieldVisitor.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Behaviour.h"

namespace game {

class Prebacaj;

class LeverAction : public engine::ComponentType<LeverAction, engine::Behaviour> {
public:
    static constexpr std::string_view kTypeName = "LeverAction";

    // What the chamber holds.
    enum class Chamber { Empty, Live, Fired };
    friend std::span<const engine::EnumValueName> enumNames(Chamber) {
        static constexpr engine::EnumValueName names[] = {{"empty", static_cast<int>(Chamber::Empty)},
                                                          {"live", static_cast<int>(Chamber::Live)},
                                                          {"fired", static_cast<int>(Chamber::Fired)}};
        return names;
    }

    // --- scene values
    float throwAngle = 55; // degrees the lever swings from closed to fully down
    float boltTravel = 1.0f; // world units the bolt runs back over the full stroke
    float hammerCocked = 30; // degrees of the hammer held at full cock (0 is down on the firing pin)
    float carrierLift = 0.28f; // world units the carrier lifts a round, from the tube's line to the chamber's
    engine::Ref<engine::GameObject> bolt;
    engine::Ref<engine::GameObject> hammer;
    engine::Ref<engine::GameObject> carrier;
    engine::Ref<engine::GameObject> carrierRound; // the round lying on the carrier
    engine::Ref<engine::GameObject> gate; // the loading gate a tap loads through
    engine::Ref<engine::AudioSource> leverDown; // the lever thrown down to its stop
    engine::Ref<engine::AudioSource> leverUp; // the lever closed and the bolt locked
    engine::Ref<engine::AudioSource> ejectSound;
    engine::Ref<engine::AudioSource> hammerSound; // the hammer thumbed back or let down
    engine::Ref<engine::ParticleSystem> ejectShell; // a fired case thrown out
    engine::Ref<engine::ParticleSystem> ejectRound; // a live round thrown out

    // Where the stroke's events fall, as shares of the full throw. The first part of the throw
    // drops the locking block before the bolt moves; the bolt's rear rides the hammer back to full
    // cock by kCockedBy; the extractor lets go of the case (thrown up and out of the port) at
    // kEjectAt, where the tube's spring pushes the next round onto the carrier; the carrier lifts
    // it from kEjectAt to the end of the stroke, and the bolt closing takes it off the carrier
    // only if the lever went all the way down.
    static constexpr float kUnlockShare = 0.12f;
    static constexpr float kCockedBy = 0.45f;
    static constexpr float kEjectAt = 0.8f;

    // The lever's angle now, degrees down from closed.
    float angle() const { return angle_; }
    float share() const { return throwAngle > 0 ? angle_ / throwAngle : 0; }
    Chamber chamber() const { return chamber_; }
    bool cocked() const { return cocked_; }
    float hammerAngle() const { return hammerAngle_; } // degrees back from down on the firing pin
    bool roundOnCarrier() const { return roundOnCarrier_; }
    bool closed() const { return angle_ <= 0; }

    // Sets the lever's angle as a drag would (clamped to the throw) and runs the stroke's events
    // between the last angle and this one.
    void SetAngle(float degrees);
    // One round through the gate into the tube, when it has room.
    void LoadThroughGate();
    // The hammer under the thumb (a tap on it, the lever closed): thumbed back to full cock when
    // it is down, let down gently onto the firing pin when it is cocked.
    void ThumbHammer();

    void start() override;
    void update() override;
    void methods(engine::MethodVisitor& v) override;
    void fields(engine::FieldVisitor& v) override;

private:
    void setUp();
    void follow();
    void place();
    void eject();
    void feed();
    void hammerFalls();
    void block(bool blocked);
    float pointerAngle() const;

    engine::Ref<Prebacaj> prebacaj_;
    bool ready_ = false;
    float angle_ = 0;
    bool grabbed_ = false;
    float lastPointer_ = 0; // degrees, about the pivot
    Chamber chamber_ = Chamber::Empty;
    bool cocked_ = true;
    float hammerAngle_ = 0;
    bool roundOnCarrier_ = false;
    bool ejected_ = false; // this opening has thrown out what the chamber held
    bool fullyOpened_ = false; // this opening reached the lever's stop
    bool wasFired_ = false;
    bool wasDud_ = false;
    bool wasClicking_ = false;
    engine::Vector3 boltRest_, carrierRest_, cartridgeRest_;
};

} // namespace game
