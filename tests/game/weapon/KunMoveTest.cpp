// Movable parts: a sliding and a turning part switched by taps with their sounds, button
// feedback and 0.4 s guard, a part that starts switched, and a sprite stock that makes the weapon
// safe and cuts the charging handle's travel while it is on.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/ContentError.h"
#include "game/weapon/KunMove.h"
#include "tests/game/weapon/GunSceneBuilder.h"

namespace weapon_test {
namespace {

// Builds a weapon scene with one movable part in it, taps that part and checks what changed.
// PartSetup's flags go to partScene, which returns a GunConfig whose callback adds the part, its
// button and its sounds while the scene is being built; PartDriver loads that config on
// construction. The tests then step frames and read the pose, transforms, animator flag, firing
// mode, handle travel and sound trace. Timing matters throughout: a tap soon after a switch is
// dropped and a sprite part acts late, so tests that switch repeatedly let about 0.5 s pass
// between taps.
inline constexpr engine::Vector3 kPartAt{-4, -1, 0};
inline constexpr engine::Vector3 kPartMovedTo{-4.8f, -1, 0};
inline constexpr engine::Vector3 kButtonAt{5, 3, 0};
inline constexpr engine::Vector3 kButtonPressed{5, 2.8f, 0};

// The defaults describe a sliding rifle part, switched off, that uses the first pair of sounds.
// Tests name only the flags they change, so a new default here reaches every case that does not
// set it.
struct PartSetup {
    bool rotating = false;
    bool isOn1 = false;
    bool ownSound = false; // a rotating part's rotationSound
    bool secondSoundSet = false;
    bool sprite = false;
    bool affectFireing = false;
    // For a sprite part, the value held before a tap is what that tap gives the animator, and it
    // flips afterwards: starting from true, the first tap sets "kundak" to true and leaves false
    // here.
    bool onOffValue = false;
    // Matters only together with sprite, since without it no Animator is added.
    bool kundakParameter = true;
    Family family = Family::Rifle;
};

// The part sits after the trigger, as in the shipped scenes; it is its own item1 and moves
// from kPartAt to kPartMovedTo or turns from 0 to 90 degrees.
GunConfig partScene(PartSetup p) {
    GunConfig config;
    config.family = p.family;
    // Captures the setup by value because the callback runs later, at scene load, when partScene's
    // parameter is gone.
    config.tamper = [p](engine::Scene& s) {
        using detail::child;
        engine::GameObject& sounds = *s.findByPath("sounds");
        for (const char* n : {"kundak open", "kundak close"}) detail::sound(s, sounds, n);
        if (p.secondSoundSet)
            for (const char* n : {"kundak open2", "kundak close2"}) detail::sound(s, sounds, n);
        engine::GameObject& button = child(s, nullptr, "stock button");
        button.transform().setLocalPosition(kButtonAt);
        button.addComponent<engine::SpriteRenderer>();
        engine::GameObject& part = child(s, nullptr, "stock");
        part.transform().setLocalPosition(kPartAt);
        // The collider is what a press at the part's position can hit; the button has none, so
        // taps go to the part.
        part.addComponent<engine::BoxCollider>().size = {0.6f, 0.6f, 1};
        // The clip bears the same name that rotationSound gets below, and the source sits on the
        // part itself, so its sound is traced under the path "stock".
        if (p.ownSound) part.addComponent<engine::AudioSource>().clip.name = "stock latch";
        if (p.sprite) {
            engine::Animator& a = part.addComponent<engine::Animator>();
            if (p.kundakParameter) a.parameters = {{"kundak", false}};
        }
        auto& k = part.addComponent<game::KunMove>();
        k.item1 = &part;
        k.dugme = &button;
        // Both the slide ends and the turn angles are filled in whatever the type, so a turning
        // part that also slid would be caught by the position check.
        k.startPos1 = kPartAt;
        k.endPos1 = kPartMovedTo;
        k.isRotationType = p.rotating;
        k.rotation.startRotZ = 0;
        k.rotation.endRotZ = 90;
        if (p.ownSound) k.rotation.rotationSound.name = "stock latch";
        k.rotation.affectFireing = p.affectFireing;
        k.isOn1 = p.isOn1;
        k.playSoundSet2 = p.secondSoundSet;
        k.setttings.translate = true;
        k.setttings.startPosT = kButtonAt;
        k.setttings.EndPosT = kButtonPressed;
        k.setttings.isSprite = p.sprite;
        k.setttings.onOffValue = p.onOffValue;
    };
    return config;
}

struct PartDriver : GunDriver {
    explicit PartDriver(PartSetup p) { load(partScene(p)); }
    game::KunMove& part() { return *object("stock").getComponent<game::KunMove>(); }
    engine::Transform& partTransform() { return object("stock").transform(); }
    float angle() { return partTransform().rotation().eulerAngles().z; }
    // Needs a setup with sprite on; other parts have no Animator and the pointer would be null.
    bool kundak() { return object("stock").getComponent<engine::Animator>()->getBool("kundak"); }
    // Press and release get a frame apiece, so a tap costs two frames of game time. It aims at the
    // part's current position and so still hits after the part has slid.
    void tap() {
        pressAt(partTransform().position());
        frame();
        release();
        frame();
    }
    // Rounds instead of truncating, so a quotient that lands just under a whole number, such as
    // 17.999, gives 18 frames and not 17.
    void seconds(float s) { frames(static_cast<int>(std::lround(s / dt))); }
    // Returns the stock's sounds in the order they were played. The first test is a prefix match
    // that takes in both sound sets; "stock" must match whole.
    std::vector<std::string> switchSounds() const {
        std::vector<std::string> out;
        for (auto* e : t.trace.all("sound")) {
            const std::string path = std::get<std::string>(*e->find("path"));
            if (path.rfind("sounds/kundak", 0) == 0 || path == "stock") out.push_back(path);
        }
        return out;
    }
};

float distance(engine::Vector3 a, engine::Vector3 b) { return (a - b).length(); }

TEST(KunMove, ASlidingPartTappedTwiceGoesToItsSecondPoseAndBackWithTheCloseThenTheOpenSound) {
    PartDriver gun({});
    game::KunMove& k = gun.part();
    gun.tap();
    EXPECT_EQ(k.pose(), 1);
    EXPECT_TRUE(k.clickDisabled());
    // The full press is 3 - 2.8 = 0.2 units, so staying below that shows the button has not yet
    // reached its pressed pose.
    EXPECT_LT(distance(gun.object("stock button").transform().localPosition(), kButtonAt), 0.2f)
        << "the button's press is under way";
    // Half a second outlasts both the 0.3 s motion and the 0.4 s guard, so the next tap is
    // accepted.
    gun.seconds(0.5f);
    EXPECT_EQ(gun.partTransform().localPosition(), kPartMovedTo) << "the 0.3 s motion ends on the second pose";
    EXPECT_EQ(gun.object("stock button").transform().localPosition(), kButtonAt) << "pressed and let back";
    EXPECT_FALSE(k.clickDisabled());
    gun.tap();
    gun.seconds(0.5f);
    EXPECT_EQ(k.pose(), 0);
    EXPECT_EQ(gun.partTransform().localPosition(), kPartAt);
    EXPECT_EQ(gun.switchSounds(), (std::vector<std::string>{"sounds/kundak close", "sounds/kundak open"}));
}

TEST(KunMove, ARotatingPartTurnsBetweenItsTwoAnglesWithTheOpenCloseSoundsOrItsOwnBothWays) {
    struct Case {
        const char* name;
        PartSetup setup;
        std::vector<std::string> sounds;
    } cases[] = {
        {"open and close sounds", {.rotating = true}, {"sounds/kundak close", "sounds/kundak open"}},
        {"its own sound", {.rotating = true, .ownSound = true}, {"stock", "stock"}},
        {"the second sound set", {.rotating = true, .secondSoundSet = true}, {"sounds/kundak close2", "sounds/kundak open2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PartDriver gun(c.setup);
        gun.tap();
        gun.seconds(0.5f);
        EXPECT_NEAR(gun.angle(), 90, 1e-3f);
        EXPECT_EQ(gun.partTransform().localPosition(), kPartAt) << "a turning part does not slide";
        gun.tap();
        gun.seconds(0.5f);
        // Maps the angle into a range around zero, because a part turned back may read just under
        // 360: 359.9999 + 180 leaves 179.9999 after fmod, and minus 180 that is -0.0001. A plain
        // comparison with 0 would fail there.
        EXPECT_NEAR(std::fmod(gun.angle() + 180, 360) - 180, 0, 1e-3f);
        EXPECT_EQ(gun.switchSounds(), c.sounds);
    }
}

TEST(KunMove, ATapWithinFourTenthsOfASecondOfASwitchIsIgnored) {
    for (bool rotating : {false, true}) {
        SCOPED_TRACE(rotating ? "rotating" : "sliding");
        PartDriver gun({.rotating = rotating});
        gun.tap();
        gun.seconds(0.3f); // 0.33 s after the switch
        gun.tap();
        EXPECT_EQ(gun.part().pose(), 1);
        EXPECT_EQ(gun.switchSounds().size(), 1u);
        // This short wait is enough only because the ignored tap did not restart the guard;
        // counted from that tap, far less than 0.4 s has gone by.
        gun.seconds(0.1f); // past 0.4 s
        gun.tap();
        EXPECT_EQ(gun.part().pose(), 0);
        EXPECT_EQ(gun.switchSounds().size(), 2u);
    }
}

TEST(KunMove, TapsAreIgnoredWhileTheWeaponIsInItsOptions) {
    for (bool sprite : {false, true}) {
        SCOPED_TRACE(sprite ? "sprite" : "sliding");
        // onOffValue starts true so that a sprite tap getting through would show as a change to
        // false; a sliding part shows it in its pose.
        PartDriver gun({.sprite = sprite, .onOffValue = true});
        gun.weapon().isOptions = true;
        gun.tap();
        EXPECT_EQ(gun.part().pose(), 0);
        EXPECT_EQ(gun.part().setttings.onOffValue, true);
        EXPECT_TRUE(gun.switchSounds().empty());
        gun.weapon().isOptions = false;
        gun.tap();
        // Gives a sprite part time to switch, as it does so after the button's press and not on
        // the tap itself.
        gun.seconds(0.5f);
        // Switched once the options close.
        if (sprite) EXPECT_FALSE(gun.part().setttings.onOffValue);
        else EXPECT_EQ(gun.part().pose(), 1);
    }
}

TEST(KunMove, APartWithIsOn1StartsTheSceneMovingToItsSecondPoseWithTheCloseSound) {
    PartDriver gun({.isOn1 = true});
    // No tap has been made: the pose and the close sound are already there once the driver has
    // loaded the scene.
    EXPECT_EQ(gun.part().pose(), 1);
    EXPECT_EQ(gun.switchSounds(), std::vector<std::string>{"sounds/kundak close"});
    gun.frames(6);
    EXPECT_EQ(gun.object("stock button").transform().localPosition(), kButtonPressed) << "with the button's feedback";
    gun.seconds(0.5f);
    EXPECT_EQ(gun.partTransform().localPosition(), kPartMovedTo);
    EXPECT_EQ(gun.object("stock button").transform().localPosition(), kButtonAt);
}

TEST(KunMove, ASafeMakingSpriteStockSavesTheModeAndQuartersTheTravelThenGivesBothBack) {
    struct Case {
        const char* name;
        bool onOffValue;
        // kundak, modeOfFire and the handle's travel after each of three taps; the mode is set to
        // SEMI before the first tap.
        bool kundak[3];
        // With the switch on first, tap one saves mode 2 and sets 1, tap two gives 2 back, and tap
        // three sets 1 again. With the switch off first, tap one overwrites 2 with the saved 3, so
        // 3 is what tap two saves and tap three returns.
        int mode[3];
        float travelShare[3];
    } cases[] = {
        {"switched on first", true, {true, false, true}, {1, 2, 1}, {0.25f, 1, 0.25f}},
        // The first tap is the restoring one: it gives back the mode saved at start (AUTO).
        {"switched off first", false, {false, true, false}, {3, 1, 3}, {1, 0.25f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PartDriver gun({.sprite = true, .affectFireing = true, .onOffValue = c.onOffValue});
        game::Prebacaj& w = gun.weapon();
        game::Repertir& handle = gun.handle();
        // horizontalLimitSet stays at the full travel while horizontalLimit is the one cut and
        // restored, so shares are measured against the former.
        const float full = handle.horizontalLimitSet;
        EXPECT_EQ(game::KunMove::fullHandleTravel(), full);
        EXPECT_EQ(gun.part().savedModeOfFire(), 3) << "the weapon's starting mode";
        // Set after loading so that the current mode differs from the saved 3; otherwise the two
        // cases could not tell a fresh save from the one made at start.
        w.modeOfFire = 2;
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            gun.tap();
            gun.seconds(0.3f); // the stock step follows the button's 0.2 s press
            EXPECT_EQ(gun.kundak(), c.kundak[i]);
            EXPECT_EQ(w.modeOfFire, c.mode[i]);
            EXPECT_FLOAT_EQ(handle.horizontalLimit, full * c.travelShare[i]);
            // Together with the 0.3 s above this carries the loop past the 0.4 s guard before its
            // next tap.
            gun.seconds(0.2f);
        }
        EXPECT_EQ(gun.partTransform().localPosition(), kPartAt) << "a sprite part is not moved";
        EXPECT_TRUE(gun.switchSounds().empty()) << "a sprite part switches without the stock sounds";
    }
}

TEST(KunMove, ASpriteStockThatDoesNotAffectFiringTogglesOnlyTheAnimatorAndRestoresTheTravel) {
    PartDriver gun({.sprite = true, .onOffValue = true});
    game::Repertir& handle = gun.handle();
    const float full = handle.horizontalLimitSet;
    // An odd travel planted as a marker: switching on must leave it alone, and switching off must
    // replace it with the full one.
    handle.horizontalLimit = 0.5f;
    gun.tap();
    gun.seconds(0.5f);
    EXPECT_TRUE(gun.kundak());
    EXPECT_EQ(handle.horizontalLimit, 0.5f);
    gun.tap();
    gun.seconds(0.5f);
    EXPECT_FALSE(gun.kundak());
    EXPECT_EQ(handle.horizontalLimit, full) << "every switch off gives the full travel";
    EXPECT_EQ(gun.weapon().modeOfFire, 3);
}

TEST(KunMove, TheQuarteredTravelShortensThePumpToggleOfAShotgun) {
    PartDriver gun({.sprite = true, .affectFireing = true, .onOffValue = true, .family = Family::Shotgun});
    game::Repertir& handle = gun.handle();
    gun.tap();
    gun.seconds(0.5f);
    handle.ShotGun();
    gun.seconds(0.5f);
    // The slide starts at pointA and moves toward negative x, so the difference is the distance
    // pumped, a quarter of the full travel.
    EXPECT_NEAR(handle.pointA.x - gun.object("slide").transform().localPosition().x, handle.horizontalLimitSet * 0.25f, 1e-5f);
}

// The errors are expected from loading alone, before any tap would need the missing sound or
// parameter.
TEST(KunMove, ASceneWithoutWhatThePartNeedsIsAContentError) {
    struct Case {
        const char* name;
        PartSetup setup;
        // Runs after the part is built; null means the setup itself already lacks something.
        std::function<void(engine::Scene&)> breakIt;
        const char* words;
    } cases[] = {
        {"no kundak parameter", {.sprite = true, .kundakParameter = false}, nullptr, "no parameter \"kundak\""},
        {"no close sound",
         {},
         [](engine::Scene& s) { s.findByPath("sounds/kundak close")->setName("gone"); },
         "sounds/kundak close"},
        {"no second set",
         {.secondSoundSet = true},
         [](engine::Scene& s) { s.findByPath("sounds/kundak open2")->setName("gone"); },
         "sounds/kundak open2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A plain GunDriver, because PartDriver loads in its constructor and would throw before
        // the try block.
        GunDriver gun;
        GunConfig config = partScene(c.setup);
        auto build = config.tamper;
        // Wraps the builder from partScene, held as a copy since config.tamper is being replaced.
        // The build must come first, as the sounds to be renamed do not exist until it has run.
        config.tamper = [build, breakIt = c.breakIt](engine::Scene& s) {
            build(s);
            if (breakIt) breakIt(s);
        };
        gun.setScenes({config});
        try {
            gun.loadIndex(0);
            // Reached only when loading succeeds; the failure is not fatal, so the remaining cases
            // still run.
            ADD_FAILURE() << "no error";
        } catch (const engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.words), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace weapon_test
