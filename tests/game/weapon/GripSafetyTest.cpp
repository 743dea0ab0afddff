// The grip safety that the hand must hold in: frame by frame, a pull with it out neither fires nor
// clicks, held in the gun fires, let go in the middle of automatic fire the shots stop, and a pull
// that waits for it fires once it is squeezed; by default the hand on the grip holds it.
#include <gtest/gtest.h>

#include <map>

#include "game/core/PlayerOptions.h"
#include "game/weapon/GripSafety.h"
#include "game/weapon/ModeOfFire.h"
#include "tests/game/weapon/GunSceneBuilder.h"

namespace weapon_test {
namespace {

using Frames = std::vector<std::uint64_t>;

inline constexpr engine::Vector3 kBackStrapAt{-4, -2, 0};

// Here the grip safety is the scene's last object, so the trigger sees a squeeze one frame after it
// comes (in the gun scenes it sits under the pivot, ahead of the trigger, and the pull fires at once).
// What happens at the start of a frame: the trigger pulled or let go (the primary pointer), the
// back strap pressed or let go by the mouse's secondary button, or by a second finger while the
// first pulls the trigger.
enum class Do { Pull, LetGo, Squeeze, Loosen, FingerOnTrigger, FingerOffTrigger, FingerOnStrap, FingerOffStrap };

struct GripDriver : GunDriver {
    explicit GripDriver(int heldBy) {
        t.services.prefs.setInt(game::PlayerOptions::kGripSafety.key, heldBy);
        GunConfig config; // AK-47 family, 30 rounds, a shot every eighth frame
        config.SetModeOfFire = game::ModeOfFire::Automatic;
        config.triggerLever = true;
        config.tamper = [](engine::Scene& s) {
            engine::GameObject& strap = detail::child(s, s.findByPath("parts/pivot"), "grip safety");
            strap.transform().setLocalPosition(kBackStrapAt);
            strap.addComponent<engine::BoxCollider>();
            strap.addComponent<game::GripSafety>().angle = 5;
        };
        load(config);
    }
    void apply(Do d) {
        engine::Input& in = t.engine.input();
        switch (d) {
        case Do::Pull: pressTrigger(); break;
        case Do::LetGo: release(); break;
        case Do::Squeeze: in.queuePointerButton(1, true); break;
        case Do::Loosen: in.queuePointerButton(1, false); break;
        case Do::FingerOnTrigger: in.queueTouchBegin(1, screenPointOf(kTriggerAt)); break;
        case Do::FingerOffTrigger: in.queueTouchEnd(1); break;
        case Do::FingerOnStrap: in.queueTouchBegin(2, screenPointOf(kBackStrapAt)); break;
        case Do::FingerOffStrap: in.queueTouchEnd(2); break;
        }
    }
    game::GripSafety& gripSafety() { return *object("parts/pivot/grip safety").getComponent<game::GripSafety>(); }
};

TEST(GripSafety, ItBlocksTheTriggerUntilHeldAndStopsTheShotsWhenLetGo) {
    struct Case {
        const char* name;
        int heldBy; // the option: 0 with the grip, 1 by hand
        std::multimap<std::uint64_t, Do> steps; // by the frame in which they take effect
        Frames shots;
    } cases[] = {
        {"with the grip (the default): a pull fires as on any gun", 0, {{10, Do::Pull}, {40, Do::LetGo}}, {10, 18, 26, 34}},
        {"by hand, not held: a held pull neither fires nor clicks", 1, {{10, Do::Pull}, {40, Do::LetGo}}, {}},
        {"by hand, held first: the pull fires",
         1,
         {{5, Do::Squeeze}, {10, Do::Pull}, {40, Do::LetGo}, {60, Do::Loosen}},
         {10, 18, 26, 34}},
        {"by hand, let go in the middle of the fire: the shots stop though the trigger stays pulled",
         1,
         {{5, Do::Squeeze}, {10, Do::Pull}, {23, Do::Loosen}, {60, Do::LetGo}},
         {10, 18}},
        {"by hand, squeezed while the pull waits: it fires from then",
         1,
         {{10, Do::Pull}, {21, Do::Squeeze}, {40, Do::LetGo}, {60, Do::Loosen}},
         {22, 30, 38}},
        {"by hand on a touch screen: one finger on the trigger, a second on the back strap, lifted again",
         1,
         {{10, Do::FingerOnTrigger}, {15, Do::FingerOnStrap}, {30, Do::FingerOffStrap}, {60, Do::FingerOffTrigger}},
         {16, 24}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GripDriver gun(c.heldBy);
        const engine::Quaternion rest = gun.object("parts/pivot/grip safety").transform().localRotation();
        bool drawnInWhileHeld = true, restWhileOut = true;
        while (gun.frameCount() < 80) {
            auto [from, to] = c.steps.equal_range(gun.frameCount() + 1);
            for (auto it = from; it != to; ++it) gun.apply(it->second);
            gun.frame();
            const bool in = !(gun.object("parts/pivot/grip safety").transform().localRotation() == rest);
            if (c.heldBy == 1) {
                if (gun.gripSafety().held) drawnInWhileHeld = drawnInWhileHeld && in;
                else restWhileOut = restWhileOut && !in;
                EXPECT_EQ(gun.weapon().gripSafetyOut, !gun.gripSafety().held) << "frame " << gun.frameCount();
            }
        }
        EXPECT_EQ(gun.soundFrames("sounds/fire"), c.shots);
        EXPECT_TRUE(gun.soundFrames("sounds/no ammo").empty()) << "a blocked pull clicks nothing";
        EXPECT_EQ(gun.weapon().countt, 30 - static_cast<int>(c.shots.size()));
        EXPECT_TRUE(drawnInWhileHeld) << "held in, it is drawn turned in";
        EXPECT_TRUE(restWhileOut) << "out, it is drawn at rest";
    }
}

// With the grip, it is drawn in while the trigger is pulled and at rest otherwise, and a shake fires
// the gun as it does every other; by hand the shake does not squeeze it.
TEST(GripSafety, WithTheGripItFollowsThePullAndAShakeFiresOnlyWhenItNeedsNoHand) {
    for (int heldBy : {0, 1}) {
        SCOPED_TRACE(heldBy);
        GripDriver gun(heldBy);
        game::Prebacaj::shake = true;
        const engine::Quaternion rest = gun.object("parts/pivot/grip safety").transform().localRotation();
        gun.frames(10);
        gun.t.engine.input().setAcceleration({0, 0, 3}); // a jolt for one frame
        gun.frame();
        gun.t.engine.input().setAcceleration({0, 0, 0});
        gun.frames(2);
        EXPECT_EQ(gun.soundFrames("sounds/fire").size(), heldBy == 0 ? 1u : 0u);
        if (heldBy == 0) {
            gun.frames(20);
            gun.pressTrigger();
            gun.frames(3);
            EXPECT_FALSE(gun.object("parts/pivot/grip safety").transform().localRotation() == rest);
            gun.release();
            gun.frames(3);
            EXPECT_TRUE(gun.object("parts/pivot/grip safety").transform().localRotation() == rest);
        }
    }
}

} // namespace
} // namespace weapon_test
