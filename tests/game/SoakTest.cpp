// Random play on every shipped gun: presses on the trigger, the slide, the magazine and beside
// them (the HUD's controls among them), drags, shakes, option changes, reload buttons. Whatever the player does, the weapon
// keeps its invariants and never throws, and once left alone it comes to rest.
// The suite plays 6000 frames per gun; SLIDELOCK_SOAK_FRAMES sets another number for a long run
// by hand (scripts/soak plays a million).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Toggle.h"
#include "game/hud/FieldStrip.h"
#include "game/hud/MenuScript.h"
#include "game/weapon/Prebacaj.h"
#include "game/weapon/Reload.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/ShippedGuns.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::Vector2;
using engine::Vector3;

struct Soak {
    testing_support::TestEngine t;
    std::mt19937 rng;

    explicit Soak(unsigned seed) : rng(seed) { testing_support::startShipped(t.engine); }
    float uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); }
    bool chance(double p) { return std::bernoulli_distribution(p)(rng); }
    Vector2 screenOf(engine::GameObject* o) {
        if (!o) return {uniform(0, 1280), uniform(0, 720)};
        Vector3 w = o->transform().position();
        if (auto* b = o->getComponent<engine::BoxCollider>()) w = b->worldCenter();
        if (auto* b = o->getComponent<engine::BoxCollider2D>()) w = b->worldCenter();
        Vector3 p = t.engine.mainCamera()->worldToScreenPoint(w);
        return {p.x, p.y};
    }
};

// 100 s of play per gun unless SLIDELOCK_SOAK_FRAMES asks for more (or fewer).
long long soakFrames() {
    const char* text = std::getenv("SLIDELOCK_SOAK_FRAMES");
    if (!text || !*text) return 6000;
    char* end = nullptr;
    long long n = std::strtoll(text, &end, 10);
    if (*end != '\0' || n <= 0) {
        ADD_FAILURE() << "SLIDELOCK_SOAK_FRAMES=" << text << ": expected a whole number of frames above 0";
        return 0;
    }
    return n;
}

TEST(Soak, RandomPlayOnEveryGunKeepsTheWeaponsInvariants) {
    const std::vector<std::string>& guns = testing_support::shippedGuns();
    const long long kFrames = soakFrames();
    // Enough stock that a long run keeps firing to its end (200 for the suite's run).
    const int kStock = static_cast<int>(std::clamp<long long>(kFrames / 30, 200, 1000000));
    for (unsigned g = 0; g < std::size(guns); ++g) {
        SCOPED_TRACE(guns[g]);
        Soak s(1234 + g);
        testing_support::shippedContent().registry().resetClassState();
        s.t.services.prefs.setInt("bullets", kStock);
        s.t.engine.loadSceneNow(s.t.engine.buildIndexOf(guns[g]));
        s.t.engine.frame(1.0f / 60);
        auto* weapon = s.t.engine.findWithTag("tr")->getComponent<game::Prebacaj>();
        ASSERT_NE(weapon, nullptr);
        engine::Input& in = s.t.engine.input();
        bool down = false;
        int lastStock = s.t.services.prefs.getInt("bullets");
        int leftForTheMenu = 0;
        for (long long f = 0; f < kFrames; ++f) {
            if (!down && s.chance(0.08)) {
                const char* targets[] = {"tr", "slide", "magazin", ""};
                const char* tag = targets[std::uniform_int_distribution<int>(0, 3)(s.rng)];
                in.queuePointerPosition(s.screenOf(*tag ? s.t.engine.findWithTag(tag) : nullptr));
                in.queuePointerButton(s.chance(0.9) ? 0 : 1, true);
                down = true;
            } else if (down && s.chance(0.1)) {
                in.queuePointerButton(0, false);
                in.queuePointerButton(1, false);
                down = false;
            } else if (down) {
                Vector3 p = in.mousePosition();
                in.queuePointerPosition({p.x + s.uniform(-40, 25), p.y + s.uniform(-3, 3)});
            }
            in.setAcceleration(s.chance(0.01) ? Vector3{0, 0, s.uniform(1.5f, 3.0f)} : Vector3{0, 0, 1});
            if (s.chance(0.002))
                engine::Engine::current()
                    .findByPath("Canvas/menu/back/Shake")
                    ->getComponent<engine::Toggle>()
                    ->setIsOn(s.chance(0.5));
            if (s.chance(0.002)) game::Prebacaj::slider->setValue(s.uniform(0, 5));
            if (s.chance(0.003)) weapon->SetTime();
            if (s.chance(0.003)) weapon->ShotGunReloadFull();
            if (s.chance(0.003)) weapon->CanFire = true; // the HUD's fire button
            if (auto* mag = s.t.engine.findWithTag("magazin"); mag && s.chance(0.003))
                mag->getComponent<game::Reload>()->magazineClick();

            s.t.engine.frame(1.0f / 60);
            if (s.t.engine.activeScene().name() != guns[g]) {
                // A press landed on the HUD's back button: play on from a fresh load of the gun.
                ASSERT_EQ(s.t.engine.activeScene().buildIndex(), 0) << "frame " << f;
                in.queuePointerButton(0, false);
                in.queuePointerButton(1, false);
                down = false;
                s.t.engine.loadSceneNow(s.t.engine.buildIndexOf(guns[g]));
                s.t.engine.frame(1.0f / 60);
                weapon = s.t.engine.findWithTag("tr")->getComponent<game::Prebacaj>();
                lastStock = s.t.services.prefs.getInt("bullets");
                ++leftForTheMenu;
            }

            ASSERT_GE(weapon->countt, 0) << "frame " << f;
            ASSERT_LE(weapon->countt, weapon->Count) << "frame " << f;
            int stock = s.t.services.prefs.getInt("bullets");
            ASSERT_GE(stock, 0) << "frame " << f;
            ASSERT_LE(stock, lastStock) << "frame " << f << ": nothing in a gun scene adds bullets";
            ASSERT_LE(lastStock - stock, 1) << "frame " << f << ": at most one shot a frame";
            lastStock = stock;
            ASSERT_LT(s.t.engine.runningRoutines(), 64u) << "frame " << f << ": routines pile up";
        }
        // Left alone, every motion ends and, once its options menu is shut, the weapon is free again.
        if (auto* menu = s.t.engine.findByPath("Canvas/menu")->getComponent<game::MenuScript>(); menu->isOn) menu->ShowHideMenu();
        // So is its strip view, which a random press on STRIP opens.
        if (auto* o = s.t.engine.findByPath("field strip"))
            if (auto* strip = o->getComponent<game::FieldStrip>();
                strip && (strip->phase == game::FieldStrip::Taking || strip->phase == game::FieldStrip::Back))
                strip->ShowHideStrip();
        in.queuePointerButton(0, false);
        in.queuePointerButton(1, false);
        in.setAcceleration({0, 0, 1});
        weapon->CanFire = false;
        for (int f = 0; f < 600; ++f) s.t.engine.frame(1.0f / 60);
        EXPECT_FALSE(weapon->isOptions);
        if (!weapon->isSemiShotgun) {
            EXPECT_LT(lastStock, kStock) << "the soak never fired: it tests nothing";
        }
        EXPECT_EQ(s.t.engine.runningRoutines(), 0u);
        EXPECT_LT(leftForTheMenu, kFrames / 100) << "the soak spent its time going back to the menu";
    }
}

} // namespace
