// The weapon controller of a gun scene, on the trigger object (tag "tr"): the weapon's state
// (rounds, chamber, mode of fire, fire delay, options), the trigger, and each family's firing.
// The part controllers read and write its public fields directly.
#pragma once
#include <string>
#include <string_view>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Toggle.h"
#include "game/weapon/Ar15.h"
#include "game/weapon/Malfunction.h"
#include "game/weapon/ModeOfFire.h"
#include "game/weapon/Pistol.h"
#include "game/weapon/Revolver.h"

namespace game {

class BreakAction;
class BoltAction;
class Repertir;
class Reload;

class Prebacaj : public engine::ComponentType<Prebacaj, engine::Behaviour> {
public:
    static constexpr std::string_view kTypeName = "Prebacaj";

    // --- editor values and the weapon's state, in declaration order
    int Count = 30; // capacity
    float delayedTimeMain = 0.12f; // fire delay at normal speed, seconds
    std::string NameOfGun; // the scene's name; prefix of every clip and state
    float animTime = 0.04f; // where a still-running fire clip restarts
    int countt = 0; // rounds in the weapon
    engine::Ref<engine::Animation> anim;
    float delayedTime = 0; // current fire delay: delayedTimeMain × slow motion
    float counter = 0; // seconds since the last shot
    float recoilValue = 1.8f;
    bool isShotgun = false;
    bool isSemiShotgun = false;
    bool isPistol = false;
    bool isRevolver = false;
    bool isRifle = true;
    bool isAr15 = false;
    bool isBreak = false; // a break-open double gun: its barrels' BreakAction fires and loads it
    Ar15 ar15;
    Pistol pistol;
    Revolver revolver;
    engine::Ref<Repertir> repertir;
    engine::Ref<BreakAction> breakAction; // "parts/pivot/barrels", on a break-open gun
    int SetModeOfFire = ModeOfFire::Automatic;
    int modeOfFire = 0; // a ModeOfFire value
    engine::Ref<engine::Transform> MovableRep;
    bool smoke = true;
    bool vibrate = false;
    bool readyToFire = false; // a round is chambered
    engine::Ref<engine::GameObject> bullet;
    engine::Ref<engine::GameObject> zrno;
    engine::Ref<engine::AudioSource> fireSound;
    engine::Ref<engine::AudioSource> notLoadedSound;
    engine::Ref<engine::ParticleSystem> smokeParticle;
    engine::Ref<engine::ParticleSystem> flashParticle;
    engine::Ref<engine::Toggle> toogleSmoke;
    engine::Ref<engine::Toggle> toogleVibrate;
    engine::Ref<engine::Toggle> toogleShake;
    engine::Ref<engine::Text> text;
    bool isOptions = false; // touch lock: no firing while set
    engine::Ref<engine::GameObject> rep;
    engine::Ref<engine::ParticleSystem> ejectShell;
    engine::Vector3 startPosRep;
    engine::Vector3 EndPos;
    static constexpr float kEraseAccelerationThreshold = 2.0f; // g
    bool magOut = false;
    bool nategnut = true; // the pistol's hammer is cocked
    engine::Ref<Reload> reload;
    bool CanFire = false; // the trigger is held
    int triggerTries = 0; // every try of the trigger (a shot, a click, a pull on safe), for a function check
    engine::Ref<engine::Transform> shellPrefab;
    engine::Ref<engine::AudioSource> shotgunAmmoIn;
    bool working = false; // a shotgun reload runs
    engine::Ref<engine::AudioSource> ar15CloseDoor;
    engine::Ref<engine::AudioSource> ar15OpenDoor;
    bool isFired = false; // pump action, single mode: fired, not yet pumped
    bool triggerHeldOff = false; // a part keeps the trigger from moving (a lever rifle's open lever, its hammer down)
    Malfunction malfunction; // what the last shot ended in, when it did not simply fire
    bool isBolt = false; // a bolt action: BoltAction works it, and a pull fires only with the bolt locked
    engine::Ref<BoltAction> boltAction;
    bool gripSafetyOut = false; // a grip safety the hand must hold is out: a pull does nothing (GripSafety)

    // --- class-wide: they live for the whole run and survive scene loads
    static inline bool shake = false;
    static inline engine::Ref<engine::Slider> slider;
    static inline int posCount = 5; // revolver chamber worked last, 1 to 5
    static inline bool fire1 = false;
    static inline bool fire2 = false;
    static inline bool fire3 = false;
    static inline bool fire4 = false;
    static inline bool fire5 = false;
    // The state of the one source of malfunction draws (MalfunctionDice); a runner's `seed` sets it.
    static inline int malfunctionDice = 1;
    // Back to the values of a fresh run, for tests.
    static void resetClassState();
    static void classFields(engine::FieldVisitor& v);

