// The options menu of a gun scene, on "Canvas/menu": the HUD's options button opens it and a
// control inside it closes it, each with its clip. While it is open the weapon is locked, its
// magazine ignores taps and the HUD's own groups are hidden, so that touches meant for the menu
// neither fire the gun nor work its parts.
#pragma once
#include <array>
#include <string_view>

#include "engine/anim/Animation.h"
#include "engine/scene/Behaviour.h"

namespace game {

class Prebacaj;
class Reload;
class Repertir;

class MenuScript : public engine::ComponentType<MenuScript, engine::Behaviour> {
public:
    static constexpr std::string_view kTypeName = "MenuScript";
    static constexpr std::string_view kOpenClip = "menu open";
    static constexpr std::string_view kCloseClip = "menu close";

    // --- found at start
    engine::Ref<engine::Animation> anim; // on the menu's own object
    engine::Ref<Prebacaj> prebacaj; // tag "tr"; its isOptions is the weapon lock
    engine::Ref<Reload> relaod; // tag "magazin", except on a revolver or a recoil shotgun
    engine::Ref<Repertir> repertir; // tag "slide", if any
    // Hidden while the menu is open: "Canvas/status", "Canvas/back", "Canvas/options".
    std::array<engine::Ref<engine::GameObject>, 3> gms;
    bool isOn = false; // the menu is open

    // Opens the menu when it is closed, closes it when it is open.
    void ShowHideMenu();

    void start() override;
    void update() override;
    void methods(engine::MethodVisitor& v) override;
    void fields(engine::FieldVisitor& v) override;
};

} // namespace game
