// An under-barrel grenade launcher, on its handle: one finger drags the handle and the barrel
// (`dodatak`) open along x, a tap on the offered grenade at full open loads it, dragging back
// closes it, and a tap on the launcher's trigger (`okidac`) fires. Opening again throws out an
// unfired grenade or, past `shellEjectPosition`, the empty case. It reads touches only, and only
// while exactly one finger is down; a shot is presentation and spends no ammunition.
#pragma once
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

namespace engine {
class Animator;
struct Touch;
} // namespace engine

namespace game {

class Prebacaj;

class launcherRep : public engine::ComponentType<launcherRep, engine::Behaviour> {
public:
    static constexpr std::string_view kTypeName = "launcherRep";

    // --- in declaration order; x values are local
    static inline float dodatakhorizontalLimit = 0; // travel of dodatak
    static inline float horizontalLimit = 0; // travel of the handle
    static inline float horizontalLimitDefault = 0; // handle x fully open
    static inline float dodatakhorizontalLimitDefault = 0; // dodatak x fully open
    engine::Ref<engine::AudioSource> emptySound; // the trigger when the launcher cannot fire
    engine::Ref<engine::AudioSource> lockSound; // kept for the scene data; nothing plays them
    engine::Ref<engine::AudioSource> ammoInSound;
    engine::Ref<engine::AudioSource> shellDropSound;
    engine::Ref<engine::AudioSource> explosionSound;
    engine::Ref<engine::AudioSource> fireSound;
    float shellEjectPosition = 0; // dodatak x from which the empty case drops
    static inline float scrollDistanceX = 0; // handle travel so far, 0 … horizontalLimit
    static inline float scrollDeltaX = 0; // the finger's last x delta, pixels
    bool HaveLockSystem = true;
    static inline float dodatakscrollDistanceX = 0;
    static inline float dodatakscrollDeltaX = 0;
    float horizontalLimitSet = 1; // handle travel
    float dodatakHorizontalLimitSet = 1; // dodatak travel
    static inline float RepOffSetX = 0; // handle x closed
    static inline float dodatakOffSetX = 0; // dodatak x closed
    bool launcherRepOpened = false; // the open sound has played for this opening
    bool dodatakEndPlaySoundOnce = false; // the full-open test of dodatak has run for this opening
    engine::Ref<engine::AudioSource> launcherRepOpen;
    engine::Ref<engine::AudioSource> launcherRepClose;
    bool repPullBool = false;
    bool launcherRepClosed = true; // the close sound has played for this closing
    bool dodatakRealeaseBool = true; // the closed test of dodatak has run for this closing
    bool isTouching = false;
    engine::Vector3 pointA; // handle at rest
    engine::Vector3 pointAdodatak; // dodatak at rest
    engine::Vector3 pointB;
    engine::Ref<engine::GameObject> launcherRepGm; // the handle: this object
    static inline bool isOptions = false; // every launcher ignores touches
    engine::Ref<engine::GameObject> launcherAmmo; // the grenade offered for loading
    engine::Ref<engine::GameObject> fakeAmmo; // the grenade inside the launcher
    engine::Ref<engine::GameObject> dodatak; // the barrel that carries the grenade
    float dodatakStart = 0;
    bool isLoaded = false;
    engine::Ref<engine::GameObject> shell; // the empty case shown after a shot
    engine::Ref<Prebacaj> prebacaj;
    // The launcher's own muzzle flash and smoke, played by a shot where the scene gives them (the
    // smoke only while the smoke option is on).
    engine::Ref<engine::ParticleSystem> flash;
    engine::Ref<engine::ParticleSystem> smoke;
    engine::Ref<engine::GameObject> okidac; // the launcher's trigger
    bool ammoInBarrel = false; // the loaded grenade is locked in the closed launcher
    engine::Vector3 fakeAmmoStartPos; // where the grenade sits on dodatak
    bool isFired = false; // the launcher holds a fired case

    // The open and close events of the handle; started on every drag frame.
    engine::Routine DetectTargetPos();
    // The grenade and case events of dodatak, on every drag frame.
    void DetectDodatakPos();
    engine::Routine LauncherLoadAmmo();
    engine::Routine Fire();
    // A scripted open, load and close.
    engine::Routine OnStart();
    engine::Routine Translate(engine::Transform& thisTransform, engine::Vector3 startPos, engine::Vector3 endPos, float time);

    // Back to the values of a fresh run, for tests.
    static void resetClassState();
    static void classFields(engine::FieldVisitor& v);

    void awake() override;
    void update() override;
    void methods(engine::MethodVisitor& v) override;
    void fields(engine::FieldVisitor& v) override;

private:
    void drag(const engine::Touch& touch);
    float handleX() const { return transform().localPosition().x; }
    float dodatakX() const;
    void playAmmoState(std::string_view state);
    void reparentFakeAmmo(std::string_view path);

    engine::Ref<engine::Animator> ammoAnimator_; // on launcherAmmo
    engine::Ref<engine::GameObject> parts_; // "parts", whose animation plays the gun's fire clip
};

} // namespace game