    // --- ammunition: the stock (PrefManager::BulletsStr) in the preference store
    int GetBullets();
    void SetBullets(int Bullets);
    void SubStractBullets(int Bullets);
    void MinusOneBullet();

    // --- trigger
    void FireClick();
    void ShotGunReloadFull();

    // --- options
    void SetTime();
    float sliderValue();
    void SetOptionSmoke();
    void SetOptionVibrate();
    void SetOptionShake();
    void DisableTouch(bool setBool);

    // --- the revolver's cylinder reload
    void EjectBarrell();

    // --- malfunctions
    // Whether this kind of gun can end a shot in it: a magazine-fed gun in any, the revolver and
    // the shotguns only in a dud.
    bool canHave(MalfunctionKind kind) const;
    // One shot's draw with the option on: None, or one of the kinds this gun can have.
    MalfunctionKind drawMalfunction();
    // The next shot that can end in the named one does, option or not; a name this gun cannot
    // have throws std::invalid_argument naming the gun.
    void ForceMalfunction(std::string name);
    void SetOptionMalfunctions();
    // The action was worked through its whole stroke (the slide, bolt or pump racked): clears
    // what a rack clears. True when what it throws out of the chamber is a live round (a dud).
    bool actionCycled();
    // Where the moving part stands while a case or two rounds keep the action from closing.
    engine::Vector3 actionHeldOpen() const;

    void start() override;
    void update() override;
    void methods(engine::MethodVisitor& v) override;
    void fields(engine::FieldVisitor& v) override;

private:
    void Shoot();
    void ShootRifle();
    void ShootAr15();
    engine::Routine ShootPistol();
    void ShootShotgun();
    void ShootBreak();
    // A bolt action's pull: nothing unless the bolt is locked and cocked; then the striker falls.
    void pullBolt();
    engine::Routine TranslateRep(engine::Transform& repTransfrom, engine::Vector3 startPos, engine::Vector3 endPos, float time);
    void HammerAttack();
    engine::Routine RotateObjectPistol(engine::Transform& thisTransform, engine::Quaternion startPos, engine::Quaternion endPos,
                                       float time);
    void RotateHammer();
    engine::Routine CallReloadShotGun();
    void ShotRevolver();
    engine::Routine PlayAnimationFire();
    engine::Routine Empty();
    engine::Routine RotateObject(engine::Transform& thisTransform, engine::Quaternion startPos, engine::Quaternion endPos,
                                 float time);
    engine::Routine EmptyTranslate(engine::Transform& objz, engine::Vector3 startPos, engine::Vector3 endPos, float time,
                                   engine::GameObject* GmToDestroy, bool ToOff);

    void shootByKind();
    void click();
    // The shots after a burst's first, one each time the action is free; ends when the rounds do.
    void continueBurst();
    bool tooEarly() const { return counter <= delayedTime; }
    bool rifleReady() const { return countt != 0 && !tooEarly() && readyToFire; }
    void recoilBackStrokeEnd();
    void showCount();
    engine::AnimationState& fireState();
    bool chamberLoaded(int n) const;
    void emptyChamber(int n);
    engine::Routine RRBullets();
    void newRevolverReload();
    void EjectBullets();
    static void setAllChambers(bool loaded);

    MalfunctionKind takeMalfunction(int roundsLeft);
    bool malfunctionPull();
    void malfunctionAtBackStroke(MalfunctionKind kind);
    void dudClick();
    void showMalfunction();
    void holdActionOpen();
    void startMalfunctions();

    std::string fireClip_; // NameOfGun + " fire"
    static constexpr int kBurstShots = 3;
    int burstLeft_ = 0; // shots still to come of the burst under way
    int shots_ = 0; // every shot fired, so that a burst can tell whether a try fired
    // What the shot now cycling ends in, applied at the end of its backward stroke.
    MalfunctionKind cycling_ = MalfunctionKind::None;
    engine::Ref<engine::Toggle> malfunctionToggle_; // "Canvas/menu/back/page 4/Malfunctions", where the scene has it
    engine::Ref<engine::AudioSource> jamSound_; // "sounds/jam": the action stopped short, gritty
    engine::Ref<engine::ParticleSystem> ejectRound_; // tag "eject bullet": live rounds thrown out
    engine::Ref<engine::Renderer> zrnoRenderer_;
};

} // namespace game
