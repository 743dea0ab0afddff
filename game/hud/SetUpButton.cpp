/*
 * Connects a gun scene's on-screen controls to their controllers once, then keeps the displays in
 * step with the game. start looks everything up first, then attaches listeners, with bindReload
 * choosing the one for the reload button. After that, input goes straight from a control to its
 * controller through those listeners, while update polls in the other direction: showState reads
 * the zoom, slider and stocks, and the bullet count comes from the preference store. Texts, art
 * and marks are written only when they differ from what is wanted, so an unchanged frame costs
 * comparisons alone.
 */
#include "game/hud/SetUpButton.h"

#include <cstdio>
#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/MethodVisitor.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneHost.h"
#include "game/core/PrefManager.h"
#include "game/hud/MenuScript.h"
#include "game/weapon/CameraIn.h"
#include "game/weapon/FireRate.h"
#include "game/weapon/KunMove.h"
#include "game/weapon/Lookup.h"
#include "game/weapon/Prebacaj.h"
#include "game/weapon/Reload.h"

namespace game {

namespace {

constexpr std::string_view kBehaviour = "SetUpButton";

// Each listener holds a checked reference, so a control that outlives its controller calls
// nothing rather than a freed object.
template <class T, class Fn>
auto calling(T& target, Fn fn) {
    // The generic parameter pack swallows whatever an event passes, so one wrapper serves clicks
    // without arguments as well as value changes and pointer events. fn is captured by value
    // because the listener outlives the call that made it.
    return [ref = engine::Ref<T>(&target), fn](auto&&...) {
        if (T* t = ref.get()) fn(*t);
    };
}

} // namespace

// Lookups come in two kinds: the require calls yield references that are used without a check,
// while the find calls may yield null and leave their Ref empty, which later code has to test. The
// numbered steps depend on each other, so controllers must be found before anything is bound to
// them.
void SetUpButton::start() {
    // 1. The options menu, the back and options buttons.
    if (engine::GameObject* menu = findObjectByPath(*this, "Canvas/menu")) menuScript = menu->getComponent<MenuScript>();
    buttonBack = &requireComponentAt<engine::Button>(*this, "Canvas/back", kBehaviour);
    bOptions = &requireComponentAt<engine::Button>(*this, "Canvas/options", kBehaviour);
    // Without a MenuScript the options button is still required to exist, but it gets no listener
    // here.
    if (MenuScript* menu = menuScript.get()) bOptions->onClick.push_back(calling(*menu, [](MenuScript& m) { m.ShowHideMenu(); }));

    // 2. The stock text, the options and the HUD's own controls.
    engine::GameObject* stockText = findObjectByName(*this, "Bullet Txt");
    // The code relies on contentError not returning, since the next statement dereferences
    // stockText. The same holds for the other contentError calls below.
    if (!stockText)
        contentError("no object named \"Bullet Txt\" in scene " + activeSceneName(gameObject()) +
                     ", needed by SetUpButton for the bullet stock; add it to the scene file");
    bulletsTxt = &requireComponent<engine::Text>(*stockText, kBehaviour);
    buttonSlowMotion = &requireComponentAt<engine::Slider>(*this, "Canvas/menu/back/slider", kBehaviour);
    buttonSmokeEffect = &requireComponentAt<engine::Toggle>(*this, "Canvas/menu/back/Smoke", kBehaviour);
    buttonVibration = &requireComponentAt<engine::Toggle>(*this, "Canvas/menu/back/Vibration", kBehaviour);
    buttonShake = &requireComponentAt<engine::Toggle>(*this, "Canvas/menu/back/Shake", kBehaviour);
    buttonFire = &requireComponentAt<engine::PointerTrigger>(*this, "Canvas/status/FIRE", kBehaviour);
    buttonReload = &requireComponentAt<engine::Button>(*this, "Canvas/status/Reload", kBehaviour);
    // The rate and zoom buttons may be absent at this point, because whether they are needed is
    // known only once the controllers have been found.
    if (engine::GameObject* o = findObjectByPath(*this, "Canvas/status/rate button"))
        buttonRateFire = o->getComponent<engine::Button>();
    if (engine::GameObject* o = findObjectByPath(*this, "Canvas/status/zoom lupa/zoom"))
        buttonZoom = o->getComponent<engine::Button>();

    // 3. The controllers.
    Prebacaj& weapon = requireComponentWithTag<Prebacaj>(*this, "tr", kBehaviour);
    // Must be set before bindReload runs, which dereferences prebacaj without a check.
    prebacaj = &weapon;
    // A scene without this tag is valid and leaves reload empty, which sends bindReload on to the
    // weapon's own flags. An object that does carry the tag must also have a Reload.
    if (engine::GameObject* magazine = findObjectWithTag(*this, "magazin"))
        reload = &requireComponent<Reload>(*magazine, kBehaviour);
    if (engine::Camera* camera = host().mainCamera()) cameraZoom = camera->gameObject().getComponent<CameraIn>();
    if (engine::GameObject* selector = findObjectWithTag(*this, "rate of fire"))
        rateOfFire = &requireComponent<FireRate>(*selector, kBehaviour);

    // 4. The fire button holds the trigger from its press to its release, wherever that is.
    buttonFire->onPointerDown.push_back(calling(weapon, [](Prebacaj& p) { p.CanFire = true; }));
    // Press and release write the same flag as pointerDown and pointerUp, so when both routes are
    // in use the last one to write decides.
    buttonFire->onPointerUp.push_back(calling(weapon, [](Prebacaj& p) { p.CanFire = false; }));

    // 5. Reload by kind.
    bindReload();

    // 6. Rate of fire and zoom, where the gun has them: then the HUD must offer their buttons.
    if (FireRate* selector = rateOfFire.get()) {
        // The demand runs one way: a selector without a button is a content error, while a button
        // without a selector merely gets no listener.
        if (!buttonRateFire)
            contentError("no Button at Canvas/status/rate button in scene " + activeSceneName(gameObject()) +
                         ", needed by SetUpButton for the fire-mode selector; add it to the scene file");
        buttonRateFire->onClick.push_back(calling(*selector, [](FireRate& f) { f.SetMode(); }));
    }
    if (CameraIn* zoom = cameraZoom.get()) {
        if (!buttonZoom)
            contentError("no Button at Canvas/status/zoom lupa/zoom in scene " + activeSceneName(gameObject()) +
                         ", needed by SetUpButton for the camera's zoom; add it to the scene file");
        buttonZoom->onClick.push_back(calling(*zoom, [](CameraIn& c) { c.cZoom(); }));
    }

    // 7. The options read their own control, not the value the event carries.
    buttonSlowMotion->onValueChanged.push_back(calling(weapon, [](Prebacaj& p) { p.SetTime(); }));
    buttonSmokeEffect->onValueChanged.push_back(calling(weapon, [](Prebacaj& p) { p.SetOptionSmoke(); }));
    buttonVibration->onValueChanged.push_back(calling(weapon, [](Prebacaj& p) { p.SetOptionVibrate(); }));
    buttonShake->onValueChanged.push_back(calling(weapon, [](Prebacaj& p) { p.SetOptionShake(); }));

    // 8. Back to the menu.
    buttonBack->onClick.push_back(calling(*this, [](SetUpButton& s) { s.BackButton(); }));

    // 9. What shows the gun's state, where the scene has it.
    if (engine::GameObject* o = findObjectByPath(*this, "Canvas/menu/back/slider value"))
        sliderValueTxt = o->getComponent<engine::Text>();
    slowMark = findObjectByPath(*this, "Canvas/status/slow mark");
    safeMark = findObjectByPath(*this, "Canvas/status/safe mark");
    // The scene is scanned once, so a stock added after start is not watched. Both settings must
    // be on for a stock to count towards the safe mark.
    for (auto& o : gameObject().scene().objects())
        if (auto* stock = o->getComponent<KunMove>(); stock && stock->rotation.affectFireing && stock->setttings.isSprite)
            safeStocks.push_back(stock);
    // The button's own art has to be saved before showState first runs, as that call may already
    // replace it with zoomedArt and there would be nothing to go back to.
    if (auto* face = buttonZoom ? buttonZoom->gameObject().getComponent<engine::Renderer>() : nullptr) zoomArt_ = face->art;
    // Called here as well so that the marks and texts are right before the first update.
    showState();

    // 10. A revolver has one mode: its button stays in view, locked, and the mode text goes.
    if (weapon.isRevolver) {
        // Checked again because a revolver may have no FireRate, in which case step 6 never looked
        // at the button.
        if (!buttonRateFire)
            contentError("no Button at Canvas/status/rate button in scene " + activeSceneName(gameObject()) +
                         ", needed by SetUpButton to show the revolver's single mode; add it to the scene file");
        buttonRateFire->interactable = false;
        if (engine::GameObject* status = findObjectByName(*this, "rate status")) status->setActive(false);
    }
}

// Attaches at most one listener, and the first match wins: a tagged magazine takes precedence over
// the weapon's flags, so even a revolver that has one reloads through magazineClick.
void SetUpButton::bindReload() {
    Prebacaj& weapon = *prebacaj;
    if (Reload* magazine = reload.get()) {
        buttonReload->onClick.push_back(calling(*magazine, [](Reload& r) { r.magazineClick(); }));
    } else if (weapon.isRevolver) {
        buttonReload->onClick.push_back(calling(weapon, [](Prebacaj& p) { p.EjectBarrell(); }));
    } else if (weapon.isShotgun || weapon.isSemiShotgun || weapon.isBreak) {
        buttonReload->onClick.push_back(calling(weapon, [](Prebacaj& p) { p.ShotGunReloadFull(); }));
    }
    // A rifle, pistol or AR-15 without a magazine has nothing to reload.
}

void SetUpButton::showState() {
    // Both pictures are needed to swap back and forth. If either is empty the button's art is left
    // alone.
    if (engine::Button* zoom = buttonZoom.get(); zoom && !zoomedArt.empty() && !zoomArt_.empty()) {
        // The face is looked up once and again only if it went away.
        engine::Renderer* face = zoomFace_.get();
        // The assignment inside the condition is intended: a failed lookup leaves face null and is
        // tried again on the next call.
        if (!face && (face = zoom->gameObject().getComponent<engine::Renderer>())) zoomFace_ = face;
        if (face) {
            const CameraIn* camera = cameraZoom.get();
            // A missing or destroyed camera component counts as not zoomed, which brings the
            // button's own art back.
            const std::string& wanted = camera && camera->isZoomed ? zoomedArt : zoomArt_;
            if (face->art != wanted) face->art = wanted;
        }
    }
    const engine::Slider* slow = buttonSlowMotion.get();
    // The slider's minimum means off. With a minimum of 1, a value of 1 shows "off" and hides the
    // mark, while 2.5 shows "2.5×" and reveals it.
    const bool slowOn = slow && slow->value() > slow->minValue;
    if (engine::Text* t = sliderValueTxt.get()) {
        // Formatted again only when the setting moved.
        const float value = slowOn ? slow->value() : 0.0f;
        // The valid flag forces the first formatting. Without it, a slider that starts off would
        // match the initial cached values and sliderShown_ would stay empty.
        if (!sliderShownValid_ || slowOn != sliderShownOn_ || (slowOn && value != sliderShownValue_)) {
            sliderShown_ = "off";
            if (slowOn) {
                char number[32];
                std::snprintf(number, sizeof number, "%.1f\u00d7", static_cast<double>(value));
                sliderShown_ = number;
            }
            sliderShownValid_ = true;
            sliderShownOn_ = slowOn;
            sliderShownValue_ = value;
        }
        // Compared with the widget's actual text rather than the cache, so a text changed from
        // elsewhere is put back.
        if (t->text() != sliderShown_) t->setText(sliderShown_);
    }
    if (engine::GameObject* mark = slowMark.get(); mark && mark->activeSelf() != slowOn) mark->setActive(slowOn);
    // One stock on safe is enough to show the mark, and stocks that no longer exist are passed
    // over.
    bool safe = false;
    for (auto& stock : safeStocks)
        if (const KunMove* k = stock.get(); k && k->holdsSafe()) safe = true;
    if (engine::GameObject* mark = safeMark.get(); mark && mark->activeSelf() != safe) mark->setActive(safe);
}

// start fills these references itself, replacing the required ones every time; zoomedArt is the
// one plain value. safeStocks and the private caches are not visited.
void SetUpButton::fields(engine::FieldVisitor& v) {
    v.field("buttonFire", buttonFire);
    v.field("buttonReload", buttonReload);
    v.field("buttonRateFire", buttonRateFire);
    v.field("buttonZoom", buttonZoom);
    v.field("bulletsTxt", bulletsTxt);
    v.field("prebacaj", prebacaj);
    v.field("reload", reload);
    v.field("rateOfFire", rateOfFire);
    v.field("cameraZoom", cameraZoom);
    v.field("menuScript", menuScript);
    v.field("buttonSlowMotion", buttonSlowMotion);
    v.field("buttonSmokeEffect", buttonSmokeEffect);
    v.field("buttonVibration", buttonVibration);
    v.field("buttonShake", buttonShake);
    v.field("bOptions", bOptions);
    v.field("buttonBack", buttonBack);
    v.field("sliderValueTxt", sliderValueTxt);
    v.field("slowMark", slowMark);
    v.field("safeMark", safeMark);
    v.field("zoomedArt", zoomedArt);
}

void SetUpButton::update() {
    showState();
    // Read fresh every frame; the text is only rebuilt when the number changed.
    const int stock = GetBullets();
    engine::Text* t = bulletsTxt.get();
    // Both the number and the displayed text must match to skip the write, so a text altered
    // elsewhere is restored even if the stock stayed the same. A stock of 30 gives "Bullets:" with
    // " 30" on the line below.
    if (!t || (stock == shownStock_ && t->text() == shownText_)) return;
    shownStock_ = stock;
    shownText_ = "Bullets:\n " + std::to_string(stock);
    t->setText(shownText_);
}

// Unlike the listeners, these two can be called by name before start has found the weapon, hence
// the check.
void SetUpButton::pointerDown() {
    if (Prebacaj* p = prebacaj.get()) p->CanFire = true;
}

void SetUpButton::pointerUp() {
    if (Prebacaj* p = prebacaj.get()) p->CanFire = false;
}

// Nothing is cached, so a change another part of the game makes to the stored count appears on the
// next update.
int SetUpButton::GetBullets() { return host().prefs().getInt(PrefManager::BulletsStr, 0); }

void SetUpButton::BackButton() { host().loadScene(0); }

void SetUpButton::methods(engine::MethodVisitor& v) {
    v.method("pointerDown", [this] { pointerDown(); });
    v.method("pointerUp", [this] { pointerUp(); });
}

} // namespace game
