// The under-barrel grenade launcher: worked by one finger through its states (offered, loaded,
// closed and loaded, fired, case dropped), the empty click, and the input it ignores.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/weapon/launcherRep.h"
#include "tests/game/weapon/GunSceneBuilder.h"

namespace weapon_test {
namespace {

// Each test builds its own driver, which loads a gun scene with a launcher added by hand, then
// works it with queued touches, one frame per touch event. The launcher answers through its public
// flags, the positions of the handle and barrel, the offered grenade's animator state and the
// recorded sounds, and the tests read all of these. The order matters: a shot needs the launcher
// opened, loaded and closed first, and the waits between steps are counted in frames from dt.
inline constexpr engine::Vector3 kLauncherAt{-2, -1.5f, 0}; // "granade lancher"; the handle is 1 to its right
inline constexpr engine::Vector3 kOfferedAt{-5, 1, 0};
inline constexpr engine::Vector3 kLauncherTriggerAt{-5, -2.5f, 0};
inline constexpr engine::Vector3 kGrenadeSeat{0.3f, 0, 0}; // on dodatak
constexpr float kTravel = 1.0f;
// Half of kTravel, so two short drags can stop on either side of it: 0.4 is below, 0.6 is past.
constexpr float kShellEject = 0.5f;
constexpr int kFinger = 7;

GunConfig launcherScene() {
    GunConfig config;
    config.tamper = [](engine::Scene& s) {
        using detail::child;
        // The sounds hang under the scene's existing "sounds" object because the driver looks them
        // up again by the path "sounds/" plus their name.
        engine::GameObject& sounds = *s.findByPath("sounds");
        auto& empty = detail::sound(s, sounds, "gl empty");
        auto& fire = detail::sound(s, sounds, "gl fire");
        auto& open = detail::sound(s, sounds, "gl open");
        auto& close = detail::sound(s, sounds, "gl close");
        // This spelling is part of the path the driver and the tests use to find the parts, so it
        // can only change together with them.
        engine::GameObject& launcher = child(s, s.findByPath("parts/pivot"), "granade lancher");
        launcher.transform().setLocalPosition(kLauncherAt);
        engine::GameObject& barrel = child(s, &launcher, "dodatak");
        engine::GameObject& grenade = child(s, &barrel, "grenade");
        grenade.transform().setLocalPosition(kGrenadeSeat);
        // The grenade and the case both start hidden, so a test that later finds one active knows
        // the launcher showed it.
        grenade.setActive(false);
        engine::GameObject& spent = child(s, &barrel, "case");
        spent.setActive(false);

        // The offered grenade and the trigger have no parent, so their local positions are also
        // world positions and the tests can tap the constants directly. The handle is nested and
        // moves, so its world position is asked for each time.
        engine::GameObject& offered = child(s, nullptr, "offered grenade");
        offered.transform().setLocalPosition(kOfferedAt);
        offered.addComponent<engine::BoxCollider>();
        engine::Animator& a = offered.addComponent<engine::Animator>();
        // The tests compare currentState() with these names, so they must match the strings in the
        // expectations.
        for (const char* n : {"away", "show", "hide", "ammo in", "ammo drop", "shell drop"}) a.states.push_back({n, 0.3f});
        a.defaultState = "away";
        engine::GameObject& trigger = child(s, nullptr, "launcher trigger");
        trigger.transform().setLocalPosition(kLauncherTriggerAt);
        trigger.addComponent<engine::BoxCollider>();

        // Wide, as the handle runs ahead of the finger.
        engine::GameObject& handle = child(s, &launcher, "handle");
        handle.transform().setLocalPosition({1, 0, 0});
        handle.addComponent<engine::BoxCollider>().size = {4, 1, 1};
        auto& l = handle.addComponent<game::launcherRep>();
        l.horizontalLimitSet = kTravel;
        l.dodatakHorizontalLimitSet = kTravel;
        l.shellEjectPosition = kShellEject;
        l.dodatak = &barrel;
        l.fakeAmmo = &grenade;
        l.shell = &spent;
        l.launcherAmmo = &offered;
        l.okidac = &trigger;
        l.emptySound = &empty;
        l.fireSound = &fire;
        l.launcherRepOpen = &open;
        l.launcherRepClose = &close;
    };
    return config;
}

// Wraps the launcher scene with touch gestures and short readers for its state. The constructor
// runs ten frames, so a test starts from a scene that is already running with the launcher closed.
struct LauncherDriver : GunDriver {
    LauncherDriver() {
        load(launcherScene());
        frames(10);
    }
    game::launcherRep& launcher() { return *object("parts/pivot/granade lancher/handle").getComponent<game::launcherRep>(); }
    float handleX() { return object("parts/pivot/granade lancher/handle").transform().localPosition().x; }
    float barrelX() { return object("parts/pivot/granade lancher/dodatak").transform().localPosition().x; }
    engine::GameObject& grenade() { return *launcher().fakeAmmo; }
    std::string offered() { return object("offered grenade").getComponent<engine::Animator>()->currentState(); }
    std::size_t sounds(const char* name) const { return soundFrames(std::string("sounds/") + name).size(); }
    // Turns seconds into whole frames, so 0.5 s at 60 fps is 30 frames. It divides by dt and must
    // not be called once a test has set dt to 0.
    void seconds(float s) { frames(static_cast<int>(std::lround(s / dt))); }

