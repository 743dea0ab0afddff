#include "game/hud/MenuScript.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/MethodVisitor.h"
#include "engine/scene/GameObject.h"
#include "game/weapon/Lookup.h"
#include "game/weapon/Prebacaj.h"
#include "game/weapon/Reload.h"
#include "game/weapon/Repertir.h"

namespace game {

namespace {
constexpr std::string_view kBehaviour = "MenuScript";
constexpr std::string_view kGroups[] = {"Canvas/status", "Canvas/back", "Canvas/options"};
} // namespace

void MenuScript::start() {
    isOn = false;
    engine::Animation& player = requireComponent<engine::Animation>(gameObject(), kBehaviour);
    requireClip(player, kOpenClip, kBehaviour);
    requireClip(player, kCloseClip, kBehaviour);
    anim = &player;
    Prebacaj& weapon = requireComponentWithTag<Prebacaj>(*this, "tr", kBehaviour);
    prebacaj = &weapon;
    // A revolver or a recoil shotgun keeps its hands off any magazine in the scene.
    if (!weapon.isRevolver && !weapon.isShotgun)
        if (engine::GameObject* magazine = findObjectWithTag(*this, "magazin"))
            relaod = &requireComponent<Reload>(*magazine, kBehaviour);
    if (engine::GameObject* slide = findObjectWithTag(*this, "slide")) repertir = &requireComponent<Repertir>(*slide, kBehaviour);
    for (std::size_t i = 0; i < gms.size(); ++i) gms[i] = &requireObjectByPath(*this, kGroups[i], kBehaviour);
}

void MenuScript::ShowHideMenu() {
    const bool opening = !isOn;
    isOn = opening;
    if (engine::Animation* player = anim.get()) player->play(opening ? kOpenClip : kCloseClip);
    if (Reload* magazine = relaod.get()) magazine->DisableTouch(opening);
    if (Repertir* slide = repertir.get()) slide->noUse = opening;
    if (Prebacaj* weapon = prebacaj.get()) weapon->isOptions = opening;
    for (auto& group : gms)
        if (engine::GameObject* g = group.get()) g->setActive(!opening);
}

void MenuScript::update() {
    // A recoil, slide or reload routine that ends while the menu is open clears the weapon's
    // lock; the menu takes it back before the weapon's own update (the canvas comes before the
    // trigger in every gun scene), so no shot leaves while the menu is up.
    if (isOn)
        if (Prebacaj* weapon = prebacaj.get()) weapon->isOptions = true;
}

void MenuScript::methods(engine::MethodVisitor& v) {
    v.method("ShowHideMenu", [this] { ShowHideMenu(); });
}

void MenuScript::fields(engine::FieldVisitor& v) {
    v.field("anim", anim);
    v.field("prebacaj", prebacaj);
    v.field("relaod", relaod);
    v.field("repertir", repertir);
    v.field("isOn", isOn);
}

} // namespace game
