// The weapon controller's set-up: rounds loaded from the stock, what each family finds in its
// scene, and the content errors of a scene that lacks what the gun needs.
#include <gtest/gtest.h>

#include "engine/core/ContentError.h"
#include "tests/game/weapon/GunSceneBuilder.h"

namespace weapon_test {
namespace {

// Loads gun scenes of the various families and checks the state Prebacaj is in right after set-up.
// GunDriver puts a stock of rounds into the preferences, GunConfig describes the scene, and its
// tamper function can break that scene before the components look for their objects. Set-up reads
// the stock without taking from it, binds what the family needs and throws a ContentError for what
// is absent. The closing test covers the calls that do change the stock.
TEST(PrebacajSetup, LoadsTheSmallerOfCapacityAndStockWithoutSpending) {
    struct Case {
        Family family;
        int Count;
        int stock; // -1: no stock key at all
        int countt;
    } cases[] = {
        {Family::Rifle, 30, 12, 12}, {Family::Rifle, 30, 500, 30}, {Family::Rifle, 30, 0, 0},   {Family::Rifle, 30, -1, 0},
        {Family::Pistol, 7, 7, 7},   {Family::Shotgun, 6, 100, 6}, {Family::Revolver, 5, 2, 2}, {Family::PumpShotgun, 8, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(familyName(c.family)) + " stock " + std::to_string(c.stock));
        GunDriver gun(c.stock);
        GunConfig config;
        config.family = c.family;
        config.Count = c.Count;
        gun.load(config);
        game::Prebacaj& w = gun.weapon();
        // The smaller number wins: capacity 30 with stock 12 loads 12, and with stock 500 loads
        // 30. A stock key that does not exist counts as 0.
        EXPECT_EQ(w.countt, c.countt);
        EXPECT_EQ(gun.object("Canvas/status/Text").getComponent<engine::Text>()->text(), std::to_string(c.countt));
        // Loading must not create the key as a side effect, so after a start without one (stock
        // -1) it is still absent, although the stock reads as 0.
        EXPECT_EQ(gun.t.services.prefs.hasKey("bullets"), c.stock >= 0);
        EXPECT_EQ(gun.stock(), std::max(c.stock, 0));
        EXPECT_EQ(w.modeOfFire, 3);
        EXPECT_TRUE(w.readyToFire);
        EXPECT_EQ(w.NameOfGun, config.sceneName());
        EXPECT_FALSE(gun.engine().input().multiTouchEnabled());
        if (c.family != Family::Revolver) {
            EXPECT_EQ(gun.object("parts/pivot/cartridge").activeSelf(), c.countt != 0) << "an empty weapon hides it";
        }
    }
}

TEST(PrebacajSetup, ARevolverLoadsEveryChamberWhateverTheStockAndFindsOneMarkerEach) {
    GunDriver gun(1);
    // posCount belongs to the class and outlives a scene. It is set before the load to a value
    // that a reset to 0 would visibly change.
    game::Prebacaj::posCount = 3; // from an earlier revolver scene
    GunConfig config;
    config.family = Family::Revolver;
    config.Count = 5;
    gun.load(config);
    game::Prebacaj& w = gun.weapon();
    EXPECT_TRUE(game::Prebacaj::fire1 && game::Prebacaj::fire2 && game::Prebacaj::fire3 && game::Prebacaj::fire4 &&
                game::Prebacaj::fire5);
    EXPECT_EQ(game::Prebacaj::posCount, 3) << "the cylinder position is not touched";
    // An ASSERT, because the loop below indexes five entries and would read past the end of a
    // shorter list.
    ASSERT_EQ(w.revolver.revolverBullets.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(w.revolver.revolverBullets[static_cast<std::size_t>(i)]->tag(), "bull" + std::to_string(i));
    EXPECT_EQ(w.revolver.animBure.get(), gun.object("parts/pivot/lrc1_bure").getComponent<engine::Animator>());
}

TEST(PrebacajSetup, APistolWithAHammerStartsItCockedAtTheSlidesAngle) {
    GunDriver gun;
    GunConfig config;
    config.family = Family::Pistol;
    gun.load(config);
    game::Prebacaj& w = gun.weapon();
    EXPECT_TRUE(w.nategnut);
    EXPECT_FALSE(w.pistol.uZadnjiPolozaj);
    EXPECT_EQ(w.pistol.hammer->transform().localRotation(), engine::Quaternion::aboutZ(gun.handle().HammerRotation));
    EXPECT_EQ(w.EndPos, kSlideAt);
    // The slide starts at EndPos, and startPosRep lies 1.8 units from it towards negative x with y
    // and z unchanged.
    EXPECT_EQ(w.startPosRep, (engine::Vector3{kSlideAt.x - 1.8f, kSlideAt.y, kSlideAt.z}));
    EXPECT_EQ(w.reload.get(), &gun.magazine());
    EXPECT_EQ(w.repertir.get(), &gun.handle());
}

TEST(PrebacajSetup, ASceneWithoutWhatTheGunNeedsIsAContentErrorNamingSceneBehaviourAndPath) {
    using engine::Scene;
    struct Case {
        const char* name;
        Family family;
        std::function<void(Scene&)> tamper;
        // The full text is compared, so a change of wording in the component has to be made here
        // as well. The name at the end tells which component looked first.
        std::string message;
    } cases[] = {
        {"report", Family::Rifle, [](Scene& s) { s.findByPath("sounds/fire")->setName("gone"); },
         "no object at path sounds/fire in scene AK-47, needed by Prebacaj; add it to the scene file"},
        {"projectile", Family::Rifle, [](Scene& s) { s.findWithTag("bullet head")->setTag(""); },
         "no object tagged \"bullet head\" in scene AK-47, needed by Prebacaj; add it to the scene file"},
        {"projectile's renderer", Family::Pistol,
         [](Scene& s) {
             // The tag is taken off the proper object before it goes to a bare one, so that the
             // lookup by tag can find only the object without a renderer.
             auto* head = s.findWithTag("bullet head");
             head->setTag("");
             s.createObject("bare head").setTag("bullet head");
         },
         "object bare head in scene M1911 has no renderer, needed by Prebacaj; add one in the scene file"},
        {"chamber marker", Family::Revolver,
         [](Scene& s) {
             s.findWithTag("bull3")->setTag("");
             // The reload clip's receiver looks for the markers first: without entries it looks for none.
             s.findByPath("parts")->getComponent<game::RevolverScript>()->BulletsWithHead.clear();
         },
         "no object tagged \"bull3\" in scene Revolver, needed by Prebacaj; add it to the scene file"},
        {"chamber marker of the reload clip", Family::Revolver, [](Scene& s) { s.findWithTag("bull4")->setTag(""); },
         "no object tagged \"bull4\" in scene Revolver, needed by RevolverScript; add it to the scene file"},
        {"cylinder sound", Family::Revolver, [](Scene& s) { s.findByPath("sounds/rev open chamber")->setName("x"); },
         "no object at path sounds/rev open chamber in scene Revolver, needed by RevolverScript; add it to the scene file"},
        {"fire clip", Family::Rifle, [](Scene& s) { s.findByPath("parts")->getComponent<engine::Animation>()->clips.clear(); },
         "no clip \"AK-47 fire\" on the Animation of parts in scene AK-47, needed by Prebacaj; add it to the scene file"},
        {"shell template", Family::PumpShotgun, [](Scene& s) { s.findByPath("bullet reload")->setName("x"); },
         "no object at path bullet reload in scene Model 870, needed by Prebacaj; add it to the scene file"},
        {"dust cover", Family::Ar15, [](Scene& s) { s.findByPath("door cover")->setName("x"); },
         "no object at path door cover in scene AR-15, needed by Repertir; add it to the scene file"},
        {"magazine button", Family::Rifle, [](Scene& s) { s.findByPath("parts/pivot/mag button")->setName("x"); },
         "no object at path parts/pivot/mag button in scene AK-47, needed by Reload; add it to the scene file"},
        {"slow-motion minimum", Family::Rifle,
         [](Scene& s) { s.findByPath("Canvas/menu/back/slider")->getComponent<engine::Slider>()->minValue = 0; },
         "slider at Canvas/menu/back/slider in scene AK-47 can reach 0 or less, but Prebacaj divides by its value; "
         "give it a minimum above 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GunDriver gun;
        GunConfig config;
        config.family = c.family;
        config.tamper = c.tamper;
        // The scene is only registered here. The tamper and the set-up belong to loadIndex, which
        // is why that call stands inside the try block.
        gun.setScenes({config});
        try {
            gun.loadIndex(0);
            ADD_FAILURE() << "no content error";
        } catch (const engine::ContentError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(PrebacajSetup, TheMagazineIsLookedUpForEveryKindButTheRecoilShotgunAndTheRevolver) {
    struct Case {
        Family family;
        bool bound;
    } cases[] = {{Family::Rifle, true},       {Family::Pistol, true},   {Family::Ar15, true},
                 {Family::PumpShotgun, true}, {Family::Shotgun, false}, {Family::Revolver, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(familyName(c.family));
        GunDriver gun;
        GunConfig config;
        config.family = c.family;
        // Puts a magazine into the scene whatever the family. A null reload for the shotgun and
        // the revolver then means that it was not looked up, not that there was none to find.
        config.forceMagazine = true;
        gun.load(config);
        EXPECT_EQ(gun.weapon().reload.get(), c.bound ? &gun.magazine() : nullptr);
    }
}

TEST(PrebacajSetup, ARevolversHammerNeedsNoneOfTheSlidesSoundsOrCartridge) {
    GunDriver gun;
    GunConfig config;
    config.family = Family::Revolver;
    config.tamper = [](engine::Scene& s) {
        // These objects serve a slide and its cartridge. With them renamed, a lookup by path would
        // find nothing and raise a content error, so a load without an exception shows that a
        // revolver does not ask for them.
        for (const char* p : {"sounds/rep pull", "sounds/rep release", "sounds/eject shell sound main"})
            s.findByPath(p)->setName("x");
        s.findWithTag("eject bullet")->setTag("");
    };
    EXPECT_NO_THROW(gun.load(config));
    EXPECT_FALSE(gun.weapon().bullet);
    EXPECT_FALSE(gun.handle().repPull);
}

TEST(PrebacajSetup, MainStartIsClearedAndTheStockIsOnlyRead) {
    GunDriver gun(40);
    gun.t.services.prefs.setInt("main start", 1);
    gun.load({});
    // The fallback of -1 tells the two outcomes apart: 0 means the key was written back as 0,
    // while a deleted key would give -1.
    EXPECT_EQ(gun.t.services.prefs.getInt("main start", -1), 0);
    EXPECT_EQ(gun.stock(), 40);
}

TEST(PrebacajAmmunition, SpendingTakesTheWholeAmountOrNothing) {
    struct Case {
        // Spending is not cut down to what is left: 3 - 3 gives 0, but 3 - 4 leaves the 3
        // untouched, and 0 - 1 stays at 0.
        int stock, spend, after;
    } cases[] = {{1, 1, 0}, {0, 1, 0}, {3, 3, 0}, {3, 4, 3}, {10, 1, 9}};
    for (const Case& c : cases) {
        GunDriver gun(c.stock);
        gun.load({});
        gun.weapon().SubStractBullets(c.spend);
        EXPECT_EQ(gun.stock(), c.after) << c.stock << " - " << c.spend;
    }
    GunDriver gun(5);
    gun.load({});
    gun.weapon().SetBullets(-3);
    EXPECT_EQ(gun.weapon().GetBullets(), -3) << "stored as given";
    // Taking one round follows the same rule: -3 does not cover a single round, so the stock stays
    // at -3 and does not fall to -4.
    gun.weapon().MinusOneBullet();
    EXPECT_EQ(gun.weapon().GetBullets(), -3);
}

} // namespace
} // namespace weapon_test
