// The controller of the part dragged back and let go to cycle the action (slide, charging handle,
// bolt, pump; a revolver's hammer), tagged "slide": it feeds the visible cartridge after each shot,
// keeps the charging cycle's flags and, drawn back a little, shows the chamber open (the check).
#pragma once
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/widgets/Text.h"
#include "game/weapon/Ar15r.h"

namespace game {

class FireRate;
class Prebacaj;

class Repertir : public engine::ComponentType<Repertir, engine::Behaviour> {
public:
    static constexpr std::string_view kTypeName = "Repertir";

    // --- in declaration order; positions are the part's local coordinates
    float scrollDistanceX = 0;
    static inline float scrollDeltaX = 0;
    static void resetClassState() { scrollDeltaX = 0; }
    static void classFields(engine::FieldVisitor& v) { v.field("scrollDeltaX", scrollDeltaX); }
    float horizontalLimitSet = 1.8f; // full travel from rest to full back
    float bulletInValue = 0.3f; // how far below its chambered y the cartridge starts its feed
    float horizontalLimit = 0;
    float horizontalLimitDefault = 0; // the full-back point is its negation
    engine::Ref<engine::AudioSource> repPull;
    engine::Ref<engine::AudioSource> repRealease;
    bool repPullBool = false;
    bool repEndPlaySoundOnce = false;
    bool repRealeaseBool = true;
    engine::Vector3 pointA; // rest position
    engine::Vector3 pointB; // where the part was let go
    bool isTouching = false;
    bool isShotgun = false;
    bool isSemiShotgun = false;
    bool isPumped = false;
    engine::Ref<engine::GameObject> bullet; // the visible cartridge
    bool lockedTouch = false;
    engine::Ref<engine::ParticleSystem> ejectBullet;
    engine::Ref<engine::ParticleSystem> ejectShell;
    bool firstTimeRep = true;
    engine::Ref<Prebacaj> prebacaj;
    engine::Vector3 startPos; // start of the cartridge's feed motion
    engine::Vector3 EndPos; // the cartridge chambered
    bool isOptions = false; // a hammer rotation or pump motion of this part runs
    bool outMagazin = false;
    bool isRevolver = false;
    float clampedz = 0;
    bool isPistol = false;
    engine::Ref<engine::GameObject> hammer;
    float HammerRotation = 30; // degrees about z of the cocked hammer
    bool withHammer = false;
    float RepOffSetX = 0; // rest x
    float ubacivanjePos = 0; // the eject point is its negation
    float kadDaIzbaciUbaci = 0.5f;
    engine::Ref<engine::AudioSource> ejectShellSound;
    bool PrviReload = true; // a round is chambered that a pull would eject
    engine::Ref<engine::Text> bulletsText;
    bool isAr15 = false;
    Ar15r ar15;
    bool noUse = false; // set at creation: the controller stays inert
    engine::Ref<FireRate> fireRate; // the fire-mode selector, when the gun has one
    bool isAk47 = false;
    bool isRegistedClickEvent = false;
    engine::Vector2 moveMinAndMaxLimit; // drag limits of the local x: (minimum, maximum)
    engine::Vector3 mouseLastPos;
    engine::Ref<engine::GameObject> ok; // what RotateOk turns

    // Starts the 0.3 s feed of the visible cartridge; its active flag is left as it is.
    void CallRepertir();
    // Stores the weapon controller's recoilValue in scrollDistanceX and returns it.
    float scrollDistanceXMax();
    // The z component of the quaternion of the part's world rotation (not an angle).
    float repRotation();
    void DisableTouch(bool setBool);
    // Release of the part: feed, hammer, then the timed return to rest.
    void FinishHim();
    // The stroke events at the part's current local x.
    void DetectTargetPos();
    // The pump's stroke events at its current local x; the pump has no return motion.
    void DetectShotGunMove();
    // Pump toggle: one call opens the action, the next closes it; ignored while a motion runs.
    void ShotGun();
    engine::Routine ShotgunOpen();
    void ShotgunClose();
    // The revolver hammer: a tap cocks it, the next lets it down.
    void RevolverHammerPressInLeft();
    void RevolverHammerPressInRight();

    // The timed motions of this part.
    engine::Routine MoveObject(engine::Transform& thisTransform, engine::Vector3 startPos, engine::Vector3 endPos, float time);
    engine::Routine BulletIn(engine::Transform& bullettransform, engine::Vector3 startPos, engine::Vector3 endPos, float time);
    engine::Routine RotateObject(engine::Transform& thisTransform, engine::Quaternion startPos, engine::Quaternion endPos,
                                 float time);
    engine::Routine RotateOk(engine::Transform& thisTransform, engine::Quaternion startPos, engine::Quaternion endPos,
                             float time);
    engine::Routine ShotGunMoveObject(engine::Transform& thisTransform, engine::Vector3 startPos, engine::Vector3 endPos,
                                      float time);

    void awake() override;
    void update() override;
    void methods(engine::MethodVisitor& v) override;
    void fields(engine::FieldVisitor& v) override;

    // The chamber check: drawn back less than this share of its stroke and let go, the part runs
    // home without feeding (the magazine, the chamber and the rounds as they were).
    static constexpr float kChamberCheckShare = 1.0f / 3.0f;
    // Drawn back at least this share of its stroke within the check, and held there this long
    // (so that a full stroke passing through shows nothing), the chamber shows open.
    static constexpr float kChamberShownFrom = 0.04f;
    static constexpr float kChamberShownAfter = 0.12f; // seconds
    // The longest travel from rest of the drag under way (or just let go); for a pump, since it
    // last stood at rest.
    float dragTravel() const { return dragTravel_; }

private:
    void followFinger();
    // Shows the open chamber ("parts/pivot/chamber check": its child "brass" with a round or a
    // case in it, as the cartridge at the port is drawn, "empty" without) while the part is drawn
    // back within the check.
    void showChamber();
    bool chamberCheckOnly() const;
    void findParts();
    bool selectorLock() const;
    bool cartridgeHidden() const;
    void feedCartridge();
    void ejectPumpShell();
    void driveHammer(float deltaX);
    bool hammerCocked(const engine::Transform& hammerTransform) const;
    static constexpr float kHammerAngleTolerance = 1e-3f; // degrees
    engine::Vector3 pointerWorld() const;

    bool inert_ = false; // noUse at creation: only creation reads noUse
    float dragTravel_ = 0;
    float heldOpen_ = 0; // seconds the part has stood within the check
    bool chamberHeld_ = false; // what the chamber held when the part last left rest
    engine::Ref<engine::GameObject> chamberBrass_, chamberEmpty_;
};

} // namespace game
