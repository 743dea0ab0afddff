// Prebacaj's revolver: five chambers worked in turn, the hammer's single and double action,
// the cylinder's turn and the shot, or the click of an empty chamber.
#include "game/weapon/Prebacaj.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneHost.h"
#include "game/weapon/Repertir.h"
#include "game/weapon/TimedMotion.h"

namespace game {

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
    // The cylinder is swung out for its reload: a pull would play the fire clip over the reload
    // clip, leaving the cylinder open and the chamber markers hidden.
    if (revolver.disableReload) return;
    // Swung out for a look at its chambers: the hammer falls on nothing until it is home.
    if (revolver.checkOut) return;
    if (tooEarly()) return;
    // After a dud the next pull simply turns to the next chamber.
    if (malfunction.now == MalfunctionKind::Dud) malfunction.now = MalfunctionKind::None;
    int n;
    if (posCount == 5) n = 1;
    else if (posCount >= 1 && posCount <= 4) n = posCount + 1;
    else return;

    if (chamberLoaded(n) && takeMalfunction(countt - 1) == MalfunctionKind::Dud) {
        // The hammer falls on a round that does not go off: a click, and the chamber is spent.
        emptyChamber(n);
        countt = std::max(countt - 1, 0);
        showCount();
        dudClick();
        posCount = n;
        startRoutine(Empty());
    } else if (chamberLoaded(n)) {
        emptyChamber(n);
        const auto marker = static_cast<std::size_t>(n - 1);
        if (marker < revolver.revolverBullets.size())
            if (engine::GameObject* m = revolver.revolverBullets[marker].get())
                if (auto* sprite = m->getComponent<engine::SpriteRenderer>()) {
                    sprite->setEnabled(false);
                    // The fired case stays in its chamber, drawn spent, until the reload throws it out.
                    if (engine::GameObject* fired = m->findChild("fired")) fired->setActive(true);
                }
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
        startRoutine(
            RotateObject(transform(), engine::Quaternion::aboutZ(r->HammerRotation), engine::Quaternion::aboutZ(0), delayedTime));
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
            host().time(), 2 / time,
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
        host().time(), 1 / t,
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

engine::Routine Prebacaj::EmptyTranslate(engine::Transform& objz, engine::Vector3 startPos, engine::Vector3 endPos, float time,
                                         engine::GameObject* /*GmToDestroy*/, bool /*ToOff*/) {
    return timedMotion(host().time(), 1 / time, LocalPositionWriter{&objz, startPos, endPos});
}

} // namespace game
