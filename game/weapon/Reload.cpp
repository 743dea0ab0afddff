#include "game/weapon/Reload.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/FieldVisitor.h"
#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/PrefManager.h"
#include "game/weapon/ButtonFeedback.h"
#include "game/weapon/Lookup.h"
#include "game/weapon/Prebacaj.h"
#include "game/weapon/Repertir.h"
#include "game/weapon/TimedMotion.h"

namespace game {

namespace {
constexpr std::string_view kBehaviour = "Reload";
} // namespace

void Reload::awake() {
    engine::SceneHost& e = host();
    rotateFrom = engine::Quaternion::identity();
    setttings.onOffValue = false;
    isOptions = false;
    disableM = false;
    MagSoundIn = &requireComponentAt<engine::AudioSource>(*this, "sounds/mag in", kBehaviour);
    MagSoundOut = &requireComponentAt<engine::AudioSource>(*this, "sounds/mag out", kBehaviour);
    magBullet = findObjectWithTag(*this, "magazin bullet");
    prebacaj = &requireComponentWithTag<Prebacaj>(*this, "tr", kBehaviour);
    repertir = &requireComponentWithTag<Repertir>(*this, "slide", kBehaviour);
    TextBulletInfo = &requireComponentWithTag<engine::Text>(*this, "text", kBehaviour);
    anim = &requireComponent<engine::Animation>(gameObject(), kBehaviour);
    nameOfGun = e.activeScene().name();
    requireClip(*anim, clipName(" magOut"), kBehaviour);
    requireClip(*anim, clipName(" magIn"), kBehaviour);
    engine::GameObject& button = requireObjectByPath(*this, "parts/pivot/mag button", kBehaviour);
    dugme = &button;
    setttings.startPosT = button.transform().localPosition();
    if ((setttings.rotate || setttings.scale || setttings.OnOff) && !setttings.gm)
        contentError("Reload of " + gameObject().path() + " in scene " + nameOfGun +
                     " animates setttings.gm, which is not set; set it in the scene file");
    if (setttings.OnOff) requireComponent<engine::SpriteRenderer>(*setttings.gm, kBehaviour);
}

// --- taking the magazine out and pushing it back

void Reload::Otvori() {
    ++moves_;
    isOpen = true;
    anim->play(clipName(" magOut"));
    repertir->outMagazin = true;
    Prebacaj& weapon = *prebacaj;
    // A round chambered and ready stays in the weapon.
    weapon.countt = weapon.countt != 0 && weapon.readyToFire ? 1 : 0;
    showCount();
    weapon.magOut = true;
    startRoutine(Animate());
    availableBullets = GetAvailableBullets();
}

engine::Routine Reload::Zatvori() {
    ++moves_;
    isOpen = false;
    prebacaj->magOut = false;
    anim->play(clipName(" magIn"));
    if (prebacaj->countt == 0 || !prebacaj->readyToFire) {
        // Nothing chambered and ready: a full stroke of the handle is needed before firing.
        repertir->firstTimeRep = false;
        repertir->PrviReload = false;
    }
    startRoutine(Animate());
    co_await engine::waitSeconds(0.4f);
    prebacaj->countt = std::min(prebacaj->Count, availableBullets);
    showCount();
    // Two rounds still jammed at the chamber keep it from feeding until they are cleared.
    repertir->outMagazin = prebacaj->malfunction.now == MalfunctionKind::DoubleFeed;
}

void Reload::magazineClick() { startRoutine(myMagazineClick()); }

engine::Routine Reload::myMagazineClick() {
    if (isOptions || disableM) co_return;
    if (!isOpen) {
        startRoutine(DisableClick(2.6f));
        Otvori();
        const std::uint64_t takenOut = moves_;
        co_await engine::waitSeconds(requireClip(*anim, clipName(" magOut"), kBehaviour).length() + 0.4f);
        // A magazine-out clip longer than 2.2 s outlasts the lock-out, and a tap in that gap may
        // already have pushed the magazine in (or in and out again): the cycle leaves it be
        // rather than pushing a seated magazine in a second time.
        if (moves_ == takenOut) startRoutine(Zatvori());
    } else {
        startRoutine(DisableClick(1.1f));
        startRoutine(Zatvori());
    }
}

// A tap on the magazine or its release button, tested in the fixed step. At 60 fps one frame in
// six runs no fixed step, so a press is kept until the next fixed step sees it; each press is
// seen by one fixed step only, so the later steps of a frame that runs several see nothing.
void Reload::fixedUpdate() {
    const std::optional<engine::Vector3> press = takePress();
    if (isOptions || !press) return;
    engine::SceneHost& e = host();
    engine::Camera* camera = e.mainCamera();
    if (!camera) return;
    const engine::RaycastHit2D hit = engine::Physics2D::getRayIntersection(e, camera->screenPointToRay({press->x, press->y}));
    if (!hit) return;
    engine::Transform* hitTransform = &hit.transform();
    engine::GameObject* button = dugme.get();
    if (hitTransform != &transform() && (!button || hitTransform != &button->transform())) return;
    if (disableM) return;
    startRoutine(DisableClick(0.7f));
    if (isOpen) startRoutine(Zatvori());
    else Otvori();
}

// Runs after the frame's fixed steps: a press none of them took waits for the next one.
void Reload::update() {
    engine::SceneHost& e = host();
    const engine::Input& input = e.input();
    if (!input.getMouseButtonDown(0) || pressTakenInFrame_ == e.time().frameCount) return;
    pressTakenInFrame_ = e.time().frameCount;
    if (!unseenPress_) unseenPress_ = input.mousePosition();
}

std::optional<engine::Vector3> Reload::takePress() {
    if (unseenPress_) {
        std::optional<engine::Vector3> press = unseenPress_;
        unseenPress_.reset();
        return press;
    }
    engine::SceneHost& e = host();
    const engine::Input& input = e.input();
    if (!input.getMouseButtonDown(0) || pressTakenInFrame_ == e.time().frameCount) return std::nullopt;
    pressTakenInFrame_ = e.time().frameCount;
    return input.mousePosition();
}

int Reload::GetAvailableBullets() { return host().prefs().getInt(PrefManager::BulletsStr, 0); }

void Reload::DisableTouch(bool setBool) { isOptions = setBool; }

void Reload::CheckForCount() {
    if (prebacaj->countt != 0) return;
    if (engine::GameObject* b = magBullet.get()) b->setActive(false);
    repertir->firstTimeRep = false;
}

void Reload::SetActive() {
    if (engine::GameObject* b = magBullet.get()) b->setActive(true);
}

void Reload::PlaySoundIn() { MagSoundIn->play(); }

void Reload::PlaySoundOut() { MagSoundOut->play(); }

void Reload::Log(std::string str) { host().logLine(str); }

void Reload::showCount() { TextBulletInfo->setText(std::to_string(prebacaj->countt)); }

// --- the release button's motions

engine::Routine Reload::Translate(engine::Transform& objz, engine::Vector3 startPos, engine::Vector3 endPos, float time) {
    return timedMotion(host().time(), 1 / time, LocalPositionWriter{&objz, startPos, endPos});
}

engine::Routine Reload::Scale(engine::Transform& objz, engine::Vector3 startPos, engine::Vector3 endPos, float time) {
    return timedMotion(host().time(), 1 / time, LocalScaleWriter{&objz, startPos, endPos});
}

engine::Routine Reload::Rotate(engine::Transform& objz, engine::Quaternion startPos, engine::Quaternion endPos, float time) {
    return timedMotion(host().time(), 1 / time, WorldRotationWriter{&objz, startPos, endPos});
}

engine::Routine Reload::DisableClick(float time) {
    disableM = true;
    co_await engine::waitSeconds(time);
    disableM = false;
}

engine::Routine Reload::OnOff() { return blinkSprite(setttings.gm.get(), setttings.InverseOnOff, 0.2f); }

engine::Routine Reload::Animate() { return buttonFeedback(this); }

// --- scene data

void Reload::methods(engine::MethodVisitor& v) {
    v.method("Otvori", [this] { Otvori(); });
    v.method("Zatvori", [this] { startRoutine(Zatvori()); });
    v.method("magazineClick", [this] { magazineClick(); });
    v.method("CheckForCount", [this] { CheckForCount(); });
    v.method("SetActive", [this] { SetActive(); });
    v.method("PlaySoundIn", [this] { PlaySoundIn(); });
    v.method("PlaySoundOut", [this] { PlaySoundOut(); });
    v.method("DisableTouch", [this](bool setBool) { DisableTouch(setBool); });
    v.method("Log", [this](std::string str) { Log(std::move(str)); });
}

void Reload::fields(engine::FieldVisitor& v) {
    v.field("magBullet", magBullet);
    v.field("anim", anim);
    v.field("isOpen", isOpen);
    v.field("MagSoundOut", MagSoundOut);
    v.field("MagSoundIn", MagSoundIn);
    v.field("TextBulletInfo", TextBulletInfo);
    v.field("disableM", disableM);
    v.field("nameOfGun", nameOfGun);
    v.field("prebacaj", prebacaj);
    v.field("repertir", repertir);
    v.field("dugme", dugme);
    v.field("rotateTo", rotateTo);
    v.field("rotateFrom", rotateFrom);
    v.field("setttings", setttings);
    v.field("availableBullets", availableBullets);
}

} // namespace game
