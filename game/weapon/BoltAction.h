// The bolt of a bolt-action rifle, worked by a finger on its handle: lifted (the handle turns up and
// cams the cocking piece back), drawn back (the case rides out on the extractor and is thrown at
// the end of the stroke; the follower lifts the next round), pushed forward (the round is chambered)
// and turned down (locked: only now the trigger can fire). Each step only from the one before.
#pragma once
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Behaviour.h"

namespace game {

class Prebacaj;

class BoltAction : public engine::ComponentType<BoltAction, engine::Behaviour> {
public:
    static constexpr std::string_view kTypeName = "BoltAction";

    // What is in the chamber or, while the bolt is drawn, riding on its face.
    enum class Chamber { Empty, Live, Fired };

    // --- in declaration order; distances are world units along the bore, angles degrees
    float stroke = 1.5f; // the bolt's travel from locked to fully back
    float lift = 90; // the handle's turn from locked to up
    float liftHeight = 0.6f; // how far up a finger moves to turn the handle all the way
    float cockTravel = 0.12f; // the cocking piece forward of its cocked place after the striker fell
    // The bolt's travel at which its face clears the top round's rear: behind it the follower lifts
    // the round into view, ahead of it the face strips the round going forward.
    float exposeAt = 1.1f;
    float hideAhead = 1.25f; // a round moving forward goes out of sight under the receiver past this x
    float loadEvery = 0.35f; // seconds a round, loading through the open action
    engine::Ref<engine::GameObject> handle; // the handle's object (child of the bolt), which a finger works
    engine::Ref<engine::GameObject> cockingPiece; // at the bolt's rear
    engine::Ref<engine::GameObject> cartridge; // the round (or case) seen in the open action
    engine::Ref<engine::GameObject> roundIn; // the template of a round shown going in through the port
    engine::Ref<engine::AudioSource> liftSound, drawSound, pushSound, lockSound, ejectSound, loadSound;

    // --- the state, for the trigger, the HUD and tests
    float angle() const { return angle_; } // the handle's turn up, 0 locked
    float travel() const { return travel_; } // how far the bolt is drawn back
    bool locked() const { return angle_ <= 0 && travel_ <= 0; }
    bool open() const { return travel_ >= stroke; } // fully back: the magazine can be loaded
    bool cocked() const { return cocked_; }
    Chamber chamber() const { return chamber_; }
    // Live rounds in the magazine: the weapon's count less the one chambered or on the bolt's face.
    int magazine() const;
    bool loading() const { return loading_; }

    // The trigger's side: the striker has fallen (on a round, a case, a dud or nothing).
    void strikerFell();
    // The chambered round went off: a fired case is left in the chamber.
    void roundFired() { chamber_ = Chamber::Fired; }

    // The HUD's reload: with the bolt fully back, rounds go down through the port into the
    // magazine one at a time until it is full or the stock has no more; with the bolt anywhere
    // else, nothing.
    void LoadRounds();

    void start() override;
    void update() override;
    void methods(engine::MethodVisitor& v) override;
    void fields(engine::FieldVisitor& v) override;

    // Moves the finger's work onto the bolt, as a drag by (dx, dy) world units: turns the handle
    // while the bolt is forward (up or down), draws or pushes the bolt while the handle is up.
    void work(float dx, float dy);
    // A finger let go: a handle turned part way drops back down, or goes on up past half its turn.
    void letGo();

private:
    void turnTo(float angle);
    void moveTo(float travel);
    void showParts();
    engine::Routine loadRounds();

    engine::Ref<Prebacaj> weapon_;
    engine::Ref<engine::ParticleSystem> ejectRound_; // tag "eject bullet": live rounds thrown out
    engine::Vector3 boltRest_, cockingRest_, cartridgeRest_;
    float angle_ = 0;
    float travel_ = 0;
    bool cocked_ = true;
    Chamber chamber_ = Chamber::Live;
    bool carried_ = false; // a round stripped from the magazine rides on the bolt's face
    float pickedAt_ = 0; // the travel at which it was stripped
    float clearedTo_ = 0; // the furthest back the bolt has been since it last covered the top round
    bool grabbed_ = false;
    bool loading_ = false;
    engine::Vector3 lastPointer_;
};

} // namespace game
