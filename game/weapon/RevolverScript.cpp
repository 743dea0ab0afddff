/*
 * Plays the reload clip's sounds and turns the chamber sprites back on. At creation awake looks up
 * the four audio sources and a tagged marker for each entry; the clip's events then reach the
 * private methods through the names given in methods. The sound methods use their sources without
 * a null test, so awake has to run first.
 */
#include "game/weapon/RevolverScript.h"

#include <string>

#include "engine/core/MethodVisitor.h"
#include "engine/render/Renderer.h"
#include "game/weapon/Lookup.h"

namespace game {

namespace {
constexpr std::string_view kBehaviour = "RevolverScript";
} // namespace

void RevolverScript::awake() {
    bulletIn = &requireComponentAt<engine::AudioSource>(*this, "sounds/ammo in", kBehaviour);
    Shelldrop = &requireComponentAt<engine::AudioSource>(*this, "sounds/shell 1", kBehaviour);
    revclosechamber = &requireComponentAt<engine::AudioSource>(*this, "sounds/rev close chamber", kBehaviour);
    revOpenchamber = &requireComponentAt<engine::AudioSource>(*this, "sounds/rev open chamber", kBehaviour);
    // The scene data fixes the entry count: three entries look up "bull0", "bull1" and "bull2".
    for (std::size_t i = 0; i < BulletsWithHead.size(); ++i) {
        engine::GameObject& marker = requireObjectWithTag(*this, "bull" + std::to_string(i), kBehaviour);
        requireComponent<engine::SpriteRenderer>(marker, kBehaviour);
        BulletsWithHead[i].marker = &marker;
    }
}

// Switches on the sprite renderer alone; the marker's active state is left as it is, and an entry
// whose marker is gone is skipped.
void RevolverScript::ResetBulletHeads() {
    for (BulletWithHead& b : BulletsWithHead)
        if (engine::GameObject* marker = b.marker.get())
            if (auto* sprite = marker->getComponent<engine::SpriteRenderer>()) sprite->setEnabled(true);
}

void RevolverScript::BulletIn() { bulletIn->play(); }

void RevolverScript::revCloseChamber() { revclosechamber->play(); }

void RevolverScript::revOpenChamber() { revOpenchamber->play(); }

void RevolverScript::ShellDrop() { Shelldrop->playOneShot(Shelldrop->clip, 1.0f); }

void RevolverScript::methods(engine::MethodVisitor& v) {
    v.method("ResetBulletHeads", [this] { ResetBulletHeads(); });
    v.method("BulletIn", [this] { BulletIn(); });
    v.method("revCloseChamber", [this] { revCloseChamber(); });
    v.method("revOpenChamber", [this] { revOpenChamber(); });
    v.method("ShellDrop", [this] { ShellDrop(); });
}

void RevolverScript::fields(engine::FieldVisitor& v) { v.field("BulletsWithHead", BulletsWithHead); }

} // namespace game