    // The event is only queued here; the frame that follows delivers it. A tap therefore takes two
    // frames, one with the finger down and one with it lifted.
    void touchDown(engine::Vector3 world, int finger = kFinger) {
        engine().input().queueTouchBegin(finger, screenPointOf(world));
        frame();
    }
    void touchUp(int finger = kFinger) {
        engine().input().queueTouchEnd(finger);
        frame();
    }
    void touchTap(engine::Vector3 world) {
        touchDown(world);
        touchUp();
    }
    // A finger put on the handle moves `pixels` along x a frame for `n` frames, then lifts.
    void dragHandle(float pixels, int n) {
        // Starts from where the handle is now, so the same gesture works on a closed, half open or
        // fully open launcher.
        touchDown(object("parts/pivot/granade lancher/handle").transform().position());
        for (int i = 0; i < n; ++i) {
            engine().input().queueTouchMove(kFinger, {pixels, 0});
            frame();
        }
        touchUp();
    }
    // At 60 fps three pixels a frame move the parts 0.2 a frame: five frames open them fully.
    void open() { dragHandle(3, 8); }
    void close() { dragHandle(-3, 8); }
    // Adds to the present opening rather than setting it: 0.4 is two frames of 0.2, and a
    // following 0.2 is one more, which leaves the barrel at 0.6.
    void openTo(float share) { dragHandle(3, static_cast<int>(std::lround(share * 5))); }
};

TEST(launcherRep, OneFingerOpensItLoadsTheOfferedGrenadeClosesItAndFires) {
    LauncherDriver gun;
    game::launcherRep& l = gun.launcher();
    const float closedX = gun.handleX();
    gun.open();
    // Exact equality holds because open() drags for eight frames where five are enough; the
    // launcher must stop at its limit during the other three.
    EXPECT_EQ(gun.handleX(), closedX + kTravel);
    EXPECT_EQ(gun.barrelX(), kTravel);
    EXPECT_EQ(gun.sounds("gl open"), 1u) << "once for the opening";
    EXPECT_EQ(gun.offered(), "away");
    gun.seconds(0.5f);
    EXPECT_EQ(gun.offered(), "show") << "offered 0.5 s after the launcher opened";

    gun.touchTap(kOfferedAt);
    // The flag is set by the tap itself, while the grenade object appears in the barrel only
    // later, hence the 0.6 s wait before it is checked.
    EXPECT_TRUE(l.isLoaded);
    EXPECT_EQ(gun.offered(), "ammo in");
    EXPECT_FALSE(gun.grenade().activeSelf());
    gun.seconds(0.6f);
    EXPECT_TRUE(gun.grenade().activeSelf());
    EXPECT_EQ(gun.grenade().transform().parent(), &gun.object("parts/pivot/granade lancher/dodatak").transform());
    EXPECT_EQ(gun.grenade().transform().localPosition(), kGrenadeSeat);

    gun.close();
    EXPECT_EQ(gun.handleX(), closedX);
    EXPECT_EQ(gun.barrelX(), 0);
    EXPECT_EQ(gun.sounds("gl close"), 1u);
    EXPECT_TRUE(l.ammoInBarrel);
    EXPECT_EQ(gun.grenade().transform().parent(), &gun.object("parts/pivot/granade lancher").transform())
        << "locked in the launcher, no longer carried by the barrel";

    gun.touchTap(kLauncherTriggerAt);
    EXPECT_EQ(gun.sounds("gl fire"), 1u);
    EXPECT_EQ(gun.sounds("gl empty"), 0u);
    EXPECT_TRUE(l.isFired);
    EXPECT_FALSE(gun.grenade().activeSelf());
    EXPECT_TRUE(gun.object("parts/pivot/granade lancher/dodatak/case").activeSelf());
    // Firing the launcher plays a clip on the rifle's parts but must leave the rifle's own shot
    // count and stock untouched.
    EXPECT_EQ(gun.events("clip", "parts").size(), 1u) << "the rifle's fire clip";
    EXPECT_EQ(gun.shots(), 0u) << "the rifle itself does not fire";
    EXPECT_EQ(gun.stock(), 100);
    // Without this check the loop below would pass on an empty log.
    EXPECT_GT(gun.t.trace.all("log").size(), 0u) << "\"moded\" while the finger moved over the launcher";
    for (auto* e : gun.t.trace.all("log")) EXPECT_EQ(std::get<std::string>(*e->find("line")), "moded");
    EXPECT_EQ(gun.t.services.log.debugLines().size(), gun.t.trace.all("log").size()) << "lines for the developer, not the player";
}

TEST(launcherRep, AfterAShotTheCaseDropsOnlyOnceTheBarrelIsOpenPastShellEjectPosition) {
    LauncherDriver gun;
    game::launcherRep& l = gun.launcher();
    gun.open();
    gun.seconds(0.5f);
    gun.touchTap(kOfferedAt);
    gun.seconds(0.6f);
    gun.close();
    gun.touchTap(kLauncherTriggerAt);
    gun.frame();
    engine::GameObject& spent = gun.object("parts/pivot/granade lancher/dodatak/case");

    gun.openTo(0.4f);
    EXPECT_LT(gun.barrelX(), kShellEject);
    EXPECT_TRUE(spent.activeSelf());
    EXPECT_TRUE(l.isFired);
    gun.openTo(0.2f);
    EXPECT_GE(gun.barrelX(), kShellEject);
    EXPECT_FALSE(spent.activeSelf());
    EXPECT_FALSE(l.isFired);
    EXPECT_FALSE(l.isLoaded);
    EXPECT_EQ(gun.offered(), "shell drop");
}

TEST(launcherRep, OpeningALoadedUnfiredLauncherDropsTheGrenadeAndLeavesItEmpty) {
    LauncherDriver gun;
    game::launcherRep& l = gun.launcher();
    gun.open();
    // Tapped without the half second wait, so the grenade is taken before it is seen to be
    // offered. The assertion after closing confirms that it was loaded.
    gun.touchTap(kOfferedAt);
    gun.seconds(0.6f);
    gun.close();
    ASSERT_TRUE(l.ammoInBarrel);
    gun.open();
    EXPECT_EQ(gun.offered(), "ammo drop");
    EXPECT_FALSE(gun.grenade().activeSelf());
    EXPECT_FALSE(l.isLoaded);
    EXPECT_FALSE(l.ammoInBarrel);
}

TEST(launcherRep, TheGrenadeIsNotTakenUnlessTheLauncherIsOpenToItsLimit) {
    LauncherDriver gun;
    gun.dragHandle(3.3f, 4); // 0.88 open: past the open sound's point, short of the limit
    // Guards the test's premise: at the full limit the tap would load the grenade and the refusal
    // below would mean nothing.
    ASSERT_LT(gun.barrelX(), kTravel);
    EXPECT_EQ(gun.sounds("gl open"), 1u);
    gun.seconds(0.5f);
    gun.touchTap(kOfferedAt);
    EXPECT_FALSE(gun.launcher().isLoaded);
    // The grenade is offered even at 0.88 open; only taking it needs the full limit.
    EXPECT_EQ(gun.offered(), "show");
}

TEST(launcherRep, TheTriggerOnlyClicksUnlessTheLauncherIsClosedLoadedAndUnfired) {
    struct Case {
        const char* name;
        std::function<void(LauncherDriver&)> setUp;
    } cases[] = {
        {"empty and closed", [](LauncherDriver&) {}},
        {"loaded and open",
         [](LauncherDriver& g) {
             g.open();
             g.touchTap(kOfferedAt);
             g.seconds(0.6f);
         }},
        {"fired",
         [](LauncherDriver& g) {
             g.open();
             g.touchTap(kOfferedAt);
             g.seconds(0.6f);
             g.close();
             g.touchTap(kLauncherTriggerAt);
             g.frame();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene for each case, so sounds and flags from one do not carry into the next.
        LauncherDriver gun;
        c.setUp(gun);
        // The "fired" case has already sounded once during its set-up, so the tap is judged by
        // whether this count grows, not by zero.
        const std::size_t fired = gun.sounds("gl fire");
        gun.touchTap(kLauncherTriggerAt);
        gun.frame();
        EXPECT_EQ(gun.sounds("gl empty"), 1u);
        EXPECT_EQ(gun.sounds("gl fire"), fired);
    }
}

TEST(launcherRep, TwoFingersOrTheMouseWorkNothing) {
    LauncherDriver gun;
    const float closedX = gun.handleX();
    // The weapon tracks one finger only; the launcher's own rule shows with more.
    gun.engine().input().setMultiTouchEnabled(true);
    // One finger on the handle dragging while another rests elsewhere, then a second finger on
    // the trigger while the first still rests.
    gun.touchDown(gun.object("parts/pivot/granade lancher/handle").transform().position());
    gun.touchDown({0, 3, 0}, 1);
    // The same movement as open(), which would open the launcher fully if this finger were alone.
    for (int i = 0; i < 8; ++i) {
        gun.engine().input().queueTouchMove(kFinger, {3, 0});
        gun.frame();
    }
    gun.touchDown(kLauncherTriggerAt, 2);
    gun.touchUp(2);
    gun.touchUp(1);
    gun.touchUp();
    gun.frame();
    // The mouse part proves something only if no finger is still counted as down.
    ASSERT_EQ(gun.engine().input().touchCount(), 0);
    // The mouse alone: a click on the trigger and a drag of the handle.
    gun.pressAt(kLauncherTriggerAt);
    gun.frame();
    gun.release();
    gun.frame();
    gun.pressAt(gun.object("parts/pivot/granade lancher/handle").transform().position());
    gun.frame();
    gun.engine().input().queuePointerPosition(gun.screenPointOf({1, -1.5f, 0}));
    gun.frames(3);
    gun.release();
    gun.frame();
    EXPECT_EQ(gun.handleX(), closedX);
    EXPECT_EQ(gun.barrelX(), 0);
    // The counts are unsigned, so a sum of zero means each of them is zero.
    EXPECT_EQ(gun.sounds("gl empty") + gun.sounds("gl fire") + gun.sounds("gl open"), 0u);
}

TEST(launcherRep, ADragInFramesOfNoTimeMovesNothing) {
    LauncherDriver gun;
    const float closedX = gun.handleX();
    // Set after the constructor's ten frames, so only the drag runs without time. The same drag
    // opens the launcher fully at 60 fps, which shows that its movement depends on frame time.
    gun.dt = 0;
    gun.open();
    EXPECT_EQ(gun.handleX(), closedX);
    EXPECT_EQ(gun.barrelX(), 0);
    EXPECT_EQ(gun.sounds("gl open"), 0u);
}

TEST(launcherRep, OnStartOpensLoadsAndClosesTheLauncherByItself) {
    LauncherDriver gun;
    game::launcherRep& l = gun.launcher();
    const float closedX = gun.handleX();
    l.startRoutine(l.OnStart());
    gun.seconds(0.3f);
    // Checked midway because the routine ends where it began; the final positions alone would also
    // fit a launcher that never moved.
    EXPECT_GT(gun.handleX(), closedX);
    gun.seconds(1.5f);
    EXPECT_EQ(gun.handleX(), closedX);
    EXPECT_EQ(gun.barrelX(), 0);
    EXPECT_TRUE(l.isLoaded);
    EXPECT_TRUE(l.ammoInBarrel);
    EXPECT_TRUE(gun.grenade().activeSelf());
    // Here the grenade ends under the pivot, whereas closing by finger leaves it under the
    // launcher itself.
    EXPECT_EQ(gun.grenade().transform().parent(), &gun.object("parts/pivot").transform());
    gun.touchTap(kLauncherTriggerAt);
    gun.frame();
    EXPECT_EQ(gun.sounds("gl fire"), 1u) << "ready to fire";
}

} // namespace
} // namespace weapon_test
