/*
 * Works a grenade launcher by one finger: dragging the handle slides it and the dodatak together
 * between shut and open, and taps load or fire. Each drag step sets both positions and then passes
 * them to two checks, which turn reaching an end into sounds, animator states and changes of the
 * load flags. A round goes from isLoaded, set by a tap while open, to ammoInBarrel on closing, to
 * isFired on a shot, and opening again clears all three. Travel and limits are class-wide values
 * that awake must set before a drag; OnStart runs the same loading cycle without a finger.
 */
#include "game/weapon/launcherRep.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneHost.h"
#include "game/weapon/Lookup.h"
#include "game/weapon/Prebacaj.h"
#include "game/weapon/TimedMotion.h"

namespace game {

namespace {
constexpr std::string_view kBehaviour = "launcherRep";
// The paths are matched against the scene's object names as spelled, so correcting the spelling
// here alone would stop the lookups from finding them.
constexpr std::string_view kLauncherPath = "parts/pivot/granade lancher";
constexpr std::string_view kDodatakPath = "parts/pivot/granade lancher/dodatak";
// Every state handed to playAmmoState in this file; awake checks the animator for each, so a new
// one belongs here too.
constexpr std::string_view kAmmoStates[] = {"show", "hide", "ammo in", "ammo drop", "shell drop"};

engine::Vector3 withX(engine::Vector3 v, float x) {
    v.x = x;
    return v;
}
} // namespace

// awake sets the limits, offsets and travels again but leaves isOptions alone. A true left over
// from an earlier scene is cleared here; otherwise update would go on ignoring touches.
void launcherRep::resetClassState() {
    dodatakhorizontalLimit = horizontalLimit = horizontalLimitDefault = dodatakhorizontalLimitDefault = 0;
    scrollDistanceX = scrollDeltaX = dodatakscrollDistanceX = dodatakscrollDeltaX = 0;
    RepOffSetX = dodatakOffSetX = 0;
    isOptions = false;
}

// Visits the same eleven values that resetClassState clears, so a class-wide value added to one
// belongs in the other.
void launcherRep::classFields(engine::FieldVisitor& v) {
    v.field("dodatakhorizontalLimit", dodatakhorizontalLimit);
    v.field("horizontalLimit", horizontalLimit);
    v.field("horizontalLimitDefault", horizontalLimitDefault);
    v.field("dodatakhorizontalLimitDefault", dodatakhorizontalLimitDefault);
    v.field("scrollDistanceX", scrollDistanceX);
    v.field("scrollDeltaX", scrollDeltaX);
    v.field("dodatakscrollDistanceX", dodatakscrollDistanceX);
    v.field("dodatakscrollDeltaX", dodatakscrollDeltaX);
    v.field("RepOffSetX", RepOffSetX);
    v.field("dodatakOffSetX", dodatakOffSetX);
    v.field("isOptions", isOptions);
}

// Checks the scene's wiring first, then takes the positions the parts stand in as their shut rest.
// The scene must therefore place the handle and the dodatak closed.
void launcherRep::awake() {
    const engine::GameObject& self = gameObject();
    const std::string where = "launcherRep of " + self.path() + " in scene " + activeSceneName(self);
    requireObjectByPath(*this, "parts/pivot", kBehaviour);
    requireObjectByPath(*this, kLauncherPath, kBehaviour);
    engine::GameObject& barrel = requireField(dodatak, "dodatak", self, kBehaviour);
    // drag moves the object in the field, while LauncherLoadAmmo parents the grenade by path. If
    // the two differed, the grenade would not ride with the part being dragged.
    if (&requireObjectByPath(*this, kDodatakPath, kBehaviour) != &barrel)
        contentError(where + " has a dodatak other than the object at " + std::string(kDodatakPath) +
                     ", where the loaded grenade is put; set dodatak to that object");
    // drag clamps each travel between 0 and its limit, and std::clamp is undefined when the upper
    // bound is below the lower.
    if (horizontalLimitSet < 0 || dodatakHorizontalLimitSet < 0)
        contentError(where + " has a negative horizontalLimitSet or dodatakHorizontalLimitSet; a travel is 0 or more");
    parts_ = &requireObjectByPath(*this, "parts", kBehaviour);
    requireComponent<engine::Animation>(*parts_, kBehaviour);
    engine::GameObject& offered = requireField(launcherAmmo, "launcherAmmo", self, kBehaviour);
    ammoAnimator_ = &requireComponent<engine::Animator>(offered, kBehaviour);
    for (std::string_view state : kAmmoStates) requireAnimatorState(*ammoAnimator_, state, kBehaviour);
    requireField(fakeAmmo, "fakeAmmo", self, kBehaviour);
    requireField(shell, "shell", self, kBehaviour);
    requireField(okidac, "okidac", self, kBehaviour);
    requireField(emptySound, "emptySound", self, kBehaviour);
    requireField(fireSound, "fireSound", self, kBehaviour);
    requireField(launcherRepOpen, "launcherRepOpen", self, kBehaviour);
    requireField(launcherRepClose, "launcherRepClose", self, kBehaviour);

    ammoInBarrel = isFired = isLoaded = launcherRepOpened = false;
    HaveLockSystem = true;
    launcherRepGm = &gameObject();
    pointA = transform().localPosition();
    RepOffSetX = pointA.x;
    pointAdodatak = barrel.transform().localPosition();
    dodatakOffSetX = pointAdodatak.x;
    dodatakhorizontalLimit = dodatakHorizontalLimitSet;
    horizontalLimit = horizontalLimitSet;
    // horizontalLimit is a distance from rest, but this is a local x, so RepOffSetX has to be read
    // first. With a rest of 0.5 and a travel of 2 the handle is fully open at 2.5.
    horizontalLimitDefault = horizontalLimitSet + RepOffSetX;
    dodatakhorizontalLimitDefault = dodatakHorizontalLimitSet + dodatakOffSetX;
    // The parts start at rest, so the travel dragged so far starts at 0 too, whatever the last
    // scene left in these class-wide values.
    scrollDistanceX = dodatakscrollDistanceX = 0;
    prebacaj = &requireComponentWithTag<Prebacaj>(*this, "tr", kBehaviour);
    fakeAmmoStartPos = fakeAmmo->transform().localPosition();
}

// One finger only; the mouse is not read.
void launcherRep::update() {
    if (isOptions) return;
    engine::SceneHost& e = host();
    const std::vector<engine::Touch>& touches = e.input().touches();
    if (touches.size() != 1) return;
    const engine::Touch& touch = touches.front();
    engine::Camera* camera = e.mainCamera();
    if (!camera) return;
    engine::RaycastHit hit;
    const bool hitSomething = engine::Physics::raycast(e, camera->screenPointToRay(touch.position), hit, 1000.0f);
    const engine::GameObject* hitObject = hitSomething ? &hit.transform().gameObject() : nullptr;

    switch (touch.phase) {
    case engine::TouchPhase::Began:
        // The null test on hitObject matters: without it a ray that hits nothing would match an
        // unset reference. Both routines check the launcher's state themselves, so a tap may start
        // them at any time.
        if (hitObject && hitObject == launcherAmmo.get()) startRoutine(LauncherLoadAmmo());
        if (hitObject && hitObject == okidac.get()) startRoutine(Fire());
        break;
    case engine::TouchPhase::Moved:
        if (hitObject) e.debugLine("moded");
        // The ray is cast anew each frame, so the handle follows only while the finger is still
        // over it.
        if (hitObject == &gameObject()) drag(touch);
        break;
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Canceled: isTouching = false; break;
    case engine::TouchPhase::Stationary: break;
    }
}

// The finger's pixels times the frame time move both parts; a finger moving right opens.
void launcherRep::drag(const engine::Touch& touch) {
    const float dt = host().time().deltaTime;
    isTouching = true;
    scrollDeltaX = touch.deltaPosition.x;
    // 10 pixels in a 0.02 s frame give 10 * 0.02 * 4 = 0.8 units. The clamp also lands the travel
    // on exactly 0 or the limit, which the == tests on the end positions elsewhere depend on.
    scrollDistanceX = std::clamp(scrollDistanceX + scrollDeltaX * dt * 4, 0.0f, horizontalLimit);
    transform().setLocalPosition(withX(transform().localPosition(), scrollDistanceX + RepOffSetX));

    dodatakscrollDeltaX = touch.deltaPosition.x;
    dodatakscrollDistanceX = std::clamp(dodatakscrollDistanceX + dodatakscrollDeltaX * dt * 4, 0.0f, dodatakhorizontalLimit);
    if (engine::GameObject* barrel = dodatak.get())
        barrel->transform().setLocalPosition(withX(barrel->transform().localPosition(), dodatakscrollDistanceX + dodatakOffSetX));

    // This check may wait half a second, so it runs as a routine, while the dodatak's check
    // finishes within the call.
    startRoutine(DetectTargetPos());
    DetectDodatakPos();
}

// With no dodatak it reports the rest position, which DetectDodatakPos takes as shut.
float launcherRep::dodatakX() const {
    const engine::GameObject* barrel = dodatak.get();
    return barrel ? barrel->transform().localPosition().x : dodatakOffSetX;
}

void launcherRep::playAmmoState(std::string_view state) {
    if (engine::Animator* a = ammoAnimator_.get()) a->play(state);
}

// The grenade moves with whichever object it hangs under: the dodatak while being loaded, the
// launcher once shut.
void launcherRep::reparentFakeAmmo(std::string_view path) {
    if (engine::GameObject* grenade = fakeAmmo.get())
        grenade->transform().setParent(&requireObjectByPath(*this, path, kBehaviour).transform(), true);
}

// Started on every drag step, so launcherRepOpened and launcherRepClosed act as latches, each end
// releasing the other's. They are set before the wait, so later steps at the same end don't repeat
// the sound. Opening counts from 0.2 short of the stop (2.3 for a stop at 2.5), closing only at
// the exact rest.
engine::Routine launcherRep::DetectTargetPos() {
    if (handleX() >= horizontalLimitDefault - 0.2f && !launcherRepOpened) {
        if (auto* s = launcherRepOpen.get()) s->play();
        launcherRepOpened = true;
        launcherRepClosed = false;
        if (!isLoaded) {
            co_await engine::waitSeconds(0.5f);
            playAmmoState("show");
        }
    }
    if (handleX() == RepOffSetX && !launcherRepClosed) {
        launcherRepClosed = true;
        if (auto* s = launcherRepClose.get()) s->play();
        launcherRepOpened = false;
        if (!isLoaded) playAmmoState("hide");
    }
}

// Two latches make the open and shut ends act once per stroke, each end releasing the other's. A
// grenade loaded but not yet shut in has ammoInBarrel false, so moving the open dodatak about
// doesn't drop it.
void launcherRep::DetectDodatakPos() {
    const float x = dodatakX();
    if (x >= dodatakhorizontalLimitDefault - 0.2f && !dodatakEndPlaySoundOnce) {
        dodatakEndPlaySoundOnce = true;
        dodatakRealeaseBool = false;
        if (ammoInBarrel && !isFired) {
            // An unfired grenade falls out of the opened breech.
            playAmmoState("ammo drop");
            if (engine::GameObject* grenade = fakeAmmo.get()) grenade->setActive(false);
            isLoaded = false;
            ammoInBarrel = false;
        }
    }
    // Needs no latch, as clearing isFired stops a repeat. Clearing isLoaded here is what lets the
    // next grenade be loaded after a shot.
    if (x >= shellEjectPosition && isFired) {
        if (engine::GameObject* c = shell.get()) c->setActive(false);
        isFired = false;
        playAmmoState("shell drop");
        ammoInBarrel = false;
        isLoaded = false;
    }
    if (x == dodatakOffSetX && !dodatakRealeaseBool) {
        dodatakRealeaseBool = true;
        dodatakEndPlaySoundOnce = false;
        // Closing is what chambers the grenade; from here on, opening drops it unless it has been
        // fired.
        if (isLoaded) {
            ammoInBarrel = true;
            reparentFakeAmmo(kLauncherPath);
        } else {
            ammoInBarrel = false;
        }
    }
}

// Refuses unless the handle is at its full stop, stricter than the 0.2 margin that counts as
// opened. isLoaded is set before the wait, so a second tap during the 0.6 s does nothing.
engine::Routine launcherRep::LauncherLoadAmmo() {
    if (isLoaded || handleX() != horizontalLimitDefault) co_return;
    isLoaded = true;
    isFired = false;
    playAmmoState("ammo in");
    co_await engine::waitSeconds(0.6f);
    if (engine::GameObject* grenade = fakeAmmo.get()) {
        grenade->setActive(true);
        reparentFakeAmmo(kDodatakPath);
        // Set after the change of parent, because a local position is relative to the parent it
        // has at that moment.
        grenade->transform().setLocalPosition(fakeAmmoStartPos);
    }
}

// isLoaded stays true after a shot until the shell is ejected, so isFired is what turns a second
// pull into the empty click.
engine::Routine launcherRep::Fire() {
    if (!(isLoaded && handleX() == RepOffSetX && !isFired)) {
        if (auto* s = emptySound.get()) s->play();
        co_return;
    }
    if (auto* s = fireSound.get()) s->play();
    co_await engine::waitSeconds(0.005f);
    if (engine::GameObject* p = parts_.get()) {
        engine::Animation& player = requireComponent<engine::Animation>(*p, kBehaviour);
        requireClip(player, prebacaj->NameOfGun + " fire", kBehaviour);
        player.play(prebacaj->NameOfGun + " fire");
    }
    if (auto* f = flash.get()) f->play();
    if (auto* f = smoke.get(); f && (!prebacaj || prebacaj->smoke)) f->play();
    if (engine::GameObject* grenade = fakeAmmo.get()) grenade->setActive(false);
    // The spent shell takes the hidden grenade's place and stays until DetectDodatakPos ejects it.
    if (engine::GameObject* c = shell.get()) c->setActive(true);
    isFired = true;
}

// Opens, loads and shuts the launcher by timer, about 1.6 s in all. It bypasses drag and its
// checks, so it plays no opening or closing sound and must set the flags itself at the end.
engine::Routine launcherRep::OnStart() {
    const engine::Vector3 handleOpen = withX(pointA, pointA.x + horizontalLimitSet);
    const engine::Vector3 dodatakOpen = withX(pointAdodatak, pointAdodatak.x + dodatakHorizontalLimitSet);
    startRoutine(Translate(transform(), pointA, handleOpen, 0.4f));
    if (engine::GameObject* barrel = dodatak.get())
        startRoutine(Translate(barrel->transform(), pointAdodatak, dodatakOpen, 0.4f));
    // Outlasts the 0.4 s slide, since LauncherLoadAmmo gives up unless the handle has reached its
    // stop.
    co_await engine::waitSeconds(0.6f);
    startRoutine(LauncherLoadAmmo());
    co_await engine::waitSeconds(0.5f);
    startRoutine(Translate(transform(), handleOpen, pointA, 0.4f));
    if (engine::GameObject* barrel = dodatak.get())
        startRoutine(Translate(barrel->transform(), dodatakOpen, pointAdodatak, 0.4f));
    co_await engine::waitSeconds(0.5f);
    // DetectDodatakPos would set this on closing, but nothing here calls it. Releasing the end
    // latch as well lets the next opening drop the grenade.
    ammoInBarrel = true;
    dodatakEndPlaySoundOnce = false;
    reparentFakeAmmo("parts/pivot");
    // Lets update read touches again.
    isOptions = false;
}

// Passes on the reciprocal of the duration, 2.5 for 0.4 s, so time must not be 0. The writer keeps
// a pointer to the transform, which has to outlive the motion.
engine::Routine launcherRep::Translate(engine::Transform& thisTransform, engine::Vector3 startPos, engine::Vector3 endPos,
                                       float time) {
    return timedMotion(host().time(), 1 / time, LocalPositionWriter{&thisTransform, startPos, endPos});
}

// --- scene data

void launcherRep::methods(engine::MethodVisitor& v) {
    v.method("OnStart", [this] { startRoutine(OnStart()); });
    v.method("DetectDodatakPos", [this] { DetectDodatakPos(); });
}

// Holds running state beside the scene's settings. awake overwrites some of it, such as isLoaded
// and pointA, but launcherRepClosed and the two dodatak latches start as the scene gives them.
void launcherRep::fields(engine::FieldVisitor& v) {
    v.field("emptySound", emptySound);
    v.field("lockSound", lockSound);
    v.field("ammoInSound", ammoInSound);
    v.field("shellDropSound", shellDropSound);
    v.field("explosionSound", explosionSound);
    v.field("fireSound", fireSound);
    v.field("flash", flash);
    v.field("smoke", smoke);
    v.field("shellEjectPosition", shellEjectPosition);
    v.field("HaveLockSystem", HaveLockSystem);
    v.field("horizontalLimitSet", horizontalLimitSet);
    v.field("dodatakHorizontalLimitSet", dodatakHorizontalLimitSet);
    v.field("launcherRepOpened", launcherRepOpened);
    v.field("dodatakEndPlaySoundOnce", dodatakEndPlaySoundOnce);
    v.field("launcherRepOpen", launcherRepOpen);
    v.field("launcherRepClose", launcherRepClose);
    v.field("repPullBool", repPullBool);
    v.field("launcherRepClosed", launcherRepClosed);
    v.field("dodatakRealeaseBool", dodatakRealeaseBool);
    v.field("isTouching", isTouching);
    v.field("pointA", pointA);
    v.field("pointAdodatak", pointAdodatak);
    v.field("pointB", pointB);
    v.field("launcherRepGm", launcherRepGm);
    v.field("launcherAmmo", launcherAmmo);
    v.field("fakeAmmo", fakeAmmo);
    v.field("dodatak", dodatak);
    v.field("dodatakStart", dodatakStart);
    v.field("isLoaded", isLoaded);
    v.field("shell", shell);
    v.field("prebacaj", prebacaj);
    v.field("okidac", okidac);
    v.field("ammoInBarrel", ammoInBarrel);
    v.field("fakeAmmoStartPos", fakeAmmoStartPos);
    v.field("isFired", isFired);
}

} // namespace game
