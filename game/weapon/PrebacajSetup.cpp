// Prebacaj's set-up at start: finds the scene's parts, restores the stored options and the
// slow-motion factor, and checks that the scene has everything the weapon's family needs.
#include "game/weapon/Prebacaj.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/loop/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/weapon/BreakAction.h"
#include "game/weapon/BoltAction.h"
#include "game/weapon/Lookup.h"
#include "game/weapon/Reload.h"
#include "game/weapon/Repertir.h"

namespace game {

namespace {

constexpr std::string_view kBehaviour = "Prebacaj";

// A stored option: 1 turns the toggle and the flag on, anything else turns both off.
void restoreOption(std::string_view key, int defaultValue, engine::Toggle& toggle, bool& flag) {
    // With nothing stored the default decides: 1 starts smoke on, 0 starts vibration and shake
    // off. The flag is written after the toggle, so it ends at the stored choice whatever setting
    // the toggle sets off.
    const bool on = toggle.host().prefs().getInt(key, defaultValue) == 1;
    toggle.setIsOn(on);
    flag = on;
}

} // namespace

// The family flags (isRevolver, isBreak, isPistol and the like) are read here and not set, so they
// must hold their values before this runs; they decide which lookups are demanded and which may
// come back empty. Order matters: the scene name feeds the clip names, countt feeds showCount()
// and loadAtStart(), and the fire clip and sound must be found before the slow-motion factor is
// applied to them.
void Prebacaj::start() {
    engine::SceneHost& e = host();
    engine::PreferenceStore& store = e.prefs();

    NameOfGun = e.activeScene().name();
    fireClip_ = NameOfGun + " fire";
    modeOfFire = SetModeOfFire;

    // A stored 1 is used up by this start and reads as 0 from then on; other values stay as they
    // are.
    if (store.getInt("main start", 0) == 1) store.setInt("main start", 0);

    // The load is capped by the capacity: with Count 15, a stock of 8 gives 8 and a stock of 40
    // gives 15.
    countt = std::min(Count, GetBullets());

    toogleSmoke = &requireComponentAt<engine::Toggle>(*this, "Canvas/menu/back/Smoke", kBehaviour);
    toogleVibrate = &requireComponentAt<engine::Toggle>(*this, "Canvas/menu/back/Vibration", kBehaviour);
    toogleShake = &requireComponentAt<engine::Toggle>(*this, "Canvas/menu/back/Shake", kBehaviour);
    // The check takes the lower of the two ends, so a slider set up back to front, from 2 down to
    // 0, is reported as well.
    engine::Slider& slow = requireComponentAt<engine::Slider>(*this, "Canvas/menu/back/slider", kBehaviour);
    // The factor divides the fire clip's speed and the report's pitch.
    if (std::min(slow.minValue, slow.maxValue) <= 0)
        contentError("slider at Canvas/menu/back/slider in scene " + NameOfGun +
                     " can reach 0 or less, but Prebacaj divides by its value; give it a minimum above 0");
    slider = &slow;

    if (engine::GameObject* slide = findObjectWithTag(*this, "slide")) {
        rep = slide;
        repertir = &requireComponent<Repertir>(*slide, kBehaviour);
    }

    restoreOption("fx fog smoke and other", 1, *toogleSmoke, smoke);
    restoreOption("vibrate", 0, *toogleVibrate, vibrate);
    restoreOption("sensor acrlmt", 0, *toogleShake, shake);

    anim = &requireComponentAt<engine::Animation>(*this, "parts", kBehaviour);
    requireClip(*anim, fireClip_, kBehaviour);
    // On this branch both refs may stay null and zrnoRenderer_ is not set, so code shared between
    // the families has to test them first, as the last lines of this method do with bullet.
    if (isRevolver || isBreak) {
        // A revolver or a double has no visible cartridge or projectile to cycle.
        zrno = findObjectWithTag(*this, "bullet head");
        bullet = findObjectWithTag(*this, "bullet");
    } else {
        engine::GameObject& head = requireObjectWithTag(*this, "bullet head", kBehaviour);
        zrno = &head;
        zrnoRenderer_ = &requireComponent<engine::Renderer>(head, kBehaviour);
        bullet = &requireObjectWithTag(*this, "bullet", kBehaviour);
    }
    ejectShell = &requireComponentWithTag<engine::ParticleSystem>(*this, "eject shell", kBehaviour);
    fireSound = &requireComponentAt<engine::AudioSource>(*this, "sounds/fire", kBehaviour);
    notLoadedSound = &requireComponentAt<engine::AudioSource>(*this, "sounds/no ammo", kBehaviour);
    smokeParticle = &requireComponentAt<engine::ParticleSystem>(*this, "parts/pivot/smoke", kBehaviour);
    flashParticle = &requireComponentAt<engine::ParticleSystem>(*this, "parts/pivot/flash", kBehaviour);
    magOut = false;
    readyToFire = true;
    isOptions = false;
    // The magazine and the slide follow a single pointer, mouse button 0 and its position, so one
    // finger at a time is let through.
    e.input().setMultiTouchEnabled(false);

    if (!isShotgun && !isRevolver)
        if (engine::GameObject* magazine = findObjectWithTag(*this, "magazin"))
            reload = &requireComponent<Reload>(*magazine, kBehaviour);

    // The pistol starts cocked. Repertir::FinishHim() looks at both nategnut and the hammer's
    // angle, so the two are set together; the angle comes from the slide's Repertir, which is why
    // that lookup stands earlier.
    if (isPistol && pistol.withHammer) {
        engine::GameObject& hammer = requireObjectWithTag(*this, "hammer", kBehaviour);
        pistol.hammer = &hammer;
        pistol.uZadnjiPolozaj = false;
        nategnut = true;
        if (Repertir* r = repertir.get()) hammer.transform().setLocalRotation(engine::Quaternion::aboutZ(r->HammerRotation));
    }

    if (isRevolver) {
        revolver.animBure = &requireComponentAt<engine::Animator>(*this, "parts/pivot/lrc1_bure", kBehaviour);
        requireAnimatorState(*revolver.animBure, NameOfGun + " lrcbure1", kBehaviour);
        readyToFire = true;
        fire1 = fire2 = fire3 = fire4 = fire5 = true;
        // Count 5 demands markers tagged bull0 to bull4. The max keeps a negative Count from
        // turning into a huge unsigned size.
        revolver.revolverBullets.assign(static_cast<std::size_t>(std::max(Count, 0)), nullptr);
        for (int i = 0; i < Count; ++i) {
            engine::GameObject& marker = requireObjectWithTag(*this, "bull" + std::to_string(i), kBehaviour);
            requireComponent<engine::SpriteRenderer>(marker, kBehaviour);
            revolver.revolverBullets[static_cast<std::size_t>(i)] = &marker;
        }
    }

    text = &requireComponentAt<engine::Text>(*this, "Canvas/status/Text", kBehaviour);
    showCount();

    // Recoil runs between the rest position and a point recoilValue further back along x: a rest x
    // of 0.5 with a recoil of 2 gives -1.5.
    if (!isRevolver) {
        engine::Transform& movable = requireField(MovableRep, "MovableRep", gameObject(), kBehaviour);
        EndPos = movable.localPosition();
        startPosRep = EndPos;
        startPosRep.x -= recoilValue;
    }

    (void)store.getInt("iphone flash", 0); // read by every gun scene; it changes nothing

    // The fallback of 0 lies below the minimum demanded above, so the factor is read back from the
    // slider and not taken from the store.
    slider->setValue(store.getFloat("slider", 0.0f));
    const float s = slider->value();
    delayedTime = delayedTimeMain * s;
    fireState().setSpeed(1 / s);
    // A factor of 1.6 gives speed and pitch 0.625. From 2 upwards the pitch is held at 0.6 while
    // the clip goes on slowing, so 2.5 plays at speed 0.4 and pitch 0.6.
    fireSound->pitch = s < 2 ? 1 / s : 0.6f;

    if (isAr15) {
        ar15.coverAnimator = &requireComponentAt<engine::Animator>(*this, "door cover", kBehaviour);
        ar15CloseDoor = &requireComponentAt<engine::AudioSource>(*this, "ar15coverCloseSound", kBehaviour);
        ar15OpenDoor = &requireComponentAt<engine::AudioSource>(*this, "ar15coverOpenSound", kBehaviour);
    }

    if (isShotgun || isSemiShotgun) {
        engine::GameObject& shell = requireObjectByPath(*this, "bullet reload", kBehaviour);
        requireClip(requireComponent<engine::Animation>(shell, kBehaviour), NameOfGun + " ammo", kBehaviour);
        shellPrefab = &shell.transform();
        shotgunAmmoIn = &requireComponentAt<engine::AudioSource>(*this, "sounds/ammo in", kBehaviour);
    }

    if (isBreak) {
        breakAction = &requireComponentAt<BreakAction>(*this, "parts/pivot/barrels", kBehaviour);
        breakAction->loadAtStart(countt);
    }
    if (isBolt) boltAction = &requireComponentAt<BoltAction>(*this, "parts/pivot/bolt", kBehaviour);

    startMalfunctions();

    anim->stop();
    fireState().setTime(0.0001f);

    // Repertir reads an inactive cartridge as an empty chamber, so a weapon that starts without
    // rounds must hide it.
    if (countt == 0)
        if (engine::GameObject* b = bullet.get()) b->setActive(false);
}

} // namespace game
