#include "game/weapon/Prebacaj.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/content/FieldVisitor.h"
#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/device/VibrationManager.h"
#include "game/weapon/Lookup.h"
#include "game/weapon/Reload.h"
#include "game/weapon/Repertir.h"
#include "game/weapon/TimedMotion.h"

namespace game {

namespace {

constexpr std::string_view kBehaviour = "Prebacaj";
constexpr float kRayLength = 1000.0f;

engine::PreferenceStore& prefs() { return engine::Engine::current().prefs(); }

// A stored option: 1 turns the toggle and the flag on, anything else turns both off.
void restoreOption(std::string_view key, int defaultValue, engine::Toggle& toggle, bool& flag) {
    const bool on = prefs().getInt(key, defaultValue) == 1;
    toggle.setIsOn(on);
    flag = on;
}

void storeOption(std::string_view key, bool on) { prefs().setInt(key, on ? 1 : 0); }

} // namespace

void Prebacaj::resetClassState() {
    shake = false;
    slider = nullptr;
    posCount = 5;
    fire1 = fire2 = fire3 = fire4 = fire5 = false;
}

// --- ammunition

int Prebacaj::GetBullets() { return prefs().getInt("bullets", 0); }

void Prebacaj::SetBullets(int Bullets) { prefs().setInt("bullets", Bullets); }

void Prebacaj::SubStractBullets(int Bullets) {
    const int stock = GetBullets();
    if (stock >= Bullets) SetBullets(stock - Bullets);
}

void Prebacaj::MinusOneBullet() { SubStractBullets(1); }

// --- set-up

void Prebacaj::start() {
    engine::Engine& e = engine::Engine::current();
    engine::PreferenceStore& store = e.prefs();

    NameOfGun = e.activeScene().name();
    fireClip_ = NameOfGun + " fire";
    modeOfFire = SetModeOfFire;

    if (store.getInt("main start", 0) == 1) store.setInt("main start", 0);

    countt = std::min(Count, GetBullets());

    toogleSmoke = &requireComponentAt<engine::Toggle>("Canvas/menu/back/Smoke", kBehaviour);
    toogleVibrate = &requireComponentAt<engine::Toggle>("Canvas/menu/back/Vibration", kBehaviour);
    toogleShake = &requireComponentAt<engine::Toggle>("Canvas/menu/back/Shake", kBehaviour);
    engine::Slider& slow = requireComponentAt<engine::Slider>("Canvas/menu/back/slider", kBehaviour);
    // The factor divides the fire clip's speed and the report's pitch.
    if (std::min(slow.minValue, slow.maxValue) <= 0)
        contentError("slider at Canvas/menu/back/slider in scene " + NameOfGun +
                     " can reach 0 or less, but Prebacaj divides by its value; give it a minimum above 0");
    slider = &slow;

    if (engine::GameObject* slide = findObjectWithTag("slide")) {
        rep = slide;
        repertir = &requireComponent<Repertir>(*slide, kBehaviour);
    }

    restoreOption("fx fog smoke and other", 1, *toogleSmoke, smoke);
    restoreOption("vibrate", 0, *toogleVibrate, vibrate);
    restoreOption("sensor acrlmt", 0, *toogleShake, shake);

    anim = &requireComponentAt<engine::Animation>("parts", kBehaviour);
    requireClip(*anim, fireClip_, kBehaviour);
    if (isRevolver) {
        // A revolver has no visible cartridge or projectile to cycle.
        zrno = findObjectWithTag("bullet head");
        bullet = findObjectWithTag("bullet");
    } else {
        engine::GameObject& head = requireObjectWithTag("bullet head", kBehaviour);
        zrno = &head;
        zrnoRenderer_ = &requireComponent<engine::Renderer>(head, kBehaviour);
        bullet = &requireObjectWithTag("bullet", kBehaviour);
    }
    ejectShell = &requireComponentWithTag<engine::ParticleSystem>("eject shell", kBehaviour);
    fireSound = &requireComponentAt<engine::AudioSource>("sounds/fire", kBehaviour);
    notLoadedSound = &requireComponentAt<engine::AudioSource>("sounds/no ammo", kBehaviour);
    smokeParticle = &requireComponentAt<engine::ParticleSystem>("parts/pivot/smoke", kBehaviour);
    flashParticle = &requireComponentAt<engine::ParticleSystem>("parts/pivot/flash", kBehaviour);
    magOut = false;
    readyToFire = true;
    isOptions = false;
    e.input().setMultiTouchEnabled(false);

    if (!isShotgun && !isRevolver)
        if (engine::GameObject* magazine = findObjectWithTag("magazin"))
            reload = &requireComponent<Reload>(*magazine, kBehaviour);

    if (isPistol && pistol.withHammer) {
        engine::GameObject& hammer = requireObjectWithTag("hammer", kBehaviour);
        pistol.hammer = &hammer;
        pistol.uZadnjiPolozaj = false;
        nategnut = true;
        if (Repertir* r = repertir.get()) hammer.transform().setLocalRotation(engine::Quaternion::aboutZ(r->HammerRotation));
    }

    if (isRevolver) {
        revolver.animBure = &requireComponentAt<engine::Animator>("parts/pivot/lrc1_bure", kBehaviour);
        requireAnimatorState(*revolver.animBure, NameOfGun + " lrcbure1", kBehaviour);
        readyToFire = true;
        fire1 = fire2 = fire3 = fire4 = fire5 = true;
        revolver.revolverBullets.assign(static_cast<std::size_t>(std::max(Count, 0)), nullptr);
        for (int i = 0; i < Count; ++i) {
            engine::GameObject& marker = requireObjectWithTag("bull" + std::to_string(i), kBehaviour);
            requireComponent<engine::SpriteRenderer>(marker, kBehaviour);
            revolver.revolverBullets[static_cast<std::size_t>(i)] = &marker;
        }
    }

    text = &requireComponentAt<engine::Text>("Canvas/status/Text", kBehaviour);
    showCount();

    if (!isRevolver) {
        engine::Transform& movable = requireField(MovableRep, "MovableRep", gameObject(), kBehaviour);
        EndPos = movable.localPosition();
        startPosRep = EndPos;
        startPosRep.x -= recoilValue;
    }

    (void)store.getInt("iphone flash", 0);  // read by every gun scene; it changes nothing

    slider->setValue(store.getFloat("slider", 0.0f));
    const float s = slider->value();
    delayedTime = delayedTimeMain * s;
    fireState().setSpeed(1 / s);
    fireSound->pitch = s < 2 ? 1 / s : 0.6f;

    if (isAr15) {
        ar15.coverAnimator = &requireComponentAt<engine::Animator>("door cover", kBehaviour);
        ar15CloseDoor = &requireComponentAt<engine::AudioSource>("ar15coverCloseSound", kBehaviour);
        ar15OpenDoor = &requireComponentAt<engine::AudioSource>("ar15coverOpenSound", kBehaviour);
    }

    if (isShotgun || isSemiShotgun) {
        engine::GameObject& shell = requireObjectByPath("bullet reload", kBehaviour);
        requireClip(requireComponent<engine::Animation>(shell, kBehaviour), NameOfGun + " ammo", kBehaviour);
        shellPrefab = &shell.transform();
        shotgunAmmoIn = &requireComponentAt<engine::AudioSource>("sounds/ammo in", kBehaviour);
    }

    anim->stop();
    fireState().setTime(0.0001f);

    if (countt == 0)
        if (engine::GameObject* b = bullet.get()) b->setActive(false);
}

// --- the trigger, every frame

void Prebacaj::update() {
    engine::Engine& e = engine::Engine::current();
    engine::Input& input = e.input();

    if (!engine::Input::isEditor() && shake) {
        if (input.acceleration().length() >= kEraseAccelerationThreshold && !isOptions) FireClick();
    }

    // The camera is looked up only for a press: the search walks the scene.
    auto castRay = [&](engine::RaycastHit& hit) {
        engine::Camera* camera = e.mainCamera();
        if (!camera) return false;
        const engine::Vector3 p = input.mousePosition();
        return engine::Physics::raycast(camera->screenPointToRay({p.x, p.y}), hit, kRayLength);
    };

    if (input.getMouseButtonDown(0)) {
        engine::RaycastHit hit;
        if (castRay(hit) && &hit.gameObject() == &gameObject()) {
            CanFire = true;
            if (isAr15 && countt != 0 && readyToFire)
                if (engine::Animator* cover = ar15.coverAnimator.get(); cover && cover->getBool("isClosed"))
                    cover->setBool("isClosed", false);
        }
        engine::RaycastHit again;
        if (castRay(again) && isAr15)
            if (engine::Animator* cover = ar15.coverAnimator.get(); cover && &again.gameObject() == &cover->gameObject()) {
                if (!cover->getBool("isClosed")) {
                    cover->setBool("isClosed", true);
                    if (auto* s = ar15CloseDoor.get()) s->play();
                } else {
                    cover->setBool("isClosed", false);
                    if (auto* s = ar15OpenDoor.get()) s->play();
                }
            }
    }

    if (input.getMouseButtonDown(1) && isSemiShotgun) {
        engine::RaycastHit hit;
        if (castRay(hit) && &hit.gameObject() == &gameObject()) CanFire = true;
    }

    if (input.getMouseButtonUp(0)) CanFire = false;
    else if (CanFire) FireClick();

    counter += e.time().deltaTime;
}

void Prebacaj::FireClick() {
    const bool free = !isOptions && counter > delayedTime && countt != 0;
    if (free) {
        switch (modeOfFire) {
        case 1:
            notLoadedSound->play();
            CanFire = false;
            break;
        case 2:
            shootByKind();
            CanFire = false;
            break;
        case 3: shootByKind(); break;
        default: break;
        }
        return;
    }
    if (modeOfFire != 1) {
        if (countt != 0 || isRevolver) {
            // Too early or locked: a revolver's pull is spent, the others try again next frame.
            if (isRevolver) {
                ShotRevolver();
                CanFire = false;
            }
            return;
        }
    }
    click();
}

void Prebacaj::click() {
    notLoadedSound->play();
    CanFire = false;
    if (isPistol && pistol.withHammer && modeOfFire != 1 && !pistol.uZadnjiPolozaj) HammerAttack();
}

void Prebacaj::shootByKind() {
    if (isRifle) ShootRifle();
    else if (isPistol) startRoutine(ShootPistol());
    else if (isAr15) ShootAr15();
    else if (isShotgun || isSemiShotgun) ShootShotgun();
    else if (isRevolver) ShotRevolver();
}

void Prebacaj::Shoot() {
    engine::AnimationState& fire = fireState();
    if (anim->isPlaying()) {
        anim->stop();
        fire.setTime(animTime);
    }
    anim->play(fireClip_);
    if (vibrate) VibrationManager::Vibrate(50);
    fireSound->playOneShot(fireSound->clip, 0.7f);
    flashParticle->play();
    if (smoke) smokeParticle->play();
    if (!isSemiShotgun) {
        countt -= 1;
        SubStractBullets(1);
    }
    showCount();
    if (magOut) {
        // The round left in the chamber with the magazine out was the last one.
        countt = 0;
        readyToFire = false;
        if (engine::GameObject* b = bullet.get()) b->setActive(false);
    }
    counter = 0;
}

void Prebacaj::showCount() {
    if (engine::Text* t = text.get()) t->setText(std::to_string(countt));
}

engine::AnimationState& Prebacaj::fireState() { return requireClip(*anim, fireClip_, kBehaviour); }

// --- firing by family

void Prebacaj::ShootRifle() {
    if (!rifleReady()) return;
    readyToFire = false;
    startRoutine(TranslateRep(*MovableRep, EndPos, startPosRep, delayedTime / 3));
    Shoot();
}

void Prebacaj::ShootAr15() { ShootRifle(); }

engine::Routine Prebacaj::ShootPistol() {
    if (!rifleReady()) co_return;
    readyToFire = false;
    if (pistol.withHammer) {
        HammerAttack();
        co_await engine::waitSeconds(delayedTime * 0.25f);
        // A slide worked while the hammer fell may have ejected the last round: nothing to fire.
        if (countt == 0) co_return;
    }
    startRoutine(TranslateRep(*MovableRep, EndPos, startPosRep, delayedTime / 3));
    Shoot();
}

void Prebacaj::ShootShotgun() {
    if (countt == 0 || tooEarly()) return;
    if (!readyToFire) {
        notLoadedSound->play();
        return;
    }
    if (isFired) return;
    if (isShotgun) startRoutine(TranslateRep(*MovableRep, EndPos, startPosRep, delayedTime / 3));
    if (modeOfFire == 2 && isSemiShotgun) {
        readyToFire = false;
        isFired = true;
    }
    Shoot();
    if (countt == 0) {
        if (Repertir* r = repertir.get()) {
            r->firstTimeRep = false;
            r->PrviReload = false;
        }
        readyToFire = false;
    }
}

engine::Routine Prebacaj::TranslateRep(engine::Transform& repTransfrom, engine::Vector3 startPos,
                                       engine::Vector3 endPos, float time) {
    if (engine::Renderer* r = zrnoRenderer_.get()) r->setEnabled(false);
    isOptions = true;
    const LocalPositionWriter back{&repTransfrom, startPos, endPos};
    const LocalPositionWriter forward{&repTransfrom, endPos, startPos};
    return timedLegs(
        (1 / time) * 2, [back, forward](int leg, float c) { leg == 0 ? back(c) : forward(c); },
        [this, time](int leg) -> NextLeg {
            if (leg == 0) {
                recoilBackStrokeEnd();
                // After its last round a pistol's slide stays back until it is racked; the
                // release of the slide clears uZadnjiPolozaj.
                if (isPistol && countt == 0) return std::nullopt;
                return 1 / time;
            }
            isOptions = false;
            pistol.uZadnjiPolozaj = false;
            return std::nullopt;
        });
}

void Prebacaj::recoilBackStrokeEnd() {
    Repertir* r = repertir.get();
    if (r) r->CallRepertir();
    if (engine::Renderer* head = zrnoRenderer_.get()) head->setEnabled(true);
    if (countt != 0) {
        readyToFire = true;
    } else {
        readyToFire = false;
        if (isPistol && r) r->scrollDistanceX = r->scrollDistanceXMax();
        if (engine::GameObject* b = bullet.get()) b->setActive(false);
    }
    ejectShell->simulationSpeed = 1 / sliderValue();
    ejectShell->play();
    if (countt == 0) {
        if (isPistol) {
            // The slide stays locked back, and the weapon is free at once.
            isOptions = false;
            pistol.uZadnjiPolozaj = true;
            if (r) {
                r->scrollDistanceX = r->transform().position().x;
                r->firstTimeRep = false;
            }
        } else if (isShotgun) {
            if (r) {
                r->firstTimeRep = false;
                r->PrviReload = false;
            }
        }
    }
}

void Prebacaj::HammerAttack() {
    if (!nategnut) return;
    engine::GameObject* hammer = pistol.hammer.get();
    if (!hammer) return;
    engine::Transform& t = hammer->transform();
    startRoutine(RotateObjectPistol(t, t.localRotation(), engine::Quaternion::identity(), delayedTime * 0.5f));
}

engine::Routine Prebacaj::RotateObjectPistol(engine::Transform& thisTransform, engine::Quaternion startPos,
                                             engine::Quaternion endPos, float time) {
    const LocalRotationWriter fall{&thisTransform, startPos, endPos};
    const LocalRotationWriter cock{&thisTransform, endPos, startPos};
    return timedLegs(
        2 / time, [fall, cock](int leg, float c) { leg == 0 ? fall(c) : cock(c); },
        [this, time](int leg) -> NextLeg {
            if (leg == 0) {
                if (countt == 0) {
                    // Nothing left to fire: the hammer stays down.
                    if (Repertir* r = repertir.get()) r->clampedz = 0;
                    nategnut = false;
                    return std::nullopt;
                }
                return (1 / time) * 2.9f;
            }
            nategnut = true;
            return std::nullopt;
        });
}

void Prebacaj::RotateHammer() {
    engine::GameObject* hammer = pistol.hammer.get();
    Repertir* r = repertir.get();
    if (!hammer || !r) return;
    startRoutine(RotateObjectPistol(hammer->transform(), engine::Quaternion::aboutZ(r->HammerRotation),
                                    engine::Quaternion::aboutZ(0), delayedTime * 3));
}

void Prebacaj::ShotGunReloadFull() {
    if (working) return;
    working = true;
    startRoutine(CallReloadShotGun());
}

engine::Routine Prebacaj::CallReloadShotGun() {
    engine::Engine& e = engine::Engine::current();
    const std::string ammoClip = NameOfGun + " ammo";
    while (countt < Count) {
        countt += 1;
        showCount();
        if (engine::Transform* prefab = shellPrefab.get()) {
            engine::GameObject& shell = e.instantiate(prefab->gameObject(), transform().position(),
                                                      engine::Quaternion::identity());
            if (auto* a = shell.getComponent<engine::Animation>()) a->play(ammoClip);
            if (auto* s = shotgunAmmoIn.get()) s->play();
            e.destroy(shell, 4.03f);
        }
        co_await engine::waitSeconds(0.3f);
    }
    if (countt == Count) working = false;
}

// --- the revolver

bool Prebacaj::chamberLoaded(int n) const {
    switch (n) {
    case 1: return fire1;
    case 2: return fire2;
    case 3: return fire3;
    case 4: return fire4;
    case 5: return fire5;
    default: return false;
    }
}

void Prebacaj::emptyChamber(int n) {
    switch (n) {
    case 1: fire1 = false; break;
    case 2: fire2 = false; break;
    case 3: fire3 = false; break;
    case 4: fire4 = false; break;
    case 5: fire5 = false; break;
    default: break;
    }
}

void Prebacaj::ShotRevolver() {
    if (tooEarly()) return;
    int n;
    if (posCount == 5) n = 1;
    else if (posCount >= 1 && posCount <= 4) n = posCount + 1;
    else return;

    if (chamberLoaded(n)) {
        emptyChamber(n);
        const auto marker = static_cast<std::size_t>(n - 1);
        if (marker < revolver.revolverBullets.size())
            if (engine::GameObject* m = revolver.revolverBullets[marker].get())
                if (auto* sprite = m->getComponent<engine::SpriteRenderer>()) sprite->setEnabled(false);
        startRoutine(PlayAnimationFire());
        posCount = n;
    } else {
        notLoadedSound->play();
        posCount = n;
        startRoutine(Empty());
    }
}

engine::Routine Prebacaj::PlayAnimationFire() {
    float s = sliderValue();
    if (Repertir* r = repertir.get())
        startRoutine(RotateObject(transform(), engine::Quaternion::aboutZ(r->HammerRotation),
                                  engine::Quaternion::aboutZ(r->repRotation()), delayedTime));
    if (engine::Animator* cylinder = revolver.animBure.get()) {
        cylinder->speed = 1 / s;
        cylinder->play(NameOfGun + " lrcbure1", 0, 0.0f);
    }
    co_await engine::waitSeconds(delayedTime * 0.75f);

    s = sliderValue();
    engine::AnimationState& fire = fireState();
    fire.setSpeed(1 / s);
    if (anim->isPlaying()) {
        anim->stop();
        fire.setTime(animTime);
    }
    anim->play(fireClip_);
    fireSound->pitch = 1 / s;
    fireSound->playOneShot(fireSound->clip, 1.0f);
    flashParticle->play();
    if (smoke) {
        smokeParticle->simulationSpeed = 2 / s;
        smokeParticle->play();
    }
    readyToFire = false;
    // Every chamber is loaded at start whatever the stock, so the rounds counted can run out
    // before the chambers do; the count stops at 0 instead of going negative.
    countt = std::max(countt - 1, 0);
    SubStractBullets(1);
    showCount();
}

engine::Routine Prebacaj::Empty() {
    if (Repertir* r = repertir.get())
        startRoutine(RotateObject(transform(), engine::Quaternion::aboutZ(r->HammerRotation),
                                  engine::Quaternion::aboutZ(0), delayedTime));
    if (engine::Animator* cylinder = revolver.animBure.get()) {
        cylinder->speed = 1 / sliderValue();
        cylinder->play(NameOfGun + " lrcbure1", 0, 0.0f);
    }
    co_await engine::waitSeconds(delayedTime);
    readyToFire = false;
}

engine::Routine Prebacaj::RotateObject(engine::Transform& /*thisTransform*/, engine::Quaternion startPos,
                                       engine::Quaternion endPos, float time) {
    engine::Ref<engine::Transform> hammer = rep ? &rep->transform() : nullptr;
    if (Repertir* r = repertir.get(); r && r->lockedTouch) {
        // Cocked by hand: single action, the hammer only falls.
        const WorldRotationWriter fall{hammer, startPos, endPos};
        return timedLegs(
            2 / time,
            [this, fall](int, float c) {
                fall(c);
                counter = 0;
            },
            [](int) -> NextLeg { return std::nullopt; },
            [this](int) {
                if (Repertir* held = repertir.get()) held->lockedTouch = false;
            });
    }
    // Double action: the pull raises the hammer, then it falls.
    const float t = time * 0.5f;
    const WorldRotationWriter rise{hammer, endPos, startPos};
    const WorldRotationWriter fall{hammer, startPos, endPos};
    return timedLegs(
        1 / t,
        [this, rise, fall](int leg, float c) {
            if (leg == 0) {
                rise(c);
                counter = 0;
            } else {
                fall(c);
            }
        },
        [this, t](int leg) -> NextLeg {
            if (leg == 0) return (1 / t) * 6;
            counter = delayedTime * 0.5f;
            if (Repertir* held = repertir.get()) held->lockedTouch = false;
            return std::nullopt;
        });
}

engine::Routine Prebacaj::EmptyTranslate(engine::Transform& objz, engine::Vector3 startPos, engine::Vector3 endPos,
                                         float time, engine::GameObject* /*GmToDestroy*/, bool /*ToOff*/) {
    return timedMotion(1 / time, LocalPositionWriter{&objz, startPos, endPos});
}

// --- options

void Prebacaj::SetTime() {
    const float s = sliderValue();
    prefs().setFloat("slider", s);
    fireState().setSpeed(1 / s);
    if (s < 2) fireSound->pitch = 1 / s;
    delayedTime = delayedTimeMain * s;
}

float Prebacaj::sliderValue() { return slider->value(); }

void Prebacaj::SetOptionSmoke() {
    smoke = toogleSmoke->isOn();
    storeOption("fx fog smoke and other", smoke);
}

void Prebacaj::SetOptionVibrate() {
    vibrate = toogleVibrate->isOn();
    storeOption("vibrate", vibrate);
}

void Prebacaj::SetOptionShake() {
    shake = toogleShake->isOn();
    storeOption("sensor acrlmt", shake);
}

void Prebacaj::DisableTouch(bool setBool) { isOptions = setBool; }

// --- scene data

void Prebacaj::methods(engine::MethodVisitor& v) {
    v.method("FireClick", [this] { FireClick(); });
    v.method("ShotGunReloadFull", [this] { ShotGunReloadFull(); });
    v.method("SetTime", [this] { SetTime(); });
    v.method("SetOptionSmoke", [this] { SetOptionSmoke(); });
    v.method("SetOptionVibrate", [this] { SetOptionVibrate(); });
    v.method("SetOptionShake", [this] { SetOptionShake(); });
    v.method("MinusOneBullet", [this] { MinusOneBullet(); });
}

void Prebacaj::fields(engine::FieldVisitor& v) {
    v.field("Count", Count);
    v.field("delayedTimeMain", delayedTimeMain);
    v.field("NameOfGun", NameOfGun);
    v.field("animTime", animTime);
    v.field("countt", countt);
    v.field("delayedTime", delayedTime);
    v.field("counter", counter);
    v.field("recoilValue", recoilValue);
    v.field("isShotgun", isShotgun);
    v.field("isSemiShotgun", isSemiShotgun);
    v.field("isPistol", isPistol);
    v.field("isRevolver", isRevolver);
    v.field("isRifle", isRifle);
    v.field("isAr15", isAr15);
    v.field("ar15", ar15);
    v.field("pistol", pistol);
    v.field("revolver", revolver);
    v.field("SetModeOfFire", SetModeOfFire);
    v.field("modeOfFire", modeOfFire);
    v.field("MovableRep", MovableRep);
    v.field("smoke", smoke);
    v.field("vibrate", vibrate);
    v.field("readyToFire", readyToFire);
    v.field("isOptions", isOptions);
    v.field("magOut", magOut);
    v.field("nategnut", nategnut);
    v.field("CanFire", CanFire);
    v.field("working", working);
    v.field("isFired", isFired);
}

} // namespace game
