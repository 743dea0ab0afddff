/*
 * Handles the events of a revolver's reload clip, keeping sounds, chamber markers and the weapon's
 * round count in step. Setup resolves the sound sources and one tagged marker per chamber entry;
 * the clip then reaches the handlers by name. Ejecting and loading share two pieces of state:
 * whether each marker's sprite is enabled, and the weapon's countt. Ejecting clears both, so the
 * rounds that follow fill the markers from the first entry upwards.
 */
#include "game/weapon/RevolverScript.h"

#include <algorithm>
#include <string>

#include "engine/core/MethodVisitor.h"
#include "engine/render/Renderer.h"
#include "engine/widgets/Text.h"
#include "game/weapon/Lookup.h"
#include "game/weapon/Prebacaj.h"

namespace game {

namespace {
constexpr std::string_view kBehaviour = "RevolverScript";
} // namespace

void RevolverScript::awake() {
    bulletIn = &requireComponentAt<engine::AudioSource>(*this, "sounds/ammo in", kBehaviour);
    Shelldrop = &requireComponentAt<engine::AudioSource>(*this, "sounds/shell 1", kBehaviour);
    revclosechamber = &requireComponentAt<engine::AudioSource>(*this, "sounds/rev close chamber", kBehaviour);
    revOpenchamber = &requireComponentAt<engine::AudioSource>(*this, "sounds/rev open chamber", kBehaviour);
    // The list must already have its size here, as the loop adds no entries: six entries need the
    // tags "bull0" to "bull5".
    for (std::size_t i = 0; i < BulletsWithHead.size(); ++i) {
        engine::GameObject& marker = requireObjectWithTag(*this, "bull" + std::to_string(i), kBehaviour);
        requireComponent<engine::SpriteRenderer>(marker, kBehaviour);
        BulletsWithHead[i].marker = &marker;
    }
}

// Only the sprites come back on; the count and the markers' "fired" children stay as they are.
void RevolverScript::ResetBulletHeads() {
    for (BulletWithHead& b : BulletsWithHead)
        if (engine::GameObject* marker = b.marker.get())
            if (auto* sprite = marker->getComponent<engine::SpriteRenderer>()) sprite->setEnabled(true);
}

void RevolverScript::BulletIn() { bulletIn->play(); }

void RevolverScript::revCloseChamber() { revclosechamber->play(); }

void RevolverScript::revOpenChamber() { revOpenchamber->play(); }

void RevolverScript::ShellDrop() { Shelldrop->playOneShot(Shelldrop->clip, 1.0f); }

namespace {
engine::SpriteRenderer* markerSprite(const RevolverScript::BulletWithHead& b) {
    engine::GameObject* marker = b.marker.get();
    return marker ? marker->getComponent<engine::SpriteRenderer>() : nullptr;
}

// The label is written from countt, so this has to run after the count changes.
void showCount(Prebacaj& weapon) {
    if (engine::Text* t = weapon.text.get()) t->setText(std::to_string(weapon.countt));
}
} // namespace

void RevolverScript::EjectCases() {
    // The sprite is disabled rather than the marker object, because RoundIn finds an empty chamber
    // by its disabled sprite.
    for (const BulletWithHead& b : BulletsWithHead) {
        if (auto* sprite = markerSprite(b)) sprite->setEnabled(false);
        if (engine::GameObject* marker = b.marker.get())
            if (engine::GameObject* fired = marker->findChild("fired")) fired->setActive(false);
    }
    Prebacaj& weapon = requireComponentWithTag<Prebacaj>(*this, "tr", kBehaviour);
    weapon.countt = 0;
    showCount(weapon);
    if (auto* c = cases.get()) c->play();
}

void RevolverScript::RoundIn() {
    bulletIn->play();
    // The break limits each call to one chamber: with bull0 and bull1 showing, bull2 is next.
    for (const BulletWithHead& b : BulletsWithHead)
        if (auto* sprite = markerSprite(b); sprite && !sprite->enabled()) {
            sprite->setEnabled(true);
            break;
        }
    Prebacaj& weapon = requireComponentWithTag<Prebacaj>(*this, "tr", kBehaviour);
    // The cap holds a full cylinder at Count: with Count 6, a seventh round leaves countt at 6.
    weapon.countt = std::min(weapon.countt + 1, weapon.Count);
    showCount(weapon);
}

void RevolverScript::methods(engine::MethodVisitor& v) {
    v.method("ResetBulletHeads", [this] { ResetBulletHeads(); });
    v.method("BulletIn", [this] { BulletIn(); });
    v.method("revCloseChamber", [this] { revCloseChamber(); });
    v.method("revOpenChamber", [this] { revOpenChamber(); });
    v.method("ShellDrop", [this] { ShellDrop(); });
    v.method("EjectCases", [this] { EjectCases(); });
    v.method("RoundIn", [this] { RoundIn(); });
}

void RevolverScript::fields(engine::FieldVisitor& v) {
    v.field("BulletsWithHead", BulletsWithHead);
    v.field("bulletIn", bulletIn);
    v.field("Shelldrop", Shelldrop);
    v.field("revclosechamber", revclosechamber);
    v.field("revOpenchamber", revOpenchamber);
    v.field("cases", cases);
}

} // namespace game
